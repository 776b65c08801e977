// The open database file is guarded: a file deleted, moved or replaced under the program, a log
// taken away, or damage found stop every write with a message naming the file, and nothing is
// written; a transaction cannot be left open.
#include "storage/butunluk.h"
#include "storage/hata.h"
#include "storage/koruma.h"
#include "storage/sorgu.h"
#include "storage/veritabani.h"
#include "support/sunucu_destek.h"
#include "support/testsupport.h"
#include "support/veritabani_destek.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlQuery>
#include <QtTest>
#include <cstdio>

using namespace kasa;

namespace {

QByteArray ozet(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The message a write through `db` failed with; empty when it went through.
template <typename F>
QString hatasi(F &&f)
{
    try {
        f();
    } catch (const VeritabaniHatasi &e) {
        return e.mesaj();
    }
    return QString();
}

} // namespace

class TestKoruma : public QObject {
    Q_OBJECT
private slots:
    void yerindeOlmayanDosyayaYazilmaz_data();
    void yerindeOlmayanDosyayaYazilmaz();
    void bozukDosyaFarkEdilirVeYazilmaz();
    void baslangictaBozukDosyaNedeniyleReddedilir();
    void disaridanGeriAlinanIslemYarimKaydedilmez();
    void acikKalanIslemGeriAlinir();
};

void TestKoruma::yerindeOlmayanDosyayaYazilmaz_data()
{
    QTest::addColumn<QString>("olay");
    QTest::newRow("dosya ve yanindakiler silindi") << "silindi";
    QTest::newRow("dosya tasindi") << "tasindi";
    QTest::newRow("baska dosya konuldu") << "degistirildi";
    QTest::newRow("log dosyasi silindi") << "log silindi";
}

void TestKoruma::yerindeOlmayanDosyayaYazilmaz()
{
    YALNIZ_SQLITE("the database file and its log beside it: a server database has neither");
    QFETCH(QString, olay);
    test::GeciciVeritabani vt;
    const QString yol = vt.yol();
    calistir(vt.db(), QStringLiteral("INSERT INTO Musteriler (AdiSoyadi) VALUES ('ONCE')"));
    QVERIFY(koruma::engel(vt.db()).isEmpty());

    QTemporaryDir baska;
    QString yerine;   // the file now at the path, which must stay as it is
    if (olay == "silindi") {
        for (const char *ek : {"", "-wal", "-shm"})
            QFile::remove(yol + QLatin1String(ek));
    } else if (olay == "tasindi") {
        QVERIFY(QFile::rename(yol, baska.filePath("tasinan.db")));
    } else if (olay == "degistirildi") {
        yerine = baska.filePath("yeni.db");
        QFile f(yerine);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("baska bir dosya");
        f.close();
        QVERIFY(std::rename(QFile::encodeName(yerine).constData(), QFile::encodeName(yol).constData()) == 0);
    } else {
        QVERIFY(QFile::remove(yol + "-wal"));
    }
    const QByteArray yerindekiOnce = ozet(yol);
    const QByteArray tasinanOnce = ozet(baska.filePath("tasinan.db"));

    const QString beklenen = koruma::Mesaj::dosyaDegisti(yol);
    QVERIFY(beklenen.contains(yol));
    // A write transaction is refused before it begins ...
    QCOMPARE(hatasi([&] { Transaction t(vt.db()); }), beklenen);
    // ... and a single write outside one is refused at its commit.
    QCOMPARE(hatasi([&] { calistir(vt.db(), QStringLiteral("INSERT INTO Musteriler (AdiSoyadi) VALUES ('SONRA')")); }),
             beklenen);
    QVERIFY(koruma::otomatikOnayda(vt.db()));
    QCOMPARE(ozet(yol), yerindekiOnce);
    if (olay == "silindi")
        QVERIFY(!QFile::exists(yol));
    QCOMPARE(ozet(baska.filePath("tasinan.db")), tasinanOnce);
}

void TestKoruma::bozukDosyaFarkEdilirVeYazilmaz()
{
    YALNIZ_SQLITE("damaged pages of a database file");
    QTemporaryDir d;
    const QString yol = d.filePath("veritabani.db");
    QVERIFY(test::sonSayfalariBozukVeritabani(yol, 6));

    // A damaged page in use does not stop the start; the check of every page finds it.
    QString err;
    auto vt = Veritabani::ac(yol, &err);
    QVERIFY2(vt, qPrintable(err));
    QVERIFY(!ButunlukDenetimi::denetle(yol).isEmpty());
    QVERIFY(!koruma::hasarli(vt->db()));

    // The first statement that meets the damage reports it in Turkish, naming the file.
    const QString beklenen = koruma::Mesaj::bozuk(yol);
    QVERIFY(beklenen.contains(yol) && beklenen.contains(QStringLiteral("yedeğinizi geri yükleyiniz")));
    QCOMPARE(hatasi([&] {
                 tekDeger(vt->db(), QStringLiteral("SELECT sum(length(Aciklama)) FROM Musteriler NOT INDEXED"));
             }),
             beklenen);
    QVERIFY(koruma::hasarli(vt->db()));

    // From then on nothing is written, not even to tables the damage did not reach.
    const QByteArray dosya = ozet(yol), log = ozet(yol + "-wal");
    QCOMPARE(hatasi([&] { calistir(vt->db(), QStringLiteral("UPDATE Kullanicilar SET Sifre = 'x'")); }), beklenen);
    QCOMPARE(hatasi([&] { Transaction t(vt->db()); }), beklenen);
    QCOMPARE(ozet(yol), dosya);
    QCOMPARE(ozet(yol + "-wal"), log);
}

void TestKoruma::baslangictaBozukDosyaNedeniyleReddedilir()
{
    YALNIZ_SQLITE("a database file whose schema page is overwritten");
    // The schema page itself overwritten: the refusal names the file and the engine's reason.
    QTemporaryDir d;
    const QString yol = d.filePath("veritabani.db");
    {
        QString err;
        auto vt = Veritabani::ac(yol, &err, QStringLiteral("hazirla"));
        QVERIFY(vt);
    }
    QFile f(yol);
    QVERIFY(f.open(QIODevice::ReadWrite));
    f.seek(100);
    f.write(QByteArray(4096 - 100, '\xA5'));
    f.close();
    QString err;
    QVERIFY(!Veritabani::ac(yol, &err));
    QVERIFY2(err.contains(yol), qPrintable(err));
    QVERIFY2(!err.contains(QStringLiteral("()")), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("malformed")), qPrintable(err));
}

