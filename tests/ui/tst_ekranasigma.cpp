// Every window on the four usual screens: each visible control inside the screen and inside its
// window, and no caption cut off.  The program runs itself once per screen size, each time on an
// offscreen screen of that size.
#include "core/ayarlar.h"
#include "core/money.h"
#include "report/yazici.h"
#include "report/yerlesik.h"
#include "storage/sorgu.h"
#include "storage/tarih.h"
#include "support/testsupport.h"
#include "ui/admin/TFormGUVENLIK.h"
#include "ui/admin/TFormYapilacakIslemler.h"
#include "ui/admin/TformSifreDegisimi.h"
#include "ui/customers/TFormCARI_LISTESI.h"
#include "ui/customers/TFormCariHesapEkstresi3.h"
#include "ui/customers/TformAylikOdemeler3.h"
#include "ui/exchange/TFormExcelSec.h"
#include "ui/exchange/TFormExceldenAktar.h"
#include "ui/money/TFormMasraflarGiderler.h"
#include "ui/money/TFormOdeme3.h"
#include "ui/money/TFormTahsilat3.h"
#include "ui/orders/TFormTeslim.h"
#include "ui/orders/TFormUretimiptal.h"
#include "ui/orders/TFormUrunHazir.h"
#include "ui/pencere.h"
#include "ui/reports/TFormAnaliz.h"
#include "ui/reports/TFormAylikRapor.h"
#include "ui/report/raporonizleme.h"
#include "ui/report/raportasarimci.h"
#include "ui/reports/TFormIslemSonlari.h"
#include "ui/sale/TFormTUTARGIR.h"
#include "ui/sale/TMdiForm.h"
#include "ui/sarilandugme.h"
#include "ui/settings/TFormIsYeriAyari.h"
#include "ui/update/TFormUpdate.h"

#include "raportestyardimi.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QComboBox>
#include <QLineEdit>
#include <QWindow>
#include <QtTest>
#include <functional>

using namespace kasa;

namespace {

// One child run per entry; main writes an offscreen screen of each size and runs the whole program
// on it.
const char *const kEkranlar[] = {"1024x768", "1280x800", "1366x768", "1920x1080"};

// Builds a slash-separated path from the top window down to the widget, using the class name where
// a widget has no object name; every problem message starts with it. A button "kaydet" in an
// unnamed QWidget in window "TFormOdeme3" gives "TFormOdeme3/QWidget/kaydet".
QString yol(const QWidget *w)
{
    QStringList parcalar;
    for (const QWidget *p = w; p; p = p->parentWidget())
        parcalar.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName());
    return parcalar.join(QLatin1Char('/'));
}

