#include "ui/ekranklavyesi.h"

#include "core/ayarlar.h"
#include "ui/diyalog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputMethod>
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

} // namespace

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
