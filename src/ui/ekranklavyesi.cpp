#include "ui/ekranklavyesi.h"

#include "core/ayarlar.h"
#include "ui/diyalog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputMethod>
#include <QLayout>
#include <QMainWindow>
#include <QMargins>
#include <QWindow>
#include <QLibraryInfo>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace kasa::ekranklavyesi {
namespace {

Durum g_durum = Durum::EklentiYok;
QPointer<QWidget> g_sonAlan;   // the text field that had the focus last

// The QML modules the keyboard is built of (Debian: qml6-module-qtquick-virtualkeyboard and
// the modules it imports); one missing leaves an empty keyboard window.
const char *const kQmlModulleri[] = {"QtQuick/VirtualKeyboard", "QtQuick/Layouts", "QtQuick/Window",
                                     "QtQml/WorkerScript", "Qt/labs/folderlistmodel"};

QStringList ortamKlasorleri(const char *ad)
{
    QStringList out;
    for (const QString &k : qEnvironmentVariable(ad).split(QDir::listSeparator(), Qt::SkipEmptyParts))
        out << k;
    return out;
}

bool eklentiDosyasiVar(const QString &klasor)
{
    const QDir d(QDir(klasor).filePath(QStringLiteral("platforminputcontexts")));
    for (const QString &ad : d.entryList(QDir::Files))
        if (ad.contains(QLatin1String("qtvirtualkeyboardplugin")))
            return true;
    return false;
}

// A control the user types into: it takes input methods (a read-only field does not) and is
// not a list or grid (which takes them only for keyboard search).
bool metinAlani(const QWidget *w)
{
    return w && w->isEnabled() && w->testAttribute(Qt::WA_InputMethodEnabled) && !qobject_cast<const QAbstractItemView *>(w);
}

// A tap (or click) on a text field brings the keyboard up once the field has the focus.
class DokunmaFiltresi : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && o->isWidgetType()) {
            auto *w = static_cast<QWidget *>(o);
            if (metinAlani(w) && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
                QPointer<QWidget> alan(w);
                QTimer::singleShot(0, w, [alan] {
                    if (alan && alan->hasFocus() && ayarAcik())
                        QGuiApplication::inputMethod()->show();
                });
            }
        }
        return false;
    }
};

// A window whose content makes room for the keyboard: its layout is first given less height
// (a bottom margin, as far as the layout can shrink: lists and grids get shorter), and what is
// still missing is made up by moving the laid-out controls up.
const char *const kOncekiKenar = "kasa_klavyeOncesiKenar";
QPointer<QWidget> g_kaydirilan;

// Back to the window's own margins and its controls where its layout puts them.
void yerineKoy(QWidget *w)
{
    if (!w)
        return;
    if (w->property(kOncekiKenar).isValid()) {
        w->setContentsMargins(w->property(kOncekiKenar).value<QMargins>());
        w->setProperty(kOncekiKenar, QVariant());
    }
    if (QLayout *l = w->layout()) {
        l->invalidate();
        l->activate();
    }
}

// `alt` pixels less for the layout at the bottom of `w`.
void daralt(QWidget *w, int alt)
{
    if (!w->property(kOncekiKenar).isValid())
        w->setProperty(kOncekiKenar, QVariant::fromValue(w->contentsMargins()));
    const QMargins m = w->property(kOncekiKenar).value<QMargins>();
    w->setContentsMargins(m.left(), m.top(), m.right(), m.bottom() + alt);
    if (QLayout *l = w->layout())
        l->activate();
}

void yukari(QWidget *w, int dy)
{
    for (QWidget *c : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!c->isWindow())
            c->move(c->x(), c->y() - dy);
}

// What makes room: a main window's central widget (the main window lays out its bars and its
// centre itself), any other window itself.
QWidget *kaydirilacak(QWidget *pencere)
{
    if (auto *mw = qobject_cast<QMainWindow *>(pencere); mw && mw->centralWidget())
        return mw->centralWidget();
    return pencere;
}

// What the last look left: the field, the keyboard and where the field was put.  A look that
// finds the same leaves things as they are (a relayout it causes itself then ends there).
QPointer<QWidget> g_sonOdak;
QRect g_sonKlavye, g_sonYer;
QTimer *g_bakis = nullptr;

