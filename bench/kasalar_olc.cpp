// Several tills booking at once: 1, 2, 4 ... processes, each a till of its own with its own
// settings, complete orders through the real sale service (quick-button lines, then "Kaydet")
// for the same few customers on one database, a file or a server database.  Each order's wait
// is the time from "Kaydet" to the saved order; the figures per number of tills are the orders
// per second of all tills together and the waits (median, 95th percentile, worst).
//
//   kasavero_kasalar_olc --database DB_OR_URL [--tills 1,2,4] [--orders 200] [--json FILE] [--timeout 600]
//
// The database is written to (the orders stay): give a copy or a scratch database.
#include "core/ayarlar.h"
#include "core/clock.h"
#include "services/sale/islemkatalogu.h"
#include "services/sale/siparisgirisi.h"
#include "services/sale/siparistamamla.h"
#include "storage/katalog.h"
#include "storage/kilit.h"
#include "storage/lehce.h"
#include "storage/sepet.h"
#include "storage/sorgu.h"
#include "storage/veritabani.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <random>
#include <vector>

using namespace kasa;

namespace {

// Exit code 2 for an error, kept apart from main's 3, which means that a run of tills failed.
[[noreturn]] void dur(const QString &m)
{
    std::fprintf(stderr, "%s\n", qPrintable(m));
    std::exit(2);
}

// One till: `adet` orders, each wait in microseconds on one line, then the retries.
int kasaCalistir(const QString &adres, quint32 tohum, int adet)
{
    QString hata;
    auto vt = Veritabani::ac(adres, &hata);
    if (!vt)
        dur(hata);
    const QSqlDatabase db = vt->db();
    // Order lines are drawn at random from this catalog. main adds four items to an empty catalog
    // before any till starts.
    const QList<katalog::Islem> islemler = katalog::sirali(db);
    if (islemler.isEmpty())
        dur(QStringLiteral("katalog boş"));
    // Seeded per till, so the same seed repeats the same orders. main gives 100*n+i, so 4 tills
    // get seeds 400 to 403, different from the seeds of every other run size.
    std::mt19937 r(tohum);
    auto say = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(r); };
    QStringList sureler;
    QElapsedTimer t;
    for (int i = 0; i < adet; ++i) {
        // Each order gets one to three quick-button lines with quantity "1", then one of twenty
        // customers.
        for (int n = say(1, 3); n > 0; --n) {
            const auto &is = islemler[say(0, int(islemler.size()) - 1)];
            siparisgirisi::hizliButon(db, is.no, is.ad, QStringLiteral("1"));
        }
        // Twenty regulars: tills meet on the same customers' balances all the time.
        const int kim = say(0, 19);
        siparistamamla::Girdi g;
        g.ad = QStringLiteral("DÜZENLİ MÜŞTERİ %1").arg(kim);
        // kim is padded to two digits, so kim 7 gives "05550000007", the same number each time
        // that customer comes back.
        g.telefon = QStringLiteral("055500000%1").arg(kim, 2, 10, QLatin1Char('0'));
        // The total text is the one the till would show for the current basket, turned into
        // currency, the way a person would read it off the screen.
        g.toplamMetni = siparisgirisi::gosterilenToplam(sepet::toplam(db), QString()).toCurrency();
        g.teslimTarihi = Clock::instance().today().addDays(2);
        // The timer starts only here, so the wait covers saving alone, not building the basket.
        t.start();
        const auto s = siparistamamla::tamamla(db, g);
        // Kept in microseconds; yuzdelik turns them into milliseconds.
        const qint64 us = t.nsecsElapsed() / 1000;
        if (!s)
            dur(QStringLiteral("sipariş kaydedilemedi: ") + s.mesaj());
        sureler << QString::number(us);
    }
    // The parent reads exactly these two lines: the waits separated by spaces, then "tekrar N"
    // with the lock retry count.
    std::printf("%s\ntekrar %lld\n", qPrintable(sureler.join(QLatin1Char(' '))), static_cast<long long>(kilit::tekrarSayisi()));
    return 0;
}

