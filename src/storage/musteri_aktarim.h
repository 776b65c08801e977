#pragma once
// Customers in and out of spreadsheets: the telephone look-up, add and rename of the import,
// and the whole list for the export.
#include "core/money.h"
#include "storage/sorgu.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

namespace kasa::musteri_aktarim {

// The customer whose TelefonNumarasi is exactly `telefon` (the first one by number when
// several share it); nullopt when none.
std::optional<qint64> telefonlaBul(const QSqlDatabase &db, const QString &telefon);

// A new customer with ToplamBorc 0; returns its MusteriNo.
qint64 ekle(const QSqlDatabase &db, const QString &adiSoyadi, const QString &telefon);

// Sets AdiSoyadi and TelefonNumarasi of one customer.
void guncelle(const QSqlDatabase &db, qint64 musteriNo, const QString &adiSoyadi, const QString &telefon);

// The same three steps with their statements prepared once, for an import of thousands of
// rows inside one transaction (made inside it).  The number of customers is raised once for
// all the rows added, by bitir(), which must come before the commit.
class Aktarici {
public:
    explicit Aktarici(const QSqlDatabase &db);
    std::optional<qint64> telefonlaBul(const QString &telefon);
    qint64 ekle(const QString &adiSoyadi, const QString &telefon);
    void guncelle(qint64 musteriNo, const QString &adiSoyadi, const QString &telefon);
    void bitir();

private:
    QSqlDatabase m_db;
    Sorgu m_bul, m_ekle, m_guncelle;
};

struct Satir {
    qint64 MusteriNo = 0;
    QString AdiSoyadi;
    QString TelefonNumarasi;
    Money ToplamBorc;   // an empty balance reads as 0
};

qint64 sayi(const QSqlDatabase &db);

// Every customer in MusteriNo order, one at a time, with no filter: the list is walked, not
// loaded whole.  `f` returns false to stop the walk; the result is false when it was stopped.
bool hepsiniGez(const QSqlDatabase &db, const std::function<bool(const Satir &)> &f);

} // namespace kasa::musteri_aktarim
