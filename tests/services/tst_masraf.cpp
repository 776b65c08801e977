// Expenses: the entry checks, the three totals, the range checks and deletion.
#include "core/tutarsiniri.h"
#include "services/money/masraf.h"
#include "storage/sorgu.h"
#include "support/rapor_fixture.h"
#include "support/testsupport.h"

#include <QSqlQuery>
#include <QtTest>

using namespace kasa;
using kasa::test::TL;

namespace {
// A fixed "today" handed to every call, so no result depends on the clock; with it
// Bugun.addDays(-30) is 16 May 2026 and Bugun.addDays(-31) is 15 May.
const QDate Bugun(2026, 6, 15);

// Counts the stored expense rows. A refused entry must leave this at zero, and a booked one at
// exactly one.
int satirSayisi(const QSqlDatabase &db)
{
    return tekDeger(db, QStringLiteral("SELECT count(*) FROM MasrafGiderler")).toInt();
}
} // namespace

class TestMasraf : public QObject {
    Q_OBJECT
private slots:
    void kaydet_kontroller_data();
    void kaydet_kontroller();
    void kaydet_yazilanSatir();
    void toplamlar_gunVeOtuzGun();
    void aralikKontrol_data();
    void aralikKontrol();
    void aralikToplami_ikiUcDahil();
    void sil_gunlukToplamSifirlanir();
    void liste_enYeniBasta();
};

// The amount is checked before the title, so a row with both fields empty is refused on the
// amount. Any amount text that is not plain digits gets the same TutarBos refusal as an empty one:
// a comma, a letter, a minus sign, a leading space, or too many digits to hold.
void TestMasraf::kaydet_kontroller_data()
{
    QTest::addColumn<QString>("baslik");
    QTest::addColumn<QString>("tutar");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QString>("alan");   // the field a refusal names; empty: booked

    QTest::newRow("ikisi boş: önce tutar") << "" << "" << masraf::Mesaj::TutarBos << masraf::Alan::Tutar;
    QTest::newRow("tutar boş") << "KİRA" << "" << masraf::Mesaj::TutarBos << masraf::Alan::Tutar;
    QTest::newRow("başlık boş") << "" << "250" << masraf::Mesaj::BaslikBos << masraf::Alan::Baslik;
    // The field lets digits only through; anything else never books a wrong amount.
    QTest::newRow("virgüllü") << "KİRA" << "12,5" << masraf::Mesaj::TutarBos << masraf::Alan::Tutar;
    QTest::newRow("harf") << "KİRA" << "12a" << masraf::Mesaj::TutarBos << masraf::Alan::Tutar;
    QTest::newRow("eksi") << "KİRA" << "-5" << masraf::Mesaj::TutarBos << masraf::Alan::Tutar;
    QTest::newRow("boşluk") << "KİRA" << " 5" << masraf::Mesaj::TutarBos << masraf::Alan::Tutar;
    QTest::newRow("sığmayan") << "KİRA" << "99999999999999999999" << masraf::Mesaj::TutarBos << masraf::Alan::Tutar;
    // The ceiling is inclusive: 1000000000 books and 1000000001 is refused with the limit's own
    // message, not TutarBos.
    QTest::newRow("sınırın üstünde") << "KİRA" << "1000000001" << sinir::tavanMesaji("Tutar") << masraf::Alan::Tutar;
    QTest::newRow("sınırda") << "KİRA" << "1000000000" << QString() << QString();
    // A refusal of the engine is a refusal like the checks', naming the title.
    QTest::newRow("uzun başlık") << QString(256, QLatin1Char('K')) << "250"
                                 << QString::fromUtf8("\"Gider Adı\" alanı çok uzun: en fazla 255 karakter olabilir.")
                                 << masraf::Alan::Baslik;
    QTest::newRow("geçerli") << "KİRA" << "250" << QString() << QString();
}

