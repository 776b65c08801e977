// The customer balance list, the account statement, a customer's collections and payments
// report and the expenses list stream from the database: read a part at a time and laid out
// page by page, they give the very pages the documents gave when every row was read first and
// every page laid out at once, totals included.
#include "core/clock.h"
#include "report/yerlesik.h"
#include "services/admin/isyeri.h"
#include "services/customers/cari_raporlari.h"
#include "services/money/masraf.h"
#include "storage/cari.h"
#include "storage/finans.h"
#include "storage/masraflar.h"
#include "storage/musteriler.h"
#include "support/cari_fixture.h"
#include "support/testsupport.h"

#include <QSqlQuery>
#include <QtTest>

using namespace kasa;
using namespace kasa::rapor;

namespace {

// Compares a page laid out while streaming with the one laid out from the whole table: first the
// page size, then the object count, then each object's text, area, band and style in order. It
// returns a description of the first difference found, or an empty string when the pages match.
QString farki(const HazirSayfa &a, const HazirSayfa &b)
{
    if (a.boyut != b.boyut)
        return QStringLiteral("boyut");
    if (a.nesneler.size() != b.nesneler.size())
        return QStringLiteral("nesne sayısı %1 / %2").arg(a.nesneler.size()).arg(b.nesneler.size());
    for (qsizetype i = 0; i < a.nesneler.size(); ++i) {
        const HazirNesne &x = a.nesneler.at(i), &y = b.nesneler.at(i);
        if (x.metin != y.metin || x.alan != y.alan || x.bant != y.bant || !(x.stil == y.stil))
            return QStringLiteral("nesne %1: \"%2\" / \"%3\"").arg(i).arg(x.metin, y.metin);
    }
    return {};
}

// An absent amount becomes a null QVariant rather than zero, so the layout sees an empty cell just
// as the streamed source would.
QVariant paraDeger(const std::optional<Money> &m) { return m ? QVariant::fromValue(*m) : QVariant(); }

// The documents as they were built before they streamed: every row read into memory first.
Rapor eskiBakiyeListesi(const QSqlDatabase &db)
{
    // Every customer row is added to an in-memory table through the same walk the streamed list
    // uses. The table is then bound under the dataset names the built-in layout expects, together
    // with the business details.
    VeriTablosu t({QStringLiteral("MusteriNo"), QStringLiteral("AdiSoyadi"), QStringLiteral("TelefonNumarasi"),
                   QStringLiteral("FaturaAdresi"), QStringLiteral("ToplamBorc")});
    musteriler::bakiyeListesiniGez(db, [&t](const musteriler::BakiyeSatiri &m) {
        t.satirEkle({m.MusteriNo, m.AdiSoyadi, m.TelefonNumarasi, m.FaturaAdresi, paraDeger(m.ToplamBorc)});
    });
    Rapor r = yerlesik::rapor(QStringLiteral("frxReportMusteriler"));
    r.bagla(QStringLiteral("frxDBDatasetMusteriler"), std::move(t));
    r.bagla(QStringLiteral("frxDBDatasetureticiler"), isyeri::isletmeVerisi(db));
    return r;
}

// Rows come from cari::liste in the order they were written; a null range means the whole history.
Rapor eskiEkstre(const QSqlDatabase &db, qint64 no, const std::optional<cari::Aralik> &aralik)
{
    VeriTablosu t({QStringLiteral("Tarih"), QStringLiteral("DetayliTarih"), QStringLiteral("HareketTipi"),
                   QStringLiteral("islemTipi"), QStringLiteral("Aciklama"), QStringLiteral("Alacak"), QStringLiteral("Borc"),
                   QStringLiteral("HizmetTutar"), QStringLiteral("Bakiye"), QStringLiteral("MusteriAdi"),
                   QStringLiteral("MusteriNo"), QStringLiteral("SatisNo")});
    for (const cari::Hareket &h : cari::liste(db, no, aralik, cari::Sira::KayitSirasi))
        t.satirEkle({h.Tarih, h.DetayliTarih, h.HareketTipi, h.islemTipi, h.Aciklama, QVariant::fromValue(h.Alacak),
                     QVariant::fromValue(h.Borc), paraDeger(h.HizmetTutar), QVariant::fromValue(h.Bakiye), h.MusteriAdi,
                     h.MusteriNo, h.SatisNo});
    Rapor r = yerlesik::rapor(QStringLiteral("frxCariHesapEkstresi"));
    r.bagla(QStringLiteral("frxDBDatasetcarihareketleri"), std::move(t));
    r.bagla(QStringLiteral("frxDBDatasetureticiler"), isyeri::isletmeVerisi(db));
    return r;
}

// Only the expenses dataset is bound; this layout takes no business details.
Rapor eskiGiderListesi(const QSqlDatabase &db, const masraflar::Aralik &aralik)
{
    VeriTablosu t({QStringLiteral("Kimlik"), QStringLiteral("Tarih"), QStringLiteral("GiderAdi"),
                   QStringLiteral("GiderAciklamasi"), QStringLiteral("Miktar")});
    for (const masraflar::Gider &g : masraf::liste(db, aralik))
        t.satirEkle({g.kimlik, g.tarih, g.adi, g.aciklama, QVariant::fromValue(g.miktar)});
    Rapor r = yerlesik::rapor(QStringLiteral("frxReportMASRAFGIDERLER"));
    r.bagla(QStringLiteral("frxDBMASRAFGIDERLERI"), std::move(t));
    return r;
}

// The collections and payments report with the customer's rows read whole, in the order written.
Rapor eskiCariFinans(const QSqlDatabase &db, qint64 no)
{
    // The customer's Finans numbers are read in ascending order, and each record is then read back
    // whole through finans::oku. The customer table gets one row when the customer exists and
    // stays empty otherwise.
    VeriTablosu t({QStringLiteral("FinansNo"), QStringLiteral("Tarih"), QStringLiteral("islemTipi"),
                   QStringLiteral("Aciklama"), QStringLiteral("TahsilatMiktari"), QStringLiteral("OdemeMiktari"),
                   QStringLiteral("bakiye"), QStringLiteral("indirim"), QStringLiteral("MusteriAdi"), QStringLiteral("saat")});
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT FinansNo FROM Finans WHERE MusteriNo = ? ORDER BY FinansNo"));
    q.addBindValue(no);
    q.exec();
    while (q.next()) {
        const finans::Kayit k = *finans::oku(db, q.value(0).toLongLong());
        t.satirEkle({k.FinansNo, k.Tarih, k.islemTipi, k.Aciklama, paraDeger(k.TahsilatMiktari), paraDeger(k.OdemeMiktari),
                     QVariant::fromValue(k.bakiye), paraDeger(k.indirim), k.MusteriAdi, k.saat});
    }
    VeriTablosu m({QStringLiteral("MusteriNo"), QStringLiteral("AdiSoyadi"), QStringLiteral("TelefonNumarasi")});
    if (const auto k = musteriler::oku(db, no))
        m.satirEkle({k->MusteriNo, k->AdiSoyadi, k->TelefonNumarasi});
    Rapor r = yerlesik::rapor(QStringLiteral("frxCariFinans"));
    r.bagla(QStringLiteral("frxDBDatasetFinans"), std::move(t));
    r.bagla(QStringLiteral("frxDBDatasetMusteriler"), std::move(m));
    r.bagla(QStringLiteral("frxDBDatasetureticiler"), isyeri::isletmeVerisi(db));
    return r;
}

// The footer's texts of a page.
QStringList altlik(const HazirSayfa &s)
{
    // Collects the text objects of the band named Footer1, in page order; the totals checks
    // compare against this list.
    QStringList out;
    for (const HazirNesne &n : s.nesneler)
        if (n.bant == u"Footer1" && n.stil.tur == NesneTuru::Metin)
            out << n.metin;
    return out;
}

} // namespace

