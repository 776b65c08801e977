// Order entry: quick-button presses, line edits, totals, key filters, customer and operation searches.
#include "services/sale/islemkatalogu.h"
#include "services/sale/siparisgirisi.h"
#include "services/sonuc.h"
#include "storage/katalog.h"
#include "storage/sepet.h"
#include "storage/sorgu.h"
#include "support/testsupport.h"

#include <QtTest>

using namespace kasa;
namespace sg = kasa::siparisgirisi;
using Sutun = sepet::SepetModeli::Sutun;

namespace {
// Turns a literal written with a decimal comma, such as "12,5", into Money; each literal given
// here must parse, because the result is dereferenced directly.
Money tl(const char *s) { return *Money::parse(QString::fromUtf8(s)); }

// Adds a catalogue operation with the given name and price and returns its id, which the
// quick-button tests then press.
qint64 islem(const QSqlDatabase &db, const QString &ad, const char *fiyat)
{
    return katalog::ekle(db, ad, 1, tl(fiyat), Money::fromUnits(1));
}

// Inserts a customer row straight into Musteriler, with kara going to BabaAdi and not_ to
// Aciklama, so tests can set the columns that musteriSec reads.
void musteri(const QSqlDatabase &db, qint64 no, const QString &ad, const QString &tel, const QString &kara = {},
             const QString &not_ = {})
{
    // A null kara, the default, is written as a typed SQL NULL, while an empty but non-null string
    // such as "" is stored as empty text; musteriSecimiVeRakamlar needs these two cases kept
    // apart.
    calistir(db, "INSERT INTO Musteriler (MusteriNo, AdiSoyadi, TelefonNumarasi, BabaAdi, Aciklama) VALUES (?, ?, ?, ?, ?)",
             {no, ad, tel, kara.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(kara), not_});
}
} // namespace

// Each slot ending in _data supplies rows to the slot of the same name without that suffix, and
// QFETCH reads those rows column by column.
class TestSiparisGirisi : public QObject {
    Q_OBJECT
private slots:
    void hizliButon();
    void hizliButonDegisenFiyatiKorur();
    void hucreDuzenleme_data();
    void hucreDuzenleme();
    void tusDegerleri();
    void gosterilenToplam_data();
    void gosterilenToplam();
    void tusFiltresi_data();
    void tusFiltresi();
    void musteriAramalari();
    void musteriSecimiVeRakamlar();
    void islemAramasi_data();
    void islemAramasi();
    void katalogEkleVeDuzenle();
};

void TestSiparisGirisi::hizliButon()
{
    test::GeciciVeritabani vt;
    const qint64 a = islem(vt.db(), "YIKAMA", "12,5");
    const qint64 b = islem(vt.db(), "YIKAMA", "99");      // same name: shares the line
    const qint64 c = islem(vt.db(), "KURUTMA", "3");

    // The first press adds a line of quantity 1 at the catalogue price, and the second press with
    // the same name returns the same row id and raises the quantity to 2, so 2 x 12,5 = 25.
    const qint64 satir = sg::hizliButon(vt.db(), a, "YIKAMA", "1");
    QCOMPARE(sg::hizliButon(vt.db(), a, "YIKAMA", "1"), satir);
    auto s = sepet::satir(vt.db(), satir);
    QCOMPARE(s->miktar, tl("2"));
    QCOMPARE(s->fiyat, tl("12,5"));
    QCOMPARE(s->tutar, tl("25"));
    // The typed quantity is added rather than set: 2 + 2,5 = 4,5, and 4,5 x 12,5 = 56,25.
    sg::hizliButon(vt.db(), a, "YIKAMA", "2,5");
    QCOMPARE(sepet::satir(vt.db(), satir)->tutar, tl("56,25"));
    // Operation b costs 99 but has the same name, so it lands on the existing line, which stays
    // the only one; its quantity becomes 5,5, and the total below counts it at 12,5 (5,5 x 12,5 =
    // 68,75).
    sg::hizliButon(vt.db(), b, "YIKAMA", "1");
    QCOMPARE(sepet::satirSayisi(vt.db()), 1);
    QCOMPARE(sepet::satir(vt.db(), satir)->miktar, tl("5,5"));

    // A quantity that is not a number adds a line worth nothing.
    const qint64 k = sg::hizliButon(vt.db(), c, "KURUTMA", "abc");
    QCOMPARE(sepet::satir(vt.db(), k)->miktar, Money());
    QCOMPARE(sepet::satir(vt.db(), k)->fiyat, tl("3"));
    QCOMPARE(sepet::satir(vt.db(), k)->tutar, Money());
    // Names compare with case: another line.
    sg::hizliButon(vt.db(), c, "Kurutma", "1");
    QCOMPARE(sepet::satirSayisi(vt.db()), 3);
    // An operation deleted from the catalogue adds nothing.
    katalog::sil(vt.db(), c);
    QCOMPARE(sg::hizliButon(vt.db(), c, "KURUTMA", "1"), 0);
    // The total is 68,75 from the YIKAMA line, 0 from the "abc" line and 3 from the "Kurutma"
    // line; the press refused after the deletion adds nothing.
    QCOMPARE(sepet::toplam(vt.db()), tl("68,75") + tl("3"));
}

