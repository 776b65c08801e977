/*
 * Reads and writes the business profile kept in the single row UreticiNo = 1 of Ureticiler.
 */
#include "storage/isletme.h"
#include "storage/sorgu.h"

namespace kasa::isletme {

Profil oku(const QSqlDatabase &db)
{
    Sorgu q(db, QStringLiteral("SELECT UreticiAdi, KisiAdi, Adres, TelefonNumarasi, InternetAdresi, EpostaAdresi "
                               "FROM Ureticiler WHERE UreticiNo = 1"));
    q.exec();
    Profil p;
    // With no such row, every field stays empty.
    if (q.next()) {
        p.UreticiAdi = q.value(0).toString();
        p.KisiAdi = q.value(1).toString();
        p.Adres = q.value(2).toString();
        p.TelefonNumarasi = q.value(3).toString();
        p.InternetAdresi = q.value(4).toString();
        p.EpostaAdresi = q.value(5).toString();
    }
    return p;
}

void yaz(const QSqlDatabase &db, const Profil &p)
{
    // The row is created first because the UPDATE below changes nothing when the row is missing;
    // when the row exists, this insert adds nothing.
    calistir(db, QStringLiteral("INSERT INTO Ureticiler (UreticiNo) SELECT 1 WHERE NOT EXISTS "
                                "(SELECT 1 FROM Ureticiler WHERE UreticiNo = 1)"));
    // All six fields are written, the unchanged ones included.
    calistir(db, QStringLiteral("UPDATE Ureticiler SET UreticiAdi = ?, KisiAdi = ?, Adres = ?, TelefonNumarasi = ?, "
                                "InternetAdresi = ?, EpostaAdresi = ? WHERE UreticiNo = 1"),
             {p.UreticiAdi, p.KisiAdi, p.Adres, p.TelefonNumarasi, p.InternetAdresi, p.EpostaAdresi});
}

} // namespace kasa::isletme
