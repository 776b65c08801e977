// Long operations report their progress up to the end, and stopped half-way they leave nothing
// behind: the backup no file (and the old backup of that name untouched), the export no
// workbook, the import no customer, the workbook reading no helper still running.
#include "services/admin/sunucuyedekleme.h"
#include "services/admin/yedekleme.h"
#include "services/exchange/exceldenaktar.h"
#include "services/exchange/exceldisaaktar.h"
#include "services/exchange/xls_okuyucu.h"
#include "storage/koruma.h"
#include "storage/sorgu.h"
#include "storage/yedek.h"
#include "support/programlar.h"
#include "support/sunucu_destek.h"
#include "support/testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

using namespace kasa;

namespace {

// Records every report; answers "stop" from the report at or past `durPayi` of the work on.
struct Kayitci {
    double durPayi = 2.0;   // never
    int durSirasi = 0;      // or: stop at this report (1 = the first); 0 never
    QList<QPair<qint64, qint64>> bildirimler;
    bool durdurdu = false;
    Ilerleme bildirim()
    {
        return [this](qint64 yapilan, qint64 toplam) {
            bildirimler << qMakePair(yapilan, toplam);
            if ((toplam > 0 && yapilan >= durPayi * toplam) || bildirimler.size() == durSirasi)
                durdurdu = true;
            return !durdurdu;
        };
    }
    // Counts never go back, never pass the total, and the last one is the whole.
    void tamamlandi() const
    {
        QVERIFY(!bildirimler.isEmpty());
        for (int i = 1; i < bildirimler.size(); ++i)
            QVERIFY(bildirimler[i].first >= bildirimler[i - 1].first);
        for (const auto &b : bildirimler)
            QVERIFY(b.first <= b.second);
        QVERIFY(bildirimler.last().second > 0);
        QCOMPARE(bildirimler.last().first, bildirimler.last().second);
    }
};

QStringList dosyalar(const QString &klasor)
{
    return QDir(klasor).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

qint64 musteriSayisi(const QSqlDatabase &db) { return tekDeger(db, "SELECT COUNT(*) FROM Musteriler").toLongLong(); }

void musterileriEkle(const QSqlDatabase &db, int n)
{
    Transaction t(db);
    for (int i = 0; i < n; ++i)
        calistir(db, "INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi, ToplamBorc) VALUES (?, ?, ?)",
                 {QStringLiteral("MÜŞTERİ %1").arg(i), QStringLiteral("053%1").arg(i, 8, 10, QLatin1Char('0')), 10000 * i});
    t.commit();
}

} // namespace

class TestIlerleme : public QObject {
    Q_OBJECT
private slots:
    void yedekTamamlanir();
    void yedekYaridaDurunceHicbirSeyYazilmaz();
    void disaAktarmaTamamlanir();
    void disaAktarmaYaridaDurunceDosyaKalmaz();
    void iceAktarmaTamamlanir();
    void iceAktarmaYaridaDurunceGeriAlinir();
    void kitapOkumaDurdurulur();
    void geriYuklemeTamamlanir();
    void geriYuklemeYaridaDurur_data();
    void geriYuklemeYaridaDurur();
    void yedekDenetimiIlerler();
    void yedekDenetimiYaridaDurur();
};

// The database spans several slices of the copy (about 12 MB of pages; on the server as many
// bytes that do not compress).
static void buyut(const QSqlDatabase &db)
{
    if (test::sunucuTesti()) {
        calistir(db, "CREATE TABLE dolgu (x bytea)");
        calistir(db, "INSERT INTO dolgu SELECT decode((SELECT string_agg(md5(random()::text || g.i::text || j::text), '') "
                     "FROM generate_series(1, 250) AS j), 'hex') FROM generate_series(1, 3000) AS g(i)");
        return;
    }
    calistir(db, "CREATE TABLE dolgu (x)");
    calistir(db, "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 3000) "
                 "INSERT INTO dolgu SELECT randomblob(4000) FROM c");
}

// The name the backup of the day takes (the server's archive has its own ending).
static QString yedekAdi(const QString &secilen, const QDate &gun)
{
    return test::sunucuTesti() ? yedekleme::sunucuHedefAdi(secilen, gun) : yedekleme::hedefAdi(secilen, gun);
}

void TestIlerleme::yedekTamamlanir()
{
    test::GeciciVeritabani vt;
    buyut(vt.db());
    QTemporaryDir hedef;
    Kayitci k;
    const auto r = yedekleme::yedekle(vt.db(), hedef.filePath("kasa"), QDate(2026, 1, 2), k.bildirim());
    QVERIFY2(r.ok, qPrintable(r.ayrinti));
    k.tamamlandi();
    QVERIFY(k.bildirimler.size() >= 3);   // reported on the way, not only at the end
    // The bar moves while the tables are copied (on the server by the dump's progress there),
    // not only between the steps around the copy.
    const auto yolda = std::count_if(k.bildirimler.cbegin(), k.bildirimler.cend(), [](const auto &b) {
        return b.first > 0 && b.first < b.second * 9 / 10;
    });
    QVERIFY2(yolda >= 2, qPrintable(QString::number(yolda)));
    QCOMPARE(dosyalar(hedef.path()), QStringList{QFileInfo(yedekAdi("kasa", QDate(2026, 1, 2))).fileName()});
}

void TestIlerleme::yedekYaridaDurunceHicbirSeyYazilmaz()
{
    test::GeciciVeritabani vt;
    buyut(vt.db());
    QTemporaryDir hedef;
    // Yesterday's backup under the same name stays as it was.
    const QString yol = yedekAdi(hedef.filePath("kasa"), QDate(2026, 1, 2));
    {
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("ESKİ YEDEK");
    }
    Kayitci k;
    k.durPayi = 0.5;
    const auto r = yedekleme::yedekle(vt.db(), hedef.filePath("kasa"), QDate(2026, 1, 2), k.bildirim());
    QVERIFY(!r.ok);
    QVERIFY(r.durduruldu);
    QCOMPARE(r.mesaj, yedekleme::Mesaj::Durduruldu);
    QVERIFY(k.durdurdu);
    QVERIFY(k.bildirimler.last().first < k.bildirimler.last().second);   // it was half-way
    QCOMPARE(dosyalar(hedef.path()), QStringList{QFileInfo(yol).fileName()});   // no temporary file left
    QFile f(yol);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("ESKİ YEDEK"));
    // The open database goes on as before, and a later backup is whole.
    QVERIFY(koruma::otomatikOnayda(vt.db()));
    QVERIFY(yedekleme::yedekle(vt.db(), hedef.filePath("kasa"), QDate(2026, 1, 2)).ok);
}

