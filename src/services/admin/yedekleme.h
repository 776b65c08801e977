#pragma once
// "Veritabanı yedekle": the target name and the copy.
#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace kasa::yedekleme {

namespace Mesaj {
inline const QString Basarili = QStringLiteral(" Veritabanınız başarılı bir şekilde yedeklendi.");
inline const QString Hata = QStringLiteral("HATA! Şuanda işleminizi gerçekleştiremiyoruz.");
}

// The chosen name + the day as dd.MM.yyyy + ".db" ("D:/Yedek/kasa" -> "D:/Yedek/kasa12.12.2025.db").
QString hedefAdi(const QString &chosen, const QDate &day);

struct Sonuc {
    bool ok = false;
    QString mesaj;     // what the user is told
    QString ayrinti;   // why it failed, for the log or a test
};
// Copies the open database to hedefAdi(chosen, today).
Sonuc yedekle(const QSqlDatabase &db, const QString &chosen, const QDate &day);

} // namespace kasa::yedekleme
