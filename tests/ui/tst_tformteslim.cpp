// The deliveries window: today's and tomorrow's orders with the operations of the selected
// one, the range filter and its headings, delivered rows in green.
#include "services/orders/siparistakip.h"
#include "support/siparis_fixture.h"
#include "support/testsupport.h"
#include "ui/orders/TFormTeslim.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace kasa;
using test::SiparisOrnegi;
using test::siparisEkle;

namespace {

// The clock is fixed at this day, and every delivery date below is built from it.
const QDate kBugun(2025, 6, 12);

// Reads the display text of one column for every row the model has loaded.
QStringList sutun(QTableView *g, int col = 0)
{
    QStringList out;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        out << g->model()->index(r, col).data().toString();
    return out;
}

struct Ortam {
    test::GeciciVeritabani vt;
    test::SabitSaat saat{QDateTime(kBugun, QTime(9, 0))};
    test::SahteDiyaloglar diyalog;

    // Inserts an order with the given name, delivery date, operation lines and delivered flag (0
    // or 1), and returns its islemID.
    qint64 ekle(const char *ad, QDate teslim, QList<test::SiparisSatiri> satirlar, int teslimEdildi = 0)
    {
        SiparisOrnegi o;
        o.ad = QString::fromUtf8(ad);
        o.teslimatTarihi = teslim;
        o.teslimat = teslimEdildi;
        o.satirlar = std::move(satirlar);
        return siparisEkle(vt.db(), o).islemID;
    }
};

// Builds one operation line from name, quantity and unit price in whole units. The defaults give 1
// × 10.
test::SiparisSatiri satir(const char *ad, int miktar = 1, int fiyat = 10)
{
    return {QString::fromUtf8(ad), Money::fromUnits(miktar), Money::fromUnits(fiyat)};
}

} // namespace

class TestTFormTeslim : public QObject {
    Q_OBJECT
private slots:
    void acilis();
    void islemlerSeciliSiparisiIzler();
    void yarinSiparisYoksaIkisiDeBos();
    void tarihAraligi();
    void iptalEdilenlerYok();
    void adVeNotSigar();
};

