// Completing an order: checks, order numbers, the rows written, the single transaction.
#include "core/ayarlar.h"
#include "services/orders/siparistakip.h"
#include "services/sale/siparistamamla.h"
#include "storage/fistamponu.h"
#include "storage/sema.h"
#include "storage/sepet.h"
#include "storage/sorgu.h"
#include "support/sunucu_destek.h"
#include "support/testsupport.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace kasa;
namespace st = kasa::siparistamamla;

namespace {

// Dereferences the parsed value without checking it, so every literal given here must be one
// Money::parse accepts, written with a decimal comma and an optional thousands dot, as in "1,5" or
// "1.234,5".
Money tl(const char *s) { return *Money::parse(QString::fromUtf8(s)); }

void sepeteKoy(const QSqlDatabase &db, const QString &ad, const char *miktar, const char *fiyat)
{
    const Money m = tl(miktar), f = tl(fiyat);
    // The row's total is the exact product computed here, unrounded, so rounding is left for
    // tamamla to do; for example 1,5 × 33,3333 is 49,99995.
    sepet::satirEkle(db, ad, m, f, m.times(f));
}

// Every field of the rows of `tablo` (those `kosul` picks), by the name the schema gives it
// (the server gives its names in lower case).
QList<QVariantMap> satirlar(const QSqlDatabase &db, const char *tablo, const char *kosul = "")
{
    // Every table named by the tests must be known to the schema, because its field list turns the
    // server's names back into the schema's spelling.
    const sema::Tablo *t = sema::tablo(QString::fromLatin1(tablo));
    Q_ASSERT(t);
    // Both the table and the condition are pasted into the SQL text, so kosul must bring its own
    // keyword, such as "WHERE …" or "ORDER BY ID".
    Sorgu q(db, QStringLiteral("SELECT * FROM %1 %2").arg(QLatin1String(tablo), QString::fromUtf8(kosul)));
    q.exec();
    QList<QVariantMap> out;
    while (q.next()) {
        QVariantMap m;
        const QSqlRecord r = q.query().record();
        for (int i = 0; i < r.count(); ++i) {
            // If the schema has no field by that name, the server's name is used as it stands, and
            // lookups by the mixed-case names would then find nothing.
            const sema::Alan *a = t->alan(r.fieldName(i));
            m.insert(a ? a->ad : r.fieldName(i), q.value(i));
        }
        out << m;
    }
    return out;
}

int sayi(const QSqlDatabase &db, const char *tablo)
{
    // Row count of a whole table, used to check what an order did or did not write.
    return tekDeger(db, QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(tablo)).toInt();
}

// Input that passes every check: a name, and an 11-digit telephone beginning with 05; each test
// then overrides only what it studies.
st::Girdi girdi(const QString &ad = QStringLiteral("ALİ VELİ"), const QString &tel = QStringLiteral("05321234567"))
{
    st::Girdi g;
    g.ad = ad;
    g.telefon = tel;
    // The saved total comes from the basket rather than this text. toplamIndirimVeYuvarlama keeps
    // "0,00" here and still gets 90 or 1234,5, so the text only has to parse.
    g.toplamMetni = QStringLiteral("0,00");
    // Stored as TeslimatTarihi at midnight, "2026-03-12 00:00:00".
    g.teslimTarihi = QDate(2026, 3, 12);
    return g;
}

// A fixed moment for every test.
const QDateTime kAn(QDate(2026, 3, 9), QTime(14, 30, 15));

} // namespace

// Each slot creates its own test::GeciciAyarlar and test::GeciciVeritabani, so no slot sees
// another's orders, customers or counter.
class TestSiparisTamamla : public QObject {
    Q_OBJECT
private slots:
    void denetimlerSirayla_data();
    void denetimlerSirayla();
    void siparisSatirlariVeHareket();
    void musteriBulunurYaDaEklenir();
    void toplamIndirimVeYuvarlama();
    void siparisNumarasi();
    void hataOlursaHicbirSeyKalmaz();
    void numaraIptaldenSonraTekrarVerilmez_data();
    void numaraIptaldenSonraTekrarVerilmez();
    void uzunAlanVeritabaniHatasiSayilmaz();
    void fisTamponuAyaraGore_data();
    void fisTamponuAyaraGore();
    void sonFis();
};

