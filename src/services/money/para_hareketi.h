#pragma once
// What collections and payments share: the payment types, the amount key rule, the entry of
// the window, the checks' result and the receipt.
#include "core/money.h"
#include "services/sonuc.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace kasa::parahareketi {

// The drop-down list of collection and payment types, in this order.
inline const QStringList Tipler = {QStringLiteral("Nakit"), QStringLiteral("Kredi Kartı"), QStringLiteral("Havale/EFT"),
                                   QStringLiteral("Diğer")};

// The amount and discount fields take digits and one decimal comma, never as the first
// character.  `mevcut` is the field's text before the key.
bool tusKabul(const QString &mevcut, QChar c);

// The customer as the window shows it when it opens.
struct Musteri {
    qint64 no = 0;
    QString ad;
    Money bakiye;            // an empty balance reads as 0
    QString bakiyeMetni() const { return bakiye.toCurrency(); } // "BAKİYE"
};
std::optional<Musteri> musteriYukle(const QSqlDatabase &db, qint64 musteriNo);

struct Girdi {
    qint64 musteriNo = 0;
    QString tutar;           // as typed
    QString tip;             // one of Tipler, or empty when none was chosen
    QString indirim;         // collections only; as typed, may be empty
    QString aciklama;        // the note
    QString kullaniciAdi;    // the user shown on the main window (none: both stay empty)
    QString kullaniciTuru;
};

// The fields a refusal of the checks names (Ret::alan()).
namespace Alan {
inline const QString Tutar = QStringLiteral("tutar");
inline const QString Tip = QStringLiteral("tip");
inline const QString Indirim = QStringLiteral("indirim");
}

// What a booking comes to (the Sonuc<T> of the operation).
struct Sonuc {
    qint64 finansNo = 0;
    qint64 hareketNo = 0;
    qint64 musteriNo = 0;
    QString musteriAdi;
    Money oncekiBakiye;      // as stored just before the booking
    Money yeniBakiye;
    QDateTime an;
};

// The three checks of "Kaydet", in order (the first failure wins), worded by each window; an
// amount beyond the limit is refused after them.  A refusal names the field to correct.
struct Mesajlar {
    QString tutarBos;
    QString tipSeciniz;
    QString tutarSifir;
};
kasa::Sonuc<void> denetle(const Girdi &g, const Mesajlar &m);

// Which way the money goes.
enum class Yon { Tahsilat, Odeme };

// Books a collection or payment in one transaction: the Finans row, the customer's balance
// changed by an increment of the stored value, and the account movement, both rows recording
// the balance as it stood just before.  A collection lowers the balance by amount plus
// `indirim` and is booked as Alacak with the discount on its Finans row; a payment raises it
// by the amount and is booked as Borc.  `aciklama` is the note stored on both rows.  A failed
// check or a missing customer throws Ret with its message, a database fault VeritabaniHatasi;
// nothing is written either way.
Sonuc kaydet(const QSqlDatabase &db, const Girdi &g, Yon yon, const Mesajlar &m, Money indirim, const QString &aciklama);

// The receipt buffer row (Alan1..Alan9) of a booked collection or payment.
QStringList fisAlanlari(const Sonuc &s, const Girdi &g, bool tahsilat);

} // namespace kasa::parahareketi
