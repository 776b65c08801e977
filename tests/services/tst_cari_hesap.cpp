// Collections, payments, their deletion and cancellation, the statement's date rules and
// workbook, customer picking, deleting and the customer lists.
#include "services/customers/cariler.h"
#include "services/customers/ekstre.h"
#include "services/money/odeme.h"
#include "services/money/tahsilat.h"
#include "services/sonuc.h"
#include "storage/cari.h"
#include "storage/finans.h"
#include "storage/fistamponu.h"
#include "storage/hata.h"
#include "storage/musteriler.h"
#include "storage/sorgu.h"
#include "support/cari_fixture.h"
#include "support/sunucu_destek.h"
#include "support/testsupport.h"
#include "support/xlsx_okuyucu.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kasa;
using kasa::test::tl;

namespace {
// Fixed clock time that every expected date, time and cancel note in these tests is built from;
// init installs it as the clock, and only ekstredenIptal moves it.
const QDateTime kSimdi(QDate(2024, 3, 15), QTime(14, 30, 5));

// Builds a booking input from text as it would be typed on the screen, so amounts such as "1250,5"
// keep their comma and an empty discount or note stays an empty string rather than zero.
parahareketi::Girdi girdi(qint64 no, const char *tutar, const char *tip, const char *indirim = "", const char *not_ = "")
{
    parahareketi::Girdi g;
    g.musteriNo = no;
    g.tutar = QString::fromUtf8(tutar);
    g.tip = QString::fromUtf8(tip);
    g.indirim = QString::fromUtf8(indirim);
    g.aciklama = QString::fromUtf8(not_);
    return g;
}

// Keeps each Finans column as a raw QVariant so the tests can tell a NULL column from zero or an
// empty string.
struct FinansSatiri {
    QVariant tahsilat, odeme, indirim, bakiye, aciklama, tip, tarih, saat, deger, musteriNo, musteriAdi, kullanici;
};
// Reads one Finans row by its number; when no row exists it returns a default struct whose fields
// are all null QVariants.
FinansSatiri finansSatiri(const QSqlDatabase &db, qint64 no)
{
    Sorgu q(db, "SELECT TahsilatMiktari, OdemeMiktari, indirim, bakiye, Aciklama, islemTipi, Tarih, saat, deger, "
                "MusteriNo, MusteriAdi, KullaniciAdi FROM Finans WHERE FinansNo = ?");
    q.bind(no).exec();
    if (!q.next())
        return {};
    return {q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5),
            q.value(6), q.value(7), q.value(8), q.value(9), q.value(10), q.value(11)};
}
} // namespace

class TestCariHesap : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void tahsilatVeOdemeSatirlari_data();
    void tahsilatVeOdemeSatirlari();
    void denetimSirasi_data();
    void denetimSirasi();
    void bakiyeAcilistanSonraDegistiyse();
    void yarimKalanKayitHicYazilmaz();
    void tusKurali_data();
    void tusKurali();
    void fisAlanlari();

    void duzenlemeGosterimi_data();
    void duzenlemeGosterimi();
    void duzenlemedeSilmeSakliTutarlariGeriVerir();

    void ekstredenIptal_data();
    void ekstredenIptal();
    void satisHareketiIptalEdilemez();
    void iptalNotuAlanaSigar();

    void ekstreTarihleri_data();
    void ekstreTarihleri();
    void raporAraligi_data();
    void raporAraligi();
    void ekstreToplamlariMusteriNumarasiyla();
    void excelYerlesimi();

    void musteriSilme_data();
    void musteriSilme();
    void karaListe();

    void adAramasi_data();
    void adAramasi();
    void telefonAramasiVeSiralar();

    void gecmisSatisFisi();

private:
    // The temporary database each test runs on; created fresh in init, so no test sees another's
    // rows.
    std::unique_ptr<test::GeciciVeritabani> m_vt;
    // Holds the fixed clock for the life of a test; ekstredenIptal moves it forward through
    // saat().
    std::unique_ptr<test::SabitSaat> m_saat;
    // Helper that creates customers, orders and movements and reads counts, balances and single
    // values from db().
    std::unique_ptr<test::CariFixture> m_f;
    QSqlDatabase db() const { return m_vt->db(); }
};

// Creates the database first, then the clock, then the fixture, because the fixture is built on
// db().
void TestCariHesap::init()
{
    m_vt = std::make_unique<test::GeciciVeritabani>();
    m_saat = std::make_unique<test::SabitSaat>(kSimdi);
    m_f = std::make_unique<test::CariFixture>(db());
}

// Tears down in the reverse order of init, so the fixture is gone before the database it points
// into.
void TestCariHesap::cleanup()
{
    m_f.reset();
    m_saat.reset();
    m_vt.reset();
}

void TestCariHesap::tahsilatVeOdemeSatirlari_data()
{
    QTest::addColumn<bool>("tahsilat");
    QTest::addColumn<QString>("bakiye");       // "" = empty field
    QTest::addColumn<QString>("tutar");
    QTest::addColumn<QString>("indirim");
    QTest::addColumn<QString>("not_");
    // Expected.
    QTest::addColumn<QString>("alacak");
    QTest::addColumn<QString>("borc");
    QTest::addColumn<QString>("yeniBakiye");
    QTest::addColumn<QString>("onceki");
    QTest::addColumn<QString>("aciklama");
    QTest::addColumn<QString>("finansIndirim");   // "" = empty

    // Worked numbers: balance 1000, collection 150 with discount 10 credits 160, so the new
    // balance is 1000 - 160 = 840; the note gets the formatted discount in front and Finans keeps
    // the discount 10.
    QTest::newRow("tahsilat indirimli") << true << "1000" << "150" << "10" << "peşinat" << "160" << "0" << "840"
                                        << "1000" << "İndirim:10,00TL peşinat" << "10";
    // Without a discount the Finans discount column reads as 0, not NULL, for a collection, and
    // the note is stored unchanged.
    QTest::newRow("tahsilat indirimsiz") << true << "1000" << "150" << "" << "peşinat" << "150" << "0" << "850" << "1000"
                                         << "peşinat" << "0";
    // A collection larger than the balance is not refused: 100 - 250,5 goes negative to -150,5.
    QTest::newRow("bakiyeden büyük tahsilat") << true << "100" << "250,5" << "" << "" << "250,5" << "0" << "-150,5"
                                              << "100" << "" << "0";
    // An empty balance counts as 0 both for the stored previous balance and for the result 0 - 40
    // = -40.
    QTest::newRow("boş bakiyeye tahsilat") << true << "" << "40" << "" << "x" << "40" << "0" << "-40" << "0" << "x"
                                           << "0";
    // Thousands case: 1000 + 1250,5 = 2250,5 credited, 5000 - 2250,5 = 2749,5; the note shows the
    // discount with a dot for thousands and two decimals.
    QTest::newRow("binlikli indirim") << true << "5000" << "1000" << "1250,5" << "kapanış" << "2250,5" << "0"
                                      << "2749,5" << "5000" << "İndirim:1.250,50TL kapanış" << "1250,5";
    // A payment raises the balance, 50 + 200 = 250, books the amount as Borc and leaves the Finans
    // discount NULL.
    QTest::newRow("ödeme") << false << "50" << "200" << "" << "emanet" << "0" << "200" << "250" << "50" << "emanet" << "";
    QTest::newRow("boş bakiyeye ödeme") << false << "" << "12,75" << "" << "" << "0" << "12,75" << "12,75" << "0" << ""
                                        << "";
}

