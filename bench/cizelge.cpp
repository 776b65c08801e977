// The benchmark's report: the results of kasavero_olc at one or more database sizes (smallest
// first) as one Markdown table, ready for the README.  Beside each scenario: its figure at
// every size, the growth from the smallest to the largest, the bare figure at the largest and
// the program's ratio to it, the bare statements' full scans, and the verdict.
//
//   kasavero_cizelge SONUC-100k.json SONUC-2m.json [--out TABLO.md] [--beside OTHER-100k.json ...]
//
// Results from a server (no bare figures there) make a table without the bare columns;
// --beside adds the figures of another run (the same sizes on SQLite, say) as columns of their
// own, for comparison only: the verdict is that of the main results.  A scenario that failed
// (a message box nobody answered, no answer within the runner's limit) misses with its reason.
//
// A scenario misses when, at the largest size, it is over its target (interactive 50 ms,
// lists and reports 300 ms), when it grows (its figure at the largest size is more than 1.3
// times that at the smallest; not for bulk work, which reads everything by its nature), or when a bare statement of it reads a large table whole
// (a full scan grows with the data even where this pair of sizes does not show it).  The
// peak memory after opening every window and document is a line of its own (target 200 MB).
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kBuyume = 1.3;

[[noreturn]] void dur(const QString &m)
{
    std::fprintf(stderr, "kasavero_cizelge: %s\n", qPrintable(m));
    std::exit(1);
}

QJsonObject oku(const QString &yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        dur(QStringLiteral("cannot read ") + yol);
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(f.readAll(), &e);
    if (!d.isObject())
        dur(yol + QStringLiteral(": ") + e.errorString());
    return d.object();
}

QString ms(double v)
{
    return v >= 100 ? QString::number(v, 'f', 0) : v >= 10 ? QString::number(v, 'f', 1) : QString::number(v, 'f', 2);
}

// "100k orders" from the row count.
QString boyAdi(const QJsonObject &sonuc)
{
    const qint64 n = sonuc[QStringLiteral("database")].toObject()[QStringLiteral("rows")].toObject()[QStringLiteral("uretim_hizmet")]
                         .toInteger();
    // On a server the orders a writing scenario booked stay: a few over the generated size.
    auto yakin = [n](qint64 adim) { return std::llabs(n - (n + adim / 2) / adim * adim) <= n / 1000; };
    if (n >= 1000000 && yakin(100000))
        return QStringLiteral("%1M").arg(QString::number(double((n + 50000) / 100000 * 100000) / 1e6, 'g', 3));
    if (n >= 1000 && yakin(1000))
        return QStringLiteral("%1k").arg((n + 500) / 1000);
    return QLocale::c().toString(n);
}

QString yuk(const QJsonValue &v)
{
    QStringList s;
    for (const QJsonValue &x : v.toArray())
        s << QString::number(x.toDouble(), 'f', 2);
    return s.join(QStringLiteral(" "));
}

