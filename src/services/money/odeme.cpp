/*
 * Payments reuse the shared checks and booking with payment wording, no discount, and the typed
 * note stored unchanged.
 */
#include "services/money/odeme.h"

namespace kasa::odeme {

using parahareketi::Girdi;

namespace {
const parahareketi::Mesajlar kMesajlar{Mesaj::TutarBos, Mesaj::TipSeciniz, Mesaj::TutarSifir};
} // namespace

Sonuc<void> denetle(const Girdi &g) { return parahareketi::denetle(g, kMesajlar); }

parahareketi::Sonuc kaydet(const QSqlDatabase &db, const Girdi &g)
{
    return parahareketi::kaydet(db, g, parahareketi::Yon::Odeme, kMesajlar, Money(), g.aciklama);
}

} // namespace kasa::odeme