void TestCariHesap::tahsilatVeOdemeSatirlari()
{
    QFETCH(bool, tahsilat);
    QFETCH(QString, bakiye);
    QFETCH(QString, tutar);
    QFETCH(QString, indirim);
    QFETCH(QString, not_);
    QFETCH(QString, alacak);
    QFETCH(QString, borc);
    QFETCH(QString, yeniBakiye);
    QFETCH(QString, onceki);
    QFETCH(QString, aciklama);
    QFETCH(QString, finansIndirim);

    const QByteArray b = bakiye.toUtf8();
    // An empty bakiye column passes nullptr, so the customer is created without a balance value
    // instead of with "0".
    const qint64 no = m_f->musteri("AHMET YILMAZ", "05321112233", bakiye.isEmpty() ? nullptr : b.constData());
    parahareketi::Girdi g = girdi(no, tutar.toUtf8().constData(), "Kredi Kartı", indirim.toUtf8().constData(),
                                  not_.toUtf8().constData());
    // Both bookings take the same input and return the same result shape, so one set of checks
    // covers collections and payments.
    const parahareketi::Sonuc s = tahsilat ? tahsilat::kaydet(db(), g) : odeme::kaydet(db(), g);

    QCOMPARE(m_f->bakiye(no), tl(yeniBakiye.toUtf8()));
    QCOMPARE(s.oncekiBakiye, tl(onceki.toUtf8()));
    QCOMPARE(s.yeniBakiye, tl(yeniBakiye.toUtf8()));

    const FinansSatiri f = finansSatiri(db(), s.finansNo);
    QCOMPARE(f.musteriNo.toLongLong(), no);
    QCOMPARE(f.musteriAdi.toString(), QString("AHMET YILMAZ"));
    QCOMPARE(f.tip.toString(), QString("Kredi Kartı"));
    // The Finans Tarih column holds the day at midnight, while saat holds the full fixed clock
    // time.
    QCOMPARE(f.tarih.toString(), QString("2024-03-15 00:00:00"));
    QCOMPARE(f.saat.toString(), QString("2024-03-15 14:30:05"));
    QCOMPARE(f.deger.toInt(), 1);
    // Finans.bakiye stores the balance before the booking, not after it.
    QCOMPARE(paraOku(f.bakiye), tl(onceki.toUtf8()));
    QCOMPARE(f.aciklama.toString(), aciklama.isEmpty() ? QString() : aciklama);
    QVERIFY(f.kullanici.isNull());   // no user on the sale screen: left empty
    // Only the column for the booking's own kind is filled; the other one must stay NULL.
    if (tahsilat) {
        QCOMPARE(paraOku(f.tahsilat), tl(tutar.toUtf8()));
        QVERIFY(f.odeme.isNull());
    } else {
        QCOMPARE(paraOku(f.odeme), tl(tutar.toUtf8()));
        QVERIFY(f.tahsilat.isNull());
    }
    if (finansIndirim.isEmpty())
        QVERIFY(f.indirim.isNull());
    else
        QCOMPARE(paraOku(f.indirim), tl(finansIndirim.toUtf8()));

    const auto h = cari::oku(db(), s.hareketNo);
    QVERIFY(h);
    QCOMPARE(h->HareketTipi, tahsilat ? QString("Tahsilat") : QString("Ödeme"));
    QCOMPARE(h->islemTipi, QString("Kredi Kartı"));
    QCOMPARE(h->Alacak, tl(alacak.toUtf8()));
    QCOMPARE(h->Borc, tl(borc.toUtf8()));
    // The movement row's Bakiye is also the balance before the booking, and its SatisNo links back
    // to the Finans row by its number as text.
    QCOMPARE(h->Bakiye, tl(onceki.toUtf8()));
    QCOMPARE(h->Aciklama, f.aciklama.toString());
    QCOMPARE(h->SatisNo, QString::number(s.finansNo));
    QCOMPARE(h->MusteriNo, QString::number(no));
    QCOMPARE(h->MusteriAdi, QString("AHMET YILMAZ"));
    QCOMPARE(h->Tarih, kSimdi.date());
    QCOMPARE(h->DetayliTarih, kSimdi);
    QVERIFY(!h->HizmetTutar);
    QVERIFY(m_f->deger("SELECT BelgeNo FROM cariHareketleri WHERE no = ?", {s.hareketNo}).isNull());
    // The movement type is stored as text of the customer number, as the lists filter it.
    QCOMPARE(m_f->deger(test::sunucuTesti() ? "SELECT pg_typeof(MusteriNo)::text FROM cariHareketleri WHERE no = ?"
                                             : "SELECT typeof(MusteriNo) FROM cariHareketleri WHERE no = ?",
                        {s.hareketNo}).toString(),
             QString("text"));
}