// A relayout of the lifted window (a list filled, a text changed) puts its controls back where
// its layout wants them: then it is looked at again.
class DuzenFiltresi : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == g_kaydirilan && g_bakis && (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Resize))
            g_bakis->start();
        return false;
    }
};
DuzenFiltresi *g_duzenFiltresi = nullptr;

// The keyboard's own window shows and takes its place some time after the input method says it
// is visible (the first time only once its QML has loaded): each step is looked at again.
class KlavyePenceresiFiltresi : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (g_bakis && o->isWindowType() && o->inherits("QQuickWindow")) {
            switch (e->type()) {
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Expose:
                g_bakis->start();
                break;
            default:
                break;
            }
        }
        return false;
    }
};

void geriAl()
{
    if (g_kaydirilan && g_duzenFiltresi)
        g_kaydirilan->removeEventFilter(g_duzenFiltresi);
    yerineKoy(g_kaydirilan);
    g_kaydirilan = nullptr;
}

QRect ekranda(const QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

} // namespace

QRect klavyeAlani()
{
    QInputMethod *im = QGuiApplication::inputMethod();
    if (!im->isVisible())
        return {};
    // The keyboard hands its rectangle over in the coordinates of its own window, a Qt Quick
    // window over the free area of the screen (the program's only one).
    // Until that window is shown and placed (its first showing waits for the keyboard's QML to
    // load) there is no keyboard on the screen yet.
    const QRectF r = im->keyboardRectangle();
    if (r.isEmpty())
        return {};
    for (QWindow *w : QGuiApplication::allWindows())
        if (w->isVisible() && w->inherits("QQuickWindow"))
            return r.translated(w->position()).toAlignedRect();
    return {};
}

int gerekenKayma(const QRect &alan, const QRect &pencere, const QRect &klavye, int simdikiKayma)
{
    constexpr int kBosluk = 8;   // between the field and the keyboard
    if (klavye.isEmpty())
        return 0;
    // Where the field and the window would be unlifted.
    const QRect a = alan.translated(0, simdikiKayma);
    const int gereken = a.bottom() + kBosluk - klavye.top();
    if (gereken <= 0)
        return 0;
    // As far as brings the window's bottom above the keyboard, so that the fields beside and
    // below the one being typed in can be tapped too; never so far that the field's top leaves
    // the window.
    const int istenen = qMax(gereken, pencere.bottom() + 1 - klavye.top());
    return qMax(0, qMin(istenen, a.top() - pencere.top() - kBosluk));
}

void alaniGorunurYap()
{
    QWidget *alan = QApplication::focusWidget();
    const QRect klavye = klavyeAlani();
    if (alan && alan == g_sonOdak && klavye == g_sonKlavye && ekranda(alan) == g_sonYer)
        return;
    g_sonOdak = alan;
    g_sonKlavye = klavye;
    g_sonYer = alan ? ekranda(alan) : QRect();
    geriAl();
    if (!alan || klavye.isEmpty() || !metinAlani(alan))
        return;
    QWidget *icerik = kaydirilacak(alan->window());
    if (!icerik->isAncestorOf(alan))
        return;
    const int gereken = gerekenKayma(ekranda(alan), ekranda(icerik), klavye, 0);
    if (gereken > 0) {
        g_kaydirilan = icerik;
        // First as much as the layout gives up, then the rest by moving up.
        const int bos = icerik->layout() ? qMax(0, icerik->height() - icerik->layout()->minimumSize().height()) : 0;
        if (bos > 0)
            daralt(icerik, qMin(gereken, bos));
        const int kalan =
            gerekenKayma(ekranda(alan), ekranda(icerik).adjusted(0, 0, 0, -qMin(gereken, bos)), klavye, 0);
        if (kalan > 0)
            yukari(icerik, kalan);
        if (!g_duzenFiltresi)
            g_duzenFiltresi = new DuzenFiltresi(qApp);
        icerik->installEventFilter(g_duzenFiltresi);
    }
    g_sonYer = ekranda(alan);
}

bool ayarAcik() { return AyarDeposu::okuMetin(Ayar::DokunmatikKlavye).trimmed() != QLatin1String("0"); }

bool ayarYaz(bool acik, QString *error)
{
    return AyarDeposu::yazMetin(Ayar::DokunmatikKlavye, acik ? QStringLiteral("1") : QStringLiteral("0"), error);
}