void TestSiparisGirisi::hizliButonDegisenFiyatiKorur()
{
    test::GeciciVeritabani vt;
    const qint64 a = islem(vt.db(), "YIKAMA", "10");
    const qint64 id = sg::hizliButon(vt.db(), a, "YIKAMA", "2");
    // The line's price is changed by hand before the second press.
    sg::fiyatDegistir(vt.db(), id, "7,5");
    sg::hizliButon(vt.db(), a, "YIKAMA", "1");
    const auto s = sepet::satir(vt.db(), id);
    // 2 + 1 = 3 units at the kept 7,5 gives 22,5, where the catalogue price would give 30.
    QCOMPARE(s->miktar, tl("3"));
    QCOMPARE(s->fiyat, tl("7,5"));
    QCOMPARE(s->tutar, tl("22,5"));   // price x quantity, never the catalogue price
}

// Each row starts a line from miktar and fiyat, edits column sutun to deger and expects the three
// y values; editing Tutar derives the price as Tutar / Miktar.
void TestSiparisGirisi::hucreDuzenleme_data()
{
    QTest::addColumn<QString>("miktar");
    QTest::addColumn<QString>("fiyat");
    QTest::addColumn<int>("sutun");
    QTest::addColumn<QString>("deger");
    QTest::addColumn<QString>("yMiktar");
    QTest::addColumn<QString>("yFiyat");
    QTest::addColumn<QString>("yTutar");
    // 100 / 4 = 25 for the price, and the quantity is unchanged.
    QTest::newRow("tutar miktar 4") << "4" << "10" << int(Sutun::Tutar) << "100" << "4" << "25" << "100";
    // With a quantity of 0 the price becomes 0 instead of a division by zero, and the typed total
    // of 100 is kept.
    QTest::newRow("tutar miktar 0") << "0" << "10" << int(Sutun::Tutar) << "100" << "0" << "0" << "100";
    // 10 / 3 is kept to four decimals, 3,3333, and the total stays the typed 10 rather than 3 x
    // 3,3333.
    QTest::newRow("tutar 3'e bolunur") << "3" << "1" << int(Sutun::Tutar) << "10" << "3" << "3,3333" << "10";
    QTest::newRow("miktar") << "4" << "10" << int(Sutun::Miktar) << "2,5" << "2,5" << "10" << "25";
    // The dot is read as a thousands separator, so 1.250,75 is 1250,75, and 4 x 1250,75 = 5003.
    QTest::newRow("fiyat") << "4" << "10" << int(Sutun::Fiyat) << "1.250,75" << "4" << "1250,75" << "5003";
    QTest::newRow("eksi fiyat") << "2" << "10" << int(Sutun::Fiyat) << "-3" << "2" << "-3" << "-6";
}

