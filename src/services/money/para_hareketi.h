#pragma once
// What collections and payments share: the payment types, the amount key rule, the entry of
// the window, the checks' result and the receipt.
#include "core/money.h"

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
    QString bakiyeDuz() const { return bakiye.toPlain(); }      // hidden balance label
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

struct Denetim {
    enum class Odak { Yok, Tutar, Tip };
    QString mesaj;
    Odak odak = Odak::Yok;
    bool ok() const { return mesaj.isEmpty(); }
};

struct Sonuc {
    qint64 finansNo = 0;
    qint64 hareketNo = 0;
    qint64 musteriNo = 0;
    QString musteriAdi;
    Money oncekiBakiye;      // as stored just before the booking
    Money yeniBakiye;
    QDateTime an;
};

// The receipt buffer row (Alan1..Alan9) of a booked collection or payment.
QStringList fisAlanlari(const Sonuc &s, const Girdi &g, bool tahsilat);

} // namespace kasa::parahareketi
