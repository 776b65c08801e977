// Backup and restore of a server database through the same operations as the file's
// ("Veritabanı yedekle", "Yedekten Geri Yükle"): pg_dump's custom format, checked with
// pg_restore before success is said; a restore puts the backup's content back, keeping the
// current content aside first; a damaged or foreign file changes nothing; a password reaches
// the tools only through a private password file.  Runs only with the test server (ctest's
// services_sunucuyedekleme_pg).
#include "core/ayarlar.h"
#include "services/admin/yedekleme.h"
#include "storage/sorgu.h"
#include "storage/sunucuyedek.h"
#include "storage/veritabani.h"
#include "support/rastgele_yuk.h"
#include "support/sunucu_destek.h"
#include "support/testsupport.h"
#include "support/tutarlilik.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace kasa;
using namespace kasa::test;

namespace {

qint64 sayi(const QSqlDatabase &db, const QString &sql) { return tekDeger(db, sql).toLongLong(); }

// The figures a restore must bring back.
QList<qint64> rakamlar(const QSqlDatabase &db)
{
    return {sayi(db, QStringLiteral("SELECT count(*) FROM uretim_hizmet")),
            sayi(db, QStringLiteral("SELECT count(*) FROM uretim_hizmet_iptal")),
            sayi(db, QStringLiteral("SELECT count(*) FROM cariHareketleri")),
            sayi(db, QStringLiteral("SELECT coalesce(sum(ToplamBorc), 0) FROM Musteriler")),
            sayi(db, QStringLiteral("SELECT count(*) FROM Finans"))};
}

} // namespace

