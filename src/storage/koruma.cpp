/*
 * Keeps one Durum per guarded connection, keyed by the connection's driver in g_durumlar and
 * always read or changed under g_kilit. izle records the device and inode of the database file and
 * of its -wal log and installs a SQLite commit hook. Before each commit the hook, and engel when
 * asked, calls Durum::neden, which refuses writes once damage was reported, the file or log is no
 * longer the one opened, or a transaction was forced back while its operation is still open.
 * islemBasladi and islemBitti count open Transactions so that the forced-rollback refusal lasts
 * until that count returns to zero.
 */
#include "storage/koruma.h"

#include "storage/hata.h"
#include "storage/lehce.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>
#include <sqlite3.h>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace kasa::koruma {

QString Mesaj::dosyaDegisti(const QString &yol)
{
    return QStringLiteral("Veritabanı dosyası program açıkken silinmiş, taşınmış veya başka bir dosyayla "
                          "değiştirilmiş:\n%1\n\nKayıt yapılmadı. Lütfen programı kapatıp yeniden açınız.")
        .arg(yol);
}

QString Mesaj::bozuk(const QString &yol)
{
    return QStringLiteral("Veritabanı dosyası bozulmuş:\n%1\n\nBu dosyaya artık kayıt yapılmayacak. Lütfen son "
                          "yedeğinizi geri yükleyiniz (AYARLAR → Yedekten Geri Yükle).")
        .arg(yol);
}

namespace {

// Device and inode on Unix; elsewhere only existence is filled in, so there a file replaced at the
// same path compares equal.
struct Kimlik {
    bool var = false;
    quint64 aygit = 0;
    quint64 dugum = 0;
    bool operator==(const Kimlik &o) const { return var == o.var && aygit == o.aygit && dugum == o.dugum; }
};

Kimlik kimlikOku(const QString &yol)
{
    Kimlik k;
#ifdef Q_OS_UNIX
    struct stat st;
    // stat follows the path as it is now; a deleted or moved file leaves var false, which differs
    // from an identity recorded while the file existed.
    if (::stat(QFile::encodeName(yol).constData(), &st) == 0) {
        k.var = true;
        k.aygit = quint64(st.st_dev);
        k.dugum = quint64(st.st_ino);
    }
#else
    k.var = QFile::exists(yol);
#endif
    return k;
}

struct Durum {
    bool sunucu = false;        // a server database: no file of ours to watch
    QString yol;
    Kimlik dosya;
    Kimlik log;                 // the write-ahead log as SQLite opened it; !var until seen
    std::atomic<bool> hasar{false};
    QString hasarAyrinti;
    int islem = 0;
    bool zorlaGeriAlindi = false;

    // The log is compared only once it has been seen, because SQLite may create the -wal after
    // izle. Example: log.var false and a -wal now present means that identity is adopted and the
    // result is true; later a different inode, or the log gone, gives false.
    bool yerinde()
    {
        if (sunucu)
            return true;
        if (!(kimlikOku(yol) == dosya))
            return false;
        const Kimlik l = kimlikOku(yol + QStringLiteral("-wal"));
        if (log.var && !(l == log))
            return false;
        if (!log.var && l.var)
            log = l;
        return true;
    }

