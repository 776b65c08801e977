/*
 * Runs a property function first over kept inputs, then over seeds, then over random mutants until
 * a time budget is spent, stopping at the first failure. Mutants are drawn from a pool that starts
 * with the seeds and the passing kept inputs and grows with some passing mutants. Before each run
 * the input is written to a per-target temp file through SonGirdi, whose destructor deletes that
 * file when fuzzla returns. A failing mutant is also saved under a numbered name, and that path
 * goes into the result.
 */
#include "support/fuzz.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

namespace kasa::test {
namespace {

// Size cap of 1 << 20 = 1048576 bytes, applied after all steps of one mutation.
constexpr qsizetype EnBuyukGirdi = 1 << 20;

QByteArray ilginc(QRandomGenerator &r)
{
    static const QList<QByteArray> degerler = {
        QByteArray(1, '\0'), QByteArray(1, '\xff'), QByteArray(1, '\x7f'), QByteArray(1, '\x80'),
        QByteArray("\xff\xff", 2), QByteArray("\x00\x00", 2), QByteArray("\xff\xff\xff\xff", 4),
        QByteArray("\x00\x00\x00\x80", 4), QByteArray("\xff\xff\xff\x7f", 4), QByteArray("\x00\x01", 2),
        QByteArray("\xfe\xff\xff\xff", 4),
    };
    // Picks one entry uniformly.
    return degerler[r.bounded(int(degerler.size()))];
}

QByteArray mutasyon(QByteArray g, const QList<QByteArray> &havuz, const QList<QByteArray> &sozluk, QRandomGenerator &r)
{
    // One to four steps are stacked on the same input.
    const int adim = 1 + r.bounded(4);
    for (int i = 0; i < adim; ++i) {
        const qsizetype n = g.size();
        // Returns an index in [0, ust), or 0 when ust is 0, so bounded() is never asked for an
        // empty range.
        const auto yer = [&](qsizetype ust) { return ust > 0 ? qsizetype(r.bounded(quint64(ust))) : 0; };
        switch (r.bounded(9)) {
        case 0:   // one bit
            if (n)
                g[yer(n)] = char(uchar(g[yer(n)]) ^ (1u << r.bounded(8)));
            break;
        case 1:   // one byte anew
            if (n)
                g[yer(n)] = char(r.bounded(256));
            break;
        case 2: {   // a boundary value over a few bytes
            const QByteArray v = ilginc(r);
            // Skipped when the value is longer than the input. The start keeps the span inside:
            // for n=5 and a 4-byte value the start is 0 or 1.
            if (n >= v.size())
                g.replace(yer(n - v.size() + 1), v.size(), v);
            break;
        }
        case 3:   // cut a piece out
            if (n) {
                const qsizetype p = yer(n);
                // Removes 1 to 64 bytes from p, never past the end: at p=8 in 10 bytes the length
                // is 1 or 2.
                g.remove(p, 1 + yer(qMin<qsizetype>(n - p, 64)));
            }
            break;
        case 4:   // the tail off
            // Keeps a random prefix, possibly empty.
            if (n)
                g.truncate(yer(n));
            break;
        case 5: {   // a piece repeated
            if (!n)
                break;
            const qsizetype p = yer(n);
            // A slice of 1 to 32 bytes, repeated 1 to 8 times, is inserted at any of the n+1
            // positions, the end included.
            const QByteArray parca = g.mid(p, 1 + yer(qMin<qsizetype>(n - p, 32)));
            g.insert(yer(n + 1), parca.repeated(1 + r.bounded(8)));
            break;
        }
        case 6:   // random bytes in
            // One random byte value repeated 1 to 8 times.
            g.insert(yer(n + 1), QByteArray(1 + r.bounded(8), char(r.bounded(256))));
            break;
        case 7:   // a token of the format
            // With an empty dictionary this step changes nothing.
            if (!sozluk.isEmpty())
                g.insert(yer(n + 1), sozluk[r.bounded(int(sozluk.size()))]);
            break;
        case 8: {   // the head of one input, the tail of another
            const QByteArray &o = havuz[r.bounded(int(havuz.size()))];
            // Joins a prefix of g with a suffix of o. The pool is never empty here, because fuzzla
            // adds an empty array when needed.
            if (!o.isEmpty())
                g = g.left(yer(n + 1)) + o.mid(yer(o.size()));
            break;
        }
        }
    }
    if (g.size() > EnBuyukGirdi)
        g.truncate(EnBuyukGirdi);
    return g;
}

class SonGirdi {
public:
    explicit SonGirdi(const QString &ad)
        : m_f(QDir::temp().filePath(QStringLiteral("kasavero-fuzz-%1.son").arg(ad)))
    {
        m_f.open(QIODevice::ReadWrite | QIODevice::Truncate);
    }
    // Reached on every return of fuzzla; a crash skips it and leaves the file behind.
    ~SonGirdi() { m_f.remove(); }   // nothing crashed: nothing to keep
    void yaz(const QByteArray &g)
    {
        if (!m_f.isOpen())
            return;
        // Rewrites from the start and resizes, so a shorter input keeps no tail of the previous
        // one. The flush gets the bytes to the file before the target runs.
        m_f.seek(0);
        m_f.write(g);
        m_f.resize(g.size());
        m_f.flush();
    }
private:
    QFile m_f;
};

QString yaziyaDok(const QByteArray &g)
{
    // Inputs of up to 256 bytes appear in the message as hex; longer ones appear only by size.
    return g.size() <= 256 ? QString::fromLatin1(g.toHex()) : QStringLiteral("%1 bayt").arg(g.size());
}

} // namespace

QList<QPair<QString, QByteArray>> saklananGirdiler(const QString &ad)
{
    QList<QPair<QString, QByteArray>> l;
    // Name order makes replay order fixed. A missing directory gives an empty list.
    const QDir d(QStringLiteral(KASAVERO_FIXTURES "/fuzz/") + ad);
    for (const QString &f : d.entryList(QDir::Files, QDir::Name)) {
        QFile dosya(d.filePath(f));
        // Files that cannot be opened are skipped without a message.
        if (dosya.open(QIODevice::ReadOnly))
            l << qMakePair(f, dosya.readAll());
    }
    return l;
}

FuzzSonucu fuzzla(const QString &ad, const QList<QByteArray> &tohumlar, const QList<QByteArray> &sozluk,
                  const std::function<QString(const QByteArray &)> &hedef, int varsayilanMs)
{
    FuzzSonucu s;
    SonGirdi son(ad);
    QList<QByteArray> havuz = tohumlar;
    // The first failing kept input ends the run, naming its file.
    for (const auto &[dosya, girdi] : saklananGirdiler(ad)) {
        son.yaz(girdi);
        const QString h = hedef(girdi);
        ++s.tekrar;
        if (!h.isEmpty()) {
            s.hata = QStringLiteral("fixtures/fuzz/%1/%2: %3").arg(ad, dosya, h);
            return s;
        }
        // Passing kept inputs join the pool; the seeds are already in it.
        havuz << girdi;
    }
    for (const QByteArray &t : tohumlar) {
        son.yaz(t);
        if (const QString h = hedef(t); !h.isEmpty()) {
            s.hata = QStringLiteral("tohum %1: %2").arg(yaziyaDok(t), h);
            return s;
        }
    }
    // Keeps the pool non-empty for r.bounded() and the splice step.
    if (havuz.isEmpty())
        havuz << QByteArray();

    bool ok = false;
    const quint32 tohum = qEnvironmentVariableIntValue("KASAVERO_FUZZ_TOHUM", &ok);
    // Seed 1 when the variable is unset or does not parse, so repeated runs draw the same mutants.
    QRandomGenerator r(ok ? tohum : 1u);
    // KASAVERO_FUZZ_MS overrides the caller's budget. A set value that does not parse gives 0, so
    // no mutants run.
    const int ms = qEnvironmentVariableIsSet("KASAVERO_FUZZ_MS") ? qEnvironmentVariableIntValue("KASAVERO_FUZZ_MS")
                                                                 : varsayilanMs;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        const QByteArray g = mutasyon(havuz[r.bounded(int(havuz.size()))], havuz, sozluk, r);
        son.yaz(g);
        ++s.deneme;
        if (const QString h = hedef(g); !h.isEmpty()) {
            // Named with the attempt number: attempt 42 of target x goes to kasavero-fuzz-x-42.bin
            // in the temp directory.
            const QString yol = QDir::temp().filePath(QStringLiteral("kasavero-fuzz-%1-%2.bin").arg(ad).arg(s.deneme));
            QFile f(yol);
            if (f.open(QIODevice::WriteOnly))
                f.write(g);
            s.hata = QStringLiteral("deneme %1 (girdi %2): %3").arg(s.deneme).arg(yol, h);
            return s;
        }
        // Inputs that still pass become seeds in their turn, a few at a time.
        if (havuz.size() < 256 && r.bounded(16) == 0)
            havuz << g;
    }
    // The budget ran out with no failure, so hata stays empty.
    return s;
}

} // namespace kasa::test
