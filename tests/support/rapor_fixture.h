#pragma once
// Rows for the report tests, written straight into the tables so that each test states the
// figures it expects by hand.
#include "core/money.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace kasa::test {

// Whole amounts read better in the tables of cases.
inline Money TL(qint64 lira) { return Money::fromUnits(lira); }

class RaporVerisi {
public:
    explicit RaporVerisi(const QSqlDatabase &db) : m_db(db) {}

    // An order (uretim_hizmet) of day `gun`, taken at `saat` on that day; returns its HizmetNo.
    qint64 siparis(const QDate &gun, Money tutar, Money indirim = Money(), const QString &musteri = QStringLiteral("ALİ VELİ"),
                   const QTime &saat = QTime(10, 0));
    // An order line of day `gun`.
    void satir(const QDate &gun, const QString &islemAdi, Money miktar, qint64 hizmetNo = 0);
    // An account movement.  `detayli` defaults to `gun` at 10:00; `hizmetTutar` may be null.
    void hareket(const QDate &gun, const QString &hareketTipi, const QString &islemTipi, Money borc, Money alacak,
                 const QVariant &hizmetTutar, const QString &musteri = QStringLiteral("ALİ VELİ"),
                 const QDateTime &detayli = QDateTime());
    // Shorthands: an order's movement, a collection, a payment.
    void satisHareketi(const QDate &gun, Money hizmetTutar, const QString &musteri = QStringLiteral("ALİ VELİ"),
                       const QDateTime &detayli = QDateTime());
    void tahsilatHareketi(const QDate &gun, const QString &tip, Money alacak,
                          const QString &musteri = QStringLiteral("ALİ VELİ"));
    void odemeHareketi(const QDate &gun, const QString &tip, Money borc, const QString &musteri = QStringLiteral("ALİ VELİ"));
    // A Finans row.
    void finans(const QDate &gun, const QString &tip, Money tahsilat, Money odeme, Money indirim = Money());
    // An expense.
    void masraf(const QDate &gun, Money miktar, const QString &adi = QStringLiteral("KİRA"));

private:
    QSqlDatabase m_db;
    qint64 m_sonHizmetNo = 7000000;
};

} // namespace kasa::test

// Readable failures for the report figures.
#include "storage/analiz.h"
#include <QTest>

namespace kasa::analiz {
inline char *toString(const TureGore &t)
{
    return QTest::toString(QStringLiteral("Nakit %1, Kart %2, Havale/EFT %3, Diğer %4")
                               .arg(t.nakit.toPlain(), t.kart.toPlain(), t.havaleEft.toPlain(), t.diger.toPlain()));
}
inline char *toString(const IslemMiktari &i) { return QTest::toString(i.ad + QLatin1Char('=') + i.miktar.toPlain()); }
inline char *toString(const MusteriTutari &m) { return QTest::toString(m.ad + QLatin1Char('=') + m.tutar.toPlain()); }
} // namespace kasa::analiz