// The rows fix the order of the checks by making several fields bad at once and expecting only the
// first check's message.
void TestSiparisTamamla::denetimlerSirayla_data()
{
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("tel");
    QTest::addColumn<QString>("toplam");
    QTest::addColumn<QString>("indirim");
    QTest::addColumn<QString>("mesaj");
    const QString ok = QStringLiteral("05321234567");
    // Everything else is bad too, and still the name is reported, so the name is checked first.
    QTest::newRow("ad bos") << "" << "" << "x" << "x" << st::Mesaj::AdBos;
    QTest::newRow("ad yalniz bosluk") << "   " << ok << "1" << "" << st::Mesaj::AdBos;
    QTest::newRow("telefon bos") << "A" << "" << "1" << "" << st::Mesaj::TelefonBos;
    // A telephone of just "05" counts as empty, not as too short.
    QTest::newRow("telefon 05") << "A" << "05" << "1" << "" << st::Mesaj::TelefonBos;
    QTest::newRow("10 hane") << "A" << "0532123456" << "1" << "" << st::Mesaj::Telefon11Hane;
    QTest::newRow("12 hane") << "A" << "053212345678" << "1" << "" << st::Mesaj::Telefon11Hane;
    // The total "x" is unreadable too, but the prefix message wins, so the telephone is checked in
    // full before the total.
    QTest::newRow("15 ile") << "A" << "15321234567" << "x" << "" << st::Mesaj::Telefon05;
    // An unreadable total is reported before an unreadable discount.
    QTest::newRow("toplam okunmaz") << "A" << ok << "1,2,3" << "abc" << st::Mesaj::ToplamGecersiz;
    QTest::newRow("indirim okunmaz") << "A" << ok << "1.234,50" << "abc" << st::Mesaj::IndirimGecersiz;
    // Surrounding spaces in the discount are accepted, and a total may carry a thousands dot.
    QTest::newRow("gecer") << "A" << ok << "1.234,50" << " 10,5 " << QString();
    QTest::newRow("bos indirim gecer") << "A" << ok << "0,00" << "  " << QString();
}

void TestSiparisTamamla::denetimlerSirayla()
{
    QFETCH(QString, ad);
    QFETCH(QString, tel);
    QFETCH(QString, toplam);
    QFETCH(QString, indirim);
    QFETCH(QString, mesaj);
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    // One basket row, so that a refusal can be seen to leave the basket as it was.
    sepeteKoy(vt.db(), "YIKAMA", "1", "10");
    st::Girdi g = girdi(ad, tel);
    g.toplamMetni = toplam;
    g.indirimMetni = indirim;
    const auto r = st::tamamla(vt.db(), g);
    QCOMPARE(r.tamam(), mesaj.isEmpty());
    QCOMPARE(r.mesaj(), mesaj);
    QCOMPARE(r.reddedildi(), !mesaj.isEmpty());
    // A refused order writes nothing and keeps the basket.
    const int beklenen = mesaj.isEmpty() ? 1 : 0;
    QCOMPARE(sayi(vt.db(), "uretim_hizmet"), beklenen);
    QCOMPARE(sayi(vt.db(), "Musteriler"), beklenen);
    QCOMPARE(sayi(vt.db(), "cariHareketleri"), beklenen);
    // Success empties the basket, and refusal keeps its one row.
    QCOMPARE(sayi(vt.db(), "gecici_uretim_hizmet"), 1 - beklenen);
    // The order-number counter is written only when an order is actually saved.
    QCOMPARE(AyarDeposu::okuMetin(Ayar::HizmetNo).isEmpty(), !beklenen);
}