// One database, filled once in initTestCase, serves every data row.
class TstUzunBelgeler : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void eskisiyleAyni_data();
    void eskisiyleAyni();

private:
    // m_agir holds the fifth customer's number, the one with the long statement and finance
    // history.
    test::GeciciVeritabani m_vt;
    std::unique_ptr<test::SabitSaat> m_saat;
    qint64 m_agir = 0;
};

void TstUzunBelgeler::initTestCase()
{
    // The fixed clock lives as long as the test object, so every row sees the same "now".
    m_saat = std::make_unique<test::SabitSaat>(QDateTime(QDate(2024, 9, 10), QTime(8, 30)));
    const QSqlDatabase db = m_vt.db();
    test::CariFixture f(db);
    // All inserts share one transaction, committed at the end of initTestCase.
    QVERIFY(QSqlDatabase(db).transaction());
    // More customers than three parts of the list; some without a balance, some with an
    // address over several lines (taller rows), and a gap in the numbers.
    for (int i = 1; i <= 1300; ++i) {
        // Balances run from -600 to 1399 with a ",25" part. For example, i=1 gives "-593,25" and
        // i=300 gives "-500,25". Every thirteenth customer gets no balance at all.
        const QByteArray bakiye = QByteArray::number(i * 7 % 2000 - 600) + ",25";
        const qint64 no = f.musteri(QStringLiteral("MÜŞTERİ %1").arg(i), QStringLiteral("0532%1").arg(i, 7, 10, QLatin1Char('0')),
                                    i % 13 == 0 ? nullptr : bakiye.constData());
        // Every ninth customer gets a long address, which makes for taller rows.
        if (i % 9 == 0)
            QSqlQuery(db).exec(QStringLiteral("UPDATE Musteriler SET FaturaAdresi = 'ÇARŞI MAHALLESİ ATATÜRK CADDESİ "
                                              "NO %1 KAT 3 DAİRE 5 MERKEZ GİRESUN' WHERE MusteriNo = %2")
                                   .arg(i)
                                   .arg(no));
        if (i == 5)
            m_agir = no;
    }
    // Removes the customer numbered 600 above the heavy one, leaving a gap in the numbers.
    QSqlQuery(db).exec(QStringLiteral("DELETE FROM Musteriler WHERE MusteriNo = %1").arg(m_agir + 600));
    // The heavy customer's movements over two years, between other customers' movements.
    for (int i = 0; i < 1400; ++i) {
        // Two movements a day: i/2 days from 2022-09-01, so 1400 movements cover 700 days.
        const QDate gun = QDate(2022, 9, 1).addDays(i / 2);
        // Amounts run from 1,50 up to 50,50. For example, i=0 gives "1,50" and i=49 gives "50,50".
        const QByteArray tutar = QByteArray::number(i % 50 + 1) + ",50";
        // Every third movement is a collection; the rest are sales, with every tenth i carrying a
        // long description.
        if (i % 3 == 0)
            f.hareket(m_agir, cari::Tip::Tahsilat, gun, tutar.constData(), "0", nullptr, QStringLiteral("Nakit"));
        else
            f.hareket(m_agir, cari::Tip::SatisIslem, gun, "0", tutar.constData(), tutar.constData(),
                      i % 10 == 0 ? QStringLiteral("Uzun bir açıklama: fındık kırma, eleme ve çuvallama işleri birlikte") : QString(),
                      QString::number(7000000 + i), QStringLiteral("MÜŞTERİ 5"));
        // Every fourth step books a sale on the next customer, so the heavy customer's rows are
        // interleaved with someone else's.
        if (i % 4 == 0)
            f.hareket(m_agir + 1, cari::Tip::SatisIslem, gun, "0", "10", "10");
    }
    // Expenses over three years, some with a long note, and a gap in the numbers.
    for (int i = 0; i < 1500; ++i) {
        const QString not_ = i % 7 == 0 ? QStringLiteral("Uzun bir not: nakliye, hamaliye ve depo kirası birlikte ödendi")
                                        : QString();
        // Dates step by three quarters of a day, so i=1499 lands 1124 days after 2021-09-01. Raw
        // amounts run from 12500 (i=0) upward in steps of 10000.
        masraflar::ekle(db, QDate(2021, 9, 1).addDays(i * 3 / 4), QStringLiteral("GİDER %1").arg(i), not_,
                        Money::fromRaw(qint64(i % 90 + 1) * 10000 + 2500));
    }
    // Removes every expense whose number ends in 17 modulo 100, leaving gaps in the numbers.
    QSqlQuery(db).exec(QStringLiteral("DELETE FROM MasrafGiderler WHERE Kimlik % 100 = 17"));
    // The heavy customer's collections and payments, between another customer's.
    for (int i = 0; i < 1200; ++i) {
        finans::Kayit k;
        // Every fifth record (i%5==4) goes to the next customer; the rest go to the heavy one.
        k.MusteriNo = i % 5 == 4 ? m_agir + 1 : m_agir;
        k.Tarih = QDate(2022, 9, 1).addDays(i / 2);
        k.MusteriAdi = QStringLiteral("MÜŞTERİ 5");
        k.islemTipi = QStringLiteral("Nakit");
        // Every third record is a payment; the others are collections, with a raw amount ending in
        // 5000.
        if (i % 3 == 0)
            k.OdemeMiktari = Money::fromRaw(qint64(i % 40 + 1) * 10000);
        else
            k.TahsilatMiktari = Money::fromRaw(qint64(i % 60 + 1) * 10000 + 5000);
        k.Aciklama = i % 11 == 0 ? QStringLiteral("Uzun bir açıklama: fındık parası, kısmen nakit kısmen havale ile alındı")
                                 : QStringLiteral("TAHSİLAT");
        // The stored balance is simply i*10000 raw; the footer checks below use the sums of the
        // movement columns, not this field.
        k.bakiye = Money::fromRaw(qint64(i) * 10000);
        k.saat = QDateTime(k.Tarih, QTime(10, i % 60));
        finans::ekle(db, k);
    }
    QVERIFY(QSqlDatabase(db).commit());
}

