#include "storage/yedek.h"

#include "storage/koruma.h"
#include "storage/sema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>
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
    AyriBaglanti(const QString &path, int flags, const char *vfs = nullptr)
    {
        m_ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_h, flags, vfs) == SQLITE_OK;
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

// The integrity check of a backup is one step for SQLite (3.40 calls no progress handler inside
// it), so its progress is taken from below: the check's connection opens its file through a thin
// layer over the default file system that notes each page read.  The pages read of the file's
// pages is the progress; once the user stops, the check is interrupted and every further read
// fails at once, so the check ends within a moment and its answer is thrown away.
struct OkumaIzleyici {
    const Ilerleme *ilerleme = nullptr;
    sqlite3 *h = nullptr;
    qint64 sayfaBoyu = 4096;
    qint64 sayfaSayisi = 0;
    std::vector<bool> okundu;
    qint64 farkli = 0;
    qint64 sonraki = 0;
    bool durdu = false;
    QElapsedTimer son;

    void oku(sqlite3_int64 konum)
    {
        const qint64 sayfa = konum / sayfaBoyu;
        if (sayfa >= 0 && sayfa < sayfaSayisi && !okundu[size_t(sayfa)]) {
            okundu[size_t(sayfa)] = true;
            ++farkli;
        }
        // Told every half percent of the pages, and at least every tenth of a second (the
        // indexes are read again while they are checked against their tables).
        if (durdu || (farkli < sonraki && son.isValid() && son.elapsed() < 100))
            return;
        son.start();
        sonraki = farkli + qMax<qint64>(64, sayfaSayisi / 200);
        // The last pages are told when the check has answered.
        if (!kasa::ilerle(*ilerleme, qMin(farkli, sayfaSayisi - 1), sayfaSayisi)) {
            durdu = true;
            sqlite3_interrupt(h);
        }
    }
};

// The connection being opened on this thread hands its watcher to the file layer this way.
thread_local OkumaIzleyici *t_izleyici = nullptr;

struct IzlenenDosya {
    sqlite3_file base;
    sqlite3_file *alt;
    OkumaIzleyici *izleyici;
};

sqlite3_file *alt(sqlite3_file *f) { return reinterpret_cast<IzlenenDosya *>(f)->alt; }

int izKapat(sqlite3_file *f)
{
    sqlite3_file *a = alt(f);
    return a->pMethods ? a->pMethods->xClose(a) : SQLITE_OK;
}
int izOku(sqlite3_file *f, void *buf, int n, sqlite3_int64 konum)
{
    auto *d = reinterpret_cast<IzlenenDosya *>(f);
    if (d->izleyici && d->izleyici->durdu)
        return SQLITE_IOERR_READ;
    const int rc = d->alt->pMethods->xRead(d->alt, buf, n, konum);
    if (d->izleyici)
        d->izleyici->oku(konum);
    return rc;
}
int izYaz(sqlite3_file *f, const void *b, int n, sqlite3_int64 k) { return alt(f)->pMethods->xWrite(alt(f), b, n, k); }
int izKes(sqlite3_file *f, sqlite3_int64 n) { return alt(f)->pMethods->xTruncate(alt(f), n); }
int izEsle(sqlite3_file *f, int b) { return alt(f)->pMethods->xSync(alt(f), b); }
int izBoyut(sqlite3_file *f, sqlite3_int64 *n) { return alt(f)->pMethods->xFileSize(alt(f), n); }
int izKilitle(sqlite3_file *f, int k) { return alt(f)->pMethods->xLock(alt(f), k); }
int izKilitAc(sqlite3_file *f, int k) { return alt(f)->pMethods->xUnlock(alt(f), k); }
int izAyrilmis(sqlite3_file *f, int *r) { return alt(f)->pMethods->xCheckReservedLock(alt(f), r); }
int izDenetim(sqlite3_file *f, int op, void *a) { return alt(f)->pMethods->xFileControl(alt(f), op, a); }
int izKesim(sqlite3_file *f) { return alt(f)->pMethods->xSectorSize(alt(f)); }
int izOzellik(sqlite3_file *f) { return alt(f)->pMethods->xDeviceCharacteristics(alt(f)); }
int izShmMap(sqlite3_file *f, int i, int n, int b, void volatile **p)
{
    return alt(f)->pMethods->iVersion >= 2 ? alt(f)->pMethods->xShmMap(alt(f), i, n, b, p) : SQLITE_IOERR_SHMMAP;
}
int izShmLock(sqlite3_file *f, int o, int n, int b)
{
    return alt(f)->pMethods->iVersion >= 2 ? alt(f)->pMethods->xShmLock(alt(f), o, n, b) : SQLITE_IOERR_SHMLOCK;
}
void izShmBarrier(sqlite3_file *f)
{
    if (alt(f)->pMethods->iVersion >= 2)
        alt(f)->pMethods->xShmBarrier(alt(f));
}
int izShmUnmap(sqlite3_file *f, int s)
{
    return alt(f)->pMethods->iVersion >= 2 ? alt(f)->pMethods->xShmUnmap(alt(f), s) : SQLITE_OK;
}