void TestSiparisGirisi::hucreDuzenleme()
{
    QFETCH(QString, miktar);
    QFETCH(QString, fiyat);
    QFETCH(int, sutun);
    QFETCH(QString, deger);
    QFETCH(QString, yMiktar);
    QFETCH(QString, yFiyat);
    QFETCH(QString, yTutar);
    test::GeciciVeritabani vt;
    const Money m = *Money::parse(miktar), f = *Money::parse(fiyat);
    // The line is put into the basket directly, with its total computed as miktar x fiyat, so only
    // the arithmetic of hucreDegistir is under test.
    const qint64 id = sepet::satirEkle(vt.db(), "X", m, f, m.times(f));
    sg::hucreDegistir(vt.db(), id, Sutun(sutun), deger);
    const auto s = sepet::satir(vt.db(), id);
    QCOMPARE(s->miktar, *Money::parse(yMiktar));
    QCOMPARE(s->fiyat, *Money::parse(yFiyat));
    QCOMPARE(s->tutar, *Money::parse(yTutar));

    // Text that is not a number leaves the line alone.
    const auto r = dene([&] { sg::hucreDegistir(vt.db(), id, Sutun(sutun), "12a"); });
    // dene records the refusal and its message instead of letting the exception escape the test,
    // and the total checked next must be the one from before.
    QVERIFY(r.reddedildi());
    QCOMPARE(r.mesaj(), QString::fromUtf8("'12a' geçerli bir sayı değil."));
    QCOMPARE(sepet::satir(vt.db(), id)->tutar, *Money::parse(yTutar));
}

void TestSiparisGirisi::tusDegerleri()
{
    test::GeciciVeritabani vt;
    const qint64 id = sepet::satirEkle(vt.db(), "X", tl("4"), tl("10"), tl("40"));
    // The price change keeps quantity 4, so 4 x 1,5 = 6; then 3 x 1,5 = 4,5; then ",5" reads as
    // 0,5, and 0,5 x 1,5 = 0,75.
    sg::fiyatDegistir(vt.db(), id, "1,5");
    QCOMPARE(sepet::satir(vt.db(), id)->tutar, tl("6"));
    sg::miktarDegistir(vt.db(), id, "3");
    QCOMPARE(sepet::satir(vt.db(), id)->tutar, tl("4,5"));
    sg::miktarDegistir(vt.db(), id, ",5");
    QCOMPARE(sepet::satir(vt.db(), id)->tutar, tl("0,75"));
    // A lone comma, empty text and more than one comma each make both setters throw Ret, and the
    // checks after the loop show the line still holds 0,5 and 1,5.
    for (const char *bozuk : {",", "", "1,2,3"}) {
        QVERIFY_THROWS_EXCEPTION(Ret, sg::fiyatDegistir(vt.db(), id, QString::fromLatin1(bozuk)));
        QVERIFY_THROWS_EXCEPTION(Ret, sg::miktarDegistir(vt.db(), id, QString::fromLatin1(bozuk)));
    }
    const auto s = sepet::satir(vt.db(), id);
    QCOMPARE(s->miktar, tl("0,5"));
    QCOMPARE(s->fiyat, tl("1,5"));
}

// The shown total is the basket sum minus the typed discount, printed with two decimals;
// surrounding spaces and a trailing comma are accepted, a discount above the sum gives a negative
// total, and unreadable text leaves the sum unchanged and sets the flag.
void TestSiparisGirisi::gosterilenToplam_data()
{
    QTest::addColumn<QString>("sepet");
    QTest::addColumn<QString>("indirim");
    QTest::addColumn<QString>("gosterilen");
    QTest::addColumn<bool>("okunamadi");
    QTest::newRow("indirimsiz") << "100" << "" << "100,00" << false;
    QTest::newRow("10") << "100" << "10" << "90,00" << false;
    QTest::newRow("bosluklu") << "100" << " 10,5 " << "89,50" << false;
    QTest::newRow("virgulle biten") << "100" << "5," << "95,00" << false;
    QTest::newRow("fazla") << "50" << "80" << "-30,00" << false;
    QTest::newRow("okunmaz") << "100" << "abc" << "100,00" << true;
}

void TestSiparisGirisi::gosterilenToplam()
{
    QFETCH(QString, sepet);
    QFETCH(QString, indirim);
    QFETCH(QString, gosterilen);
    QFETCH(bool, okunamadi);
    // The flag starts as the opposite of the expected value, so the comparison proves that
    // gosterilenToplam writes it on every row, not only when reading fails.
    bool o = !okunamadi;
    QCOMPARE(sg::gosterilenToplam(*Money::parse(sepet), indirim, &o).toCurrency(), gosterilen);
    QCOMPARE(o, okunamadi);
}

