#include "storage/yedek.h"

#include "storage/koruma.h"
#include "storage/sema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kasa::yedek {
namespace {

QString sqliteHatasi(sqlite3 *h) { return h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("bağlantı yok"); }

// A connection of its own to a file that is not the open database (a copy, a backup).
class AyriBaglanti {
public:
    AyriBaglanti(const QString &path, int flags)
    {
        m_ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_h, flags, nullptr) == SQLITE_OK;
        if (m_h)
            sqlite3_busy_timeout(m_h, 5000);
    }
    ~AyriBaglanti() { sqlite3_close_v2(m_h); }
    bool ok() const { return m_ok; }
    sqlite3 *h() const { return m_h; }
    bool kapat()
    {
        const bool ok = sqlite3_close(m_h) == SQLITE_OK;
        m_h = nullptr;
        return ok;
    }
    // First column of the first row; false on an error.
    bool deger(const char *sql, QString *out)
    {
        sqlite3_stmt *st = nullptr;
        const bool ok = sqlite3_prepare_v2(m_h, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW;
        if (ok)
            *out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return ok;
    }

private:
    sqlite3 *m_h = nullptr;
    bool m_ok = false;
};

// Pages copied between two reports of progress: 4 MB with SQLite's usual 4 KB pages, a few
// hundredths of a second on a PC's disk.
constexpr int kDilim = 1024;

// Copies every page of `src` into `dst`; a busy source is waited for.  Without `ilerleme` in
// one pass; with it a slice at a time, stopping (false, `*durdu` set) when it asks to.
bool sayfalariKopyala(sqlite3 *dst, sqlite3 *src, int *sayfa, QString *error, const Ilerleme &ilerleme = {},
                      bool *durdu = nullptr)
{
    sqlite3_backup *b = sqlite3_backup_init(dst, "main", src, "main");
    if (!b) {
        *error = sqliteHatasi(dst);
        return false;
    }
    int rc;
    int bekleme = 0;
    bool dur = false;
    do {
        rc = sqlite3_backup_step(b, ilerleme ? kDilim : -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            if (++bekleme > 100)
                break;
            sqlite3_sleep(50);
        } else if (rc == SQLITE_OK) {
            const int toplam = sqlite3_backup_pagecount(b);
            dur = !kasa::ilerle(ilerleme, toplam - sqlite3_backup_remaining(b), toplam);
        } else if (rc == SQLITE_DONE) {
            // Every page is in: the copy is finished whatever the answer.
            kasa::ilerle(ilerleme, sqlite3_backup_pagecount(b), sqlite3_backup_pagecount(b));
        }
    } while (!dur && (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED));
    if (sayfa)
        *sayfa = sqlite3_backup_pagecount(b);
    // Unfinished, the copy's own write is rolled back here.
    sqlite3_backup_finish(b);
    if (dur) {
        if (durdu)
            *durdu = true;
        *error = QStringLiteral("kullanıcı durdurdu");
        return false;
    }
    if (rc != SQLITE_DONE) {
        *error = sqliteHatasi(dst);
        if (error->isEmpty() || error->compare(QLatin1String("not an error"), Qt::CaseInsensitive) == 0)
            *error = QString::fromUtf8(sqlite3_errstr(rc));
        return false;
    }
    return true;
}

// The copy reads back as a database of the same number of pages with a readable schema.  The
// pages themselves were copied by SQLite from a consistent snapshot; reading every one of them
// again (integrity_check) would make a backup of a ten-year database take half a minute.
bool kontrolEt(const QString &path, int beklenenSayfa, QString *error)
{
    koruma::YabanciDosya yabanci;
    AyriBaglanti c(path, SQLITE_OPEN_READONLY);
    QString sayfa, tablo;
    if (!c.ok() || !c.deger("PRAGMA page_count", &sayfa) || !c.deger("SELECT count(*) FROM sqlite_master", &tablo)) {
        *error = sqliteHatasi(c.h());
        return false;
    }
    if (sayfa.toInt() != beklenenSayfa || tablo.toInt() <= 0) {
        *error = QStringLiteral("yedek denetimi başarısız: %1 sayfa yerine %2").arg(beklenenSayfa).arg(sayfa);
        return false;
    }
    return true;
}

// On the disk: the file's content, and (after a rename) the folder entry naming it.
bool diskeYaz(const QString &path, bool klasor)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), klasor ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
#else
    Q_UNUSED(path);
    Q_UNUSED(klasor);
    return true;
#endif
}

} // namespace

