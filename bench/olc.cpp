// Times what a person waits for on each screen of a large shop history (the scenarios of
// senaryolar.cpp), and beside each figure "the limit": the statements that step ran (caught
// with the engine's trace, yakalama.cpp) run bare on a raw SQLite connection to the same file,
// or a plain way of its own for the bulk steps.  Writes the figures of one database as JSON;
// kasavero_cizelge turns one or more such files into the table.
//
//   kasavero_olc --database KOPYA.db [--runs 5] [--json bench-sonuc.json] [--only AD] [--today yyyy-MM-dd]
//   kasavero_olc --database KOPYA.db --memory-walk     (used by the runner itself)
//   kasavero_olc --database DB --upgrade                (brings a stored database's schema up)
//   kasavero_olc --list
//
// The file is written to: bookings, the order, the import and the end-of-day record are made
// for real and then taken back (a session records each run's changes and its inverse is
// applied), so the rows end as they were; the order-number counter of the settings and the
// AUTOINCREMENT sequences still move on.  Give it a copy (bench/calistir makes one).
//
// Every step is run once to warm up (that run also catches its statements), then N times,
// bare and through the program in turn.  A scenario of several steps (a search per key)
// counts its worst step.  Figures are wall-clock milliseconds.
#include "senaryo.h"
#include "yakalama.h"

#include "core/ayarlar.h"
#include "core/clock.h"
#include "services/exchange/xls_okuyucu.h"
#include "storage/lehce.h"
#include "storage/sorgu.h"
#include "storage/sunucu.h"
#include "storage/veritabani.h"
#include "ui/baslangic.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>
#include <sys/resource.h>
#include <unistd.h>

using namespace kasa;
using namespace kasa::olcum;

namespace {

double medyan(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double enKotu(const std::vector<double> &v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// Keeps one scenario from stopping the whole run.  A message box nobody answers (the program
// showing an error or a question the scenario does not expect) is closed, and the scenario
// counts as failed with its text.  A run of a step that gives no answer within the limit (a
// statement waiting on a lock, a loop) cannot be taken back from inside: the results so far
// are written with that scenario as failed, and the runner ends with exit code 3.
class Bekci {
public:
    Bekci(int sinirSn, QString jsonYolu) : m_sinir(sinirSn), m_json(std::move(jsonYolu))
    {
        m_kutuSaati.setInterval(200);
        QObject::connect(&m_kutuSaati, &QTimer::timeout, [this] { kutulariKapat(); });
        m_kutuSaati.start();
        m_is = std::thread([this] { bekle(); });
    }
    ~Bekci()
    {
        {
            std::lock_guard l(m_kilit);
            m_bitti = true;
        }
        m_uyandir.notify_all();
        m_is.join();
    }

    // A scenario starts: what it showed so far is forgotten.
    void senaryo(const QString &kod, const QString &ad)
    {
        std::lock_guard l(m_kilit);
        m_kod = kod;
        m_ad = ad;
        m_kutular.clear();
    }
    // A run of one of its steps starts (the limit counts from here) or has ended.
    void tur()
    {
        std::lock_guard l(m_kilit);
        m_son = std::chrono::steady_clock::now() + std::chrono::seconds(m_sinir);
        m_aktif = true;
    }
    void durdu()
    {
        std::lock_guard l(m_kilit);
        m_aktif = false;
    }
    // The message boxes the scenario showed (closed by the runner), empty when none.
    QString kutular() const { return m_kutular.join(QStringLiteral("; ")); }
    // The results as they would be written now, with the scenarios measured so far.
    void sonuclar(const QJsonObject &kok)
    {
        std::lock_guard l(m_kilit);
        m_sonuclar = kok;
    }

private:
    void kutulariKapat()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *k = qobject_cast<QMessageBox *>(w);
            if (!k || !k->isVisible())
                continue;
            const QString metin = QString(k->windowTitle() + QStringLiteral(": ") + k->text()).simplified();
            std::fprintf(stderr, "[%s] message box closed by the runner: %s\n", qPrintable(m_kod), qPrintable(metin));
            if (!m_kutular.contains(metin))
                m_kutular << metin;
            k->done(QMessageBox::Cancel);
        }
    }

    void bekle()
    {
        std::unique_lock l(m_kilit);
        while (!m_bitti) {
            m_uyandir.wait_for(l, std::chrono::seconds(1));
            if (m_bitti || !m_aktif || std::chrono::steady_clock::now() < m_son)
                continue;
            const QString neden = QStringLiteral("no answer within %1 s in one run").arg(m_sinir);
            std::printf("%-78s FAILED: %s\n", qPrintable(m_ad.left(78)), qPrintable(neden));
            std::fflush(stdout);
            std::fprintf(stderr, "[%s] %s: the runner gives up\n", qPrintable(m_kod), qPrintable(neden));
            QJsonObject kok = m_sonuclar;
            QJsonArray ss = kok[QStringLiteral("scenarios")].toArray();
            ss << QJsonObject{{QStringLiteral("id"), m_kod}, {QStringLiteral("name"), m_ad}, {QStringLiteral("failed"), neden}};
            kok[QStringLiteral("scenarios")] = ss;
            kok[QStringLiteral("stopped")] = QStringLiteral("at %1: %2").arg(m_kod, neden);
            // The memory walk (a process of its own) has no results file: its runner reports it.
            if (!m_json.isEmpty()) {
                QFile out(m_json);
                if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    out.write(QJsonDocument(kok).toJson());
            }
            std::fflush(stderr);
            _exit(3);
        }
    }

    const int m_sinir;
    const QString m_json;
    QTimer m_kutuSaati;
    std::thread m_is;
    std::mutex m_kilit;
    std::condition_variable m_uyandir;
    bool m_bitti = false, m_aktif = false;
    std::chrono::steady_clock::time_point m_son;
    QString m_kod, m_ad;
    QStringList m_kutular;
    QJsonObject m_sonuclar;
};

// One scenario's figures: its worst step (by median), the bare limit of that step, and the
// scans the bare statements of any step made.
struct Sonuc {
    QString adim;                         // the worst step's label (the key typed), if several
    std::vector<double> servis, ciplak;   // the worst step's runs
    int komut = 0;                        // statements of the worst step
    long satir = 0;                       // rows they stepped
    QStringList taramalar;
};

class Olcer {
public:
    Olcer(const QSqlDatabase &db, const QString &yol, int runs, Bekci &bekci) : m_db(db), m_yol(yol), m_runs(runs), m_bekci(bekci)
    {
        m_sunucu = lehce::sunucu(db);
        if (m_sunucu)
            return;
        m_ciplak = ciplakAc(yol);
        tetiklenenleriBul(m_ciplak);
    }
    ~Olcer() { ciplakKapat(); }