// ondalikKarakterKabul takes digits anywhere and a comma only into a non-empty field that has no
// comma yet; rakamKarakterKabul takes digits alone; neither takes a minus sign, a dot, a space or
// a letter.
void TestSiparisGirisi::tusFiltresi_data()
{
    QTest::addColumn<QString>("alan");
    QTest::addColumn<QString>("tus");
    QTest::addColumn<bool>("ondalik");
    QTest::addColumn<bool>("rakam");
    QTest::newRow("bos alana virgul") << "" << "," << false << false;
    QTest::newRow("bos alana rakam") << "" << "7" << true << true;
    QTest::newRow("rakamdan sonra virgul") << "12" << "," << true << false;
    QTest::newRow("ikinci virgul") << "1,2" << "," << false << false;
    QTest::newRow("virgulden sonra rakam") << "1," << "5" << true << true;
    QTest::newRow("harf") << "1" << "a" << false << false;
    QTest::newRow("nokta") << "1" << "." << false << false;
    QTest::newRow("eksi") << "" << "-" << false << false;
    QTest::newRow("bosluk") << "1" << " " << false << false;
}

void TestSiparisGirisi::tusFiltresi()
{
    QFETCH(QString, alan);
    QFETCH(QString, tus);
    QFETCH(bool, ondalik);
    QFETCH(bool, rakam);
    // Only the first character of tus is tested.
    QCOMPARE(sg::ondalikKarakterKabul(alan, tus.at(0)), ondalik);
    QCOMPARE(sg::rakamKarakterKabul(tus.at(0)), rakam);
}

void TestSiparisGirisi::musteriAramalari()
{
    test::GeciciVeritabani vt;
    musteri(vt.db(), 1, QString::fromUtf8("ŞİMŞEK ÇAĞLA"), "05321111111");
    musteri(vt.db(), 2, QString::fromUtf8("O'NEIL ALİ"), "05322222222");
    musteri(vt.db(), 3, QString::fromUtf8("AHMET YILMAZ"), "05323333333");
    musteri(vt.db(), 4, QString::fromUtf8("AHMET KAYA"), "05323333333");
    musteri(vt.db(), 5, QString::fromUtf8("ayşe ince"), "05325555555");

    using S = sg::Arama::Sonuc;
    // One name search: the typed text, the expected kind of result (Yok for none, Tek for one, Cok
    // for several) and, for Tek only, the expected customer number.
    struct Durum {
        const char *ad;
        S sonuc;
        qint64 no;
    };
    const Durum durumlar[] = {
        {"", S::Yok, 0},
        {"ÇAĞLA", S::Tek, 1},
        {"şimşek", S::Tek, 1},          // Turkish letters without regard to case
        {"O'NEIL", S::Tek, 2},           // a quote is a letter like any other
        {"'", S::Tek, 2},
        {"AHMET", S::Cok, 0},
        {"AH%KAYA", S::Tek, 4},          // "%" stays a wildcard
        {"AYŞE İNCE", S::Tek, 5},        // stored in lower case
        {"MEHMET", S::Yok, 0},
        {"_", S::Yok, 0},                // "_" is a plain character
    };
    for (const Durum &d : durumlar) {
        const auto a = sg::adlaAra(vt.db(), QString::fromUtf8(d.ad));
        // QVERIFY2 prints the searched text, so a failing row can be told apart from the others.
        QVERIFY2(a.sonuc == d.sonuc, d.ad);
        if (d.sonuc == S::Tek)
            QCOMPARE(a.musteri.no, d.no);
    }
    // Telephone: the whole number only.
    QVERIFY(sg::telefonlaAra(vt.db(), "05321111111").sonuc == S::Tek);
    QCOMPARE(sg::telefonlaAra(vt.db(), "05321111111").musteri.adiSoyadi, QString::fromUtf8("ŞİMŞEK ÇAĞLA"));
    // Two customers sharing a number give Cok; a number one digit short finds nothing, and "%"
    // does not act as a wildcard here.
    QVERIFY(sg::telefonlaAra(vt.db(), "05323333333").sonuc == S::Cok);
    QVERIFY(sg::telefonlaAra(vt.db(), "0532111111").sonuc == S::Yok);
    QVERIFY(sg::telefonlaAra(vt.db(), "0532%").sonuc == S::Yok);
    QVERIFY(sg::telefonlaAra(vt.db(), "").sonuc == S::Yok);
}