void TestSiparisTamamla::siparisSatirlariVeHareket()
{
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    // Fixes the clock so that every date column can be compared as exact text.
    test::SabitSaat saat(kAn);
    sepeteKoy(vt.db(), "YIKAMA", "2", "50");
    // The second line's total, 49,99995, exercises rounding to whole kuruş.
    sepeteKoy(vt.db(), QString::fromUtf8("KIRMA İŞLEMİ"), "1,5", "33,3333");
    st::Girdi g = girdi();
    g.toplamMetni = QStringLiteral("149,99");   // what the screen shows
    g.siparisNotu = QStringLiteral("ACELE");
    g.kullaniciAdi = QStringLiteral("KASA1");
    g.kullaniciTipi = QStringLiteral("YÖNETİCİ");
    const auto r = st::tamamla(vt.db(), g);
    QVERIFY2(r.tamam(), qPrintable(r.mesaj()));
    // The first number given on an empty database.
    QCOMPARE(r->hizmetNo, 7000001);
    QCOMPARE(r->tutar, tl("150"));   // 100 + 49,99995 to two decimals

    const auto o = satirlar(vt.db(), "uretim_hizmet");
    QCOMPARE(o.size(), 1);
    const QVariantMap &s = o.first();
    QCOMPARE(s["SiparisNotu"].toString(), QStringLiteral("ACELE"));
    QCOMPARE(s["HizmetNo"].toLongLong(), 7000001);
    QCOMPARE(s["MusteriNo"].toLongLong(), r->musteriNo);
    QCOMPARE(s["MusteriAdi"].toString(), QString::fromUtf8("ALİ VELİ"));
    QCOMPARE(s["MusteriTelefon"].toString(), QStringLiteral("05321234567"));
    // Money columns hold Money's raw integer, so they are compared with raw() and not as decimals.
    QCOMPARE(s["Tutar"].toLongLong(), tl("150").raw());
    // With no discount typed, the column holds 0.
    QCOMPARE(s["indirim"].toLongLong(), 0);
    QCOMPARE(s["ParaAlindi"].toInt(), 0);
    QCOMPARE(s["Hazir"].toInt(), 0);
    QCOMPARE(s["Teslimat"].toInt(), 0);
    QCOMPARE(s["SMS"].toInt(), 0);
    QCOMPARE(s["islemTipi"].toString(), QString::fromUtf8("İŞLEM"));
    QCOMPARE(s["VerilisTarihi"].toString(), QStringLiteral("2026-03-09 14:30:15"));
    // Tarih is the order day at midnight, while VerilisTarihi keeps the full time.
    QCOMPARE(s["Tarih"].toString(), QStringLiteral("2026-03-09 00:00:00"));
    QCOMPARE(s["TeslimatTarihi"].toString(), QStringLiteral("2026-03-12 00:00:00"));
    // One year after the order day: 2026-03-09 becomes 2027-03-09.
    QCOMPARE(s["TamamlamaTarihi"].toString(), QStringLiteral("2027-03-09 00:00:00"));
    QCOMPARE(s["KullaniciAdi"].toString(), QStringLiteral("KASA1"));
    // Payment columns are left NULL when the order is created.
    for (const char *bos : {"FindikMiktari", "nakit", "kart", "borc"})
        QVERIFY2(s[bos].isNull(), bos);

    const auto h = satirlar(vt.db(), "cariHareketleri");
    QCOMPARE(h.size(), 1);
    const QVariantMap &m = h.first();
    QCOMPARE(m["Tarih"].toString(), QStringLiteral("2026-03-09 00:00:00"));
    QCOMPARE(m["DetayliTarih"].toString(), QStringLiteral("2026-03-09 14:30:15"));
    QCOMPARE(m["SatisNo"].toString(), QStringLiteral("7000001"));
    // The movement books neither debit nor credit; the amount goes to HizmetTutar instead.
    QCOMPARE(m["Borc"].toLongLong(), 0);
    QCOMPARE(m["Alacak"].toLongLong(), 0);
    QCOMPARE(m["HizmetTutar"].toLongLong(), tl("150").raw());
    QCOMPARE(m["islemTipi"].toString(), QString::fromUtf8("İŞLEM"));
    QCOMPARE(m["HareketTipi"].toString(), QString::fromUtf8("SATIŞ İŞLEM"));
    QCOMPARE(m["Aciklama"].toString(), QStringLiteral("7000001 nolu Hizmet."));
    // The customer's balance after this order; the customer is new, so 0 + 150 = 150.
    QCOMPARE(m["Bakiye"].toLongLong(), tl("150").raw());
    QCOMPARE(m["MusteriAdi"].toString(), QString::fromUtf8("ALİ VELİ"));
    QCOMPARE(m["MusteriNo"].toString(), QString::number(r->musteriNo));
    QCOMPARE(m["KullaniciTuru"].toString(), QString::fromUtf8("YÖNETİCİ"));
    QCOMPARE(m["KullaniciAdi"].toString(), QStringLiteral("KASA1"));
    QVERIFY(m["BelgeNo"].isNull());

    // Ordered by ID, so the rows come back in the order the basket lines were added.
    const auto l = satirlar(vt.db(), "uretim_hizmette_islemler", "ORDER BY ID");
    QCOMPARE(l.size(), 2);
    QCOMPARE(l[0]["IslemAdi"].toString(), QStringLiteral("YIKAMA"));
    QCOMPARE(l[0]["miktar"].toLongLong(), tl("2").raw());
    QCOMPARE(l[0]["fiyat"].toLongLong(), tl("50").raw());
    QCOMPARE(l[0]["tutar"].toLongLong(), tl("100").raw());
    QCOMPARE(l[1]["IslemAdi"].toString(), QString::fromUtf8("KIRMA İŞLEMİ"));
    QCOMPARE(l[1]["tutar"].toLongLong(), tl("50").raw());   // 1,5 x 33,3333 = 49,99995 -> 50,0000
    for (const auto &x : l) {
        QCOMPARE(x["HizmetNo"].toLongLong(), 7000001);
        QCOMPARE(x["tarih"].toString(), QStringLiteral("2026-03-09 00:00:00"));
        QCOMPARE(x["DetayliTarih"].toString(), QStringLiteral("2026-03-09 14:30:15"));
    }
    QCOMPARE(sayi(vt.db(), "gecici_uretim_hizmet"), 0);
    QCOMPARE(AyarDeposu::okuMetin(Ayar::HizmetNo), QStringLiteral("7000001"));
}

