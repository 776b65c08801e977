#pragma once
// What the reprint of a past order's receipt from the customer finance screen reads and
// writes: the order and its lines, the order receipt buffer Tablo3 and the basket.
#include "core/money.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace kasa::satisfisi {

struct Siparis {
    qint64 HizmetNo = 0;
    QString MusteriAdi;
    QString MusteriTelefon;
    QString SiparisNotu;
    std::optional<Money> indirim;
    Money Tutar;
    QDateTime VerilisTarihi;
};
std::optional<Siparis> siparis(const QSqlDatabase &db, qint64 hizmetNo);

struct Satir {
    QString IslemAdi;
    Money miktar;
    Money fiyat;
    Money tutar;
};
QList<Satir> satirlar(const QSqlDatabase &db, qint64 hizmetNo);

// The basket (gecici_uretim_hizmet).
qint64 sepetSatirSayisi(const QSqlDatabase &db);
void sepeteEkle(const QSqlDatabase &db, const QList<Satir> &s);
void sepetiBosalt(const QSqlDatabase &db);

} // namespace kasa::satisfisi