// The widget's own rectangle in screen coordinates: its top-left mapped to global, its size
// unchanged, with no frame.
QRect global(const QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// Inside a scrolled area a control may lie beyond what is shown; only the area itself counts.
bool kaydirilanAlanda(const QWidget *w, const QWidget *pencere)
{
    // Walks the ancestors up to, but not including, the window, and answers true as soon as one
    // ancestor is the viewport of the QAbstractScrollArea above it.
    for (const QWidget *p = w->parentWidget(); p && p != pencere; p = p->parentWidget())
        if (auto *sa = qobject_cast<const QAbstractScrollArea *>(p->parentWidget()); sa && sa->viewport() == p)
            return true;
    return false;
}

// Strips all whitespace, so text wrapped over several lines compares equal to the original: "A
// B\nC" and "AB C" both become "ABC".
QString kelimeler(const QString &s) { return QString(s).remove(QRegularExpression(QStringLiteral("\\s+"))); }

// What a window manager puts around a framed window: a title bar and thin borders.  The offscreen
// screen draws no frame (its frame margins are zero), so the check adds this much itself; openbox
// with its default theme takes about 24 pixels of title bar and one or two of border, a touch
// theme more.
const QMargins kSusleme(4, 30, 4, 4);

// Frameless windows get no allowance. On the offscreen platform, or before a native window exists,
// the fixed kSusleme is used; otherwise the real frame margins the platform reports.
QMargins susleme(const QWidget *pencere)
{
    if (pencere->windowFlags() & Qt::FramelessWindowHint)
        return {};
    // The offscreen screen's own margins are a token two pixels.
    if (QGuiApplication::platformName() == QLatin1String("offscreen") || !pencere->windowHandle())
        return kSusleme;
    return pencere->windowHandle()->frameMargins();
}

// What is wrong with the window as it lies on the screen now; empty when nothing is.
QStringList sorunlar(QWidget *pencere)
{
    QStringList out;
    // The whole screen, not the available area; the size check below uses the available area
    // instead.
    const QRect ekran = pencere->screen()->geometry();
    // frameGeometry includes the frame, so a window whose title bar lies above the screen is
    // reported too.
    if (!ekran.contains(pencere->frameGeometry()))
        out << QStringLiteral("%1: pencere %2 ekranın (%3) dışına taşıyor")
                   .arg(yol(pencere))
                   .arg(QDebug::toString(pencere->frameGeometry()), QDebug::toString(ekran));
    // With its title bar and frame the window must fit: at least its content's minimum, which
    // neither the window manager nor the program can cut (a maximised window is given the screen
    // less its frame; any other is kept that small).
    const QMargins m = susleme(pencere);
    // The larger of the set minimum and the hint in each direction. On 1024x768 a content minimum
    // of 1020x740 grows by 4+4 and 30+4 to 1028x774, wider than the screen, so it is reported.
    const QSize boyut = pencere->minimumSize().expandedTo(pencere->minimumSizeHint());
    const QSize cerceveli = boyut.grownBy(m);
    if (cerceveli.width() > pencere->screen()->availableGeometry().width()
        || cerceveli.height() > pencere->screen()->availableGeometry().height())
        out << QStringLiteral("%1: pencere %2x%3, başlık çubuğu ve çerçeveyle %4x%5, ekran %6x%7")
                   .arg(yol(pencere))
                   .arg(boyut.width())
                   .arg(boyut.height())
                   .arg(cerceveli.width())
                   .arg(cerceveli.height())
                   .arg(pencere->screen()->availableGeometry().width())
                   .arg(pencere->screen()->availableGeometry().height());
    const QRect pr = global(pencere);
    // findChildren is recursive, so every descendant of the window is checked, not only its direct
    // children.
    for (QWidget *w : pencere->findChildren<QWidget *>()) {
        // Hidden and empty widgets cannot be seen, and child windows are checked when they are
        // opened as windows of their own.
        if (!w->isVisible() || w->isWindow() || w->width() <= 0 || w->height() <= 0)
            continue;
        // Only the position check is skipped inside a scroll area; the caption checks below still
        // apply there.
        if (!kaydirilanAlanda(w, pencere)) {
            const QRect g = global(w);
            // The control must lie within the screen and within the window's client rectangle.
            if (!ekran.contains(g) || !pr.contains(g))
                out << QStringLiteral("%1: %2 ekranın ya da pencerenin dışında").arg(yol(w), QDebug::toString(g));
        }
        // For the wrapping button, yerlesim gives the font, the wrapped lines and the text area;
        // each line must fit the width, all lines the height, and no word may be lost.
        if (auto *sd = qobject_cast<SarilanDugme *>(w)) {
            const auto y = sd->yerlesim();
            const QFontMetrics fm(y.yazi);
            for (const QString &s : y.satirlar)
                if (fm.horizontalAdvance(s) > y.alan.width())
                    out << QStringLiteral("%1: \"%2\" sığmıyor").arg(yol(w), s);
            // Two pixels of slack: 3 lines at a 16-pixel line spacing need 48 pixels, so an area
            // 45 high passes and one 45 high minus anything more fails.
            if (y.satirlar.size() * fm.lineSpacing() > y.alan.height() + 2)
                out << QStringLiteral("%1: %2 satır yüksekliğe sığmıyor (%3 pt, %4 piksel satır, %5)")
                           .arg(yol(w))
                           .arg(y.satirlar.size())
                           .arg(y.yazi.pointSizeF())
                           .arg(fm.lineSpacing())
                           .arg(QDebug::toString(y.alan));
            // Compared without whitespace, so only dropped or shortened text is reported, not
            // where the lines were broken.
            if (kelimeler(y.satirlar.join(QString())) != kelimeler(sd->text()))
                out << QStringLiteral("%1: yazı eksik gösteriliyor").arg(yol(w));
        } else if (auto *b = qobject_cast<QPushButton *>(w)) {
            QStyleOptionButton opt;
            opt.initFrom(b);
            // The area the style leaves for the contents, inside the button's frame and padding.
            const QRect ic = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
            int en = 0;
            // Mnemonic ampersands are not drawn, so they are removed; with several lines the
            // widest one counts.
            for (const QString &s : b->text().remove(QLatin1Char('&')).split(QLatin1Char('\n')))
                en = qMax(en, b->fontMetrics().horizontalAdvance(s));
            // An icon takes its own width plus four pixels of spacing beside the text.
            if (!b->icon().isNull())
                en += b->iconSize().width() + 4;
            // One pixel of tolerance for rounding in the font metrics.
            if (en > ic.width() + 1)
                out << QStringLiteral("%1: \"%2\" %3 piksel, düğmede %4").arg(yol(w), b->text()).arg(en).arg(ic.width());
        } else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
            auto *b = static_cast<QAbstractButton *>(w);
            // The hint includes the indicator box and its spacing, so it is the width the whole
            // caption needs.
            if (b->minimumSizeHint().width() > b->width() + 1)
                out << QStringLiteral("%1: \"%2\" sığmıyor").arg(yol(w), b->text());
        } else if (auto *g = qobject_cast<QGroupBox *>(w); g && !g->title().isEmpty()) {
            // The title where the style sets it, as wide as its letters: it must end inside the box.
            QStyleOptionGroupBox opt;
            opt.initFrom(g);
            opt.text = g->title();
            opt.lineWidth = 1;
            // Both the label and the frame are requested, so the style places the label as it
            // would when painting the box.
            opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QRect r = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
            const int en = g->fontMetrics().horizontalAdvance(g->title());
            // The title must end inside the box: a label starting at 8 pixels and 120 wide does
            // not fit a box 125 wide.
            if (r.left() + en > g->width())
                out << QStringLiteral("%1: başlık \"%2\" %3 piksel, kutuda %4").arg(yol(w), g->title()).arg(en).arg(g->width() - r.left());
        } else if (auto *l = qobject_cast<QLabel *>(w)) {
            // Rich text is laid out differently from plain text, so its width cannot be measured
            // this way and it is skipped.
            if (l->text().isEmpty() || l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text()))
                continue;
            // The contents rectangle less the label's margin on every side.
            const QRect ic = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
            if (l->wordWrap()) {
                // For wrapping labels only the height matters: the height needed at the current
                // width must not exceed the real height by more than a pixel.
                if (l->heightForWidth(l->width()) > l->height() + 1)
                    out << QStringLiteral("%1: \"%2\" sarılınca sığmıyor").arg(yol(w), l->text());
            } else {
                int en = 0;
                for (const QString &s : l->text().split(QLatin1Char('\n')))
                    en = qMax(en, l->fontMetrics().horizontalAdvance(s));
                if (en > ic.width() + 1)
                    out << QStringLiteral("%1: \"%2\" %3 piksel, etikette %4").arg(yol(w), l->text()).arg(en).arg(ic.width());
            }
        }
    }
    return out;
}

