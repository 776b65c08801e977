#pragma once
// A refusal of what the user typed, met while writing: a text too long for its field or an
// amount past the limit (the engine's own CHECK constraints, or a check before the write).
// It is a VeritabaniHatasi, so every caller already shows it and writes nothing; callers that
// put "database error" before an engine message leave it off for this one.
#include "storage/hata.h"

namespace kasa {

class GirdiHatasi : public VeritabaniHatasi {
public:
    using VeritabaniHatasi::VeritabaniHatasi;
};

inline bool girdiHatasiMi(const VeritabaniHatasi &e) { return dynamic_cast<const GirdiHatasi *>(&e) != nullptr; }

// Whether an engine error text is such a refusal (a length or amount constraint).
bool girdiKisitiMi(const QString &engineText);

} // namespace kasa
