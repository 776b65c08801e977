// The sale session without a window: whole sales driven through its operations, what they
// write, what they refuse, and what it says when it changes.
#include "core/ayarlar.h"
#include "report/yazici.h"
#include "services/sale/anaekran.h"
#include "services/sale/satisoturumu.h"
#include "services/sale/siparisgirisi.h"
#include "services/sale/siparistamamla.h"
#include "storage/katalog.h"
#include "storage/sorgu.h"
#include "support/siparis_fixture.h"
#include "support/testsupport.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

using namespace kasa;
using satis::SatisOturumu;
using satis::TutarGirisi;

namespace {

Money tl(const char *s) { return *Money::parse(QString::fromUtf8(s)); }

const QDateTime kAn(QDate(2026, 3, 9), QTime(14, 30, 15));

// A session over a fresh database and settings, at a fixed moment, printing into a recorder,
// with everything it says kept.
struct Oturum {
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    test::SabitSaat saat{kAn};
    rapor::KayitYazici yazici;
    std::unique_ptr<SatisOturumu> o;
    std::unique_ptr<QSignalSpy> degisti;
    QStringList bildirimler;

    Oturum()
    {
        o = std::make_unique<SatisOturumu>(vt.db());
        o->setYazici(&yazici);
        degisti = std::make_unique<QSignalSpy>(o.get(), &SatisOturumu::degisti);
        QObject::connect(o.get(), &SatisOturumu::bildirim, [this](const QString &m) { bildirimler << m; });
    }
    QSqlDatabase db() const { return vt.db(); }
    qint64 islem(const char *ad, const char *fiyat, int sira)
    {
        return katalog::ekle(db(), QString::fromUtf8(ad), sira, tl(fiyat), Money::fromUnits(1));
    }
    qint64 sepetSatiri(const char *ad) const { return sepet::adlaBul(db(), QString::fromUtf8(ad)).value().id; }
    int sayi(const char *tablo) const
    {
        return tekDeger(db(), QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(tablo)).toInt();
    }
    // The parts named by every change signal since the last call, or-ed together.
    SatisOturumu::Bolumler degisenler()
    {
        SatisOturumu::Bolumler b;
        for (const auto &args : std::as_const(*degisti))
            b |= args.at(0).value<SatisOturumu::Bolumler>();
        degisti->clear();
        return b;
    }
};

void musteriNotu(const QSqlDatabase &db, qint64 no, const QString &not_)
{
    calistir(db, QStringLiteral("UPDATE Musteriler SET Aciklama = ? WHERE MusteriNo = ?"), {not_, no});
}

} // namespace

class TestSatisOturumu : public QObject {
    Q_OBJECT
private slots:
    void butunBirSatis();
    void belgeIptalHerSeyiSifirlar();
    void aramalarMusteriSecer();
    void musteriKontrolu();
    void retler();
    void tusTakimiBekleyenSatir();
    void indirimOkunmazsaToplamKalir();
    void veritabaniHatasiSepetiKorur();
    void sonFisiYeniden();
};

