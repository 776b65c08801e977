// Times what a person waits for on each screen of a large shop history, through the very
// services, read models and windows the program uses, and beside each figure "the limit": the
// statements that service ran (caught with the engine's trace, their values bound again) run
// bare on a raw SQLite connection of the same file, or a plain file copy for the backup.
//
//   kasavero_olc --database KOPYA.db [--runs 5] [--json bench-sonuc.json] [--only AD]
//                [--program build/kasavero]
//
// The file is written to: bookings, the order, the import and the end-of-day record are made
// for real and then taken back (a session records each run's changes and its inverse is
// applied), so the rows end as they were; the order-number counter of the settings and the
// AUTOINCREMENT sequences still move on.  Give it a copy (bench/calistir makes one).
//
// Every run is timed after one warm-up run of the same step (that run also catches the
// statements), so the page cache is warm.  Figures are wall-clock milliseconds.
#define SQLITE_ENABLE_SESSION 1
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>
#include <freexl.h>
#include <xlsxwriter.h>
#include <cstring>

#include "core/ayarlar.h"
#include "core/clock.h"
#include "core/money.h"
#include "report/rapor.h"
#include "report/yazici.h"
#include "services/admin/yedekleme.h"
#include "services/customers/cari_raporlari.h"
#include "services/exchange/exceldenaktar.h"
#include "services/exchange/exceldisaaktar.h"
#include "services/exchange/xls_okuyucu.h"
#include "services/money/masraf.h"
#include "services/money/odeme.h"
#include "services/money/tahsilat.h"
#include "services/orders/siparistakip.h"
#include "services/reports/analiz.h"
#include "services/reports/gunsonu.h"
#include "storage/cari.h"
#include "storage/gecmis.h"
#include "storage/iptal.h"
#include "storage/masraflar.h"
#include "storage/musteriler.h"
#include "storage/sepet.h"
#include "storage/teslim.h"
#include "storage/veritabani.h"
#include "support/xlsuretici.h"
#include "ui/baslangic.h"
#include "ui/sale/TMdiForm.h"

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

using namespace kasa;

namespace {

[[noreturn]] void dur(const QString &m)
{
    std::fprintf(stderr, "kasavero_olc: %s\n", qPrintable(m));
    std::exit(1);
}

sqlite3 *tutamak(const QSqlDatabase &db)
{
    const QVariant v = db.driver()->handle();
    return *static_cast<sqlite3 *const *>(v.data());
}

// ---- Catching the statements a service runs ----

// A bound value read back from the expanded text of a statement.
struct Deger {
    enum Tur { Bos, Tam, Ondalik, Metin, Ikili } tur = Bos;
    sqlite3_int64 tam = 0;
    double ondalik = 0;
    std::string metin;   // text, or the bytes of a blob
    int sira = 0;        // parameter index; 0: look `ad` up
    std::string ad;      // a named parameter
};

struct Komut {
    std::string sablon;        // the statement as prepared (with its parameters)
    std::string acik;          // with the values written in
    std::vector<Deger> degerler;
    bool ayrildi = false;      // the values could be read back: prepare `sablon` once and bind
    long satir = 0;            // rows the service stepped through
    bool bitti = false;        // the service stepped it to its end
};

bool yanYanaTirnak(const char *&s, const char *&e)
{
    // A quoted part (text or identifier) is the same in both: copy it over.
    const char q = *s;
    if (*e != q)
        return false;
    ++s;
    ++e;
    while (*s) {
        if (*s != *e)
            return false;
        if (*s == q) {
            if (s[1] == q) {
                s += 2;
                e += 2;
                continue;
            }
            ++s;
            ++e;
            return true;
        }
        ++s;
        ++e;
    }
    return false;
}

bool degerOku(const char *&e, Deger &d)
{
    if (std::strncmp(e, "NULL", 4) == 0) {
        d.tur = Deger::Bos;
        e += 4;
        return true;
    }
    if (*e == '\'') {
        d.tur = Deger::Metin;
        ++e;
        while (*e) {
            if (*e == '\'') {
                if (e[1] == '\'') {
                    d.metin += '\'';
                    e += 2;
                    continue;
                }
                ++e;
                return true;
            }
            d.metin += *e++;
        }
        return false;
    }
    if ((*e == 'x' || *e == 'X') && e[1] == '\'') {
        d.tur = Deger::Ikili;
        e += 2;
        while (*e && *e != '\'') {
            const char h[3] = {e[0], e[1], 0};
            d.metin += char(std::strtol(h, nullptr, 16));
            e += 2;
        }
        if (*e != '\'')
            return false;
        ++e;
        return true;
    }
    const char *b = e;
    if (*e == '-' || *e == '+')
        ++e;
    bool ondalik = false;
    while (std::isdigit(static_cast<unsigned char>(*e)) || *e == '.' || *e == 'e' || *e == 'E'
           || ((*e == '-' || *e == '+') && (e[-1] == 'e' || e[-1] == 'E'))) {
        ondalik = ondalik || !std::isdigit(static_cast<unsigned char>(*e));
        ++e;
    }
    if (e == b)
        return false;
    const std::string s(b, e);
    if (ondalik) {
        d.tur = Deger::Ondalik;
        d.ondalik = std::strtod(s.c_str(), nullptr);
    } else {
        d.tur = Deger::Tam;
        d.tam = std::strtoll(s.c_str(), nullptr, 10);
    }
    return true;
}

// Reads the bound values back by walking the prepared text beside the expanded one: each
// parameter of the first stands where a literal stands in the second.
bool degerleriAyir(Komut &k)
{
    const char *s = k.sablon.c_str();
    const char *e = k.acik.c_str();
    int enBuyuk = 0;
    auto tanimlayici = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80); };
    while (*s) {
        if (*s == '\'' || *s == '"' || *s == '`') {
            if (!yanYanaTirnak(s, e))
                return false;
            continue;
        }
        if (*s == '-' && s[1] == '-') {
            while (*s && *s != '\n') {
                if (*s != *e)
                    return false;
                ++s;
                ++e;
            }
            continue;
        }
        const bool adli = (*s == ':' || *s == '@' || *s == '$') && tanimlayici(s[1]);
        if (*s == '?' || adli) {
            Deger d;
            if (*s == '?') {
                ++s;
                if (std::isdigit(static_cast<unsigned char>(*s))) {
                    d.sira = int(std::strtol(s, const_cast<char **>(&s), 10));
                } else {
                    d.sira = enBuyuk + 1;
                }
                enBuyuk = std::max(enBuyuk, d.sira);
            } else {
                const char *b = s++;
                while (tanimlayici(*s))
                    ++s;
                d.ad.assign(b, s);
            }
            if (!degerOku(e, d))
                return false;
            k.degerler.push_back(std::move(d));
            continue;
        }
        if (*s != *e)
            return false;
        ++s;
        ++e;
    }
    return *e == 0;
}

struct Yakalama {
    std::vector<Komut> komutlar;
    std::unordered_map<void *, size_t> son;   // statement -> its latest execution
};
Yakalama *g_yakalama = nullptr;

