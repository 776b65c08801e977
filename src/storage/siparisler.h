#pragma once
// Orders (uretim_hizmet) and their lines (uretim_hizmette_islemler): the figures the sale
// screen shows, the order-number lookups and the rows a completed order writes.
#include "core/money.h"
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <optional>

namespace kasa::siparisler {

struct Toplam {
    qint64 adet = 0;
    Money tutar;
};

// Orders taken on day `d` (by VerilisTarihi): count and sum of Tutar.
Toplam gunToplami(const QSqlDatabase &db, const QDate &d);

// An order number once given is never given again: these look at every place a number is
// kept, the live and the cancelled orders and the lines of both.
//
// Whether any order number was ever given (a row in any of those tables).
bool siparisVar(const QSqlDatabase &db);
// The greatest HizmetNo over those tables; nullopt when all are empty.
std::optional<qint64> enBuyukHizmetNo(const QSqlDatabase &db);
// Whether this number is held by any of those tables.
bool numaraKullanimda(const QSqlDatabase &db, qint64 hizmetNo);

// The order row a completed order writes.  FindikMiktari, nakit, kart and borc stay empty.
struct YeniSiparis {
    QString siparisNotu;
    qint64 hizmetNo = 0;
    qint64 musteriNo = 0;
    QString musteriAdi;
    QString musteriTelefon;
    Money tutar;
    Money indirim;
    QDateTime verilisTarihi;   // the moment
    QDate tarih;               // the day
    QDate teslimatTarihi;
    QDate tamamlamaTarihi;
    QString kullaniciAdi;
};
qint64 ekle(const QSqlDatabase &db, const YeniSiparis &s);

// One order line.
void satirEkle(const QSqlDatabase &db, qint64 hizmetNo, const QString &islemAdi, Money miktar, Money fiyat,
               Money tutar, const QDate &gun, const QDateTime &detayliTarih);

// The order created last (by its row key), for the last-receipt reprint.
struct SonSiparis {
    qint64 hizmetNo = 0;
    QString musteriAdi;
    QString musteriTelefon;
    QString siparisNotu;
    Money tutar;
    QDateTime verilisTarihi;
};
std::optional<SonSiparis> sonSiparis(const QSqlDatabase &db);

} // namespace kasa::siparisler