void TestSiparisTamamla::musteriBulunurYaDaEklenir()
{
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    // Customer 40 already owes 25, so the first order here should bring the balance to 35.
    calistir(vt.db(), "INSERT INTO Musteriler (MusteriNo, AdiSoyadi, TelefonNumarasi, ToplamBorc, BabaAdi) "
                      "VALUES (40, 'ALİ VELİ', '05321234567', ?, '1')",
             {para(tl("25"))});
    // The same telephone under a different-case name; the case-sensitive match must still choose
    // 40 for "ALİ VELİ".
    calistir(vt.db(), "INSERT INTO Musteriler (MusteriNo, AdiSoyadi, TelefonNumarasi, ToplamBorc) "
                      "VALUES (41, 'Ali Veli', '05321234567', 0)");

    struct Durum {
        const char *ad;
        const char *tel;
        const char *tutar;
        qint64 musteri;     // 0 = a new customer
        const char *bakiye;
    };
    // The blacklist is not looked at; name and telephone compare whole and with case.
    const Durum durumlar[] = {
        {"ALİ VELİ", "05321234567", "10", 40, "35"},
        {"ALİ VELİ", "05321234567", "5", 40, "40"},
        {"ALİ VELİ", "05329999999", "7", 0, "7"},
        {"ALİ VEL", "05321234567", "3", 0, "3"},
    };
    int yeni = 0;
    // The balances build up 25+10=35, then 35+5=40. A different telephone or a shortened name
    // makes a fresh customer, whose balance is just that order: 7, then 3.
    for (const Durum &d : durumlar) {
        // Success empties the basket, so each order holds only the row added on this pass.
        sepeteKoy(vt.db(), "X", "1", d.tutar);
        const auto r = st::tamamla(vt.db(), girdi(QString::fromUtf8(d.ad), QString::fromLatin1(d.tel)));
        QVERIFY2(r.tamam(), qPrintable(r.mesaj()));
        QCOMPARE(r->yeniMusteri, d.musteri == 0);
        if (d.musteri)
            QCOMPARE(r->musteriNo, d.musteri);
        else
            ++yeni;
        QCOMPARE(r->bakiye, tl(d.bakiye));
        QCOMPARE(paraOku(tekDeger(vt.db(), "SELECT ToplamBorc FROM Musteriler WHERE MusteriNo = ?", {r->musteriNo})),
                 tl(d.bakiye));
        // The newest movement's Bakiye must equal the customer's ToplamBorc just written.
        QCOMPARE(paraOku(tekDeger(vt.db(), "SELECT Bakiye FROM cariHareketleri ORDER BY no DESC LIMIT 1")), tl(d.bakiye));
    }
    // The two customers inserted above, plus one for each row that expected a new customer.
    QCOMPARE(sayi(vt.db(), "Musteriler"), 2 + yeni);
    // A new customer has name, telephone and balance, nothing else.
    const auto m = satirlar(vt.db(), "Musteriler", "WHERE AdiSoyadi = 'ALİ VEL'");
    QCOMPARE(m.size(), 1);
    // Every column outside the four listed must be NULL.
    for (auto it = m.first().cbegin(); it != m.first().cend(); ++it)
        if (!QStringList{"MusteriNo", "AdiSoyadi", "TelefonNumarasi", "ToplamBorc"}.contains(it.key()))
            QVERIFY2(it.value().isNull(), qPrintable(it.key()));
}

