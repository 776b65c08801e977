/*
 * Reads one .xls sheet across two processes. In the helper, oku reads the sheet with the freexl
 * library and yardimciAna prints the table or an error code as one JSON object. In the main
 * program, sayfaOku starts that helper under resource limits, watches its output size, its time
 * and the user's stop, maps its exit, and decodes the answer with yanitiCoz. Failure reasons cross
 * between the two as the names in KodAdlari. onKontrol runs on both sides, so a missing or
 * non-compound file needs no process.
 */
#include "services/exchange/xls_okuyucu.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <freexl.h>
#include <new>
#include <optional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace kasa::xls {

QString Mesaj::sayfaYok(const QString &sayfa)
{
    return QStringLiteral("Excel dosyasında \"%1\" adlı sayfa bulunamadı.").arg(sayfa);
}

QString Mesaj::sureAsildi(int saniye)
{
    return QStringLiteral("Excel dosyası okunamadı: okuma %1 saniyede bitmedi. Dosya bozuk olabilir; hiçbir kayıt "
                          "yapılmadı.")
        .arg(saniye);
}

namespace {

// Why a sheet could not be read, as the helper reports it.
enum class Kod { Tamam, Acilamadi, KitapDegil, Bozuk, Sifreli, SayfaYok, Bellek };

struct KodAdi {
    Kod kod;
    const char *ad;
};
// These are the names the helper writes under "hata" and yanitiCoz matches back. Kod::Tamam has
// none because success is sent as rows instead.
constexpr KodAdi KodAdlari[] = {
    {Kod::Acilamadi, "acilamadi"}, {Kod::KitapDegil, "kitapDegil"}, {Kod::Bozuk, "bozuk"},
    {Kod::Sifreli, "sifreli"},     {Kod::SayfaYok, "sayfaYok"},     {Kod::Bellek, "bellek"},
};

QString mesaj(Kod k, const QString &yol, const QString &sayfaAdi)
{
    switch (k) {
    case Kod::Tamam: return QString();
    case Kod::Acilamadi: return Mesaj::Acilamadi + QDir::toNativeSeparators(yol);
    case Kod::KitapDegil: return Mesaj::KitapDegil;
    case Kod::Bozuk: return Mesaj::Bozuk;
    case Kod::Sifreli: return Mesaj::Sifreli;
    case Kod::SayfaYok: return Mesaj::sayfaYok(sayfaAdi);
    case Kod::Bellek: return Mesaj::BellekAsildi;
    }
    // Reached only for a value outside the enumerators, which is treated as a damaged file.
    return Mesaj::Bozuk;
}

// The helper exits with this code when memory ran out outside the reader library.
constexpr int BellekCikisKodu = 3;

// Closes the workbook on every way out.
class Kitap {
public:
    ~Kitap()
    {
        if (h)
            freexl_close(h);
    }
    // The handle stays null until freexl_open fills it, so a failed open closes nothing.
    const void *h = nullptr;
};

Kod acilisKodu(int kod)
{
    switch (kod) {
    case FREEXL_FILE_NOT_FOUND:
        return Kod::Acilamadi;
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return Kod::KitapDegil;
    case FREEXL_INSUFFICIENT_MEMORY:
        return Kod::Bellek;
    // Every other open failure, including codes not listed here, is reported as a damaged file.
    default:
        return Kod::Bozuk;
    }
}

QString hucreMetni(const FreeXL_CellValue &v)
{
    switch (v.type) {
    case FREEXL_CELL_INT:
        return QString::number(v.value.int_value);
    case FREEXL_CELL_DOUBLE: {
        const double d = v.value.double_value;
        // A whole double below 1e15 in size prints without a fraction or exponent, so 42.0 becomes
        // "42". Anything else uses 15 significant digits, so 1e15 prints as "1e+15" and 2.5 as
        // "2.5".
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return v.value.text_value ? QString::fromUtf8(v.value.text_value) : QString();
    default:
        // Any other cell type reads as an empty string, which also counts as an empty cell when
        // trailing rows are trimmed.
        return QString();
    }
}

// Checks that need no reader: the file is there and is a compound file at all.
Kod onKontrol(const QString &yol)
{
    if (!QFileInfo(yol).isFile())
        return Kod::Acilamadi;
    // Anything not in a compound file (text, .xlsx, ...) is not a workbook of this kind at
    // all; the reader would only call it unreadable.
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return Kod::Acilamadi;
    if (f.read(8) != QByteArray::fromHex("D0CF11E0A1B11AE1"))
        return Kod::KitapDegil;
    return Kod::Tamam;
}

// Fills *tablo only when every step succeeds. On any failure it returns the reason and leaves
// *tablo untouched.
Kod oku(const QString &yol, const QString &sayfaAdi, Tablo *tablo)
{
    if (const Kod k = onKontrol(yol); k != Kod::Tamam)
        return k;
    // The reader takes a path in the local 8-bit encoding; a name that does not fit it is read
    // through a copy with a plain name.
    QString okunacak = yol;
    QTemporaryDir gecici;
    // A name survives the encode-decode round trip only if every character fits the local
    // encoding. Otherwise the copy is read instead.
    if (QFile::decodeName(QFile::encodeName(yol)) != yol) {
        okunacak = gecici.filePath(QStringLiteral("kitap.xls"));
        if (!gecici.isValid() || !QFile::copy(yol, okunacak))
            return Kod::Acilamadi;
    }

    // Declared after gecici, so on return the workbook is closed before the temporary copy is
    // removed.
    Kitap k;
    const int acilis = freexl_open(QFile::encodeName(okunacak).constData(), &k.h);
    if (acilis != FREEXL_OK)
        return acilisKodu(acilis);
    unsigned int bilgi = 0;
    if (freexl_get_info(k.h, FREEXL_BIFF_PASSWORD, &bilgi) == FREEXL_OK && bilgi == FREEXL_BIFF_OBFUSCATED)
        return Kod::Sifreli;
    unsigned int sayfaSayisi = 0;
    if (freexl_get_info(k.h, FREEXL_BIFF_SHEET_COUNT, &sayfaSayisi) != FREEXL_OK)
        return Kod::Bozuk;
    int bulunan = -1;
    // Stops at the first match, so of two names differing only in case, the earlier sheet wins.
    for (unsigned int i = 0; i < sayfaSayisi && bulunan < 0; ++i) {
        const char *ad = nullptr;
        // Sheet names are matched without regard to case, as the spreadsheet itself does.
        if (freexl_get_worksheet_name(k.h, unsigned(i), &ad) == FREEXL_OK && ad
            && QString::fromUtf8(ad).compare(sayfaAdi, Qt::CaseInsensitive) == 0)
            bulunan = int(i);
    }
    if (bulunan < 0)
        return Kod::SayfaYok;
    unsigned int satir = 0;
    unsigned short sutun = 0;
    if (freexl_select_active_worksheet(k.h, unsigned(bulunan)) != FREEXL_OK
        || freexl_worksheet_dimensions(k.h, &satir, &sutun) != FREEXL_OK)
        return Kod::Bozuk;

    // Reads one cell as text. A false result means the reader failed, which turns the whole sheet
    // into Bozuk.
    const auto hucre = [&](unsigned r, unsigned short c, QString *metin) {
        FreeXL_CellValue v;
        if (freexl_get_cell_value(k.h, r, c, &v) != FREEXL_OK)
            return false;
        *metin = hucreMetni(v);
        return true;
    };
    Tablo t;
    for (unsigned short c = 0; c < sutun; ++c) {
        QString baslik;
        // A sheet with zero rows still gets its headings, all generated, without any cell being
        // read.
        if (satir > 0 && !hucre(0, c, &baslik))
            return Kod::Bozuk;
        t.basliklar << (baslik.isEmpty() ? QStringLiteral("F%1").arg(c + 1) : baslik);
    }
    // The index in t.satirlar of the last row with any non-empty cell, and -1 while none has been
    // seen.
    int sonDolu = -1;
    for (unsigned r = 1; r < satir; ++r) {
        QStringList degerler;
        bool dolu = false;
        for (unsigned short c = 0; c < sutun; ++c) {
            QString m;
            if (!hucre(r, c, &m))
                return Kod::Bozuk;
            dolu = dolu || !m.isEmpty();
            degerler << m;
        }
        t.satirlar << degerler;
        if (dolu)
            sonDolu = int(t.satirlar.size()) - 1;
    }
    // Drops trailing empty rows but keeps empty ones in between. With content in rows 0 and 2 of
    // five, sonDolu is 2 and three rows remain. With no content at all, the list becomes empty.
    t.satirlar.resize(sonDolu + 1);
    *tablo = std::move(t);
    return Kod::Tamam;
}

QString &programYolu()
{
    static QString p;
    return p;
}

Sinirlar &etkinSinirlar()
{
    static Sinirlar s;
    return s;
}

std::optional<QStringList> metinDizisi(const QJsonValue &v, qsizetype beklenen)
{
    if (!v.isArray())
        return std::nullopt;
    const QJsonArray a = v.toArray();
    // A beklenen of -1 accepts any length. Every element must be a string, or the whole array is
    // rejected.
    if (beklenen >= 0 && a.size() != beklenen)
        return std::nullopt;
    QStringList l;
    l.reserve(a.size());
    for (const QJsonValue &h : a) {
        if (!h.isString())
            return std::nullopt;
        l << h.toString();
    }
    return l;
}

} // namespace

Sonuc sayfaOkuDogrudan(const QString &yol, const QString &sayfaAdi)
{
    Sonuc s;
    const Kod k = oku(yol, sayfaAdi, &s.tablo);
    if (k != Kod::Tamam) {
        s.tablo = Tablo();
        s.hata = mesaj(k, yol, sayfaAdi);
    }
    return s;
}

int yardimciAna(int argc, char **argv)
{
    // Exactly four arguments are expected: program, option, path and sheet name. Anything else
    // exits with 2, which sayfaOku reports as a crash.
    if (argc != 4)
        return 2;
    QJsonObject o;
    try {
        const QString yol = QFile::decodeName(argv[2]);
        const QString sayfa = QString::fromUtf8(argv[3]);
        Tablo t;
        const Kod k = oku(yol, sayfa, &t);
        if (k == Kod::Tamam) {
            QJsonArray satirlar;
            for (const QStringList &s : std::as_const(t.satirlar))
                satirlar.append(QJsonArray::fromStringList(s));
            o.insert(QStringLiteral("basliklar"), QJsonArray::fromStringList(t.basliklar));
            o.insert(QStringLiteral("satirlar"), satirlar);
        } else {
            for (const KodAdi &a : KodAdlari)
                if (a.kod == k)
                    o.insert(QStringLiteral("hata"), QLatin1String(a.ad));
        }
        const QByteArray json = QJsonDocument(o).toJson(QJsonDocument::Compact);
        // A short write or a failed flush exits with 1, so a truncated answer is never taken as
        // success.
        if (std::fwrite(json.constData(), 1, size_t(json.size()), stdout) != size_t(json.size()) || std::fflush(stdout) != 0)
            return 1;
    } catch (const std::bad_alloc &) {
        // A std::bad_alloc in this block exits with BellekCikisKodu, which sayfaOku turns into
        // BellekAsildi rather than a crash.
        return BellekCikisKodu;
    }
    return 0;
}

void yardimciProgramiKur(const QString &program) { programYolu() = program; }

QString yardimciProgrami()
{
    return programYolu().isEmpty() ? QCoreApplication::applicationFilePath() : programYolu();
}

void sinirlariKur(const Sinirlar &s) { etkinSinirlar() = s; }
Sinirlar sinirlar() { return etkinSinirlar(); }

Sonuc yanitiCoz(const QByteArray &json, const QString &yol, const QString &sayfaAdi)
{
    Sonuc s;
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &e);
    if (e.error != QJsonParseError::NoError || !doc.isObject()) {
        s.hata = Mesaj::Anlasilamadi;
        return s;
    }
    const QJsonObject o = doc.object();
    // A "hata" key wins over any rows. An unknown or non-string code also ends as Anlasilamadi.
    if (o.contains(QStringLiteral("hata"))) {
        const QString kod = o.value(QStringLiteral("hata")).toString();
        for (const KodAdi &a : KodAdlari)
            if (kod == QLatin1String(a.ad))
                s.hata = mesaj(a.kod, yol, sayfaAdi);
        if (s.hata.isEmpty())
            s.hata = Mesaj::Anlasilamadi;
        return s;
    }
    const auto basliklar = metinDizisi(o.value(QStringLiteral("basliklar")), -1);
    const QJsonValue satirlar = o.value(QStringLiteral("satirlar"));
    // Both keys must be present: the headings as an array of strings, and the rows as an array.
    if (!basliklar || !satirlar.isArray()) {
        s.hata = Mesaj::Anlasilamadi;
        return s;
    }
    s.tablo.basliklar = *basliklar;
    const QJsonArray a = satirlar.toArray();
    s.tablo.satirlar.reserve(a.size());
    for (const QJsonValue &v : a) {
        // Every row as wide as the headings, as the reader makes them.
        const auto satir = metinDizisi(v, basliklar->size());
        // One bad row discards the rows already taken, so a failed answer never carries a partial
        // table.
        if (!satir) {
            s.tablo = Tablo();
            s.hata = Mesaj::Anlasilamadi;
            return s;
        }
        s.tablo.satirlar << *satir;
    }
    return s;
}

