// dene(): the three outcomes of an operation, met through the real database where they come
// from it: a value, a refusal (the rules' Ret, or the engine refusing what was typed) and a
// database fault with the engine's reason.
#include "services/sonuc.h"
#include "storage/sorgu.h"
#include "support/testsupport.h"

#include <QtTest>
#include <stdexcept>

using namespace kasa;

class TestSonuc : public QObject {
    Q_OBJECT
private slots:
    void basariDegeriyleDoner();
    void retVeGirdiHatasiRetSayilir();
    void motorArizasiVeritabaniHatasiSayilir();
    void sonucDonenIslemIcIceGirmez();
    void retIslemiGeriAlir();
    void baskaHataGecer();
};

void TestSonuc::basariDegeriyleDoner()
{
    const auto s = dene([] { return QStringLiteral("tamam"); });
    QVERIFY(s.tamam());
    QVERIFY(!s.reddedildi() && !s.veritabaniHatasi());
    QCOMPARE(*s, QStringLiteral("tamam"));
    QVERIFY(s.mesaj().isEmpty());

    int kac = 0;
    const Sonuc<void> v = dene([&] { ++kac; });
    QVERIFY(v.tamam());
    QCOMPARE(kac, 1);
}

void TestSonuc::retVeGirdiHatasiRetSayilir()
{
    const auto r = dene([]() -> int { throw Ret(QStringLiteral("Müşteri bulunamadı.")); });
    QVERIFY(!r);
    QVERIFY(r.reddedildi());
    QCOMPARE(r.mesaj(), QStringLiteral("Müşteri bulunamadı."));

    // A name longer than its field, refused by the engine itself.
    test::GeciciVeritabani t;
    const auto g = dene([&] {
        calistir(t.db(), "INSERT INTO Musteriler (AdiSoyadi) VALUES (?)", {QString(51, QLatin1Char('A'))});
    });
    QVERIFY(g.reddedildi());
    QCOMPARE(g.mesaj(), QStringLiteral("\"Müşteri Adı\" alanı çok uzun: en fazla 50 karakter olabilir."));
}

void TestSonuc::motorArizasiVeritabaniHatasiSayilir()
{
    test::GeciciVeritabani t;
    QString dogrudan;
    try {
        tekDeger(t.db(), "SELECT x FROM YokBoyleTablo");
    } catch (const VeritabaniHatasi &e) {
        dogrudan = e.mesaj();
    }
    QVERIFY(!dogrudan.isEmpty());

    const auto s = dene([&] { return tekDeger(t.db(), "SELECT x FROM YokBoyleTablo"); });
    QVERIFY(s.veritabaniHatasi());
    QVERIFY(!s.reddedildi());
    // The engine's reason as storage words it, not replaced by something general.
    QCOMPARE(s.mesaj(), dogrudan);
}

void TestSonuc::sonucDonenIslemIcIceGirmez()
{
    // An operation that already answers with a Sonuc keeps it: same type, same failure.
    const auto s = dene([] { return Sonuc<int>::ret(QStringLiteral("Tutar giriniz.")); });
    static_assert(std::is_same_v<std::decay_t<decltype(s)>, Sonuc<int>>);
    QVERIFY(s.reddedildi());
    QCOMPARE(s.mesaj(), QStringLiteral("Tutar giriniz."));

    const auto d = dene([] { return Sonuc<int>(7); });
    QVERIFY(d.tamam());
    QCOMPARE(*d, 7);
}

void TestSonuc::retIslemiGeriAlir()
{
    // A refusal met half-way through a write leaves nothing behind.
    test::GeciciVeritabani t;
    const int once = tekDeger(t.db(), "SELECT count(*) FROM Musteriler").toInt();
    const auto s = dene([&] {
        Transaction tr(t.db());
        calistir(t.db(), "INSERT INTO Musteriler (AdiSoyadi) VALUES (?)", {QStringLiteral("ALİ")});
        throw Ret(QStringLiteral("Bakiye sınırı aşıldı."));
        tr.commit();
    });
    QVERIFY(s.reddedildi());
    QCOMPARE(tekDeger(t.db(), "SELECT count(*) FROM Musteriler").toInt(), once);
}

void TestSonuc::baskaHataGecer()
{
    // Only the two kinds of failure are turned into an outcome; a fault of the program is not
    // hidden as one.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, dene([] { throw std::logic_error("bozuk"); }));
}

QTEST_MAIN(TestSonuc)
#include "tst_sonuc.moc"