int izle(unsigned tip, void *, void *p, void *x)
{
    if (!g_yakalama)
        return 0;
    auto *st = static_cast<sqlite3_stmt *>(p);
    if (tip == SQLITE_TRACE_STMT) {
        const char *metin = static_cast<const char *>(x);
        if (metin && std::strncmp(metin, "--", 2) == 0)
            return 0;   // a trigger's program: part of its statement
        Komut k;
        k.sablon = sqlite3_sql(st);
        char *a = sqlite3_expanded_sql(st);
        k.acik = a ? a : k.sablon;
        sqlite3_free(a);
        k.ayrildi = degerleriAyir(k);
        g_yakalama->son[st] = g_yakalama->komutlar.size();
        g_yakalama->komutlar.push_back(std::move(k));
        return 0;
    }
    const auto it = g_yakalama->son.find(st);
    if (it == g_yakalama->son.end())
        return 0;
    Komut &k = g_yakalama->komutlar[it->second];
    if (tip == SQLITE_TRACE_ROW)
        ++k.satir;
    else if (tip == SQLITE_TRACE_PROFILE)
        k.bitti = !sqlite3_stmt_busy(st);   // at its end (not reset half way)
    return 0;
}

constexpr unsigned kIzMaskesi = SQLITE_TRACE_STMT | SQLITE_TRACE_ROW | SQLITE_TRACE_PROFILE;

// Connections opened while this is set are traced from their first statement (start-up).
bool g_yeniBaglantilariIzle = false;
int otoUzanti(sqlite3 *h, const char **, const void *)
{
    if (g_yeniBaglantilariIzle)
        sqlite3_trace_v2(h, kIzMaskesi, izle, nullptr);
    return SQLITE_OK;
}

// ---- The bare connection ----

// A connection of our own on the file: opened by the engine alone, with the durability of the
// program's connection.
sqlite3 *hamAc(const QString &yol)
{
    sqlite3 *h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(yol).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        dur(QStringLiteral("çıplak bağlantı açılamadı: %1").arg(QString::fromUtf8(sqlite3_errmsg(h))));
    sqlite3_exec(h, "PRAGMA synchronous=FULL; PRAGMA busy_timeout=5000", nullptr, nullptr, nullptr);
    return h;
}

// The bare connection of the runs: a second connection on the file whose statements go
// straight to the engine.  It is opened through the driver only so that the program's own
// TR_KATLA and TR_BUYUK are registered on it, exactly as on the program's connection.
sqlite3 *ciplakAc(const QString &yol)
{
    QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("olc-ciplak"));
    c.setDatabaseName(yol);
    if (!c.open() || !Veritabani::fonksiyonlariKaydet(c))
        dur(QStringLiteral("çıplak bağlantı açılamadı"));
    sqlite3 *h = tutamak(c);
    sqlite3_exec(h, "PRAGMA synchronous=FULL; PRAGMA busy_timeout=5000", nullptr, nullptr, nullptr);
    return h;
}

void execOrDie(sqlite3 *h, const char *sql)
{
    char *err = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &err) != SQLITE_OK)
        dur(QStringLiteral("%1: %2").arg(QString::fromUtf8(sql), QString::fromUtf8(err)));
}

bool yazmaMi(const Komut &k)
{
    QString s = QString::fromStdString(k.sablon).trimmed().toUpper();
    return !(s.startsWith(QLatin1String("SELECT")) || s.startsWith(QLatin1String("WITH"))
             || s.startsWith(QLatin1String("PRAGMA")));
}

bool basladiMi(const Komut &k)
{
    const QString s = QString::fromStdString(k.sablon).trimmed().toUpper();
    return s.startsWith(QLatin1String("BEGIN")) || s.startsWith(QLatin1String("SAVEPOINT"));
}

// Runs the caught statements: each prepared once per run, its values bound, stepped through
// as many rows as the service stepped (to its end when the service went to the end).  Writes
// the service made outside a transaction of its own go into one.
void oynat(sqlite3 *h, const std::vector<Komut> &ks)
{
    const bool yazar = std::any_of(ks.begin(), ks.end(), yazmaMi);
    const bool sar = yazar && std::none_of(ks.begin(), ks.end(), basladiMi);
    if (sar)
        execOrDie(h, "BEGIN");
    std::unordered_map<std::string, sqlite3_stmt *> hazir;
    for (const Komut &k : ks) {
        sqlite3_stmt *st = nullptr;
        if (k.ayrildi) {
            auto it = hazir.find(k.sablon);
            if (it == hazir.end()) {
                if (sqlite3_prepare_v2(h, k.sablon.c_str(), -1, &st, nullptr) != SQLITE_OK)
                    dur(QStringLiteral("hazırlanamadı: %1\n%2").arg(QString::fromUtf8(sqlite3_errmsg(h)),
                                                                   QString::fromStdString(k.sablon)));
                hazir.emplace(k.sablon, st);
            } else {
                st = it->second;
                sqlite3_reset(st);
                sqlite3_clear_bindings(st);
            }
            for (const Deger &d : k.degerler) {
                const int i = d.sira ? d.sira : sqlite3_bind_parameter_index(st, d.ad.c_str());
                switch (d.tur) {
                case Deger::Bos: sqlite3_bind_null(st, i); break;
                case Deger::Tam: sqlite3_bind_int64(st, i, d.tam); break;
                case Deger::Ondalik: sqlite3_bind_double(st, i, d.ondalik); break;
                case Deger::Metin: sqlite3_bind_text(st, i, d.metin.data(), int(d.metin.size()), SQLITE_STATIC); break;
                case Deger::Ikili: sqlite3_bind_blob(st, i, d.metin.data(), int(d.metin.size()), SQLITE_STATIC); break;
                }
            }
        } else if (sqlite3_prepare_v2(h, k.acik.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            dur(QStringLiteral("hazırlanamadı: %1\n%2").arg(QString::fromUtf8(sqlite3_errmsg(h)),
                                                           QString::fromStdString(k.acik)));
        }
        long n = 0;
        while (k.bitti || n < k.satir) {
            const int rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) {
                // Read the row as a caller would.
                for (int c = 0, m = sqlite3_column_count(st); c < m; ++c)
                    sqlite3_column_text(st, c);
                ++n;
                continue;
            }
            if (rc != SQLITE_DONE)
                dur(QStringLiteral("çalıştırılamadı: %1\n%2").arg(QString::fromUtf8(sqlite3_errmsg(h)),
                                                                 QString::fromStdString(k.acik)));
            break;
        }
        sqlite3_reset(st);
        if (!k.ayrildi)
            sqlite3_finalize(st);
    }
    for (auto &[_, st] : hazir)
        sqlite3_finalize(st);
    if (sar)
        execOrDie(h, "COMMIT");
}

// ---- Taking a run's changes back ----

int cakismaSayisi = 0;
int cakisma(void *, int, sqlite3_changeset_iter *)
{
    ++cakismaSayisi;
    return SQLITE_CHANGESET_OMIT;
}

// Tables that triggers write (the daily summaries, the search index): left out of the record, since taking back
// the change of their source table fires the same triggers again.
std::vector<std::string> g_tetiklenen;

void tetiklenenleriBul(sqlite3 *h)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, "SELECT sql FROM sqlite_master WHERE type = 'trigger'", -1, &st, nullptr);
    static const QRegularExpression hedef(QStringLiteral("\\b(?:INTO|UPDATE|DELETE\\s+FROM)\\s+\"?(\\w+)\"?"),
                                          QRegularExpression::CaseInsensitiveOption);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString sql = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        // Only the body: the head names the table the trigger watches.
        const QString govde = sql.mid(sql.indexOf(QStringLiteral("BEGIN"), 0, Qt::CaseInsensitive));
        for (auto it = hedef.globalMatch(govde); it.hasNext();) {
            const std::string t = it.next().captured(1).toStdString();
            if (std::find(g_tetiklenen.begin(), g_tetiklenen.end(), t) == g_tetiklenen.end())
                g_tetiklenen.push_back(t);
        }
    }
    sqlite3_finalize(st);
}