void islemEkle(const QSqlDatabase &db, const QString &ad, int sira)
{
    // Each operation gets a price of 10 units and an amount of 1 unit, stored through para.
    calistir(db, "INSERT INTO YapilacakIslemler (YapilacakIslemAdi, Sira, Fiyat, IslemicinFindikMiktari) VALUES (?, ?, ?, ?)",
             {ad, sira, para(Money::fromUnits(10)), para(Money::fromUnits(1))});
}

// The long customer name used for customer 7, its orders and its movements, so every window
// showing a customer shows the widest name.
const QString kUzunAd = QStringLiteral("ABDURRAHMAN ŞEREFETTİN KARAMUSTAFAOĞLU GÜNDOĞMUŞ");

// A shop with long names and large figures everywhere.
void dolu(const QSqlDatabase &db)
{
    const QStringList adlar{QStringLiteral("KURU TEMİZLEME"), QStringLiteral("ÇAMAŞIR YIKAMA VE ÜTÜLEME HİZMETİ"),
                            QStringLiteral("HALI"), QStringLiteral("PERDE YIKAMA"), QStringLiteral("GELİNLİK KURU TEMİZLEME"),
                            QStringLiteral("TADİLAT-PAÇA-KISALTMA-DARALTMA")};
    // 42 operations; from the seventh on the name gets its index as a suffix, so i = 7 gives
    // "ÇAMAŞIR YIKAMA VE ÜTÜLEME HİZMETİ 7" and no two names repeat.
    for (int i = 0; i < 42; ++i)
        islemEkle(db, adlar[i % adlar.size()] + (i >= adlar.size() ? QStringLiteral(" %1").arg(i) : QString()), i + 1);
    calistir(db, "UPDATE Ureticiler SET UreticiAdi = ? WHERE UreticiNo = 1",
             {QStringLiteral("KARADENİZ KURU TEMİZLEME VE ÇAMAŞIR HİZMETLERİ LTD")});
    // Customer number 7 is fixed because the sale screen and the statement window below both open
    // it by that number.
    calistir(db, "INSERT INTO Musteriler (MusteriNo, AdiSoyadi, TelefonNumarasi, Aciklama, ToplamBorc) VALUES (7, ?, ?, ?, ?)",
             {kUzunAd, QStringLiteral("05321234567"),
              QStringLiteral("BU MÜŞTERİNİN ÖDEMELERİ GECİKİYOR, TESLİMDEN ÖNCE MUTLAKA HESABI KAPATILMALI VE ONAY ALINMALI"),
              para(*Money::parse(QStringLiteral("98765432,10")))});
    // Three open orders numbered 7000001 to 7000003, each for 33.333.333,33.
    for (int i = 0; i < 3; ++i)
        calistir(db, "INSERT INTO uretim_hizmet (Tutar, VerilisTarihi, HizmetNo, MusteriNo, MusteriAdi) VALUES (?, ?, ?, 7, ?)",
                 {para(*Money::parse(QStringLiteral("33333333,33"))), tarih::an(QDateTime::currentDateTime()),
                  7000001 + i, kUzunAd});
    // Today's figures in the billions and tens of millions, for the tiles and lines of the
    // analysis and the period report: a long amount must not widen a window past the screen.
    const QString bugun = tarih::an(QDateTime::currentDateTime());
    // Keeps the first ten characters of tarih::an's text and appends midnight, giving the day
    // value that the Tarih column holds alongside the full DetayliTarih.
    const QString gun = bugun.left(10) + QStringLiteral(" 00:00:00");
    // A movement holds at most a billion: twenty of them.
    for (int i = 0; i < 20; ++i)
        calistir(db, "INSERT INTO cariHareketleri (Tarih, DetayliTarih, MusteriNo, MusteriAdi, islemTipi, Alacak, Borc, HizmetTutar) "
                     "VALUES (?, ?, 7, ?, 'İŞLEM', 0, 0, ?)",
                 {gun, bugun, kUzunAd, para(*Money::parse(QStringLiteral("966251590,71")))});
    // For each payment type: a collection movement of 63.319.043,00, a payment movement of
    // 6.970.606,00, and a Finans row with a discount of 383.078,00; four types make 253.276.172,00
    // collected and 27.882.424,00 paid.
    for (const char *tip : {"Nakit", "Kredi Kartı", "Havale/EFT", "Diğer"}) {
        calistir(db, "INSERT INTO cariHareketleri (Tarih, DetayliTarih, MusteriNo, MusteriAdi, islemTipi, Alacak, Borc, HizmetTutar) "
                     "VALUES (?, ?, 7, ?, ?, ?, 0, 0)",
                 {gun, bugun, kUzunAd, QString::fromUtf8(tip), para(*Money::parse(QStringLiteral("63319043,00")))});
        calistir(db, "INSERT INTO cariHareketleri (Tarih, DetayliTarih, MusteriNo, MusteriAdi, islemTipi, Alacak, Borc, HizmetTutar) "
                     "VALUES (?, ?, 7, ?, ?, 0, ?, 0)",
                 {gun, bugun, kUzunAd, QString::fromUtf8(tip), para(*Money::parse(QStringLiteral("6970606,00")))});
        calistir(db, "INSERT INTO Finans (MusteriNo, Tarih, MusteriAdi, islemTipi, TahsilatMiktari, OdemeMiktari, indirim) "
                     "VALUES (7, ?, ?, ?, ?, 0, ?)",
                 {gun, kUzunAd, QString::fromUtf8(tip), para(*Money::parse(QStringLiteral("63319043,00"))),
                  para(*Money::parse(QStringLiteral("383078,00")))});
    }
}

} // namespace

