// Statement capture and replay (see yakalama.h).
#define SQLITE_ENABLE_SESSION 1
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#include "yakalama.h"

#include "storage/veritabani.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDriver>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <unordered_map>

namespace kasa::olcum {

void dur(const QString &m)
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

static bool yanYanaTirnak(const char *&s, const char *&e)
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

static bool degerOku(const char *&e, Deger &d)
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
static bool degerleriAyir(Komut &k)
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
static Yakalama *g_yakalama = nullptr;

static int izle(unsigned tip, void *, void *p, void *x)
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
static bool g_yeniBaglantilariIzle = false;
static int otoUzanti(sqlite3 *h, const char **, const void *)
{
    if (g_yeniBaglantilariIzle)
        sqlite3_trace_v2(h, kIzMaskesi, izle, nullptr);
    return SQLITE_OK;
}

void yakalamayiKur() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(otoUzanti)); }

Yakalayici::Yakalayici(sqlite3 *h, bool yeniBaglantilar) : m_h(h), m_yeni(yeniBaglantilar)
{
    if (g_yakalama)
        dur(QStringLiteral("iç içe yakalama"));
    g_yakalama = new Yakalama;
    if (m_yeni)
        g_yeniBaglantilariIzle = true;
    else
        sqlite3_trace_v2(m_h, kIzMaskesi, izle, nullptr);
}

Komutlar Yakalayici::bitir()
{
    if (!m_acik)
        return {};
    m_acik = false;
    if (m_yeni)
        g_yeniBaglantilariIzle = false;
    else
        sqlite3_trace_v2(m_h, 0, nullptr, nullptr);
    Komutlar out = std::move(g_yakalama->komutlar);
    delete g_yakalama;
    g_yakalama = nullptr;
    return out;
}

Yakalayici::~Yakalayici() { bitir(); }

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

void ciplakKapat()
{
    QSqlDatabase::database(QStringLiteral("olc-ciplak"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("olc-ciplak"));
}

static void execOrDie(sqlite3 *h, const char *sql)
{
    char *err = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &err) != SQLITE_OK)
        dur(QStringLiteral("%1: %2").arg(QString::fromUtf8(sql), QString::fromUtf8(err)));
}

static bool yazmaMi(const Komut &k)
{
    QString s = QString::fromStdString(k.sablon).trimmed().toUpper();
    return !(s.startsWith(QLatin1String("SELECT")) || s.startsWith(QLatin1String("WITH"))
             || s.startsWith(QLatin1String("PRAGMA")));
}

static bool basladiMi(const Komut &k)
{
    const QString s = QString::fromStdString(k.sablon).trimmed().toUpper();
    return s.startsWith(QLatin1String("BEGIN")) || s.startsWith(QLatin1String("SAVEPOINT"));
}

// Runs the caught statements: each prepared once per run, its values bound, stepped through
// as many rows as the service stepped (to its end when the service went to the end).  Writes
// the service made outside a transaction of its own go into one.
Oynatma oynat(sqlite3 *h, const Komutlar &ks)
{
    Oynatma o;
    o.tamTarama.reserve(ks.size());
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
        o.tamTarama.push_back(sqlite3_stmt_status(st, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1));
        sqlite3_reset(st);
        if (!k.ayrildi)
            sqlite3_finalize(st);
    }
    for (auto &[_, st] : hazir)
        sqlite3_finalize(st);
    if (sar)
        execOrDie(h, "COMMIT");
    return o;
}

QStringList taramalar(sqlite3 *h, const Komutlar &ks, const Oynatma &oynatma, qint64 buyukTablo, long enAzAdim)
{
    // A table read whole: "SCAN t" or "SCAN t AS x", not "SCAN t USING [COVERING] INDEX i",
    // not a virtual table's own index, not a subquery or constant row.
    static const QRegularExpression tarama(QStringLiteral("^SCAN (\\w+)(?: AS \\w+)?$"));
    std::map<std::string, long> tablolar;   // table -> steps walked
    std::unordered_map<std::string, QStringList> planlar;
    for (size_t i = 0; i < ks.size() && i < oynatma.tamTarama.size(); ++i) {
        if (oynatma.tamTarama[i] < enAzAdim)
            continue;
        const std::string &metin = ks[i].ayrildi ? ks[i].sablon : ks[i].acik;
        auto it = planlar.find(metin);
        if (it == planlar.end()) {
            QStringList taranan;
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(h, ("EXPLAIN QUERY PLAN " + metin).c_str(), -1, &st, nullptr) == SQLITE_OK)
                while (sqlite3_step(st) == SQLITE_ROW) {
                    const auto m = tarama.match(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 3))));
                    if (m.hasMatch())
                        taranan << m.captured(1);
                }
            sqlite3_finalize(st);
            it = planlar.emplace(metin, taranan).first;
        }
        for (const QString &t : std::as_const(it->second))
            tablolar[t.toStdString()] = std::max(tablolar[t.toStdString()], oynatma.tamTarama[i]);
    }
    QStringList notlar;
    for (const auto &[t, adim] : tablolar) {
        sqlite3_stmt *st = nullptr;
        qint64 n = -1;
        if (sqlite3_prepare_v2(h, ("SELECT count(*) FROM \"" + t + "\"").c_str(), -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        if (n >= buyukTablo && 2 * qint64(adim) >= n)
            notlar << QStringLiteral("SCAN %1 (%2 rows)").arg(QString::fromStdString(t), QLocale::c().toString(n));
    }
    return notlar;
}

// ---- Taking a run's changes back ----

static int g_cakisma = 0;
static int cakisma(void *, int, sqlite3_changeset_iter *)
{
    ++g_cakisma;
    return SQLITE_CHANGESET_OMIT;
}

// Tables that triggers write (the daily summaries, the search index): left out of the record, since taking back
// the change of their source table fires the same triggers again.
static std::vector<std::string> g_tetiklenen;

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
static int kaydedilsinMi(void *, const char *tablo)
{
    const std::string t(tablo);
    for (const std::string &h : g_tetiklenen)
        if (t == h || t.rfind(h + "_", 0) == 0)
            return 0;
    return 1;
}

Oturum::Oturum(sqlite3 *h) : m_h(h)
{
    sqlite3_session *s = nullptr;
    if (sqlite3session_create(h, "main", &s) != SQLITE_OK)
        dur(QStringLiteral("oturum açılamadı"));
    m_s = s;
    sqlite3session_table_filter(s, kaydedilsinMi, nullptr);
    if (sqlite3session_attach(s, nullptr) != SQLITE_OK)
        dur(QStringLiteral("oturum açılamadı"));
}

// Applies the inverse of what was written since the session began.
void Oturum::geriAl()
{
    auto *s = static_cast<sqlite3_session *>(m_s);
    int n = 0, tn = 0;
    void *p = nullptr, *tp = nullptr;
    if (sqlite3session_changeset(s, &n, &p) != SQLITE_OK)
        dur(QStringLiteral("değişiklikler okunamadı"));
    sqlite3session_delete(s);
    m_s = nullptr;
    if (n > 0) {
        if (sqlite3changeset_invert(n, p, &tn, &tp) != SQLITE_OK
            || sqlite3changeset_apply(m_h, tn, tp, nullptr, cakisma, nullptr) != SQLITE_OK)
            dur(QStringLiteral("değişiklikler geri alınamadı"));
    }
    sqlite3_free(p);
    sqlite3_free(tp);
}

Oturum::~Oturum()
{
    if (m_s)
        sqlite3session_delete(static_cast<sqlite3_session *>(m_s));
}

int cakismaSayisi() { return g_cakisma; }



} // namespace kasa::olcum
