// Following orders: the search rules, the paid and delivered marks, cancelling (all or
// nothing), the reprint buffer and the day figure left on the sale screen.
#include "core/ayarlar.h"
#include "services/orders/siparistakip.h"
#include "services/sale/anaekran.h"
#include "services/sonuc.h"
#include "storage/hata.h"
#include "storage/sorgu.h"
#include "storage/tarih.h"
#include "support/siparis_fixture.h"
#include "support/sunucu_destek.h"
#include "support/testsupport.h"

#include <QtTest>

using namespace kasa;
using test::SiparisOrnegi;
using test::say;
using test::siparisEkle;

namespace {

// One question put to the user, holding its window title and its text.
struct Soru {
    QString baslik;
    QString metin;
};

// Answers the questions from a script and records them.
struct Onaylayan {
    bool cevap = true;
    QList<Soru> sorular;
    // The callback is bound to this object, so the Onaylayan must outlive every call made through
    // it; each call records the question and answers with cevap.
    siparistakip::Onay onay()
    {
        return [this](const QString &b, const QString &m) {
            sorular.append({b, m});
            return cevap;
        };
    }
};

// A fixed moment for SabitSaat; the cancel date is written as that day with a zero time.
const QDateTime kSimdi(QDate(2025, 6, 12), QTime(14, 30));

} // namespace

class TestSiparisTakip : public QObject {
    Q_OBJECT
private slots:
    void aramaBosSonucKurallari();
    void isaretler_data();
    void isaretler();
    void iptalHepsiBirlikte();
    void iptalOdenmisSiparisBakiyeyiEksiyeIndirir();
    void iptalMusterisiOlmayanSiparis_data();
    void iptalMusterisiOlmayanSiparis();
    void iptalHayirDenince();
    void iptalYarimKalmaz_data();
    void iptalYarimKalmaz();
    void tekrarYazdirma();
    void kapanisGunOzeti();
};

void TestSiparisTakip::aramaBosSonucKurallari()
{
    test::GeciciVeritabani t;
    SiparisOrnegi o;
    o.tutar = Money::fromUnits(60);
    siparisEkle(t.db(), o);
    o.paraAlindi = 1;
    o.tutar = Money::fromUnits(40);
    siparisEkle(t.db(), o);

    // Receipt number and telephone searches that find nothing say so: the list stays.
    QVERIFY(!siparistakip::ara(t.db(), gecmis::Arama::fisNo(QStringLiteral("123"))));
    QVERIFY(!siparistakip::ara(t.db(), gecmis::Arama::telefon(QStringLiteral("0599"))));
    // A name search always answers, with zeros when nothing matches.
    const auto bos = siparistakip::ara(t.db(), gecmis::Arama::musteriAdi(QStringLiteral("ZEYNEP")));
    QVERIFY(bos);
    QCOMPARE(bos->fisSayisi, qint64(0));
    QCOMPARE(bos->odenmeyen, Money());

    // The partial number 0532 finds both orders, and the sums split them by the paid flag: 60
    // unpaid and 40 paid.
    const auto tel = siparistakip::ara(t.db(), gecmis::Arama::telefon(QStringLiteral("0532")));
    QVERIFY(tel);
    QCOMPARE(tel->fisSayisi, qint64(2));
    QCOMPARE(tel->odenmeyen, Money::fromUnits(60));
    QCOMPARE(tel->odenen, Money::fromUnits(40));

    // The label texts print amounts with a thousands dot and two decimals, so 1234,5 becomes
    // 1.234,50.
    QCOMPARE(siparistakip::fisSayisiMetni(2), QStringLiteral("Fiş Sayısı : 2"));
    QCOMPARE(siparistakip::odenmeyenMetni(Money::parse(QStringLiteral("1234,5")).value()),
             QStringLiteral("Ödenmeyen Toplam Tutar : 1.234,50"));
    QCOMPARE(siparistakip::odenenMetni(Money()), QStringLiteral("Ödenen Toplam Tutar : 0,00"));
}

