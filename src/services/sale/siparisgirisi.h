#pragma once
// Order entry on the sale screen: quick-button presses into the basket, line changes, the
// totals, the key filters of the amount fields, the customer searches and the operation search.
#include "core/money.h"
#include "storage/satiscari.h"
#include "storage/sepet.h"

#include <QChar>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace kasa::siparisgirisi {

namespace Mesaj {
inline const QString ListeBos = QStringLiteral("Üretim Yapılacak Hizmet Listeniz Boş.");
inline const QString OnceIslemSeciniz = QStringLiteral("Lütfen Önce İşlem Seçiniz.");
inline const QString KaraListe =
    QStringLiteral("Cari/Müşteri Kara Listede Olduğundan İşlem Yapılmasına İzin Verilemiyor.");
// A text that was to be read as a number and is not one.
QString gecersizSayi(const QString &metin);
}

// Key filters.  Amount fields (quantity, discount, keypad, catalogue price): a "," typed into an
// empty field is refused; once the field holds a ",", only digits; otherwise digits and ",".
// Backspace and keys that type nothing are the caller's to let through.
bool ondalikKarakterKabul(const QString &alanMetni, QChar c);
// Telephone and order fields: digits only.
bool rakamKarakterKabul(QChar c);

// A quick-button press: adds `miktarMetni` (0 when it is not a number) of the operation to its
// basket line, or starts the line at the catalogue price.  A line whose price was changed
// keeps that price: its total becomes price x new quantity.  Returns the line's ID, 0 when
// the operation is no longer in the catalogue (nothing is added then).  A quantity or total
// beyond its limit throws Ret (the line is unchanged).
qint64 hizliButon(const QSqlDatabase &db, qint64 islemNo, const QString &islemAdi, const QString &miktarMetni);

// An amount typed into a basket grid cell: miktar or fiyat gives tutar = miktar x fiyat; tutar
// gives fiyat = tutar / miktar (0 when miktar is 0).  Throws Ret when the text is not a number
// or a figure of the line would pass its limit (the line is then unchanged).
void hucreDegistir(const QSqlDatabase &db, qint64 satirId, sepet::SepetModeli::Sutun sutun, const QString &metin);

// The keypad's value for a line: the new price (or quantity) and tutar = it x the other.
// Throws Ret when the text is not a number or a figure would pass its limit (the line is then
// unchanged).
void fiyatDegistir(const QSqlDatabase &db, qint64 satirId, const QString &metin);
void miktarDegistir(const QSqlDatabase &db, qint64 satirId, const QString &metin);

void satirSil(const QSqlDatabase &db, qint64 satirId);
// "Belge İptal": every basket line goes.
void belgeIptal(const QSqlDatabase &db);

// The total shown under the basket: basket sum minus the discount text (an empty or unreadable
// discount subtracts nothing; `indirimOkunamadi` tells which).
Money gosterilenToplam(Money sepetToplami, const QString &indirimMetni, bool *indirimOkunamadi = nullptr);

// Customer searches on Enter in the name or the telephone field.
struct Arama {
    enum class Sonuc { Yok, Tek, Cok };
    Sonuc sonuc = Sonuc::Yok;
    satiscari::Musteri musteri;   // for Tek
};
Arama adlaAra(const QSqlDatabase &db, const QString &ad);
Arama telefonlaAra(const QSqlDatabase &db, const QString &telefon);

// What the sale screen shows for a picked customer: refused (`karaListe`) when blacklisted.
struct Secim {
    bool karaListe = false;
    satiscari::Musteri musteri;
    satiscari::Rakamlar rakamlar;
};
std::optional<Secim> musteriSec(const QSqlDatabase &db, qint64 musteriNo);

// The operation search: the text trimmed and a-z upper-cased; a caption matches when the
// needle is empty or its a-z upper-cased form contains it.
QString aramaIgnesi(const QString &text);
bool aramayaUyar(const QString &caption, const QString &igne);

} // namespace kasa::siparisgirisi
