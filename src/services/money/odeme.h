#pragma once
// Payments: money given to a customer.
#include "services/money/para_hareketi.h"

#include <QSqlDatabase>
#include <QString>

namespace kasa::odeme {

namespace Mesaj {
inline const QString TutarBos = QStringLiteral("Ödeme Miktarınız boş olamaz.");
inline const QString TipSeciniz = QStringLiteral("Lütfen Ödeme Tipini Seçiniz.");
inline const QString TutarSifir = QStringLiteral("Ödeme Miktarınız \"0\" dan büyük olmalıdır.");
inline const QString Eklendi = QStringLiteral("Ödeme Başarıyla Eklendi. Yazdırmak İster misiniz?");
inline const QString Baslik = QStringLiteral("ÖDEME - PARA VERDİM");
}

// The checks of "Kaydet", in order; a refusal names its field (parahareketi::Alan).
Sonuc<void> denetle(const parahareketi::Girdi &g);

// Books a payment in one transaction: the Finans row, the balance raised by the amount (an
// increment of the stored value) and the "Ödeme" movement, both rows recording the balance as
// it stood just before.  A failed check (naming its field) or a missing customer throws Ret, a database fault
// VeritabaniHatasi; nothing is written either way.
parahareketi::Sonuc kaydet(const QSqlDatabase &db, const parahareketi::Girdi &g);

} // namespace kasa::odeme