QString md(QString s) { return s.replace(QLatin1Char('|'), QStringLiteral("\\|")); }

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList dosyalar, yanDosyalar;
    QString cikis;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--out") && i + 1 < args.size())
            cikis = args[++i];
        else if (args[i] == QLatin1String("--beside") && i + 1 < args.size())
            yanDosyalar << args[++i];
        else
            dosyalar << args[i];
    }
    if (dosyalar.isEmpty())
        dur(QStringLiteral("usage: kasavero_cizelge RESULTS.json [RESULTS.json ...] [--out TABLE.md]"));
    QList<QJsonObject> boylar;
    for (const QString &d : std::as_const(dosyalar))
        boylar << oku(d);
    const QJsonObject &ilk = boylar.first(), &son = boylar.last();
    const bool iki = boylar.size() > 1;
    QList<QJsonObject> yanlar;
    for (const QString &d : std::as_const(yanDosyalar))
        yanlar << oku(d);
    // On a server there is no bare connection: no bare figures, ratios or scans.
    const bool ciplakVar = !son[QStringLiteral("engine")].toString().startsWith(QLatin1String("PostgreSQL"));
    auto motorAdi = [](const QJsonObject &b) {
        const QString m = b[QStringLiteral("engine")].toString();
        return m.isEmpty() ? QStringLiteral("SQLite") : m.section(QLatin1Char(' '), 0, 0);
    };

    QString t;
    const QJsonObject makine = ilk[QStringLiteral("machine")].toObject();
    QStringList boyMetinleri;
    for (const QJsonObject &b : std::as_const(boylar)) {
        const QJsonObject db = b[QStringLiteral("database")].toObject();
        const QJsonObject rows = db[QStringLiteral("rows")].toObject();
        boyMetinleri << QStringLiteral("%1 orders (%2 customers, %3 movements, database %4 MB)")
                            .arg(boyAdi(b), QLocale::c().toString(rows[QStringLiteral("Musteriler")].toInteger()),
                                 QLocale::c().toString(rows[QStringLiteral("cariHareketleri")].toInteger()))
                            .arg(db[QStringLiteral("size_bytes")].toDouble() / 1e6, 0, 'f', 0);
    }
    t += QStringLiteral("Run of %1 to %2 UTC. Machine: %3, %4 cores, %5 GB RAM, %6. Load average (1, 5, 15 min) %7 at the "
                        "start, %8 at the end. SQLite %9, Qt %10.\n")
             .arg(ilk[QStringLiteral("date_start")].toString().replace(QLatin1Char('T'), QLatin1Char(' ')).remove(QLatin1Char('Z')),
                  son[QStringLiteral("date_end")].toString().mid(11).remove(QLatin1Char('Z')),
                  makine[QStringLiteral("cpu")].toString(), QString::number(makine[QStringLiteral("cores")].toInt()),
                  QString::number(makine[QStringLiteral("ram_mb")].toInteger() / 1024), makine[QStringLiteral("os")].toString(),
                  yuk(ilk[QStringLiteral("load_start")]), yuk(son[QStringLiteral("load_end")]))
             .arg(ilk[QStringLiteral("sqlite")].toString(), ilk[QStringLiteral("qt")].toString());
    if (!ciplakVar)
        t += QStringLiteral("Engine: %1 (no bare figures on a server: the program's own only).\n").arg(son[QStringLiteral("engine")].toString());
    for (const QJsonObject &b : std::as_const(boylar))
        if (b.contains(QStringLiteral("stopped")))
            t += QStringLiteral("The runner stopped at %1 orders %2; the scenarios after it were not measured.\n")
                     .arg(boyAdi(b), b[QStringLiteral("stopped")].toString());
    t += QStringLiteral("Sizes: %1. Figures are the median of %2 runs after one warm-up, in milliseconds; a search per key "
                        "shows its worst key.\n")
             .arg(boyMetinleri.join(QStringLiteral("; ")), QString::number(ilk[QStringLiteral("runs")].toInt()));
    QStringList yukseltmeler;
    for (const QJsonObject &b : std::as_const(boylar))
        if (b.contains(QStringLiteral("schema_upgrade")))
            yukseltmeler << QStringLiteral("%1: %2").arg(boyAdi(b), b[QStringLiteral("schema_upgrade")].toString());
    if (!yukseltmeler.isEmpty())
        t += QStringLiteral("Schema of the stored databases brought up before the run, outside any timing: %1.\n")
                 .arg(yukseltmeler.join(QStringLiteral("; ")));
    t += QLatin1Char('\n');

    QStringList baslik{QStringLiteral("scenario"), QStringLiteral("target")};
    for (const QJsonObject &b : std::as_const(boylar))
        baslik << boyAdi(b);
    if (iki)
        baslik << QStringLiteral("growth");
    for (const QJsonObject &b : std::as_const(yanlar))
        baslik << QStringLiteral("%1 %2").arg(motorAdi(b), boyAdi(b));
    if (ciplakVar)
        baslik << QStringLiteral("bare %1").arg(boyAdi(son)) << QStringLiteral("ratio") << QStringLiteral("bare scans");
    baslik << QStringLiteral("verdict");
    t += QLatin1String("| ") + baslik.join(QLatin1String(" | ")) + QLatin1String(" |\n|");
    for (int i = 0; i < baslik.size(); ++i)
        t += (i == 0 || i == 1 || i == baslik.size() - 1 || (ciplakVar && i == baslik.size() - 2)) ? QLatin1String("---|")
                                                                                                  : QLatin1String("---:|");
    t += QLatin1Char('\n');

    // Scenarios by id, in the order of the largest size's run.
    QList<QHash<QString, QJsonObject>> dizin;
    for (const QJsonObject &b : std::as_const(boylar)) {
        QHash<QString, QJsonObject> h;
        for (const QJsonValue &v : b[QStringLiteral("scenarios")].toArray())
            h.insert(v[QStringLiteral("id")].toString(), v.toObject());
        dizin << h;
    }
    QList<QHash<QString, QJsonObject>> yanDizin;
    for (const QJsonObject &b : std::as_const(yanlar)) {
        QHash<QString, QJsonObject> h;
        for (const QJsonValue &v : b[QStringLiteral("scenarios")].toArray())
            h.insert(v[QStringLiteral("id")].toString(), v.toObject());
        yanDizin << h;
    }
    int kacirilan = 0, toplam = 0;
    // Bulk work (export, import, backup, a whole document) grows with the data by its nature:
    // it is held to its ratio to the bare limit, not to its growth.
    auto satir = [&](const QString &ad, const QString &hedefMetni, double hedef, const QList<double> &degerler,
                     const QString &ciplak, const QString &oran, const QStringList &taramalar, bool toplu,
                     const QList<double> &yanDegerler = {}, const QString &hata = {}) {
        QStringList h{md(ad), hedefMetni};
        for (double v : degerler)
            h << (v >= 0 ? ms(v) : QStringLiteral("–"));
        QStringList karar;
        const double a = degerler.first(), z = degerler.last();
        if (iki) {
            const double buyume = a > 0 && z >= 0 ? z / a : 0;
            h << (buyume > 0 ? QStringLiteral("%1×").arg(QString::number(buyume, 'f', 2)) : QStringLiteral("–"));
            if (buyume > kBuyume && !toplu)
                karar << QStringLiteral("grows");
        }
        for (double v : yanDegerler)
            h << (v >= 0 ? ms(v) : QStringLiteral("–"));
        if (!hata.isEmpty())
            karar << QStringLiteral("failed (%1)").arg(hata);
        if (hedef > 0 && z > hedef)
            karar << QStringLiteral("over target");
        if (!taramalar.isEmpty())
            karar << QStringLiteral("full scan");
        if (ciplakVar)
            h << ciplak << oran << (taramalar.isEmpty() ? QStringLiteral("") : md(taramalar.join(QStringLiteral("; "))));
        h << (karar.isEmpty() ? QStringLiteral("ok") : QStringLiteral("**MISS**: ") + karar.join(QStringLiteral(", ")));
        ++toplam;
        if (!karar.isEmpty())
            ++kacirilan;
        t += QLatin1String("| ") + h.join(QLatin1String(" | ")) + QLatin1String(" |\n");
    };
    for (const QJsonValue &v : son[QStringLiteral("scenarios")].toArray()) {
        const QJsonObject s = v.toObject();
        const QString id = s[QStringLiteral("id")].toString();
        // A failed scenario has no figure.
        auto deger = [&](const QHash<QString, QJsonObject> &h) {
            return h.contains(id) && !h[id].contains(QStringLiteral("failed")) ? h[id][QStringLiteral("figure_ms")].toDouble() : -1;
        };
        QList<double> degerler, yanDegerler;
        QStringList hatalar;
        for (qsizetype i = 0; i < dizin.size(); ++i) {
            const auto &h = dizin[i];
            degerler << deger(h);
            if (h.contains(id) && h[id].contains(QStringLiteral("failed")))
                hatalar << QStringLiteral("%1 at %2").arg(h[id][QStringLiteral("failed")].toString(), boyAdi(boylar[i]));
        }
        for (const auto &h : std::as_const(yanDizin))
            yanDegerler << deger(h);
        QString ad = s[QStringLiteral("name")].toString();
        if (s.contains(QStringLiteral("worst_step")))
            ad += QStringLiteral(" — worst key \"%1\"").arg(s[QStringLiteral("worst_step")].toString());
        const double hedef = s[QStringLiteral("target_ms")].toDouble();
        QStringList taramalar;
        for (const QJsonValue &x : s[QStringLiteral("scans")].toArray())
            taramalar << x.toString();
        const double ciplak = s[QStringLiteral("bare_ms")].toDouble();
        satir(ad, hedef > 0 ? QStringLiteral("<%1 ms").arg(hedef) : QStringLiteral("bulk"), hedef, degerler,
              s.contains(QStringLiteral("note")) ? ms(ciplak) + QStringLiteral("¹") : ms(ciplak),
              ciplak > 0 ? QString::number(s[QStringLiteral("ratio")].toDouble(), 'f', 1) : QStringLiteral("–"), taramalar,
              s[QStringLiteral("class")].toString() == QLatin1String("bulk"), yanDegerler, md(hatalar.join(QStringLiteral("; "))));
    }
    // Peak memory, in MB, as a line of its own.
    QList<double> bellek;
    for (const QJsonObject &b : std::as_const(boylar)) {
        const QJsonValue kb = b[QStringLiteral("memory")].toObject()[QStringLiteral("peak_kb")];
        bellek << (kb.isDouble() ? kb.toDouble() / 1024.0 : -1);
    }
    t += QStringLiteral("| Peak memory (MB, VmHWM) after opening every window and document | <200 MB |");
    {
        QStringList h;
        for (double v : bellek)
            h << (v >= 0 ? QString::number(v, 'f', 1) : QStringLiteral("–"));
        QStringList karar;
        QString buyumeMetni;
        if (iki) {
            const double buyume = bellek.first() > 0 && bellek.last() > 0 ? bellek.last() / bellek.first() : 0;
            buyumeMetni = buyume > 0 ? QStringLiteral("%1×").arg(QString::number(buyume, 'f', 2)) : QStringLiteral("–");
            if (buyume > kBuyume)
                karar << QStringLiteral("grows");
        }
        if (bellek.last() < 0 || bellek.last() >= 200)
            karar << (bellek.last() < 0 ? QStringLiteral("not measured") : QStringLiteral("over target"));
        t += QLatin1Char(' ') + h.join(QLatin1String(" | ")) + QLatin1String(" |");
        if (iki)
            t += QLatin1Char(' ') + buyumeMetni + QLatin1String(" |");
        for (const QJsonObject &b : std::as_const(yanlar)) {
            const QJsonValue kb = b[QStringLiteral("memory")].toObject()[QStringLiteral("peak_kb")];
            t += QLatin1Char(' ') + (kb.isDouble() ? QString::number(kb.toDouble() / 1024.0, 'f', 1) : QStringLiteral("–")) + QLatin1String(" |");
        }
        if (ciplakVar)
            t += QLatin1String("  |  |  |");
        t += QStringLiteral(" %1 |\n")
                 .arg(karar.isEmpty() ? QStringLiteral("ok") : QStringLiteral("**MISS**: ") + karar.join(QStringLiteral(", ")));
        ++toplam;
        if (!karar.isEmpty())
            ++kacirilan;
    }
    t += QStringLiteral("\n%1 of %2 lines miss.").arg(kacirilan).arg(toplam);
    if (!yanlar.isEmpty())
        t += QStringLiteral(" The %1 columns are beside for comparison only; the verdict is this table's own.").arg(motorAdi(yanlar.first()));
    if (!ciplakVar) {
        t += QLatin1Char('\n');
        std::fputs(t.toUtf8().constData(), stdout);
        if (!cikis.isEmpty()) {
            QFile f(cikis);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(t.toUtf8()) < 0)
                dur(QStringLiteral("cannot write ") + cikis);
        }
        return 0;
    }
    t += QStringLiteral(" ¹ bare figure of its own (not the caught statements): ");
    QStringList notlar;
    for (const QJsonValue &v : son[QStringLiteral("scenarios")].toArray())
        if (v.toObject().contains(QStringLiteral("note")))
            notlar << QStringLiteral("%1 — %2").arg(v[QStringLiteral("id")].toString(), v[QStringLiteral("note")].toString());
    t += notlar.join(QStringLiteral("; ")) + QStringLiteral(".\n");

    std::fputs(t.toUtf8().constData(), stdout);
    if (!cikis.isEmpty()) {
        QFile f(cikis);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(t.toUtf8()) < 0)
            dur(QStringLiteral("cannot write ") + cikis);
    }
    return 0;
}