// Pick a customer, add lines, change a price and a quantity through the keypad's hand-back,
// give a discount, complete: the rows written are the sale as entered, and the session is a
// new document afterwards.
void TestSatisOturumu::butunBirSatis()
{
    Oturum t;
    AyarDeposu::yazMetin(Ayar::TamamlaSatisFisi, QStringLiteral("1"));
    AyarDeposu::yazMetin(Ayar::YazdirmaAdedi, QStringLiteral("2"));
    const qint64 yikama = t.islem("YIKAMA", "10", 1);
    const qint64 kirma = t.islem("KIRMA", "25", 2);
    const qint64 ali = test::musteriEkle(t.db(), QString::fromUtf8("ALİ CAN"), QStringLiteral("05321234567"), tl("40"));
    musteriNotu(t.db(), ali, QStringLiteral("ÖDEME GECİKİYOR"));
    test::SiparisOrnegi eski;
    eski.musteriNo = ali;
    eski.tutar = tl("40");
    eski.verilis = kAn.addDays(-1);
    test::siparisEkle(t.db(), eski);
    QVERIFY(t.o->yukle().tamam());
    QCOMPARE(t.o->gunlukToplam(), QStringLiteral("0 / 0,00"));
    t.degisenler();

    // The customer by name, typed in lower case.
    t.o->setAd(QString::fromUtf8("ali c"));
    QCOMPARE(t.o->ad(), QString::fromUtf8("ALİ C"));
    QVERIFY(t.o->adlaAra().tamam());
    QCOMPARE(t.o->seciliMusteriNo(), ali);
    QCOMPARE(t.o->ad(), QString::fromUtf8("ALİ CAN"));
    QCOMPARE(t.o->telefon(), QStringLiteral("05321234567"));
    QCOMPARE(t.o->secili()->not_, QStringLiteral("ÖDEME GECİKİYOR"));
    QCOMPARE(t.o->secili()->hareketSayisiMetni(), QStringLiteral("1"));
    QCOMPARE(t.o->secili()->satisToplamiMetni(), QStringLiteral("40,00"));
    QVERIFY(t.degisenler() & SatisOturumu::Cari);

    // Lines: 3 x YIKAMA, then one more, then KIRMA.
    t.o->setMiktarMetni(QStringLiteral("3"));
    const Sonuc<qint64> satir = t.o->hizliButon(yikama, QStringLiteral("YIKAMA"));
    QVERIFY(satir.tamam());
    QCOMPARE(*satir, t.sepetSatiri("YIKAMA"));
    QCOMPARE(t.o->miktarMetni(), QStringLiteral("1"));
    QVERIFY(t.o->hizliButon(yikama, QStringLiteral("YIKAMA")).tamam());
    QVERIFY(t.o->hizliButon(kirma, QStringLiteral("KIRMA")).tamam());
    QCOMPARE(t.o->sepet()->rowCount(), 2);
    QCOMPARE(t.o->sepetToplami(), tl("65"));
    QCOMPARE(t.o->toplamMetni(), QStringLiteral("65,00"));
    QCOMPARE(t.degisenler(), SatisOturumu::Bolumler(SatisOturumu::Sepet | SatisOturumu::Alanlar));

    // KIRMA's price 12,5; YIKAMA's quantity 2 (the keypad's text loses its dots).
    QVERIFY(t.o->tutarGirisiAc(t.sepetSatiri("KIRMA"), TutarGirisi::Tur::Fiyat).tamam());
    QVERIFY(t.o->tutarGirisiUygula(QStringLiteral("12,5")).tamam());
    QVERIFY(!t.o->tutarGirisi());
    QVERIFY(t.o->tutarGirisiAc(t.sepetSatiri("YIKAMA"), TutarGirisi::Tur::Miktar).tamam());
    QVERIFY(t.o->tutarGirisiUygula(QStringLiteral("2")).tamam());
    QCOMPARE(t.o->sepetToplami(), tl("32,5"));   // 2 x 10 + 1 x 12,5
    // A total typed into the grid spreads over the quantity.
    QVERIFY(t.o->hucreDegistir(t.sepetSatiri("YIKAMA"), sepet::SepetModeli::Tutar, QStringLiteral("30")).tamam());
    QCOMPARE(sepet::satir(t.db(), t.sepetSatiri("YIKAMA"))->fiyat, tl("15"));
    QCOMPARE(t.o->toplamMetni(), QStringLiteral("42,50"));
    QVERIFY(t.degisenler() & SatisOturumu::Sepet);

    // Discount, note, delivery date.
    QVERIFY(t.o->setIndirim(QStringLiteral("2,5")).tamam());
    QCOMPARE(t.o->toplamMetni(), QStringLiteral("40,00"));
    t.o->setSiparisNotu(QString::fromUtf8("acele iş"));
    QCOMPARE(t.o->siparisNotu(), QString::fromUtf8("ACELE İŞ"));
    t.o->setTeslimTarihi(QDate(2026, 3, 12));
    t.o->setKullanici({QStringLiteral("KASA1"), QStringLiteral("YÖNETİCİ")});
    t.degisenler();

    QVERIFY(t.o->tamamla().tamam());
    const auto &s = t.o->sonSiparis();
    QCOMPARE(s.hizmetNo, 7000002);
    QCOMPARE(s.musteriNo, ali);
    QVERIFY(!s.yeniMusteri);
    QCOMPARE(s.tutar, tl("40"));
    QCOMPARE(s.bakiye, tl("80"));

    QSqlQuery q(t.db());
    QVERIFY(q.exec(QStringLiteral("SELECT MusteriNo, MusteriAdi, Tutar, indirim, SiparisNotu, TeslimatTarihi, "
                                  "KullaniciAdi FROM uretim_hizmet WHERE HizmetNo = 7000002")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), ali);
    QCOMPARE(q.value(1).toString(), QString::fromUtf8("ALİ CAN"));
    QCOMPARE(q.value(2).toLongLong(), tl("40").raw());
    QCOMPARE(q.value(3).toLongLong(), tl("2,5").raw());
    QCOMPARE(q.value(4).toString(), QString::fromUtf8("ACELE İŞ"));
    QCOMPARE(q.value(5).toString(), QStringLiteral("2026-03-12 00:00:00"));
    QCOMPARE(q.value(6).toString(), QStringLiteral("KASA1"));
    QVERIFY(q.exec(QStringLiteral("SELECT IslemAdi, miktar, fiyat, tutar FROM uretim_hizmette_islemler "
                                  "WHERE HizmetNo = 7000002 ORDER BY ID")));
    const QList<QList<qint64>> beklenen = {{tl("2").raw(), tl("15").raw(), tl("30").raw()},
                                           {tl("1").raw(), tl("12,5").raw(), tl("12,5").raw()}};
    for (const auto &b : beklenen) {
        QVERIFY(q.next());
        QCOMPARE((QList<qint64>{q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toLongLong()}), b);
    }
    QVERIFY(!q.next());
    QCOMPARE(test::musteriBorcu(t.db(), ali), tl("80"));
    QCOMPARE(t.sayi("gecici_uretim_hizmet"), 0);
    QCOMPARE(t.sayi("Musteriler"), 1);

    // The receipt went to the printer, two copies, without anything to say.
    QCOMPARE(t.yazici.sayi(rapor::YaziciKaydi::Islem::Yazdir), 1);
    QCOMPARE(t.yazici.son()->kopya, 2);
    QVERIFY(t.yazici.son()->metinler.join('|').contains(QStringLiteral("7000002")));
    QVERIFY(t.bildirimler.isEmpty());

    // A new document, today's figure counts the order.
    QCOMPARE(t.o->sepet()->rowCount(), 0);
    QCOMPARE(t.o->ad(), QString());
    QCOMPARE(t.o->telefon(), QStringLiteral("05"));
    QVERIFY(!t.o->secili());
    QCOMPARE(t.o->indirimMetni(), QString());
    QCOMPARE(t.o->siparisNotu(), QString());
    QCOMPARE(t.o->teslimTarihi(), kAn.date());
    QCOMPARE(t.o->toplamMetni(), QStringLiteral("0,00"));
    QCOMPARE(t.o->gunlukToplam(), QStringLiteral("1 / 40,00"));
    const auto b = t.degisenler();
    for (auto bolum : {SatisOturumu::Cari, SatisOturumu::Sepet, SatisOturumu::Alanlar, SatisOturumu::Gunluk})
        QVERIFY2(b & bolum, QByteArray::number(int(bolum)));
    // The user is the counter's, not the document's.
    QCOMPARE(t.o->kullanici().ad, QStringLiteral("KASA1"));
}