void TestCariHesap::denetimSirasi_data()
{
    QTest::addColumn<QString>("tutar");
    QTest::addColumn<QString>("tip");
    // Index into the tMesaj and oMesaj lists built in the test; 0 selects the empty string,
    // meaning the input passes.
    QTest::addColumn<int>("mesaj");   // 0 none, 1 empty, 2 type, 3 zero
    QTest::addColumn<QString>("alan");
    namespace Alan = parahareketi::Alan;
    // An empty amount is reported before a missing type.
    QTest::newRow("boş tutar, tip yok") << "" << "" << 1 << Alan::Tutar;
    QTest::newRow("tip yok") << "150" << "" << 2 << Alan::Tip;
    // With amount "0" and no type, the type message wins, so the type check runs before the zero
    // check.
    QTest::newRow("sıfır, tip yok: önce tip") << "0" << "" << 2 << Alan::Tip;
    QTest::newRow("sıfır") << "0" << "Nakit" << 3 << Alan::Tutar;
    // "0,00" is read as zero, the same as "0".
    QTest::newRow("sıfır virgüllü") << "0,00" << "Diğer" << 3 << Alan::Tutar;
    // A type outside the accepted list is treated as missing and gives the type message.
    QTest::newRow("listede olmayan tip") << "10" << "Çek" << 2 << Alan::Tip;
    // Half a lira passes, so the zero check rejects only a value equal to zero.
    QTest::newRow("geçerli") << "0,5" << "Havale/EFT" << 0 << QString();
}

void TestCariHesap::denetimSirasi()
{
    QFETCH(QString, tutar);
    QFETCH(QString, tip);
    QFETCH(int, mesaj);
    QFETCH(QString, alan);
    const qint64 no = m_f->musteri("A", "05000000000", "10");
    parahareketi::Girdi g = girdi(no, tutar.toUtf8().constData(), tip.toUtf8().constData());
    // Collections and payments have their own message constants, so each side is compared against
    // its own list.
    const QStringList tMesaj{"", tahsilat::Mesaj::TutarBos, tahsilat::Mesaj::TipSeciniz, tahsilat::Mesaj::TutarSifir};
    const QStringList oMesaj{"", odeme::Mesaj::TutarBos, odeme::Mesaj::TipSeciniz, odeme::Mesaj::TutarSifir};
    QCOMPARE(tahsilat::denetle(g).mesaj(), tMesaj[mesaj]);
    QCOMPARE(tahsilat::denetle(g).alan(), alan);
    QCOMPARE(odeme::denetle(g).mesaj(), oMesaj[mesaj]);
    QCOMPARE(odeme::denetle(g).alan(), alan);
    if (mesaj != 0) {
        // A failed check writes nothing, whoever calls, and the booking names the same field.
        const auto t = dene([&] { return tahsilat::kaydet(db(), g); });
        QCOMPARE(t.mesaj(), tMesaj[mesaj]);
        QCOMPARE(t.alan(), alan);
        QVERIFY_THROWS_EXCEPTION(Ret, odeme::kaydet(db(), g));
        // A refused input leaves no Finans row, no movement row and the customer's balance at its
        // starting 10.
        QCOMPARE(m_f->sayi("Finans"), 0);
        QCOMPARE(m_f->sayi("cariHareketleri"), 0);
        QCOMPARE(m_f->bakiye(no), tl("10"));
    }
    QCOMPARE(tahsilat::Mesaj::TutarSifir, QString::fromUtf8("Tahsilat Miktarınız \"0\" dan büyük olmalıdır."));
}

void TestCariHesap::bakiyeAcilistanSonraDegistiyse()
{
    // The window loaded the customer at 1000; an order of 500 was booked before saving.  The
    // collection lowers the balance as it stands, and records what it stood at.
    const qint64 no = m_f->musteri("VELİ", "05001112233", "1000");
    const auto yuklenen = parahareketi::musteriYukle(db(), no);
    QCOMPARE(yuklenen->bakiye, tl("1000"));
    // The order raises the stored balance to 1500 after the window loaded 1000, so the next
    // booking must read the balance again instead of trusting the loaded value.
    m_f->siparis(no, "500", kSimdi.addSecs(-60));
    const auto s = tahsilat::kaydet(db(), girdi(no, "150", "Nakit", "10"));
    // Worked numbers: 1500 - (150 + 10) = 1340 is written, and 1500, not the loaded 1000, is kept
    // as the previous balance.
    QCOMPARE(m_f->bakiye(no), tl("1340"));
    QCOMPARE(s.oncekiBakiye, tl("1500"));
    QCOMPARE(paraOku(m_f->deger("SELECT bakiye FROM Finans WHERE FinansNo = ?", {s.finansNo})), tl("1500"));
    const auto p = odeme::kaydet(db(), girdi(no, "60", "Nakit"));
    // The payment then starts from 1340 and gives 1340 + 60 = 1400.
    QCOMPARE(p.oncekiBakiye, tl("1340"));
    QCOMPARE(m_f->bakiye(no), tl("1400"));
}

void TestCariHesap::yarimKalanKayitHicYazilmaz()
{
    const qint64 no = m_f->musteri("AYŞE", "05001112233", "300");
    // The last write of a booking fails: the rows before it must not stay.
    test::bozukTetik(db(), "t_dur", "BEFORE INSERT ON cariHareketleri", "disk dolu");
    QVERIFY_THROWS_EXCEPTION(VeritabaniHatasi, tahsilat::kaydet(db(), girdi(no, "100", "Nakit", "5")));
    QVERIFY_THROWS_EXCEPTION(VeritabaniHatasi, odeme::kaydet(db(), girdi(no, "100", "Nakit")));
    // No Finans row and an unchanged balance of 300 show the earlier writes were rolled back with
    // the failed one.
    QCOMPARE(m_f->sayi("Finans"), 0);
    QCOMPARE(m_f->bakiye(no), tl("300"));

    // The same for deleting and cancelling: the Finans row goes last, so the balance and the
    // movement must come back when it fails.
    test::bozukTetigiKaldir(db(), "t_dur");
    // With the trigger removed, the collection books 100 + 5 = 105 and the balance drops from 300
    // to 195.
    const auto s = tahsilat::kaydet(db(), girdi(no, "100", "Nakit", "5"));
    test::bozukTetik(db(), "t_dur2", "BEFORE DELETE ON Finans", "kilitli");
    // The deletion fails at the Finans row, so its earlier balance change and movement removal
    // must be undone: 195 stays and the movement can still be read.
    QVERIFY_THROWS_EXCEPTION(VeritabaniHatasi, tahsilat::sil(db(), s.hareketNo));
    QCOMPARE(m_f->bakiye(no), tl("195"));
    QVERIFY(cari::oku(db(), s.hareketNo));
    test::bozukTetik(db(), "t_dur3", "BEFORE DELETE ON cariHareketleri", "kilitli");
    // Cancelling keeps the Finans row, so here the failing step is the movement delete; the
    // balance and the Finans note must stay as they were.
    QVERIFY_THROWS_EXCEPTION(VeritabaniHatasi, ekstre::hareketIptal(db(), s.hareketNo));
    QCOMPARE(m_f->bakiye(no), tl("195"));
    // The note keeps its trailing space because the booking's own note was empty after the
    // discount text.
    QCOMPARE(m_f->deger("SELECT Aciklama FROM Finans WHERE FinansNo = ?", {s.finansNo}).toString(),
             QString("İndirim:5,00TL "));
}