// A search index kept by triggers is a virtual table whose rows live in its shadow tables
// ("<name>_data", "<name>_idx", ...): those are left out as well.
int kaydedilsinMi(void *, const char *tablo)
{
    const std::string t(tablo);
    for (const std::string &h : g_tetiklenen)
        if (t == h || t.rfind(h + "_", 0) == 0)
            return 0;
    return 1;
}

class Oturum {
public:
    explicit Oturum(sqlite3 *h) : m_h(h)
    {
        if (sqlite3session_create(h, "main", &m_s) != SQLITE_OK)
            dur(QStringLiteral("oturum açılamadı"));
        sqlite3session_table_filter(m_s, kaydedilsinMi, nullptr);
        if (sqlite3session_attach(m_s, nullptr) != SQLITE_OK)
            dur(QStringLiteral("oturum açılamadı"));
    }
    // Applies the inverse of what was written since the session began.
    void geriAl()
    {
        int n = 0, tn = 0;
        void *p = nullptr, *tp = nullptr;
        if (sqlite3session_changeset(m_s, &n, &p) != SQLITE_OK)
            dur(QStringLiteral("değişiklikler okunamadı"));
        sqlite3session_delete(m_s);
        m_s = nullptr;
        if (n > 0) {
            if (sqlite3changeset_invert(n, p, &tn, &tp) != SQLITE_OK
                || sqlite3changeset_apply(m_h, tn, tp, nullptr, cakisma, nullptr) != SQLITE_OK)
                dur(QStringLiteral("değişiklikler geri alınamadı"));
        }
        sqlite3_free(p);
        sqlite3_free(tp);
    }
    ~Oturum()
    {
        if (m_s)
            sqlite3session_delete(m_s);
    }

private:
    sqlite3 *m_h;
    sqlite3_session *m_s = nullptr;
};

// ---- Scenarios ----

enum class Sinif { Etkilesim, Liste, Toplu };
enum class Tur { Okuma, Yazma, Kopya };

double hedefMs(Sinif s) { return s == Sinif::Etkilesim ? 50 : s == Sinif::Liste ? 300 : 0; }
const char *sinifAdi(Sinif s) { return s == Sinif::Etkilesim ? "interactive" : s == Sinif::Liste ? "list/report" : "bulk"; }

struct Adim {
    QString etiket;
    std::function<void()> is;
};

struct Senaryo {
    QString kod;
    QString ad;
    Sinif sinif = Sinif::Liste;
    Tur tur = Tur::Okuma;
    QList<Adim> adimlar;
    std::function<void()> once;      // untimed, before every run (service and bare)
    std::function<void()> temizle;   // untimed, after every service run
    std::function<void()> ciplak;    // Kopya: the plain way, timed in place of the statements
    std::function<void()> ciplakSonra;
    bool baglantidan = false;        // the service opens its own connection: trace from the open
    QString not_;
    std::function<void()> dosyaIsi;  // file work the plain way, timed with the bare statements
};

struct OlcumSonucu {
    QString kod, ad;
    Sinif sinif;
    std::vector<double> servis, ciplak;
    int komut = 0;           // statements of one run (the first step's)
    long satir = 0;
    QString not_;
};

double medyan(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double enKotu(const std::vector<double> &v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

double sureMs(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

// What a grid shows once its model is set: the first screenful of cells.
void ilkEkran(const QAbstractItemModel &m, int satir = 25)
{
    const int r = std::min(satir, m.rowCount()), c = m.columnCount();
    for (int i = 0; i < r; ++i)
        for (int j = 0; j < c; ++j)
            m.data(m.index(i, j));
}

class Olcer {
public:
    Olcer(const QSqlDatabase &db, const QString &yol, int runs) : m_db(db), m_yol(yol), m_runs(runs)
    {
        m_ciplak = ciplakAc(yol);
        tetiklenenleriBul(m_ciplak);
    }
    ~Olcer() { QSqlDatabase::database(QStringLiteral("olc-ciplak"), false).close(); }
    sqlite3 *ciplak() const { return m_ciplak; }

    OlcumSonucu olc(const Senaryo &s)
    {
        OlcumSonucu r{s.kod, s.ad, s.sinif, {}, {}, 0, 0, s.not_};
        sqlite3 *qt = tutamak(m_db);
        for (const Adim &a : s.adimlar) {
            // Warm-up run, catching the statements.
            if (s.once)
                s.once();
            Yakalama y;
            g_yakalama = &y;
            std::optional<Oturum> o;
            if (s.tur == Tur::Yazma)
                o.emplace(qt);
            if (s.baglantidan)
                g_yeniBaglantilariIzle = true;
            else
                sqlite3_trace_v2(qt, kIzMaskesi, izle, nullptr);
            a.is();
            sqlite3_trace_v2(qt, 0, nullptr, nullptr);
            g_yeniBaglantilariIzle = false;
            g_yakalama = nullptr;
            if (o) {
                o->geriAl();
                o.reset();
            }
            if (s.temizle)
                s.temizle();
            if (&a == &s.adimlar.first()) {
                r.komut = int(y.komutlar.size());
                for (const Komut &k : y.komutlar)
                    r.satir += k.satir;
            }
            if (qEnvironmentVariableIsSet("KASAVERO_OLC_AYRINTI"))
                for (const Komut &k : y.komutlar)
                    std::fprintf(stderr, "  [%s] %ld%s %s\n", qPrintable(s.kod), k.satir, k.bitti ? "+" : "",
                                 QString::fromStdString(k.acik).left(160).simplified().toUtf8().constData());

            // Bare and service runs in turn, so that a slow moment of the machine hits both.
            for (int i = 0; i < m_runs; ++i) {
                if (s.once)
                    s.once();
                if (s.tur == Tur::Kopya) {
                    r.ciplak.push_back(sureMs(s.ciplak));
                    if (s.ciplakSonra)
                        s.ciplakSonra();
                } else if (s.baglantidan) {
                    r.ciplak.push_back(sureMs([&] {
                        sqlite3 *h = hamAc(m_yol);
                        oynat(h, y.komutlar);
                        sqlite3_close_v2(h);
                    }));
                } else {
                    std::optional<Oturum> co;
                    if (s.tur == Tur::Yazma)
                        co.emplace(m_ciplak);
                    r.ciplak.push_back(sureMs([&] {
                        if (s.dosyaIsi)
                            s.dosyaIsi();
                        oynat(m_ciplak, y.komutlar);
                    }));
                    if (co)
                        co->geriAl();
                }

                if (s.once)
                    s.once();
                std::optional<Oturum> so;
                if (s.tur == Tur::Yazma)
                    so.emplace(qt);
                r.servis.push_back(sureMs(a.is));
                if (so)
                    so->geriAl();
                if (s.temizle)
                    s.temizle();
            }
        }
        return r;
    }

private:
    QSqlDatabase m_db;
    QString m_yol;
    int m_runs;
    sqlite3 *m_ciplak = nullptr;
};

// ---- Figures about the machine and the file ----

QString procSatiri(const QString &dosya, const QString &anahtar)
{
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(anahtar.toLatin1()))
            return QString::fromUtf8(l.mid(l.indexOf(':') + 1)).trimmed();
    return {};
}

qint64 tekSayi(sqlite3 *h, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    qint64 v = -1;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return v;
}

std::vector<QString> ilkSatir(sqlite3 *h, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    std::vector<QString> out;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            out.push_back(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i))));
    sqlite3_finalize(st);
    if (out.empty())
        dur(QStringLiteral("veritabanında beklenen kayıt yok: %1").arg(QString::fromUtf8(sql)));
    return out;
}

// Peak resident memory of the program itself started on the database: sampled until it has
// grown no more for a while.
struct ProgramBellegi {
    qint64 kb = -1;
    double sn = 0;
    QString not_;
};

