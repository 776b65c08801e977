#pragma once
// Collections: money received from a customer, with an optional discount granted on top.
#include "services/money/para_hareketi.h"
#include "storage/cari.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace kasa::tahsilat {

namespace Mesaj {
inline const QString TutarBos = QStringLiteral("Tahsilat Miktarınız boş olamaz.");
inline const QString TipSeciniz = QStringLiteral("Lütfen Tahsilat Tipini Seçiniz.");
inline const QString TutarSifir = QStringLiteral("Tahsilat Miktarınız \"0\" dan büyük olmalıdır.");
inline const QString Eklendi = QStringLiteral("Tahsilat Başarıyla Eklendi. Yazdırmak İster misiniz?");
inline const QString Baslik = QStringLiteral("TAHSİLAT - PARA ALDIM");
inline const QString SilSoru = QStringLiteral("Seçili Kaydı Silmek İstediğinizden Emin misiniz ?");
inline const QString SilBaslik = QStringLiteral("Cari Hesap Ekstresi");
inline const QString SilmeBasarili = QStringLiteral("Silme İşleminiz Başarılı Bir Şekilde Gerçekleştirilmiştir");
inline const QString IndirimGecersiz = QStringLiteral("Lütfen \"İndirim\" alanına geçerli bir sayı girin (örn. 123,45).");
inline const QString IndirimEksi = QStringLiteral("\"İndirim\" eksi bir tutar olamaz.");
}

// The checks of "Kaydet", in order; the first failure wins.  After the amount's checks the
// discount: one that cannot be read, is below zero or passes the limit is refused (never
// booked as 0).  A refusal names its field (parahareketi::Alan).
Sonuc<void> denetle(const parahareketi::Girdi &g);

// The note stored with a collection: with a discount "İndirim:" + discount + "TL " + note.
QString aciklamaMetni(const parahareketi::Girdi &g);

// Books a collection in one transaction: the Finans row, the balance lowered by amount plus
// discount (an increment of the stored value) and the "Tahsilat" movement, both rows
// recording the balance as it stood just before.  A failed check (naming its field) or a
// missing customer throws Ret with its message, a database fault VeritabaniHatasi; nothing is
// written either way.
parahareketi::Sonuc kaydet(const QSqlDatabase &db, const parahareketi::Girdi &g);

// A booked collection as the window shows it for viewing and deleting.
struct Duzenleme {
    qint64 hareketNo = 0;
    qint64 finansNo = 0;      // 0 when the movement names no Finans row
    qint64 musteriNo = 0;
    QString tutar;            // amount without the discount
    QString tip;
    QString indirim;
    QString aciklama;         // the note without the discount prefix
};
// nullopt when the movement does not exist or is not a collection.
std::optional<Duzenleme> duzenlemeYukle(const QSqlDatabase &db, qint64 hareketNo);

// Deletes a collection in one transaction: the balance gets back the amount and discount
// stored with the movement, then the movement and its Finans row go.  Returns the customer
// number.  Throws Ret when the movement is gone or not a collection.
qint64 sil(const QSqlDatabase &db, qint64 hareketNo);

} // namespace kasa::tahsilat
