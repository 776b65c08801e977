#include "support/sunucu_destek.h"

#include <QCoreApplication>
#include <QSqlDatabase>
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
        db.setHostName(QUrlQuery(u).queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded));
        if (!u.host().isEmpty())
            db.setHostName(u.host());
        if (u.port() > 0)
            db.setPort(u.port());
        db.setUserName(u.userName());
        db.setDatabaseName(QStringLiteral("postgres"));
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
    yonetim(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(*ad));
    yonetim(QStringLiteral("CREATE DATABASE %1").arg(*ad));
    QUrl u(testSunucusu());
    u.setPath(QLatin1Char('/') + *ad);
    return u.toString();
}

void sunucuVeritabaniniSil(const QString &ad) { yonetim(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(ad)); }

} // namespace kasa::test