void TestCariHesap::tusKurali_data()
{
    QTest::addColumn<QString>("mevcut");
    QTest::addColumn<QString>("tus");
    QTest::addColumn<bool>("kabul");
    // A comma is refused in an empty field; it needs a digit before it.
    QTest::newRow("boşa virgül") << "" << "," << false;
    QTest::newRow("rakamdan sonra virgül") << "12" << "," << true;
    // Only one comma is allowed in an amount.
    QTest::newRow("ikinci virgül") << "12,5" << "," << false;
    QTest::newRow("virgülden sonra rakam") << "12," << "7" << true;
    QTest::newRow("harf") << "12" << "a" << false;
    // The dot is refused even though amounts are shown with dots for thousands; only digits and
    // one comma can be typed.
    QTest::newRow("nokta") << "12" << "." << false;
    // A minus sign is refused, so a negative amount cannot be entered from the keyboard.
    QTest::newRow("eksi") << "" << "-" << false;
    QTest::newRow("boşa rakam") << "" << "0" << true;
}

void TestCariHesap::tusKurali()
{
    QFETCH(QString, mevcut);
    QFETCH(QString, tus);
    QFETCH(bool, kabul);
    // Only the first character of the tus column is passed as the key pressed.
    QCOMPARE(parahareketi::tusKabul(mevcut, tus.at(0)), kabul);
}

void TestCariHesap::fisAlanlari()
{
    const qint64 no = m_f->musteri("ZEYNEP KAYA", "05001112233", "1000");
    parahareketi::Girdi g = girdi(no, "150", "Nakit", "10", "not");
    const auto s = tahsilat::kaydet(db(), g);
    // The third argument says whether the receipt is for a collection; with a discount it adds a
    // ninth field, "İNDİRİM : 10".
    const QStringList a = parahareketi::fisAlanlari(s, g, true);
    // Field order: Finans number, name, customer number, date and time without seconds, amount,
    // type, note, the balance before booking, and the discount line.
    QCOMPARE(a, (QStringList{QString::number(s.finansNo), "ZEYNEP KAYA", QString::number(no), "15.03.2024 14:30", "150",
                             "Nakit", "not", "1000", "İNDİRİM : 10"}));
    g.indirim.clear();
    // With the discount cleared the list drops to 8 fields, so the discount line is present only
    // when one was given.
    QCOMPARE(parahareketi::fisAlanlari(s, g, true).size(), 8);   // no discount line
    g.indirim = "10";
    // For a payment the discount line is left out even when the input carries a discount.
    QCOMPARE(parahareketi::fisAlanlari(s, g, false).size(), 8);  // payments have none

    // yedek1 keeps the last printed receipt; only the first 9 columns of its stored row are
    // compared with the written fields.
    yedek1::yaz(db(), a);
    QCOMPARE(yedek1::oku(db()).size(), 1);
    QCOMPARE(yedek1::oku(db()).first().mid(0, 9), a);
    yedek1::yaz(db(), a);   // refilled, never two rows
    QCOMPARE(yedek1::oku(db()).size(), 1);
    // Emptying removes the row from the YEDEK_1 table itself.
    yedek1::bosalt(db());
    QCOMPARE(m_f->sayi("YEDEK_1"), 0);
}

void TestCariHesap::duzenlemeGosterimi_data()
{
    QTest::addColumn<QString>("indirim");
    QTest::addColumn<QString>("not_");
    QTest::addColumn<QString>("tutar");
    QTest::addColumn<QString>("gorunenIndirim");
    QTest::addColumn<QString>("gorunenNot");
    // The edit form shows the note without the "İndirim:" text that Finans stores in front of it,
    // and the discount as typed.
    QTest::newRow("indirimli") << "10" << "peşinat" << "150" << "10" << "peşinat";
    QTest::newRow("kuruşlu indirim") << "2,5" << "" << "150" << "2,5" << "";
    // With no discount the form shows "0", and "TL" inside the user's own note is kept as written.
    QTest::newRow("indirimsiz, notta TL") << "" << "500 TL kapora" << "150" << "0" << "500 TL kapora";
}

void TestCariHesap::duzenlemeGosterimi()
{
    QFETCH(QString, indirim);
    QFETCH(QString, not_);
    QFETCH(QString, tutar);
    QFETCH(QString, gorunenIndirim);
    QFETCH(QString, gorunenNot);
    const qint64 no = m_f->musteri("A", "05000000000", "1000");
    const auto s = tahsilat::kaydet(db(), girdi(no, "150", "Havale/EFT", indirim.toUtf8().constData(), not_.toUtf8().constData()));
    // Loads the values the edit form shows for a movement; it returns nothing for a movement that
    // cannot be edited this way.
    const auto d = tahsilat::duzenlemeYukle(db(), s.hareketNo);
    QVERIFY(d);
    QCOMPARE(d->tutar, tutar);
    QCOMPARE(d->indirim, gorunenIndirim);
    QCOMPARE(d->aciklama, gorunenNot);
    QCOMPARE(d->tip, QString("Havale/EFT"));
    QCOMPARE(d->finansNo, s.finansNo);
    QCOMPARE(d->musteriNo, no);
    // Only collections open this way.
    const auto p = odeme::kaydet(db(), girdi(no, "5", "Nakit"));
    QVERIFY(!tahsilat::duzenlemeYukle(db(), p.hareketNo));
}

void TestCariHesap::duzenlemedeSilmeSakliTutarlariGeriVerir()
{
    const qint64 no = m_f->musteri("A", "05000000000", "1000");
    const auto s = tahsilat::kaydet(db(), girdi(no, "150", "Nakit", "10"));
    const auto baska = tahsilat::kaydet(db(), girdi(no, "20", "Nakit"));
    // Worked numbers: 1000 - (150 + 10) - 20 = 820 after the two collections.
    QCOMPARE(m_f->bakiye(no), tl("820"));
    // Deleting returns the customer's number and gives back the full 160, amount plus discount:
    // 820 + 160 = 980.
    QCOMPARE(tahsilat::sil(db(), s.hareketNo), no);
    QCOMPARE(m_f->bakiye(no), tl("980"));
    QVERIFY(!cari::oku(db(), s.hareketNo));
    // Deleting removes both the movement and its Finans row, unlike cancelling from the statement,
    // which keeps the Finans row.
    QVERIFY(!finans::oku(db(), s.finansNo));
    QVERIFY(cari::oku(db(), baska.hareketNo));   // the other collection stays
    QVERIFY(finans::oku(db(), baska.finansNo));
    // A second delete of the same movement is refused and changes nothing.
    QVERIFY_THROWS_EXCEPTION(Ret, tahsilat::sil(db(), s.hareketNo));
    QCOMPARE(m_f->bakiye(no), tl("980"));
}

