#include "storage/yedek.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>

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
    const int sayfa = sqlite3_backup_pagecount(b);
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

    if (!kontrolEt(tmpPath, sayfa, &err))
        return fail(err);

    QFile::setPermissions(tmpPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // rename(2) replaces an existing file at once; QFile::rename would refuse.
    if (std::rename(QFile::encodeName(tmpPath).constData(), QFile::encodeName(fi.absoluteFilePath()).constData()) != 0)
        return fail(QStringLiteral("yedek yerine konamadı: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    tmp.setAutoRemove(false);
    return true;
}

} // namespace kasa::yedek