void TestMasraf::kaydet_kontroller()
{
    QFETCH(QString, baslik);
    QFETCH(QString, tutar);
    QFETCH(QString, mesaj);
    QFETCH(QString, alan);
    test::GeciciVeritabani t;
    // kaydet returns nothing here; its outcome is read through dene, so a refusal shows up in s
    // rather than ending the test.
    const auto s = dene([&] { masraf::kaydet(t.db(), Bugun, baslik, QStringLiteral("not"), tutar); });
    QCOMPARE(s.tamam(), alan.isEmpty());
    if (!s) {
        QVERIFY(s.reddedildi());
        QCOMPARE(s.mesaj(), mesaj);
        QCOMPARE(s.alan(), alan);
    }
    // Exactly one row on success and none on any refusal, including the engine's.
    QCOMPARE(satirSayisi(t.db()), s ? 1 : 0);
}

void TestMasraf::kaydet_yazilanSatir()
{
    test::GeciciVeritabani t;
    masraf::kaydet(t.db(), Bugun, QStringLiteral("ELEKTRİK"), QString(), QStringLiteral("1250"));
    QSqlQuery q(t.db());
    // Checks how one booking is stored. The date is stored as a midnight timestamp, an empty note
    // comes back as an empty string, and the amount is read back through paraOku. deger is stored
    // as 1 and GiderOdendi stays NULL.
    QVERIFY(q.exec(QStringLiteral("SELECT Tarih, GiderAdi, GiderAciklamasi, Miktar, deger, GiderOdendi FROM MasrafGiderler")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("2026-06-15 00:00:00"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("ELEKTRİK"));
    QCOMPARE(q.value(2).toString(), QString());
    QCOMPARE(paraOku(q.value(3)), TL(1250));
    QCOMPARE(q.value(4).toInt(), 1);
    QVERIFY(q.value(5).isNull());
}

void TestMasraf::toplamlar_gunVeOtuzGun()
{
    test::GeciciVeritabani t;
    test::RaporVerisi v(t.db());
    // With no rows the daily total is a zero Money, not an error.
    QCOMPARE(masraf::toplamlar(t.db(), Bugun).gunluk, Money());
    // The 30-day total includes the day 30 days back and excludes the day 31 back, so here it is 7
    // + 3 = 10 and the 1000 is left out.
    v.masraf(Bugun.addDays(-30), TL(7));     // the first day of the 30-day list
    v.masraf(Bugun.addDays(-31), TL(1000));  // one day too early
    v.masraf(Bugun.addDays(-1), TL(3));
    QCOMPARE(masraf::toplamlar(t.db(), Bugun).aylik, TL(10));

    // An expense of 250 on a day with no other: today 250, the 30 days up by 250.
    masraf::kaydet(t.db(), Bugun, QStringLiteral("KİRA"), QString(), QStringLiteral("250"));
    const masraf::Toplamlar s = masraf::toplamlar(t.db(), Bugun);
    QCOMPARE(s.gunluk, TL(250));
    QCOMPARE(s.aylik, TL(260));
    QCOMPARE(s.gunluk.toCurrency(), QStringLiteral("250,00"));
}

// Tomorrow is still accepted, but two days ahead is refused. When both ends are too far ahead, the
// start is reported first. A reversed range is reported with BaslangicSonra and names the end
// field.
void TestMasraf::aralikKontrol_data()
{
    QTest::addColumn<QDate>("bas");
    QTest::addColumn<QDate>("bit");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QString>("alan");   // the field a refusal names; empty: booked
    const QDate yarin = Bugun.addDays(1), obur = Bugun.addDays(2);
    QTest::newRow("geçerli") << Bugun.addDays(-30) << Bugun << QString() << QString();
    QTest::newRow("aynı gün") << Bugun << Bugun << QString() << QString();
    QTest::newRow("yarın sınırda") << yarin << yarin << QString() << QString();
    QTest::newRow("başlangıç ileride") << obur << Bugun << masraf::Mesaj::BaslangicGelecek << masraf::Alan::Baslangic;
    QTest::newRow("ikisi ileride: önce başlangıç") << obur << obur << masraf::Mesaj::BaslangicGelecek << masraf::Alan::Baslangic;
    QTest::newRow("bitiş ileride") << Bugun << obur << masraf::Mesaj::BitisGelecek << masraf::Alan::Bitis;
    QTest::newRow("ters") << Bugun << Bugun.addDays(-1) << masraf::Mesaj::BaslangicSonra << masraf::Alan::Bitis;
}

void TestMasraf::aralikKontrol()
{
    QFETCH(QDate, bas);
    QFETCH(QDate, bit);
    QFETCH(QString, mesaj);
    QFETCH(QString, alan);
    // Only dates and the given today are checked; no database is involved. Success carries an
    // empty message and an empty field.
    const Sonuc<void> s = masraf::aralikKontrol(bas, bit, Bugun);
    QCOMPARE(s.tamam(), mesaj.isEmpty());
    QCOMPARE(s.mesaj(), mesaj);
    QCOMPARE(s.alan(), alan);
}

void TestMasraf::aralikToplami_ikiUcDahil()
{
    test::GeciciVeritabani t;
    test::RaporVerisi v(t.db());
    v.masraf(QDate(2026, 6, 1), TL(1));
    v.masraf(QDate(2026, 6, 3), TL(20));
    v.masraf(QDate(2026, 6, 5), TL(300));
    v.masraf(QDate(2026, 6, 6), TL(4000));
    // Both ends count: from 2 to 5 June picks 20 + 300 = 320, leaving out 1 on the 1st and 4000 on
    // the 6th. A one-day range picks that day's row, and a range with no rows gives zero.
    QCOMPARE(masraf::aralikToplami(t.db(), QDate(2026, 6, 2), QDate(2026, 6, 5)), TL(320));
    QCOMPARE(masraf::aralikToplami(t.db(), QDate(2026, 6, 1), QDate(2026, 6, 1)), TL(1));
    QCOMPARE(masraf::aralikToplami(t.db(), QDate(2026, 6, 7), QDate(2026, 6, 9)), Money());
}

void TestMasraf::sil_gunlukToplamSifirlanir()
{
    test::GeciciVeritabani t;
    test::RaporVerisi v(t.db());
    v.masraf(Bugun.addDays(-2), TL(40));
    masraf::kaydet(t.db(), Bugun, QStringLiteral("ÇAY"), QString(), QStringLiteral("15"));
    // The today filter leaves out the expense from two days back, so the only row listed is the
    // one just booked.
    const auto liste = masraflar::liste(t.db(), masraf::bugun(Bugun));
    QCOMPARE(liste.size(), 1);
    QVERIFY(masraf::sil(t.db(), liste.first().kimlik));
    QCOMPARE(masraf::toplamlar(t.db(), Bugun).gunluk.toCurrency(), QStringLiteral("0,00"));
    QCOMPARE(masraf::toplamlar(t.db(), Bugun).aylik, TL(40));
    // Deleting an id that is already gone reports false instead of succeeding again.
    QVERIFY(!masraf::sil(t.db(), liste.first().kimlik));
}

// The list is ordered by the expense day, newest first, not by when rows were booked: B was booked
// after A but sorts after it. An empty filter lists everything, and sonOtuzGun drops B, whose day
// is 45 days back.
void TestMasraf::liste_enYeniBasta()
{
    test::GeciciVeritabani t;
    test::RaporVerisi v(t.db());
    v.masraf(QDate(2026, 6, 14), TL(1), QStringLiteral("A"));
    v.masraf(QDate(2026, 5, 1), TL(2), QStringLiteral("B"));   // booked later, older day
    v.masraf(QDate(2026, 6, 15), TL(3), QStringLiteral("C"));
    QStringList adlar;
    for (const auto &g : masraflar::liste(t.db(), {}))
        adlar << g.adi;
    QCOMPARE(adlar, (QStringList{"C", "B", "A"}));
    adlar.clear();
    for (const auto &g : masraflar::liste(t.db(), masraf::sonOtuzGun(Bugun)))
        adlar << g.adi;
    QCOMPARE(adlar, (QStringList{"C", "A"}));
}

QTEST_GUILESS_MAIN(TestMasraf)
#include "tst_masraf.moc"
