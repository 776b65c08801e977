#pragma once
// The shop's own expenses: booking with its checks, the three totals, the date-range check
// and deletion.  Expenses never touch customer accounts.
#include "core/money.h"
#include "report/rapor.h"
#include "services/sonuc.h"
#include "storage/masraflar.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace kasa::masraf {

inline const QString PencereBasligi = QStringLiteral("Masraflar & Giderler");

namespace Mesaj {
inline const QString TutarBos = QStringLiteral("LÜTFEN TUTARI BOŞ BIRAKMAYINIZ.");
inline const QString BaslikBos = QStringLiteral("LÜTFEN GİDERİN NE OLDUĞUNU BOŞ BIRAKMAYINIZ.");
inline const QString Kaydedildi = QStringLiteral("YENİ GİDER BAŞARIYLA KAYDEDİLDİ.");
inline const QString BaslangicGelecek =
    QStringLiteral("Başlangıç Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip tekrar deneyiniz.");
inline const QString BitisGelecek =
    QStringLiteral("Bitiş Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip tekrar deneyiniz .");
inline const QString BaslangicSonra =
    QStringLiteral("Başlangıç Tarihi Bitiş tarihinden sonra olamaz. Lütfen düzeltip tekrar deneyiniz .");
inline const QString SilinsinMi = QStringLiteral("Seçili Kaydı Silmek İstediğinizden Emin misiniz ?");
}

// The days the two boxes and their lists cover: today, and the 30 days before today up to
// today (so 31 days, the first of them 30 days back).
masraflar::Aralik bugun(const QDate &today);
masraflar::Aralik sonOtuzGun(const QDate &today);

struct Toplamlar {
    Money gunluk;    // today
    Money aylik;     // from 30 days ago
};
Toplamlar toplamlar(const QSqlDatabase &db, const QDate &today);

// An amount as the amount field holds it: digits only, a whole number.
bool tutarGecerliMi(const QString &text);

// The fields a refusal names (Ret::alan()).
namespace Alan {
inline const QString Tutar = QStringLiteral("tutar");
inline const QString Baslik = QStringLiteral("baslik");
inline const QString Baslangic = QStringLiteral("baslangic");
inline const QString Bitis = QStringLiteral("bitis");
}

// Checks the entry in order (amount and its limit, then title) and books it on `today`.  A
// failed check throws Ret naming its field, and so does a title or note the engine finds too
// long (naming the title); a database fault throws VeritabaniHatasi.  On success the window
// says Mesaj::Kaydedildi.
void kaydet(const QSqlDatabase &db, const QDate &today, const QString &baslik, const QString &aciklama,
            const QString &tutar);

// The checks of "Filtrele": neither date after tomorrow, the start not after the end.
Sonuc<void> aralikKontrol(const QDate &bas, const QDate &bit, const QDate &today);

// The total of a checked range, both days included.
Money aralikToplami(const QSqlDatabase &db, const QDate &bas, const QDate &bit);

bool sil(const QSqlDatabase &db, qint64 kimlik);

// The expenses of a range as the list shows them (newest first).
QList<masraflar::Gider> liste(const QSqlDatabase &db, const masraflar::Aralik &aralik);

// The printout of that list ("frxReportMASRAFGIDERLER"): its rows are read a part at a time
// as the pages are laid out, so years of expenses are never held whole.
rapor::Rapor giderRaporu(const QSqlDatabase &db, const masraflar::Aralik &aralik);

} // namespace kasa::masraf
