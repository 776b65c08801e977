// The analysis window, the period report with its end-of-day close, the end-of-day list, and
// the main window's buttons that open them.
#include "core/clock.h"
#include "report/yazici.h"
#include "services/money/tahsilat.h"
#include "services/reports/gunsonu.h"
#include "storage/sorgu.h"
#include "support/rapor_fixture.h"
#include "support/pencereler.h"
#include "support/testsupport.h"
#include "ui/money/TFormMasraflarGiderler.h"
#include "ui/pencere.h"
#include "ui/reports/TFormAnaliz.h"
#include "ui/reports/TFormAylikRapor.h"
#include "ui/reports/TFormIslemSonlari.h"
#include "ui/reports/onizleme.h"
#include "ui/sale/TMdiForm.h"

#include <QChart>
#include <QDateEdit>
#include <QFontMetrics>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QMenu>
#include <QPieSeries>
#include <QPieSlice>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

using namespace kasa;
using kasa::test::TL;

namespace {

// A Sunday: the week is Monday 8 June to today, the month 1 to 14 June.
const QDate Bugun(2026, 6, 14);
// Dun still falls inside the week. OncekiPazar is the day before the week's Monday, so its rows
// count for the month and all time but not the week. GecenAy counts only for all time.
const QDate Dun(2026, 6, 13);
const QDate Pazartesi(2026, 6, 8);
const QDate OncekiPazar(2026, 6, 7);
const QDate GecenAy(2026, 5, 31);

// Every expected figure in the tests below is traced from these rows, so changing an amount here
// means redoing those sums. The order seeded at GecenAy has no sale movement: it raises the
// receipt count and the stored CIRO, but the expected all-time open account shows it does not
// raise the open account.
void veri(const QSqlDatabase &db)
{
    test::RaporVerisi v(db);
    // Today's order of 100 carries a discount of 10. Yesterday's 5 on the transfer is the only
    // other discount, so the month's discount is 10 + 5 = 15.
    v.siparis(Bugun, TL(100), TL(10));
    v.satisHareketi(Bugun, TL(100));
    v.tahsilatHareketi(Bugun, QStringLiteral("Nakit"), TL(30));
    v.finans(Bugun, QStringLiteral("Nakit"), TL(30), Money());
    v.masraf(Bugun, TL(25));
    v.satir(Bugun, QStringLiteral("YIKAMA"), TL(2));

    // Orders seeded with a customer name feed the top-customer grid. The unnamed ones (today's 100
    // and Monday's 40) are listed there together as ALİ VELİ with 140,00.
    v.siparis(Dun, TL(200), Money(), QStringLiteral("BEKİR"));
    v.satisHareketi(Dun, TL(200), QStringLiteral("BEKİR"));
    v.tahsilatHareketi(Dun, QStringLiteral("Havale/EFT"), TL(50));
    v.finans(Dun, QStringLiteral("Havale/EFT"), TL(50), Money(), TL(5));
    // The card payment of 15 is added back into the analysis window's open account. The period
    // report's open account leaves it out and keeps it only in a hidden label.
    v.odemeHareketi(Dun, QStringLiteral("Kredi Kartı"), TL(15));
    v.satir(Dun, QStringLiteral("KIRMA"), TL(3));

    v.siparis(Pazartesi, TL(40));
    v.satisHareketi(Pazartesi, TL(40));
    v.satir(Pazartesi, QStringLiteral("ELEME"), TL(1));

    v.siparis(OncekiPazar, TL(1000), Money(), QStringLiteral("CEMİL"));
    v.satisHareketi(OncekiPazar, TL(1000), QStringLiteral("CEMİL"));
    // This Diğer collection of 70 lies before the week's Monday, so it shows in the month's
    // LabelTahsilatDiger but never in the week's figures.
    v.finans(OncekiPazar, QStringLiteral("Diğer"), TL(70), Money());
    v.masraf(OncekiPazar, TL(5));
    // TAŞIMA 9 lands before the week, so it leads the month and all-time grids but not the week's.
    // Four operations tie at 1 here and at Monday, and only ELEME and KURUTMA fit in the five
    // rows, so the order among ties is part of what is checked.
    v.satir(OncekiPazar, QStringLiteral("TAŞIMA"), TL(9));
    v.satir(OncekiPazar, QStringLiteral("SEÇME"), TL(1));
    v.satir(OncekiPazar, QStringLiteral("KURUTMA"), TL(1));
    v.satir(OncekiPazar, QStringLiteral("ÖĞÜTME"), TL(1));

    // This order counts only for all time, giving 5 receipts there and a stored CIRO of 5000 +
    // 1340 = 6.340,00.
    v.siparis(GecenAy, TL(5000));
}

// Each test builds its own Ortam, so the windows under test see only the data that test seeds.
// rapor_donemAltBasliklari relies on one built without veri holding no rows. diyalog lets a test
// read the last message shown through sonMesaj.
struct Ortam {
    test::GeciciVeritabani vt;
    test::GeciciAyarlar ayar;
    // The clock is pinned so that today, this week, this month and the stored DETAYLITARIH are
    // fixed. rapor_gunSonuKaydi advances it by 3 seconds to tell two saves apart.
    test::SabitSaat saat{QDateTime(Bugun, QTime(17, 45, 10))};
    test::SahteDiyaloglar diyalog;
};

// Looks a child up by objectName. qFatal stops the whole test process and names the missing
// control, so a renamed widget fails loudly instead of being dereferenced as null.
template <class T>
T *bul(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QString::fromLatin1(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

// Reads a label's text by object name through bul, so a missing label is fatal in the same way.
QString metin(QWidget *w, const char *name) { return bul<QLabel>(w, name)->text(); }

// Renders each row as "column0|column1", with the header row counted as the first row. Columns
// past the second are ignored, and every row must have items in both cells because item() returns
// null for an unset cell. A blank row reads "|", which is how tests check that the grids keep a
// fixed number of rows cleared rather than shrunk.
QStringList izgara(QWidget *w, const char *name)
{
    auto *t = bul<QTableWidget>(w, name);
    QStringList out;
    for (int r = 0; r < t->rowCount(); ++r)
        out << t->item(r, 0)->text() + QLatin1Char('|') + t->item(r, 1)->text();
    return out;
}

} // namespace

// Each slot below constructs its own Ortam and windows. analiz_donemDugmeleri takes its rows from
// analiz_donemDugmeleri_data through QFETCH.
class TestAnalizPencereleri : public QObject {
    Q_OBJECT
private slots:
    void analiz_acilistaBuHafta();
    void analiz_donemDugmeleri_data();
    void analiz_donemDugmeleri();
    void analiz_tarihAraligiVeBosDonem();
    void rapor_acilistaBuAyKutucuklarVeGrafik();
    void rapor_donemAltBasliklari();
    void rapor_buyukTutarlarSigar();
    void rapor_gunSonuKaydi();
    void rapor_tahsilatServistenSayilir();
    void islemSonlari_listeVeOnizleme();
    void anaPencereDugmeleri();
};

// Opening TFormAnaliz without clicking selects this week: three receipts (today, yesterday,
// Monday) and sales of 100 + 200 + 40 = 340.
void TestAnalizPencereleri::analiz_acilistaBuHafta()
{
    Ortam o;
    veri(o.vt.db());
    TFormAnaliz w(o.vt.db());
    QCOMPARE(w.windowTitle(), QStringLiteral("Satış ve Tahsilat Analizi"));
    QCOMPARE(metin(&w, "sLabelFX3"), QStringLiteral("Bu Haftanın Satış ve Tahsilat Analizi"));
    // On a Sunday the week began on the Monday before.
    QCOMPARE(bul<QDateEdit>(&w, "DateTarihBaslangic")->date(), Pazartesi);
    QCOMPARE(bul<QDateEdit>(&w, "DateTarihBitis")->date(), Bugun);
    QCOMPARE(bul<QDateEdit>(&w, "DateTarihBitis")->displayFormat(), QStringLiteral("dd.MM.yyyy"));
    QCOMPARE(metin(&w, "LabelFisSayisi"), QStringLiteral("Toplam Fiş (Satış) Sayısı: 3"));
    QCOMPARE(metin(&w, "LabelSatisTutar"), QStringLiteral("Toplam Satış Tutarı (Ciro): 340,00"));
    QCOMPARE(metin(&w, "LabelIndirim"), QStringLiteral("Toplam İndirim: 10,00"));
    // 340 − (30 + 50) + 15
    QCOMPARE(metin(&w, "LabelCiro"), QStringLiteral("Toplam Açık Hesap: 275,00"));
    // Only today's 30 is cash. Yesterday's 50 went by Havale/EFT, and the 70 in Diğer lies before
    // the week.
    QCOMPARE(metin(&w, "LabelTahsilatNakit"), QStringLiteral("Toplam Nakit : 30,00"));
    QCOMPARE(metin(&w, "LabelTahsilatKart"), QStringLiteral("Toplam Kredi Kartı : 0,00"));
    QCOMPARE(metin(&w, "LabelTahsilatHavaleEft"), QStringLiteral("Toplam Havale/EFT : 50,00"));
    QCOMPARE(metin(&w, "LabelTahsilatDiger"), QStringLiteral("Toplam Diğer : 0,00"));
    QCOMPARE(metin(&w, "LabelOdemeNakit"), QStringLiteral("Toplam Nakit : 0,00"));
    QCOMPARE(metin(&w, "LabelOdemeKart"), QStringLiteral("Toplam Kredi Kartı : 15,00"));
    QCOMPARE(metin(&w, "LabelOdemeHavaleEft"), QStringLiteral("Toplam Havale/EFT : 0,00"));
    QCOMPARE(metin(&w, "LabelOdemeDiger"), QStringLiteral("Toplam Diğer : 0,00"));
    // Quantities are ranked in descending order, and lines from before the week are absent. The
    // grid keeps six rows including the header, padding the unused ones with blanks.
    QCOMPARE(izgara(&w, "StringGridEnCokIslem"),
             (QStringList{"Adı|Miktar", "KIRMA|3", "YIKAMA|2", "ELEME|1", "|", "|"}));
    QCOMPARE(izgara(&w, "StringGridEnCokMusteri"),
             (QStringList{"Adı|Tutar", "BEKİR|200,00", "ALİ VELİ|140,00", "|", "|", "|"}));
}

void TestAnalizPencereleri::analiz_donemDugmeleri_data()
{
    QTest::addColumn<QString>("dugme");
    QTest::addColumn<QString>("baslik");
    QTest::addColumn<QDate>("bas");
    QTest::addColumn<QDate>("bit");
    QTest::addColumn<QString>("fis");
    QTest::addColumn<QString>("acikHesap");
    // Bugün gives 100 − 30 = 70. Dün gives 200 − 50 + 15 = 165. Bu Ay adds the previous Sunday's
    // 1000 and its 70 collection, so 1340 − (30 + 50 + 70) + 15 = 1275. Tüm Zamanlar gains a fifth
    // receipt, but the open account stays at 1275.
    QTest::newRow("Bugün") << "ButtonBugun" << "Bugünün Satış ve Tahsilat Analizi" << Bugun << Bugun
                           << "Toplam Fiş (Satış) Sayısı: 1" << "Toplam Açık Hesap: 70,00";
    QTest::newRow("Dün") << "ButtonDun" << "Dünün Satış ve Tahsilat Analizi" << Dun << Dun
                         << "Toplam Fiş (Satış) Sayısı: 1" << "Toplam Açık Hesap: 165,00";
    QTest::newRow("Bu Ay") << "ButtonBuAy" << "Bu Ayın Satış ve Tahsilat Analizi" << QDate(2026, 6, 1) << Bugun
                           << "Toplam Fiş (Satış) Sayısı: 4" << "Toplam Açık Hesap: 1.275,00";
    QTest::newRow("Tüm Zamanlar") << "ButtonTumZamanlar" << "Tüm Zamanların Satış ve Tahsilat Analizi"
                                  << QDate(2020, 1, 1) << Bugun << "Toplam Fiş (Satış) Sayısı: 5"
                                  << "Toplam Açık Hesap: 1.275,00";
}

void TestAnalizPencereleri::analiz_donemDugmeleri()
{
    QFETCH(QString, dugme);
    QFETCH(QString, baslik);
    QFETCH(QDate, bas);
    QFETCH(QDate, bit);
    QFETCH(QString, fis);
    QFETCH(QString, acikHesap);
    Ortam o;
    veri(o.vt.db());
    TFormAnaliz w(o.vt.db());
    // The click alone must both move the date pickers and refresh every figure checked below.
    w.findChild<QPushButton *>(dugme)->click();
    QCOMPARE(metin(&w, "sLabelFX3"), baslik);
    QCOMPARE(bul<QDateEdit>(&w, "DateTarihBaslangic")->date(), bas);
    QCOMPARE(bul<QDateEdit>(&w, "DateTarihBitis")->date(), bit);
    QCOMPARE(metin(&w, "LabelFisSayisi"), fis);
    QCOMPARE(metin(&w, "LabelCiro"), acikHesap);
}

void TestAnalizPencereleri::analiz_tarihAraligiVeBosDonem()
{
    Ortam o;
    veri(o.vt.db());
    TFormAnaliz w(o.vt.db());
    // Unlike click() elsewhere, mouseClick sends a real press and release to the button.
    QTest::mouseClick(bul<QPushButton>(&w, "ButtonTumZamanlar"), Qt::LeftButton);
    // mid(1) drops the header row. TAŞIMA from before the week now leads with 9.
    QCOMPARE(izgara(&w, "StringGridEnCokIslem").mid(1),
             (QStringList{"TAŞIMA|9", "KIRMA|3", "YIKAMA|2", "ELEME|1", "KURUTMA|1"}));

    // A range without data: zeros everywhere, and no row left over from the earlier period.
    bul<QDateEdit>(&w, "DateTarihBaslangic")->setDate(QDate(2026, 4, 1));
    bul<QDateEdit>(&w, "DateTarihBitis")->setDate(QDate(2026, 4, 30));
    // ButtonTarihFiltrele applies the pickers exactly as set and switches the caption to the
    // date-range title.
    bul<QPushButton>(&w, "ButtonTarihFiltrele")->click();
    QCOMPARE(metin(&w, "sLabelFX3"), QStringLiteral("Tarih Aralığı Satış ve Tahsilat Analizi"));
    QCOMPARE(bul<QDateEdit>(&w, "DateTarihBaslangic")->date(), QDate(2026, 4, 1));
    QCOMPARE(bul<QDateEdit>(&w, "DateTarihBitis")->date(), QDate(2026, 4, 30));
    QCOMPARE(metin(&w, "LabelFisSayisi"), QStringLiteral("Toplam Fiş (Satış) Sayısı: 0"));
    for (const char *l : {"LabelSatisTutar", "LabelIndirim", "LabelCiro", "LabelTahsilatNakit", "LabelTahsilatKart",
                          "LabelTahsilatHavaleEft", "LabelTahsilatDiger", "LabelOdemeNakit", "LabelOdemeKart",
                          "LabelOdemeHavaleEft", "LabelOdemeDiger"})
        QVERIFY2(metin(&w, l).endsWith(QStringLiteral(": 0,00")), l);
    // After the all-time period, the empty range must leave the header plus five blank rows with
    // nothing carried over.
    QCOMPARE(izgara(&w, "StringGridEnCokIslem"), (QStringList{"Adı|Miktar", "|", "|", "|", "|", "|"}));
    QCOMPARE(izgara(&w, "StringGridEnCokMusteri"), (QStringList{"Adı|Tutar", "|", "|", "|", "|", "|"}));
}

// The period report opens on this month: four receipts and sales of 100 + 200 + 40 + 1000 = 1340.
void TestAnalizPencereleri::rapor_acilistaBuAyKutucuklarVeGrafik()
{
    Ortam o;
    veri(o.vt.db());
    TFormAylikRapor w(o.vt.db());
    QCOMPARE(w.windowTitle(), QStringLiteral("ANALİZ RAPOR"));
    QCOMPARE(w.chart()->title(), QStringLiteral("BU AYIN RAPORU"));
    QCOMPARE(bul<QDateEdit>(&w, "DateTarihBaslangic")->date(), QDate(2026, 6, 1));
    QCOMPARE(bul<QDateEdit>(&w, "DateTarihBitis")->date(), Bugun);

    QCOMPARE(metin(&w, "LabelFisSayisi"), QStringLiteral("4"));
    QCOMPARE(metin(&w, "LabelSatisTutar"), QStringLiteral("1.340,00"));
    QCOMPARE(metin(&w, "LabelIndirim"), QStringLiteral("15,00"));          // 10 + 5
    QCOMPARE(metin(&w, "LabelCiro"), QStringLiteral("1.190,00"));          // 1340 − (30 + 50 + 70)
    // Expenses of 25 today and 5 before the week give 30.
    QCOMPARE(metin(&w, "LabelMasrafar"), QStringLiteral("30,00"));
    // The till figure is sales less expenses, 1340 − 30 = 1310; collections are not subtracted.
    // Today gives 100 − 25 = 75 below.
    QCOMPARE(metin(&w, "LabelKasa"), QStringLiteral("1.310,00"));
    QCOMPARE(metin(&w, "LabelTahsilatNakit"), QStringLiteral("30,00"));
    QCOMPARE(metin(&w, "LabelTahsilatKart"), QStringLiteral("0,00"));
    QCOMPARE(metin(&w, "LabelTahsilatHavaleEft"), QStringLiteral("50,00"));
    QCOMPARE(metin(&w, "LabelTahsilatDiger"), QStringLiteral("70,00"));
    // The payment total of 15 is computed into the label, which stays hidden in this window.
    QCOMPARE(metin(&w, "LabelToplamOdenen"), QStringLiteral("15,00"));
    QVERIFY(!bul<QLabel>(&w, "LabelToplamOdenen")->isVisibleTo(&w));

    // Series1 is the chart's only series, and this pointer is reused after the period changes
    // below.
    QPieSeries *s = w.Series1();
    QCOMPARE(s->objectName(), QStringLiteral("Series1"));
    QCOMPARE(w.chart()->series().size(), 1);
    QStringList etiketler;
    QList<double> degerler;
    QSet<QRgb> renkler;
    for (QPieSlice *d : s->slices()) {
        etiketler << d->label();
        degerler << d->value();
        renkler << d->color().rgb();
    }
    QCOMPARE(etiketler, (QStringList{"Ciro: 1.340,00", "İndirim: 15,00", "Açık Hesap: 1.190,00", "Nakit: 30,00",
                                     "Kart: 0,00", "Havale/EFT: 50,00", "Diğer: 70,00"}));
    QCOMPARE(degerler, (QList<double>{1340, 15, 1190, 30, 0, 50, 70}));
    // The set of RGB values has seven members only if every slice has its own colour.
    QCOMPARE(renkler.size(), 7);
    // Only the slices wide enough to hold a label show one, inside the slice; the thin ones
    // (under 3 % each here) are left to the legend instead of piling their labels up.
    QStringList gorunen;
    // The slice total is 2695. Ciro is about 49.7 % and Açık Hesap about 44.2 %, while the largest
    // thin slice, Diğer at 70, is about 2.6 %.
    for (QPieSlice *d : s->slices())
        if (d->isLabelVisible()) {
            gorunen << d->label();
            QCOMPARE(d->labelPosition(), QPieSlice::LabelInsideHorizontal);
        }
    QCOMPARE(gorunen, (QStringList{"Ciro: 1.340,00", "Açık Hesap: 1.190,00"}));
    QCOMPARE(w.chart()->legend()->alignment(), Qt::AlignBottom);
    QVERIFY(w.chart()->legend()->isVisible());
    QStringList efsane;
    // Legend markers carry the captions without amounts, unlike the slice labels.
    for (QLegendMarker *m : w.chart()->legend()->markers(s))
        efsane << m->label();
    QCOMPARE(efsane, (QStringList{"Ciro", "İndirim", "Açık Hesap", "Nakit", "Kart", "Havale/EFT", "Diğer"}));

    QCOMPARE(izgara(&w, "StringGridEnCokIslem"),
             (QStringList{"Adı|Miktar", "TAŞIMA|9", "KIRMA|3", "YIKAMA|2", "ELEME|1", "KURUTMA|1"}));
    QCOMPARE(izgara(&w, "StringGridEnCokMusteri"),
             (QStringList{"Adı|Tutar", "CEMİL|1.000,00", "BEKİR|200,00", "ALİ VELİ|140,00", "|", "|"}));

    // Another period replaces the slices.
    bul<QPushButton>(&w, "ButtonBugun")->click();
    // The same QPieSeries object is still in the chart and now holds today's seven slices, so the
    // pointer taken earlier stays valid across periods.
    QCOMPARE(s->count(), 7);
    QCOMPARE(s->slices().first()->label(), QStringLiteral("Ciro: 100,00"));
    QCOMPARE(metin(&w, "LabelCiro"), QStringLiteral("70,00"));
    QCOMPARE(metin(&w, "LabelKasa"), QStringLiteral("75,00"));
}

// No veri call is made here, so the database is empty. The last button clicked is
// ButtonTarihFiltrele, so the zero checks apply to the pickers' range.
void TestAnalizPencereleri::rapor_donemAltBasliklari()
{
    Ortam o;
    TFormAylikRapor w(o.vt.db());
    const QList<std::pair<const char *, const char *>> beklenen{
        {"ButtonBugun", "BUGÜNÜN RAPORU"},       {"ButtonDun", "DÜNÜN RAPORU"},
        {"ButtonBuHafta", "BU HAFTANIN RAPORU"}, {"ButtonBuAy", "BU AYIN RAPORU"},
        {"ButtonTumZamanlar", "TÜM ZAMANLARIN RAPORU"}, {"ButtonTarihFiltrele", "TARİH ARALIĞI RAPORU"}};
    for (const auto &[dugme, baslik] : beklenen) {
        bul<QPushButton>(&w, dugme)->click();
        QCOMPARE(w.chart()->title(), QString::fromUtf8(baslik));
    }
    // An empty database: zero tiles.
    QCOMPARE(metin(&w, "LabelFisSayisi"), QStringLiteral("0"));
    QCOMPARE(metin(&w, "LabelSatisTutar"), QStringLiteral("0,00"));
    QCOMPARE(metin(&w, "LabelKasa"), QStringLiteral("0,00"));

    // Collections without sales: the open account is below zero, its slice drawn by its size.
    test::RaporVerisi(o.vt.db()).finans(Bugun, QStringLiteral("Nakit"), TL(80), Money());
    bul<QPushButton>(&w, "ButtonBugun")->click();
    QCOMPARE(metin(&w, "LabelCiro"), QStringLiteral("-80,00"));
    QPieSlice *acik = w.Series1()->slices().at(2);
    QCOMPARE(acik->label(), QStringLiteral("Açık Hesap: -80,00"));
    // The slice value is the magnitude, 80, while its label keeps the sign.
    QCOMPARE(acik->value(), 80.0);
}

void TestAnalizPencereleri::rapor_buyukTutarlarSigar()
{
    // Figures in the billions on a small window (the screen-fit test checks the window itself):
    // the labels set inside the two wide slices are written small enough to stay inside the pie.
    Ortam o;
    test::RaporVerisi v(o.vt.db());
    const Money tutar = *Money::parse(QStringLiteral("966251590,71"));
    for (int i = 0; i < 20; ++i) {
        v.siparis(Bugun, tutar);
        v.satisHareketi(Bugun, tutar);
    }
    TFormAylikRapor w(o.vt.db());
    // The window is kept small so that the long labels have to shrink to fit.
    w.resize(1000, 640);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    bul<QPushButton>(&w, "ButtonBugun")->click();
    // Lets the chart lay out after the click before its plot area and label fonts are read.
    QTest::qWait(50);
    QCOMPARE(metin(&w, "LabelSatisTutar"), QStringLiteral("19.325.031.814,20"));
    const QRectF alan = w.chart()->plotArea();
    // The drawn radius is half the shorter side of the plot area times pieSize. Each inside
    // label's pixel width must not exceed it.
    const double yaricap = std::min(alan.width(), alan.height()) * w.Series1()->pieSize() / 2;
    int icteki = 0;
    for (QPieSlice *d : w.Series1()->slices())
        if (d->isLabelVisible() && d->labelPosition() == QPieSlice::LabelInsideHorizontal) {
            ++icteki;
            QVERIFY2(QFontMetrics(d->labelFont()).horizontalAdvance(d->label()) <= yaricap,
                     qPrintable(d->label()));
        }
    // Exactly two labels sit inside, Ciro and Açık Hesap, as in the month check.
    QCOMPARE(icteki, 2);
}

void TestAnalizPencereleri::rapor_gunSonuKaydi()
{
    Ortam o;
    veri(o.vt.db());
    TFormAylikRapor w(o.vt.db());
    bul<QPushButton>(&w, "ButtonDun")->click();
    // The pickers changed after the period was applied: the close stores the figures on screen
    // with the pickers' period.
    bul<QDateEdit>(&w, "DateTarihBaslangic")->setDate(QDate(2026, 6, 1));
    // sButton9 stores the end-of-day close and reports success through the dialog stub.
    bul<QPushButton>(&w, "sButton9")->click();
    QCOMPARE(o.diyalog.sonMesaj(), QStringLiteral("Başarıyla İşlemleriniz Kaydedilmiştir."));
    // Advancing the clock by 3 seconds gives the second save its own timestamp. The second click
    // adds a new row rather than replacing the first.
    o.saat.saat().advanceSecs(3);
    bul<QPushButton>(&w, "sButton9")->click();

    // The figures are stored as formatted text, since toString returns "50,00". TAHSILATCEK holds
    // the transfer, and KULLANICI holds the period text.
    QSqlQuery q(o.vt.db());
    QVERIFY(q.exec(QStringLiteral("SELECT DETAYLITARIH, TAHSILATNAKIT, TAHSILATKART, TAHSILATCEK, ODEMENAKIT, "
                                  "BORCLUSATIS, INDIRIM, MASRAFLAR, SATISSAYISI, CIRO, KULLANICI FROM GunSonlari "
                                  "ORDER BY NO")));
    QStringList satirlar;
    while (q.next()) {
        QStringList s;
        for (int i = 0; i < 11; ++i)
            s << q.value(i).toString();
        satirlar << s.join(QLatin1Char('|'));
    }
    // Yesterday: order 200, transfer 50 with discount 5, open account 200 − 50.
    QCOMPARE(satirlar, (QStringList{
                           "2026-06-14 17:45:10|0,00|0,00|50,00|0,00|150,00|5,00|0,00|1|200,00|01.06.2026 - 13.06.2026",
                           "2026-06-14 17:45:13|0,00|0,00|50,00|0,00|150,00|5,00|0,00|1|200,00|01.06.2026 - 13.06.2026"}));

    // "Tüm Zamanlar" stores its period from 01.01.2020 to today.
    bul<QPushButton>(&w, "ButtonTumZamanlar")->click();
    bul<QPushButton>(&w, "sButton9")->click();
    QCOMPARE(tekDeger(o.vt.db(), QStringLiteral("SELECT KULLANICI FROM GunSonlari ORDER BY NO DESC LIMIT 1")).toString(),
             QStringLiteral("01.01.2020 - 14.06.2026"));
    QCOMPARE(tekDeger(o.vt.db(), QStringLiteral("SELECT CIRO FROM GunSonlari ORDER BY NO DESC LIMIT 1")).toString(),
             QStringLiteral("6.340,00"));
}

// A collection booked by the program leaves OdemeMiktari empty: it still counts as cash taken,
// lowers the open account, and the end-of-day close stores it.
void TestAnalizPencereleri::rapor_tahsilatServistenSayilir()
{
    Ortam o;
    test::RaporVerisi v(o.vt.db());
    v.siparis(Bugun, TL(400));
    v.satisHareketi(Bugun, TL(400));
    // The customer starts with a debt of 400, so kaydet has an account to book the 150 against.
    calistir(o.vt.db(), "INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi, ToplamBorc) VALUES ('ALİ VELİ', '05321234567', ?)",
             {para(TL(400))});
    parahareketi::Girdi g;
    g.musteriNo = tekDeger(o.vt.db(), "SELECT MusteriNo FROM Musteriler").toLongLong();
    // The amount is passed as text, as the input form would supply it.
    g.tutar = QStringLiteral("150");
    g.tip = QStringLiteral("Nakit");
    tahsilat::kaydet(o.vt.db(), g);
    // A null OdemeMiktari in the Finans row is the case this test depends on.
    QVERIFY(tekDeger(o.vt.db(), "SELECT OdemeMiktari FROM Finans").isNull());

    TFormAylikRapor w(o.vt.db());
    bul<QPushButton>(&w, "ButtonBugun")->click();
    QCOMPARE(metin(&w, "LabelTahsilatNakit"), QStringLiteral("150,00"));
    QCOMPARE(metin(&w, "LabelCiro"), QStringLiteral("250,00"));   // 400 − 150
    bul<QPushButton>(&w, "sButton9")->click();
    // SQLite's || operator joins both stored columns so one query checks them together.
    QCOMPARE(tekDeger(o.vt.db(), "SELECT TAHSILATNAKIT || '|' || BORCLUSATIS FROM GunSonlari").toString(),
             QStringLiteral("150,00|250,00"));
}

void TestAnalizPencereleri::islemSonlari_listeVeOnizleme()
{
    Ortam o;
    rapor::KayitYazici yazici;
    // Routes previews to the recording printer. The scope guard resets it to nullptr on every
    // exit, including a failed QCOMPARE, so no later code reaches the destroyed local.
    onizleme::yaziciKur(&yazici);
    auto bitince = qScopeGuard([] { onizleme::yaziciKur(nullptr); });

    {
        // No records: an empty grid, a summary of captions without values.
        TFormIslemSonlari bos(o.vt.db());
        QCOMPARE(bul<QTableView>(&bos, "DBGrid1")->model()->rowCount(), 0);
        bul<QPushButton>(&bos, "sButton1")->click();
        QCOMPARE(yazici.kayitlar.size(), 1);
        const rapor::YaziciKaydi &k = yazici.kayitlar[0];
        QCOMPARE(k.belge, QStringLiteral("frxReportGUNSONU"));
        QVERIFY2(k.hatalar.isEmpty(), qPrintable(k.hatalar.join(QLatin1Char('\n'))));
        QVERIFY(k.metinler.contains(QStringLiteral("TOPLAM İŞLEM TUTARI (CİRO) :")));
        // No "0,00" text appears anywhere, so the captions are printed without values.
        QVERIFY(!k.metinler.contains(QStringLiteral("0,00")));
    }

    veri(o.vt.db());
    // The report is heap-allocated with WA_DeleteOnClose. rp turns null once closing has deleted
    // it.
    auto *rapor = new TFormAylikRapor(o.vt.db());
    QPointer<TFormAylikRapor> rp(rapor);
    rapor->setAttribute(Qt::WA_DeleteOnClose);
    rapor->show();
    // Two saves, first the month's and then today's, both stamped with the pinned 17:45:10.
    bul<QPushButton>(rapor, "sButton9")->click();                    // this month
    bul<QPushButton>(rapor, "ButtonBugun")->click();
    bul<QPushButton>(rapor, "sButton9")->click();

    // A record stored a moment ago is listed when the list opens.
    bul<QPushButton>(rapor, "sButton10")->click();
    auto *liste = acikPencere<TFormIslemSonlari>();
    QVERIFY(liste);
    QCOMPARE(liste->windowTitle(), QStringLiteral("İŞLEM SONLARI"));
    QVERIFY(liste->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!rapor->isEnabled());
    auto *g = bul<QTableView>(liste, "DBGrid1");
    QCOMPARE(g->selectionBehavior(), QAbstractItemView::SelectRows);
    QStringList basliklar;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        basliklar << g->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(basliklar, (QStringList{"Tarih", "Ciro", "Açık Hesap", "Tarih Aralığı"}));
    // Rows appear in save order: the month's close first, today's second.
    QCOMPARE(g->model()->rowCount(), 2);
    QCOMPARE(g->model()->index(0, 1).data().toString(), QStringLiteral("1.340,00"));
    QCOMPARE(g->model()->index(1, 1).data().toString(), QStringLiteral("100,00"));
    QCOMPARE(g->model()->index(1, 2).data().toString(), QStringLiteral("70,00"));
    QCOMPARE(g->model()->index(1, 3).data().toString(), QStringLiteral("14.06.2026 - 14.06.2026"));
    QCOMPARE(g->model()->index(1, 0).data().toString(), QStringLiteral("14.06.2026 17:45:10"));
    QCOMPARE(g->model()->index(1, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(g->model()->index(1, 3).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));

    // The summary shows the selected record.
    g->selectRow(1);
    bul<QPushButton>(liste, "sButton1")->click();
    QCOMPARE(yazici.kayitlar.size(), 2);
    const rapor::YaziciKaydi &k = yazici.kayitlar[1];
    QVERIFY2(k.hatalar.isEmpty(), qPrintable(k.hatalar.join(QLatin1Char('\n'))));
    const QStringList &m = k.metinler;
    QCOMPARE(m.value(0), QStringLiteral("14.06.2026 - 14.06.2026"));
    // Returns the text recorded right after the given caption, which is where the summary prints
    // each value.
    auto deger = [&](const char *baslik) { return m.value(m.indexOf(QString::fromUtf8(baslik)) + 1); };
    QCOMPARE(deger("TOPLAM İŞLEM TUTARI (CİRO) :"), QStringLiteral("100,00"));
    QCOMPARE(deger("TOP. FİŞ (İŞLEM) SAYISI :"), QStringLiteral("1"));
    QCOMPARE(deger("TOPLAM AÇIK HESAP :"), QStringLiteral("70,00"));
    QCOMPARE(deger("Toplam İndirim :"), QStringLiteral("10,00"));
    QCOMPARE(deger("Toplam Masraf/Gider :"), QStringLiteral("25,00"));
    QCOMPARE(deger("Toplam Nakit :"), QStringLiteral("30,00"));
    QCOMPARE(deger("Toplam Havale/EFT :"), QStringLiteral("0,00"));
    // The last recorded text begins with the selected record's save time.
    QVERIFY(m.last().startsWith(QStringLiteral("14.06.2026 17:45:10")));

    // "Kapat" gives the period report back.
    QPointer<TFormIslemSonlari> lp(liste);
    // In this list ButtonBuHafta acts as Kapat. QTRY_VERIFY waits for the deferred deletion to
    // empty the QPointer.
    bul<QPushButton>(liste, "ButtonBuHafta")->click();
    QTRY_VERIFY(lp.isNull());
    QVERIFY(rapor->isEnabled());
    // Closing the report deletes it through WA_DeleteOnClose, which rp then confirms.
    rapor->close();
    QTRY_VERIFY(rp.isNull());
}

void TestAnalizPencereleri::anaPencereDugmeleri()
{
    Ortam o;
    TMdiForm ana(o.vt.db(), TMdiForm::Secenekler{false, false});
    ana.show();
    // tur is a null pointer used only to name the window type. The lambda fires the trigger,
    // checks that the main window is disabled while the child is open, closes the child, waits for
    // its deletion, and checks that the main window is enabled again.
    auto ac = [&](auto tetikle, auto *tur) {
        using T = std::remove_pointer_t<decltype(tur)>;
        tetikle();
        T *w = acikPencere<T>();
        QVERIFY(w);
        QVERIFY(!ana.isEnabled());
        QPointer<T> p(w);
        w->close();
        QTRY_VERIFY(p.isNull());
        QVERIFY(ana.isEnabled());
    };
    // sButton5 opens the expense window, Button7 opens the period report, and the D1 action opens
    // the analysis window.
    ac([&] { bul<QPushButton>(&ana, "sButton5")->click(); }, static_cast<TFormMasraflarGiderler *>(nullptr));
    ac([&] { bul<QPushButton>(&ana, "Button7")->click(); }, static_cast<TFormAylikRapor *>(nullptr));
    ac([&] { ana.findChild<QAction *>(QStringLiteral("D1"))->trigger(); }, static_cast<TFormAnaliz *>(nullptr));
}

QTEST_MAIN(TestAnalizPencereleri)
#include "tst_analizpencereleri.moc"