bool eklentiVar(const QStringList &eklentiKlasorleri, const QStringList &qmlKlasorleri)
{
    bool eklenti = false;
    for (const QString &k : eklentiKlasorleri)
        eklenti = eklenti || eklentiDosyasiVar(k);
    if (!eklenti)
        return false;
    for (const char *m : kQmlModulleri) {
        bool var = false;
        for (const QString &k : qmlKlasorleri)
            var = var || QFileInfo::exists(QDir(k).filePath(QString::fromLatin1(m) + QStringLiteral("/qmldir")));
        if (!var)
            return false;
    }
    return true;
}

bool eklentiVar()
{
    QStringList eklentiler = ortamKlasorleri("QT_PLUGIN_PATH");
    eklentiler << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    QStringList qml = ortamKlasorleri("QML_IMPORT_PATH") + ortamKlasorleri("QML2_IMPORT_PATH");
    qml << QLibraryInfo::path(QLibraryInfo::QmlImportsPath);
    return eklentiVar(eklentiler, qml);
}

Durum hazirla()
{
    const bool acik = ayarAcik();
    if (!acik) {
        if (qgetenv("QT_IM_MODULE") == Modul)
            qunsetenv("QT_IM_MODULE");
        return g_durum = Durum::AyarKapali;
    }
    if (!eklentiVar())
        return g_durum = Durum::EklentiYok;
    qputenv("QT_IM_MODULE", Modul);
    // The keyboard is the program's only Qt Quick window; drawn in software it appears on every
    // PC, also on one whose graphics driver offers no usable OpenGL.
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    // The keyboard opens with the layout of the process's default locale (Turkish, set by
    // gelenekleriAyarla() before this), which has İ/ı, Ğ, Ş, Ç, Ö and Ü keys of their own.
    return g_durum = Durum::Acik;
}

Durum durum() { return g_durum; }

void kur()
{
    if (g_durum != Durum::Acik || !qApp)
        return;
    qApp->installEventFilter(new DokunmaFiltresi(qApp));
    // A "KLAVYE" button that takes the focus itself still types into the field used before it.
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *simdi) {
        if (metinAlani(simdi))
            g_sonAlan = simdi;
    });
    // The field being typed in stays above the keyboard: looked at once things settle after the
    // keyboard comes, goes or changes, and after the focus moves.
    auto *zaman = new QTimer(qApp);
    zaman->setSingleShot(true);
    zaman->setInterval(0);
    QObject::connect(zaman, &QTimer::timeout, qApp, &alaniGorunurYap);
    g_bakis = zaman;
    QInputMethod *im = QGuiApplication::inputMethod();
    // Turned off while the program runs: the "KLAVYE" button and a tap already refuse, and a
    // field's own request (Qt asks for the keyboard on a click into a focused field) is taken
    // back, so that off is off at once and not only after the restart.
    QObject::connect(im, &QInputMethod::visibleChanged, qApp, [im] {
        if (im->isVisible() && !ayarAcik())
            im->hide();
    });
    const auto bak = [zaman] { zaman->start(); };
    QObject::connect(im, &QInputMethod::visibleChanged, qApp, bak);
    QObject::connect(im, &QInputMethod::keyboardRectangleChanged, qApp, bak);
    QObject::connect(qApp, &QApplication::focusChanged, qApp, bak);
    qApp->installEventFilter(new KlavyePenceresiFiltresi(qApp));
}

bool goster(QWidget *pencere)
{
    auto &d = Diyaloglar::instance();
    if (g_durum == Durum::EklentiYok) {
        d.mesaj(pencere, Mesaj::EklentiYok, Diyaloglar::Simge::Uyari);
        return false;
    }
    if (g_durum == Durum::AyarKapali || !ayarAcik()) {
        d.mesaj(pencere, Mesaj::AyarKapali, Diyaloglar::Simge::Uyari);
        return false;
    }
    QWidget *alan = pencere ? pencere->focusWidget() : nullptr;
    if ((!metinAlani(alan) || !alan->isVisible()) && pencere && g_sonAlan && g_sonAlan->window() == pencere->window())
        alan = g_sonAlan;
    if (!metinAlani(alan) || !alan->isVisible()) {
        alan = nullptr;
        if (pencere)
            for (QWidget *c : pencere->findChildren<QWidget *>())
                if (metinAlani(c) && c->isVisible()) {
                    alan = c;
                    break;
                }
    }
    if (alan) {
        alan->activateWindow();
        alan->setFocus(Qt::OtherFocusReason);
    }
    QGuiApplication::inputMethod()->show();
    return true;
}

} // namespace kasa::ekranklavyesi