void TestSatisOturumu::belgeIptalHerSeyiSifirlar()
{
    Oturum t;
    const qint64 a = t.islem("A", "10", 1);
    const qint64 m = test::musteriEkle(t.db(), QStringLiteral("VELİ"), QStringLiteral("05550000000"));
    musteriNotu(t.db(), m, QStringLiteral("NOT"));
    QVERIFY(t.o->musteriSec(m, false).tamam());
    QVERIFY(t.o->hizliButon(a, QStringLiteral("A")).tamam());
    t.o->setMiktarMetni(QStringLiteral("3"));
    t.o->setSiparisNotu(QStringLiteral("X"));
    t.o->setIndirim(QStringLiteral("1"));
    t.o->setTeslimTarihi(QDate(2030, 1, 1));
    QVERIFY(t.o->tutarGirisiAc(0, TutarGirisi::Tur::Miktar).tamam());
    t.degisenler();

    QVERIFY(t.o->belgeIptal().tamam());
    QCOMPARE(t.sayi("gecici_uretim_hizmet"), 0);
    QCOMPARE(t.o->sepet()->rowCount(), 0);
    QCOMPARE(t.o->ad(), QString());
    QCOMPARE(t.o->telefon(), QStringLiteral("05"));
    QCOMPARE(t.o->seciliMusteriNo(), 0);
    QCOMPARE(t.o->miktarMetni(), QStringLiteral("1"));
    QCOMPARE(t.o->siparisNotu(), QString());
    QCOMPARE(t.o->indirimMetni(), QString());
    QCOMPARE(t.o->teslimTarihi(), kAn.date());
    QCOMPARE(t.o->toplamMetni(), QStringLiteral("0,00"));
    QVERIFY(!t.o->tutarGirisi());
    QCOMPARE(t.degisenler(), SatisOturumu::Bolumler(SatisOturumu::Hepsi));
    // Nothing was stored.
    QCOMPARE(t.sayi("uretim_hizmet"), 0);
}