// Nearest rank on a sorted copy: index round(p*(n-1)), capped at the last element. With 200 waits,
// p 0.95 gives 0.95*199+0.5 = 189.55, so index 189; p 1.0 gives the largest. An empty list gives
// 0.
double yuzdelik(std::vector<qint64> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))] / 1000.0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    const QCommandLineOption dbOpt(QStringLiteral("database"), QStringLiteral("Database file or server address."), QStringLiteral("DB"));
    const QCommandLineOption tillsOpt(QStringLiteral("tills"), QStringLiteral("Numbers of tills, one run each."), QStringLiteral("N,N"),
                                      QStringLiteral("1,2,4"));
    const QCommandLineOption ordersOpt(QStringLiteral("orders"), QStringLiteral("Orders per till."), QStringLiteral("N"), QStringLiteral("200"));
    const QCommandLineOption jsonOpt(QStringLiteral("json"), QStringLiteral("Results file."), QStringLiteral("FILE"));
    const QCommandLineOption childOpt(QStringLiteral("kasa"), QStringLiteral("(internal) run as one till with this seed."), QStringLiteral("SEED"));
    const QCommandLineOption limitOpt(QStringLiteral("timeout"),
                                      QStringLiteral("Seconds the tills of one run may take before the run counts as failed."),
                                      QStringLiteral("S"), QStringLiteral("600"));
    p.addOptions({dbOpt, tillsOpt, ordersOpt, jsonOpt, childOpt, limitOpt});
    p.addHelpOption();
    p.process(app);
    const QString db = p.value(dbOpt);
    if (db.isEmpty())
        dur(QStringLiteral("--database is needed"));
    const int adet = p.value(ordersOpt).toInt();
    // In child mode the same binary, started with --kasa SEED, acts as one till and never reaches
    // the runner code below.
    if (p.isSet(childOpt)) {
        // A settings file in a temporary directory of its own, so tills never share settings;
        // QTemporaryDir removes it on exit.
        QTemporaryDir ayar;
        AyarDeposu::useFile(ayar.filePath(QStringLiteral("TARVEN.ini")));
        // An error the program shows a person (a lock held too long, say) ends this till.
        try {
            // Any database error becomes a message and exit code 2, which the parent counts as a
            // stopped till.
            return kasaCalistir(db, p.value(childOpt).toUInt(), adet);
        } catch (const VeritabaniHatasi &e) {
            dur(QStringLiteral("kasa %1: %2").arg(p.value(childOpt), e.mesaj()));
        }
    }

    QString motor;
    {
        // The runner prepares the database under throwaway settings too, and clears the settings
        // path again once it is done.
        QTemporaryDir ayar;
        AyarDeposu::useFile(ayar.filePath(QStringLiteral("TARVEN.ini")));
        QString hata;
        auto vt = Veritabani::ac(db, &hata);
        if (!vt)
            dur(hata);
        // An empty catalog gets four items, İŞLEM 1 to 4, with 25, 50, 75 and 100 as their third
        // argument, so every till has lines to choose from.
        if (katalog::sirali(vt->db()).isEmpty())
            for (int i = 1; i <= 4; ++i)
                islemkatalogu::ekle(vt->db(), QStringLiteral("İŞLEM %1").arg(i), QString::number(i), QString::number(25 * i));
        // The engine name goes into the printout and the JSON file; for a server it includes the
        // server's own version string.
        motor = vt->sunucuda() ? QStringLiteral("PostgreSQL ") + tekDeger(vt->db(), QStringLiteral("SHOW server_version")).toString()
                               : QStringLiteral("SQLite");
        AyarDeposu::useFile(QString());
    }

    std::printf("| tills | orders | seconds | orders/s | median ms | p95 ms | worst ms | re-run |\n"
                "|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    QJsonArray satirlar;
    int basarisiz = 0;
    // Each comma-separated count is one run. Its timer covers everything from starting the first
    // till to collecting the last till's output.
    for (const QString &ns : p.value(tillsOpt).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int n = ns.toInt();
        std::vector<std::unique_ptr<QProcess>> kasalar;
        QElapsedTimer sure;
        sure.start();
        for (int i = 0; i < n; ++i) {
            auto k = std::make_unique<QProcess>();
            // Error output of the tills passes straight through to this terminal, while standard
            // output is captured for parsing.
            k->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            k->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--database"), db, QStringLiteral("--orders"), QString::number(adet),
                      QStringLiteral("--kasa"), QString::number(100 * n + i)});
            kasalar.push_back(std::move(k));
        }
        std::vector<qint64> bekleme;
        qint64 tekrar = 0;
        // A till that stops (an error it could not get past) or waits for ever (on a lock nobody
        // gives up) fails this run: the others are stopped, and the next number of tills runs.
        const qint64 sinirMs = 1000LL * std::max(1, p.value(limitOpt).toInt());
        QString hata;
        for (auto &k : kasalar) {
            // The limit covers the whole run, not each till: each wait gets what is left, at least
            // 1 ms. With 600 s allowed and 590 s gone, the next till gets 10 s.
            const qint64 kalan = std::max<qint64>(1, sinirMs - sure.elapsed());
            if (!k->waitForFinished(int(std::min<qint64>(kalan, INT_MAX))))
                hata = QStringLiteral("no answer within %1 s").arg(sinirMs / 1000);
            else if (k->exitStatus() != QProcess::NormalExit || k->exitCode() != 0)
                hata = QStringLiteral("a till stopped (%1)")
                           .arg(k->exitStatus() != QProcess::NormalExit ? QStringLiteral("crashed")
                                                                         : QStringLiteral("exit code %1").arg(k->exitCode()));
            // The first failure ends the collection, and the output of any remaining tills is not
            // read.
            if (!hata.isEmpty())
                break;
            const QStringList l = QString::fromUtf8(k->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            for (const QString &s : l.value(0).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                bekleme.push_back(s.toLongLong());
            // From "tekrar 12", the text after the first space gives 12.
            tekrar += l.value(1).section(QLatin1Char(' '), 1).toLongLong();
        }
        if (!hata.isEmpty()) {
            // Every till is killed and given up to 5 s to end, so none keeps writing while the
            // next run is timed.
            for (auto &d : kasalar)
                d->kill();
            for (auto &d : kasalar)
                d->waitForFinished(5000);
            std::printf("| %d | failed: %s |||||||\n", n, qPrintable(hata));
            std::fflush(stdout);
            satirlar << QJsonObject{{QStringLiteral("tills"), n}, {QStringLiteral("failed"), hata}};
            ++basarisiz;
            continue;
        }
        const double sn = sure.elapsed() / 1000.0;
        // Orders per second of all tills together: 4 tills with 200 orders each, done in 40 s,
        // give 800/40 = 20.
        const double hiz = bekleme.size() / sn;
        std::printf("| %d | %zu | %.1f | %.1f | %.1f | %.1f | %.1f | %lld |\n", n, bekleme.size(), sn, hiz,
                    yuzdelik(bekleme, 0.5), yuzdelik(bekleme, 0.95), yuzdelik(bekleme, 1.0), static_cast<long long>(tekrar));
        std::fflush(stdout);
        satirlar << QJsonObject{{QStringLiteral("tills"), n},
                                {QStringLiteral("orders"), qint64(bekleme.size())},
                                {QStringLiteral("seconds"), sn},
                                {QStringLiteral("orders_per_second"), hiz},
                                {QStringLiteral("median_ms"), yuzdelik(bekleme, 0.5)},
                                {QStringLiteral("p95_ms"), yuzdelik(bekleme, 0.95)},
                                {QStringLiteral("worst_ms"), yuzdelik(bekleme, 1.0)},
                                {QStringLiteral("rerun"), tekrar}};
    }
    std::printf("engine: %s\n", qPrintable(motor));
    if (p.isSet(jsonOpt)) {
        QFile f(p.value(jsonOpt));
        if (!f.open(QIODevice::WriteOnly))
            dur(QStringLiteral("cannot write ") + p.value(jsonOpt));
        f.write(QJsonDocument(QJsonObject{{QStringLiteral("engine"), motor}, {QStringLiteral("runs"), satirlar}}).toJson());
    }
    // Exit code 3 if any run failed, even when the others succeeded.
    return basarisiz ? 3 : 0;
}