// odeme picks the payment mark or the delivery mark; onceki is the flag before the call, cevap the
// scripted answer, mesaj the text the window shows and sonraki the flag after the call.
void TestSiparisTakip::isaretler_data()
{
    QTest::addColumn<bool>("odeme");
    QTest::addColumn<int>("onceki");
    QTest::addColumn<bool>("cevap");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<int>("sonraki");
    QTest::addColumn<QString>("soru");   // empty: no question asked

    const QString os = siparistakip::Mesaj::OdemeSorusu;
    const QString ts = siparistakip::Mesaj::TeslimSorusu;
    const QString ok = QStringLiteral("İşleminiz Başarı bir şekilde gerçekleştirilmiştir.");
    QTest::newRow("ödeme, evet") << true << 0 << true << ok << 1 << os;
    // Answering no leaves the flag at 0 and shows nothing.
    QTest::newRow("ödeme, hayır") << true << 0 << false << QString() << 0 << os;
    // An order that is already marked is refused with a message, and no question is asked.
    QTest::newRow("ödeme zaten yapılmış") << true << 1 << true << QStringLiteral("Ödemesi Zaten Yapılmış.") << 1
                                          << QString();
    QTest::newRow("teslim, evet") << false << 0 << true << ok << 1 << ts;
    QTest::newRow("teslim, hayır") << false << 0 << false << QString() << 0 << ts;
    QTest::newRow("teslim zaten yapılmış") << false << 1 << true << QStringLiteral("Teslimat Zaten Yapılmış.") << 1
                                           << QString();
}

void TestSiparisTakip::isaretler()
{
    QFETCH(bool, odeme);
    QFETCH(int, onceki);
    QFETCH(bool, cevap);
    QFETCH(QString, mesaj);
    QFETCH(int, sonraki);
    QFETCH(QString, soru);
    test::GeciciVeritabani t;
    // Only the flag under test gets onceki; the other flag stays 0 and the delivery date is fixed,
    // and the checks below compare against both.
    SiparisOrnegi o;
    (odeme ? o.paraAlindi : o.teslimat) = onceki;
    o.teslimatTarihi = QDate(2025, 6, 20);
    const auto e = siparisEkle(t.db(), o);
    // The movement count and the customer's debt are taken before the call, so the checks below
    // can show that marking touches neither.
    const qint64 hareketler = say(t.db(), QStringLiteral("FROM cariHareketleri"));
    const auto borc = test::musteriBorcu(t.db(), e.musteriNo);

    Onaylayan onay;
    onay.cevap = cevap;
    // The message the window shows: the refusal, or the success message when marked.
    const auto m = dene([&] {
        return odeme ? siparistakip::odemeYapildi(t.db(), e.islemID, onay.onay())
                     : siparistakip::teslimEdildi(t.db(), e.islemID, onay.onay());
    });
    // A refusal gives its message; otherwise the returned bool picks the success text when the
    // order was marked and an empty text when the user said no.
    QCOMPARE(m ? (*m ? siparistakip::Mesaj::Basarili : QString()) : m.mesaj(), mesaj);
    if (soru.isEmpty()) {
        QVERIFY(onay.sorular.isEmpty());
    } else {
        QCOMPARE(onay.sorular.size(), 1);
        // Both marks ask their question under the title KOLVENTA.
        QCOMPARE(onay.sorular[0].baslik, QStringLiteral("KOLVENTA"));
        QCOMPARE(onay.sorular[0].metin, soru);
    }
    const QString alan = odeme ? QStringLiteral("ParaAlindi") : QStringLiteral("Teslimat");
    const QString diger = odeme ? QStringLiteral("Teslimat") : QStringLiteral("ParaAlindi");
    QCOMPARE(tekDeger(t.db(), QStringLiteral("SELECT %1 FROM uretim_hizmet").arg(alan)).toInt(), sonraki);
    // Nothing else changes: the other flag, the delivery date, the account.
    QCOMPARE(tekDeger(t.db(), QStringLiteral("SELECT %1 FROM uretim_hizmet").arg(diger)).toInt(), 0);
    QCOMPARE(tekDeger(t.db(), QStringLiteral("SELECT TeslimatTarihi FROM uretim_hizmet")).toString(),
             QStringLiteral("2025-06-20 00:00:00"));
    QCOMPARE(say(t.db(), QStringLiteral("FROM cariHareketleri")), hareketler);
    QCOMPARE(say(t.db(), QStringLiteral("FROM Finans")), qint64(0));
    QCOMPARE(test::musteriBorcu(t.db(), e.musteriNo), borc);
}

