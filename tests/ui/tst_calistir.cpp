// calistir(): one operation, one outcome, at most one message in the window's error box.
#include "ui/calistir.h"

#include "storage/sorgu.h"
#include "support/testsupport.h"

#include <QWidget>
#include <QtTest>
#include <functional>

using namespace kasa;

class TestCalistir : public QObject {
    Q_OBJECT
private slots:
    void sonucVeMesaj_data();
    void sonucVeMesaj();
    void motorArizasiGosterilir();
    void degerPenceryeDoner();
};

void TestCalistir::sonucVeMesaj_data()
{
    QTest::addColumn<std::function<Sonuc<void>()>>("islem");
    QTest::addColumn<QStringList>("mesajlar");
    QTest::addColumn<bool>("tamam");
    using F = std::function<Sonuc<void>()>;

    QTest::newRow("başarı") << F([] { return Sonuc<void>(); }) << QStringList() << true;
    QTest::newRow("ret") << F([]() -> Sonuc<void> { throw Ret(QStringLiteral("Müşteri bulunamadı.")); })
                         << QStringList{QStringLiteral("Müşteri bulunamadı.")} << false;
    QTest::newRow("girdi hatası") << F([]() -> Sonuc<void> { throw GirdiHatasi(QStringLiteral("Çok uzun.")); })
                                  << QStringList{QStringLiteral("Çok uzun.")} << false;
    QTest::newRow("veritabanı") << F([]() -> Sonuc<void> { throw VeritabaniHatasi(QStringLiteral("disk dolu")); })
                                << QStringList{QStringLiteral("disk dolu")} << false;
    // A service that answers with a refusal rather than throwing it: shown once, not twice.
    QTest::newRow("dönen ret") << F([] { return Sonuc<void>::ret(QStringLiteral("Tutar giriniz.")); })
                               << QStringList{QStringLiteral("Tutar giriniz.")} << false;
}

void TestCalistir::sonucVeMesaj()
{
    QFETCH(std::function<Sonuc<void>()>, islem);
    QFETCH(QStringList, mesajlar);
    QFETCH(bool, tamam);
    test::SahteDiyaloglar d;
    QWidget w;

    const auto s = calistir(&w, islem);
    QCOMPARE(s.tamam(), tamam);
    QCOMPARE(d.mesajlar(), mesajlar);
    for (const auto &k : d.kayitlar)
        QCOMPARE(k.simge, Diyaloglar::Simge::Hata);

    // goster() on an outcome in hand says the same, once more.
    d.temizle();
    QCOMPARE(goster(&w, s), tamam);
    QCOMPARE(d.mesajlar(), mesajlar);
}

void TestCalistir::motorArizasiGosterilir()
{
    test::SahteDiyaloglar d;
    test::GeciciVeritabani t;
    QWidget w;
    const auto s = calistir(&w, [&] { calistir(t.db(), "UPDATE YokBoyleTablo SET x = 1"); });
    QVERIFY(s.veritabaniHatasi());
    QCOMPARE(d.kayitlar.size(), 1);
    QCOMPARE(d.sonMesaj(), s.mesaj());
    QVERIFY(!s.mesaj().isEmpty());
}

void TestCalistir::degerPenceryeDoner()
{
    test::SahteDiyaloglar d;
    QWidget w;
    const auto s = calistir(&w, [] { return 42; });
    QVERIFY(s);
    QCOMPARE(*s, 42);
    QVERIFY(d.kayitlar.isEmpty());
}

QTEST_MAIN(TestCalistir)
#include "tst_calistir.moc"