void TestSiparisTamamla::toplamIndirimVeYuvarlama()
{
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    struct Durum {
        const char *sepet;      // "" = empty basket
        const char *indirim;
        const char *tutar;
    };
    const Durum durumlar[] = {
        {"1.234,5", "", "1234,5"},
        {"100", "10", "90"},
        {"100", "0,005", "100"},        // 99,995 is shown, and stored, as 100,00
        {"50", "80", "-30"},            // a discount above the total lowers the balance
        {"", "", "0"},                  // an empty basket can be saved
        {"0,3333", "", "0,33"},
    };
    // Every order uses the default name and telephone, so all of them land on one customer, whose
    // ToplamBorc must be the sum of the totals.
    Money borc;
    for (const Durum &d : durumlar) {
        // An empty sepet string adds no row, so that order is saved with an empty basket.
        if (*d.sepet)
            sepeteKoy(vt.db(), "X", "1", d.sepet);
        st::Girdi g = girdi();
        g.indirimMetni = QString::fromUtf8(d.indirim);
        const auto r = st::tamamla(vt.db(), g);
        QVERIFY2(r.tamam(), qPrintable(r.mesaj()));
        QCOMPARE(r->tutar, tl(d.tutar));
        // The discount is stored as it was parsed, for example 0,005 unrounded; an empty discount
        // stores zero.
        QCOMPARE(paraOku(tekDeger(vt.db(), "SELECT indirim FROM uretim_hizmet WHERE HizmetNo = ?", {r->hizmetNo})),
                 *d.indirim ? tl(d.indirim) : Money());
        borc += r->tutar;
    }
    // Rounds half away from zero to two decimals: 99,995 becomes 100, -0,005 becomes -0,01, and
    // 0,0049 falls to 0.
    QCOMPARE(st::kurusaYuvarla(tl("99,995")), tl("100"));
    QCOMPARE(st::kurusaYuvarla(tl("-0,005")), tl("-0,01"));
    QCOMPARE(st::kurusaYuvarla(tl("0,0049")), Money());
    QCOMPARE(paraOku(tekDeger(vt.db(), "SELECT ToplamBorc FROM Musteriler")), borc);
    // Five lines in all, one for each case whose basket was not empty.
    QCOMPARE(tekDeger(vt.db(), "SELECT count(*) FROM uretim_hizmette_islemler").toInt(), 5);
}

void TestSiparisTamamla::siparisNumarasi()
{
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    // Saves one order with the default input and returns the number it was given.
    auto kaydet = [&] {
        const auto r = st::tamamla(vt.db(), girdi());
        if (!r.tamam())
            qWarning() << r.mesaj();
        return r->hizmetNo;
    };
    // An empty database starts at 7000001 whatever the counter says.
    AyarDeposu::yazMetin(Ayar::HizmetNo, QStringLiteral("9000000"));
    QCOMPARE(kaydet(), 7000001);
    // After the save, the counter holds the number just used.
    QCOMPARE(AyarDeposu::okuMetin(Ayar::HizmetNo), QStringLiteral("7000001"));
    QCOMPARE(kaydet(), 7000002);

    // Counter gone: one above the greatest number of orders and order lines together.
    calistir(vt.db(), "INSERT INTO uretim_hizmette_islemler (HizmetNo, IslemAdi) VALUES (7000050, 'ESKİ')");
    AyarDeposu::yazMetin(Ayar::HizmetNo, QString());
    // 7000050 is the largest number in either table, so the next order gets 7000051.
    QCOMPARE(kaydet(), 7000051);

    // Counter behind the database: the next free number, the customer booked once.
    calistir(vt.db(), "INSERT INTO uretim_hizmet (HizmetNo) VALUES (7000052), (7000053)");
    const Money onceki = paraOku(tekDeger(vt.db(), "SELECT ToplamBorc FROM Musteriler"));
    sepeteKoy(vt.db(), "X", "1", "10");
    // 7000052 and 7000053 are taken, so the order gets 7000054.
    QCOMPARE(kaydet(), 7000054);
    QCOMPARE(AyarDeposu::okuMetin(Ayar::HizmetNo), QStringLiteral("7000054"));
    QCOMPARE(paraOku(tekDeger(vt.db(), "SELECT ToplamBorc FROM Musteriler")), onceki + tl("10"));
    // Four movements, one each for 7000001, 7000002, 7000051 and 7000054; the rows inserted by
    // hand add none.
    QCOMPARE(tekDeger(vt.db(), "SELECT count(*) FROM cariHareketleri").toInt(), 4);

    // A counter that is not a number: the numbering goes on from the tables.
    AyarDeposu::yazMetin(Ayar::HizmetNo, QStringLiteral("yedi"));
    // Continues from 7000054 in the tables.
    QCOMPARE(kaydet(), 7000055);
}