void TestCariHesap::ekstredenIptal_data()
{
    QTest::addColumn<bool>("tahsilat");
    QTest::addColumn<QString>("tutar");
    QTest::addColumn<QString>("indirim");
    QTest::addColumn<QString>("sonBakiye");
    QTest::addColumn<QString>("finansBakiye");
    // The collection took 160 from 1000, so cancelling restores 1000 while the Finans row records
    // 840, the balance at cancelling.
    QTest::newRow("indirimli tahsilat") << true << "150" << "10" << "1000" << "840";
    // The payment raised 1000 to 1200; cancelling brings the customer back to 1000 and records
    // 1200.
    QTest::newRow("ödeme") << false << "200" << "" << "1000" << "1200";
}

void TestCariHesap::ekstredenIptal()
{
    QFETCH(bool, tahsilat);
    QFETCH(QString, tutar);
    QFETCH(QString, indirim);
    QFETCH(QString, sonBakiye);
    QFETCH(QString, finansBakiye);
    const qint64 no = m_f->musteri("A", "05000000000", "1000");
    const auto g = girdi(no, tutar.toUtf8().constData(), "Nakit", indirim.toUtf8().constData(), "not");
    const auto s = tahsilat ? tahsilat::kaydet(db(), g) : odeme::kaydet(db(), g);
    // The note as stored before cancelling, already carrying any discount text, which the cancel
    // note must keep after its prefix.
    const QString eskiNot = m_f->deger("SELECT Aciklama FROM Finans WHERE FinansNo = ?", {s.finansNo}).toString();
    // Moves the clock so the cancel note's date and time can be told apart from the booking time.
    m_saat->saat().set(QDateTime(QDate(2024, 4, 2), QTime(9, 5, 59)));
    QCOMPARE(ekstre::hareketIptal(db(), s.hareketNo), no);
    QCOMPARE(m_f->bakiye(no), tl(sonBakiye.toUtf8()));
    QVERIFY(!cari::oku(db(), s.hareketNo));
    const auto f = finans::oku(db(), s.finansNo);
    QVERIFY(f);   // the collection or payment row stays with its amounts
    // The cancel note is the cancel time to the minute, a fixed sentence, then the old note.
    QCOMPARE(f->Aciklama, "02.04.2024 09:05 Tarihinde iptal edilmiştir. " + eskiNot);
    QCOMPARE(f->bakiye, tl(finansBakiye.toUtf8()));   // the balance at cancelling, before it was given back
    // The original amount stays in its own column after cancelling, so the row still shows what
    // was booked.
    QCOMPARE(tahsilat ? *f->TahsilatMiktari : *f->OdemeMiktari, tl(tutar.toUtf8()));
}

void TestCariHesap::satisHareketiIptalEdilemez()
{
    const qint64 no = m_f->musteri("A", "05000000000", "0");
    m_f->siparis(no, "75", kSimdi);
    // The fixture's order writes the customer's only movement, so the first row of cariHareketleri
    // is the sale.
    const qint64 h = m_f->deger("SELECT no FROM cariHareketleri").toLongLong();
    try {
        ekstre::hareketIptal(db(), h);
        QFAIL("a sale movement was cancelled");
    } catch (const Ret &e) {
        // A sale movement is refused with the type message, and the balance of 75 and the movement
        // stay.
        QCOMPARE(e.mesaj(), ekstre::Mesaj::SilmeTipi);
    }
    QCOMPARE(m_f->bakiye(no), tl("75"));
    QCOMPARE(m_f->sayi("cariHareketleri"), 1);
}

void TestCariHesap::iptalNotuAlanaSigar()
{
    const qint64 no = m_f->musteri("A", "05000000000", "0");
    // A 235-character note; with the 45-character cancel prefix it would reach 280, over the 255
    // the field holds.
    const QString uzun(255 - 20, QChar(u'ş'));
    parahareketi::Girdi g = girdi(no, "5", "Nakit");
    g.aciklama = uzun;
    const auto s = odeme::kaydet(db(), g);
    ekstre::hareketIptal(db(), s.hareketNo);
    const QString yeni = finans::oku(db(), s.finansNo)->Aciklama;
    // The cancelled note is cut to exactly 255 characters while its date prefix is kept whole.
    QCOMPARE(yeni.size(), 255);
    // The clock was not moved here, so the prefix carries the fixed time 15.03.2024 14:30.
    QVERIFY(yeni.startsWith("15.03.2024 14:30 Tarihinde iptal edilmiştir. "));
    QCOMPARE(m_f->bakiye(no), tl("0"));
}

void TestCariHesap::ekstreTarihleri_data()
{
    QTest::addColumn<QDate>("bas");
    QTest::addColumn<QDate>("bit");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QString>("alan");
    const QDate bugun = kSimdi.date();
    using namespace ekstre;
    // Dates are checked against the day passed in as today, not against the clock.
    QTest::newRow("son 30 gün") << bugun.addDays(-30) << bugun << QString() << QString();
    // Tomorrow is still accepted for both ends; only two or more days ahead is refused.
    QTest::newRow("yarın olabilir") << bugun.addDays(1) << bugun.addDays(1) << QString() << QString();
    QTest::newRow("başlangıç öbür gün") << bugun.addDays(2) << bugun << Mesaj::BaslangicGelecek << Alan::Tarih1;
    QTest::newRow("bitiş öbür gün") << bugun << bugun.addDays(2) << Mesaj::BitisGelecek << Alan::Tarih2;
    // When both dates are in the future, the start date is reported first.
    QTest::newRow("ikisi de ileride") << bugun.addDays(3) << bugun.addDays(2) << Mesaj::BaslangicGelecek
                                      << Alan::Tarih1;
    // A start after the end is reported on the end date's field.
    QTest::newRow("ters sıra") << bugun << bugun.addDays(-1) << Mesaj::BaslangicSonra << Alan::Tarih2;
}