    Sonuc olc(const Senaryo &s)
    {
        Sonuc r;
        double enKotuMedyan = -1;
        if (m_sunucu) {
            // On a server only the program's figure: no bare connection to replay on, and
            // what a writing step books stays (the database is a scratch copy).
            for (const Adim &a : s.adimlar) {
                std::vector<double> servis;
                for (int i = 0; i <= m_runs; ++i) {
                    m_bekci.tur();
                    if (s.once)
                        s.once();
                    if (a.hazirla)
                        a.hazirla();
                    const double t = sureOlc(a.is);
                    if (i > 0)
                        servis.push_back(t);
                    if (s.temizle)
                        s.temizle();
                    m_bekci.durdu();
                }
                const double m = medyan(servis);
                if (m > enKotuMedyan) {
                    enKotuMedyan = m;
                    r.adim = s.adimlar.size() > 1 ? a.etiket : QString();
                    r.servis = servis;
                }
            }
            return r;
        }
        sqlite3 *qt = tutamak(m_db);
        for (const Adim &a : s.adimlar) {
            // Warm-up run, catching the statements.
            m_bekci.tur();
            if (s.once)
                s.once();
            if (a.hazirla)
                a.hazirla();
            Komutlar ks;
            {
                std::optional<Oturum> o;
                if (s.tur == Tur::Yazma)
                    o.emplace(qt);
                Yakalayici y(qt, s.baglantidan);
                a.is();
                ks = y.bitir();
                if (o)
                    o->geriAl();
            }
            if (s.temizle)
                s.temizle();
            if (qEnvironmentVariableIsSet("KASAVERO_OLC_AYRINTI"))
                for (const Komut &k : ks)
                    std::fprintf(stderr, "  [%s] %ld%s %s\n", qPrintable(s.kod), k.satir, k.bitti ? "+" : "",
                                 QString::fromStdString(k.acik).left(160).simplified().toUtf8().constData());

            // Bare and service runs in turn, so that a slow moment of the machine hits both.
            std::vector<double> servis, ciplak;
            std::optional<Oynatma> ilkOynatma;
            for (int i = 0; i < m_runs; ++i) {
                m_bekci.tur();
                if (s.once)
                    s.once();
                if (s.tur == Tur::Kopya) {
                    ciplak.push_back(sureOlc(s.ciplak));
                    if (s.ciplakSonra)
                        s.ciplakSonra();
                } else if (s.baglantidan) {
                    ciplak.push_back(sureOlc([&] {
                        sqlite3 *h = hamAc(m_yol);
                        const Oynatma o = oynat(h, ks);
                        if (!ilkOynatma)
                            ilkOynatma = o;
                        sqlite3_close_v2(h);
                    }));
                } else {
                    std::optional<Oturum> co;
                    if (s.tur == Tur::Yazma)
                        co.emplace(m_ciplak);
                    ciplak.push_back(sureOlc([&] {
                        if (s.dosyaIsi)
                            s.dosyaIsi();
                        const Oynatma o = oynat(m_ciplak, ks);
                        if (!ilkOynatma)
                            ilkOynatma = o;
                    }));
                    if (co)
                        co->geriAl();
                }

                if (s.once)
                    s.once();
                if (a.hazirla)
                    a.hazirla();
                std::optional<Oturum> so;
                if (s.tur == Tur::Yazma)
                    so.emplace(qt);
                servis.push_back(sureOlc(a.is));
                if (so)
                    so->geriAl();
                if (s.temizle)
                    s.temizle();
            }
            m_bekci.durdu();

            if (ilkOynatma)
                for (const QString &t : taramalar(m_ciplak, ks, *ilkOynatma))
                    if (!r.taramalar.contains(t))
                        r.taramalar << t;
            const double m = medyan(servis);
            if (m > enKotuMedyan) {
                enKotuMedyan = m;
                r.adim = s.adimlar.size() > 1 ? a.etiket : QString();
                r.servis = servis;
                r.ciplak = ciplak;
                r.komut = int(ks.size());
                r.satir = 0;
                for (const Komut &k : ks)
                    r.satir += k.satir;
            }
        }
        return r;
    }

private:
    QSqlDatabase m_db;
    QString m_yol;
    int m_runs;
    Bekci &m_bekci;
    bool m_sunucu = false;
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

QJsonArray yukOrtalamasi()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    QJsonArray a;
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray &p : f.readAll().split(' ').mid(0, 3))
            a << p.toDouble();
    return a;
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

qint64 vmHwmKb()
{
    return procSatiri(QStringLiteral("/proc/self/status"), QStringLiteral("VmHWM")).split(QLatin1Char(' ')).value(0).toLongLong();
}

// The program's peak memory once every window and document has been opened: the runner
// started again on the database in --memory-walk, which builds the sale screen, opens each
// window and preview once in turn (closing it again, as a person would) and reports VmHWM.
struct Bellek {
    qint64 kb = -1;
    int pencere = 0;
    QString not_;
};

Bellek bellekYuru(const QString &yol, const QString &sinir)
{
    Bellek b;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--database"), yol, QStringLiteral("--memory-walk"), QStringLiteral("--timeout"), sinir});
    if (!p.waitForFinished(30 * 60 * 1000) || p.exitCode() != 0) {
        b.not_ = QStringLiteral("the memory walk failed (exit code %1)").arg(p.exitCode());
        return b;
    }
    for (const QByteArray &l : p.readAllStandardOutput().split('\n')) {
        if (l.startsWith("VmHWM_kb="))
            b.kb = l.mid(9).toLongLong();
        else if (l.startsWith("windows="))
            b.pencere = l.mid(8).toInt();
    }
    if (b.kb < 0)
        b.not_ = QStringLiteral("the memory walk reported nothing");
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
    p.setApplicationDescription(QStringLiteral("KASAVERO benchmark: screens timed through the program against the bare database."));
    p.addHelpOption();
    const QCommandLineOption dbOpt(QStringLiteral("database"), QStringLiteral("Database to measure (it is written to: give a copy)."), QStringLiteral("PATH"));
    const QCommandLineOption runsOpt(QStringLiteral("runs"), QStringLiteral("Timed runs of each step (after one warm-up)."), QStringLiteral("N"), QStringLiteral("5"));
    const QCommandLineOption jsonOpt(QStringLiteral("json"), QStringLiteral("Results file."), QStringLiteral("FILE"), QStringLiteral("bench-sonuc.json"));
    const QCommandLineOption onlyOpt(QStringLiteral("only"), QStringLiteral("Only scenarios whose id contains this text."), QStringLiteral("NAME"));
    const QCommandLineOption listOpt(QStringLiteral("list"), QStringLiteral("Print the scenario ids and exit."));
    const QCommandLineOption walkOpt(QStringLiteral("memory-walk"), QStringLiteral("Open every window and document once, print the peak memory."));
    const QCommandLineOption upOpt(QStringLiteral("upgrade"), QStringLiteral("Open the database as the program does (bringing its schema up) and exit."));
    const QCommandLineOption upNoteOpt(QStringLiteral("upgrade-note"), QStringLiteral("What bringing the schema up took, for the results."), QStringLiteral("TEXT"));
    // The generated shop's last day is the day it was made: a later run sees an empty "today".
    const QCommandLineOption todayOpt(QStringLiteral("today"), QStringLiteral("Take this day as today (the program's clock, at the current time of day)."), QStringLiteral("yyyy-MM-dd"));
    const QCommandLineOption limitOpt(QStringLiteral("timeout"),
                                      QStringLiteral("Seconds one run of a step may take before the scenario counts as failed and the runner stops."),
                                      QStringLiteral("S"), QStringLiteral("300"));
    p.addOptions({dbOpt, runsOpt, jsonOpt, onlyOpt, listOpt, walkOpt, upOpt, upNoteOpt, todayOpt, limitOpt});
    p.process(app);
    std::optional<FixedClock> saat;
    if (p.isSet(todayOpt)) {
        const QDate gun = QDate::fromString(p.value(todayOpt), Qt::ISODate);
        if (!gun.isValid())
            dur(QStringLiteral("--today: a day as yyyy-MM-dd is needed"));
        saat.emplace(QDateTime(gun, QTime::currentTime()));
        Clock::install(&*saat);
    }

    // A file, or a server database (postgresql://…): the scenarios run through the program on
    // either; the bare figures are SQLite's alone.
    const bool sunucuda = sunucu::adresMi(p.value(dbOpt));
    const QString yol = sunucuda ? p.value(dbOpt) : QFileInfo(p.value(dbOpt)).absoluteFilePath();
    const int runs = std::max(1, p.value(runsOpt).toInt());
    const QString only = p.value(onlyOpt);
    const bool liste = p.isSet(listOpt);
    // The import reads its workbook through the program started as a helper, as the program does.
    xls::yardimciProgramiKur(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../kasavero")));
    if (!liste && (p.value(dbOpt).isEmpty() || (!sunucuda && !QFileInfo::exists(yol))))
        dur(QStringLiteral("--database: an existing database is needed (bench/calistir makes one)"));

    yakalamayiKur();
    QTemporaryDir tmp;
    AyarDeposu::useFile(tmp.filePath(QStringLiteral("TARVEN.ini")));
    // The order receipt is printed at once on completing an order.
    AyarDeposu::yazMetin(Ayar::TamamlaSatisFisi, QStringLiteral("1"));
    AyarDeposu::yazMetin(Ayar::VeritabaniSifresi, Ayar::VarsayilanVeritabaniSifresi);

    std::unique_ptr<Veritabani> vt;
    Ortam ortam;
    ortam.yol = yol;
    ortam.gecici = tmp.path();
    if (!liste) {
        // The schema the file has before the program opens it (and brings it up).
        qint64 onceki = -1;
        if (p.isSet(upOpt)) {
            sqlite3 *h = hamAc(yol);
            onceki = tekSayi(h, "PRAGMA user_version");
            sqlite3_close_v2(h);
        }
        QElapsedTimer acilis;
        acilis.start();
        QString err;
        vt = Veritabani::ac(yol, &err, QStringLiteral("olc"));
        if (!vt)
            dur(err);
        if (p.isSet(upOpt)) {
            // One line for the runner to pass on to the results.
            if (onceki == vt->semaSurumu())
                std::printf("schema %d, already current\n", vt->semaSurumu());
            else
                std::printf("schema %lld brought up to %d in %.1f s\n", onceki, vt->semaSurumu(), acilis.elapsed() / 1000.0);
            return 0;
        }
        ortam.db = vt->db();
    }
    const QJsonArray yukBas = yukOrtalamasi();
    const QDateTime bas = QDateTime::currentDateTimeUtc();
    auto senaryolar = std::make_unique<Senaryolar>(ortam);

    if (liste) {
        for (const Senaryo &s : senaryolar->liste())
            std::printf("%s\n", qPrintable(s.kod));
        return 0;
    }

    Bekci bekci(std::max(1, p.value(limitOpt).toInt()), p.isSet(walkOpt) ? QString() : p.value(jsonOpt));
    if (p.isSet(walkOpt)) {
        senaryolar->yuruyusIcin();
        int n = 0;
        for (const Senaryo &s : senaryolar->liste()) {
            if (!s.pencere)
                continue;
            bekci.senaryo(s.kod, s.ad);
            bekci.tur();
            if (s.once)
                s.once();
            for (const Adim &a : s.adimlar) {
                if (a.hazirla)
                    a.hazirla();
                a.is();
            }
            if (s.temizle)
                s.temizle();
            senaryolar->kapat();
            bekci.durdu();
            ++n;
        }
        std::printf("windows=%d\nVmHWM_kb=%lld\n", n, vmHwmKb());
        return 0;
    }

    // ---- Run ----
    std::printf("KASAVERO benchmark: %s, %d runs after one warm-up (warm page cache), wall-clock ms\n", qPrintable(yol),
                runs);
    std::printf("%-78s %9s %9s %9s  %s\n", "scenario", "figure", "bare", "ratio", "scans");
    Olcer olcer(ortam.db, yol, runs, bekci);
    QJsonArray jsonSenaryolar;
    QJsonObject makine;
    makine[QStringLiteral("cpu")] = procSatiri(QStringLiteral("/proc/cpuinfo"), QStringLiteral("model name"));
    makine[QStringLiteral("cores")] = int(sysconf(_SC_NPROCESSORS_ONLN));
    makine[QStringLiteral("ram_mb")] =
        procSatiri(QStringLiteral("/proc/meminfo"), QStringLiteral("MemTotal")).split(QLatin1Char(' ')).value(0).toLongLong() / 1024;
    makine[QStringLiteral("kernel")] = QSysInfo::kernelVersion();
    makine[QStringLiteral("os")] = QSysInfo::prettyProductName();
    const QString motor = sunucuda ? QStringLiteral("PostgreSQL ") + tekDeger(ortam.db, QStringLiteral("SHOW server_version")).toString()
                                   : QStringLiteral("SQLite");
    // The results as far as they go: also what is written when a scenario stops the run.
    auto sonuclar = [&] {
        QJsonObject kok;
        kok[QStringLiteral("date_start")] = bas.toString(Qt::ISODate);
        kok[QStringLiteral("date_end")] = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        kok[QStringLiteral("load_start")] = yukBas;
        kok[QStringLiteral("load_end")] = yukOrtalamasi();
        kok[QStringLiteral("runs")] = runs;
        kok[QStringLiteral("page_cache")] = QStringLiteral("warm (one warm-up run per step)");
        if (p.isSet(upNoteOpt))
            kok[QStringLiteral("schema_upgrade")] = p.value(upNoteOpt);
        kok[QStringLiteral("machine")] = makine;
        kok[QStringLiteral("sqlite")] = QString::fromLatin1(sqlite3_libversion());
        kok[QStringLiteral("engine")] = motor;
        kok[QStringLiteral("qt")] = QString::fromLatin1(qVersion());
        kok[QStringLiteral("scenarios")] = jsonSenaryolar;
        if (cakismaSayisi())
            kok[QStringLiteral("undo_conflicts")] = cakismaSayisi();
        return kok;
    };
    int basarisiz = 0;
    for (const Senaryo &s : senaryolar->liste()) {
        if (!only.isEmpty() && !s.kod.contains(only))
            continue;
        bekci.sonuclar(sonuclar());
        bekci.senaryo(s.kod, s.ad);
        const Sonuc r = olcer.olc(s);
        senaryolar->kapat();
        // A message box the scenario did not expect: its figures time a box closed by the
        // runner, not the screen.
        const QString kutu = bekci.kutular();

        const double med = medyan(r.servis), cmed = medyan(r.ciplak);
        const double oran = cmed > 0 ? med / cmed : 0;
        const double hedef = hedefMs(s.sinif);
        if (kutu.isEmpty())
            std::printf("%-78s %9s %9s %9s  %s\n", qPrintable(s.ad.left(78)), qPrintable(ms(med)), qPrintable(ms(cmed)),
                        qPrintable(QString::number(oran, 'f', 1)), qPrintable(r.taramalar.join(QStringLiteral("; "))));
        else
            std::printf("%-78s FAILED: message box \"%s\"\n", qPrintable(s.ad.left(78)), qPrintable(kutu));
        std::fflush(stdout);

        QJsonObject o;
        o[QStringLiteral("id")] = s.kod;
        o[QStringLiteral("name")] = s.ad;
        o[QStringLiteral("class")] = QString::fromLatin1(sinifAdi(s.sinif));
        o[QStringLiteral("target_ms")] = hedef > 0 ? QJsonValue(hedef) : QJsonValue();
        o[QStringLiteral("steps")] = int(s.adimlar.size());
        if (!r.adim.isEmpty())
            o[QStringLiteral("worst_step")] = r.adim;
        o[QStringLiteral("figure_ms")] = med;
        o[QStringLiteral("worst_run_ms")] = enKotu(r.servis);
        o[QStringLiteral("bare_ms")] = cmed;
        o[QStringLiteral("ratio")] = oran;
        o[QStringLiteral("statements")] = r.komut;
        o[QStringLiteral("rows_stepped")] = qint64(r.satir);
        o[QStringLiteral("scans")] = QJsonArray::fromStringList(r.taramalar);
        QJsonArray sv, cv;
        for (double v : r.servis)
            sv << v;
        for (double v : r.ciplak)
            cv << v;
        o[QStringLiteral("service_runs_ms")] = sv;
        o[QStringLiteral("bare_runs_ms")] = cv;
        if (!s.not_.isEmpty())
            o[QStringLiteral("note")] = s.not_;
        if (!kutu.isEmpty()) {
            o[QStringLiteral("failed")] = QString(QStringLiteral("message box: ") + kutu);
            ++basarisiz;
        }
        jsonSenaryolar << o;
    }
    senaryolar.reset();
    bekci.sonuclar(sonuclar());

    // ---- Memory, machine, file ----
    const Bellek b = only.isEmpty() ? bellekYuru(yol, p.value(limitOpt)) : Bellek{-1, 0, QStringLiteral("not measured (--only)")};
    if (b.kb >= 0)
        std::printf("%-78s %6.1f MB\n", "Peak memory after opening every window and document (VmHWM)", b.kb / 1024.0);
    else
        std::printf("Peak memory: %s\n", qPrintable(b.not_));
    if (cakismaSayisi())
        std::printf("note: %d changes could not be taken back cleanly\n", cakismaSayisi());

    QJsonObject dosya;
    dosya[QStringLiteral("path")] = yol;
    QJsonObject sayilar;
    const char *const tablolar[] = {"Musteriler", "uretim_hizmet", "uretim_hizmette_islemler", "cariHareketleri", "Finans",
                                    "Odemeler", "MasrafGiderler", "GunSonlari", "uretim_hizmet_iptal", "YapilacakIslemler"};
    if (sunucuda) {
        dosya[QStringLiteral("size_bytes")] = tekDeger(ortam.db, QStringLiteral("SELECT pg_database_size(current_database())")).toLongLong();
        for (const char *t : tablolar)
            sayilar[QString::fromLatin1(t)] = tekDeger(ortam.db, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(QLatin1String(t))).toLongLong();
    } else {
        sqlite3 *h = hamAc(yol);
        dosya[QStringLiteral("size_bytes")] = QFileInfo(yol).size();
        for (const char *t : tablolar)
            sayilar[QString::fromLatin1(t)] = tekSayi(h, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(QLatin1String(t)).toUtf8().constData());
        sqlite3_close_v2(h);
    }
    dosya[QStringLiteral("rows")] = sayilar;

    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    QJsonObject bellek;
    bellek[QStringLiteral("peak_kb")] = b.kb >= 0 ? QJsonValue(b.kb) : QJsonValue();
    bellek[QStringLiteral("windows_opened")] = b.pencere;
    bellek[QStringLiteral("target_mb")] = 200;
    bellek[QStringLiteral("runner_peak_kb")] = qint64(ru.ru_maxrss);
    if (!b.not_.isEmpty())
        bellek[QStringLiteral("note")] = b.not_;

    QJsonObject kok = sonuclar();
    kok[QStringLiteral("database")] = dosya;
    kok[QStringLiteral("memory")] = bellek;
    QFile out(p.value(jsonOpt));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(QJsonDocument(kok).toJson()) < 0)
        dur(QStringLiteral("cannot write ") + p.value(jsonOpt));
    std::printf("Results: %s\n", qPrintable(QFileInfo(out).absoluteFilePath()));
    if (basarisiz)
        std::printf("%d scenarios failed\n", basarisiz);
    return basarisiz ? 3 : 0;
}
