#pragma once
// Collections and payments (Finans) and the receipt buffer of their receipts (YEDEK_1).
#include "core/money.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace kasa::finans {

struct Kayit {
    qint64 FinansNo = 0;
    qint64 MusteriNo = 0;
    QDate Tarih;
    QString MusteriAdi;
    QString islemTipi;
    std::optional<Money> TahsilatMiktari;   // collections
    std::optional<Money> OdemeMiktari;      // payments
    QString Aciklama;
    Money bakiye;
    QString KullaniciAdi;
    QString KullaniciTuru;
    QDateTime saat;
    std::optional<Money> indirim;           // collections
    int deger = 1;
};

qint64 ekle(const QSqlDatabase &db, const Kayit &k);
std::optional<Kayit> oku(const QSqlDatabase &db, qint64 finansNo);
bool sil(const QSqlDatabase &db, qint64 finansNo);
// A cancelled collection or payment keeps its row: a new note and the balance at cancelling.
void iptalIsle(const QSqlDatabase &db, qint64 finansNo, const QString &aciklama, Money bakiye);

// A customer's collections and payments in the order written, for a report read a part at a
// time: how many there are, and up to `adet` of them after the row `sonNo` (from the first when
// there is none).  Each part starts where the one before ended, in the customer's index.
qint64 musteriKayitSayisi(const QSqlDatabase &db, qint64 musteriNo);
QList<Kayit> musteriKayitParcasi(const QSqlDatabase &db, qint64 musteriNo, std::optional<qint64> sonNo, int adet);

} // namespace kasa::finans

// The one-row buffer the collection and payment receipts print from.
namespace kasa::yedek1 {

void bosalt(const QSqlDatabase &db);
// Empties the buffer and writes one row whose Alan1, Alan2 ... hold `alanlar` in order
// (at most twelve; the rest stay empty).
void yaz(const QSqlDatabase &db, const QStringList &alanlar);
// Alan1 to Alan12 of the buffer's rows, in order.
QList<QStringList> oku(const QSqlDatabase &db);

} // namespace kasa::yedek1
