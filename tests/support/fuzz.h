#pragma once
// A seeded mutation loop for the fuzz tests: inputs kept under tests/fixtures/fuzz/<target>/
// are replayed first and serve as seeds with the test's own, then mutated inputs run until the
// time budget is spent.  Bounded and repeatable: the seed and the budget come from
// KASAVERO_FUZZ_TOHUM (default 1) and KASAVERO_FUZZ_MS (default 3000).  The input being run is
// also written to <temp>/kasavero-fuzz-<target>.son, so a crash leaves it behind to keep.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace kasa::test {

struct FuzzSonucu {
    int tekrar = 0;        // kept inputs replayed
    int deneme = 0;        // mutated inputs run
    QString hata;          // the first failed property, with the input's place; empty when all held
};

// Runs `hedef` on every input; it returns "" when the properties hold, else what failed.
// `sozluk` holds tokens the mutator splices in (field names, keywords).
FuzzSonucu fuzzla(const QString &ad, const QList<QByteArray> &tohumlar, const QList<QByteArray> &sozluk,
                  const std::function<QString(const QByteArray &)> &hedef, int varsayilanMs = 3000);

// The kept inputs of a target (tests/fixtures/fuzz/<ad>/*), by file name.
QList<QPair<QString, QByteArray>> saklananGirdiler(const QString &ad);

} // namespace kasa::test