void TestSiparisTamamla::hataOlursaHicbirSeyKalmaz()
{
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    // An existing customer who owes 25, so the failing first step is an UPDATE of this row.
    calistir(vt.db(), "INSERT INTO Musteriler (MusteriNo, AdiSoyadi, TelefonNumarasi, ToplamBorc) "
                      "VALUES (7, 'ALİ VELİ', '05321234567', ?)",
             {para(tl("25"))});
    sepeteKoy(vt.db(), "YIKAMA", "2", "50");
    sepeteKoy(vt.db(), "KIRMA", "1", "5");
    // Receipts are switched on and the receipt buffer holds an earlier order, so a rollback can be
    // seen to leave that buffer untouched.
    AyarDeposu::yazMetin(Ayar::TamamlaSatisFisi, QStringLiteral("1"));
    fistamponu::doldur(vt.db(), {"ÖNCEKİ", "05000000000", "6999999", "", "1,00", ""});

    // Each write of the order fails in turn: the customer, the order, the movement, a line.
    for (const char *tablo : {"Musteriler", "uretim_hizmet", "cariHareketleri", "uretim_hizmette_islemler"}) {
        // Fires BEFORE UPDATE on Musteriler, since the customer already exists, and BEFORE INSERT
        // on each of the other tables.
        test::bozukTetik(vt.db(), QStringLiteral("bozuk"),
                         QStringLiteral("BEFORE %1 ON \"%2\"")
                             .arg(QLatin1String(qstrcmp(tablo, "Musteriler") == 0 ? "UPDATE" : "INSERT"), QLatin1String(tablo)),
                         QStringLiteral("disk okunamadı"));
        const auto r = st::tamamla(vt.db(), girdi());
        // Removed before the checks, so a failed assertion does not leave the trigger behind for
        // the next table.
        test::bozukTetigiKaldir(vt.db(), QStringLiteral("bozuk"));
        QVERIFY(r.veritabaniHatasi());
        // The engine's reason, carried inside the general database-error sentence.
        QCOMPARE(r.mesaj(), QString::fromUtf8("Veritabanı hatası oluştu: disk okunamadı"));
        QCOMPARE(sayi(vt.db(), "uretim_hizmet"), 0);
        QCOMPARE(sayi(vt.db(), "cariHareketleri"), 0);
        QCOMPARE(sayi(vt.db(), "uretim_hizmette_islemler"), 0);
        QCOMPARE(paraOku(tekDeger(vt.db(), "SELECT ToplamBorc FROM Musteriler WHERE MusteriNo = 7")), tl("25"));
        // Both basket rows survive each failure.
        QCOMPARE(sayi(vt.db(), "gecici_uretim_hizmet"), 2);
        QCOMPARE(fistamponu::oku(vt.db())->hizmetNo, QStringLiteral("6999999"));
        // No number is used up by a failed attempt.
        QVERIFY(AyarDeposu::okuMetin(Ayar::HizmetNo).isEmpty());
    }
    // And with the fault gone the same order goes through once.
    const auto r = st::tamamla(vt.db(), girdi());
    QVERIFY(r.tamam());
    // The failed attempts used up no number, so this order still gets 7000001.
    QCOMPARE(r->hizmetNo, 7000001);
    // 25 + 100 + 5 = 130, booked only once.
    QCOMPARE(paraOku(tekDeger(vt.db(), "SELECT ToplamBorc FROM Musteriler WHERE MusteriNo = 7")), tl("130"));
}

void TestSiparisTamamla::numaraIptaldenSonraTekrarVerilmez_data()
{
    QTest::addColumn<bool>("sayacSilinir");   // the counter lost between the orders
    QTest::newRow("sayaçla") << false;
    QTest::newRow("sayaç silinmiş") << true;
}