void TestTFormTeslim::acilis()
{
    Ortam o;
    o.ekle("BUGÜN TESLİM EDİLMİŞ", kBugun, {satir("KIRMA", 2, 15)}, 1);
    o.ekle("YARIN", kBugun.addDays(1), {satir("KURUTMA")});
    o.ekle("BUGÜN", kBugun, {satir("YIKAMA")});
    // An order due yesterday appears in none of the four grids.
    o.ekle("DÜN", kBugun.addDays(-1), {});
    TFormTeslim w(o.vt.db());

    QCOMPARE(w.windowTitle(), QStringLiteral("TESLİM EDİLECEKLER"));
    for (auto [name, text] : {std::pair{"sLabelFX1", "Bugün Teslim edilecekler"},
                              {"sLabelFX2", "Bugün Teslim edilecek İşlemler"},
                              {"sLabelFX3", "Yarın Teslim edilecekler"},
                              {"sLabelFX4", "Yarın Teslim edilecek İşlemler"}})
        QCOMPARE(w.findChild<QLabel *>(QString::fromLatin1(name))->text(), QString::fromUtf8(text));
    QCOMPARE(w.findChild<QDateEdit *>("DateTimePicker1")->date(), kBugun);
    QCOMPARE(w.findChild<QDateEdit *>("DateTimePicker2")->date(), kBugun);
    QCOMPARE(w.findChild<QPushButton *>("sButton1")->text(), QStringLiteral("Filtrele"));

    auto *g1 = w.findChild<QTableView *>("DBGrid1");
    auto *g2 = w.findChild<QTableView *>("DBGrid2");
    auto *g3 = w.findChild<QTableView *>("DBGrid3");
    auto *g4 = w.findChild<QTableView *>("DBGrid4");
    // Delivered orders due today stay in the list, in green.
    QCOMPARE(sutun(g1), (QStringList{"BUGÜN TESLİM EDİLMİŞ", "BUGÜN"}));
    // The amount cell of the delivered row is green with black text. The other row has no
    // background role at all.
    QCOMPARE(g1->model()->index(0, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 0));
    QCOMPARE(g1->model()->index(0, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    QVERIFY(!g1->model()->index(1, 0).data(Qt::BackgroundRole).isValid());
    // Both amounts read 100,00 although the lines come to 30,00 and 10,00, so this column shows
    // the order's amount, not the sum of its lines.
    QCOMPARE(sutun(g1, 2), (QStringList{"100,00", "100,00"}));
    // The first order's operations, with quantity and total.
    QCOMPARE(sutun(g2), (QStringList{"KIRMA"}));
    QCOMPARE(sutun(g2, 1), (QStringList{"2,00"}));
    QCOMPARE(sutun(g2, 2), (QStringList{"30,00"}));
    // The tomorrow grids work like the today ones: the order in DBGrid3 and its operations in
    // DBGrid4.
    QCOMPARE(sutun(g3), (QStringList{"YARIN"}));
    QCOMPARE(sutun(g4), (QStringList{"KURUTMA"}));
    QVERIFY(o.diyalog.kayitlar.isEmpty());
}

void TestTFormTeslim::islemlerSeciliSiparisiIzler()
{
    Ortam o;
    o.ekle("BİRİNCİ", kBugun, {satir("KIRMA")});
    o.ekle("İKİNCİ", kBugun, {satir("YIKAMA"), satir("KURUTMA")});
    o.ekle("BOŞ", kBugun, {});
    TFormTeslim w(o.vt.db());
    auto *g1 = w.findChild<QTableView *>("DBGrid1");
    auto *g2 = w.findChild<QTableView *>("DBGrid2");
    // Changing the current index alone refreshes DBGrid2, without any click.
    g1->setCurrentIndex(g1->model()->index(1, 0));
    QCOMPARE(sutun(g2), (QStringList{"YIKAMA", "KURUTMA"}));
    // The order without lines empties the operations grid. Any column of the row selects the
    // order; here it is column 1.
    g1->setCurrentIndex(g1->model()->index(2, 1));
    QCOMPARE(g2->model()->rowCount(), 0);
    g1->setCurrentIndex(g1->model()->index(0, 0));
    QCOMPARE(sutun(g2), (QStringList{"KIRMA"}));
}

// When nothing is due tomorrow, both tomorrow grids are empty, the operations grid included.
void TestTFormTeslim::yarinSiparisYoksaIkisiDeBos()
{
    Ortam o;
    o.ekle("BUGÜN", kBugun, {satir("KIRMA")});
    TFormTeslim w(o.vt.db());
    QCOMPARE(w.findChild<QTableView *>("DBGrid3")->model()->rowCount(), 0);
    QCOMPARE(w.findChild<QTableView *>("DBGrid4")->model()->rowCount(), 0);
}

void TestTFormTeslim::tarihAraligi()
{
    Ortam o;
    o.ekle("BUGÜN", kBugun, {satir("KIRMA")});
    o.ekle("YARIN", kBugun.addDays(1), {satir("KURUTMA")});
    o.ekle("ÜÇ GÜN SONRA", kBugun.addDays(3), {satir("YIKAMA")});
    o.ekle("BEŞ GÜN SONRA", kBugun.addDays(5), {satir("ELEME")});
    TFormTeslim w(o.vt.db());
    auto *p1 = w.findChild<QDateEdit *>("DateTimePicker1");
    auto *p2 = w.findChild<QDateEdit *>("DateTimePicker2");
    auto *g3 = w.findChild<QTableView *>("DBGrid3");

    // A range of one day lists the orders due that day.
    p1->setDate(kBugun.addDays(3));
    p2->setDate(kBugun.addDays(3));
    w.findChild<QPushButton *>("sButton1")->click();
    QCOMPARE(sutun(g3), (QStringList{"ÜÇ GÜN SONRA"}));
    QCOMPARE(sutun(w.findChild<QTableView *>("DBGrid4")), (QStringList{"YIKAMA"}));
    QCOMPARE(w.findChild<QLabel *>("sLabelFX3")->text(), QStringLiteral("Tarih Aralığı Teslim edilecekler"));
    QCOMPARE(w.findChild<QLabel *>("sLabelFX4")->text(), QStringLiteral("Tarih Aralığı Teslim edilecek İşlemler"));
    // The today list is not affected.
    QCOMPARE(sutun(w.findChild<QTableView *>("DBGrid1")), (QStringList{"BUGÜN"}));

    p1->setDate(kBugun);
    p2->setDate(kBugun.addDays(5));
    // Calling the slot directly does what the click does. Both ends of the range count: today and
    // today+5 are listed, in delivery order.
    w.sButton1Click();
    QCOMPARE(sutun(g3), (QStringList{"BUGÜN", "YARIN", "ÜÇ GÜN SONRA", "BEŞ GÜN SONRA"}));

    // Reopening brings the tomorrow list back.
    TFormTeslim yeni(o.vt.db());
    QCOMPARE(sutun(yeni.findChild<QTableView *>("DBGrid3")), (QStringList{"YARIN"}));
    QCOMPARE(yeni.findChild<QLabel *>("sLabelFX3")->text(), QStringLiteral("Yarın Teslim edilecekler"));
}

void TestTFormTeslim::iptalEdilenlerYok()
{
    Ortam o;
    const qint64 iptalEdilecek = o.ekle("İPTAL", kBugun, {satir("KIRMA")});
    o.ekle("KALAN", kBugun, {});
    // The confirmation callback answers yes, so the order is cancelled before the window opens.
    QVERIFY(siparistakip::iptalEt(o.vt.db(), iptalEdilecek, [](const QString &, const QString &) { return true; })
                .iptalEdildi);
    TFormTeslim w(o.vt.db());
    // The cancelled order is left out of the today list; only KALAN remains.
    QCOMPARE(sutun(w.findChild<QTableView *>("DBGrid1")), (QStringList{"KALAN"}));
}


// A long name and a long note get the room of the order lists; the amount stays readable and
// nothing needs a horizontal scroll.
void TestTFormTeslim::adVeNotSigar()
{
    Ortam o;
    SiparisOrnegi s;
    s.ad = QStringLiteral("ABDURRAHMAN ŞAHİNOĞLU KUYUMCULUK VE TİCARET");
    s.not_ = QStringLiteral("KAPIDA TESLİM, ÖNCE TELEFONLA ARANACAK, ÖĞLEDEN SONRA");
    s.teslimatTarihi = kBugun;
    s.satirlar = {satir("KURU TEMİZLEME", 1, 1234567)};
    siparisEkle(o.vt.db(), s);
    TFormTeslim w(o.vt.db());
    // Column widths depend on the real window, so it is shown and exposed before measuring.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (const char *ad : {"DBGrid1", "DBGrid2"}) {
        auto *g = w.findChild<QTableView *>(QString::fromLatin1(ad));
        const QHeaderView *h = g->horizontalHeader();
        // The widths of all sections must add up to no more than the viewport, so no horizontal
        // scroll bar is needed.
        int toplam = 0;
        for (int c = 0; c < h->count(); ++c)
            toplam += h->sectionSize(c);
        QVERIFY2(toplam <= g->viewport()->width(), ad);
        // The last column is the amount. It must be wide enough for the text of 1234567 units, yet
        // narrower than the first column.
        const int tutar = h->count() - 1;
        const QString deger = g->model()->index(0, tutar).data().toString();
        QVERIFY2(h->sectionSize(tutar) >= g->fontMetrics().horizontalAdvance(deger), qPrintable(deger));
        QVERIFY2(h->sectionSize(0) > h->sectionSize(tutar), ad);
    }
    auto *g1 = w.findChild<QTableView *>("DBGrid1");
    // In DBGrid1 the first two columns share the room equally, within one pixel for rounding.
    QVERIFY(qAbs(g1->horizontalHeader()->sectionSize(0) - g1->horizontalHeader()->sectionSize(1)) <= 1);
}

QTEST_MAIN(TestTFormTeslim)
#include "tst_tformteslim.moc"
