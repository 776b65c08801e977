// Times the analysis and the period report for each period: through the services, and the
// very statements they ran (caught with the engine's trace, values inlined) run bare through
// the SQLite API on the same connection.  Best of `repeats` runs, wall clock and CPU time.
// The statements of "Tüm Zamanlar" are also timed one by one (all periods with AYRINTI=1).
//
//   kasavero_uret --database /tmp/buyuk.db
//   bench_rapor_olc /tmp/buyuk.db [repeats=5]
#include "core/clock.h"
#include "services/money/masraf.h"
#include "services/reports/analiz.h"
#include "storage/veritabani.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <sqlite3.h>

using namespace kasa;
using raporlar::Donem;

namespace {
// Pulls the raw sqlite3 pointer out of the Qt driver: handle() returns a QVariant holding a
// sqlite3*, and data() points at that stored pointer, so this holds only for a connection made
// with Qt's SQLite driver.
sqlite3 *tutamak(const QSqlDatabase &db)
{
    const QVariant v = db.driver()->handle();
    return *static_cast<sqlite3 *const *>(v.data());
}

// CPU time of the whole process so far, in milliseconds, so the difference of two calls is the CPU
// spent between them.
double cpu()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Olcum {
    // Both start huge so the first run's figure always replaces them through std::min.
    double duvar = 1e18, islemci = 1e18;
};

// Best of n runs, with wall clock and CPU minimised separately, so the two figures may come from
// different runs; with n of 0 or less both stay at 1e18.
Olcum olc(int n, const std::function<void()> &f)
{
    Olcum o;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        const double c0 = cpu();
        t.start();
        f();
        o.duvar = std::min(o.duvar, t.nsecsElapsed() / 1e6);
        o.islemci = std::min(o.islemci, cpu() - c0);
    }
    return o;
}

QStringList g_yakalanan;
// Trace callback for SQLITE_TRACE_STMT: p is the statement, and sqlite3_expanded_sql gives its
// text with the bound values inlined, so the captured SQL can be prepared again with no bindings.
int izle(unsigned, void *, void *p, void *)
{
    char *s = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(p));
    g_yakalanan << QString::fromUtf8(s);
    sqlite3_free(s);
    return 0;
}

// Replays captured statements bare: each is prepared, stepped until it yields no more rows (the
// rows themselves are ignored) and finalized; a statement that fails to prepare ends the process
// with exit code 1.
void ciplak(sqlite3 *h, const QStringList &sqls)
{
    for (const QString &sql : sqls) {
        const QByteArray b = sql.toUtf8();
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(h, b.constData(), -1, &s, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n%s\n", sqlite3_errmsg(h), b.constData());
            std::exit(1);
        }
        while (sqlite3_step(s) == SQLITE_ROW) {
        }
        sqlite3_finalize(s);
    }
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    // Repeats default to 5; the second argument is read with atoi.
    const int n = argc > 2 ? atoi(argv[2]) : 5;
    QString err;
    auto vt = Veritabani::ac(QString::fromLocal8Bit(argv[1]), &err);
    if (!vt) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    const QSqlDatabase db = vt->db();
    sqlite3 *h = tutamak(db);
    const QDate bugun = Clock::instance().today();

    // Warm the cache once, as a shop's machine would be after the first report of the day.
    raporlar::satisTahsilatAnalizi(db, {raporlar::IlkGun, bugun});
    raporlar::donemRaporu(db, {raporlar::IlkGun, bugun});

    const QList<std::pair<Donem, const char *>> donemler{{Donem::Bugun, "Bugün"},
                                                         {Donem::Dun, "Dün"},
                                                         {Donem::BuHafta, "Bu Hafta"},
                                                         {Donem::BuAy, "Bu Ay"},
                                                         {Donem::TumZamanlar, "Tüm Zamanlar"}};
    std::printf("%-14s %-8s %12s %12s %12s %12s\n", "period", "window", "service ms", "(cpu)", "bare ms", "(cpu)");
    for (const auto &[d, ad] : donemler) {
        const raporlar::Aralik a = raporlar::donemAraligi(d, bugun);
        // Window 0 is the sales and collections analysis, window 1 the period report; the table
        // labels them 6.1 and 6.2.
        for (int pencere = 0; pencere < 2; ++pencere) {
            auto servis = [&] {
                if (pencere == 0)
                    raporlar::satisTahsilatAnalizi(db, a);
                else
                    raporlar::donemRaporu(db, a);
            };
            g_yakalanan.clear();
            // Tracing stays on for exactly one service run, so the list holds only that run's
            // statements and the timed runs below are not traced.
            sqlite3_trace_v2(h, SQLITE_TRACE_STMT, izle, nullptr);
            servis();
            sqlite3_trace_v2(h, 0, nullptr, nullptr);
            const QStringList sqls = g_yakalanan;
            const Olcum s = olc(n, servis);
            // The bare replay runs on the same connection h as the service, sharing its page
            // cache.
            const Olcum c = olc(n, [&] { ciplak(h, sqls); });
            std::printf("%-14s %-8s %12.1f %12.1f %12.1f %12.1f\n", ad, pencere == 0 ? "6.1" : "6.2", s.duvar, s.islemci,
                        c.duvar, c.islemci);
            // Per-statement times show which statement of the run dominates.
            if (d == Donem::TumZamanlar || qEnvironmentVariableIsSet("AYRINTI")) {
                for (const QString &sql : sqls) {
                    const Olcum t = olc(n, [&] { ciplak(h, {sql}); });
                    std::printf("      %9.1f ms (cpu %7.1f)  %s\n", t.duvar, t.islemci, qPrintable(sql.left(110).simplified()));
                }
            }
        }
    }
    const Olcum m = olc(n, [&] { masraf::toplamlar(db, bugun); });
    std::printf("expense window totals: %.2f ms (cpu %.2f)\n", m.duvar, m.islemci);
    return 0;
}
