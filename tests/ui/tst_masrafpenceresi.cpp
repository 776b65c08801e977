// The expense window, pressed by its controls.
#include "storage/masraflar.h"
#include "storage/sorgu.h"
#include "support/rapor_fixture.h"
#include "support/testsupport.h"
#include "ui/money/TFormMasraflarGiderler.h"
#include "ui/reports/onizleme.h"
#include "services/money/masraf.h"
#include "report/yazici.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace kasa;
using kasa::test::TL;

namespace {
// Every expense and the fixed clock are placed relative to this one day, so "today" in the window
// means Bugun.
const QDate Bugun(2026, 6, 15);

// Members are built in declaration order, so yazici exists before the constructor body installs it
// as the preview printer.
struct Ortam {
    test::GeciciVeritabani vt;
    test::SabitSaat saat{QDateTime(Bugun, QTime(14, 0))};
    test::SahteDiyaloglar diyalog;
    rapor::KayitYazici yazici;
    Ortam() { onizleme::yaziciKur(&yazici); }
    // The destructor body runs before yazici is destroyed, so the preview never holds a pointer to
    // a dead printer.
    ~Ortam() { onizleme::yaziciKur(nullptr); }
};

// Returns column 1, the expense titles, in the grid's row order.
QStringList basliklar(QTableView *g)
{
    QStringList out;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        out << g->model()->index(r, 1).data().toString();
    return out;
}

// qFatal stops the whole run when a control is missing, so callers can dereference the result
// without checking.
template <class T>
T *bul(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QString::fromLatin1(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

} // namespace

class TestMasrafPenceresi : public QObject {
    Q_OBJECT
private slots:
    void acilis();
    void tutarAlaniYalnizRakam();
    void kaydet_kontrollerVeSonrasi();
    void kutucuklaraTiklamaListeyiDaraltir();
    void filtrele_kontrollerToplamVeYenile();
    void sil_soruVeToplamlar();
    void raporla_listedekiSatirlar();
    void izgaraRenkleri();
    void escapeKapatir();
};

void TestMasrafPenceresi::acilis()
{
    Ortam o;
    test::RaporVerisi v(o.vt.db());
    // Three expenses: one today, one exactly 30 days back and one 31 days back, to test both edges
    // of the monthly window.
    v.masraf(Bugun, TL(100), QStringLiteral("BUGÜN"));
    v.masraf(Bugun.addDays(-30), TL(20), QStringLiteral("OTUZ"));
    v.masraf(Bugun.addDays(-31), TL(3000), QStringLiteral("ESKİ"));
    TFormMasraflarGiderler w(o.vt.db());
    QCOMPARE(w.windowTitle(), QStringLiteral("Masraflar & Giderler"));
    // The default range runs from 30 days before today to today.
    QCOMPARE(bul<QDateEdit>(&w, "tarih1")->date(), Bugun.addDays(-30));
    QCOMPARE(bul<QDateEdit>(&w, "tarih2")->date(), Bugun);
    QCOMPARE(bul<QLabel>(&w, "LabelGunluk")->text(), QStringLiteral("100,00"));
    // The monthly total includes the day 30 days back (100 + 20 = 120) but not the 3000 from 31
    // days back.
    QCOMPARE(bul<QLabel>(&w, "LabelAylik")->text(), QStringLiteral("120,00"));
    // The range total and its caption stay hidden until a filter is applied.
    QVERIFY(bul<QLabel>(&w, "Label6")->isHidden());
    QVERIFY(bul<QLabel>(&w, "Label7")->isHidden());
    // The doubled ampersand is what QPushButton shows as a single "&", since a lone "&" marks a
    // shortcut letter.
    QCOMPARE(bul<QPushButton>(&w, "BitBtn1")->text(), QStringLiteral("Masraf && Gideri Kaydet"));
    auto *g = bul<QTableView>(&w, "DBGrid1");
    // Every expense, newest first.
    QCOMPARE(basliklar(g), (QStringList{"ESKİ", "OTUZ", "BUGÜN"}));
    QStringList sutunlar;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        sutunlar << g->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(sutunlar, (QStringList{"Tarih", "Gider Başlığı", "Gider Açıklaması", "Tutar"}));
    // Dates show as dd.MM.yyyy; row 2 is today's expense.
    QCOMPARE(g->model()->index(2, 0).data().toString(), QStringLiteral("15.06.2026"));
    // Amounts use a dot for thousands and a comma with two decimals.
    QCOMPARE(g->model()->index(0, 3).data().toString(), QStringLiteral("3.000,00"));

    // Column widths follow the grid width.
    w.resize(1000, 640);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The width is read after the window is exposed, once the layout has sized the grid.
    const double genislik = g->width();
    // Column widths are fixed fractions of the grid: with a 900 px grid, column 2 gets
    // lround(431.64) = 432 and column 0 gets lround(90.81) = 91.
    QCOMPARE(g->columnWidth(2), int(std::lround(genislik * 0.4796)));
    QCOMPARE(g->columnWidth(0), int(std::lround(genislik * 0.1009)));
}

void TestMasrafPenceresi::tutarAlaniYalnizRakam()
{
    Ortam o;
    TFormMasraflarGiderler w(o.vt.db());
    auto *e = bul<QLineEdit>(&w, "EdtGiderMiktari");
    // Only digits survive typing: the comma, dot, letter, space and minus are rejected, leaving
    // "1253".
    QTest::keyClicks(e, QStringLiteral("12,5a.3 -"));
    QCOMPARE(e->text(), QStringLiteral("1253"));
    // Backspace still edits the filtered text normally.
    QTest::keyClick(e, Qt::Key_Backspace);
    QCOMPARE(e->text(), QStringLiteral("125"));
}

void TestMasrafPenceresi::kaydet_kontrollerVeSonrasi()
{
    Ortam o;
    test::RaporVerisi v(o.vt.db());
    v.masraf(Bugun.addDays(-3), TL(40), QStringLiteral("ÖNCEKİ"));
    TFormMasraflarGiderler w(o.vt.db());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *adi = bul<QLineEdit>(&w, "EdtGiderAdi");
    auto *aciklama = bul<QPlainTextEdit>(&w, "EdtGiderAciklamasi");
    auto *miktar = bul<QLineEdit>(&w, "EdtGiderMiktari");
    auto *kaydet = bul<QPushButton>(&w, "BitBtn1");

    adi->setText(QStringLiteral("KİRA"));
    // With a title but no amount, saving is refused with TutarBos and focus moves to the amount
    // field; the window is shown so focus can be checked.
    kaydet->click();
    QCOMPARE(o.diyalog.sonMesaj(), masraf::Mesaj::TutarBos);
    QCOMPARE(QApplication::focusWidget(), miktar);

    adi->clear();
    miktar->setText(QStringLiteral("250"));
    // With an amount but no title the message is BaslikBos and focus goes to the title; the count
    // shows nothing was inserted by either refusal.
    kaydet->click();
    QCOMPARE(o.diyalog.sonMesaj(), masraf::Mesaj::BaslikBos);
    QCOMPARE(QApplication::focusWidget(), adi);
    QCOMPARE(tekDeger(o.vt.db(), QStringLiteral("SELECT count(*) FROM MasrafGiderler")).toInt(), 1);

    // Listed today, then saved: the list goes back to every expense.
    QTest::mouseClick(bul<QLabel>(&w, "LabelGunluk"), Qt::LeftButton);
    // The list is narrowed to today first, so the successful save below must widen it again.
    adi->setText(QStringLiteral("KİRA"));
    aciklama->setPlainText(QStringLiteral("Haziran\nkirası"));
    kaydet->click();
    QCOMPARE(o.diyalog.sonMesaj(), masraf::Mesaj::Kaydedildi);
    // The daily total is the new 250, and the monthly total adds the earlier 40 to give 290.
    QCOMPARE(bul<QLabel>(&w, "LabelGunluk")->text(), QStringLiteral("250,00"));
    QCOMPARE(bul<QLabel>(&w, "LabelAylik")->text(), QStringLiteral("290,00"));
    // All three input fields are cleared after a successful save.
    QVERIFY(adi->text().isEmpty());
    QVERIFY(aciklama->toPlainText().isEmpty());
    QVERIFY(miktar->text().isEmpty());
    auto *g = bul<QTableView>(&w, "DBGrid1");
    QCOMPARE(basliklar(g), (QStringList{"KİRA", "ÖNCEKİ"}));
    // The description keeps its line break when stored and shown.
    QCOMPARE(g->model()->index(0, 2).data().toString(), QStringLiteral("Haziran\nkirası"));
}

void TestMasrafPenceresi::kutucuklaraTiklamaListeyiDaraltir()
{
    Ortam o;
    test::RaporVerisi v(o.vt.db());
    v.masraf(Bugun.addDays(-31), TL(1), QStringLiteral("ESKİ"));
    v.masraf(Bugun.addDays(-30), TL(2), QStringLiteral("OTUZ"));
    v.masraf(Bugun, TL(3), QStringLiteral("BUGÜN"));
    TFormMasraflarGiderler w(o.vt.db());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *g = bul<QTableView>(&w, "DBGrid1");

    QTest::mouseClick(bul<QLabel>(&w, "LabelGunluk"), Qt::LeftButton);
    // The daily label lists only today's expense.
    QCOMPARE(basliklar(g), QStringList{"BUGÜN"});
    QTest::mouseClick(bul<QLabel>(&w, "LabelAylik"), Qt::LeftButton);
    // The monthly label includes the expense 30 days back but not the one 31 days back.
    QCOMPARE(basliklar(g), (QStringList{"BUGÜN", "OTUZ"}));
    // BitBtn3 shows every expense again.
    bul<QPushButton>(&w, "BitBtn3")->click();
    QCOMPARE(basliklar(g), (QStringList{"BUGÜN", "OTUZ", "ESKİ"}));
    // The range total lists the last 30 days when clicked.
    bul<QPushButton>(&w, "BtnZamanagore")->click();
    // After the filter button with the default range, clicking the range total Label6 lists that
    // range.
    QTest::mouseClick(bul<QLabel>(&w, "Label6"), Qt::LeftButton);
    QCOMPARE(basliklar(g), (QStringList{"BUGÜN", "OTUZ"}));
}

void TestMasrafPenceresi::filtrele_kontrollerToplamVeYenile()
{
    Ortam o;
    test::RaporVerisi v(o.vt.db());
    v.masraf(QDate(2026, 6, 1), TL(1), QStringLiteral("A"));
    v.masraf(QDate(2026, 6, 3), TL(20), QStringLiteral("B"));
    v.masraf(QDate(2026, 6, 5), TL(300), QStringLiteral("C"));
    v.masraf(QDate(2026, 6, 6), TL(4000), QStringLiteral("D"));
    TFormMasraflarGiderler w(o.vt.db());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *t1 = bul<QDateEdit>(&w, "tarih1");
    auto *t2 = bul<QDateEdit>(&w, "tarih2");
    auto *filtrele = bul<QPushButton>(&w, "BtnZamanagore");
    auto *g = bul<QTableView>(&w, "DBGrid1");

    // A start date after today is refused with BaslangicGelecek and focus goes to the start field.
    t1->setDate(Bugun.addDays(2));
    filtrele->click();
    QCOMPARE(o.diyalog.sonMesaj(), masraf::Mesaj::BaslangicGelecek);
    QCOMPARE(QApplication::focusWidget(), t1);
    t1->setDate(QDate(2026, 6, 3));
    // With a valid start, an end date after today gives BitisGelecek and focus on the end field.
    t2->setDate(Bugun.addDays(2));
    filtrele->click();
    QCOMPARE(o.diyalog.sonMesaj(), masraf::Mesaj::BitisGelecek);
    QCOMPARE(QApplication::focusWidget(), t2);
    // A start later than the end gives BaslangicSonra, with focus on the end field.
    t2->setDate(QDate(2026, 6, 2));
    filtrele->click();
    QCOMPARE(o.diyalog.sonMesaj(), masraf::Mesaj::BaslangicSonra);
    QCOMPARE(QApplication::focusWidget(), t2);
    // None of the refused filters showed the range total or changed the four-row list.
    QVERIFY(bul<QLabel>(&w, "Label6")->isHidden());
    QCOMPARE(g->model()->rowCount(), 4);

    // The range now runs from B's date to C's date; both ends are inclusive, so the total is 20 +
    // 300 = 320 and A and D are left out.
    t2->setDate(QDate(2026, 6, 5));
    filtrele->click();
    // The count is still three, so the valid filter showed no message of its own.
    QCOMPARE(o.diyalog.mesajlar().size(), 3);
    QVERIFY(bul<QLabel>(&w, "Label6")->isVisible());
    QVERIFY(bul<QLabel>(&w, "Label7")->isVisible());
    QCOMPARE(bul<QLabel>(&w, "Label6")->text(), QStringLiteral("320,00"));
    QCOMPARE(basliklar(g), (QStringList{"C", "B"}));

    // BitBtn3 hides the range total and its caption again and lists all four rows.
    bul<QPushButton>(&w, "BitBtn3")->click();
    QVERIFY(bul<QLabel>(&w, "Label6")->isHidden());
    QVERIFY(bul<QLabel>(&w, "Label7")->isHidden());
    QCOMPARE(basliklar(g), (QStringList{"D", "C", "B", "A"}));
}

void TestMasrafPenceresi::sil_soruVeToplamlar()
{
    Ortam o;
    test::RaporVerisi v(o.vt.db());
    v.masraf(Bugun.addDays(-2), TL(40), QStringLiteral("ÖNCEKİ"));
    v.masraf(Bugun, TL(15), QStringLiteral("ÇAY"));
    TFormMasraflarGiderler w(o.vt.db());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *g = bul<QTableView>(&w, "DBGrid1");
    // The delete command is the S1 action, found by object name rather than through the menu.
    auto *sil = w.findChild<QAction *>(QStringLiteral("S1"));
    QVERIFY(sil);
    QCOMPARE(sil->text(), QStringLiteral("Sil"));

    // No current row: nothing is asked.
    sil->trigger();
    // Without a current row the action asks nothing and records no dialog.
    QVERIFY(o.diyalog.kayitlar.isEmpty());

    QTest::mouseClick(bul<QLabel>(&w, "LabelGunluk"), Qt::LeftButton);
    // The list is narrowed to today, leaving ÇAY as row 0, which is then made current.
    g->setCurrentIndex(g->model()->index(0, 2));
    // The fake dialog's queued answer is false, so the question is asked once and the row stays.
    o.diyalog.cevaplar.enqueue(false);
    sil->trigger();
    QCOMPARE(o.diyalog.kayitlar.size(), 1);
    QCOMPARE(o.diyalog.kayitlar[0].tur, QStringLiteral("soru"));
    QCOMPARE(o.diyalog.kayitlar[0].baslik, QStringLiteral("Masraflar & Giderler"));
    QCOMPARE(o.diyalog.kayitlar[0].metin, QStringLiteral("Seçili Kaydı Silmek İstediğinizden Emin misiniz ?"));
    QCOMPARE(basliklar(g), QStringList{"ÇAY"});

    // Answered yes, ÇAY is deleted: today's total drops to 0,00 and the monthly total keeps only
    // the 40 from two days back.
    o.diyalog.cevaplar.enqueue(true);
    sil->trigger();
    QCOMPARE(bul<QLabel>(&w, "LabelGunluk")->text(), QStringLiteral("0,00"));
    QCOMPARE(bul<QLabel>(&w, "LabelAylik")->text(), QStringLiteral("40,00"));
    QCOMPARE(basliklar(g), QStringList{"ÖNCEKİ"});

    // A right click over the grid pops the menu up.
    const QRect r = g->visualRect(g->model()->index(0, 1));
    // The right click lands on the centre of the first row's title cell.
    QTest::mouseClick(g->viewport(), Qt::RightButton, {}, r.center());
    auto *menu = w.findChild<QMenu *>(QStringLiteral("PopupMenu1"));
    // The popup may appear through the event loop, so visibility is polled; it is hidden
    // afterwards so it does not stay open.
    QTRY_VERIFY(menu->isVisible());
    menu->hide();
}

void TestMasrafPenceresi::raporla_listedekiSatirlar()
{
    Ortam o;
    test::RaporVerisi v(o.vt.db());
    v.masraf(Bugun.addDays(-40), TL(7), QStringLiteral("ESKİ"));
    // This raw amount prints as 1.234,50; together with today's 5 it gives the report total
    // 1.239,50.
    v.masraf(Bugun.addDays(-1), Money::fromRaw(12345000), QStringLiteral("DÜN"));
    v.masraf(Bugun, TL(5), QStringLiteral("BUGÜN"));
    TFormMasraflarGiderler w(o.vt.db());
    // The monthly label narrows the grid to the last 30 days, and the report prints what the grid
    // lists.
    QTest::mouseClick(bul<QLabel>(&w, "LabelAylik"), Qt::LeftButton);
    bul<QPushButton>(&w, "BitBtn2")->click();
    // BitBtn2 opens a preview through the installed recording printer, leaving exactly one record.
    QCOMPARE(o.yazici.kayitlar.size(), 1);
    const rapor::YaziciKaydi &k = o.yazici.kayitlar.first();
    QCOMPARE(k.islem, rapor::YaziciKaydi::Islem::Onizle);
    QCOMPARE(k.belge, QStringLiteral("frxReportMASRAFGIDERLER"));
    // The report must lay out without errors; any errors are printed on failure.
    QVERIFY2(k.hatalar.isEmpty(), qPrintable(k.hatalar.join(QLatin1Char('\n'))));
    // The list as the grid shows it: the last 30 days, newest first, and their total.
    const QStringList &m = k.metinler;
    QVERIFY(m.contains(QStringLiteral("GİDERLER LİSTESİ")));
    QVERIFY(!m.contains(QStringLiteral("ESKİ")));
    const qsizetype bugunSatiri = m.indexOf(QStringLiteral("BUGÜN")), dunSatiri = m.indexOf(QStringLiteral("DÜN"));
    // BUGÜN appears before DÜN in the report's texts, newest first, and ESKİ from 40 days back is
    // absent.
    QVERIFY(bugunSatiri >= 0 && dunSatiri > bugunSatiri);
    QVERIFY(m.contains(QStringLiteral("14.06.2026")));
    QVERIFY(m.contains(QStringLiteral("1.234,50")));
    // The total's caption comes after the last row, and its value is the text that follows it.
    const qsizetype toplam = m.indexOf(QStringLiteral("TOPLAM TUTAR:"));
    QVERIFY(toplam > dunSatiri);
    QCOMPARE(m.value(toplam + 1), QStringLiteral("1.239,50"));
}

void TestMasrafPenceresi::izgaraRenkleri()
{
    Ortam o;
    test::RaporVerisi v(o.vt.db());
    v.masraf(Bugun, TL(1), QStringLiteral("A"));
    v.masraf(Bugun, TL(2), QStringLiteral("B"));
    v.masraf(Bugun, TL(3), QStringLiteral("C"));
    TFormMasraflarGiderler w(o.vt.db());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *g = bul<QTableView>(&w, "DBGrid1");
    // Row 2 column 2 becomes current before the grab so the selected colour appears in the image.
    g->setCurrentIndex(g->model()->index(2, 2));
    const QImage img = g->viewport()->grab().toImage();
    // A point near the right end of a cell, past any text.
    auto renk = [&](int row, int col) {
        const QRect r = g->visualRect(g->model()->index(row, col));
        return QColor(img.pixel(r.right() - 3, r.center().y()));
    };
    // Rows alternate between two stripe colours, so rows 0 and 2 share the first stripe.
    QCOMPARE(renk(0, 2), QColor(185, 209, 234));   // record 1
    QCOMPARE(renk(1, 2), QColor(215, 228, 242));   // record 2
    QCOMPARE(renk(2, 2), QColor(81, 168, 255));    // the selected cell
    // Selection colours only the current cell; the other cells of its row keep their stripe.
    QCOMPARE(renk(2, 1), QColor(185, 209, 234));   // the rest of its row keeps the stripe
}

void TestMasrafPenceresi::escapeKapatir()
{
    Ortam o;
    auto *w = new TFormMasraflarGiderler(o.vt.db());
    // WA_DeleteOnClose makes close schedule deleteLater, so the QPointer becomes null once the
    // event loop runs.
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<TFormMasraflarGiderler> p(w);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Escape pressed in a line edit closes the whole window.
    QTest::keyClick(bul<QLineEdit>(w, "EdtGiderAdi"), Qt::Key_Escape);
    QTRY_VERIFY(p.isNull());
}

QTEST_MAIN(TestMasrafPenceresi)
#include "tst_masrafpenceresi.moc"