    // Why writes must stop now; empty when they may go on.  Called under g_kilit.
    QString neden()
    {
        // Damage is checked first, so a damaged file gets the damage message even if it was also
        // moved.
        if (hasar)
            return Mesaj::bozuk(yol);
        if (!yerinde())
            return Mesaj::dosyaDegisti(yol);
        // The forced-rollback refusal holds only while Transactions are still open; islemBitti
        // clears the flag when the count reaches zero.
        if (zorlaGeriAlindi && islem > 0)
            return QStringLiteral("İşlem yarıda kesildi ve geri alındı; hiçbir şey kaydedilmedi. Lütfen tekrar deneyiniz.");
        return QString();
    }
};

QMutex g_kilit;
QHash<const QSqlDriver *, Durum *> g_durumlar;   // by the connection's driver
std::atomic<quint64> g_hasarSayaci{0};
// Per-thread nesting depth of YabanciDosya scopes; while it is non-zero, damage reports from this
// thread are not counted.
thread_local int t_yabanci = 0;

Durum *bul(const QSqlDriver *d) { return g_durumlar.value(d, nullptr); }
Durum *bul(const QSqlDatabase &db) { return bul(db.driver()); }

// A non-zero answer turns the commit into a rollback: nothing of the transaction reaches the file.
int commitKancasi(void *p)
{
    QMutexLocker l(&g_kilit);
    // g_kilit is held while neden reads the Durum; a return of 1 makes SQLite turn the commit into
    // a rollback.
    return static_cast<Durum *>(p)->neden().isEmpty() ? 0 : 1;
}

void gunlukGeriCagirma(void *, int kod, const char *)
{
    // SQLite calls this for errors logged on any connection; hasarKodu strips the extended part
    // before the comparison.
    if (hasarKodu(kod) && t_yabanci == 0)
        ++g_hasarSayaci;
}

// Calls gunluguKur during static initialisation so the callback is registered before any
// connection opens; the comma expression yields a bool to initialise with.
[[maybe_unused]] const bool g_gunlukKuruldu = (gunluguKur(), true);

} // namespace

sqlite3 *tutamak(const QSqlDriver *driver)
{
    if (!driver || !driver->isOpen())
        return nullptr;
    const QVariant v = driver->handle();
    // QSQLITE reports its handle in a QVariant named "sqlite3*"; any other type name means another
    // driver, so null.
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.data());
}

sqlite3 *tutamak(const QSqlDatabase &db) { return db.isValid() ? tutamak(db.driver()) : nullptr; }

bool otomatikOnayda(const QSqlDriver *driver)
{
    if (lehce::sunucu(driver))
        return !lehce::sunucuIslemde(driver);
    sqlite3 *h = tutamak(driver);
    // Without a handle (closed or not SQLite) the connection counts as outside a transaction.
    return !h || sqlite3_get_autocommit(h) != 0;
}

bool otomatikOnayda(const QSqlDatabase &db) { return db.isValid() ? otomatikOnayda(db.driver()) : true; }

void izle(const QSqlDatabase &db, const QString &yol)
{
    if (db.isValid() && db.isOpen() && lehce::sunucu(db)) {
        // Only the bookkeeping of transactions: the server keeps its files to itself.
        QMutexLocker l(&g_kilit);
        // A reference into the hash: a second izle reuses the existing Durum and only refreshes
        // it, which keeps the call idempotent.
        Durum *&d = g_durumlar[db.driver()];
        if (!d)
            d = new Durum;
        d->sunucu = true;
        d->yol = yol;
        return;
    }
    sqlite3 *h = tutamak(db);
    if (!h)
        return;
    QMutexLocker l(&g_kilit);
    Durum *&d = g_durumlar[db.driver()];
    if (!d)
        d = new Durum;
    d->yol = yol;
    d->dosya = kimlikOku(yol);
    d->log = kimlikOku(yol + QStringLiteral("-wal"));
    // The hook gets the Durum pointer; birak removes the hook before deleting the Durum, so the
    // hook does not see a freed entry.
    sqlite3_commit_hook(h, commitKancasi, d);
}

void birak(const QSqlDatabase &db)
{
    if (sqlite3 *h = tutamak(db))
        sqlite3_commit_hook(h, nullptr, nullptr);
    QMutexLocker l(&g_kilit);
    // take removes the entry; for a connection that was never guarded it yields null, and deleting
    // null does nothing.
    delete g_durumlar.take(db.driver());
}

bool surecteAcik(const QString &yol)
{
    const Kimlik k = kimlikOku(yol);
    if (!k.var)
        return false;
    QMutexLocker l(&g_kilit);
    // Server entries have no file of their own; for the others the shared-memory file's identity
    // is read anew on each call.
    for (const Durum *d : std::as_const(g_durumlar))
        if (!d->sunucu && (d->dosya == k || d->log == k || kimlikOku(d->yol + QStringLiteral("-shm")) == k))
            return true;
    return false;
}

QString engel(const QSqlDriver *driver)
{
    QMutexLocker l(&g_kilit);
    Durum *d = bul(driver);
    return d ? d->neden() : QString();
}

QString engel(const QSqlDatabase &db) { return engel(db.driver()); }

