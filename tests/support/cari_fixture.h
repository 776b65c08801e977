#pragma once
// Customers, orders and account movements written straight into a test database, as the sale
// screen books them, and read back for the checks.
#include "core/money.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <utility>

namespace kasa::test {

// "150", "1.234,50", "-20" as an amount.
Money tl(const char *metin);

class CariFixture {
public:
    explicit CariFixture(const QSqlDatabase &db) : m_db(db) {}

    // A customer row; `bakiye` nullptr leaves ToplamBorc empty.
    qint64 musteri(const QString &ad, const QString &telefon, const char *bakiye = "0", const QString &babaAdi = QString(),
                   const QString &aciklama = QString());

    struct Satir {
        QString islem;
        const char *miktar;
        const char *fiyat;
    };
    // An order as completing it books it: the uretim_hizmet row and its lines, the balance
    // raised by the total and the "SATIŞ İŞLEM" movement recording the balance after it.
    // Returns the order number (from 7000001 on).
    qint64 siparis(qint64 musteriNo, const char *tutar, const QDateTime &an, const QList<Satir> &satirlar = {},
                   const QString &not_ = QString(), const char *indirim = "0");

    // A movement written as it stands (for lists, sums and odd rows).
    qint64 hareket(qint64 musteriNo, const QString &tip, const QDate &gun, const char *alacak, const char *borc,
                   const char *hizmetTutar = nullptr, const QString &aciklama = QString(), const QString &satisNo = QString(),
                   const QString &musteriAdi = QString());

    Money bakiye(qint64 musteriNo) const;
    QVariant deger(const QString &sql, const QVariantList &degerler = {}) const;
    qint64 sayi(const QString &tablo) const;

private:
    QSqlDatabase m_db;
    qint64 m_sonSiparis = 7000000;
};

} // namespace kasa::test