void TestSiparisGirisi::musteriSecimiVeRakamlar()
{
    test::GeciciVeritabani vt;
    musteri(vt.db(), 5, "ALİ", "05321111111", "0", QString::fromUtf8("ÖDEMEYİ GECİKTİRİR"));
    musteri(vt.db(), 6, "KARA", "05322222222", "1");
    musteri(vt.db(), 7, "BOŞ BAYRAK", "05323333333", "");
    musteri(vt.db(), 55, "BAŞKA", "05324444444");
    // Each pair is a customer number as text and an amount, with nullptr standing for a NULL
    // amount; the rows for 55 and 50 check that customer 5 is matched by its exact number and not
    // as a prefix.
    const char *hareketler[][2] = {{"5", "100"}, {"5", "1.150,5"}, {"5", nullptr}, {"55", "7"}, {"50", "9"}};
    for (auto &h : hareketler)
        calistir(vt.db(), "INSERT INTO cariHareketleri (MusteriNo, HizmetTutar) VALUES (?, ?)",
                 {QString::fromLatin1(h[0]), h[1] ? para(tl(h[1])) : QVariant(QMetaType(QMetaType::LongLong))});

    auto s = sg::musteriSec(vt.db(), 5);
    QVERIFY(s && !s->karaListe);
    QCOMPARE(s->musteri.aciklama, QString::fromUtf8("ÖDEMEYİ GECİKTİRİR"));
    // All three rows of customer 5 are counted, but the NULL amount adds nothing to the sum: 100 +
    // 1150,5 = 1250,5.
    QCOMPARE(s->rakamlar.hareketSayisi, 3);
    QCOMPARE(s->rakamlar.satisToplami, tl("1250,5"));
    QVERIFY(sg::musteriSec(vt.db(), 6)->karaListe);
    QVERIFY(!sg::musteriSec(vt.db(), 7)->karaListe);     // an empty flag is not the blacklist
    QCOMPARE(sg::musteriSec(vt.db(), 7)->rakamlar.hareketSayisi, 0);
    QCOMPARE(sg::musteriSec(vt.db(), 55)->rakamlar.satisToplami, tl("7"));
    // An unknown customer number gives an empty result.
    QVERIFY(!sg::musteriSec(vt.db(), 99));
}

// aramaIgnesi turns the typed text into a needle and aramayaUyar tests a title against it: empty
// or blank text matches any title, surrounding spaces are dropped, and the match is a substring
// search that ignores case, Turkish letters included.
void TestSiparisGirisi::islemAramasi_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("baslik");
    QTest::addColumn<bool>("uyar");
    QTest::newRow("bos") << "" << "YIKAMA" << true;
    QTest::newRow("bosluklar") << "   " << "YIKAMA" << true;
    QTest::newRow("parca") << " KAM " << "YIKAMA" << true;
    QTest::newRow("kucuk baslik") << "YIKA" << "Yikama" << true;
    QTest::newRow("turkce harf") << "İŞ" << "KIRMA İŞİ" << true;
    QTest::newRow("uymaz") << "KUR" << "YIKAMA" << false;
}

void TestSiparisGirisi::islemAramasi()
{
    QFETCH(QString, metin);
    QFETCH(QString, baslik);
    QFETCH(bool, uyar);
    QCOMPARE(sg::aramayaUyar(baslik, sg::aramaIgnesi(metin)), uyar);
}