ProgramBellegi programBellegi(const QString &program, const QString &db, double enAzMs)
{
    ProgramBellegi b;
    if (!QFileInfo(program).isExecutable()) {
        b.not_ = QStringLiteral("program not found: ") + program;
        return b;
    }
    QTemporaryDir tmp;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), tmp.path());   // its own instance lock
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(program, {QStringLiteral("--database"), db, QStringLiteral("--settings"), tmp.filePath(QStringLiteral("TARVEN.ini"))});
    if (!p.waitForStarted(5000)) {
        b.not_ = QStringLiteral("program did not start");
        return b;
    }
    const QString durum = QStringLiteral("/proc/%1/status").arg(p.processId());
    qint64 son = -1;
    qint64 sabitten = 0;
    while (t.elapsed() < 30000 && p.state() == QProcess::Running) {
        QThread::msleep(50);
        const QString v = procSatiri(durum, QStringLiteral("VmHWM"));
        if (v.isEmpty())
            break;
        const qint64 kb = v.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0).toLongLong();
        if (kb != son) {
            son = kb;
            sabitten = t.elapsed();
        } else if (t.elapsed() - sabitten > 1500 && t.elapsed() > enAzMs) {
            break;
        }
    }
    b.kb = son;
    b.sn = t.elapsed() / 1000.0;
    if (p.state() != QProcess::Running)
        b.not_ = QStringLiteral("program ended early, exit code %1").arg(p.exitCode());
    p.kill();
    p.waitForFinished(5000);
    return b;
}

// The offscreen platform says at every window what it cannot do; that is no news here.
void iletiSuzgeci(QtMsgType t, const QMessageLogContext &c, const QString &m)
{
    if (t == QtWarningMsg && m.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(t, c, m)));
}