// Two orders of one customer, 150 and 50, leave a debt of 200, and the cancel must undo only the
// first.
void TestSiparisTakip::iptalHepsiBirlikte()
{
    test::GeciciVeritabani t;
    test::SabitSaat saat(kSimdi);
    SiparisOrnegi o;
    o.tutar = Money::fromUnits(150);
    o.not_ = QStringLiteral("ACELE");
    o.satirlar = {{QStringLiteral("KIRMA"), Money::fromUnits(1), Money::fromUnits(150)}};
    const auto e = siparisEkle(t.db(), o);
    SiparisOrnegi ikinci;
    ikinci.tutar = Money::fromUnits(50);
    const auto e2 = siparisEkle(t.db(), ikinci);
    QCOMPARE(e2.musteriNo, e.musteriNo);
    QCOMPARE(test::musteriBorcu(t.db(), e.musteriNo), Money::fromUnits(200));
    // A collection whose number happens to read like the order number.
    calistir(t.db(), QStringLiteral("INSERT INTO Finans (MusteriNo, TahsilatMiktari) VALUES (?, 100000)"), {e.musteriNo});
    // The collection's SatisNo equals the order's hizmetNo, so a cancel that deleted movements by
    // number alone would remove it too; it must survive.
    calistir(t.db(),
             QStringLiteral("INSERT INTO cariHareketleri (HareketTipi, SatisNo, Alacak, MusteriNo) VALUES ('Tahsilat', ?, 100000, ?)"),
             {QString::number(e.hizmetNo), QString::number(e.musteriNo)});

    Onaylayan onay;
    // The cancel asks once, under the title POS, then copies the order to uretim_hizmet_iptal,
    // lowers the debt, deletes the sale movement and deletes the order.
    const auto r = siparistakip::iptalEt(t.db(), e.islemID, onay.onay());
    QVERIFY(r.iptalEdildi);
    QVERIFY(r.musteriBulundu);
    QVERIFY(r.hareketSilindi);
    QCOMPARE(onay.sorular.size(), 1);
    QCOMPARE(onay.sorular[0].baslik, QStringLiteral("POS"));
    QCOMPARE(onay.sorular[0].metin, QStringLiteral("Bu işlemi yapmak istediğinize emin misiniz?"));

    QCOMPARE(say(t.db(), QStringLiteral("FROM uretim_hizmet WHERE islemID = ?"), {e.islemID}), qint64(0));
    QCOMPARE(say(t.db(), QStringLiteral("FROM uretim_hizmet WHERE islemID = ?"), {e2.islemID}), qint64(1));
    // The copy carries the amount of 150 and the cancel day from the fixed clock with a zero time,
    // but it does not carry the order note ACELE, which is stored as NULL.
    QCOMPARE(say(t.db(), QStringLiteral("FROM uretim_hizmet_iptal WHERE HizmetNo = ? AND Tutar = ? AND "
                                        "\"İptal_Tarihi\" = '2025-06-12 00:00:00' AND SiparisNotu IS NULL"),
                 {e.hizmetNo, para(Money::fromUnits(150))}),
             qint64(1));
    // 200 - 150 = 50, so only the cancelled amount comes off the balance.
    QCOMPARE(test::musteriBorcu(t.db(), e.musteriNo), Money::fromUnits(50));
    // Its sale movement went; the other order's and the collection stay.
    QCOMPARE(say(t.db(), QStringLiteral("FROM cariHareketleri WHERE SatisNo = ? AND HareketTipi = 'SATIŞ İŞLEM'"),
                 {QString::number(e.hizmetNo)}),
             qint64(0));
    QCOMPARE(say(t.db(), QStringLiteral("FROM cariHareketleri WHERE HareketTipi = 'Tahsilat'")), qint64(1));
    QCOMPARE(say(t.db(), QStringLiteral("FROM cariHareketleri WHERE SatisNo = ?"), {QString::number(e2.hizmetNo)}),
             qint64(1));
    // Lines and collections are not touched.
    QCOMPARE(say(t.db(), QStringLiteral("FROM uretim_hizmette_islemler WHERE HizmetNo = ?"), {e.hizmetNo}), qint64(1));
    QCOMPARE(say(t.db(), QStringLiteral("FROM Finans")), qint64(1));

    // Cancelling it again finds nothing to do.
    const auto tekrar = siparistakip::iptalEt(t.db(), e.islemID, onay.onay());
    QVERIFY(!tekrar.iptalEdildi);
    // The order is no longer found, so no second copy is written.
    QCOMPARE(say(t.db(), QStringLiteral("FROM uretim_hizmet_iptal")), qint64(1));
}