void TestSiparisGirisi::katalogEkleVeDuzenle()
{
    test::GeciciVeritabani vt;
    test::GeciciAyarlar ayar;
    // islemkatalogu::ekle takes the name, order and price as typed text; order and price are
    // parsed and refused when unreadable, while empty fields are stored as missing.
    islemkatalogu::ekle(vt.db(), "YIKAMA", "3", "12,5");
    islemkatalogu::ekle(vt.db(), "", "", "");   // stored empty, unchecked
    const auto sayiDegil = dene([&] { islemkatalogu::ekle(vt.db(), "X", "3a", "1"); });
    QVERIFY(sayiDegil.reddedildi());
    QCOMPARE(sayiDegil.mesaj(), QString::fromUtf8("'3a' geçerli bir sayı değil."));
    QVERIFY_THROWS_EXCEPTION(Ret, islemkatalogu::ekle(vt.db(), "X", "3", "1,2,3"));
    auto l = katalog::sirali(vt.db());
    // Only the empty entry and YIKAMA are kept; the two refused adds left no row behind.
    QCOMPARE(l.size(), 2);
    QVERIFY(!l[0].siraVar && !l[0].fiyatVar && l[0].ad.isEmpty());   // empty order sorts first
    QCOMPARE(l[1].ad, QStringLiteral("YIKAMA"));
    QCOMPARE(l[1].fiyat, tl("12,5"));
    // Each added entry gets one unit in this column, stored in the raw form of Money.
    QCOMPARE(tekDeger(vt.db(), "SELECT IslemicinFindikMiktari FROM YapilacakIslemler WHERE no = ?", {l[1].no}).toLongLong(),
             Money::fromUnits(1).raw());

    using KS = katalog::KatalogModeli::Sutun;
    islemkatalogu::hucreDegistir(vt.db(), l[1].no, KS::Fiyat, "15");
    islemkatalogu::hucreDegistir(vt.db(), l[1].no, KS::Ad, QString::fromUtf8("YIKAMA İŞİ"));
    QVERIFY_THROWS_EXCEPTION(Ret, islemkatalogu::hucreDegistir(vt.db(), l[1].no, KS::Sira, "bir"));
    // Order 9 moves the formerly empty entry after YIKAMA İŞİ, which has order 3, so after
    // re-reading the renamed entry comes first and the entry at index 1 is the one deleted below.
    islemkatalogu::hucreDegistir(vt.db(), l[0].no, KS::Sira, "9");
    l = katalog::sirali(vt.db());
    QCOMPARE(l[0].ad, QString::fromUtf8("YIKAMA İŞİ"));
    QCOMPARE(l[0].sira, 3);
    QCOMPARE(l[0].fiyat, tl("15"));
    islemkatalogu::sil(vt.db(), l[1].no);
    QCOMPARE(katalog::sirali(vt.db()).size(), 1);

    // The layout: integers as typed, 6 and 8 for anything else, never fewer than one column.
    QCOMPARE(islemkatalogu::yerlesimOku().sutun, 6);
    // GeciciAyarlar starts from empty settings, so 6 and 8 are the defaults.
    QCOMPARE(islemkatalogu::yerlesimOku().yaziBoyutu, 8);
    islemkatalogu::yerlesimKaydet("4", "12");
    QCOMPARE(islemkatalogu::Mesaj::YerlesimKaydedildi, QString::fromUtf8("Sutun ve Yazı Boyutu kaydedildi."));
    QCOMPARE(islemkatalogu::yerlesimOku().sutun, 4);
    QCOMPARE(islemkatalogu::yerlesimOku().yaziBoyutu, 12);
    // An unreadable column count falls back to 6, but a readable 0 for the font size is kept as
    // typed.
    islemkatalogu::yerlesimKaydet("dört", "0");
    QCOMPARE(islemkatalogu::yerlesimOku().sutun, 6);
    QCOMPARE(islemkatalogu::yerlesimOku().yaziBoyutu, 0);
    islemkatalogu::yerlesimKaydet("-3", "");
    QCOMPARE(islemkatalogu::yerlesimOku().sutun, -3);
    // A column count below 1 is used as 1 for laying out the buttons, while the stored -3 itself
    // is kept.
    QCOMPARE(islemkatalogu::etkinSutunSayisi(-3), 1);
    QCOMPARE(islemkatalogu::etkinSutunSayisi(0), 1);
    QCOMPARE(islemkatalogu::etkinSutunSayisi(5), 5);
}

QTEST_GUILESS_MAIN(TestSiparisGirisi)
#include "tst_siparisgirisi.moc"
