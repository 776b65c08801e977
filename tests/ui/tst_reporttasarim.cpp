// The receipt designer and the "TASARIM DIZAYN" window: selecting, moving and resizing with the
// mouse and the keys, editing properties, adding and deleting objects, band heights, undo, saving
// and opening templates.
#include "core/clock.h"
#include "report/yazici.h"
#include "report/yerlesik.h"
#include "ui/report/raportasarimci.h"
#include "ui/report/tformtasarimdizayn.h"

#include "../report/ornekveri.h"
#include "raportestyardimi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace kasa;
using namespace kasa::rapor;

namespace {

// Returns the index of the first object in band bant whose text matches exactly, or -1 when none
// does. The band index itself is not checked, so that band must exist.
int nesneNo(const Yerlesim &y, int bant, const QString &metin)
{
    const auto &n = y.bantlar.at(bant).nesneler;
    for (int i = 0; i < n.size(); ++i)
        if (n.at(i).metin == metin)
            return i;
    return -1;
}

// Builds a mouse event at the widget-local point p, maps the same point to global coordinates, and
// delivers it synchronously, so the widget's handler has finished before this returns. dugme is
// the button that changed and basili the buttons held after the event: a press passes LeftButton
// for both, a release passes NoButton as held.
void fare(QWidget *w, QEvent::Type tur, QPointF p, Qt::MouseButton dugme, Qt::MouseButtons basili)
{
    QMouseEvent e(tur, p, w->mapToGlobal(p), dugme, basili, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Press, move in a few steps, release: as a hand would.
void surukle(QWidget *w, QPointF bas, QPointF son)
{
    // The drag starts with a left press at bas, so the widget sees a grab before any movement.
    fare(w, QEvent::MouseButtonPress, bas, Qt::LeftButton, Qt::LeftButton);
    // Four moves at quarter steps, with LeftButton held but no button changing. From (0,0) to
    // (8,4) they land on (2,1), (4,2), (6,3) and (8,4), so the last move already sits on son and
    // the release adds no jump.
    for (int i = 1; i <= 4; ++i)
        fare(w, QEvent::MouseMove, bas + (son - bas) * (i / 4.0), Qt::NoButton, Qt::LeftButton);
    fare(w, QEvent::MouseButtonRelease, son, Qt::LeftButton, Qt::NoButton);
}

// A press and a release on the same point with no move in between, which the widget treats as a
// plain click rather than a drag.
void tikla(QWidget *w, QPointF p)
{
    fare(w, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    fare(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
}

// Looks up a descendant of type T by object name. When none exists it logs the name and returns
// null, so a failing check can be traced to the control that was not found.
template <typename T>
T *bul(QWidget *w, const char *ad)
{
    T *c = w->findChild<T *>(QLatin1String(ad));
    if (!c)
        qWarning("no control %s", ad);
    return c;
}

// Compares x, y, width and height each within 1e-6 mm. Layouts reached by pixel drags or by key
// steps such as 0.5 and 0.1 mm are floating-point sums that need not equal the expected rectangle
// bit for bit.
bool yakin(const QRectF &a, const QRectF &b)
{
    return qAbs(a.x() - b.x()) < 1e-6 && qAbs(a.y() - b.y()) < 1e-6 && qAbs(a.width() - b.width()) < 1e-6
           && qAbs(a.height() - b.height()) < 1e-6;
}

// The order form open in the designer, shown, its dialogs scripted.
struct AcikTasarimci {
    // Members are built in declaration order: the report, then the scripted dialogs, then the
    // designer, which takes both by reference. The designer's initialiser therefore depends on r
    // and d being declared above it.
    Rapor r = yerlesik::rapor(QStringLiteral("frxUretimHizmetFormu"));
    test::SahteRaporDiyaloglari d;
    RaporTasarimci t{r, d, nullptr};
    // The comma expression shows the designer before asking for its area, so every test starts
    // from a visible window.
    TasarimAlani *alan = (t.show(), t.alan());
};

} // namespace

// QtTest runs each private slot in declaration order, with init before it and cleanup after it.
class TstReportTasarim : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void secerVePaneliDoldurur();
    void fareyleTasirVeBoyutlandirir();
    void tuslarlaTasirVeBoyutlandirir();
    void ozellikleriDuzenler();
    void nesneEklerVeSiler();
    void bantYuksekligi();
    void kaydederVeAcar();
    void tasarimPenceresi();
    void tasarimSablonOlurYazdirilir();

private:
    // A fixed clock that init installs, so anything stamped with the current time is the same on
    // every run.
    FixedClock m_saat{QDateTime(QDate(2024, 3, 15), QTime(14, 5, 30))};
    // Created once with the test object and shared by every slot. kaydederVeAcar expects this
    // directory to be empty when it starts, so no earlier slot may leave a file in it.
    QTemporaryDir m_dizin;
    // The working directory from before init, restored by cleanup.
    QString m_eskiDizin;
};

void TstReportTasarim::init()
{
    // Installed before any slot body runs, so no code sees the real clock.
    Clock::install(&m_saat);
    m_eskiDizin = QDir::currentPath();
    // Saves and bare template names resolve against the current directory. The slot fails here if
    // the temporary directory cannot be entered.
    QVERIFY(QDir::setCurrent(m_dizin.path()));
}

void TstReportTasarim::cleanup()
{
    // Undoes init in reverse order: directory first, then the clock.
    QDir::setCurrent(m_eskiDizin);
    Clock::install(nullptr);
}

// The built-in form shows RANDIMAN at 10 pt, bold, centred, framed on all four sides, at x 68 mm
// in a 54 mm band. The panel must mirror each of these values.
void TstReportTasarim::secerVePaneliDoldurur()
{
    AcikTasarimci f;
    auto &[r, d, t, alan] = f;
    const int i = nesneNo(r.yerlesim(), 0, QStringLiteral("RANDIMAN"));
    QVERIFY(i >= 0);
    // nesneAlani(band, index) gives the object's on-screen rectangle in pixels. Clicking its
    // centre selects it.
    tikla(alan, alan->nesneAlani(0, i).center());
    QVERIFY(t.seciliNesne());
    QCOMPARE(t.seciliNesne()->metin, QStringLiteral("RANDIMAN"));
    // The label shows the object's name, not its text.
    QCOMPARE(bul<QLabel>(&t, "lblSecili")->text(), t.seciliNesne()->ad);
    QCOMPARE(bul<QPlainTextEdit>(&t, "edtMetin")->toPlainText(), QStringLiteral("RANDIMAN"));
    QCOMPARE(bul<QDoubleSpinBox>(&t, "spnYaziBoyutu")->value(), 10.0);
    QVERIFY(bul<QCheckBox>(&t, "chkKalin")->isChecked());
    QCOMPARE(bul<QComboBox>(&t, "cmbYatayHiza")->currentText(), QStringLiteral("Ortaya"));
    for (const char *ad : {"chkCerceveSol", "chkCerceveUst", "chkCerceveSag", "chkCerceveAlt"})
        QVERIFY(bul<QCheckBox>(&t, ad)->isChecked());
    QCOMPARE(bul<QDoubleSpinBox>(&t, "spnBantYuksekligi")->value(), 54.0);
    QCOMPARE(bul<QDoubleSpinBox>(&t, "spnX")->value(), 68.0);
    QVERIFY(bul<QPushButton>(&t, "btnSil")->isEnabled());
    // The value under "FINDIK MİKTARI" carries its format.
    const int deger = nesneNo(r.yerlesim(), 0, QStringLiteral("[TABLO3.\"Alan3\"]"));
    // The panel's format box shows the object's stored format string unchanged.
    tikla(alan, alan->nesneAlani(0, deger).center());
    QCOMPARE(bul<QComboBox>(&t, "cmbBicim")->currentText(), QStringLiteral("%2.2n"));
    // Empty band space selects the band; nothing is left to delete.
    const QRectF bant = alan->bantAlani(1);
    // Two pixels below the top edge of band 1, at its horizontal centre, lies band space with no
    // object, so the click selects band 1 (32 mm tall) and leaves no object to delete.
    tikla(alan, QPointF(bant.center().x(), bant.top() + 2));
    QCOMPARE(alan->seciliBant(), 1);
    QVERIFY(!t.seciliNesne());
    QCOMPARE(bul<QDoubleSpinBox>(&t, "spnBantYuksekligi")->value(), 32.0);
    QVERIFY(!bul<QPushButton>(&t, "btnSil")->isEnabled());
    // Selecting changes nothing.
    QCOMPARE(t.geriAlmaAdimi(), 0);
    QVERIFY(!t.degistiMi());
    // The layout still compares equal to the built-in SiparisFormu, which shows that clicking and
    // filling the panel wrote nothing back.
    QVERIFY(r.yerlesim() == yerlesik::SiparisFormu());
}

void TstReportTasarim::fareyleTasirVeBoyutlandirir()
{
    AcikTasarimci f;
    auto &[r, d, t, alan] = f;
    // Pixels per millimetre. A drag of 5k, -3k pixels therefore means 5 mm right and 3 mm up in
    // layout units.
    const double k = alan->pikselMm();
    const int i = nesneNo(r.yerlesim(), 0, QStringLiteral("RANDIMAN"));
    // Read afresh each time: undo copies share the lists until the designer writes.
    auto nesne = [&]() -> const Nesne & { return r.yerlesim().bantlar.at(0).nesneler.at(i); };
    // A copy of the starting rectangle, taken before any edit.
    const QRectF ilk = nesne().alan;

    const QPointF merkez = alan->nesneAlani(0, i).center();
    surukle(alan, merkez, merkez + QPointF(5 * k, -3 * k));
    // On failure the message prints the object's actual x and y.
    QVERIFY2(yakin(nesne().alan, ilk.translated(5, -3)), qPrintable(QStringLiteral("%1,%2").arg(nesne().alan.x()).arg(nesne().alan.y())));
    // One drag is one undo step, however many move events it carried.
    QCOMPARE(t.geriAlmaAdimi(), 1);
    QCOMPARE(bul<QDoubleSpinBox>(&t, "spnX")->value(), ilk.x() + 5);

    // The bottom right handle resizes.
    const QPointF kose = alan->nesneAlani(0, i).bottomRight();
    // Pressing exactly on the bottom-right corner grabs the resize handle. The top-left stays
    // where the move left it, the width grows by 4 mm and the height by 2 mm.
    surukle(alan, kose, kose + QPointF(4 * k, 2 * k));
    QVERIFY(yakin(nesne().alan, QRectF(ilk.x() + 5, ilk.y() - 3, ilk.width() + 4, ilk.height() + 2)));
    QCOMPARE(t.geriAlmaAdimi(), 2);

    // An object cannot leave its band or the printable width.
    surukle(alan, alan->nesneAlani(0, i).center(), alan->nesneAlani(0, i).center() + QPointF(300 * k, 300 * k));
    // A 300 mm drag is clamped on both axes: the right edge stops at the page's inner width and
    // the bottom stops at the band height.
    QCOMPARE(nesne().alan.right(), r.yerlesim().sayfa.icGenislik());
    QCOMPARE(nesne().alan.bottom(), r.yerlesim().bantlar[0].yukseklik);

    // Two Undo clicks take back the clamped drag and then the resize, leaving only the first move.
    QTest::mouseClick(bul<QPushButton>(&t, "btnGeriAl"), Qt::LeftButton);
    QTest::mouseClick(bul<QPushButton>(&t, "btnGeriAl"), Qt::LeftButton);
    QVERIFY(yakin(r.yerlesim().bantlar[0].nesneler[i].alan, ilk.translated(5, -3)));
    // Ctrl+Z is a shortcut of the window: it needs the window active.
    QApplication::setActiveWindow(&t);
    QVERIFY(QTest::qWaitForWindowActive(&t));
    // The third undo, sent as Ctrl+Z to the area, empties the undo history and disables the Undo
    // button.
    QTest::keyClick(alan, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(r.yerlesim() == yerlesik::SiparisFormu());
    QCOMPARE(t.geriAlmaAdimi(), 0);
    QVERIFY(!bul<QPushButton>(&t, "btnGeriAl")->isEnabled());
}

void TstReportTasarim::tuslarlaTasirVeBoyutlandirir()
{
    AcikTasarimci f;
    auto &[r, d, t, alan] = f;
    // The text has two spaces before the colon. Band 1 holds two objects with this text and the
    // first one is taken.
    const int i = nesneNo(r.yerlesim(), 1, QStringLiteral("TOPLAM TUTAR  :"));
    tikla(alan, alan->nesneAlani(1, i).center());
    const QRectF ilk = t.seciliNesne()->alan;
    for (int k = 0; k < 3; ++k)
        QTest::keyClick(alan, Qt::Key_Right);
    QTest::keyClick(alan, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(alan, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(alan, Qt::Key_Left, Qt::ControlModifier);
    // Three Right presses add 1.5 mm, so 0.5 mm each. Two Shift+Down presses add 1.0 mm to the
    // height. Ctrl+Left moves 0.1 mm back, giving x + 1.4 with the width unchanged.
    QVERIFY(yakin(t.seciliNesne()->alan, QRectF(ilk.x() + 1.4, ilk.y(), ilk.width(), ilk.height() + 1.0)));
    // A run of the same key is one undo step.
    QCOMPARE(t.geriAlmaAdimi(), 3);
    // Three runs of keys give three steps. This first undo takes back only the Ctrl+Left,
    // returning x to +1.5.
    t.geriAl();
    QVERIFY(yakin(t.seciliNesne()->alan, QRectF(ilk.x() + 1.5, ilk.y(), ilk.width(), ilk.height() + 1.0)));
    // Removes the Shift+Down run, so the height returns to its start.
    t.geriAl();
    QVERIFY(yakin(t.seciliNesne()->alan, ilk.translated(1.5, 0)));
    // Removes the Right run, back to the starting rectangle.
    t.geriAl();
    QVERIFY(yakin(t.seciliNesne()->alan, ilk));
    // The Delete key removes the selected object.
    const int sayi = int(r.yerlesim().bantlar[1].nesneler.size());
    // The object stays selected through the undos, so Delete removes that same object.
    QTest::keyClick(alan, Qt::Key_Delete);
    QCOMPARE(r.yerlesim().bantlar[1].nesneler.size(), sayi - 1);
    // Counts the objects that still carry the text. The u"" literal compares directly with the
    // QString.
    int kalan = 0;
    for (const Nesne &n : r.yerlesim().bantlar[1].nesneler)
        kalan += n.metin == u"TOPLAM TUTAR  :";
    QCOMPARE(kalan, 1);   // the other copy's
    // A single undo brings the whole layout back, which shows the deletion was one step and
    // restored the object in its place.
    t.geriAl();
    QVERIFY(r.yerlesim() == yerlesik::SiparisFormu());
}

void TstReportTasarim::ozellikleriDuzenler()
{
    AcikTasarimci f;
    auto &[r, d, t, alan] = f;
    const int i = nesneNo(r.yerlesim(), 0, QStringLiteral("RANDIMAN"));
    tikla(alan, alan->nesneAlani(0, i).center());
    auto *metin = bul<QPlainTextEdit>(&t, "edtMetin");
    // Selecting all first makes the typed characters replace the old text instead of joining it.
    metin->selectAll();
    // Each character is a separate key event, yet the whole typing counts as one undo step. The
    // other six property changes add one step each, seven in all.
    QTest::keyClicks(metin, QStringLiteral("VERIM [TABLO3.\"Alan5\"]"));
    bul<QDoubleSpinBox>(&t, "spnYaziBoyutu")->setValue(14);
    bul<QCheckBox>(&t, "chkKalin")->setChecked(false);
    // Index 2 in the horizontal box is Sag, and in the vertical box (next line) it is Alt, as
    // checked below.
    bul<QComboBox>(&t, "cmbYatayHiza")->setCurrentIndex(2);
    bul<QComboBox>(&t, "cmbDikeyHiza")->setCurrentIndex(2);
    bul<QCheckBox>(&t, "chkCerceveSol")->setChecked(false);
    bul<QComboBox>(&t, "cmbBicim")->setCurrentText(QStringLiteral("%2.2n"));
    // Typing the text is one step, each other property one more.
    QCOMPARE(t.geriAlmaAdimi(), 7);
    // A copy, so the checks below are not affected by later edits.
    const Nesne n = r.yerlesim().bantlar[0].nesneler[i];
    QCOMPARE(n.metin, QStringLiteral("VERIM [TABLO3.\"Alan5\"]"));
    QCOMPARE(n.punto, 14.0);
    QVERIFY(!n.kalin);
    QCOMPARE(n.yatay, YatayHiza::Sag);
    QCOMPARE(n.dikey, DikeyHiza::Alt);
    // The frame is a set of flags. Clearing the left side leaves the other three.
    QCOMPARE(n.cerceve, CerceveUst | CerceveSag | CerceveAlt);
    QCOMPARE(n.bicim, QStringLiteral("%2.2n"));

    // What was designed is what prints.
    r.bagla(QStringLiteral("TABLO3"), test::ornekTablo3());
    // With both data sources bound, hazirla lays out the pages. The bracketed field is replaced by
    // its value from the sample table, formatted with the format set above, and the printed object
    // is found by its whole resulting text.
    r.bagla(QStringLiteral("frxDBDatasetureticiler"), test::ornekUretici());
    r.hazirla();
    // bul gives null when no printed object carries that text.
    const HazirNesne *h = r.sayfalar().first().bul(QStringLiteral("VERIM 7.000.001,00"));
    QVERIFY(h);
    QCOMPARE(h->stil.punto, 14.0);
    QCOMPARE(h->stil.yatay, YatayHiza::Sag);
    // Only the edited object changed: the other copy keeps its caption.
    QCOMPARE(r.sayfalar().first().icerenler(QStringLiteral("RANDIMAN")).size(), 1);

    // Lines have no text properties.
    const int cizgiBandi = 1;
    // Selects band 1 with no object (-1), so the new line goes there and becomes the selection.
    t.alan()->sec(cizgiBandi, -1);
    t.cizgiEkle();
    QVERIFY(t.seciliNesne() && t.seciliNesne()->tur == NesneTuru::Cizgi);
    // A line has no text, so the text editor is disabled while its width stays editable.
    QVERIFY(!metin->isEnabled());
    QVERIFY(bul<QDoubleSpinBox>(&t, "spnGenislik")->isEnabled());
    bul<QDoubleSpinBox>(&t, "spnGenislik")->setValue(95);
    QCOMPARE(t.seciliNesne()->alan.width(), 95.0);
}

void TstReportTasarim::nesneEklerVeSiler()
{
    AcikTasarimci f;
    auto &[r, d, t, alan] = f;
    const int once = int(r.yerlesim().bantlar[1].nesneler.size());
    // Select the page footer band, then add a text and a line to it.
    const QRectF bant = alan->bantAlani(1);
    // Half the strip height above the band's top edge falls in the strip drawn over band 1.
    // Clicking there selects the band.
    tikla(alan, QPointF(bant.left() + 2, bant.top() - TasarimAlani::SeritYuksekligi / 2.0));
    QCOMPARE(alan->seciliBant(), 1);
    // The Add Text button appends a new "Metin" object, named with a Memo prefix, to the selected
    // band and selects it.
    QTest::mouseClick(bul<QPushButton>(&t, "btnMetinEkle"), Qt::LeftButton);
    QCOMPARE(r.yerlesim().bantlar[1].nesneler.size(), once + 1);
    const Nesne metin = *t.seciliNesne();
    QCOMPARE(metin.tur, NesneTuru::Metin);
    QCOMPARE(metin.metin, QStringLiteral("Metin"));
    QVERIFY(metin.ad.startsWith(QStringLiteral("Memo")));
    // The lookup by name returns the last object of band 1, so new objects go at the end of the
    // band's list.
    QCOMPARE(r.yerlesim().nesne(metin.ad), &r.yerlesim().bantlar[1].nesneler.last());
    QTest::mouseClick(bul<QPushButton>(&t, "btnCizgiEkle"), Qt::LeftButton);
    QCOMPARE(r.yerlesim().bantlar[1].nesneler.size(), once + 2);
    const Nesne cizgi = *t.seciliNesne();
    QCOMPARE(cizgi.tur, NesneTuru::Cizgi);
    QVERIFY(cizgi.ad.startsWith(QStringLiteral("Line")));
    // A new line has zero height.
    QCOMPARE(cizgi.alan.height(), 0.0);
    // The new line goes below the new text.
    QCOMPARE(cizgi.alan.top(), metin.alan.bottom() + 1);
    // Deletes the selected line. The Undo click restores it, and the two geriAl calls then take
    // back the line's addition and the text's addition, in that order.
    QTest::mouseClick(bul<QPushButton>(&t, "btnSil"), Qt::LeftButton);
    QCOMPARE(r.yerlesim().bantlar[1].nesneler.size(), once + 1);
    QVERIFY(!r.yerlesim().nesne(cizgi.ad));
    QTest::mouseClick(bul<QPushButton>(&t, "btnGeriAl"), Qt::LeftButton);
    QVERIFY(r.yerlesim().nesne(cizgi.ad));
    t.geriAl();
    t.geriAl();
    QVERIFY(r.yerlesim() == yerlesik::SiparisFormu());
    // With nothing selected, a new text goes on the first band.
    alan->sec(-1, -1);
    t.metinEkle();
    QCOMPARE(alan->seciliBant(), 0);
    QCOMPARE(t.seciliNesne()->metin, QStringLiteral("Metin"));
}

void TstReportTasarim::bantYuksekligi()
{
    AcikTasarimci f;
    auto &[r, d, t, alan] = f;
    const QRectF alt = alan->bantAlani(1);
    // Four pixels above band 1's area is its strip, which selects band 1.
    tikla(alan, QPointF(alt.left() + 2, alt.top() - 4));
    QCOMPARE(alan->seciliBant(), 1);
    bul<QDoubleSpinBox>(&t, "spnBantYuksekligi")->setValue(40);
    QCOMPARE(r.yerlesim().bantlar[1].yukseklik, 40.0);
    // The drawn height follows the layout height: 40 mm times pixels per millimetre.
    QCOMPARE(alan->bantAlani(1).height(), 40 * alan->pikselMm());
    // Dragging a band's bottom edge.
    const int yukseklik = alan->height();
    const QRectF ust = alan->bantAlani(0);
    // A point on the bottom edge of band 0. Dragging it 6 mm down raises the band from 54 to 60
    // mm, makes the area taller and selects band 0.
    const QPointF kenar(ust.left() + ust.width() / 2 + 1, ust.bottom());
    surukle(alan, kenar, kenar + QPointF(0, 6 * alan->pikselMm()));
    QCOMPARE(r.yerlesim().bantlar[0].yukseklik, 60.0);
    QVERIFY(alan->height() > yukseklik);
    QCOMPARE(alan->seciliBant(), 0);
    QCOMPARE(bul<QDoubleSpinBox>(&t, "spnBantYuksekligi")->value(), 60.0);
    // The first undo takes back the edge drag, the second the spin-box change to band 1.
    t.geriAl();
    QCOMPARE(r.yerlesim().bantlar[0].yukseklik, 54.0);
    t.geriAl();
    QCOMPARE(r.yerlesim().bantlar[1].yukseklik, 32.0);
    // The taller band prints taller: its footer still ends at the bottom of the sheet.
    r.yerlesim().bantlar[0].yukseklik = 60;
    r.hazirla();
    QCOMPARE(r.sayfalar().size(), 1);
}

void TstReportTasarim::kaydederVeAcar()
{
    AcikTasarimci f;
    auto &[r, d, t, alan] = f;
    auto *kaydet = bul<QPushButton>(&t, "btnKaydet");
    auto *ac = bul<QPushButton>(&t, "btnAc");
    // moveLeft sets x to 3 mm and keeps the width. This edits the layout directly, without the
    // designer.
    r.yerlesim().bantlar[0].nesneler[0].alan.moveLeft(3);
    const Yerlesim kaydedilen = r.yerlesim();

    // Cancelled: nothing written.
    QTest::mouseClick(kaydet, Qt::LeftButton);
    // The dialog was offered the report name plus ".fr3" in the current directory. With no path
    // scripted yet, the save is cancelled and no file appears.
    QCOMPARE(d.sonOnerilen, QDir::current().filePath(QStringLiteral("frxUretimHizmetFormu.fr3")));
    QVERIFY(QDir::current().entryList(QDir::Files).isEmpty());
    // Saved in the current directory; ".fr3" is added.
    d.kaydedilecek = QDir::current().filePath(QStringLiteral("benim fişim"));
    // The scripted name has no extension, and the saved file gets ".fr3".
    QTest::mouseClick(kaydet, Qt::LeftButton);
    QCOMPARE(QDir::current().entryList(QDir::Files), QStringList({QStringLiteral("benim fişim.fr3")}));
    Yerlesim okunan;
    // Reading the file back must succeed and give the layout exactly as it was when saved.
    QVERIFY(sablonDosyasiOku(QStringLiteral("benim fişim.fr3"), &okunan).yuklendi());
    QVERIFY(okunan == kaydedilen);
    QVERIFY(bul<QLabel>(&t, "lblDurum")->text().contains(QStringLiteral("benim fişim.fr3")));

    // Open brings the saved layout back, and can be undone.
    r.yerlesim() = yerlesik::SiparisFormu();
    // Opening a file adds exactly one undo step, and undoing it returns the layout it replaced.
    const int adim = t.geriAlmaAdimi();
    d.acilacak = QDir::current().filePath(QStringLiteral("benim fişim.fr3"));
    QTest::mouseClick(ac, Qt::LeftButton);
    QVERIFY(r.yerlesim() == kaydedilen);
    QCOMPARE(t.geriAlmaAdimi(), adim + 1);
    t.geriAl();
    QVERIFY(r.yerlesim() == yerlesik::SiparisFormu());

    // A corrupt or missing file changes nothing and says why.
    QFile bozuk(QStringLiteral("bozuk.fr3"));
    // Truncated XML, to be rejected by the reader.
    QVERIFY(bozuk.open(QIODevice::WriteOnly));
    bozuk.write("<rapor surum=\"1\"><sayfa genislik=\"a\"");
    bozuk.close();
    d.acilacak = QDir::current().filePath(QStringLiteral("bozuk.fr3"));
    // A corrupt file and then a nonexistent one each produce one warning, in that order, and leave
    // the layout as it was.
    QTest::mouseClick(ac, Qt::LeftButton);
    d.acilacak = QDir::current().filePath(QStringLiteral("olmayan.fr3"));
    QTest::mouseClick(ac, Qt::LeftButton);
    QCOMPARE(d.uyarilar.size(), 2);
    QVERIFY(d.uyarilar[0].contains(QStringLiteral("Şablon okunamadı")));
    QVERIFY(d.uyarilar[1].contains(QStringLiteral("Dosya bulunamadı")));
    QVERIFY(r.yerlesim() == yerlesik::SiparisFormu());
    // A place that cannot be written.
    d.kaydedilecek = QDir::current().filePath(QStringLiteral("yok/fis.fr3"));
    // Saving into a subfolder that does not exist fails with a third warning.
    QTest::mouseClick(kaydet, Qt::LeftButton);
    QCOMPARE(d.uyarilar.size(), 3);
    QVERIFY(d.uyarilar[2].contains(QStringLiteral("Şablon kaydedilemedi")));
}

void TstReportTasarim::tasarimPenceresi()
{
    Rapor form1 = yerlesik::rapor(QStringLiteral("frxUretimHizmetFormu"));
    Rapor form2 = yerlesik::rapor(QStringLiteral("frxUretimHizmetFormu2"));
    KayitYazici y;
    QWidget acan;
    acan.show();
    // QPointer becomes null once the window is deleted, which the check after KAPAT relies on.
    QPointer<TFormTASARIMDIZAYN> w = new TFormTASARIMDIZAYN(form1, form2, y, &acan);
    w->show();
    // While the window is shown, its opener is disabled.
    QVERIFY(!acan.isEnabled());
    QCOMPARE(w->windowTitle(), QStringLiteral("TASARIM DIZAYN"));
    QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!w->mask().isEmpty());
    // The window mask leaves out the point (2,2) at the corner but covers the centre.
    QVERIFY(!w->mask().contains(QPoint(2, 2)));
    QVERIFY(w->mask().contains(w->rect().center()));
    // Each accessible name is the caption with its line break, and any spaces around it, collapsed
    // to one space.
    const QList<std::tuple<const char *, QString, QString>> dugmeler = {
        {"sSpeedButton17", QStringLiteral("KAYDET FORM \nFİŞ TASARIMI"), QStringLiteral("KAYDET FORM FİŞ TASARIMI")},
        {"sSpeedButton1", QStringLiteral("KAYDET İKİNCİ\nFORM FİŞ TASARIMI"), QStringLiteral("KAYDET İKİNCİ FORM FİŞ TASARIMI")},
        {"sSpeedButton6", QStringLiteral("KAPAT"), QStringLiteral("KAPAT")},
    };
    for (const auto &[ad, baslik, erisim] : dugmeler) {
        QPushButton *b = bul<QPushButton>(w, ad);
        QVERIFY(b);
        QCOMPARE(b->text(), baslik);
        QCOMPARE(b->accessibleName(), erisim);
    }
    // Button 17 designs the first form and button 1 the second. The recording printer logs one
    // Tasarla entry per click with the form's name, and the opener stays disabled throughout.
    QTest::mouseClick(w->sSpeedButton17, Qt::LeftButton);
    QTest::mouseClick(w->sSpeedButton1, Qt::LeftButton);
    QCOMPARE(y.kayitlar.size(), 2);
    QCOMPARE(y.kayitlar[0].islem, YaziciKaydi::Islem::Tasarla);
    QCOMPARE(y.kayitlar[0].belge, QStringLiteral("frxUretimHizmetFormu"));
    QCOMPARE(y.kayitlar[1].belge, QStringLiteral("frxUretimHizmetFormu2"));
    QVERIFY(!acan.isEnabled());
    // KAPAT re-enables the opener. Delivering the posted deferred deletes runs the window's
    // pending deletion, so the pointer goes null.
    QTest::mouseClick(w->sSpeedButton6, Qt::LeftButton);
    QVERIFY(acan.isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w.isNull());

    // Closed any other way, the opener comes back too.
    QPointer<TFormTASARIMDIZAYN> w2 = new TFormTASARIMDIZAYN(form1, form2, y, &acan);
    w2->show();
    QVERIFY(!acan.isEnabled());
    // Closing by close() re-enables the opener too.
    w2->close();
    QVERIFY(acan.isEnabled());
}

// A designer session reached from the "TASARIM DIZAYN" window, run by the test as a person would.
class OturumYazici final : public Yazici {
public:
    // Scripted dialogs for the designer opened inside tasarla.
    test::SahteRaporDiyaloglari diyaloglar;
    // Only tasarla is reached in this test. Printing reports failure and preview does nothing.
    bool yazdir(Rapor &, const QString &, int, QString *) override { return false; }
    void onizle(Rapor &, QObject *) override {}
    // Runs a whole designer session on the given report while the window's button handler is still
    // on the stack: select RANDIMAN, set its text, save as fis2.fr3 in the current directory, and
    // close.
    bool tasarla(Rapor &rapor, QObject *) override
    {
        RaporTasarimci t(rapor, diyaloglar, nullptr);
        t.show();
        TasarimAlani *alan = t.alan();
        const int i = nesneNo(rapor.yerlesim(), 0, QStringLiteral("RANDIMAN"));
        const QRectF r = alan->nesneAlani(0, i);
        fare(alan, QEvent::MouseButtonPress, r.center(), Qt::LeftButton, Qt::LeftButton);
        fare(alan, QEvent::MouseButtonRelease, r.center(), Qt::LeftButton, Qt::NoButton);
        auto *metin = t.findChild<QPlainTextEdit *>(QStringLiteral("edtMetin"));
        metin->setPlainText(QStringLiteral("VERİM %"));
        diyaloglar.kaydedilecek = QDir::current().filePath(QStringLiteral("fis2.fr3"));
        QTest::mouseClick(t.findChild<QPushButton *>(QStringLiteral("btnKaydet")), Qt::LeftButton);
        QTest::mouseClick(t.findChild<QPushButton *>(QStringLiteral("btnKapat")), Qt::LeftButton);
        // Reports whether the designer marked the layout changed, read after Kapat.
        return t.degistiMi();
    }
};

void TstReportTasarim::tasarimSablonOlurYazdirilir()
{
    Rapor form1 = yerlesik::rapor(QStringLiteral("frxUretimHizmetFormu"));
    Rapor form2 = yerlesik::rapor(QStringLiteral("frxUretimHizmetFormu2"));
    OturumYazici y;
    QWidget acan;
    auto *w = new TFormTASARIMDIZAYN(form1, form2, y, &acan);
    w->show();
    // Button 1 passes the second form to tasarla, which runs the session above before the click
    // returns.
    QTest::mouseClick(w->sSpeedButton1, Qt::LeftButton);
    w->close();
    // The second form holds the edited layout in memory; the first is untouched.
    QVERIFY(nesneNo(form2.yerlesim(), 0, QStringLiteral("VERİM %")) >= 0);
    QVERIFY(form1.yerlesim() == yerlesik::SiparisFormu());
    // The saved template is then found by its bare name, as the settings give it.
    Rapor yeni = yerlesik::rapor(QStringLiteral("frxUretimHizmetFormu"));
    yeni.bagla(QStringLiteral("TABLO3"), test::ornekTablo3());
    yeni.bagla(QStringLiteral("frxDBDatasetureticiler"), test::ornekUretici());
    // The bare name is found in the current directory, which is the temporary directory where the
    // session saved it.
    QVERIFY(yeni.sablonYukle(QStringLiteral("fis2.fr3")).yuklendi());
    yeni.hazirla();
    // The printed page has the new caption once, and RANDIMAN once from the copy that was not
    // edited.
    QCOMPARE(yeni.sayfalar().first().icerenler(QStringLiteral("VERİM %")).size(), 1);
    QCOMPARE(yeni.sayfalar().first().icerenler(QStringLiteral("RANDIMAN")).size(), 1);
}

// QTEST_MAIN creates the application and runs every slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstReportTasarim)
#include "tst_reporttasarim.moc"
