// Amounts never wrap: every amount field refuses a value beyond the limit, checked sums refuse
// a total or balance beyond it, and a refusal writes nothing anywhere.
#include "core/ayarlar.h"
#include "core/tutarsiniri.h"
#include "services/money/masraf.h"
#include "services/money/odeme.h"
#include "services/money/tahsilat.h"
#include "services/sale/islemkatalogu.h"
#include "services/sale/siparisgirisi.h"
#include "services/sale/siparistamamla.h"
#include "services/sonuc.h"
#include "storage/gecmis.h"
#include "storage/katalog.h"
#include "storage/sepet.h"
#include "storage/sorgu.h"
#include "support/sunucu_destek.h"
#include "support/testsupport.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace kasa;
namespace st = kasa::siparistamamla;
namespace sg = kasa::siparisgirisi;

namespace {

const QString Tavan = QStringLiteral("1.000.000.000,00");
const QString TavanUstu = QStringLiteral("1.000.000.000,01");
const QString SorundakiTutar = QStringLiteral("600.000.000.000.000");

QString tavan(const char *alan) { return sinir::tavanMesaji(QString::fromUtf8(alan)); }

// Every row of every table the operations may touch, as text: equal before and after a
// refusal means nothing was written.
QString dokum(const QSqlDatabase &db)
{
    QString out;
    for (const char *t : {"Musteriler", "uretim_hizmet", "uretim_hizmette_islemler", "gecici_uretim_hizmet",
                          "cariHareketleri", "Finans", "MasrafGiderler", "YapilacakIslemler", "ozet_siparis",
                          "ozet_finans", "ozet_hareket"}) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t))))
            qFatal("%s okunamadı", t);
        out += QLatin1String(t) + QLatin1Char(':');
        while (q.next()) {
            for (int i = 0; i < q.record().count(); ++i)
                out += q.value(i).toString() + QLatin1Char('|');
            out += QLatin1Char('\n');
        }
    }
    return out;
}

struct Ortam {
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    test::SabitSaat saat{QDateTime(QDate(2026, 3, 9), QTime(14, 30))};
    qint64 islem = 0;       // a catalogue operation at 10 TL
    qint64 satir = 0;       // its basket line, quantity 1
    qint64 musteri = 0;     // a customer owing 100 TL
    QSqlDatabase db() const { return vt.db(); }

    Ortam()
    {
        islem = katalog::ekle(db(), QStringLiteral("YIKAMA"), 1, Money::fromUnits(10), Money::fromUnits(1));
        satir = sg::hizliButon(db(), islem, QStringLiteral("YIKAMA"), QStringLiteral("1"));
        calistir(db(), "INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi, ToplamBorc) VALUES ('ALİ VELİ', '05321234567', ?)",
                 {para(Money::fromUnits(100))});
        musteri = tekDeger(db(), "SELECT MusteriNo FROM Musteriler").toLongLong();
    }

    parahareketi::Girdi para_(const QString &tutar, const QString &indirim = QString()) const
    {
        parahareketi::Girdi g;
        g.musteriNo = musteri;
        g.tutar = tutar;
        g.tip = QStringLiteral("Nakit");
        g.indirim = indirim;
        return g;
    }

    st::Girdi siparis(const QString &toplam, const QString &indirim = QString()) const
    {
        st::Girdi g;
        g.ad = QStringLiteral("ALİ VELİ");
        g.telefon = QStringLiteral("05321234567");
        g.toplamMetni = toplam;
        g.indirimMetni = indirim;
        g.teslimTarihi = QDate(2026, 3, 10);
        return g;
    }
};

enum class Islem {
    HizliButonMiktari, SatirMiktari, SatirFiyati, HucreTutari, SiparisIndirimi, SiparisToplami,
    Tahsilat, TahsilatIndirimi, Odeme, Masraf, KatalogFiyati
};

