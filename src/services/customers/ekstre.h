#pragma once
// The customer account statement: its date checks, the cancelling of a collection or payment
// and the spreadsheet export.
#include "core/money.h"
#include "services/sonuc.h"
#include "storage/cari.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace kasa::ekstre {

namespace Mesaj {
inline const QString Baslik = QStringLiteral("Cari Hesap Ekstresi");
inline const QString BaslangicGelecek = QStringLiteral(
    "Başlangıç Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip tekrar deneyiniz.");
inline const QString BitisGelecek = QStringLiteral("Bitiş Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip tekrar deneyiniz .");
inline const QString BaslangicSonra = QStringLiteral(
    "Başlangıç Tarihi Bitiş tarihinden sonra olamaz. Lütfen düzeltip tekrar deneyiniz .");
inline const QString HicHareket = QStringLiteral("Şimdiye Kadar hiç tahsilat veya ödeme yapılmamış.");
inline const QString BitisBos = QStringLiteral("Başlangıç Tarihi seçtikten sonra Bitiş Tarihi Boş Olamaz");
inline const QString BaslangicBos = QStringLiteral("Bitiş Tarihi seçtikten sonra Başlangıç Tarihi Boş Olamaz");
inline const QString OnceVeriEkleyiniz = QStringLiteral("Lütfen Önce Veri Ekleyiniz.");
inline const QString DuzenlemeTipi = QStringLiteral("Hareket Tipi, Tahislat veya Ödeme olanlarda düzenleme yapılabilmektedir.");
inline const QString SilmeTipi = QStringLiteral("Hareket Tipi sadece Tahsilat ve Ödeme olanları silebilirsiniz.");
inline const QString SilSoru = QStringLiteral("Seçili Kaydı Silmek İstediğinizden Emin misiniz ?");
inline const QString SilmeBasarili = QStringLiteral("Silme İşleminiz Başarılı Bir Şekilde Gerçekleştirilmiştir");
inline const QString IptalNotu = QStringLiteral(" Tarihinde iptal edilmiştir. ");
}

// The date pickers a refusal names (Ret::alan()).
namespace Alan {
inline const QString Tarih1 = QStringLiteral("tarih1");
inline const QString Tarih2 = QStringLiteral("tarih2");
}

// The three date checks of "Filtre" (and of "Raporla" with both dates chosen).
Sonuc<void> tarihleriDenetle(const QDate &bas, const QDate &bit, const QDate &bugun);

// "Raporla": a date chosen on one picker only is refused; both chosen give a range after the
// date checks; none gives the whole account (no range).
Sonuc<std::optional<cari::Aralik>> raporAraligi(bool basSecili, bool bitSecili, const QDate &bas, const QDate &bit, const QDate &bugun);

// Cancels a collection or payment from the statement, in one transaction: the Finans row
// stays with the cancel note before its description and the balance it had at cancelling;
// the balance gets back what the movement changed (an increment of the stored value) and the
// movement goes.  Returns the customer number.  Throws Ret when the movement is gone or (with
// SilmeTipi) of another kind.
qint64 hareketIptal(const QSqlDatabase &db, qint64 hareketNo);

// Writes the statement workbook of a customer's movements, as the statement lists them, to
// `yol`: C1 "Müşteri Adı :" and the name, the headings in row 2, one movement per row from
// row 4 and the "TOPLAM :" row under them.  Throws Ret with the reason when the file could not
// be written; the caller refuses an empty list before.
void excelYaz(const QSqlDatabase &db, qint64 musteriNo, const std::optional<cari::Aralik> &aralik, const QString &yol);

// A name for a new statement workbook in `klasor` that no file has yet, by customer number and
// moment (never by user text): "Cari Hesap Ekstresi 42 31.01.2025 14.05.09.xlsx", then
// "... (2).xlsx" and so on.
QString yeniDosyaAdi(const QString &klasor, qint64 musteriNo, const QDateTime &an);

} // namespace kasa::ekstre