// Each slot gets fresh temporary settings, a fresh database filled by dolu, and fake dialogs;
// cleanup closes the windows and then frees these in reverse order.
class TestEkranaSigma : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void satisEkrani();
    void pencereler_data();
    void pencereler();
    void raporPencereleri_data();
    void raporPencereleri();

private:
    std::unique_ptr<test::GeciciAyarlar> m_ayar;
    std::unique_ptr<test::GeciciVeritabani> m_vt;
    std::unique_ptr<test::SahteDiyaloglar> m_diyalog;
};

void TestEkranaSigma::init()
{
    m_ayar = std::make_unique<test::GeciciAyarlar>();
    m_vt = std::make_unique<test::GeciciVeritabani>();
    m_diyalog = std::make_unique<test::SahteDiyaloglar>();
    dolu(m_vt->db());
}

void TestEkranaSigma::cleanup()
{
    // Windows are closed and their deferred deletions run before the database they were built on
    // is freed.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_diyalog.reset();
    m_vt.reset();
    m_ayar.reset();
}

// The sale screen maximised, as after the password; then a customer picked (note banner and
// customer figures), then the next order started: the window stays on the screen throughout.
void TestEkranaSigma::satisEkrani()
{
    // The size the child run was started with; main has already checked it against the expected
    // size.
    const QSize ekran = QGuiApplication::primaryScreen()->size();
    TMdiForm f(m_vt->db(), TMdiForm::Secenekler{false, true});
    f.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QTest::qWait(50);
    QVERIFY(f.maximumWidth() <= ekran.width());
    QStringList s = sorunlar(&f);
    QVERIFY2(s.isEmpty(), qPrintable(s.join(QLatin1Char('\n'))));

    // Customer 7 is the long-name customer, with the note and large figures that show the banner
    // and the figure panels.
    QVERIFY(f.musteriyiYerlestir(7, false));
    QTest::qWait(50);
    QVERIFY(f.findChild<QWidget *>("Panel28")->isVisible());
    QVERIFY(f.findChild<QWidget *>("sPanel2")->isVisible());
    s = sorunlar(&f);
    QVERIFY2(s.isEmpty(), qPrintable(QStringLiteral("müşteri seçili:\n") + s.join(QLatin1Char('\n'))));
    // The whole telephone number is readable in its box, and the long name from its beginning.
    auto *tel = f.findChild<QLineEdit *>("Edit5");
    // The field's contents must be at least as wide as the whole number in its font.
    QVERIFY2(tel->contentsRect().width() >= tel->fontMetrics().horizontalAdvance(tel->text()),
             qPrintable(QStringLiteral("%1 px, %2").arg(tel->contentsRect().width()).arg(tel->text())));
    // A cursor at position 0 means the long name is shown from its first letter.
    QCOMPARE(f.findChild<QComboBox *>("comboMusteriAdi")->lineEdit()->cursorPosition(), 0);

    // Maximised under a window manager: the screen less a title bar and borders.
    f.showNormal();
    // Places the window just inside the allowance: if the available area is 1024x768 the window
    // sits at (4, 30) and measures 1016x734.
    f.setGeometry(QRect(QPoint(kSusleme.left(), kSusleme.top()),
                        QGuiApplication::primaryScreen()->availableGeometry().size().shrunkBy(kSusleme)));
    QTest::qWait(50);
    // The window must accept that size exactly; a minimum larger than it would leave the window
    // bigger.
    QCOMPARE(f.size(), QGuiApplication::primaryScreen()->availableGeometry().size().shrunkBy(kSusleme));
    s = sorunlar(&f);
    QVERIFY2(s.isEmpty(), qPrintable(QStringLiteral("başlık çubuğuyla büyütülmüş:\n") + s.join(QLatin1Char('\n'))));

    // Not maximised: the window may be smaller, never larger than the screen.
    f.showNormal();
    // Twice the screen is requested; the frame must still end up no larger than the screen.
    f.resize(ekran * 2);
    QTest::qWait(50);
    QVERIFY2(f.frameGeometry().width() <= ekran.width() && f.frameGeometry().height() <= ekran.height(),
             qPrintable(QDebug::toString(f.frameGeometry())));
    s = sorunlar(&f);
    QVERIFY2(s.isEmpty(), qPrintable(QStringLiteral("büyütülmemiş:\n") + s.join(QLatin1Char('\n'))));
}