void TestSatisOturumu::aramalarMusteriSecer()
{
    Oturum t;
    const qint64 a1 = test::musteriEkle(t.db(), QStringLiteral("AYŞE KAYA"), QStringLiteral("05551112233"));
    test::musteriEkle(t.db(), QStringLiteral("AYŞE YILMAZ"), QStringLiteral("05554445566"));
    test::musteriEkle(t.db(), QStringLiteral("MEHMET"), QStringLiteral("05554445566"));
    test::SiparisOrnegi o;
    o.musteriNo = a1;
    o.tutar = tl("1234,5");
    test::siparisEkle(t.db(), o);
    QSignalSpy liste(t.o.get(), &SatisOturumu::musteriListesiIstendi);

    // Several by name: the list is asked for with the name, nothing is picked.
    t.o->setAd(QStringLiteral("AYŞE"));
    QVERIFY(t.o->adlaAra().tamam());
    QCOMPARE(liste.size(), 1);
    QCOMPARE(liste.at(0), (QVariantList{QStringLiteral("AYŞE"), QString()}));
    QVERIFY(!t.o->secili());

    // Several by telephone: the list with the telephone.
    t.o->setTelefon(QStringLiteral("05554445566"));
    QVERIFY(t.o->telefonlaAra().tamam());
    QCOMPARE(liste.size(), 2);
    QCOMPARE(liste.at(1), (QVariantList{QString(), QStringLiteral("05554445566")}));

    // One by telephone: picked, its sale total in plain figures.
    t.o->setTelefon(QStringLiteral("05551112233"));
    QVERIFY(t.o->telefonlaAra().tamam());
    QCOMPARE(t.o->seciliMusteriNo(), a1);
    QCOMPARE(t.o->ad(), QStringLiteral("AYŞE KAYA"));
    QCOMPARE(t.o->secili()->satisToplamiMetni(), QStringLiteral("1234,50"));
    // By name the same customer shows the currency format.
    t.o->setAd(QStringLiteral("KAYA"));
    QVERIFY(t.o->adlaAra().tamam());
    QCOMPARE(t.o->secili()->satisToplamiMetni(), QStringLiteral("1.234,50"));

    // None, or an empty field: nothing changes.
    t.o->setAd(QStringLiteral("YOK BÖYLE"));
    QVERIFY(t.o->adlaAra().tamam());
    t.o->setTelefon(QString());
    QVERIFY(t.o->telefonlaAra().tamam());
    QCOMPARE(t.o->seciliMusteriNo(), a1);
    QCOMPARE(liste.size(), 2);
}

void TestSatisOturumu::musteriKontrolu()
{
    Oturum t;
    const qint64 m = test::musteriEkle(t.db(), QStringLiteral("VELİ"), QStringLiteral("05550000000"));
    QCOMPARE(t.o->musteriKontrol().mesaj(), anaekran::Mesaj::MusteriSeciniz);
    QVERIFY(t.o->musteriSec(m, false).tamam());
    QVERIFY(t.o->musteriKontrol().tamam());
    // The name changed after the pick: not that customer any more.
    t.o->setAd(QStringLiteral("VELİ2"));
    const Sonuc<void> r = t.o->musteriKontrol();
    QVERIFY(r.reddedildi());
    QCOMPARE(r.mesaj(), anaekran::Mesaj::MusteriyiDogruSeciniz);
}