// Complete, cancel, complete: the cancelled order's number and its lines stay its own.
void TestSiparisTamamla::numaraIptaldenSonraTekrarVerilmez()
{
    QFETCH(bool, sayacSilinir);
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    test::SabitSaat saat(kAn);
    for (const char *islem : {"YIKAMA", "KIRMA", "ELEME"})
        sepeteKoy(vt.db(), islem, "1", "10");
    const auto ilk = st::tamamla(vt.db(), girdi());
    QVERIFY(ilk.tamam());
    QCOMPARE(ilk->hizmetNo, 7000001);
    // The only order in the table is the one just saved.
    const qint64 islemID = tekDeger(vt.db(), "SELECT islemID FROM uretim_hizmet").toLongLong();
    // The callback answers true to every call it receives.
    QVERIFY(siparistakip::iptalEt(vt.db(), islemID, [](const QString &, const QString &) { return true; }).iptalEdildi);
    // Cancelling takes the order out of uretim_hizmet.
    QCOMPARE(sayi(vt.db(), "uretim_hizmet"), 0);
    if (sayacSilinir)
        AyarDeposu::yazMetin(Ayar::HizmetNo, QString());

    for (const char *islem : {"YIKAMA", "KIRMA"})
        sepeteKoy(vt.db(), islem, "1", "10");
    const auto ikinci = st::tamamla(vt.db(), girdi());
    QVERIFY(ikinci.tamam());
    // The number 7000001 is not given again, even with the counter cleared.
    QCOMPARE(ikinci->hizmetNo, 7000002);
    QCOMPARE(tekDeger(vt.db(), "SELECT count(*) FROM uretim_hizmette_islemler WHERE HizmetNo = 7000002").toInt(), 2);
    // The cancelled order keeps its three lines under its own number.
    QCOMPARE(tekDeger(vt.db(), "SELECT count(*) FROM uretim_hizmette_islemler WHERE HizmetNo = 7000001").toInt(), 3);

    // Cancel that one too, then a third: still a new number, and no number twice anywhere.
    const qint64 ikinciID = tekDeger(vt.db(), "SELECT islemID FROM uretim_hizmet").toLongLong();
    QVERIFY(siparistakip::iptalEt(vt.db(), ikinciID, [](const QString &, const QString &) { return true; }).iptalEdildi);
    AyarDeposu::yazMetin(Ayar::HizmetNo, QStringLiteral("7000000"));   // a counter behind
    const auto ucuncu = st::tamamla(vt.db(), girdi());
    // Both 7000001 and 7000002 sit in uretim_hizmet_iptal, and the next number is still 7000003.
    QCOMPARE(ucuncu->hizmetNo, 7000003);
    // Three numbers live and cancelled together, and three distinct ones, so no number is used
    // twice.
    QCOMPARE(tekDeger(vt.db(), "SELECT count(*) FROM (SELECT HizmetNo FROM uretim_hizmet UNION ALL "
                               "SELECT HizmetNo FROM uretim_hizmet_iptal) AS n").toInt(), 3);
    QCOMPARE(tekDeger(vt.db(), "SELECT count(DISTINCT HizmetNo) FROM (SELECT HizmetNo FROM uretim_hizmet UNION ALL "
                               "SELECT HizmetNo FROM uretim_hizmet_iptal) AS n").toInt(), 3);
}

// A text too long for its field is the user's to shorten: the message names the field and is
// not called a database error; nothing is written.
void TestSiparisTamamla::uzunAlanVeritabaniHatasiSayilmaz()
{
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    sepeteKoy(vt.db(), "YIKAMA", "1", "10");
    st::Girdi g = girdi();
    // One character over the 255 allowed.
    g.siparisNotu = QString(256, QLatin1Char('x'));
    const auto r = st::tamamla(vt.db(), g);
    QVERIFY(!r.tamam());
    QVERIFY(r.reddedildi());
    QCOMPARE(r.mesaj(), QString::fromUtf8("\"Sipariş Notu\" alanı çok uzun: en fazla 255 karakter olabilir."));
    QCOMPARE(sayi(vt.db(), "uretim_hizmet"), 0);
    QCOMPARE(sayi(vt.db(), "Musteriler"), 0);
    // A refused order keeps its basket.
    QCOMPARE(sayi(vt.db(), "gecici_uretim_hizmet"), 1);
}