using Yapici = std::function<QWidget *(const QSqlDatabase &, TMdiForm *)>;
// Lets a std::function be stored as a QTest data column.
Q_DECLARE_METATYPE(Yapici)

void TestEkranaSigma::pencereler_data()
{
    QTest::addColumn<Yapici>("yap");
    // Each row builds one window; the second argument, the main window, is used only by
    // TFormTUTARGIR.
    auto ekle = [](const char *ad, Yapici y) { QTest::newRow(ad) << y; };
    ekle("TFormGUVENLIK", [](auto db, auto) { return new TFormGUVENLIK(db, nullptr); });
    ekle("TformSifreDegisimi", [](auto db, auto) { return new TformSifreDegisimi(db); });
    ekle("TFormYapilacakIslemler", [](auto db, auto) { return new TFormYapilacakIslemler(db); });
    ekle("TFormTahsilat3", [](auto db, auto) { return new TFormTahsilat3(db); });
    ekle("TFormOdeme3", [](auto db, auto) { return new TFormOdeme3(db); });
    ekle("TFormMasraflarGiderler", [](auto db, auto) { return new TFormMasraflarGiderler(db); });
    ekle("TformAylikOdemeler3", [](auto db, auto) { return new TformAylikOdemeler3(db); });
    ekle("TFormCARI_LISTESI", [](auto db, auto) { return new TFormCARI_LISTESI(db); });
    ekle("TFormCariHesapEkstresi3", [](auto db, auto) { return new TFormCariHesapEkstresi3(db, 7, kUzunAd); });
    ekle("TFormUrunHazir", [](auto db, auto) { return new TFormUrunHazir(db); });
    ekle("TFormTeslim", [](auto db, auto) { return new TFormTeslim(db); });
    ekle("TFormUretimiptal", [](auto db, auto) { return new TFormUretimiptal(db); });
    ekle("TFormAnaliz", [](auto db, auto) { return new TFormAnaliz(db); });
    ekle("TFormAylikRapor", [](auto db, auto) { return new TFormAylikRapor(db); });
    ekle("TFormIslemSonlari", [](auto db, auto) { return new TFormIslemSonlari(db); });
    ekle("TFormIsYeriAyari", [](auto db, auto) { return new TFormIsYeriAyari(db); });
    ekle("TFormExcelSec", [](auto db, auto) { return new TFormExcelSec(db); });
    ekle("TFormExceldenAktar", [](auto db, auto) { return new TFormExceldenAktar(db); });
    ekle("TFormUpdate", [](auto, auto) { return new TFormUpdate(nullptr); });
    // TFormTUTARGIR is built on the main window's session.
    ekle("TFormTUTARGIR", [](auto, TMdiForm *ana) { return new TFormTUTARGIR(ana->oturum()); });
}

