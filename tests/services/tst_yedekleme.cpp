// "Veritabanı yedekle": a complete copy of the open database, or a clear failure.
#include "services/admin/yedekleme.h"
#include "storage/sorgu.h"
#include "storage/veritabani.h"
#include "support/testsupport.h"

#include <QFile>
#include <QSqlQuery>
#include <QtTest>

using namespace kasa;

namespace {
int satirSayisi(const QString &path, const QString &table)
{
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "kontrol");
    int n = -1;
    {
        db.setDatabaseName(path);
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)) && q.next())
                n = q.value(0).toInt();
        }
        db.close();
    }
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("kontrol");
    return n;
}
} // namespace

class TestYedekleme : public QObject {
    Q_OBJECT
private slots:
    void hedefAdi_data();
    void hedefAdi();
    void acikVeritabaniTamKopyalanir();
    void okumaSurerkenDeTamKopyalanir();
    void ayniGunAyniAdDegistirilir();
    void olmayanKlasorHataVerir();
};

void TestYedekleme::hedefAdi_data()
{
    QTest::addColumn<QString>("secilen");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("duz") << "/yedek/kasa" << "/yedek/kasa12.12.2025.db";
    QTest::newRow("uzantili") << "/yedek/kasa.db" << "/yedek/kasa.db12.12.2025.db";
    QTest::newRow("bosluklu") << "/yedek/dükkan yedeği" << "/yedek/dükkan yedeği12.12.2025.db";
}

void TestYedekleme::hedefAdi()
{
    QFETCH(QString, secilen);
    QFETCH(QString, beklenen);
    QCOMPARE(yedekleme::hedefAdi(secilen, QDate(2025, 12, 12)), beklenen);
}

void TestYedekleme::acikVeritabaniTamKopyalanir()
{
    test::GeciciVeritabani vt;
    // Rows written by another connection sit in the write-ahead log, not yet in the main file:
    // a plain file copy would miss them.
    {
        QString err;
        auto ikinci = Veritabani::ac(vt.yol(), &err, "ikinci");
        QVERIFY(ikinci);
        calistir(ikinci->db(), "PRAGMA wal_autocheckpoint=0");
        Transaction t(ikinci->db());
        for (int i = 0; i < 500; ++i)
            calistir(ikinci->db(), "INSERT INTO uretim_hizmet (HizmetNo, Tutar) VALUES (?, ?)", {7000001 + i, 10000});
        t.commit();
    }
    calistir(vt.db(), "INSERT INTO Musteriler (AdiSoyadi) VALUES ('SON YAZILAN')");
    QTemporaryDir hedef;
    const auto r = yedekleme::yedekle(vt.db(), hedef.filePath("kasa"), QDate(2026, 1, 2));
    QVERIFY2(r.ok, qPrintable(r.ayrinti));
    QCOMPARE(r.mesaj, QString::fromUtf8(" Veritabanınız başarılı bir şekilde yedeklendi."));
    const QString yol = hedef.filePath("kasa02.01.2026.db");
    QVERIFY(QFile::exists(yol));
    QCOMPARE(satirSayisi(yol, "uretim_hizmet"), 500);
    QCOMPARE(satirSayisi(yol, "Musteriler"), 1);
    QVERIFY(!QFile::exists(yol + "-wal"));
    // The copy opens as our own database.
    QString err;
    auto kopya = Veritabani::ac(yol, &err, "kopya");
    QVERIFY2(kopya, qPrintable(err));
    QCOMPARE(tekDeger(kopya->db(), "PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    // No temporary file is left beside it.
    QCOMPARE(QDir(hedef.path()).entryList(QDir::Files | QDir::Hidden).filter(".kasa").size(), 0);
}

void TestYedekleme::okumaSurerkenDeTamKopyalanir()
{
    // A list still reading from the database keeps the log from being folded in; the copy is
    // then made page by page, and is just as complete.
    test::GeciciVeritabani vt;
    {
        Transaction t(vt.db());
        for (int i = 0; i < 300; ++i)
            calistir(vt.db(), "INSERT INTO Musteriler (AdiSoyadi) VALUES (?)", {QStringLiteral("M%1").arg(i)});
        t.commit();
    }
    QSqlQuery okuyan(vt.db());
    okuyan.setForwardOnly(true);
    QVERIFY(okuyan.exec("SELECT AdiSoyadi FROM Musteriler ORDER BY MusteriNo"));
    QVERIFY(okuyan.next());
    calistir(vt.db(), "INSERT INTO Musteriler (AdiSoyadi) VALUES ('OKUMA SIRASINDA')");

    QTemporaryDir hedef;
    const auto r = yedekleme::yedekle(vt.db(), hedef.filePath("kasa"), QDate(2026, 1, 3));
    QVERIFY2(r.ok, qPrintable(r.ayrinti));
    const QString yol = hedef.filePath("kasa03.01.2026.db");
    QCOMPARE(satirSayisi(yol, "Musteriler"), 301);
    QVERIFY(!QFile::exists(yol + "-wal"));
    // The reading list goes on where it was.
    QVERIFY(okuyan.next());
    QCOMPARE(okuyan.value(0).toString(), QStringLiteral("M1"));
}

void TestYedekleme::ayniGunAyniAdDegistirilir()
{
    test::GeciciVeritabani vt;
    QTemporaryDir hedef;
    QVERIFY(yedekleme::yedekle(vt.db(), hedef.filePath("k"), QDate(2026, 1, 2)).ok);
    calistir(vt.db(), "INSERT INTO Musteriler (AdiSoyadi) VALUES ('A')");
    QVERIFY(yedekleme::yedekle(vt.db(), hedef.filePath("k"), QDate(2026, 1, 2)).ok);
    QCOMPARE(satirSayisi(hedef.filePath("k02.01.2026.db"), "Musteriler"), 1);
}

void TestYedekleme::olmayanKlasorHataVerir()
{
    test::GeciciVeritabani vt;
    QTemporaryDir hedef;
    const auto r = yedekleme::yedekle(vt.db(), hedef.filePath("yok/k"), QDate(2026, 1, 2));
    QVERIFY(!r.ok);
    QCOMPARE(r.mesaj, QString::fromUtf8("HATA! Şuanda işleminizi gerçekleştiremiyoruz."));
    QVERIFY(!QFile::exists(hedef.filePath("yok")));
}

QTEST_GUILESS_MAIN(TestYedekleme)
#include "tst_yedekleme.moc"
