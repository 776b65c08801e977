/*
 * Writes and reads the Tablo3 receipt buffer, either as the named fields of SiparisFisi or as a
 * plain list of Alan1 to Alan10. Both writers empty the table first and then insert one row.
 */
#include "storage/fistamponu.h"
#include "storage/sorgu.h"

namespace kasa::fistamponu {

QString anMetni(const QDateTime &an)
{
    // An invalid moment gives empty text.
    if (!an.isValid())
        return {};
    // A time of exactly 00:00 is taken as a date alone and printed as dd.MM.yyyy; any other time
    // adds HH:mm.
    return an.time() == QTime(0, 0) ? an.toString(QStringLiteral("dd.MM.yyyy"))
                                    : an.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

void doldur(const QSqlDatabase &db, const SiparisFisi &f)
{
    bosalt(db);
    // Alan3, Alan4, Alan6 and Alan8 are left unset.
    calistir(db, QStringLiteral("INSERT INTO Tablo3 (Alan1, Alan2, Alan5, Alan7, Alan9, Alan10) VALUES (?, ?, ?, ?, ?, ?)"),
             {f.musteriAdi, f.telefon, f.hizmetNo, f.siparisNotu, f.tutar, f.zaman});
}

void bosalt(const QSqlDatabase &db) { calistir(db, QStringLiteral("DELETE FROM Tablo3")); }

std::optional<SiparisFisi> oku(const QSqlDatabase &db)
{
    // Only the earliest row by Kimlik is read.
    Sorgu q(db, QStringLiteral("SELECT Alan1, Alan2, Alan5, Alan7, Alan9, Alan10 FROM Tablo3 ORDER BY Kimlik LIMIT 1"));
    q.exec();
    if (!q.next())
        return std::nullopt;
    return SiparisFisi{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                       q.value(4).toString(), q.value(5).toString()};
}

void satirYaz(const QSqlDatabase &db, const QStringList &alanlar)
{
    bosalt(db);
    Sorgu q(db, QStringLiteral("INSERT INTO Tablo3 (Alan1, Alan2, Alan3, Alan4, Alan5, Alan6, Alan7, Alan8, Alan9, Alan10) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < 10; ++i) {
        // Missing entries past the list's end are padded with null strings, and entries past the
        // tenth are ignored.
        const QString v = i < alanlar.size() ? alanlar.at(i) : QString();
        q.bind(v.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(v));
    }
    q.exec();
}

QList<QStringList> satirlar(const QSqlDatabase &db)
{
    Sorgu q(db, QStringLiteral("SELECT Alan1, Alan2, Alan3, Alan4, Alan5, Alan6, Alan7, Alan8, Alan9, Alan10 FROM Tablo3 "
                               "ORDER BY Kimlik"));
    q.exec();
    QList<QStringList> out;
    while (q.next()) {
        QStringList r;
        for (int i = 0; i < 10; ++i)
            r << q.value(i).toString();
        out << r;
    }
    return out;
}

} // namespace kasa::fistamponu
