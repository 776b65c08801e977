#pragma once
// Skins: named looks, each a Qt style sheet over the whole application.  "0" is the plain look.
#include <QString>
#include <QStringList>

namespace kasa::tema {

inline const QString Kapali = QStringLiteral("0");

QStringList adlar();                     // every named look, the default first
bool varMi(const QString &name);
QString stil(const QString &name);        // "" for "0" and for names we do not have
// Applies the look to the running application; returns false for an unknown name (the plain
// look is applied then).
bool uygula(const QString &name);
// The look chosen at start-up from the stored "TEMA" (an empty value stores the default).
QString baslangicTemasi();

} // namespace kasa::tema
