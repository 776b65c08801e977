#pragma once
// Customers as the sale screen meets them: the name and telephone searches, the figures of a
// picked customer, and the booking of a completed order (balance and the "SATIŞ İŞLEM"
// movement).
#include "core/money.h"
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace kasa::satiscari {

struct Musteri {
    qint64 no = 0;
    QString adiSoyadi;
    QString telefon;
    QString babaAdi;          // "1" = on the blacklist
    QString aciklama;         // the note shown on the sale screen
    Money toplamBorc;
    bool karaListede() const { return babaAdi == QLatin1String("1"); }
};

// Customers whose name contains `ad` (a "%" in it stays a wildcard, Turkish letters compare
// without regard to case), by name; at most `enFazla` rows.
QList<Musteri> adlaAra(const QSqlDatabase &db, const QString &ad, int enFazla);
// Up to two customers whose name contains `ad`, as adlaAra matches: enough to tell none, one
// and several apart.  When several carry it, which two come back is not defined.
QList<Musteri> adlaIlkIki(const QSqlDatabase &db, const QString &ad);
// Customers whose telephone is exactly `telefon`, by name; at most `enFazla` rows.
QList<Musteri> telefonlaAra(const QSqlDatabase &db, const QString &telefon, int enFazla);
std::optional<Musteri> bul(const QSqlDatabase &db, qint64 musteriNo);

// The picked customer's movements: how many, and the sum of their HizmetTutar.
struct Rakamlar {
    qint64 hareketSayisi = 0;
    Money satisToplami;
};
Rakamlar rakamlar(const QSqlDatabase &db, qint64 musteriNo);

// The customer an order is booked to: name and telephone equal, whole text, same case; the
// lowest number when several match.
std::optional<qint64> adVeTelefonlaBul(const QSqlDatabase &db, const QString &ad, const QString &telefon);
// Adds to ToplamBorc and returns the new balance.
Money borcEkle(const QSqlDatabase &db, qint64 musteriNo, Money tutar);
// A new customer with only name, telephone and balance set.
qint64 ekle(const QSqlDatabase &db, const QString &ad, const QString &telefon, Money toplamBorc);

// The account movement of a completed order.
struct SatisHareketi {
    QDate tarih;
    QDateTime detayliTarih;
    qint64 hizmetNo = 0;
    Money hizmetTutar;
    Money bakiye;
    QString musteriAdi;
    qint64 musteriNo = 0;
    QString kullaniciTuru;
    QString kullaniciAdi;
};
void satisHareketiEkle(const QSqlDatabase &db, const SatisHareketi &h);

} // namespace kasa::satiscari