void TestSiparisTakip::iptalOdenmisSiparisBakiyeyiEksiyeIndirir()
{
    test::GeciciVeritabani t;
    SiparisOrnegi o;
    o.tutar = Money::fromUnits(80);
    o.paraAlindi = 1;
    const auto e = siparisEkle(t.db(), o);
    // The money was collected: the balance stands at 0.
    calistir(t.db(), QStringLiteral("UPDATE Musteriler SET ToplamBorc = 0"));
    Onaylayan onay;
    // The amount is subtracted whatever the paid flag says, so 0 - 80 = -80.
    QVERIFY(siparistakip::iptalEt(t.db(), e.islemID, onay.onay()).iptalEdildi);
    QCOMPARE(test::musteriBorcu(t.db(), e.musteriNo), Money::fromUnits(-80));
}

void TestSiparisTakip::iptalMusterisiOlmayanSiparis_data()
{
    QTest::addColumn<QVariant>("musteriNo");
    // One case uses a customer number that points to no row, the other a NULL customer number.
    QTest::newRow("müşteri silinmiş") << QVariant(qint64(4242));
    QTest::newRow("müşteri numarası boş") << QVariant();
}

void TestSiparisTakip::iptalMusterisiOlmayanSiparis()
{
    QFETCH(QVariant, musteriNo);
    test::GeciciVeritabani t;
    // An unrelated customer with a balance of 10 shows that the cancel leaves other customers
    // alone.
    test::musteriEkle(t.db(), QStringLiteral("BAŞKA"), QStringLiteral("05001112233"), Money::fromUnits(10));
    SiparisOrnegi o;
    o.musteriNo = 4242;
    const auto e = siparisEkle(t.db(), o);
    // The order is re-pointed after it is inserted, so the fixture's own customer handling plays
    // no part.
    calistir(t.db(), QStringLiteral("UPDATE uretim_hizmet SET MusteriNo = ?"), {musteriNo});

    Onaylayan onay;
    const auto r = siparistakip::iptalEt(t.db(), e.islemID, onay.onay());
    // The cancel still goes through and deletes the movement, while musteriBulundu reports that no
    // balance was changed.
    QVERIFY(r.iptalEdildi);
    QVERIFY(!r.musteriBulundu);
    QVERIFY(r.hareketSilindi);
    QCOMPARE(say(t.db(), QStringLiteral("FROM Musteriler")), qint64(1));
    QCOMPARE(tekDeger(t.db(), QStringLiteral("SELECT ToplamBorc FROM Musteriler")).toLongLong(),
             Money::fromUnits(10).raw());
    QCOMPARE(say(t.db(), QStringLiteral("FROM uretim_hizmet")), qint64(0));
    QCOMPARE(say(t.db(), QStringLiteral("FROM uretim_hizmet_iptal")), qint64(1));
}

void TestSiparisTakip::iptalHayirDenince()
{
    test::GeciciVeritabani t;
    const auto e = siparisEkle(t.db());
    Onaylayan onay;
    onay.cevap = false;
    // Answering no stops the cancel before anything is written, so the order, the movement and the
    // debt of 100 all stay.
    QVERIFY(!siparistakip::iptalEt(t.db(), e.islemID, onay.onay()).iptalEdildi);
    QCOMPARE(say(t.db(), QStringLiteral("FROM uretim_hizmet")), qint64(1));
    QCOMPARE(say(t.db(), QStringLiteral("FROM uretim_hizmet_iptal")), qint64(0));
    QCOMPARE(say(t.db(), QStringLiteral("FROM cariHareketleri")), qint64(1));
    QCOMPARE(test::musteriBorcu(t.db(), e.musteriNo), Money::fromUnits(100));
}

