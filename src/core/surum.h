#pragma once
#include <QString>

namespace kasa {

// The program's version, sent to and compared with the update server.
QString SurumNo();

// Text comparison of versions, code unit by code unit; a prefix is smaller.
// "5.8" > "5.7.1.0.2", "5.7.1.0.10" < "5.7.1.0.2".  Returns <0, 0, >0.
int surumKarsilastir(const QString &a, const QString &b);
inline bool surumDahaYeni(const QString &candidate, const QString &current)
{ return surumKarsilastir(candidate, current) > 0; }

} // namespace kasa
