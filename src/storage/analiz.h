#pragma once
// The sums the analysis and the period report show: orders, order lines, account movements and
// collections of a day range, read from the daily summaries (storage/ozet.h), so a period of
// years costs about as much as a month.
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace kasa::analiz {

// Days from `bas` to `bit`, both included.
struct Aralik {
    QDate bas;
    QDate bit;
};

// The four payment types a collection or payment is booked with.  Stored texts are compared
// with these without regard to case (a movement typed "Havale/Eft" counts as a transfer).
inline const QString TipNakit = QStringLiteral("Nakit");
inline const QString TipKart = QStringLiteral("Kredi Kartı");
inline const QString TipHavaleEft = QStringLiteral("Havale/EFT");
inline const QString TipDiger = QStringLiteral("Diğer");

struct TureGore {
    Money nakit;
    Money kart;
    Money havaleEft;
    Money diger;
    Money toplam() const { return nakit + kart + havaleEft + diger; }
    bool operator==(const TureGore &) const = default;
};

// Orders by their order day (uretim_hizmet.Tarih).
struct SiparisOzeti {
    qint64 fisSayisi = 0;
    Money tutar;
    Money indirim;
};
SiparisOzeti siparisler(const QSqlDatabase &db, const Aralik &a);

// Account movements by their day (cariHareketleri.Tarih): collections are movements with
// Alacak > 0 and Borc = 0, payments those with Borc > 0 and Alacak = 0; `ciro` sums
// HizmetTutar, the order totals booked to accounts.
struct HareketOzeti {
    TureGore tahsilat;
    TureGore odeme;
    Money ciro;
};
HareketOzeti hareketler(const QSqlDatabase &db, const Aralik &a);

// Collections from Finans by their day: rows with TahsilatMiktari > 0 and OdemeMiktari = 0,
// by type, and the discounts granted with every row of the range.
struct FinansOzeti {
    TureGore tahsilat;
    Money indirim;
};
FinansOzeti finans(const QSqlDatabase &db, const Aralik &a);

// The operations sold in the largest quantity (order lines by their day), at most `adet`,
// quantity descending, ties by name.
struct IslemMiktari {
    QString ad;
    Money miktar;
    bool operator==(const IslemMiktari &) const = default;
};
QList<IslemMiktari> enCokIslem(const QSqlDatabase &db, const Aralik &a, int adet = 5);

// The customers (by name on the movement) with the largest order totals, over the movements
// written from the start of `bas` to the end of `bit`; at most `adet`, total descending, ties
// by name.  A customer with only collections in the range has no total and comes last.
struct MusteriTutari {
    QString ad;
    Money tutar;
    bool operator==(const MusteriTutari &) const = default;
};
// A period of at most `kisaDonem` movements (by the daily summary) is grouped at once; a
// longer one is read from the league summaries where they can answer.
inline constexpr qint64 KisaDonem = 3000;
QList<MusteriTutari> enCokMusteri(const QSqlDatabase &db, const Aralik &a, int adet = 5, qint64 kisaDonem = KisaDonem);

} // namespace kasa::analiz
