#pragma once
// "Veritabanı yedekle": the target name and the copy.  "Yedekten Geri Yükle": a checked backup
// brought back in place of the open database, the current content kept aside first.
#include "core/ilerleme.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace kasa::yedekleme {

namespace Mesaj {
inline const QString Basarili = QStringLiteral(" Veritabanınız başarılı bir şekilde yedeklendi.");
inline const QString Hata = QStringLiteral("HATA! Şuanda işleminizi gerçekleştiremiyoruz.");
inline const QString Yedekleniyor = QStringLiteral("Veritabanı yedekleniyor...");
inline const QString Durduruldu = QStringLiteral("Yedekleme durduruldu; yedek dosyası yazılmadı.");
inline const QString GeriYukleBaslik = QStringLiteral("Yedekten Geri Yükle");
inline const QString GeriYukleniyor = QStringLiteral("Yedek geri yükleniyor...");
inline const QString GeriYuklemeDurduruldu = QStringLiteral("Geri yükleme durduruldu; veritabanı değiştirilmedi.");
inline const QString YedekFiltresi = QStringLiteral("Veritabanı yedeği (*.db *.dump *.onceki);;Tüm dosyalar (*)");
// The question before a restore: the chosen backup and the name the current file is kept under.
QString geriYukleSorusu(const QString &yedek, const QString &onceki);
QString geriYuklendi(const QString &onceki);
}

// The chosen name + the day as dd.MM.yyyy + ".db" ("D:/Yedek/kasa" -> "D:/Yedek/kasa12.12.2025.db").
QString hedefAdi(const QString &chosen, const QDate &day);
// On a server the backup is pg_dump's archive: the same name ending in ".dump".
QString sunucuHedefAdi(const QString &chosen, const QDate &day);

struct Sonuc {
    bool ok = false;
    QString mesaj;     // what the user is told
    QString ayrinti;   // why it failed, for the log or a test
    bool durduruldu = false;   // the user stopped it: nothing was written
};
// Copies the open database to hedefAdi(chosen, today), telling `ilerleme` the pages copied;
// stopped there, no file is written and a file of that name keeps its content.
Sonuc yedekle(const QSqlDatabase &db, const QString &chosen, const QDate &day, const Ilerleme &ilerleme = {});

// The name the open file's content is kept under before a restore, beside it:
// "<file>.<yyyyMMdd-HHmmss>.onceki".
QString oncekiAdi(const QString &dbYolu, const QDateTime &an);
QString oncekiAdi(const QSqlDatabase &db, const QDateTime &an);   // for the open database

// Brings the backup in `yedekYolu` back: it must be our database, of a schema not newer than
// this program's, passing integrity_check, and not the open file itself.  The current content
// is first copied to oncekiAdi(open file, an); without that copy nothing is changed.  The backup
// is brought up to the current schema on a temporary copy, then put in place of the open
// database's content in one step, the file staying open.
// `ilerleme` is told the steps done (checking and preparing the backup, keeping the current
// content aside, putting the backup in place); it may stop the work until the content is put in
// place, and stopped there nothing has changed and no kept copy is left.
struct GeriYukleme {
    bool ok = false;
    QString mesaj;     // for the user: success (naming the kept copy) or why nothing changed
    QString onceki;    // where the previous content was kept
    bool durduruldu = false;
};
GeriYukleme geriYukle(const QSqlDatabase &db, const QString &yedekYolu, const QDateTime &an,
                      const Ilerleme &ilerleme = {});

} // namespace kasa::yedekleme
