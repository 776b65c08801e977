/*
 * Makes and drops test databases on the PostgreSQL server named by KASAVERO_TEST_PG. It also
 * installs triggers that make every write to a table fail, on either engine. Server statements go
 * through a short-lived connection to the "postgres" database, and any failure ends the program.
 * On the server a failing trigger needs a function of its own, and its table is remembered by
 * trigger name for the drop.
 */
#include "support/sunucu_destek.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>

namespace kasa::test {
namespace {

// Runs one statement on the server's own database (databases are made and dropped from there).
void yonetim(const QString &sql)
{
    const QString baglanti = QStringLiteral("kasavero-test-yonetim");
    bool ok = false;
    QString hata;
    {
        const QUrl u(testSunucusu());
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), baglanti);
        // The "host" query item is used first; a host in the URL itself replaces it.
        db.setHostName(QUrlQuery(u).queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded));
        if (!u.host().isEmpty())
            db.setHostName(u.host());
        if (u.port() > 0)
            db.setPort(u.port());
        db.setUserName(u.userName());
        db.setDatabaseName(QStringLiteral("postgres"));
        // Keeps server notices, such as those of DROP ... IF EXISTS, out of the test output.
        db.setConnectOptions(QStringLiteral("options=-cclient_min_messages=warning"));
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(sql);
            hata = q.lastError().text();
        } else {
            hata = db.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(baglanti);
    if (!ok)
        qFatal("test server: %s: %s", qPrintable(sql), qPrintable(hata));
}

} // namespace

QString testSunucusu() { return qEnvironmentVariable("KASAVERO_TEST_PG"); }

QString yeniSunucuVeritabani(QString *ad)
{
    static int sayac = 0;
    *ad = QStringLiteral("kasavero_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++sayac);
    // A database left by an earlier run with the same name is cleared first.
    yonetim(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(*ad));
    yonetim(QStringLiteral("CREATE DATABASE %1").arg(*ad));
    QUrl u(testSunucusu());
    u.setPath(QLatin1Char('/') + *ad);
    return u.toString();
}

void sunucuVeritabaniniSil(const QString &ad) { yonetim(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(ad)); }

namespace {
void tetikKomutu(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        qFatal("test trigger: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

// The table a trigger of bozukTetik was made on, by its name (the server drops it by both).
QHash<QString, QString> &tetikTablolari()
{
    static QHash<QString, QString> t;
    return t;
}
} // namespace

void bozukTetik(const QSqlDatabase &db, const QString &ad, const QString &olay, const QString &mesaj)
{
    QString metin = mesaj;
    // Single quotes are doubled so the message survives inside the SQL string literal.
    metin.replace(QLatin1Char('\''), QStringLiteral("''"));
    if (db.driver()->dbmsType() != QSqlDriver::PostgreSQL) {
        tetikKomutu(db, QStringLiteral("CREATE TEMP TRIGGER %1 %2 BEGIN SELECT RAISE(ABORT, '%3'); END").arg(ad, olay, metin));
        return;
    }
    static const QRegularExpression tablo(QStringLiteral("\\bON\\s+\"?(\\w+)\"?"), QRegularExpression::CaseInsensitiveOption);
    // The table after ON, lowercased as the server folds unquoted names, e.g. "BEFORE INSERT ON
    // uretim_hizmet" gives uretim_hizmet.
    const QString t = tablo.match(olay).captured(1).toLower();
    tetikTablolari().insert(ad, t);
    QString olayAdi = olay;
    // Quotes around names are stripped, so they match the lowercased table kept for the drop.
    olayAdi.replace(QRegularExpression(QStringLiteral("\"(\\w+)\"")), QStringLiteral("\\1"));
    tetikKomutu(db, QStringLiteral("CREATE FUNCTION %1_f() RETURNS trigger LANGUAGE plpgsql AS "
                                   "$$ BEGIN RAISE EXCEPTION '%2'; END $$").arg(ad, metin));
    tetikKomutu(db, QStringLiteral("CREATE TRIGGER %1 %2 FOR EACH ROW EXECUTE FUNCTION %1_f()").arg(ad, olayAdi));
}

void bozukTetigiKaldir(const QSqlDatabase &db, const QString &ad)
{
    if (db.driver()->dbmsType() != QSqlDriver::PostgreSQL) {
        tetikKomutu(db, QStringLiteral("DROP TRIGGER temp.%1").arg(ad));
        return;
    }
    // take removes the remembered table, so the same name can be used again.
    tetikKomutu(db, QStringLiteral("DROP TRIGGER %1 ON %2").arg(ad, tetikTablolari().take(ad)));
    tetikKomutu(db, QStringLiteral("DROP FUNCTION %1_f()").arg(ad));
}

} // namespace kasa::test
