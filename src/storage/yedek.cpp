#include "storage/yedek.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sqlite3.h>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kasa::yedek {
namespace {

sqlite3 *tutamak(const QSqlDatabase &db)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.data());
}

QString sqliteHatasi(sqlite3 *h) { return h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("bağlantı yok"); }

// The copy reads back as a database of the same number of pages with a readable schema.  The
// pages themselves were copied by SQLite from a consistent snapshot; reading every one of them
// again (integrity_check) would make a backup of a ten-year database take half a minute.
bool kontrolEt(const QString &path, int beklenenSayfa, QString *error)
{
    sqlite3 *h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        *error = sqliteHatasi(h);
        sqlite3_close(h);
        return false;
    }
    auto sayi = [&](const char *sql, qint64 *out) {
        sqlite3_stmt *st = nullptr;
        bool ok = sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW;
        if (ok)
            *out = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return ok;
    };
    qint64 sayfa = -1, tablo = -1;
    bool ok = sayi("PRAGMA page_count", &sayfa) && sayi("SELECT count(*) FROM sqlite_master", &tablo);
    if (!ok)
        *error = sqliteHatasi(h);
    else if (sayfa != beklenenSayfa || tablo <= 0) {
        ok = false;
        *error = QStringLiteral("yedek denetimi başarısız: %1 sayfa yerine %2").arg(beklenenSayfa).arg(sayfa);
    }
    sqlite3_close(h);
    return ok;
}

#ifdef Q_OS_UNIX
// The quick way: with the log folded into the main file and the write lock held, the main file
// is the whole database and stays as it is while the kernel copies it (as fast as cp).  Not
// possible while a statement of this connection is still reading (the log cannot be emptied)
// or a transaction is open; the caller then copies page by page.  Fills `sayfa` with the
// page count the copy must have.
bool dosyaOlarakKopyala(sqlite3 *src, const QString &tmpPath, int *sayfa)
{
    const char *yol = sqlite3_db_filename(src, "main");
    if (!yol || !*yol || !sqlite3_get_autocommit(src))
        return false;
    int log = -1, aktarilan = -1;
    if (sqlite3_wal_checkpoint_v2(src, "main", SQLITE_CHECKPOINT_TRUNCATE, &log, &aktarilan) != SQLITE_OK || log != 0)
        return false;
    if (sqlite3_exec(src, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    bool ok = false;
    const QString walYolu = QFile::decodeName(yol) + QStringLiteral("-wal");
    sqlite3_stmt *st = nullptr;
    // Nothing was written between the checkpoint and the lock.
    if ((!QFile::exists(walYolu) || QFileInfo(walYolu).size() == 0)
        && sqlite3_prepare_v2(src, "PRAGMA page_count", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
        *sayfa = sqlite3_column_int(st, 0);
        std::error_code e;
        ok = std::filesystem::copy_file(yol, QFile::encodeName(tmpPath).toStdString(),
                                        std::filesystem::copy_options::overwrite_existing, e)
             && !e;
    }
    sqlite3_finalize(st);
    sqlite3_exec(src, "ROLLBACK", nullptr, nullptr, nullptr);
    if (!ok)
        return false;

    // A copy is a single file: its header is turned from the write-ahead log to the plain journal.
    sqlite3 *dst = nullptr;
    ok = sqlite3_open_v2(QFile::encodeName(tmpPath).constData(), &dst, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
         && sqlite3_exec(dst, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = sqlite3_close(dst) == SQLITE_OK && ok;
    if (!ok)
        return false;
    // On the disk before it takes the backup's name.
    const int fd = ::open(QFile::encodeName(tmpPath).constData(), O_RDONLY);
    ok = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok;
}
#endif

} // namespace

bool veritabaniniKopyala(const QSqlDatabase &db, const QString &target, QString *error)
{
    QString err;
    auto fail = [&](const QString &e) {
        if (error)
            *error = e;
        return false;
    };
    sqlite3 *src = tutamak(db);
    if (!src)
        return fail(QStringLiteral("veritabanı açık değil"));

    const QFileInfo fi(target);
    if (!fi.absoluteDir().exists())
        return fail(QStringLiteral("klasör yok: %1").arg(fi.absolutePath()));

    QTemporaryFile tmp(fi.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(fi.fileName())));
    if (!tmp.open())
        return fail(QStringLiteral("geçici dosya oluşturulamadı: %1").arg(tmp.errorString()));
    tmp.close();
    const QString tmpPath = tmp.fileName();

    // Checked, owner-only, and under the backup's name in one step.
    auto yerineKoy = [&](const QString &yol, int beklenenSayfa) {
        if (!kontrolEt(yol, beklenenSayfa, &err))
            return fail(err);
        QFile::setPermissions(yol, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // rename(2) replaces an existing file at once; QFile::rename would refuse.
        if (std::rename(QFile::encodeName(yol).constData(), QFile::encodeName(fi.absoluteFilePath()).constData()) != 0)
            return fail(QStringLiteral("yedek yerine konamadı: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        tmp.setAutoRemove(false);
        return true;
    };

    int sayfa = -1;
#ifdef Q_OS_UNIX
    if (dosyaOlarakKopyala(src, tmpPath, &sayfa))
        return yerineKoy(tmpPath, sayfa);
#endif

    sqlite3 *dst = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(tmpPath).constData(), &dst, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        err = sqliteHatasi(dst);
        sqlite3_close(dst);
        return fail(err);
    }
    sqlite3_backup *b = sqlite3_backup_init(dst, "main", src, "main");
    if (!b) {
        err = sqliteHatasi(dst);
        sqlite3_close(dst);
        return fail(err);
    }
    int rc;
    do {
        rc = sqlite3_backup_step(b, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(50);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sayfa = sqlite3_backup_pagecount(b);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) {
        err = sqliteHatasi(dst);
        sqlite3_close(dst);
        return fail(err.isEmpty() ? QStringLiteral("kopyalama yarıda kaldı") : err);
    }
    // A copy is a single file: no write-ahead log beside it.
    sqlite3_exec(dst, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    if (sqlite3_close(dst) != SQLITE_OK)
        return fail(QStringLiteral("yedek dosyası kapatılamadı"));
    return yerineKoy(tmpPath, sayfa);
}

} // namespace kasa::yedek
