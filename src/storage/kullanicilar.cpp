/*
 * Reads and writes the Kullanicilar password rows, one statement per function, through the shared
 * query helpers. Row no = 1 is addressed directly, so a missing row shows as nullopt or false.
 */
#include "storage/kullanicilar.h"
#include "storage/sorgu.h"
#include "storage/tarih.h"

namespace kasa::kullanicilar {

bool bosMu(const QSqlDatabase &db)
{
    return !tekDeger(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM Kullanicilar)")).toBool();
}

bool ozetVarMi(const QSqlDatabase &db, const QString &digest)
{
    return tekDeger(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM Kullanicilar WHERE Sifre = ?)"), {digest}).toBool();
}

std::optional<QString> birinciSifre(const QSqlDatabase &db)
{
    Sorgu q(db, QStringLiteral("SELECT Sifre FROM Kullanicilar WHERE no = 1"));
    q.exec();
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

bool birinciSifreyiYaz(const QSqlDatabase &db, const QString &digest, const QDateTime &at)
{
    // calistir returns the number of changed rows; zero, meaning no row 1, gives false.
    return calistir(db, QStringLiteral("UPDATE Kullanicilar SET Sifre = ?, OlusturmaTarih = ? WHERE no = 1"),
                    {digest, tarih::an(at)}) > 0;
}

} // namespace kasa::kullanicilar