void TestCariHesap::ekstreTarihleri()
{
    QFETCH(QDate, bas);
    QFETCH(QDate, bit);
    QFETCH(QString, mesaj);
    QFETCH(QString, alan);
    const auto d = ekstre::tarihleriDenetle(bas, bit, kSimdi.date());
    QCOMPARE(d.tamam(), mesaj.isEmpty());
    QCOMPARE(d.mesaj(), mesaj);
    QCOMPARE(d.alan(), alan);
}

void TestCariHesap::raporAraligi_data()
{
    QTest::addColumn<bool>("bas");
    QTest::addColumn<bool>("bit");
    QTest::addColumn<QDate>("t1");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<bool>("aralik");
    const QDate d = kSimdi.date().addDays(-30);
    // Neither date chosen means the whole account: the check passes and no range is returned.
    QTest::newRow("ikisi de boş: bütün hesap") << false << false << d << QString() << false;
    // One date chosen without the other is refused, naming the empty one.
    QTest::newRow("yalnız başlangıç") << true << false << d << ekstre::Mesaj::BitisBos << false;
    QTest::newRow("yalnız bitiş") << false << true << d << ekstre::Mesaj::BaslangicBos << false;
    // Both chosen with the start 30 days back yields a range from t1 to the given end date.
    QTest::newRow("ikisi de seçili") << true << true << d << QString() << true;
    // A start of tomorrow is after the end of today, so the order message is given even though
    // tomorrow alone is allowed.
    QTest::newRow("seçili ama ters") << true << true << kSimdi.date().addDays(1) << ekstre::Mesaj::BaslangicSonra << false;
}

void TestCariHesap::raporAraligi()
{
    QFETCH(bool, bas);
    QFETCH(bool, bit);
    QFETCH(QDate, t1);
    QFETCH(QString, mesaj);
    QFETCH(bool, aralik);
    // The last two arguments are the end date and today; both are the fixed date here.
    const auto r = ekstre::raporAraligi(bas, bit, t1, kSimdi.date(), kSimdi.date());
    QCOMPARE(r.mesaj(), mesaj);
    QCOMPARE(r.tamam(), mesaj.isEmpty());
    // A result can pass and still carry no range, which is the whole-account case.
    QCOMPARE(r.tamam() && r->has_value(), aralik);
    if (aralik) {
        QCOMPARE((*r)->bas, t1);
        QCOMPARE((*r)->bit, kSimdi.date());
    }
}

void TestCariHesap::ekstreToplamlariMusteriNumarasiyla()
{
    // Two customers of the same name (one per telephone): neither sees the other's movements.
    const qint64 a = m_f->musteri("ALİ KOÇ", "05001110000", "0");
    // Same name, different telephone: two distinct customers whose rows must be kept apart by
    // customer number.
    const qint64 b = m_f->musteri("ALİ KOÇ", "05002220000", "0");
    const QDate bugun = kSimdi.date();
    // Each call books a movement of the given type and day; the last three amounts are credit,
    // debit and, for sales, the sale amount.
    m_f->hareket(a, "SATIŞ İŞLEM", bugun.addDays(-40), "0", "0", "100");
    m_f->hareket(a, "SATIŞ İŞLEM", bugun.addDays(-30), "0", "0", "50");
    m_f->hareket(a, "Tahsilat", bugun, "30", "0");
    m_f->hareket(a, "Ödeme", bugun, "0", "7,25");
    m_f->hareket(b, "SATIŞ İŞLEM", bugun, "0", "0", "999");
    m_f->hareket(b, "Tahsilat", bugun, "111", "0");

    // Without a range all four of a's movements count: credit 30, debit 7,25, sale total 100 + 50
    // = 150; b's 999 and 111 are left out.
    const auto t = cari::toplamlar(db(), a);
    QCOMPARE(t.adet, 4);
    QCOMPARE(t.alacak, tl("30"));
    QCOMPARE(t.borc, tl("7,25"));
    QCOMPARE(t.hizmet, tl("150"));
    // Both ends of a range are in it.
    const auto s = cari::toplamlar(db(), a, cari::Aralik{bugun.addDays(-30), bugun});
    QCOMPARE(s.adet, 3);
    QCOMPARE(s.hizmet, tl("50"));

    cari::HareketListesi l(db(), cari::HareketListesi::Gorunum::Ekstre);
    l.musteri(a, cari::Aralik{bugun.addDays(-30), bugun});
    QCOMPARE(l.rowCount(), 3);
    for (int r = 0; r < l.rowCount(); ++r)
        QCOMPARE(l.alan(r, "MusteriNo").toString(), QString::number(a));
    // Newest day first.
    QCOMPARE(l.index(2, 5).data().toString(), QString("50,00"));
    QCOMPARE(l.index(0, 5).data().toString(), QString());   // no sale amount on a collection
}

