#pragma once
// Orders written straight into the database the way the counter completes them: the
// customer's balance raised (a new customer when name and telephone match none), the order
// row, its "SATIŞ İŞLEM" movement and its lines.
#include "core/money.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <optional>

namespace kasa::test {

struct SiparisSatiri {
    QString islemAdi;
    Money miktar = Money::fromUnits(1);
    Money fiyat;
};

struct SiparisOrnegi {
    QString ad = QStringLiteral("ALİ CAN");
    QString telefon = QStringLiteral("05321234567");
    Money tutar = Money::fromUnits(100);
    Money indirim;
    int paraAlindi = 0;
    int teslimat = 0;
    int hazir = 0;
    QDateTime verilis;            // invalid: 2025-06-12 10:00
    QDate teslimatTarihi;         // invalid: the day after verilis
    qint64 hizmetNo = 0;          // 0: the next number from 7000001
    QString not_;
    std::optional<qint64> musteriNo;   // set: booked to this number without touching Musteriler
    bool hareket = true;               // write the sale movement
    QList<SiparisSatiri> satirlar;
};

struct EklenenSiparis {
    qint64 islemID = 0;
    qint64 hizmetNo = 0;
    qint64 musteriNo = 0;
};

EklenenSiparis siparisEkle(const QSqlDatabase &db, const SiparisOrnegi &o = {});
qint64 musteriEkle(const QSqlDatabase &db, const QString &ad, const QString &telefon, Money borc = {});
// ToplamBorc of a customer; nullopt when there is no such customer.
std::optional<Money> musteriBorcu(const QSqlDatabase &db, qint64 musteriNo);
// count(*) of a statement's rows.
qint64 say(const QSqlDatabase &db, const QString &fromWhere, std::initializer_list<QVariant> binds = {});

} // namespace kasa::test