void TestKoruma::disaridanGeriAlinanIslemYarimKaydedilmez()
{
    // The program's guard rolls back a transaction that spans an event loop; the operation that
    // owned it goes on, but none of its later writes may be stored on their own.
    test::GeciciVeritabani vt;
    QString hata, onayHatasi;
    try {
        Transaction t(vt.db());
        calistir(vt.db(), QStringLiteral("INSERT INTO Musteriler (AdiSoyadi) VALUES ('BIR')"));
        QVERIFY(koruma::acikKalanIslemiGeriAl(vt.db()));
        hata = hatasi([&] { calistir(vt.db(), QStringLiteral("INSERT INTO Musteriler (AdiSoyadi) VALUES ('IKI')")); });
        t.commit();
    } catch (const VeritabaniHatasi &e) {
        onayHatasi = e.mesaj();
    }
    QVERIFY(!hata.isEmpty());
    // Nor is the operation told that it was saved: its commit fails with the same reason.
    QCOMPARE(onayHatasi, hata);
    QCOMPARE(tekDeger(vt.db(), QStringLiteral("SELECT count(*) FROM Musteriler")).toInt(), 0);
    // Once that operation is over, writes go on as before.
    calistir(vt.db(), QStringLiteral("INSERT INTO Musteriler (AdiSoyadi) VALUES ('UC')"));
    QCOMPARE(tekDeger(vt.db(), QStringLiteral("SELECT count(*) FROM Musteriler")).toInt(), 1);
}

void TestKoruma::acikKalanIslemGeriAlinir()
{
    // A BEGIN that nobody closes would keep every later write uncommitted: the test helper (and
    // the program's guard) find it and roll it back.
    test::GeciciVeritabani vt;
    QSqlQuery q(vt.db());
    QVERIFY(q.exec(QStringLiteral("BEGIN")));
    QVERIFY(q.exec(QStringLiteral("INSERT INTO Musteriler (AdiSoyadi) VALUES ('ASILI')")));
    QVERIFY(!koruma::otomatikOnayda(vt.db()));
    QVERIFY(koruma::acikKalanIslemiGeriAl(vt.db()));
    QVERIFY(koruma::otomatikOnayda(vt.db()));
    QCOMPARE(tekDeger(vt.db(), QStringLiteral("SELECT count(*) FROM Musteriler")).toInt(), 0);
    QVERIFY(!koruma::acikKalanIslemiGeriAl(vt.db()));
}

QTEST_GUILESS_MAIN(TestKoruma)
#include "tst_koruma.moc"