void TestIlerleme::disaAktarmaTamamlanir()
{
    test::GeciciVeritabani vt;
    musterileriEkle(vt.db(), 300);
    QTemporaryDir klasor;
    Kayitci k;
    const auto r = exceldisaaktar::disaAktar(vt.db(), klasor.path(), QDateTime(QDate(2026, 1, 2), QTime(10, 0)), k.bildirim());
    QVERIFY(!r.durduruldu);
    QCOMPARE(r.musteri, 300);
    k.tamamlandi();
    QCOMPARE(k.bildirimler.last().second, 301);   // every customer, then the file
    QCOMPARE(dosyalar(klasor.path()).size(), 1);
}

void TestIlerleme::disaAktarmaYaridaDurunceDosyaKalmaz()
{
    test::GeciciVeritabani vt;
    musterileriEkle(vt.db(), 300);
    QTemporaryDir klasor;
    Kayitci k;
    k.durPayi = 0.5;
    const auto r = exceldisaaktar::disaAktar(vt.db(), klasor.path(), QDateTime(QDate(2026, 1, 2), QTime(10, 0)), k.bildirim());
    QVERIFY(r.durduruldu);
    QVERIFY(k.durdurdu);
    QCOMPARE(k.bildirimler.size(), 151);   // stopped at once, not after the rest
    QCOMPARE(dosyalar(klasor.path()), QStringList());
}

void TestIlerleme::iceAktarmaTamamlanir()
{
    test::GeciciVeritabani vt;
    xls::Tablo t;
    t.basliklar = {"Ad", "Telefon"};
    for (int i = 0; i < 200; ++i)
        t.satirlar << QStringList{QStringLiteral("YENİ %1").arg(i), QStringLiteral("054%1").arg(i, 8, 10, QLatin1Char('0'))};
    Kayitci k;
    const auto r = exceldenaktar::aktar(vt.db(), t, k.bildirim());
    QVERIFY(!r.durduruldu);
    QCOMPARE(r.eklenen, 200);
    k.tamamlandi();
    QCOMPARE(k.bildirimler.last().second, 200);
    QCOMPARE(musteriSayisi(vt.db()), 200);
}