Sonuc sayfaOku(const QString &yol, const QString &sayfaAdi, const Ilerleme &ilerleme)
{
    Sonuc s;
    // What needs no reader is answered here, without a process.
    if (const Kod k = onKontrol(yol); k != Kod::Tamam) {
        s.hata = mesaj(k, yol, sayfaAdi);
        return s;
    }
    // The limits are copied once, so limits changed during the reading do not affect it.
    const Sinirlar lim = etkinSinirlar();

    QProcess p;
    p.setProgram(yardimciProgrami());
    p.setArguments({QString::fromLatin1(YardimciSecenegi), yol, sayfaAdi});
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
#ifdef Q_OS_UNIX
    // Set in the child between fork and exec, so the limits hold before any of its code runs.
    const rlim_t bellek = rlim_t(lim.bellek);
    // Milliseconds are rounded up to whole seconds: 30000 gives 30 and 30001 gives 31.
    const rlim_t cpu = rlim_t((lim.sureMs + 999) / 1000);
    p.setChildProcessModifier([bellek, cpu] {
        struct rlimit r;
        // The address space is capped at lim.bellek, 1 GiB by default. An allocation beyond it
        // fails inside the helper.
        r.rlim_cur = r.rlim_max = bellek;
        setrlimit(RLIMIT_AS, &r);
        // The soft limit ends the reader with SIGXCPU, read back as the time limit; the kernel's
        // SIGKILL at the hard limit (one second later) would look like a crash.
        r.rlim_cur = cpu;
        r.rlim_max = cpu + 1;
        setrlimit(RLIMIT_CPU, &r);
        r.rlim_cur = r.rlim_max = 0;   // a crash leaves no core file of a customer's data
        setrlimit(RLIMIT_CORE, &r);
    });
#endif
    p.start(QIODevice::ReadOnly);
    if (!p.waitForStarted(10000)) {
        s.hata = Mesaj::Baslatilamadi + p.errorString();
        return s;
    }

    QElapsedTimer sure;
    sure.start();
    QByteArray cikti;
    const auto durdur = [&p] {
        p.kill();
        p.waitForFinished(5000);
    };
    while (p.state() != QProcess::NotRunning) {
        // Waits at most 50 ms for output, so the size, time and stop checks below run at least
        // that often.
        p.waitForReadyRead(50);
        cikti += p.readAllStandardOutput();
        if (cikti.size() > lim.cikti) {
            durdur();
            s.hata = Mesaj::CokBuyuk;
            return s;
        }
        // Checked only while the helper still runs, so one that finished during the wait is not
        // taken as timed out.
        if (p.state() != QProcess::NotRunning && sure.elapsed() > lim.sureMs) {
            durdur();
            s.hata = Mesaj::sureAsildi((lim.sureMs + 999) / 1000);
            return s;
        }
        // A false answer from ilerle ends the helper and marks the result as stopped.
        if (p.state() != QProcess::NotRunning && !ilerle(ilerleme, 0, 0)) {
            durdur();
            s.hata = Mesaj::Durduruldu;
            s.durduruldu = true;
            return s;
        }
    }
    // Output written between the last read and the exit is collected here and checked against the
    // same size limit.
    cikti += p.readAllStandardOutput();
    if (cikti.size() > lim.cikti) {
        s.hata = Mesaj::CokBuyuk;
        return s;
    }

    if (p.exitStatus() == QProcess::CrashExit) {
#ifdef Q_OS_UNIX
        // The exit code of a crashed process is the signal that ended it.
        if (p.exitCode() == SIGXCPU) {
            s.hata = Mesaj::sureAsildi((lim.sureMs + 999) / 1000);
            return s;
        }
#endif
        s.hata = Mesaj::Coktu;
        return s;
    }
    // Checked before the general non-zero case, because only exit code 3 means memory ran out.
    // Codes 1, 2 and any other are shown as a crash.
    if (p.exitCode() == BellekCikisKodu) {
        s.hata = Mesaj::BellekAsildi;
        return s;
    }
    if (p.exitCode() != 0) {
        s.hata = Mesaj::Coktu;
        return s;
    }
    return yanitiCoz(cikti, yol, sayfaAdi);
}

} // namespace kasa::xls
