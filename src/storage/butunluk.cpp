/*
 * Runs SQLite's quick_check on a read-only connection of its own, either inline through denetle or
 * on a worker thread through baslat. The object and its worker share one Ic through shared_ptr, so
 * the mutex, handle and stop flag outlive the object while the thread finishes. The destructor
 * sets the stop flag, interrupts the published handle and joins. Only a check that ended on its
 * own reaches bitti.
 */
#include "storage/butunluk.h"

#include "storage/koruma.h"

#include <QFile>
#include <QPointer>
#include <QStringList>
#include <atomic>
#include <mutex>
#include <sqlite3.h>
#include <thread>

namespace kasa {

// The mutex guards h so the destructor can interrupt a connection the worker is using; dur marks
// the result as unwanted.
struct ButunlukDenetimi::Ic {
    std::mutex kilit;
    sqlite3 *h = nullptr;          // set while the check runs
    std::atomic<bool> dur{false};
    std::thread is;
};

namespace {

// quick_check reads every page and checks each b-tree's structure, skipping only the
// comparison of indexes with their tables: a few seconds for a large file, off the UI thread.
QString kontrol(const QString &yol, std::mutex *kilit, sqlite3 **paylasilan,
                const std::atomic<bool> *dur, bool *kesildi)
{
    sqlite3 *h = nullptr;
    // A failed open can still return a handle holding the message, so the message is read before
    // closing.
    if (sqlite3_open_v2(QFile::encodeName(yol).constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const QString e = QString::fromUtf8(sqlite3_errmsg(h));
        sqlite3_close(h);
        return e;
    }
    sqlite3_busy_timeout(h, 5000);
    if (kilit) {
        std::lock_guard<std::mutex> l(*kilit);
        *paylasilan = h;
    }
    QString sonuc;
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(h, "PRAGMA quick_check(5)", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        QStringList satirlar;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            satirlar << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        if (rc == SQLITE_DONE && satirlar != QStringList{QStringLiteral("ok")})
            sonuc = satirlar.join(QLatin1String("; "));
    }
    if (rc != SQLITE_DONE) {
        // An interrupt, or any failure once dur is set, counts as cancelled and leaves sonuc
        // empty.
        if (rc == SQLITE_INTERRUPT || (dur && *dur))
            *kesildi = true;
        else
            sonuc = QString::fromUtf8(sqlite3_errmsg(h));
    }
    sqlite3_finalize(st);
    if (kilit) {
        std::lock_guard<std::mutex> l(*kilit);
        *paylasilan = nullptr;
    }
    sqlite3_close(h);
    // A failure whose message came back empty still reports something, so it never reads as sound.
    if (sonuc.isEmpty() && rc != SQLITE_DONE && !*kesildi)
        sonuc = QStringLiteral("denetim tamamlanamadı");
    return sonuc;
}

} // namespace

ButunlukDenetimi::ButunlukDenetimi(QString yol, QObject *parent)
    : QObject(parent), m_yol(std::move(yol)), m_ic(std::make_shared<Ic>())
{
}

ButunlukDenetimi::~ButunlukDenetimi()
{
    m_ic->dur = true;
    {
        std::lock_guard<std::mutex> l(m_ic->kilit);
        if (m_ic->h)
            sqlite3_interrupt(m_ic->h);
    }
    if (m_ic->is.joinable())
        m_ic->is.join();
}

bool ButunlukDenetimi::suruyor() const { return m_ic->is.joinable(); }

QString ButunlukDenetimi::denetle(const QString &yol)
{
    bool kesildi = false;
    return kontrol(yol, nullptr, nullptr, nullptr, &kesildi);
}

void ButunlukDenetimi::baslat()
{
    // joinable stays true after the worker ends, as only the destructor joins it, so each object
    // runs at most one check.
    if (m_ic->is.joinable())
        return;
    QPointer<ButunlukDenetimi> bu(this);
    auto ic = m_ic;
    const QString yol = m_yol;
    ic->is = std::thread([ic, yol, bu] {
        bool kesildi = false;
        const QString sonuc = kontrol(yol, &ic->kilit, &ic->h, &ic->dur, &kesildi);
        if (kesildi || ic->dur)
            return;
        // Delivered on the object's own thread; dropped when the object is gone by then.
        QMetaObject::invokeMethod(
            bu.data(),
            [bu, sonuc] {
                if (bu)
                    emit bu->bitti(sonuc.isEmpty(), sonuc);
            },
            Qt::QueuedConnection);
    });
}

} // namespace kasa