// Each secondary window as the program opens it.
void TestEkranaSigma::pencereler()
{
    QFETCH(Yapici, yap);
    TMdiForm ana(m_vt->db(), TMdiForm::Secenekler{false, true});
    // QPointer becomes null if the window deletes itself, so the later checks never see a freed
    // window.
    QPointer<QWidget> w = yap(m_vt->db(), &ana);
    ikincilPencereAc(w, nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTest::qWait(50);
    const QStringList s = sorunlar(w);
    QVERIFY2(s.isEmpty(), qPrintable(s.join(QLatin1Char('\n'))));
    w->setAttribute(Qt::WA_DeleteOnClose);
    delete w.data();
}

using RaporYapici = std::function<QWidget *(rapor::Rapor &, rapor::Yazici &, rapor::RaporDiyaloglari &)>;
Q_DECLARE_METATYPE(RaporYapici)

void TestEkranaSigma::raporPencereleri_data()
{
    QTest::addColumn<RaporYapici>("yap");
    QTest::newRow("RaporOnizleme") << RaporYapici([](auto &r, auto &y, auto &d) { return new rapor::RaporOnizleme(r, y, d); });
    QTest::newRow("RaporTasarimci") << RaporYapici([](auto &r, auto &y, auto &d) { return new rapor::RaporTasarimci(r, d, &y); });
}

// The preview and the designer open as dialogs of their own (not through ikincilPencereAc): on a
// small screen they too must fit with the window manager's title bar and borders.
void TestEkranaSigma::raporPencereleri()
{
    QFETCH(RaporYapici, yap);
    // The sale screen is there first, with the skin it puts on every window.
    TMdiForm ana(m_vt->db(), TMdiForm::Secenekler{false, true});
    // The built-in expense report, bound to a one-row table and prepared before a window shows it.
    rapor::Rapor r = rapor::yerlesik::rapor(QStringLiteral("frxReportMASRAFGIDERLER"));
    rapor::VeriTablosu t({QStringLiteral("Tarih"), QStringLiteral("GiderAdi"), QStringLiteral("GiderAciklamasi"),
                          QStringLiteral("Miktar")});
    t.satirEkle({QDate(2024, 3, 1), QStringLiteral("KİRA"), QString(), QVariant::fromValue(Money::fromUnits(1))});
    r.bagla(QStringLiteral("frxDBMASRAFGIDERLERI"), t);
    r.hazirla();
    rapor::KayitYazici y;
    test::SahteRaporDiyaloglari d;
    // Owned by the unique_ptr, so the window is deleted when the slot ends, pass or fail.
    std::unique_ptr<QWidget> w(yap(r, y, d));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QTest::qWait(50);
    QStringList s = sorunlar(w.get());
    // sorunlar checks the minimum size; this checks the size the dialog actually took, with the
    // frame allowance added whatever susleme would return.
    const QSize cerceveli = w->size().grownBy(kSusleme);
    const QSize alan = w->screen()->availableGeometry().size();
    if (cerceveli.width() > alan.width() || cerceveli.height() > alan.height())
        s << QStringLiteral("%1: %2x%3, başlık çubuğu ve çerçeveyle %4x%5, ekran %6x%7")
                 .arg(yol(w.get()))
                 .arg(w->width())
                 .arg(w->height())
                 .arg(cerceveli.width())
                 .arg(cerceveli.height())
                 .arg(alan.width())
                 .arg(alan.height());
    QVERIFY2(s.isEmpty(), qPrintable(s.join(QLatin1Char('\n'))));
}

// Without a screen size of its own the program runs itself once per size and passes when every
// run passes.
int main(int argc, char **argv)
{
    // Empty in the parent run and set in each child run, which is how the program tells which of
    // the two it is.
    const QByteArray ekran = qgetenv("KASAVERO_TEST_EKRANI");
    if (ekran.isEmpty()) {
        // The parent only writes files and starts processes, so a core application without widgets
        // is enough.
        QCoreApplication app(argc, argv);
        // Holds one offscreen config file per size; the directory is removed when main returns.
        QTemporaryDir dir;
        int hatalar = 0;
        for (const char *boyut : kEkranlar) {
            // "1366x768" splits into "1366" and "768".
            const QStringList wh = QString::fromLatin1(boyut).split(QLatin1Char('x'));
            const QString ayar = dir.filePath(QStringLiteral("ekran-%1.json").arg(QLatin1String(boyut)));
            QFile f(ayar);
            if (!f.open(QIODevice::WriteOnly))
                return 2;
            // A single screen at the origin at 96 dpi with a device pixel ratio of 1, so sizes are
            // the same in pixels and logical units.
            f.write(QStringLiteral("{\"screens\":[{\"name\":\"ekran\",\"x\":0,\"y\":0,\"width\":%1,\"height\":%2,"
                                   "\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}]}")
                        .arg(wh[0], wh[1]).toUtf8());
            f.close();
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // The child draws on an offscreen screen from this file, and the variable set next
            // makes it run the tests instead of starting children.
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + ayar);
            env.insert(QStringLiteral("KASAVERO_TEST_EKRANI"), QString::fromLatin1(boyut));
            p.setProcessEnvironment(env);
            p.setProcessChannelMode(QProcess::ForwardedChannels);
            // The same executable with the same arguments, less the program name, so a test
            // function picked on the command line reaches every child.
            p.start(QCoreApplication::applicationFilePath(), app.arguments().mid(1));
            p.waitForFinished(-1);
            std::printf("=== %s: %s\n", boyut, p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? "tamam" : "HATA");
            std::fflush(stdout);
            // A crash or a non-zero exit counts as a failed size.
            if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
                ++hatalar;
        }
        // The exit status is the number of failed sizes, from 0 to 4.
        return hatalar;
    }
    QApplication app(argc, argv);
    // The width and height from the variable, such as 1366 and 768.
    const QSize beklenen(ekran.split('x')[0].toInt(), ekran.split('x')[1].toInt());
    // Refuses to run when the platform did not give the configured size, so a passing run always
    // means that screen size was tested.
    if (QGuiApplication::primaryScreen()->size() != beklenen) {
        std::fprintf(stderr, "ekran %dx%d, beklenen %s\n", QGuiApplication::primaryScreen()->size().width(),
                     QGuiApplication::primaryScreen()->size().height(), ekran.constData());
        return 2;
    }
    TestEkranaSigma t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_ekranasigma.moc"
