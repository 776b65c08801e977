#pragma once
// Several tills on one server database: the locks that keep their bookings apart, and the
// re-run of a transaction the server gave up because of another till's.
//
// SQLite takes the whole database's write lock when a transaction begins (BEGIN IMMEDIATE), so
// one till writes at a time and none of this is needed there: the locks are no-ops on SQLite.
// The server runs transactions side by side (READ COMMITTED) and locks rows as statements
// reach them; a transaction that reads a row and then writes from what it read must lock the
// row first, or another till's booking in between is lost to it.
#include "storage/hata.h"

#include <QSqlDatabase>
#include <QString>
#include <algorithm>
#include <chrono>
#include <random>
#include <thread>
#include <type_traits>
#include <utility>

namespace kasa {

// The server gave a transaction up because another connection's got in its way (a
// serialization failure or a deadlock); nothing of it was stored and the whole of it may be run
// again (kilit::yenidenDene).
class CakismaHatasi : public VeritabaniHatasi {
public:
    using VeritabaniHatasi::VeritabaniHatasi;
};

} // namespace kasa

namespace kasa::kilit {

// The customer's row, until the transaction ends: read after this, ToplamBorc is the balance
// this booking changes, and no other till changes it before the commit.
void musteri(const QSqlDatabase &db, qint64 musteriNo);

// One row of `tablo` whose `anahtar` column is `deger` (a table and column of this program's
// schema, never a typed text).  False when the row is not there (any more): another till may
// have cancelled or deleted it meanwhile.  Always true on SQLite, which needs no row lock.
bool satir(const QSqlDatabase &db, const QString &tablo, const QString &anahtar, qint64 deger);

// Order numbers: one till at a time picks the next number and books its order, until its
// transaction ends, so that two tills never pick the same number.
void siparisNumarasi(const QSqlDatabase &db);

// How many transactions this process has run again so far (for the load test and the
// benchmark).
qint64 tekrarSayisi();
void tekrarSay();

// How often a transaction that met another till's is run again before the failure is shown.
inline constexpr int EnFazlaDeneme = 12;

// Runs `islem` (which begins and commits its own Transaction) and, when the server gave the
// transaction up because another till's got in its way (CakismaHatasi), runs the whole of it
// again after a short, growing, random wait.  Any other outcome returns or throws as it is.
template <class F>
auto yenidenDene(F &&islem) -> std::invoke_result_t<F &>
{
    thread_local std::minstd_rand r(std::random_device{}());
    for (int deneme = 1;; ++deneme) {
        try {
            return islem();
        } catch (const CakismaHatasi &) {
            if (deneme >= EnFazlaDeneme)
                throw;
            tekrarSay();
            const int ust = std::min(5 << deneme, 400);
            std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(1, ust)(r)));
        }
    }
}

} // namespace kasa::kilit