void TestIlerleme::iceAktarmaYaridaDurunceGeriAlinir()
{
    test::GeciciVeritabani vt;
    musterileriEkle(vt.db(), 1);   // "MÜŞTERİ 0", 05300000000
    xls::Tablo t;
    t.basliklar = {"Ad", "Telefon"};
    t.satirlar << QStringList{"YENİ AD", "05300000000"};   // a rename first
    for (int i = 0; i < 200; ++i)
        t.satirlar << QStringList{QStringLiteral("YENİ %1").arg(i), QStringLiteral("054%1").arg(i, 8, 10, QLatin1Char('0'))};
    Kayitci k;
    k.durPayi = 0.5;
    const auto r = exceldenaktar::aktar(vt.db(), t, k.bildirim());
    QVERIFY(r.durduruldu);
    QCOMPARE(r.eklenen, 0);
    QVERIFY(k.durdurdu);
    // Neither the rows added nor the rename before the stop are kept.
    QCOMPARE(musteriSayisi(vt.db()), 1);
    QCOMPARE(tekDeger(vt.db(), "SELECT AdiSoyadi FROM Musteriler").toString(), QStringLiteral("MÜŞTERİ 0"));
    QVERIFY(koruma::otomatikOnayda(vt.db()));
}

void TestIlerleme::kitapOkumaDurdurulur()
{
    // A helper that never answers: asked to stop, the reading ends at once, long before its
    // time limit, and says so.
    QTemporaryDir dir;
    const QString yol = dir.filePath("asili.xls");
    QVERIFY(test::bosXlsYaz(yol));
    const test::SahteXlsYardimcisi sahte(20000);
    int soru = 0;
    QElapsedTimer t;
    t.start();
    const xls::Sonuc r = xls::sayfaOku(yol, "Sayfa1", [&](qint64 yapilan, qint64 toplam) {
        if (yapilan != 0 || toplam != 0)
            qWarning("beklenmeyen ilerleme %lld/%lld", yapilan, toplam);
        return ++soru < 5;
    });
    QVERIFY(r.durduruldu);
    QCOMPARE(r.hata, xls::Mesaj::Durduruldu);
    QCOMPARE(r.tablo.satirSayisi(), 0);
    QCOMPARE(soru, 5);
    QVERIFY2(t.elapsed() < 5000, qPrintable(QString::number(t.elapsed())));
}

void TestIlerleme::geriYuklemeTamamlanir()
{
    test::GeciciVeritabani vt;
    buyut(vt.db());
    calistir(vt.db(), "INSERT INTO Musteriler (AdiSoyadi) VALUES ('YEDEKTE')");
    QTemporaryDir d;
    QVERIFY(yedekleme::yedekle(vt.db(), d.filePath("k"), QDate(2026, 1, 2)).ok);
    calistir(vt.db(), "INSERT INTO Musteriler (AdiSoyadi) VALUES ('SONRA')");
    Kayitci k;
    const auto r = yedekleme::geriYukle(vt.db(), yedekAdi(d.filePath("k"), QDate(2026, 1, 2)),
                                        QDateTime(QDate(2026, 1, 3), QTime(9, 0)), k.bildirim());
    QVERIFY2(r.ok, qPrintable(r.mesaj));
    k.tamamlandi();
    QCOMPARE(musteriSayisi(vt.db()), 1);
}

void TestIlerleme::geriYuklemeYaridaDurur_data()
{
    QTest::addColumn<double>("pay");
    QTest::addColumn<int>("sira");
    QTest::newRow("başlamadan") << 0.0 << 0;
    QTest::newRow("denetimden sonra") << 0.2 << 0;
    QTest::newRow("hazırlandıktan sonra") << 0.4 << 0;
    QTest::newRow("şu anki saklanırken") << 0.7 << 0;
    QTest::newRow("yerine konmadan hemen önce") << 0.8 << 0;
}