// Each row names a trigger point that makes one of the cancel's four writes fail: the copy, the
// balance, the movement delete or the order delete; the trigger is named bozuk and raises "disk
// hatası".
void TestSiparisTakip::iptalYarimKalmaz_data()
{
    QTest::addColumn<QString>("tetik");
    QTest::newRow("iptal kopyası yazılamaz") << "BEFORE INSERT ON uretim_hizmet_iptal";
    QTest::newRow("bakiye yazılamaz") << "BEFORE UPDATE ON Musteriler";
    QTest::newRow("hareket silinemez") << "BEFORE DELETE ON cariHareketleri";
    QTest::newRow("sipariş silinemez") << "BEFORE DELETE ON uretim_hizmet";
}

void TestSiparisTakip::iptalYarimKalmaz()
{
    QFETCH(QString, tetik);
    test::GeciciVeritabani t;
    const auto e = siparisEkle(t.db());
    // Each step in turn made to fail on the engine.
    test::bozukTetik(t.db(), QStringLiteral("bozuk"), tetik, QStringLiteral("disk hatası"));

    Onaylayan onay;
    bool hata = false;
    try {
        siparistakip::iptalEt(t.db(), e.islemID, onay.onay());
    } catch (const VeritabaniHatasi &h) {
        hata = true;
        // The engine's message reaches the caller inside VeritabaniHatasi.
        QVERIFY(h.mesaj().contains(QStringLiteral("disk hatası")));
    }
    QVERIFY(hata);
    // Whichever step failed, all four tables are back at their starting state, so any write done
    // before the failure was undone with it.
    QCOMPARE(say(t.db(), QStringLiteral("FROM uretim_hizmet")), qint64(1));
    QCOMPARE(say(t.db(), QStringLiteral("FROM uretim_hizmet_iptal")), qint64(0));
    QCOMPARE(say(t.db(), QStringLiteral("FROM cariHareketleri")), qint64(1));
    QCOMPARE(test::musteriBorcu(t.db(), e.musteriNo), Money::fromUnits(100));

    // Once the fault is gone the same cancel goes through.
    test::bozukTetigiKaldir(t.db(), QStringLiteral("bozuk"));
    // Once the trigger is dropped the same order can be cancelled, and the debt goes from 100 to
    // 0.
    QVERIFY(siparistakip::iptalEt(t.db(), e.islemID, onay.onay()).iptalEdildi);
    QCOMPARE(test::musteriBorcu(t.db(), e.musteriNo), Money());
}

