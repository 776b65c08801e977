#include "services/money/odeme.h"

namespace kasa::odeme {

using parahareketi::Denetim;
using parahareketi::Girdi;
using parahareketi::Sonuc;

namespace {
const parahareketi::Mesajlar kMesajlar{Mesaj::TutarBos, Mesaj::TipSeciniz, Mesaj::TutarSifir};
} // namespace

Denetim denetle(const Girdi &g) { return parahareketi::denetle(g, kMesajlar); }

Sonuc kaydet(const QSqlDatabase &db, const Girdi &g)
{
    return parahareketi::kaydet(db, g, parahareketi::Yon::Odeme, kMesajlar, Money(), g.aciklama);
}

} // namespace kasa::odeme