class TestSunucuYedekleme : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!sunucuTesti())
            QSKIP("needs the test server (ctest runs this as services_sunucuyedekleme_pg)");
        AyarDeposu::useFile(m_ayar.filePath(QStringLiteral("TARVEN.ini")));
        // The content kept aside before a restore goes to the per-user data folder: here.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_ayar.path()));
    }

    void yedekleVeGeriYukle()
    {
        GeciciVeritabani t;
        const QSqlDatabase db = t.db();
        RastgeleYuk::katalogHazirla(db);
        {
            RastgeleYuk yuk(db, 11);
            for (int i = 0; i < 120; ++i)
                yuk.birIslem();
        }
        const QList<qint64> once = rakamlar(db);
        const qint64 enBuyukNo = sayi(db, QStringLiteral("SELECT max(HizmetNo) FROM uretim_hizmet"));

        QTemporaryDir klasor;
        const QDate gun(2026, 12, 13);
        qint64 bildirim = 0;
        const auto r = yedekleme::yedekle(db, klasor.filePath(QStringLiteral("kasa")), gun, [&](qint64, qint64) {
            ++bildirim;
            return true;
        });
        QVERIFY2(r.ok, qPrintable(r.ayrinti));
        QCOMPARE(r.mesaj, yedekleme::Mesaj::Basarili);
        const QString yedek = yedekleme::sunucuHedefAdi(klasor.filePath(QStringLiteral("kasa")), gun);
        QVERIFY2(QFileInfo::exists(yedek), qPrintable(yedek));
        // Only the archive is left in the folder, readable by its owner alone.
        QCOMPARE(QDir(klasor.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        QCOMPARE(QFile::permissions(yedek) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        QString hata;
        QVERIFY2(sunucuyedek::denetle(yedek, &hata), qPrintable(hata));

        // Later bookings, then the backup brought back: the figures of the backup's moment.
        {
            RastgeleYuk yuk(db, 12);
            for (int i = 0; i < 40; ++i)
                yuk.birIslem();
        }
        QVERIFY(rakamlar(db) != once);
        const QDateTime an(gun, QTime(18, 30, 5));
        const QString onceki = yedekleme::oncekiAdi(db, an);
        const auto g = yedekleme::geriYukle(db, yedek, an);
        QVERIFY2(g.ok, qPrintable(g.mesaj));
        QCOMPARE(g.onceki, onceki);
        QVERIFY(onceki.startsWith(m_ayar.path()));
        QCOMPARE(rakamlar(db), once);
        QVERIFY2(tutarlilikDenetle(db).isEmpty(), qPrintable(metin(tutarlilikDenetle(db))));
        // The content replaced was kept aside, as a backup of its own.
        QVERIFY2(sunucuyedek::denetle(onceki, &hata), qPrintable(hata));
        QFile::remove(onceki);

        // The program goes on on the restored database: the next order takes the number after
        // the backup's greatest.
        RastgeleYuk yuk(db, 13);
        QString satir;
        while (!satir.startsWith(QLatin1Char('S')))
            satir = yuk.birIslem();
        QVERIFY2(satir.section(QLatin1Char(' '), 1).toLongLong() > enBuyukNo, qPrintable(satir));
    }

    // A file that is not a whole archive of ours is refused before anything changes.
    void bozukYedekReddedilir()
    {
        GeciciVeritabani t;
        const QSqlDatabase db = t.db();
        RastgeleYuk::katalogHazirla(db);
        RastgeleYuk yuk(db, 5);
        for (int i = 0; i < 30; ++i)
            yuk.birIslem();
        QTemporaryDir klasor;
        const QDate gun(2026, 12, 13);
        QVERIFY(yedekleme::yedekle(db, klasor.filePath(QStringLiteral("k")), gun).ok);
        QFile tam(yedekleme::sunucuHedefAdi(klasor.filePath(QStringLiteral("k")), gun));
        QVERIFY(tam.open(QIODevice::ReadOnly));
        const QByteArray icerik = tam.readAll();

        const QList<qint64> once = rakamlar(db);
        const struct {
            const char *ad;
            QByteArray veri;
        } dosyalar[] = {{"yarim.dump", icerik.left(icerik.size() / 2)},
                        {"yazi.dump", QByteArray("bu bir yedek değil\n")},
                        {"bos.dump", QByteArray()}};
        for (const auto &d : dosyalar) {
            const QString yol = klasor.filePath(QString::fromLatin1(d.ad));
            QFile f(yol);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(d.veri);
            f.close();
            const auto g = yedekleme::geriYukle(db, yol, QDateTime(gun, QTime(9, 0)));
            QVERIFY2(!g.ok, d.ad);
            QVERIFY2(g.mesaj.contains(QStringLiteral("Hiçbir şey değiştirilmedi")), qPrintable(g.mesaj));
            QCOMPARE(rakamlar(db), once);
        }
        // A folder that is not there: no backup, nothing left behind.
        const auto r = yedekleme::yedekle(db, klasor.filePath(QStringLiteral("yok/k")), gun);
        QVERIFY(!r.ok);
    }

    // A role that must give a password, the password in the setting: the tools get it through
    // a password file of their own run (owner-only, gone afterwards), never as an argument or
    // in PGPASSWORD.  The tools are wrapped by a script that writes down what they were given.
    void sifreKomutSatirindaDegil()
    {
        GeciciVeritabani t;
        const QString rol = QStringLiteral("yedek_%1").arg(QCoreApplication::applicationPid());
        const QString sifre = QStringLiteral("Gizli-Yedek-Sifresi-42");
        calistir(t.db(), QStringLiteral("DROP ROLE IF EXISTS %1").arg(rol));
        calistir(t.db(), QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE sifreli, kasavero").arg(rol, sifre));
        QUrl u(t.yol());
        u.setUserName(rol);
        AyarDeposu::yazMetin(Ayar::VeritabaniSifresi, sifre);
        QString hata;
        auto vt = Veritabani::ac(u.toString(), &hata, QStringLiteral("yedek-sifreli"));
        QVERIFY2(vt, qPrintable(hata));

        QTemporaryDir sarici;
        const QString kayit = sarici.filePath(QStringLiteral("kayit"));
        for (const QString &ad : {QStringLiteral("pg_dump"), QStringLiteral("pg_restore")}) {
            QFile f(sarici.filePath(ad));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("#!/bin/sh\n"
                                   "{ echo \"arg: $*\"; echo \"PGPASSWORD=${PGPASSWORD:-}\"; echo \"PGPASSFILE=${PGPASSFILE:-}\";\n"
                                   "  [ -n \"${PGPASSFILE:-}\" ] && stat -c 'mode=%a' \"$PGPASSFILE\"; } >> '%1'\n"
                                   "exec '%2' \"$@\"\n")
                        .arg(kayit, sunucuyedek::program(ad))
                        .toUtf8());
            f.close();
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        qputenv("KASAVERO_PG_BINDIR", QFile::encodeName(sarici.path()));
        QTemporaryDir klasor;
        const auto r = yedekleme::yedekle(vt->db(), klasor.filePath(QStringLiteral("s")), QDate(2026, 12, 13));
        qunsetenv("KASAVERO_PG_BINDIR");
        AyarDeposu::yazMetin(Ayar::VeritabaniSifresi, QString());
        QVERIFY2(r.ok, qPrintable(r.ayrinti));

        QFile f(kayit);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString k = QString::fromUtf8(f.readAll());
        QVERIFY2(k.contains(QStringLiteral("arg: ")) && k.contains(QStringLiteral("--format=custom")), qPrintable(k));
        QVERIFY2(!k.contains(sifre), qPrintable(k));
        QVERIFY(k.contains(QStringLiteral("PGPASSWORD=\n")));
        QVERIFY2(k.contains(QStringLiteral("mode=600")), qPrintable(k));
        // The password file is gone with its run.
        const QString pgpass = k.section(QStringLiteral("PGPASSFILE="), 1, 1).section(QLatin1Char('\n'), 0, 0);
        QVERIFY(!pgpass.isEmpty());
        QVERIFY(!QFileInfo::exists(pgpass));
        vt.reset();
        calistir(t.db(), QStringLiteral("DROP OWNED BY %1").arg(rol));
        calistir(t.db(), QStringLiteral("DROP ROLE %1").arg(rol));
    }

private:
    QTemporaryDir m_ayar;
};

QTEST_MAIN(TestSunucuYedekleme)
#include "tst_sunucuyedekleme.moc"