// Every refusal says why, changes nothing it should not, and is not a database failure.
void TestSatisOturumu::retler()
{
    Oturum t;
    const qint64 a = t.islem("A", "10", 1);
    const qint64 kara = test::musteriEkle(t.db(), QStringLiteral("KARA"), QStringLiteral("05550000001"));
    calistir(t.db(), QStringLiteral("UPDATE Musteriler SET BabaAdi = '1' WHERE MusteriNo = ?"), {kara});

    const auto red = [](const Sonuc<void> &r, const QString &mesaj) {
        QVERIFY(r.reddedildi());
        QCOMPARE(r.mesaj(), mesaj);
    };
    red(t.o->satirSil(1), siparisgirisi::Mesaj::ListeBos);
    red(t.o->tutarGirisiAc(0, TutarGirisi::Tur::Fiyat), siparisgirisi::Mesaj::OnceIslemSeciniz);
    QVERIFY(!t.o->tutarGirisi());

    // A blacklisted customer: refused, the name emptied, nobody picked.
    t.o->setAd(QStringLiteral("KARA"));
    red(t.o->musteriSec(kara, false), siparisgirisi::Mesaj::KaraListe);
    QCOMPARE(t.o->ad(), QString());
    QVERIFY(!t.o->secili());
    // A number that is no customer: refused without a word.
    red(t.o->musteriSec(9999, false), QString());

    // A quantity past its limit: refused as input, the basket as it was, the next press one.
    t.o->setMiktarMetni(QStringLiteral("99999999999"));
    const Sonuc<qint64> r = t.o->hizliButon(a, QStringLiteral("A"));
    QVERIFY(r.reddedildi());
    QVERIFY(!r.mesaj().isEmpty());
    QCOMPARE(t.sayi("gecici_uretim_hizmet"), 0);
    QCOMPARE(t.o->miktarMetni(), QStringLiteral("1"));

    // "Kaydet" with a short telephone: its check's message, nothing stored, the basket kept.
    QVERIFY(t.o->hizliButon(a, QStringLiteral("A")).tamam());
    t.o->setAd(QStringLiteral("ALİ"));
    t.o->setTelefon(QStringLiteral("0532"));
    red(t.o->tamamla(), siparistamamla::Mesaj::Telefon11Hane);
    QCOMPARE(t.sayi("uretim_hizmet"), 0);
    QCOMPARE(t.sayi("gecici_uretim_hizmet"), 1);
    QCOMPARE(t.o->ad(), QStringLiteral("ALİ"));
    QCOMPARE(t.yazici.kayitlar.size(), 0);
}

// The keypad's entry waits on its line until a value is taken or it is closed.
void TestSatisOturumu::tusTakimiBekleyenSatir()
{
    Oturum t;
    const qint64 a = t.islem("A", "10", 1);
    const qint64 b = t.islem("B", "7", 2);
    t.o->setMiktarMetni(QStringLiteral("4"));
    QVERIFY(t.o->hizliButon(a, QStringLiteral("A")).tamam());
    QVERIFY(t.o->hizliButon(b, QStringLiteral("B")).tamam());
    t.degisenler();

    QVERIFY(t.o->tutarGirisiAc(t.sepetSatiri("A"), TutarGirisi::Tur::Fiyat).tamam());
    const TutarGirisi g = *t.o->tutarGirisi();
    QCOMPARE(g.satirId, t.sepetSatiri("A"));
    QCOMPARE(g.fiyat, tl("10"));
    QCOMPARE(g.miktar, tl("4"));
    QCOMPARE(g.toplamMetni, QStringLiteral("47,00"));
    QCOMPARE(t.degisenler(), SatisOturumu::Bolumler(SatisOturumu::Tus));

    // A lone comma is no number: refused, the entry still waits, the line unchanged.
    const Sonuc<void> r = t.o->tutarGirisiUygula(QStringLiteral(","));
    QVERIFY(r.reddedildi());
    QCOMPARE(r.mesaj(), siparisgirisi::Mesaj::gecersizSayi(QStringLiteral(",")));
    QVERIFY(t.o->tutarGirisi());
    QCOMPARE(sepet::satir(t.db(), g.satirId)->fiyat, tl("10"));

    // "1.000,5": the dots go, the price is 1000,5 and the line's total 4002.
    QVERIFY(t.o->tutarGirisiUygula(QStringLiteral("1.000,5")).tamam());
    QCOMPARE(sepet::satir(t.db(), g.satirId)->tutar, tl("4002"));
    QCOMPARE(t.o->toplamMetni(), QStringLiteral("4.009,00"));

    // No line named: the last one.  Closed without a value: nothing changes.
    QVERIFY(t.o->tutarGirisiAc(0, TutarGirisi::Tur::Miktar).tamam());
    QCOMPARE(t.o->tutarGirisi()->satirId, t.sepetSatiri("B"));
    t.o->tutarGirisiKapat();
    QVERIFY(!t.o->tutarGirisi());
    QVERIFY(t.o->tutarGirisiUygula(QStringLiteral("9")).tamam());
    QCOMPARE(sepet::satir(t.db(), t.sepetSatiri("B"))->miktar, tl("1"));
}