void TestIlerleme::geriYuklemeYaridaDurur()
{
    QFETCH(double, pay);
    QFETCH(int, sira);
    test::GeciciVeritabani vt;
    buyut(vt.db());
    QTemporaryDir d;
    QVERIFY(yedekleme::yedekle(vt.db(), d.filePath("k"), QDate(2026, 1, 2)).ok);
    calistir(vt.db(), "INSERT INTO Musteriler (AdiSoyadi) VALUES ('SONRA')");
    const QStringList once = dosyalar(vt.klasor());
    Kayitci k;
    k.durPayi = pay;
    k.durSirasi = sira;
    const auto r = yedekleme::geriYukle(vt.db(), yedekAdi(d.filePath("k"), QDate(2026, 1, 2)),
                                        QDateTime(QDate(2026, 1, 3), QTime(9, 0)), k.bildirim());
    QVERIFY(!r.ok);
    QVERIFY(r.durduruldu);
    QCOMPARE(r.mesaj, yedekleme::Mesaj::GeriYuklemeDurduruldu);
    QVERIFY(k.durdurdu);
    // The database as it was, nothing kept aside, no temporary folder left.
    QCOMPARE(musteriSayisi(vt.db()), 1);
    QCOMPARE(dosyalar(vt.klasor()), once);
    QCOMPARE(QDir(vt.klasor()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(koruma::otomatikOnayda(vt.db()));
}

// The integrity check of a backup, one step for SQLite, reports the pages read on the way, and
// a damaged backup is still found out with the reports going.
void TestIlerleme::yedekDenetimiIlerler()
{
    YALNIZ_SQLITE("the page check of a backup file (the server's archive is checked by pg_restore: tst_sunucuyedekleme)");
    test::GeciciVeritabani vt;
    buyut(vt.db());
    QTemporaryDir d;
    QVERIFY(yedekleme::yedekle(vt.db(), d.filePath("k"), QDate(2026, 1, 2)).ok);
    const QString yedek = d.filePath("k02.01.2026.db");
    Kayitci k;
    bool durdu = true;
    const yedek::Denetim sonuc = yedek::yedegiDenetle(yedek, k.bildirim(), &durdu);
    QVERIFY2(sonuc.ok, qPrintable(sonuc.hata));
    QVERIFY(!durdu);
    k.tamamlandi();
    QVERIFY2(k.bildirimler.size() >= 20, qPrintable(QString::number(k.bildirimler.size())));
    QVERIFY(k.bildirimler[k.bildirimler.size() / 2].first > 0);

    {
        QFile f(yedek);
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.seek(f.size() / 2 / 4096 * 4096);
        f.write(QByteArray(3 * 4096, '\xA5'));
    }
    Kayitci bozuk;
    const yedek::Denetim b = yedek::yedegiDenetle(yedek, bozuk.bildirim(), &durdu);
    QVERIFY(!b.ok);
    QVERIFY(!durdu);
    QVERIFY2(b.hata.contains(QStringLiteral("bozuk")), qPrintable(b.hata));
}

// Stopped during the check: it ends at once (no report after the stop), the backup counts as not
// checked, and a restore stopped there changes nothing.
void TestIlerleme::yedekDenetimiYaridaDurur()
{
    YALNIZ_SQLITE("the page check of a backup file (the server's archive is checked by pg_restore: tst_sunucuyedekleme)");
    test::GeciciVeritabani vt;
    buyut(vt.db());
    QTemporaryDir d;
    QVERIFY(yedekleme::yedekle(vt.db(), d.filePath("k"), QDate(2026, 1, 2)).ok);
    const QString yedek = d.filePath("k02.01.2026.db");
    Kayitci k;
    k.durPayi = 0.3;
    bool durdu = false;
    const yedek::Denetim sonuc = yedek::yedegiDenetle(yedek, k.bildirim(), &durdu);
    QVERIFY(!sonuc.ok);
    QVERIFY(durdu);
    QVERIFY(k.durdurdu);
    // The stopping report is the last one, and it came early in the check.
    const auto son = k.bildirimler.last();
    QVERIFY(son.first >= 0.3 * son.second && son.first < 0.6 * son.second);
    for (int i = 0; i + 1 < k.bildirimler.size(); ++i)
        QVERIFY(k.bildirimler[i].first < 0.3 * k.bildirimler[i].second);

    // Through the restore: its bar moves during the check (the first fifth of the work).
    calistir(vt.db(), "INSERT INTO Musteriler (AdiSoyadi) VALUES ('SONRA')");
    const QStringList once = dosyalar(vt.klasor());
    Kayitci g;
    g.durPayi = 0.1;
    const auto r = yedekleme::geriYukle(vt.db(), yedek, QDateTime(QDate(2026, 1, 3), QTime(9, 0)), g.bildirim());
    QVERIFY(r.durduruldu);
    QVERIFY(g.bildirimler.last().first < 0.2 * g.bildirimler.last().second);
    QCOMPARE(musteriSayisi(vt.db()), 1);
    QCOMPARE(dosyalar(vt.klasor()), once);
}

QTEST_MAIN(TestIlerleme)
#include "tst_ilerleme.moc"