void yazmayaHazir(const QSqlDatabase &db)
{
    const QString e = engel(db);
    if (!e.isEmpty())
        throw VeritabaniHatasi(e);
}

void hasarBildir(const QSqlDatabase &db, const QString &ayrinti) { hasarBildir(db.driver(), ayrinti); }

void hasarBildir(const QSqlDriver *driver, const QString &ayrinti)
{
    QMutexLocker l(&g_kilit);
    if (Durum *d = bul(driver)) {
        // Only the first detail is kept; later reports just leave the flag set.
        if (!d->hasar)
            d->hasarAyrinti = ayrinti;
        d->hasar = true;
    }
}

bool hasarli(const QSqlDatabase &db)
{
    QMutexLocker l(&g_kilit);
    Durum *d = bul(db);
    return d && d->hasar;
}

void hasariKaldir(const QSqlDatabase &db)
{
    QMutexLocker l(&g_kilit);
    if (Durum *d = bul(db)) {
        d->hasar = false;
        d->hasarAyrinti.clear();
    }
}

bool dosyaYerinde(const QSqlDatabase &db)
{
    QMutexLocker l(&g_kilit);
    Durum *d = bul(db);
    return !d || d->yerinde();
}

QString yol(const QSqlDatabase &db)
{
    QMutexLocker l(&g_kilit);
    Durum *d = bul(db);
    return d ? d->yol : QString();
}

bool hasarKodu(int sqliteKodu)
{
    // The low byte of an extended result code is its primary code, so every extended variant of
    // the two codes is also recognised.
    const int k = sqliteKodu & 0xff;
    return k == SQLITE_CORRUPT || k == SQLITE_NOTADB;
}

quint64 hasarSayaci() { return g_hasarSayaci.load(); }

YabanciDosya::YabanciDosya() { ++t_yabanci; }
YabanciDosya::~YabanciDosya() { --t_yabanci; }

void gunluguKur()
{
    // The static flag limits registration to one per process, shared by the static initialiser and
    // any later call.
    static bool kuruldu = false;
    if (kuruldu)
        return;
    kuruldu = true;
    // Refused once SQLite is in use; the damage found by statements is then still seen by
    // the storage layer's own error handling.
    sqlite3_config(SQLITE_CONFIG_LOG, gunlukGeriCagirma, nullptr);
}

void islemBasladi(const QSqlDatabase &db)
{
    QMutexLocker l(&g_kilit);
    if (Durum *d = bul(db))
        ++d->islem;
}

void islemBitti(const QSqlDatabase &db)
{
    QMutexLocker l(&g_kilit);
    if (Durum *d = bul(db)) {
        // The count never goes below zero, so an extra islemBitti does nothing; at zero the
        // forced-rollback mark is cleared and the next operation may write.
        if (d->islem > 0)
            --d->islem;
        if (d->islem == 0)
            d->zorlaGeriAlindi = false;
    }
}

int acikIslem(const QSqlDatabase &db)
{
    QMutexLocker l(&g_kilit);
    Durum *d = bul(db);
    return d ? d->islem : 0;
}

void islemKendiligindenBitti(const QSqlDriver *driver)
{
    QMutexLocker l(&g_kilit);
    // Marked only while an operation is open; an engine rollback outside any Transaction leaves
    // nothing to block.
    if (Durum *d = bul(driver); d && d->islem > 0)
        d->zorlaGeriAlindi = true;
}

bool acikKalanIslemiGeriAl(const QSqlDatabase &db)
{
    // On the server the rollback is sent as a statement through Qt; on SQLite it goes through the
    // raw handle, where autocommit shows whether a transaction was open.
    if (lehce::sunucu(db)) {
        if (!lehce::sunucuIslemde(db.driver()))
            return false;
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        QMutexLocker l(&g_kilit);
        if (Durum *d = bul(db); d && d->islem > 0)
            d->zorlaGeriAlindi = true;
        return true;
    }
    sqlite3 *h = tutamak(db);
    if (!h || sqlite3_get_autocommit(h))
        return false;
    sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    QMutexLocker l(&g_kilit);
    if (Durum *d = bul(db); d && d->islem > 0)
        d->zorlaGeriAlindi = true;
    return true;
}

} // namespace kasa::koruma
