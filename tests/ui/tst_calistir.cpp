// calistir(): one operation, one outcome, at most one message in the window's error box.
#include "ui/calistir.h"

#include "storage/sorgu.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>
#include <QtTest>
#include <functional>

using namespace kasa;

// Each case sets up test::SahteDiyaloglar, which records the messages the code under test shows.
// The cases then compare the outcome that calistir returns with exactly what was recorded: the
// text, how many messages, and the icon.
class TestCalistir : public QObject {
    Q_OBJECT
private slots:
    void sonucVeMesaj_data();
    void sonucVeMesaj();
    void motorArizasiGosterilir();
    void degerPenceryeDoner();
    void alanaOdaklanir_data();
    void alanaOdaklanir();
};

void TestCalistir::sonucVeMesaj_data()
{
    // The column holds a callable that returns Sonuc<void>. This lets the same column carry work
    // that throws and work that returns a refusal, so both paths go through one calistir call.
    QTest::addColumn<std::function<Sonuc<void>()>>("islem");
    QTest::addColumn<QStringList>("mesajlar");
    QTest::addColumn<bool>("tamam");
    using F = std::function<Sonuc<void>()>;

    // Success: nothing is recorded and tamam() is true.
    QTest::newRow("başarı") << F([] { return Sonuc<void>(); }) << QStringList() << true;
    // A thrown Ret yields exactly one message, its own text unchanged, and the outcome is not
    // tamam.
    QTest::newRow("ret") << F([]() -> Sonuc<void> { throw Ret(QStringLiteral("Müşteri bulunamadı.")); })
                         << QStringList{QStringLiteral("Müşteri bulunamadı.")} << false;
    QTest::newRow("girdi hatası") << F([]() -> Sonuc<void> { throw GirdiHatasi(QStringLiteral("Çok uzun.")); })
                                  << QStringList{QStringLiteral("Çok uzun.")} << false;
    // A database error's text reaches the window as it was thrown, with nothing added.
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
    // In this call, which has no field map, every recorded message carries the error icon,
    // refusals included.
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
    // The inner calistir is the database overload running a statement on a table that does not
    // exist. Its failure escapes the void lambda and is caught by the outer window overload, which
    // classes it as a database error.
    const auto s = calistir(&w, [&] { calistir(t.db(), "UPDATE YokBoyleTablo SET x = 1"); });
    QVERIFY(s.veritabaniHatasi());
    // Exactly one record, and its text is the outcome's own message, so the window shows what the
    // caller can read back.
    QCOMPARE(d.kayitlar.size(), 1);
    QCOMPARE(d.sonMesaj(), s.mesaj());
    QVERIFY(!s.mesaj().isEmpty());
}

void TestCalistir::degerPenceryeDoner()
{
    test::SahteDiyaloglar d;
    QWidget w;
    // The lambda returns an int. The outcome converts to true, dereferences to the value 42, and
    // shows nothing.
    const auto s = calistir(&w, [] { return 42; });
    QVERIFY(s);
    QCOMPARE(*s, 42);
    QVERIFY(d.kayitlar.isEmpty());
}

void TestCalistir::alanaOdaklanir_data()
{
    QTest::addColumn<std::function<Sonuc<void>()>>("islem");
    QTest::addColumn<int>("simge");
    QTest::addColumn<QString>("odak");   // the field that has the focus afterwards
    using F = std::function<Sonuc<void>()>;
    // The focus starts on "a".
    QTest::newRow("alan adlı ret") << F([]() -> Sonuc<void> { throw Ret(QStringLiteral("Tutar giriniz."), "tutar"); })
                                   << int(Diyaloglar::Simge::Uyari) << "b";
    // A refusal that is returned rather than thrown also moves the focus to the field it names:
    // "tip" maps to c.
    QTest::newRow("dönen alan adlı ret") << F([] { return Sonuc<void>::ret(QStringLiteral("Tip seçiniz."), "tip"); })
                                         << int(Diyaloglar::Simge::Uyari) << "c";
    QTest::newRow("alansız ret") << F([]() -> Sonuc<void> { throw Ret(QStringLiteral("Zaten yapılmış.")); })
                                 << int(Diyaloglar::Simge::Uyari) << "a";
    // A field name that is not in the map leaves the focus where it was, on "a".
    QTest::newRow("bilinmeyen alan") << F([]() -> Sonuc<void> { throw Ret(QStringLiteral("X."), "yok"); })
                                     << int(Diyaloglar::Simge::Uyari) << "a";
    // A fault is not the entry's: an error, and the focus stays.
    QTest::newRow("veritabanı") << F([]() -> Sonuc<void> { throw VeritabaniHatasi(QStringLiteral("disk dolu")); })
                                << int(Diyaloglar::Simge::Hata) << "a";
}

void TestCalistir::alanaOdaklanir()
{
    QFETCH(std::function<Sonuc<void>()>, islem);
    QFETCH(int, simge);
    QFETCH(QString, odak);
    test::SahteDiyaloglar d;
    QWidget w;
    // The fields are children of w and are destroyed with it at the end of the case.
    auto *a = new QLineEdit(&w);
    auto *b = new QLineEdit(&w);
    auto *c = new QLineEdit(&w);
    a->setObjectName("a");
    b->setObjectName("b");
    c->setObjectName("c");
    w.show();
    // Focus changes only take effect in an active window, so the case waits for activation before
    // focusing "a".
    QVERIFY(QTest::qWaitForWindowActive(&w));
    a->setFocus();

    // The map links field names to widgets. A refusal naming "tutar" should leave the focus on b.
    const auto s = calistir(&w, islem, {{QStringLiteral("tutar"), b}, {QStringLiteral("tip"), c}});
    QVERIFY(!s);
    QCOMPARE(d.kayitlar.size(), 1);
    QCOMPARE(int(d.kayitlar[0].simge), simge);
    // QTRY_ retries because the focus may move only after a later turn of the event loop. When no
    // widget has focus, the empty string is compared.
    QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), odak);
}

QTEST_MAIN(TestCalistir)
#include "tst_calistir.moc"