void TstUzunBelgeler::eskisiyleAyni_data()
{
    // Rows 3 and 4 are the expenses list, without and with a range; row 5 is the collections and
    // payments report.
    QTest::addColumn<int>("belge");   // 0: balance list, 1: statement, 2: statement of a range
    QTest::newRow("bakiye listesi") << 0;
    QTest::newRow("ekstre") << 1;
    QTest::newRow("ekstre, tarih aralığı") << 2;
    QTest::newRow("gider listesi") << 3;
    QTest::newRow("gider listesi, tarih aralığı") << 4;
    QTest::newRow("tahsilat/ödeme raporu") << 5;
}

void TstUzunBelgeler::eskisiyleAyni()
{
    QFETCH(int, belge);
    const QSqlDatabase db = m_vt.db();
    // A range is given only for row 2; every other row reads the whole history.
    const std::optional<cari::Aralik> aralik =
        belge == 2 ? std::optional<cari::Aralik>(cari::Aralik{QDate(2023, 1, 10), QDate(2023, 11, 2)}) : std::nullopt;
    // A default-constructed range is used for every row except 4.
    const masraflar::Aralik giderAraligi =
        belge == 4 ? masraflar::Aralik{QDate(2022, 2, 3), QDate(2023, 6, 30)} : masraflar::Aralik{};
    // Row 0 is the balance list, 5 is the finance report, 3–4 are the expenses list, and 1–2 are
    // the statement.
    Rapor eski = belge == 0   ? eskiBakiyeListesi(db)
                 : belge == 5 ? eskiCariFinans(db, m_agir)
                 : belge >= 3 ? eskiGiderListesi(db, giderAraligi)
                              : eskiEkstre(db, m_agir, aralik);
    // hazirla lays out every page at once; these pages are the expected result.
    const QList<HazirSayfa> beklenen = eski.hazirla();
    QVERIFY2(eski.hatalar().isEmpty(), qPrintable(eski.hatalar().join(u'\n')));
    const int n = int(beklenen.size());
    // More than eight pages ensure the visiting order below reaches well beyond the first part of
    // the rows.
    QVERIFY2(n > 8, qPrintable(QString::number(n)));

    // cariFinans returns an optional; it is dereferenced here for the heavy customer, and an
    // unknown number is checked at the end.
    Rapor r = belge == 0   ? carirapor::musteriBakiyeListesi(db)
              : belge == 5 ? *carirapor::cariFinans(db, m_agir)
              : belge >= 3 ? masraf::giderRaporu(db, giderAraligi)
                           : carirapor::cariHesapEkstresi(db, m_agir, aralik);
    QVERIFY(r.akisli());
    // After baslat only the first page is known, so the page count reads 1.
    r.baslat();
    QCOMPARE(r.sayfaSayisi(), 1);
    const VeriKaynagi *v = r.veri(belge == 0   ? QStringLiteral("frxDBDatasetMusteriler")
                                  : belge == 5 ? QStringLiteral("frxDBDatasetFinans")
                                  : belge >= 3 ? QStringLiteral("frxDBMASRAFGIDERLERI")
                                               : QStringLiteral("frxDBDatasetcarihareketleri"));
    // The streamed dataset must be a ParcaliKaynak, since its read and held-row counters are
    // checked below.
    const auto *kaynak = dynamic_cast<const ParcaliKaynak *>(v);
    QVERIFY(kaynak);
    // The first page read one part of the rows, not all of them.
    QVERIFY(kaynak->okumaSayisi() <= 1);
    // Either fewer rows are held than exist, or the whole table fits in a single part of 512 rows.
    QVERIFY(kaynak->tutulanSatir() < v->satirSayisi() || v->satirSayisi() <= 512);

    QList<int> sira;
    for (int i = 0; i < n; ++i)
        sira << i;
    // After the pages are visited in order, the visits jump to the last page, the first, the
    // middle, page four and the second to last, so pages rebuilt after being dropped must match as
    // well.
    sira << n - 1 << 0 << n / 2 << 3 << n - 2;
    for (int i : std::as_const(sira)) {
        const QString f = farki(r.sayfa(i), beklenen.at(i));
        QVERIFY2(f.isEmpty(), qPrintable(QStringLiteral("sayfa %1: %2").arg(i + 1).arg(f)));
        // While visiting, at most 12 laid-out pages and four parts of 512 rows are held at any one
        // time.
        QVERIFY(r.tutulanSayfa() <= 12);
        QVERIFY(kaynak->tutulanSatir() <= 4 * 512);
    }
    // Once the last page has been reached, the report knows it is complete and its page count
    // equals the one from the full layout.
    QVERIFY(r.tamamMi());
    QCOMPARE(r.sayfaSayisi(), n);
    QVERIFY(r.hatalar().isEmpty());

    // The totals on the last page are those of the rows in the database.
    const QStringList toplam = altlik(r.sayfa(n - 1));
    // The finance footer holds the label, the sum of collections, the sum of payments and payments
    // minus collections, each computed from the table.
    if (belge == 5) {
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT coalesce(sum(TahsilatMiktari), 0), coalesce(sum(OdemeMiktari), 0) FROM Finans "
                                      "WHERE MusteriNo = %1").arg(m_agir)) && q.next());
        const Money tahsilat = Money::fromRaw(q.value(0).toLongLong()), odeme = Money::fromRaw(q.value(1).toLongLong());
        QCOMPARE(toplam, QStringList({QStringLiteral("TOPLAM :"), tahsilat.toCurrency(), odeme.toCurrency(),
                                      (odeme - tahsilat).toCurrency()}));
        // A customer number that does not exist yields no report at all.
        QCOMPARE(carirapor::cariFinans(db, m_agir + 999).has_value(), false);
    } else if (belge >= 3) {
        // The last footer text of the expenses list is the total of the same range.
        QCOMPARE(toplam.last(), masraflar::toplam(db, giderAraligi).toCurrency());
    } else if (belge == 0) {
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT coalesce(sum(ToplamBorc), 0) FROM Musteriler")) && q.next());
        // The balance list's last footer text is the sum of all balances; sum skips customers with
        // no balance.
        QCOMPARE(toplam.last(), Money::fromRaw(q.value(0).toLongLong()).toCurrency());
    } else {
        // The statement footer holds the label, credit, debit, service total and debit minus
        // credit for the same range.
        const cari::Toplamlar t = cari::toplamlar(db, m_agir, aralik);
        QCOMPARE(toplam, QStringList({QStringLiteral("TOPLAM :"), t.alacak.toCurrency(), t.borc.toCurrency(),
                                      t.hizmet.toCurrency(), (t.borc - t.alacak).toCurrency()}));
    }
}

QTEST_MAIN(TstUzunBelgeler)
#include "tst_uzun_belgeler.moc"