void TestSiparisTakip::tekrarYazdirma()
{
    test::GeciciVeritabani t;
    test::GeciciAyarlar ayarlar;
    SiparisOrnegi o;
    o.ad = QStringLiteral("ŞİŞLİ ÖZ");
    o.telefon = QStringLiteral("05331234567");
    o.tutar = Money::parse(QStringLiteral("1150,5")).value();
    o.not_ = QStringLiteral("KABUKLU");
    o.verilis = QDateTime(QDate(2025, 6, 11), QTime(9, 5, 30));
    const auto e = siparisEkle(t.db(), o);
    // A row left by the last completed order.
    calistir(t.db(), QStringLiteral("INSERT INTO Tablo3 (Alan1) VALUES ('ESKİ')"));

    // gorulen holds the rows of Tablo3 as the preview sees them, with NULL shown as <boş>;
    // ayarlarGorulen holds the settings each preview was given.
    QList<QStringList> gorulen;
    QList<siparistakip::FisAyari> ayarlarGorulen;
    // The preview reads the buffer while the reprint is running, since the buffer is empty again
    // once the reprint returns.
    auto onizle = [&](const siparistakip::FisAyari &a) {
        ayarlarGorulen << a;
        Sorgu q(t.db(), QStringLiteral("SELECT Alan1, Alan2, Alan3, Alan5, Alan7, Alan8, Alan9, Alan10 FROM Tablo3"));
        q.exec();
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < 8; ++i)
                r << (q.value(i).isNull() ? QStringLiteral("<boş>") : q.value(i).toString());
            gorulen << r;
        }
    };
    QVERIFY(siparistakip::fisiTekrarYazdir(t.db(), e.islemID, onizle));
    // There is a single row, so the stale ESKİ row was cleared before the order was written.
    QCOMPARE(gorulen.size(), 1);
    // The amount is written with no thousands separator, and the date as day.month.year
    // hours:minutes with the seconds dropped.
    QCOMPARE(gorulen[0], (QStringList{"ŞİŞLİ ÖZ", "05331234567", "<boş>", "7000001", "KABUKLU", "<boş>", "1150,5",
                                      "11.06.2025 09:05"}));
    // Empty settings: the built-in layout on its own printer.
    QCOMPARE(ayarlarGorulen[0].sablon, QString());
    QCOMPARE(ayarlarGorulen[0].yazici, QString());
    // The buffer is emptied again after the preview returns.
    QCOMPARE(say(t.db(), QStringLiteral("FROM Tablo3")), qint64(0));

    // The reprint uses FisTasarim2 and FisYazicisi2; FisTasarim3 is set as well but is not picked
    // up.
    AyarDeposu::yazMetin(Ayar::FisTasarim2, QStringLiteral("siparis.fr3"));
    AyarDeposu::yazMetin(Ayar::FisYazicisi2, QStringLiteral("FİŞ YAZICISI"));
    AyarDeposu::yazMetin(Ayar::FisTasarim3, QStringLiteral("ikinci.fr3"));
    QVERIFY(siparistakip::fisiTekrarYazdir(t.db(), e.islemID, onizle));
    QCOMPARE(ayarlarGorulen[1].sablon, QStringLiteral("siparis.fr3"));
    QCOMPARE(ayarlarGorulen[1].yazici, QStringLiteral("FİŞ YAZICISI"));

    // A preview that fails still leaves the buffer empty.
    bool firladi = false;
    // The exception from the preview reaches the caller, and the buffer is still emptied.
    try {
        siparistakip::fisiTekrarYazdir(t.db(), e.islemID, [](const siparistakip::FisAyari &) {
            throw VeritabaniHatasi(QStringLiteral("yazıcı yok"));
        });
    } catch (const VeritabaniHatasi &) {
        firladi = true;
    }
    QVERIFY(firladi);
    QCOMPARE(say(t.db(), QStringLiteral("FROM Tablo3")), qint64(0));

    // An order that is gone: no preview.
    const int once = int(ayarlarGorulen.size());
    // A missing order returns false without calling the preview.
    QVERIFY(!siparistakip::fisiTekrarYazdir(t.db(), e.islemID + 50, onizle));
    QCOMPARE(ayarlarGorulen.size(), once);
}

void TestSiparisTakip::kapanisGunOzeti()
{
    test::GeciciVeritabani t;
    const QDate bugun(2025, 6, 12);
    // A day with no orders reads as 0 orders and 0,00.
    QCOMPARE(siparistakip::kapanisGunOzeti(t.db(), bugun), QStringLiteral("0 / 0,00"));
    auto ekle = [&](QDateTime an, const char *tutar) {
        SiparisOrnegi o;
        o.verilis = an;
        o.tutar = Money::parse(QString::fromLatin1(tutar)).value();
        siparisEkle(t.db(), o);
    };
    // Orders at the first and last second of the day count, while the one a second before the day
    // and the one at the start of the next day do not: 1000 + 234,5 = 1234,5 over 2 orders.
    ekle(QDateTime(bugun, QTime(0, 0)), "1000");
    ekle(QDateTime(bugun, QTime(23, 59, 59)), "234,5");
    ekle(QDateTime(bugun.addDays(-1), QTime(23, 59, 59)), "7");
    ekle(QDateTime(bugun.addDays(1), QTime(0, 0)), "9");
    // The history writes the sum without thousands separator; the sale screen's own refresh with.
    QCOMPARE(siparistakip::kapanisGunOzeti(t.db(), bugun), QStringLiteral("2 / 1234,50"));
    QCOMPARE(anaekran::gunlukToplamMetni(t.db(), bugun), QStringLiteral("2 / 1.234,50"));
}

QTEST_GUILESS_MAIN(TestSiparisTakip)
#include "tst_siparistakip.moc"