// Version 2: no memory-mapped reads, which would pass by xRead.
const sqlite3_io_methods kIzlenenYontemler = {2,         izKapat,    izOku,     izYaz,       izKes,
                                              izEsle,    izBoyut,    izKilitle, izKilitAc,   izAyrilmis,
                                              izDenetim, izKesim,    izOzellik, izShmMap,    izShmLock,
                                              izShmBarrier, izShmUnmap, nullptr, nullptr};

sqlite3_vfs *altVfs(sqlite3_vfs *v) { return static_cast<sqlite3_vfs *>(v->pAppData); }

int izAc(sqlite3_vfs *v, const char *ad, sqlite3_file *f, int bayraklar, int *cikan)
{
    auto *d = reinterpret_cast<IzlenenDosya *>(f);
    d->alt = reinterpret_cast<sqlite3_file *>(d + 1);
    d->izleyici = (bayraklar & SQLITE_OPEN_MAIN_DB) ? t_izleyici : nullptr;
    std::memset(d->alt, 0, size_t(altVfs(v)->szOsFile));
    const int rc = altVfs(v)->xOpen(altVfs(v), ad, d->alt, bayraklar, cikan);
    d->base.pMethods = d->alt->pMethods ? &kIzlenenYontemler : nullptr;
    return rc;
}
int izSil(sqlite3_vfs *v, const char *ad, int e) { return altVfs(v)->xDelete(altVfs(v), ad, e); }
int izErisim(sqlite3_vfs *v, const char *ad, int b, int *r) { return altVfs(v)->xAccess(altVfs(v), ad, b, r); }
int izTamAd(sqlite3_vfs *v, const char *ad, int n, char *o) { return altVfs(v)->xFullPathname(altVfs(v), ad, n, o); }
int izRastgele(sqlite3_vfs *v, int n, char *o) { return altVfs(v)->xRandomness(altVfs(v), n, o); }
int izUyu(sqlite3_vfs *v, int us) { return altVfs(v)->xSleep(altVfs(v), us); }
int izZaman(sqlite3_vfs *v, double *t) { return altVfs(v)->xCurrentTime(altVfs(v), t); }
int izSonHata(sqlite3_vfs *v, int n, char *o) { return altVfs(v)->xGetLastError(altVfs(v), n, o); }
int izZaman64(sqlite3_vfs *v, sqlite3_int64 *t) { return altVfs(v)->xCurrentTimeInt64(altVfs(v), t); }

// Registered once, beside (not instead of) the default file system.
const char *izlenenVfs()
{
    static const char *const ad = [] {
        sqlite3_vfs *a = sqlite3_vfs_find(nullptr);
        if (!a)
            return static_cast<const char *>(nullptr);
        static sqlite3_vfs v{};
        v.iVersion = 2;
        v.szOsFile = int(sizeof(IzlenenDosya)) + a->szOsFile;
        v.mxPathname = a->mxPathname;
        v.zName = "kasavero-izlenen";
        v.pAppData = a;
        v.xOpen = izAc;
        v.xDelete = izSil;
        v.xAccess = izErisim;
        v.xFullPathname = izTamAd;
        v.xRandomness = izRastgele;
        v.xSleep = izUyu;
        v.xCurrentTime = izZaman;
        v.xGetLastError = izSonHata;
        v.xCurrentTimeInt64 = izZaman64;
        return sqlite3_vfs_register(&v, 0) == SQLITE_OK ? v.zName : static_cast<const char *>(nullptr);
    }();
    return ad;
}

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
    // With a watcher, the file is opened through the layer that tells it the pages read.
    OkumaIzleyici izleyici;
    izleyici.ilerleme = &ilerleme;
    const char *vfs = ilerleme ? izlenenVfs() : nullptr;
    t_izleyici = vfs ? &izleyici : nullptr;
    AyriBaglanti c(path, SQLITE_OPEN_READONLY, vfs);
    t_izleyici = nullptr;
    izleyici.h = c.h();
    QString appId, surum, sonuc, sayfaBoyu, sayfaSayisi;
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
    if (c.deger("PRAGMA page_size", &sayfaBoyu) && c.deger("PRAGMA page_count", &sayfaSayisi) && sayfaBoyu.toLongLong() > 0) {
        izleyici.sayfaBoyu = sayfaBoyu.toLongLong();
        izleyici.sayfaSayisi = qMax<qint64>(1, sayfaSayisi.toLongLong());
        izleyici.okundu.assign(size_t(izleyici.sayfaSayisi), false);
    }
    // The indexes are checked against their tables by seeking into them; a larger cache spares
    // reading their pages again and again.
    sqlite3_exec(c.h(), "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
    if (ilerleme && !kasa::ilerle(ilerleme, 0, izleyici.sayfaSayisi))
        izleyici.durdu = true;
    const bool okundu = !izleyici.durdu && c.deger("PRAGMA integrity_check(1)", &sonuc);
    if (izleyici.durdu) {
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
    if (ilerleme && !kasa::ilerle(ilerleme, izleyici.sayfaSayisi, izleyici.sayfaSayisi)) {
        // Stopped at the very end: the answer is known, but the user asked to stop.
        if (durduruldu)
            *durduruldu = true;
        d.hata = QStringLiteral("kullanıcı durdurdu");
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

} // namespace kasa::yedek
