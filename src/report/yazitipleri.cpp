/*
 * Maps the font names used in layouts to families drawn with Liberation fonts, registering those
 * font files once per process. kayit() scans the folders from yaziTipiKlasorleri in order and
 * loads each Liberation*.ttf into the application font database. It stops at the first folder that
 * yields any family and keeps the result in a function-local static. yaziTipiAilesi checks that
 * result, then the karsiliklar alias table, then the machine's installed families, and otherwise
 * falls back to Liberation Sans.
 */
#include "report/yazitipleri.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>

namespace kasa::rapor {
namespace {

// Family names as the font files report them; registration counts as successful only when Sans is
// among the registered families.
const QString Sans = QStringLiteral("Liberation Sans");
const QString SansNarrow = QStringLiteral("Liberation Sans Narrow");
const QString Serif = QStringLiteral("Liberation Serif");
const QString Mono = QStringLiteral("Liberation Mono");

// Lower-cased layout names and the family that stands for each.
const QHash<QString, QString> &karsiliklar()
{
    // Keys are trimmed, lower-cased names; the empty key sends an unnamed font to Sans.
    static const QHash<QString, QString> h{
        {QString(), Sans},
        {QStringLiteral("arial"), Sans},
        {QStringLiteral("helvetica"), Sans},
        {QStringLiteral("ms sans serif"), Sans},
        {QStringLiteral("microsoft sans serif"), Sans},
        {QStringLiteral("sans"), Sans},
        {QStringLiteral("sans-serif"), Sans},
        {QStringLiteral("sans serif"), Sans},
        {QStringLiteral("arial narrow"), SansNarrow},
        {QStringLiteral("times new roman"), Serif},
        {QStringLiteral("times"), Serif},
        {QStringLiteral("serif"), Serif},
        {QStringLiteral("courier new"), Mono},
        {QStringLiteral("courier"), Mono},
        {QStringLiteral("monospace"), Mono},
    };
    return h;
}

struct Kayit {
    bool tamam = false;
    QStringList aileler;   // the families registered from our files
};

const Kayit &kayit()
{
    // Computed once under C++ static-initialisation rules. A first call made before a GUI
    // application exists stores a failed result, and every later call returns that same result.
    static const Kayit k = [] {
        Kayit r;
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return r;   // no font database without the GUI application
        // Where the machine has another version of a family (Liberation 2 beside 1.x), the
        // font database may pick that one: its widths and line heights are the same.
        for (const QString &klasor : yaziTipiKlasorleri()) {
            const QFileInfoList dosyalar = QDir(klasor).entryInfoList({QStringLiteral("Liberation*.ttf")}, QDir::Files,
                                                                      QDir::Name);
            for (const QFileInfo &d : dosyalar) {
                const int id = QFontDatabase::addApplicationFont(d.absoluteFilePath());
                if (id >= 0)
                    r.aileler << QFontDatabase::applicationFontFamilies(id);
            }
            // Stops at the first folder that registered anything, so the environment folder takes
            // precedence over the one beside the program, which takes precedence over the system
            // folder.
            if (!r.aileler.isEmpty())
                break;
        }
        r.aileler.removeDuplicates();
        r.tamam = r.aileler.contains(Sans);
        return r;
    }();
    return k;
}

} // namespace

QStringList yaziTipiKlasorleri()
{
    QStringList k;
    const QString ortam = qEnvironmentVariable("KASAVERO_YAZITIPLERI");
    if (!ortam.isEmpty())
        k << ortam;
    // Without an application instance there is no program directory, so the "fonts" folder is
    // skipped.
    if (QCoreApplication::instance())
        k << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fonts"));
    k << QStringLiteral("/usr/share/fonts/truetype/liberation");
    return k;
}

bool yaziTipleriniKaydet() { return kayit().tamam; }

QString yaziTipiAilesi(const QString &yerlesimdeki)
{
    const Kayit &k = kayit();
    if (!k.tamam)
        return yerlesimdeki;
    const QString ad = yerlesimdeki.trimmed();
    // A name already among the registered families is returned trimmed, in the caller's spelling.
    if (k.aileler.contains(ad, Qt::CaseInsensitive))
        return ad;
    const auto it = karsiliklar().constFind(ad.toLower());
    if (it != karsiliklar().constEnd())
        return k.aileler.contains(*it) ? *it : Sans;
    // A font the machine really has (not one it would substitute) stays.
    static QMutex kilit;
    // Font database lookups are cached per exact trimmed name; the mutex serialises access to this
    // shared cache.
    static QHash<QString, bool> var;
    QMutexLocker l(&kilit);
    auto v = var.constFind(ad);
    if (v == var.constEnd())
        v = var.insert(ad, QFontDatabase::families().contains(ad, Qt::CaseInsensitive));
    // A name the machine lacks, such as a misspelt family, becomes Liberation Sans.
    return *v ? ad : Sans;
}

} // namespace kasa::rapor