void TestCariHesap::excelYerlesimi()
{
    const qint64 a = m_f->musteri("ÇİĞDEM ŞİMŞEK", "05001110000", "0");
    const qint64 b = m_f->musteri("ÇİĞDEM ŞİMŞEK", "05002220000", "0");
    const QDate bugun = kSimdi.date();
    // The last two arguments are the note and the document number stored on the movement.
    m_f->hareket(a, "SATIŞ İŞLEM", bugun.addDays(-2), "0", "0", "1234,5", "7000001 nolu Hizmet.", "7000001");
    m_f->hareket(a, "Tahsilat", bugun.addDays(-1), "160", "0", nullptr, "İndirim:10,00TL x", "1");
    m_f->hareket(a, "Ödeme", bugun, "0", "25,75", nullptr, "iade", "2");
    m_f->hareket(b, "Tahsilat", bugun, "999", "0");

    QTemporaryDir dir;
    const QString yol = dir.filePath("ekstre.xlsx");
    // std::nullopt writes the whole account, with no date range.
    ekstre::excelYaz(db(), a, std::nullopt, yol);
    const test::XlsxSayfa s = test::xlsxOku(yol);
    QVERIFY2(s.ok, qPrintable(s.hata));
    // Row 1 carries the customer's name after the label in C1.
    QCOMPARE(s["C1"].toString(), QString("Müşteri Adı :"));
    QCOMPARE(s["D1"].toString(), QString("ÇİĞDEM ŞİMŞEK"));
    const QStringList basliklar{"Detaylı Tarih", "Hareket Tipi", "İşlem Tipi", "Açıklama",
                                "Alınan(Borç)", "Verilen(Alacak)", "İşlem Tutarı", "Güncel Bakiye"};
    for (int c = 0; c < 8; ++c)
        QCOMPARE(s[QString(QChar('A' + c)) + "2"].toString(), basliklar[c]);
    // Row 3 is left blank between the headings and the movements.
    QVERIFY(!s.hucreler.contains("A3"));
    // Three movements in rows 4 to 6, newest day first, the totals in row 7.
    QCOMPARE(s.sonSatir(), 7);
    // Newest first: the payment from today is in row 4 and the sale from two days back in row 6.
    QCOMPARE(s["B4"].toString(), QString("Ödeme"));
    QCOMPARE(s["B6"].toString(), QString("SATIŞ İŞLEM"));
    QCOMPARE(s["D5"].toString(), QString("İndirim:10,00TL x"));
    // Amounts are written as numeric cells, not text, so the spreadsheet can sum them.
    QCOMPARE(s["E5"].typeId(), QMetaType::Double);   // numbers as numbers
    QCOMPARE(s["E5"].toDouble(), 160.0);
    QCOMPARE(s["F4"].toDouble(), 25.75);
    QCOMPARE(s["G6"].toDouble(), 1234.5);
    // An empty amount leaves its cell out altogether rather than writing zero.
    QVERIFY(!s.hucreler.contains("G4"));             // no sale amount on a payment
    // A date-time value: days since 1900 with the time as a fraction, shown through a format.
    const double gun = QDate(1899, 12, 30).daysTo(bugun.addDays(-2)) + 0.5;
    QCOMPARE(s["A6"].toDouble(), gun);
    // A nonzero style index means the cell has a format, so the serial number is shown as a date.
    QVERIFY(s.stiller.value("A6") != 0);
    // The totals row sums only customer a's rows, so b's 999 collection does not appear.
    QCOMPARE(s["D7"].toString(), QString("TOPLAM :"));
    QCOMPARE(s["E7"].toDouble(), 160.0);
    QCOMPARE(s["F7"].toDouble(), 25.75);
    QCOMPARE(s["G7"].toDouble(), 1234.5);
    // Columns fitted to their content.
    QVERIFY(s.genislikler.value(4) >= QString("İndirim:10,00TL x").size());
    QVERIFY(s.genislikler.value(2) >= QString("SATIŞ İŞLEM").size());

    // A range limits the rows.
    ekstre::excelYaz(db(), a, cari::Aralik{bugun, bugun}, yol);
    const test::XlsxSayfa r = test::xlsxOku(yol);
    // A one-day range keeps only today's payment in row 4, with the totals moving up to row 5.
    QCOMPARE(r.sonSatir(), 5);
    QCOMPARE(r["D5"].toString(), QString("TOPLAM :"));
    QCOMPARE(r["F5"].toDouble(), 25.75);

    // A folder that cannot be written: a message, and no file.
    const auto yazilamadi = dene([&] { ekstre::excelYaz(db(), a, std::nullopt, dir.filePath("yok/ekstre.xlsx")); });
    QVERIFY(yazilamadi.reddedildi());
    QVERIFY(!yazilamadi.mesaj().isEmpty());
}

void TestCariHesap::musteriSilme_data()
{
    QTest::addColumn<QString>("bakiye");
    QTest::addColumn<bool>("silinir");
    // A zero balance and an empty one both allow deletion.
    QTest::newRow("sıfır") << "0" << true;
    QTest::newRow("boş") << "" << true;
    // Any nonzero balance, even one kuruş owed or a negative balance, blocks deletion with the
    // same message.
    QTest::newRow("borçlu") << "0,01" << false;
    QTest::newRow("alacaklı") << "-5" << false;
}

void TestCariHesap::musteriSilme()
{
    QFETCH(QString, bakiye);
    QFETCH(bool, silinir);
    const QByteArray b = bakiye.toUtf8();
    const qint64 no = m_f->musteri("A", "05000000000", bakiye.isEmpty() ? nullptr : b.constData());
    m_f->hareket(no, "Tahsilat", kSimdi.date(), "5", "0");
    // silmeDenetle signals a refusal by throwing, so dene turns a pass into an empty message.
    QCOMPARE(dene([&] { cariler::silmeDenetle(db(), no); }).mesaj(),
             silinir ? QString() : cariler::Mesaj::AktifTahsilatOdeme);
    // musteriSil reports with a bool whether the customer row was removed.
    QCOMPARE(cariler::musteriSil(db(), no), silinir);
    QCOMPARE(m_f->sayi("Musteriler"), silinir ? 0 : 1);
    // The collection booked before the deletion stays even when the customer row is removed.
    QCOMPARE(m_f->sayi("cariHareketleri"), 1);   // its movements stay either way
}

void TestCariHesap::karaListe()
{
    const qint64 no = m_f->musteri("A", "05000000000", "0");
    // The black-list flag is stored in the BabaAdi column as "1" for on and "0" for off.
    cariler::karaListe(db(), no, true);
    QCOMPARE(m_f->deger("SELECT BabaAdi FROM Musteriler").toString(), QString("1"));
    QVERIFY(musteriler::oku(db(), no)->karaListede());
    cariler::karaListe(db(), no, false);
    QCOMPARE(m_f->deger("SELECT BabaAdi FROM Musteriler").toString(), QString("0"));
    QVERIFY(!musteriler::oku(db(), no)->karaListede());
}

void TestCariHesap::adAramasi_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QStringList>("bulunan");
    // Matches anywhere in the name, and results come back ordered by name.
    QTest::newRow("parça") << "YIL" << QStringList{"AHMET YILMAZ", "IŞIL YILDIZ"};
    // Lower-case dotless ı matches upper-case I, so the search folds case by Turkish rules.
    QTest::newRow("küçük harf") << "yıl" << QStringList{"AHMET YILMAZ", "IŞIL YILDIZ"};
    QTest::newRow("noktalı i") << "şi" << QStringList{"ŞİMŞEK ALİ"};
    // An apostrophe in the search text is matched as a plain character.
    QTest::newRow("tırnak") << "O'NEİL" << QStringList{"JOHN O'NEİL"};
    // The underscore is matched literally, not as a one-character wildcard, so "AHMET" does not
    // match.
    QTest::newRow("alt çizgi harf tutmaz") << "A_M" << QStringList{};
    QTest::newRow("bulunmayan") << "ZZZ" << QStringList{};
}