void TestSiparisTamamla::fisTamponuAyaraGore_data()
{
    QTest::addColumn<QString>("mod1");
    QTest::addColumn<QString>("mod3");
    QTest::addColumn<bool>("dolu");
    // Receipts are filled when either setting reads "1" or "2"; "4", "3", "x" or no setting fill
    // none.
    QTest::newRow("ayar yok") << QString() << QString() << false;
    QTest::newRow("4 ve 4") << "4" << "4" << false;
    QTest::newRow("1") << "1" << "" << true;
    QTest::newRow("2") << "2" << "4" << true;
    // "2" in the second setting alone is enough.
    QTest::newRow("yalniz ikinci") << "4" << "2" << true;
    QTest::newRow("baska") << "3" << "x" << false;
}

void TestSiparisTamamla::fisTamponuAyaraGore()
{
    QFETCH(QString, mod1);
    QFETCH(QString, mod3);
    QFETCH(bool, dolu);
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    test::SabitSaat saat(kAn);
    // Writing an empty QString for "ayar yok" leaves that setting blank.
    AyarDeposu::yazMetin(Ayar::TamamlaSatisFisi, mod1);
    AyarDeposu::yazMetin(Ayar::TamamlaSatisFisi3, mod3);
    sepeteKoy(vt.db(), "X", "1", "1234,5");
    st::Girdi g = girdi();
    g.siparisNotu = QStringLiteral("NOT");
    const auto r = st::tamamla(vt.db(), g);
    QVERIFY(r.tamam());
    QCOMPARE(r->fisDolduruldu, dolu);
    const auto f = fistamponu::oku(vt.db());
    QCOMPARE(f.has_value(), dolu);
    if (dolu) {
        QCOMPARE(f->musteriAdi, QString::fromUtf8("ALİ VELİ"));
        QCOMPARE(f->telefon, QStringLiteral("05321234567"));
        QCOMPARE(f->hizmetNo, QStringLiteral("7000001"));
        QCOMPARE(f->siparisNotu, QStringLiteral("NOT"));
        // The buffer shows the total with a thousands dot and two decimals, 1234,5 becoming
        // "1.234,50".
        QCOMPARE(f->tutar, QStringLiteral("1.234,50"));
        // Day and time to the minute; the seconds of kAn are dropped.
        QCOMPARE(f->zaman, QStringLiteral("09.03.2026 14:30"));
        // The buffer is one row of Tablo3.
        QCOMPARE(sayi(vt.db(), "Tablo3"), 1);
    }
}

void TestSiparisTamamla::sonFis()
{
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    // With no orders there is nothing to fill, and the table stays empty.
    QVERIFY(!st::sonFisiDoldur(vt.db()));
    QCOMPARE(sayi(vt.db(), "Tablo3"), 0);
    {
        // Each clock lasts only for its own block, so the two orders carry different times.
        test::SabitSaat saat(kAn);
        sepeteKoy(vt.db(), "X", "1", "150,5");
        QVERIFY(st::tamamla(vt.db(), girdi()).tamam());
    }
    {
        test::SabitSaat saat(QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
        sepeteKoy(vt.db(), "X", "1", "1000");
        st::Girdi g = girdi(QStringLiteral("SON"));
        g.siparisNotu = QStringLiteral("İKİNCİ");
        QVERIFY(st::tamamla(vt.db(), g).tamam());
    }
    // The order created last, the total as plain text.
    QVERIFY(st::sonFisiDoldur(vt.db()));
    auto f = fistamponu::oku(vt.db());
    QCOMPARE(f->musteriAdi, QStringLiteral("SON"));
    QCOMPARE(f->hizmetNo, QStringLiteral("7000002"));
    QCOMPARE(f->siparisNotu, QString::fromUtf8("İKİNCİ"));
    // The plain text "1000", unlike the "1.234,50" written when an order is completed.
    QCOMPARE(f->tutar, QStringLiteral("1000"));
    // The expected time here has no time of day, unlike the minute-precise text written at
    // completion.
    QCOMPARE(f->zaman, QStringLiteral("10.03.2026"));
    calistir(vt.db(), "DELETE FROM uretim_hizmet WHERE HizmetNo = 7000002");
    // With the last order deleted, the one before it is used, holding 150,5.
    QVERIFY(st::sonFisiDoldur(vt.db()));
    QCOMPARE(fistamponu::oku(vt.db())->tutar, QStringLiteral("150,5"));
    // Filling again replaces the buffer row instead of adding a second.
    QCOMPARE(sayi(vt.db(), "Tablo3"), 1);
}

// Runs the test without a GUI application.
QTEST_GUILESS_MAIN(TestSiparisTamamla)
#include "tst_siparistamamla.moc"