void TestSatisOturumu::indirimOkunmazsaToplamKalir()
{
    Oturum t;
    const qint64 a = t.islem("A", "10", 1);
    QVERIFY(t.o->hizliButon(a, QStringLiteral("A")).tamam());
    QVERIFY(t.o->setIndirim(QStringLiteral("3")).tamam());
    QCOMPARE(t.o->toplamMetni(), QStringLiteral("7,00"));
    const Sonuc<void> r = t.o->setIndirim(QStringLiteral("3,x"));
    QVERIFY(r.reddedildi());
    QCOMPARE(r.mesaj(), siparisgirisi::Mesaj::gecersizSayi(QStringLiteral("3,x")));
    QCOMPARE(t.o->toplamMetni(), QStringLiteral("7,00"));
    QCOMPARE(t.o->indirimMetni(), QStringLiteral("3,x"));
    // "Kaydet" refuses the unreadable discount.
    t.o->setAd(QStringLiteral("ALİ"));
    t.o->setTelefon(QStringLiteral("05321234567"));
    QCOMPARE(t.o->tamamla().mesaj(), siparistamamla::Mesaj::IndirimGecersiz);
    // A discount larger than the basket gives a negative total.
    QVERIFY(t.o->setIndirim(QStringLiteral("12,5")).tamam());
    QCOMPARE(t.o->toplamMetni(), QStringLiteral("-2,50"));
}

// A database failure while storing the order: the engine's reason, and the sale stays as it
// was so that it can be stored again.
void TestSatisOturumu::veritabaniHatasiSepetiKorur()
{
    Oturum t;
    const qint64 a = t.islem("A", "10", 1);
    QVERIFY(t.o->hizliButon(a, QStringLiteral("A")).tamam());
    t.o->setAd(QStringLiteral("ALİ"));
    t.o->setTelefon(QStringLiteral("05321234567"));
    calistir(t.db(), QStringLiteral("DROP TABLE uretim_hizmette_islemler"));
    t.degisenler();
    const Sonuc<void> r = t.o->tamamla();
    QVERIFY(r.veritabaniHatasi());
    QVERIFY2(r.mesaj().startsWith(siparistamamla::Mesaj::VeritabaniHatasi), qPrintable(r.mesaj()));
    QCOMPARE(t.sayi("uretim_hizmet"), 0);
    QCOMPARE(t.sayi("Musteriler"), 0);
    QCOMPARE(t.o->sepet()->rowCount(), 1);
    QCOMPARE(t.o->ad(), QStringLiteral("ALİ"));
    QCOMPARE(t.o->toplamMetni(), QStringLiteral("10,00"));
    QCOMPARE(t.degisenler(), SatisOturumu::Bolumler());
}

void TestSatisOturumu::sonFisiYeniden()
{
    Oturum t;
    // Nothing stored yet: nothing printed.
    QVERIFY(t.o->sonFisiYazdir().tamam());
    QCOMPARE(t.yazici.kayitlar.size(), 0);

    AyarDeposu::yazMetin(Ayar::TamamlaSatisFisi, QStringLiteral("2"));
    t.o->setAd(QStringLiteral("SON MÜŞTERİ"));
    t.o->setTelefon(QStringLiteral("05321234567"));
    t.o->setIndirim(QStringLiteral("0"));
    QVERIFY(t.o->tamamla().tamam());
    QCOMPARE(t.yazici.sayi(rapor::YaziciKaydi::Islem::Onizle), 1);

    // Mode "2" previews after an order but gives nothing on a reprint.
    QVERIFY(t.o->sonFisiYazdir().tamam());
    QCOMPARE(t.yazici.kayitlar.size(), 1);
    AyarDeposu::yazMetin(Ayar::TamamlaSatisFisi, QStringLiteral("1"));
    QVERIFY(t.o->sonFisiYazdir().tamam());
    QCOMPARE(t.yazici.sayi(rapor::YaziciKaydi::Islem::Yazdir), 1);
    QVERIFY(t.yazici.son()->metinler.join('|').contains(QStringLiteral("7000001")));
    QCOMPARE(t.sayi("Tablo3"), 0);

    // A printer that fails is told, and the reprint still counts as done.
    t.yazici.zorunluHata = QStringLiteral("kağıt yok");
    QVERIFY(t.o->sonFisiYazdir().tamam());
    QCOMPARE(t.bildirimler.size(), 1);
    QVERIFY(t.bildirimler.first().contains(QStringLiteral("kağıt yok")));
}

// A GUI application: the recorded receipts are laid out with real fonts.
QTEST_MAIN(TestSatisOturumu)
#include "tst_satisoturumu.moc"