void TestCariHesap::adAramasi()
{
    QFETCH(QString, metin);
    QFETCH(QStringList, bulunan);
    for (const char *ad : {"IŞIL YILDIZ", "AHMET YILMAZ", "ŞİMŞEK ALİ", "JOHN O'NEİL", "mehmet küçük"})
        m_f->musteri(QString::fromUtf8(ad), "05000000000", "0");
    musteriler::MusteriListesi l(db(), musteriler::MusteriListesi::Gorunum::CariListesi);
    l.adIle(metin);
    QStringList adlar;
    for (int r = 0; r < l.rowCount(); ++r)
        adlar << l.alan(r, "AdiSoyadi").toString();
    QCOMPARE(adlar, bulunan);
}

void TestCariHesap::telefonAramasiVeSiralar()
{
    // Balances 1234,5, -2 and none, so the last column can show thousands, a minus sign and an
    // empty cell.
    const qint64 a = m_f->musteri("B", "05321110000", "1234,5");
    const qint64 b = m_f->musteri("A", "05441110000", "-2");
    const qint64 c = m_f->musteri("C", "05320000000", nullptr);
    musteriler::MusteriListesi l(db(), musteriler::MusteriListesi::Gorunum::CariListesi);
    auto nolar = [&] {
        QList<qint64> out;
        for (int r = 0; r < l.rowCount(); ++r)
            out << l.musteriNo(r);
        return out;
    };
    // "111" appears in a's and b's numbers only; the default order is by name, and b is named "A".
    l.telefonIle("111");
    QCOMPARE(nolar(), (QList<qint64>{b, a}));   // by name
    l.telefonIle("111", true);
    // The second argument orders by telephone: 0532... comes before 0544..., so a is first.
    QCOMPARE(nolar(), (QList<qint64>{a, b}));   // by telephone
    l.telefonIle("%");                            // "%" in the search matches any text
    QCOMPARE(l.rowCount(), 3);
    // c was created last, so newest-to-oldest gives c, b, a.
    l.hepsiYenidenEskiye();
    QCOMPARE(nolar(), (QList<qint64>{c, b, a}));
    l.hepsiAdaGore();
    QCOMPARE(nolar(), (QList<qint64>{b, a, c}));
    // Shows only the customer with that number.
    l.numarayla(a);
    QCOMPARE(nolar(), QList<qint64>{a});
    // The grid's columns: CARİ NO, ADI SOYADI, TELEFON, BORÇ/BAKİYE.
    l.hepsiAdaGore();
    QCOMPARE(l.headerData(3, Qt::Horizontal).toString(), QString("BORÇ/BAKİYE"));
    // Balances are shown with a dot for thousands and a comma with two decimals.
    QCOMPARE(l.index(1, 3).data().toString(), QString("1.234,50"));
    QCOMPARE(l.index(0, 3).data().toString(), QString("-2,00"));
    QCOMPARE(l.index(2, 3).data().toString(), QString());   // an empty balance shows nothing
    // Column 0 holds the customer number as a number.
    QCOMPARE(l.index(1, 0).data().toLongLong(), a);
}

void TestCariHesap::gecmisSatisFisi()
{
    const qint64 no = m_f->musteri("FATMA KURT", "05550001122", "0");
    // Two lines: 2 × 100 = 200 and 1,5 × 50 = 75, totalling the order's 275; "ACELE" and "25" are
    // extra order fields that appear in the receipt at positions 6 and 7.
    const qint64 hizmet = m_f->siparis(no, "275", QDateTime(QDate(2024, 3, 1), QTime(10, 15)),
                                       {{"FINDIK KIRMA", "2", "100"}, {"ELEME", "1,5", "50"}}, "ACELE", "25");
    const qint64 satis = m_f->deger("SELECT no FROM cariHareketleri").toLongLong();
    const qint64 tah = tahsilat::kaydet(db(), girdi(no, "10", "Nakit")).hareketNo;

    // The order number is read from the front of a sale movement's "… nolu Hizmet." note; a
    // discount note yields none.
    QCOMPARE(cariler::siparisNoAciklamadan("7000003 nolu Hizmet."), std::optional<qint64>(7000003));
    QVERIFY(!cariler::siparisNoAciklamadan("İndirim:5,00TL").has_value());

    // A collection movement has no order to print, so it is refused.
    QCOMPARE(dene([&] { return cariler::satisFisiHazirla(db(), tah); }).mesaj(), cariler::Mesaj::SadeceIslem);
    // A row left in gecici_uretim_hizmet means another sale is being worked on; preparing is
    // refused and Tablo3 must stay empty.
    calistir(db(), "INSERT INTO gecici_uretim_hizmet (IslemAdi, miktar, fiyat, tutar) VALUES ('X', 10000, 10000, 10000)");
    QCOMPARE(dene([&] { return cariler::satisFisiHazirla(db(), satis); }).mesaj(), cariler::Mesaj::AcikIslem);
    QCOMPARE(m_f->sayi("Tablo3"), 0);
    calistir(db(), "DELETE FROM gecici_uretim_hizmet");

    // Preparing fills Tablo3 with the receipt header and refills gecici_uretim_hizmet with the
    // order's two lines, and returns the same fields it stored.
    const QStringList f = cariler::satisFisiHazirla(db(), satis);
    const QStringList t3 = fistamponu::satirlar(db()).value(0);
    QCOMPARE(t3, f);
    QCOMPARE(t3[0], QString("FATMA KURT"));
    QCOMPARE(t3[1], QString("05550001122"));
    QCOMPARE(t3[4], QString::number(hizmet));
    QCOMPARE(t3[6], QString("ACELE"));
    QCOMPARE(t3[7], QString("25"));
    QCOMPARE(t3[8], QString("275"));
    QCOMPARE(t3[9], QString("01.03.2024 10:15"));
    QCOMPARE(m_f->sayi("gecici_uretim_hizmet"), 2);
    // ELEME's line total is 1,5 × 50 = 75, stored as the raw integer of the money type.
    QCOMPARE(m_f->deger("SELECT tutar FROM gecici_uretim_hizmet WHERE IslemAdi = 'ELEME'").toLongLong(),
             tl("75").raw());
    // Cleaning empties both the receipt header table and the line table.
    cariler::satisFisiTemizle(db());
    QCOMPARE(m_f->sayi("Tablo3"), 0);
    QCOMPARE(m_f->sayi("gecici_uretim_hizmet"), 0);
}

QTEST_GUILESS_MAIN(TestCariHesap)
#include "tst_cari_hesap.moc"