QString ms(double v) { return v >= 100 ? QString::number(v, 'f', 0) : v >= 10 ? QString::number(v, 'f', 1) : QString::number(v, 'f', 2); }

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler(iletiSuzgeci);
    gelenekleriAyarla();

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("KASAVERO benchmark: screens timed through the program's services against the bare database."));
    p.addHelpOption();
    const QCommandLineOption dbOpt(QStringLiteral("database"), QStringLiteral("Database to measure (it is written to: give a copy)."), QStringLiteral("PATH"));
    const QCommandLineOption runsOpt(QStringLiteral("runs"), QStringLiteral("Timed runs of each step (after one warm-up)."), QStringLiteral("N"), QStringLiteral("5"));
    const QCommandLineOption jsonOpt(QStringLiteral("json"), QStringLiteral("Results file."), QStringLiteral("FILE"), QStringLiteral("bench-sonuc.json"));
    const QCommandLineOption onlyOpt(QStringLiteral("only"), QStringLiteral("Only scenarios whose id contains this text."), QStringLiteral("NAME"));
    const QCommandLineOption progOpt(QStringLiteral("program"), QStringLiteral("The program, for its peak memory (default: kasavero beside the bench folder)."), QStringLiteral("PATH"));
    const QCommandLineOption listOpt(QStringLiteral("list"), QStringLiteral("Print the scenario ids and exit."));
    p.addOptions({dbOpt, runsOpt, jsonOpt, onlyOpt, progOpt, listOpt});
    p.process(app);

    const QString yol = QFileInfo(p.value(dbOpt)).absoluteFilePath();
    const int runs = std::max(1, p.value(runsOpt).toInt());
    const QString only = p.value(onlyOpt);
    const QString program = p.isSet(progOpt) ? p.value(progOpt)
                                             : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../kasavero"));
    // The import reads its workbook through the program started as a helper, as the program does.
    xls::yardimciProgramiKur(program);
    if (!p.isSet(listOpt) && (p.value(dbOpt).isEmpty() || !QFileInfo::exists(yol)))
        dur(QStringLiteral("--database: an existing database is needed (bench/calistir makes one)"));

    sqlite3_auto_extension(reinterpret_cast<void (*)()>(otoUzanti));

    QTemporaryDir tmp;
    AyarDeposu::useFile(tmp.filePath(QStringLiteral("TARVEN.ini")));
    // The first order receipt printed at once, to a printer that records it: the receipt is
    // laid out as for paper, no device needed.
    AyarDeposu::yazMetin(Ayar::TamamlaSatisFisi, QStringLiteral("1"));
    AyarDeposu::yazMetin(Ayar::VeritabaniSifresi, Ayar::VarsayilanVeritabaniSifresi);

    std::unique_ptr<Veritabani> vt;
    QSqlDatabase db;
    sqlite3 *ham = nullptr;
    if (!p.isSet(listOpt)) {
        QString err;
        vt = Veritabani::ac(yol, &err, QStringLiteral("olc"));
        if (!vt)
            dur(err);
        db = vt->db();
    }
    std::unique_ptr<Olcer> olcer;
    if (vt) {
        olcer = std::make_unique<Olcer>(db, yol, runs);
        ham = olcer->ciplak();
    }

    const QDate bugun = Clock::instance().today();

    // Who the scenarios work with, picked once (setup, not timed).
    QString agirNo, olaganNo, olaganAd, olaganTel, fisNo;
    if (ham) {
        agirNo = ilkSatir(ham, "SELECT MusteriNo FROM cariHareketleri GROUP BY MusteriNo ORDER BY count(*) DESC LIMIT 1")[0];
        const auto o = ilkSatir(ham, "SELECT MusteriNo, AdiSoyadi, TelefonNumarasi FROM Musteriler WHERE BabaAdi <> '1' AND "
                                     "length(TelefonNumarasi) = 11 AND MusteriNo >= (SELECT max(MusteriNo) / 2 FROM Musteriler) "
                                     "ORDER BY MusteriNo LIMIT 1");
        olaganNo = o[0];
        olaganAd = o[1];
        olaganTel = o[2];
        fisNo = ilkSatir(ham, "SELECT HizmetNo FROM uretim_hizmet WHERE islemID >= (SELECT max(islemID) / 2 FROM uretim_hizmet) "
                              "ORDER BY islemID LIMIT 1")[0];
    }
    const qint64 agir = agirNo.toLongLong(), olagan = olaganNo.toLongLong();
    const QString arananAd = QStringLiteral("AYŞE YILMAZ");

    rapor::KayitYazici kayitYazici;
    std::unique_ptr<TMdiForm> ana;
    if (vt) {
        TMdiForm::Secenekler s;
        s.sifreEkrani = false;
        ana = std::make_unique<TMdiForm>(db, s);
        ana->setYazici(&kayitYazici);
        ana->show();
        QCoreApplication::processEvents();
        if (ana->hizliButonlar().size() < 5)
            dur(QStringLiteral("the catalogue has fewer than five quick buttons"));
    }

    QList<Senaryo> senaryolar;
    auto ekle = [&](Senaryo s) { senaryolar << std::move(s); };
    auto tek = [](const QString &etiket, std::function<void()> f) { return QList<Adim>{{etiket, std::move(f)}}; };

    // Start-up: the database opened as the program opens it, the sale screen built and shown
    // with its start-up password window, until the events queued by the opening have run.
    std::unique_ptr<Veritabani> acilisVt;
    std::unique_ptr<TMdiForm> acilisAna;
    ekle({QStringLiteral("startup"), QStringLiteral("Start-up to a ready sale screen"), Sinif::Liste, Tur::Okuma,
          tek({}, [&] {
              QString err;
              acilisVt = Veritabani::ac(yol, &err);
              if (!acilisVt)
                  dur(err);
              acilisAna = std::make_unique<TMdiForm>(acilisVt->db());
              acilisAna->show();
              QCoreApplication::processEvents();
          }),
          {},
          [&] {
              // The password window is a window of its own; it goes as it would after the password.
              for (QWidget *w : QApplication::topLevelWidgets())
                  if (w->objectName() == QLatin1String("TFormGUVENLIK"))
                      w->close();
              acilisAna.reset();
              QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
              acilisVt.reset();
          },
          {}, {}, true, QStringLiteral("bare: open a raw connection and run the start-up's statements")});

    // The sale screen.
    ekle({QStringLiteral("quick_button"), QStringLiteral("Quick-button press (line into the basket)"), Sinif::Etkilesim,
          Tur::Yazma, tek({}, [&] {
              ana->hizliButonlar().at(0)->click();
              QCoreApplication::processEvents();
          })});
    ekle({QStringLiteral("order_complete"), QStringLiteral("Completing an order of five lines (Kaydet, receipt printed)"),
          Sinif::Etkilesim, Tur::Yazma, tek({}, [&] {
              ana->Button3Click();
              QCoreApplication::processEvents();
          }),
          [&] {
              ana->Button29Click();
              for (int i = 0; i < 5; ++i)
                  ana->hizliButonlar().at(i)->click();
              ana->findChild<QComboBox *>(QStringLiteral("comboMusteriAdi"))->setEditText(olaganAd);
              ana->findChild<QLineEdit *>(QStringLiteral("Edit5"))->setText(olaganTel);
              if (ana->sepetModeli()->rowCount() != 5)
                  dur(QStringLiteral("the basket should hold five lines"));
          },
          [&] {
              if (!kayitYazici.son())
                  dur(QStringLiteral("the order was not completed (no receipt printed)"));
              kayitYazici.kayitlar.clear();
          }});
    ekle({QStringLiteral("sale_phone_search"), QStringLiteral("Sale screen: customer by telephone (Enter)"), Sinif::Etkilesim,
          Tur::Okuma, tek({}, [&] {
              ana->findChild<QLineEdit *>(QStringLiteral("Edit5"))->setText(olaganTel);
              ana->telefonlaAra();
              QCoreApplication::processEvents();
          })});

    // The customer list: a search per key.
    std::unique_ptr<musteriler::MusteriListesi> cariListe;
    auto tuslar = [&](const QString &metin, bool telefon) {
        QList<Adim> out;
        for (int i = 1; i <= metin.size(); ++i) {
            const QString t = metin.left(i);
            out << Adim{t, [&cariListe, t, telefon] {
                            telefon ? cariListe->telefonIle(t) : cariListe->adIle(t);
                            ilkEkran(*cariListe);
                        }};
        }
        return out;
    };
    auto cariListeHazir = [&] {
        if (!cariListe)
            cariListe = std::make_unique<musteriler::MusteriListesi>(db, musteriler::MusteriListesi::Gorunum::CariListesi);
    };
    ekle({QStringLiteral("customer_name_keys"), QStringLiteral("Customer list: name search per key (\"AYŞE YIL\")"),
          Sinif::Etkilesim, Tur::Okuma, tuslar(QStringLiteral("AYŞE YIL"), false), cariListeHazir});
    ekle({QStringLiteral("customer_name_nomatch_keys"), QStringLiteral("Customer list: a name that matches nobody, per key"),
          Sinif::Etkilesim, Tur::Okuma, tuslar(QStringLiteral("QZXW YOKKİ"), false), cariListeHazir});
    ekle({QStringLiteral("customer_phone_keys"), QStringLiteral("Customer list: telephone search per key"), Sinif::Etkilesim,
          Tur::Okuma, tuslar(olaganTel, true), cariListeHazir});

    // Order history.
    std::unique_ptr<gecmis::GecmisModeli> gm;
    auto gecmisHazir = [&] {
        if (!gm)
            gm = std::make_unique<gecmis::GecmisModeli>(db);
    };
    auto gecmisAra = [&](const gecmis::Arama &a) {
        return [&, a] {
            const auto o = siparistakip::ara(db, a);
            if (!o)
                dur(QStringLiteral("history search found nothing: ") + a.metin);
            gm->goster(a);
            ilkEkran(*gm);
        };
    };
    ekle({QStringLiteral("history_open_rows"), QStringLiteral("Order history opening: first rows"), Sinif::Liste, Tur::Okuma,
          tek({}, [&] {
              gm->goster(gecmis::Arama::hepsi());
              ilkEkran(*gm);
          }),
          gecmisHazir});
    ekle({QStringLiteral("history_open_totals"), QStringLiteral("Order history opening: count and totals"), Sinif::Liste,
          Tur::Okuma, tek({}, [&] { gecmis::ozet(db, gecmis::Arama::hepsi()); })});
    ekle({QStringLiteral("history_search_receipt"), QStringLiteral("Order history: receipt-number search"), Sinif::Etkilesim,
          Tur::Okuma, tek({}, gecmisAra(gecmis::Arama::fisNo(fisNo))), gecmisHazir});
    ekle({QStringLiteral("history_search_phone"), QStringLiteral("Order history: telephone search"), Sinif::Etkilesim,
          Tur::Okuma, tek({}, gecmisAra(gecmis::Arama::telefon(olaganTel))), gecmisHazir});
    ekle({QStringLiteral("history_search_name"), QStringLiteral("Order history: name search (\"AYŞE YILMAZ\")"),
          Sinif::Etkilesim, Tur::Okuma, tek({}, gecmisAra(gecmis::Arama::musteriAdi(arananAd))), gecmisHazir});
    ekle({QStringLiteral("history_date_filter"), QStringLiteral("Order history: date filter, last 30 days"), Sinif::Liste,
          Tur::Okuma, tek({}, [&] {
              const gecmis::TarihSuzgeci s{bugun.addDays(-30), bugun};
              gecmis::ozet(db, gecmis::Arama::hepsi(), s);
              gm->goster(gecmis::Arama::hepsi(), s);
              ilkEkran(*gm);
          }),
          gecmisHazir});

    // Deliveries: today's and tomorrow's orders with the lines of the first of each.
    std::unique_ptr<teslim::TeslimModeli> tBugun, tYarin;
    std::unique_ptr<teslim::IslemModeli> tiBugun, tiYarin;
    auto teslimHazir = [&] {
        if (!tBugun) {
            tBugun = std::make_unique<teslim::TeslimModeli>(db);
            tYarin = std::make_unique<teslim::TeslimModeli>(db);
            tiBugun = std::make_unique<teslim::IslemModeli>(db);
            tiYarin = std::make_unique<teslim::IslemModeli>(db);
        }
    };
    auto islemler = [](teslim::TeslimModeli &m, teslim::IslemModeli &i) {
        i.siparis(m.rowCount() > 0 ? std::optional<qint64>(m.hizmetNo(0)) : std::nullopt);
        ilkEkran(m);
        ilkEkran(i);
    };
    ekle({QStringLiteral("deliveries_open"), QStringLiteral("Deliveries: today's and tomorrow's lists"), Sinif::Liste,
          Tur::Okuma, tek({}, [&] {
              tBugun->gun(bugun);
              islemler(*tBugun, *tiBugun);
              tYarin->gun(bugun.addDays(1));
              islemler(*tYarin, *tiYarin);
          }),
          teslimHazir});
    ekle({QStringLiteral("deliveries_range"), QStringLiteral("Deliveries: date range, last 30 days"), Sinif::Liste, Tur::Okuma,
          tek({}, [&] {
              tYarin->aralik(bugun.addDays(-30), bugun);
              islemler(*tYarin, *tiYarin);
          }),
          teslimHazir});

    // Cancelled orders.
    std::unique_ptr<iptal::IptalModeli> im;
    ekle({QStringLiteral("cancelled_name_search"), QStringLiteral("Cancelled orders: name search (\"AYŞE YILMAZ\")"),
          Sinif::Etkilesim, Tur::Okuma, tek({}, [&] {
              im->goster(iptal::Arama::musteriAdi(arananAd));
              ilkEkran(*im);
          }),
          [&] {
              if (!im)
                  im = std::make_unique<iptal::IptalModeli>(db);
          }});

    // The finance screen: the selected customer's balance and movements.
    std::unique_ptr<musteriler::MusteriListesi> finansListe;
    std::unique_ptr<cari::HareketListesi> finansHareket;
    auto finansHazir = [&] {
        if (!finansListe) {
            finansListe = std::make_unique<musteriler::MusteriListesi>(db, musteriler::MusteriListesi::Gorunum::Finans);
            finansHareket = std::make_unique<cari::HareketListesi>(db, cari::HareketListesi::Gorunum::Finans);
        }
    };
    // The list shows the customer (set up untimed); the switch reads its row and lists its movements.
    auto musteriyeKadar = [&](qint64 no) {
        return [&, no] {
            finansHazir();
            finansListe->numarayla(no);
        };
    };
    auto musteriDegisti = [&] {
        return [&] {
            finansListe->alan(0, QStringLiteral("AdiSoyadi"));
            finansListe->para(0, QStringLiteral("ToplamBorc")).toCurrency();
            finansHareket->musteri(finansListe->musteriNo(0));
            ilkEkran(*finansHareket);
        };
    };
    ekle({QStringLiteral("finance_switch_heaviest"), QStringLiteral("Finance screen: switch to the heaviest customer"),
          Sinif::Etkilesim, Tur::Okuma, tek({}, musteriDegisti()), musteriyeKadar(agir)});
    ekle({QStringLiteral("finance_switch_usual"), QStringLiteral("Finance screen: switch to a usual customer"),
          Sinif::Etkilesim, Tur::Okuma, tek({}, musteriDegisti()), musteriyeKadar(olagan)});

    // The statement of the heaviest customer: the window, then its printout laid out.
    std::unique_ptr<cari::HareketListesi> ekstreListe;
    ekle({QStringLiteral("statement_heaviest"), QStringLiteral("Statement window, heaviest customer (list and totals)"),
          Sinif::Liste, Tur::Okuma, tek({}, [&] {
              ekstreListe->musteri(agir, std::nullopt);
              ilkEkran(*ekstreListe);
              cari::toplamlar(db, agir, std::nullopt);
          }),
          [&] {
              if (!ekstreListe)
                  ekstreListe = std::make_unique<cari::HareketListesi>(db, cari::HareketListesi::Gorunum::Ekstre);
          }});
    ekle({QStringLiteral("statement_print_heaviest"), QStringLiteral("Statement printout laid out, heaviest customer"),
          Sinif::Liste, Tur::Okuma, tek({}, [&] {
              rapor::Rapor r = carirapor::cariHesapEkstresi(db, agir, std::nullopt);
              r.hazirla();
          })});

    // Bookings.
    auto paraGirdisi = [&] {
        parahareketi::Girdi g;
        g.musteriNo = olagan;
        g.tutar = QStringLiteral("150,50");
        g.tip = parahareketi::Tipler.at(0);
        g.aciklama = QStringLiteral("ÖLÇÜM");
        return g;
    };
    ekle({QStringLiteral("collection_booking"), QStringLiteral("Collection booking (Tahsilat Kaydet)"), Sinif::Etkilesim,
          Tur::Yazma, tek({}, [&] {
              const auto g = paraGirdisi();
              if (!tahsilat::denetle(g).ok())
                  dur(QStringLiteral("collection refused"));
              tahsilat::kaydet(db, g);
          })});
    ekle({QStringLiteral("payment_booking"), QStringLiteral("Payment booking (Ödeme Kaydet)"), Sinif::Etkilesim, Tur::Yazma,
          tek({}, [&] {
              const auto g = paraGirdisi();
              if (!odeme::denetle(g).ok())
                  dur(QStringLiteral("payment refused"));
              odeme::kaydet(db, g);
          })});
    ekle({QStringLiteral("expense_booking"), QStringLiteral("Expense booking (Masraf Kaydet)"), Sinif::Etkilesim, Tur::Yazma,
          tek({}, [&] {
              if (!masraf::kaydet(db, bugun, QStringLiteral("ELEKTRİK"), QStringLiteral("ÖLÇÜM"), QStringLiteral("250")).ok)
                  dur(QStringLiteral("expense refused"));
          })});

    // The analysis and the period report, each period.
    using raporlar::Donem;
    const QList<std::tuple<Donem, const char *, const char *>> donemler{
        {Donem::Bugun, "today", "Bugün"},          {Donem::Dun, "yesterday", "Dün"},
        {Donem::BuHafta, "week", "Bu Hafta"},      {Donem::BuAy, "month", "Bu Ay"},
        {Donem::TumZamanlar, "all", "Tüm Zamanlar"}, {Donem::TarihAraligi, "year_range", "Tarih Aralığı, one year"}};
    const raporlar::Aralik birYil{bugun.addYears(-1).addDays(1), bugun};
    for (int w = 0; w < 2; ++w)
        for (const auto &[d, kod, ad] : donemler) {
            const raporlar::Aralik a = raporlar::donemAraligi(d, bugun, birYil);
            ekle({QStringLiteral("%1_%2").arg(w == 0 ? QStringLiteral("analysis") : QStringLiteral("period_report"),
                                              QLatin1String(kod)),
                  QStringLiteral("%1: %2").arg(w == 0 ? QStringLiteral("Analysis") : QStringLiteral("Period report"),
                                               QString::fromUtf8(ad)),
                  Sinif::Liste, Tur::Okuma, tek({}, [&db, a, w] {
                      if (w == 0)
                          raporlar::satisTahsilatAnalizi(db, a);
                      else
                          raporlar::donemRaporu(db, a);
                  })});
        }

    // End of day: the period report's figures of today, as the window shows them, saved.
    std::optional<raporlar::EkrandakiDegerler> gunSonu;
    ekle({QStringLiteral("end_of_day_close"), QStringLiteral("End-of-day close (Gün Sonu)"), Sinif::Etkilesim, Tur::Yazma,
          tek({}, [&] { raporlar::gunSonuKaydet(db, *gunSonu, bugun, bugun); }),
          [&] {
              // The figures are on the screen before the press.
              if (gunSonu)
                  return;
              const auto r = raporlar::donemRaporu(db, {bugun, bugun});
              using raporlar::tutarMetni;
              gunSonu = raporlar::EkrandakiDegerler{tutarMetni(r.tahsilat.nakit), tutarMetni(r.tahsilat.kart),
                                                    tutarMetni(r.tahsilat.havaleEft), tutarMetni(r.tahsilat.diger),
                                                    tutarMetni(r.acikHesap), tutarMetni(r.indirim), tutarMetni(r.masraf),
                                                    QString::number(r.fisSayisi), tutarMetni(r.satisTutar)};
          }});

    // Expenses.
    std::unique_ptr<masraflar::MasrafModeli> mm;
    ekle({QStringLiteral("expenses_totals"), QStringLiteral("Expenses: today's and 30 days' totals"), Sinif::Liste,
          Tur::Okuma, tek({}, [&] { masraf::toplamlar(db, bugun); })});
    ekle({QStringLiteral("expenses_range"), QStringLiteral("Expenses: one-year range, list and total"), Sinif::Liste,
          Tur::Okuma, tek({}, [&] {
              mm->filtrele({birYil.bas, birYil.bit});
              ilkEkran(*mm);
              masraf::aralikToplami(db, birYil.bas, birYil.bit);
          }),
          [&] {
              if (!mm)
                  mm = std::make_unique<masraflar::MasrafModeli>(db);
          }});

    // Excel exchange.
    const QString disaKlasor = tmp.filePath(QStringLiteral("disa"));
    QDir().mkpath(disaKlasor);
    ekle({QStringLiteral("customer_export"), QStringLiteral("Customer export to .xlsx (every customer)"), Sinif::Toplu,
          Tur::Okuma, tek({}, [&] {
              const auto r = exceldisaaktar::disaAktar(db, disaKlasor, QDateTime::currentDateTime());
              if (r.durum != exceldisaaktar::Sonuc::Durum::Tamam)
                  dur(QStringLiteral("export failed: ") + r.hata);
          }),
          {},
          [&] {
              for (const QString &f : QDir(disaKlasor).entryList(QDir::Files))
                  QFile::remove(QDir(disaKlasor).filePath(f));
          },
          {}, {}, false, QStringLiteral("bare: the SELECT, its cells written with libxlsxwriter directly")});
    // The cheapest way to the same workbook: the rows straight from SQLite into libxlsxwriter's
    // streaming writer, as numbers and texts, nothing else.
    senaryolar.last().tur = Tur::Kopya;
    senaryolar.last().ciplak = [&, disaKlasor] {
        sqlite3 *h = hamAc(yol);
        lxw_workbook_options o{};
        o.constant_memory = LXW_TRUE;
        const QByteArray ad = QFile::encodeName(QDir(disaKlasor).filePath(QStringLiteral("ciplak.xlsx")));
        lxw_workbook *wb = workbook_new_opt(ad.constData(), &o);
        lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(h, "SELECT MusteriNo, AdiSoyadi, TelefonNumarasi, ToplamBorc FROM Musteriler ORDER BY MusteriNo",
                           -1, &st, nullptr);
        lxw_row_t r = 2;
        while (sqlite3_step(st) == SQLITE_ROW) {
            worksheet_write_number(ws, r, 0, double(sqlite3_column_int64(st, 0)), nullptr);
            for (int c : {1, 2})
                if (const auto *t = sqlite3_column_text(st, c))
                    worksheet_write_string(ws, r, lxw_col_t(c), reinterpret_cast<const char *>(t), nullptr);
            worksheet_write_number(ws, r, 3, double(sqlite3_column_int64(st, 3)) / 10000.0, nullptr);
            ++r;
        }
        sqlite3_finalize(st);
        if (workbook_close(wb) != LXW_NO_ERROR)
            dur(QStringLiteral("bare workbook could not be written"));
        sqlite3_close_v2(h);
    };
    senaryolar.last().ciplakSonra = [&, disaKlasor] { QFile::remove(QDir(disaKlasor).filePath(QStringLiteral("ciplak.xlsx"))); };

    const QString kitap = tmp.filePath(QStringLiteral("aktar.xls"));
    if (vt) {
        test::XlsSayfa s{exceldenaktar::SayfaAdi, {{QStringLiteral("ADI SOYADI"), QStringLiteral("TELEFON")}}};
        const char *adlar[] = {"AYŞE", "FATMA", "MEHMET", "ALİ", "ZEYNEP", "HASAN", "ELİF", "MURAT"};
        const char *soyadlar[] = {"YILMAZ", "KAYA", "DEMİR", "ŞAHİN", "ÇELİK", "ÖZTÜRK", "AYDIN", "KOÇ"};
        // Telephones out of the generated range, so that every row adds a customer.
        for (int i = 0; i < 10000; ++i)
            s.satirlar << QVariantList{QStringLiteral("%1 %2").arg(QString::fromUtf8(adlar[i % 8]), QString::fromUtf8(soyadlar[(i / 8) % 8])),
                                       QStringLiteral("0560%1").arg(i, 7, 10, QLatin1Char('0'))};
        if (!test::xlsYaz(kitap, {s}))
            dur(QStringLiteral("could not write the import workbook"));
    }
    ekle({QStringLiteral("customer_import"), QStringLiteral("Customer import of 10,000 rows from .xls"), Sinif::Toplu,
          Tur::Yazma, tek({}, [&] {
              xls::Sonuc o = xls::sayfaOku(kitap, exceldenaktar::SayfaAdi);
              if (!o.ok() || !exceldenaktar::dogrula(o.tablo).isEmpty())
                  dur(QStringLiteral("import workbook refused: ") + o.hata);
              const auto r = exceldenaktar::aktar(db, o.tablo);
              if (r.eklenen != 10000)
                  dur(QStringLiteral("import added %1 customers").arg(r.eklenen));
          }),
          {}, {}, {}, {}, false,
          QStringLiteral("bare: every cell read with FreeXL, then the SELECT/INSERT statements in one transaction")});
    senaryolar.last().dosyaIsi = [&] {
        const void *x = nullptr;
        if (freexl_open(QFile::encodeName(kitap).constData(), &x) != FREEXL_OK
            || freexl_select_active_worksheet(x, 0) != FREEXL_OK)
            dur(QStringLiteral("FreeXL could not open the import workbook"));
        unsigned int satir = 0;
        unsigned short sutun = 0;
        freexl_worksheet_dimensions(x, &satir, &sutun);
        qint64 toplam = 0;
        for (unsigned int i = 0; i < satir; ++i)
            for (unsigned short j = 0; j < sutun; ++j) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(x, i, j, &v) == FREEXL_OK && v.type == FREEXL_CELL_SST_TEXT)
                    toplam += qint64(std::strlen(v.value.text_value));
            }
        freexl_close(x);
        if (toplam == 0)
            dur(QStringLiteral("FreeXL read nothing from the import workbook"));
    };

    // Backup: through the program's backup against a plain copy of the file.
    const QString yedekAdi = tmp.filePath(QStringLiteral("yedek"));
    const QString yedekDosyasi = yedekleme::hedefAdi(yedekAdi, bugun);
    const QString kopyaDosyasi = tmp.filePath(QStringLiteral("kopya.db"));
    ekle({QStringLiteral("backup"), QStringLiteral("Backup of the whole database"), Sinif::Toplu, Tur::Kopya,
          tek({}, [&] {
              const auto r = yedekleme::yedekle(db, yedekAdi, bugun);
              if (!r.ok)
                  dur(QStringLiteral("backup failed: ") + r.ayrinti);
          }),
          {}, [&] { QFile::remove(yedekDosyasi); },
          [&] {
              std::filesystem::copy_file(QFile::encodeName(yol).toStdString(), QFile::encodeName(kopyaDosyasi).toStdString(),
                                         std::filesystem::copy_options::overwrite_existing);
              // A backup counts once it is on the disk: the copy is flushed like the program's.
              const int fd = ::open(QFile::encodeName(kopyaDosyasi).constData(), O_RDONLY);
              if (fd < 0 || ::fsync(fd) != 0)
                  dur(QStringLiteral("copy could not be flushed"));
              ::close(fd);
          },
          [&] { QFile::remove(kopyaDosyasi); }, false, QStringLiteral("bare: a plain copy of the file, flushed to disk")});

    if (p.isSet(listOpt)) {
        for (const Senaryo &s : std::as_const(senaryolar))
            std::printf("%s\n", qPrintable(s.kod));
        return 0;
    }

    // ---- Run ----
    std::printf("KASAVERO benchmark: %s, %d runs after one warm-up (warm page cache), wall-clock ms\n\n",
                qPrintable(yol), runs);
    const QString baslik = QStringLiteral("%1 %2 %3 %4 %5 %6  %7")
                               .arg(QStringLiteral("scenario"), -62)
                               .arg(QStringLiteral("target"), 12)
                               .arg(QStringLiteral("median"), 8)
                               .arg(QStringLiteral("worst"), 8)
                               .arg(QStringLiteral("bare"), 8)
                               .arg(QStringLiteral("ratio"), 6)
                               .arg(QStringLiteral("verdict"));
    std::printf("%s\n", qPrintable(baslik));
    QList<OlcumSonucu> sonuclar;
    QJsonArray jsonSenaryolar;
    for (const Senaryo &s : std::as_const(senaryolar)) {
        if (!only.isEmpty() && !s.kod.contains(only))
            continue;
        OlcumSonucu r = olcer->olc(s);
        // Tear down what the scenario kept open, so its statements hold no read snapshot.
        cariListe.reset();
        gm.reset();
        tBugun.reset();
        tYarin.reset();
        tiBugun.reset();
        tiYarin.reset();
        im.reset();
        finansListe.reset();
        finansHareket.reset();
        ekstreListe.reset();
        mm.reset();

        const double med = medyan(r.servis), kotu = enKotu(r.servis), cmed = medyan(r.ciplak);
        const double oran = cmed > 0 ? med / cmed : 0;
        const double hedef = hedefMs(s.sinif);
        const bool zamanTamam = hedef == 0 || med < hedef;
        const bool oranTamam = oran <= 2.0;
        QStringList karar;
        if (!zamanTamam)
            karar << QStringLiteral("SLOW");
        if (!oranTamam)
            karar << QStringLiteral(">2x bare");
        const QString sonucMetni = karar.isEmpty() ? QStringLiteral("ok") : karar.join(QStringLiteral(", "));
        std::printf("%s %12s %8s %8s %8s %6s  %s\n", qPrintable(QStringLiteral("%1").arg(s.ad, -62)),
                    qPrintable(hedef > 0 ? QStringLiteral("<%1 ms").arg(hedef) : QStringLiteral("bulk")),
                    qPrintable(ms(med)), qPrintable(ms(kotu)), qPrintable(ms(cmed)),
                    qPrintable(QString::number(oran, 'f', 1)), qPrintable(sonucMetni));
        std::fflush(stdout);

        QJsonObject o;
        o[QStringLiteral("id")] = s.kod;
        o[QStringLiteral("name")] = s.ad;
        o[QStringLiteral("class")] = QString::fromLatin1(sinifAdi(s.sinif));
        o[QStringLiteral("target_ms")] = hedef > 0 ? QJsonValue(hedef) : QJsonValue();
        o[QStringLiteral("steps")] = int(s.adimlar.size());
        o[QStringLiteral("median_ms")] = med;
        o[QStringLiteral("worst_ms")] = kotu;
        o[QStringLiteral("bare_median_ms")] = cmed;
        o[QStringLiteral("bare_worst_ms")] = enKotu(r.ciplak);
        o[QStringLiteral("ratio")] = oran;
        o[QStringLiteral("statements")] = r.komut;
        o[QStringLiteral("rows_stepped")] = qint64(r.satir);
        o[QStringLiteral("verdict")] = sonucMetni;
        QJsonArray sv, cv;
        for (double v : r.servis)
            sv << v;
        for (double v : r.ciplak)
            cv << v;
        o[QStringLiteral("service_runs_ms")] = sv;
        o[QStringLiteral("bare_runs_ms")] = cv;
        if (!s.not_.isEmpty())
            o[QStringLiteral("note")] = s.not_;
        jsonSenaryolar << o;
        sonuclar << r;
    }

    // ---- Memory, machine, file ----
    ana.reset();
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    const qint64 olcerKb = ru.ru_maxrss;
    // Sampled for at least three start-ups (as measured above) and two seconds, so that the
    // sale screen is up before the figure is taken.
    double acilisMs = 3000;
    for (const OlcumSonucu &r : std::as_const(sonuclar))
        if (r.kod == QLatin1String("startup"))
            acilisMs = medyan(r.servis);
    const ProgramBellegi pb = only.isEmpty() ? programBellegi(program, yol, 3 * acilisMs + 2000) : ProgramBellegi{};
    std::printf("\nPeak memory: runner %.1f MB", olcerKb / 1024.0);
    if (pb.kb >= 0)
        std::printf(", the program on this database %.1f MB (VmHWM after %.1f s)%s\n", pb.kb / 1024.0, pb.sn,
                    pb.kb / 1024.0 < 200 ? "" : "  -- over 200 MB");
    else
        std::printf("%s%s\n", pb.not_.isEmpty() ? "" : ", program: ", qPrintable(pb.not_));
    if (cakismaSayisi)
        std::printf("note: %d changes could not be taken back cleanly\n", cakismaSayisi);

    QJsonObject makine;
    makine[QStringLiteral("cpu")] = procSatiri(QStringLiteral("/proc/cpuinfo"), QStringLiteral("model name"));
    makine[QStringLiteral("cores")] = int(sysconf(_SC_NPROCESSORS_ONLN));
    makine[QStringLiteral("ram_mb")] =
        procSatiri(QStringLiteral("/proc/meminfo"), QStringLiteral("MemTotal")).split(QLatin1Char(' ')).value(0).toLongLong() / 1024;
    makine[QStringLiteral("kernel")] = QSysInfo::kernelVersion();
    makine[QStringLiteral("os")] = QSysInfo::prettyProductName();

    QJsonObject dosya;
    dosya[QStringLiteral("path")] = yol;
    dosya[QStringLiteral("size_bytes")] = QFileInfo(yol).size();
    QJsonObject sayilar;
    for (const char *t : {"Musteriler", "uretim_hizmet", "uretim_hizmette_islemler", "cariHareketleri", "Finans",
                          "Odemeler", "MasrafGiderler", "GunSonlari", "uretim_hizmet_iptal", "YapilacakIslemler"})
        sayilar[QString::fromLatin1(t)] = tekSayi(ham, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(QLatin1String(t)).toUtf8().constData());
    dosya[QStringLiteral("rows")] = sayilar;

    QJsonObject bellek;
    bellek[QStringLiteral("runner_peak_kb")] = olcerKb;
    bellek[QStringLiteral("program_peak_kb")] = pb.kb >= 0 ? QJsonValue(pb.kb) : QJsonValue();
    bellek[QStringLiteral("program_sampled_s")] = pb.sn;
    bellek[QStringLiteral("target_mb")] = 200;
    if (!pb.not_.isEmpty())
        bellek[QStringLiteral("note")] = pb.not_;

    QJsonObject kok;
    kok[QStringLiteral("date")] = QDateTime::currentDateTime().toString(Qt::ISODate);
    kok[QStringLiteral("runs")] = runs;
    kok[QStringLiteral("page_cache")] = QStringLiteral("warm (one warm-up run per step)");
    kok[QStringLiteral("machine")] = makine;
    kok[QStringLiteral("sqlite")] = QString::fromLatin1(sqlite3_libversion());
    kok[QStringLiteral("qt")] = QString::fromLatin1(qVersion());
    kok[QStringLiteral("database")] = dosya;
    kok[QStringLiteral("memory")] = bellek;
    kok[QStringLiteral("scenarios")] = jsonSenaryolar;
    if (cakismaSayisi)
        kok[QStringLiteral("undo_conflicts")] = cakismaSayisi;
    QFile out(p.value(jsonOpt));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(QJsonDocument(kok).toJson()) < 0)
        dur(QStringLiteral("cannot write ") + p.value(jsonOpt));
    std::printf("Results: %s\n", qPrintable(QFileInfo(out).absoluteFilePath()));
    return 0;
}