bool veritabaniniKopyala(const QSqlDatabase &db, const QString &target, QString *error, const Ilerleme &ilerleme,
                         bool *durduruldu)
{
    if (durduruldu)
        *durduruldu = false;
    QString err;
    auto fail = [&](const QString &e) {
        if (error)
            *error = e;
        return false;
    };
    sqlite3 *src = koruma::tutamak(db);
    if (!src)
        return fail(QStringLiteral("veritabanı açık değil"));

    const QFileInfo fi(target);
    if (!fi.absoluteDir().exists())
        return fail(QStringLiteral("klasör yok: %1").arg(fi.absolutePath()));
    // The open database itself is never the target.
    if (koruma::surecteAcik(fi.absoluteFilePath()))
        return fail(QStringLiteral("yedek, açık veritabanının üzerine yazılamaz: %1").arg(fi.absoluteFilePath()));

    QTemporaryFile tmp(fi.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(fi.fileName())));
    if (!tmp.open())
        return fail(QStringLiteral("geçici dosya oluşturulamadı: %1").arg(tmp.errorString()));
    tmp.close();
    const QString tmpPath = tmp.fileName();

    int sayfa = -1;
    {
        AyriBaglanti dst(tmpPath, SQLITE_OPEN_READWRITE);
        if (!dst.ok())
            return fail(sqliteHatasi(dst.h()));
        if (!sayfalariKopyala(dst.h(), src, &sayfa, &err, ilerleme, durduruldu))
            return fail(err.isEmpty() ? QStringLiteral("kopyalama yarıda kaldı") : err);
        // A copy is a single file: no write-ahead log beside it.
        sqlite3_exec(dst.h(), "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        if (!dst.kapat())
            return fail(QStringLiteral("yedek dosyası kapatılamadı"));
    }
    if (!kontrolEt(tmpPath, sayfa, &err))
        return fail(err);
    QFile::setPermissions(tmpPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!diskeYaz(tmpPath, false))
        return fail(QStringLiteral("yedek diske yazılamadı: %1").arg(tmpPath));
    // rename(2) replaces an existing file at once; QFile::rename would refuse.
    if (std::rename(QFile::encodeName(tmpPath).constData(), QFile::encodeName(fi.absoluteFilePath()).constData()) != 0)
        return fail(QStringLiteral("yedek yerine konamadı: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    tmp.setAutoRemove(false);
    diskeYaz(fi.absolutePath(), true);
    return true;
}

Denetim yedegiDenetle(const QString &path, const Ilerleme &ilerleme, bool *durduruldu)
{
    if (durduruldu)
        *durduruldu = false;
    Denetim d;
    const QString ad = QDir::toNativeSeparators(path);
    const QFileInfo fi(path);
    if (!fi.isFile() || fi.size() == 0) {
        d.hata = QStringLiteral("Seçilen dosya bulunamadı veya boş: %1").arg(ad);
        return d;
    }
    koruma::YabanciDosya yabanci;
    AyriBaglanti c(path, SQLITE_OPEN_READONLY);
    QString appId, surum, sonuc;
    if (!c.ok() || !c.deger("PRAGMA application_id", &appId) || !c.deger("PRAGMA user_version", &surum)) {
        d.hata = QStringLiteral("Seçilen dosya bir KASAVERO veritabanı değil veya okunamıyor: %1 (%2)")
                     .arg(ad, sqliteHatasi(c.h()));
        return d;
    }
    if (appId.toInt() != sema::UygulamaKimligi) {
        d.hata = QStringLiteral("Seçilen dosya bir KASAVERO veritabanı değil: %1").arg(ad);
        return d;
    }
    d.semaSurumu = surum.toInt();
    if (d.semaSurumu > sema::SurumNo) {
        d.hata = QStringLiteral("Seçilen yedek bu programdan daha yeni bir sürümle oluşturulmuş (şema %1, program %2): %3")
                     .arg(d.semaSurumu)
                     .arg(sema::SurumNo)
                     .arg(ad);
        return d;
    }
    // Reading every page of a large backup takes a while: the user may stop it meanwhile.
    struct Soran {
        const Ilerleme *f;
        bool durdu = false;
    } soran{&ilerleme};
    if (ilerleme)
        sqlite3_progress_handler(
            c.h(), 20000,
            [](void *p) {
                auto *s = static_cast<Soran *>(p);
                s->durdu = s->durdu || !kasa::ilerle(*s->f, 0, 0);
                return s->durdu ? 1 : 0;
            },
            &soran);
    const bool okundu = c.deger("PRAGMA integrity_check(1)", &sonuc);
    if (soran.durdu) {
        if (durduruldu)
            *durduruldu = true;
        d.hata = QStringLiteral("kullanıcı durdurdu");
        return d;
    }
    if (!okundu || sonuc != QLatin1String("ok")) {
        d.hata = QStringLiteral("Seçilen yedek bozuk, geri yüklenemez: %1 (%2)")
                     .arg(ad, sonuc.isEmpty() ? sqliteHatasi(c.h()) : sonuc);
        return d;
    }
    d.ok = true;
    return d;
}

bool icerigiDegistir(const QSqlDatabase &db, const QString &kaynak, QString *error)
{
    sqlite3 *h = koruma::tutamak(db);
    if (!h) {
        *error = QStringLiteral("veritabanı açık değil");
        return false;
    }
    if (!sqlite3_get_autocommit(h)) {
        *error = QStringLiteral("veritabanında süren bir işlem var");
        return false;
    }
    // A list still reading keeps a read transaction open, and SQLite copies into a connection
    // only when it has none.
    for (sqlite3_stmt *st = sqlite3_next_stmt(h, nullptr); st; st = sqlite3_next_stmt(h, st))
        if (sqlite3_stmt_busy(st))
            sqlite3_reset(st);
    koruma::YabanciDosya yabanci;
    // Read-write: a copy in write-ahead-log mode needs its shared-memory file to be read.
    AyriBaglanti src(kaynak, SQLITE_OPEN_READWRITE);
    if (!src.ok()) {
        *error = sqliteHatasi(src.h());
        return false;
    }
    return sayfalariKopyala(h, src.h(), nullptr, error);
}

} // namespace kasa::yedek