// Runs one operation with one typed value; the refusal's message, or "" when it went through.
QString calistirIslem(Ortam &o, Islem islem, const QString &metin)
{
    try {
        switch (islem) {
        case Islem::HizliButonMiktari:
            sg::hizliButon(o.db(), o.islem, QStringLiteral("YIKAMA"), metin);
            return {};
        case Islem::SatirMiktari:
            sg::miktarDegistir(o.db(), o.satir, metin);
            return {};
        case Islem::SatirFiyati:
            sg::fiyatDegistir(o.db(), o.satir, metin);
            return {};
        case Islem::HucreTutari:
            sg::hucreDegistir(o.db(), o.satir, sepet::SepetModeli::Tutar, metin);
            return {};
        case Islem::SiparisIndirimi:
            return st::tamamla(o.db(), o.siparis(QStringLiteral("10,00"), metin)).mesaj();
        case Islem::SiparisToplami:
            return st::tamamla(o.db(), o.siparis(metin)).mesaj();
        case Islem::Tahsilat:
            tahsilat::kaydet(o.db(), o.para_(metin));
            return {};
        case Islem::TahsilatIndirimi:
            tahsilat::kaydet(o.db(), o.para_(QStringLiteral("10"), metin));
            return {};
        case Islem::Odeme:
            odeme::kaydet(o.db(), o.para_(metin));
            return {};
        case Islem::Masraf:
            masraf::kaydet(o.db(), QDate(2026, 3, 9), QStringLiteral("KİRA"), QString(), metin);
            return {};
        case Islem::KatalogFiyati:
            islemkatalogu::hucreDegistir(o.db(), o.islem, katalog::KatalogModeli::Fiyat, metin);
            return {};
        }
    } catch (const Ret &e) {
        return e.mesaj();
    } catch (const VeritabaniHatasi &e) {
        return e.mesaj();
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Islem)

class TestTutarSiniri : public QObject {
    Q_OBJECT
private slots:
    void denetimliAritmetik();
    void alanlarSiniriAsanTutariReddeder_data();
    void alanlarSiniriAsanTutariReddeder();
    void sorundakiSira();
    void bakiyeSiniriAsamaz();
    void dogrudanYazilanTutarReddedilir_data();
    void dogrudanYazilanTutarReddedilir();
};

void TestTutarSiniri::denetimliAritmetik()
{
    const Money t = Money::fromRaw(sinir::TavanRaw);
    const Money kurus = Money::fromRaw(100);
    QCOMPARE(sinir::topla(t, Money()), t);
    QVERIFY(!sinir::topla(t, kurus));
    QVERIFY(!sinir::cikar(-t, kurus));
    QCOMPARE(sinir::cikar(t, t), Money());
    // Operands at the ends of 64 bits give a refusal, never a wrapped value.
    const Money en = Money::fromRaw(std::numeric_limits<qint64>::max());
    QVERIFY(!sinir::topla(en, en));
    QVERIFY(!sinir::cikar(Money::fromRaw(std::numeric_limits<qint64>::min()), en));
    QVERIFY(!sinir::carp(en, en));
    QCOMPARE(sinir::carp(Money::fromUnits(2), Money::fromRaw(sinir::TavanRaw / 2)), t);
    QVERIFY(!sinir::carp(Money::fromUnits(3), Money::fromRaw(sinir::TavanRaw / 2)));
    QCOMPARE(tavan("Tutar"), QStringLiteral("\"Tutar\" çok büyük: bir tutar en fazla 1.000.000.000,00 TL olabilir."));
    QCOMPARE(sinir::miktarTavanMesaji(),
             QStringLiteral("\"Miktar\" çok büyük: bir satırın miktarı en fazla 1.000.000 olabilir."));
}

void TestTutarSiniri::alanlarSiniriAsanTutariReddeder_data()
{
    QTest::addColumn<Islem>("islem");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("mesaj");   // "" : accepted
    const QString miktar = sinir::miktarTavanMesaji();
    QTest::newRow("hızlı buton miktarı") << Islem::HizliButonMiktari << SorundakiTutar << miktar;
    QTest::newRow("hızlı buton miktarı taşmaz") << Islem::HizliButonMiktari << "9.223.372.036.854" << miktar;
    QTest::newRow("satır miktarı") << Islem::SatirMiktari << "1.000.000,0001" << miktar;
    QTest::newRow("satır miktarı sınırda") << Islem::SatirMiktari << "1.000.000" << "";
    QTest::newRow("satır fiyatı") << Islem::SatirFiyati << SorundakiTutar << tavan("Fiyat");
    QTest::newRow("satır fiyatı sınırda") << Islem::SatirFiyati << Tavan << "";
    QTest::newRow("hücre tutarı") << Islem::HucreTutari << TavanUstu << tavan("Tutar");
    QTest::newRow("sipariş indirimi eksi") << Islem::SiparisIndirimi << "-922337203685477" << st::Mesaj::IndirimEksi;
    QTest::newRow("sipariş indirimi büyük") << Islem::SiparisIndirimi << TavanUstu << tavan("İndirim");
    QTest::newRow("sipariş toplamı") << Islem::SiparisToplami << TavanUstu << tavan("Toplam");
    QTest::newRow("tahsilat") << Islem::Tahsilat << SorundakiTutar << tavan("Tutar");
    QTest::newRow("tahsilat sınırda") << Islem::Tahsilat << Tavan << "";
    QTest::newRow("tahsilat indirimi eksi") << Islem::TahsilatIndirimi << "-5" << tahsilat::Mesaj::IndirimEksi;
    QTest::newRow("tahsilat indirimi okunmaz") << Islem::TahsilatIndirimi << "5,0,0" << tahsilat::Mesaj::IndirimGecersiz;
    QTest::newRow("tahsilat indirimi büyük") << Islem::TahsilatIndirimi << SorundakiTutar << tavan("İndirim");
    QTest::newRow("tahsilat ve indirimi birlikte") << Islem::TahsilatIndirimi << "999.999.999,99" << tavan("Tutar");
    QTest::newRow("ödeme") << Islem::Odeme << SorundakiTutar << tavan("Tutar");
    QTest::newRow("ödeme bakiyeyi aşırır") << Islem::Odeme << Tavan << tavan("Bakiye");
    QTest::newRow("masraf") << Islem::Masraf << "1000000001" << tavan("Tutar");
    QTest::newRow("masraf sınırda") << Islem::Masraf << "1000000000" << "";
    QTest::newRow("katalog fiyatı") << Islem::KatalogFiyati << TavanUstu << tavan("Fiyat");
}

void TestTutarSiniri::alanlarSiniriAsanTutariReddeder()
{
    QFETCH(Islem, islem);
    QFETCH(QString, metin);
    QFETCH(QString, mesaj);
    Ortam o;
    const QString once = dokum(o.db());
    QCOMPARE(calistirIslem(o, islem, metin), mesaj);
    if (!mesaj.isEmpty())
        QCOMPARE(dokum(o.db()), once);
    else
        QVERIFY(dokum(o.db()) != once);
    QVERIFY(AyarDeposu::okuMetin(Ayar::HizmetNo).isEmpty() || mesaj.isEmpty());
    // The engine holds every stored amount as a whole number within the limit.
    // (On the server the column's own type is a whole number.)
    const QString tamDegil = test::sunucuTesti() ? QStringLiteral("ToplamBorc IS NULL OR pg_typeof(ToplamBorc) <> 'bigint'::regtype")
                                                 : QStringLiteral("typeof(ToplamBorc) <> 'integer'");
    QCOMPARE(tekDeger(o.db(), QStringLiteral("SELECT count(*) FROM Musteriler WHERE (%1) "
                                             "OR abs(ToplamBorc) > ?").arg(tamDegil), {sinir::TavanRaw}).toInt(), 0);
}

// The sequence of the report: two basket lines of 600.000.000.000.000, two such payments, a
// discount of −922337203685477, then the history search.
void TestTutarSiniri::sorundakiSira()
{
    Ortam o;
    const qint64 ikinci = katalog::ekle(o.db(), QStringLiteral("KIRMA"), 2, Money::fromUnits(1), Money::fromUnits(1));
    const QString katalogla = dokum(o.db());
    QCOMPARE(calistirIslem(o, Islem::SatirMiktari, SorundakiTutar), sinir::miktarTavanMesaji());
    QVERIFY_THROWS_EXCEPTION(Ret, sg::hizliButon(o.db(), ikinci, QStringLiteral("KIRMA"), SorundakiTutar));
    QCOMPARE(dokum(o.db()), katalogla);

    // Lines each within the limit, whose sum is not: the order is refused whole.
    QCOMPARE(calistirIslem(o, Islem::SatirFiyati, QStringLiteral("600.000.000")), QString());
    const qint64 s2 = sg::hizliButon(o.db(), ikinci, QStringLiteral("KIRMA"), QStringLiteral("1"));
    sg::fiyatDegistir(o.db(), s2, QStringLiteral("600.000.000"));
    QCOMPARE(sepet::toplam(o.db()), Money::fromUnits(1'200'000'000));
    const QString sepetle = dokum(o.db());
    const auto r = st::tamamla(o.db(), o.siparis(QStringLiteral("1.200.000.000,00")));
    QVERIFY(!r.tamam());
    QCOMPARE(r.mesaj(), tavan("Toplam"));
    const auto r2 = st::tamamla(o.db(), o.siparis(QStringLiteral("0,00")));   // whatever the screen showed
    QCOMPARE(r2.mesaj(), tavan("Toplam"));
    QCOMPARE(dokum(o.db()), sepetle);
    QVERIFY(AyarDeposu::okuMetin(Ayar::HizmetNo).isEmpty());

    // Two payments of the reported size: both refused, the balance an integer as it was.
    for (int i = 0; i < 2; ++i)
        QCOMPARE(calistirIslem(o, Islem::Odeme, SorundakiTutar), tavan("Tutar"));
    QCOMPARE(dokum(o.db()), sepetle);

    // The discount of the report.
    QCOMPARE(st::tamamla(o.db(), o.siparis(QStringLiteral("10,00"), QStringLiteral("-922337203685477"))).mesaj(),
             st::Mesaj::IndirimEksi);
    QCOMPARE(dokum(o.db()), sepetle);

    // A good order, then the history searches and sums work.
    sg::fiyatDegistir(o.db(), s2, QStringLiteral("5"));
    const auto ok = st::tamamla(o.db(), o.siparis(QStringLiteral("600.000.005,00")));
    QVERIFY2(ok.tamam(), qPrintable(ok.mesaj()));
    QCOMPARE(ok->tutar, Money::fromUnits(600'000'005));
    const gecmis::Ozet h = gecmis::ozet(o.db(), gecmis::Arama::musteriAdi(QStringLiteral("ALİ")));
    QCOMPARE(h.fisSayisi, 1);
    QCOMPARE(h.odenmeyen, Money::fromUnits(600'000'005));
    QCOMPARE(gecmis::ozet(o.db(), gecmis::Arama::hepsi()).fisSayisi, 1);
    gecmis::GecmisModeli m(o.db());
    m.goster(gecmis::Arama::fisNo(QStringLiteral("700")));
    QCOMPARE(m.rowCount(), 1);
}

// A balance is an amount too: bookings that would carry it past the limit are refused, and the
// engine's own CHECK refuses a balance raised past it behind the service's back.
void TestTutarSiniri::bakiyeSiniriAsamaz()
{
    Ortam o;
    QCOMPARE(calistirIslem(o, Islem::Odeme, QStringLiteral("999.999.900")), QString());
    QCOMPARE(paraOku(tekDeger(o.db(), "SELECT ToplamBorc FROM Musteriler")), Money::fromRaw(sinir::TavanRaw));
    const QString once = dokum(o.db());
    QCOMPARE(calistirIslem(o, Islem::Odeme, QStringLiteral("0,01")), tavan("Bakiye"));
    // An order on the same customer: the balance step is refused by the column's limit.
    const auto r = st::tamamla(o.db(), o.siparis(QStringLiteral("10,00")));
    QVERIFY(!r.tamam());
    QCOMPARE(r.mesaj(), tavan("Bakiye"));
    QCOMPARE(dokum(o.db()), once);
    // Collecting brings it down again.
    QCOMPARE(calistirIslem(o, Islem::Tahsilat, QStringLiteral("500")), QString());
    QVERIFY(st::tamamla(o.db(), o.siparis(QStringLiteral("10,00"))).tamam());

    QSqlQuery q(o.db());
    QVERIFY(q.exec("UPDATE Musteriler SET ToplamBorc = NULL"));
    QVERIFY(q.exec("UPDATE Musteriler SET ToplamBorc = -10000000000000"));
}

void TestTutarSiniri::dogrudanYazilanTutarReddedilir_data()
{
    QTest::addColumn<QString>("deger");
    QTest::addColumn<bool>("turReddeder");   // on the server the column's type (bigint) refuses it
    QTest::newRow("sınırın üstü") << "10000000000001" << false;
    QTest::newRow("sınırın altı") << "-10000000000001" << false;
    QTest::newRow("kesir") << "1.5" << false;
    QTest::newRow("metin") << "'abc'" << true;
    QTest::newRow("64 biti aşan") << "9.3e18" << true;
}

// Straight SQL past the limit, a fraction, or a text: the engine refuses each, and the
// balance stays as it was.  SQLite, which would store any of them, refuses them by the
// column's CHECK, named for the message; on the server a text or a number past 64 bits is
// refused by the column's type before its CHECK, with the type's own message.
void TestTutarSiniri::dogrudanYazilanTutarReddedilir()
{
    QFETCH(QString, deger);
    QFETCH(bool, turReddeder);
    if (test::sunucuTesti() && deger == QLatin1String("1.5"))
        QSKIP("PostgreSQL rounds a fraction to the bigint column's whole number before any constraint or trigger "
              "sees it: the server's amount columns cannot hold a fraction, and the program writes only whole ones");
    Ortam o;
    const QVariant once = tekDeger(o.db(), "SELECT ToplamBorc FROM Musteriler");
    QSqlQuery q(o.db());
    QVERIFY2(!q.exec(QStringLiteral("UPDATE Musteriler SET ToplamBorc = %1").arg(deger)), qPrintable(deger));
    if (!(test::sunucuTesti() && turReddeder))
        QCOMPARE(hataMetni(q.lastError().databaseText()), tavan("Bakiye"));
    QCOMPARE(tekDeger(o.db(), "SELECT ToplamBorc FROM Musteriler"), once);
}

QTEST_GUILESS_MAIN(TestTutarSiniri)
#include "tst_tutarsiniri.moc"
