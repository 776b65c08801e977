#pragma once
// Statement capture and replay: what a service or window ran on the program's connection is
// caught with SQLite's trace (the text, the bound values, how many rows it read) and run again
// bare through the C API on a second connection to the file, with nothing of the program in
// between.  Writes are taken back with an SQLite session so every run meets the same data.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <sqlite3.h>
#include <string>
#include <vector>

namespace kasa::olcum {

// Stops the runner with a message (the benchmark has nothing to fall back on).
[[noreturn]] void dur(const QString &mesaj);

// The engine's handle under a Qt connection.
sqlite3 *tutamak(const QSqlDatabase &db);

// A bound value read back from the expanded text of a statement.
struct Deger {
    enum Tur { Bos, Tam, Ondalik, Metin, Ikili } tur = Bos;
    sqlite3_int64 tam = 0;
    double ondalik = 0;
    std::string metin;   // text, or the bytes of a blob
    int sira = 0;        // parameter index; 0: look `ad` up
    std::string ad;      // a named parameter
};

// One execution of a statement as the program ran it.
struct Komut {
    std::string sablon;        // the statement as prepared (with its parameters)
    std::string acik;          // with the values written in
    std::vector<Deger> degerler;
    bool ayrildi = false;      // the values could be read back: prepare `sablon` once and bind
    long satir = 0;            // rows the program stepped through
    bool bitti = false;        // the program stepped it to its end
};
using Komutlar = std::vector<Komut>;

// Registers the hook that lets a Yakalayici follow connections opened while it is alive.
// Call once, before the first connection is opened.
void yakalamayiKur();

// Catches every statement run on `h` (or, with `yeniBaglantilar`, on every connection opened
// meanwhile, as a start-up opens its own) from construction until bitir().
class Yakalayici {
public:
    Yakalayici(sqlite3 *h, bool yeniBaglantilar);
    ~Yakalayici();
    Komutlar bitir();

private:
    sqlite3 *m_h;
    bool m_yeni;
    bool m_acik = true;
};

// The file's own raw connection, opened by the engine alone with the program's durability.
sqlite3 *hamAc(const QString &yol);
// The bare connection of the runs: raw, but with the program's two SQL text functions
// registered (the name searches call them).  Closed by ciplakKapat().
sqlite3 *ciplakAc(const QString &yol);
void ciplakKapat();

// What a bare replay saw.
struct Oynatma {
    std::vector<long> tamTarama;   // per statement: steps of a full table or index walk
};

// Runs the caught statements bare: each prepared once, its values bound, stepped through as
// many rows as the program stepped (to its end when the program went to the end).  Writes made
// outside a transaction of their own go into one.
Oynatma oynat(sqlite3 *h, const Komutlar &ks);

// The statements among `ks` whose plan reads a large table from end to end without an index
// ("SCAN t" in EXPLAIN QUERY PLAN, t with at least `buyukTablo` rows) and whose bare replay
// really walked it: `oynatma` counts at least `enAzAdim` such steps, and at least half as many
// as the table has rows (a walk in the table's own order that stops once it has a screenful,
// as a wide range of the expenses is read newest first, steps through a part of the table that
// does not grow with it).  One note per table: "SCAN Musteriler (10,000 rows)".
QStringList taramalar(sqlite3 *h, const Komutlar &ks, const Oynatma &oynatma, qint64 buyukTablo = 5000,
                      long enAzAdim = 1000);

// Finds the tables that triggers write (daily summaries, search indexes): a change record
// leaves them out, since taking back the change of their source table fires the same triggers.
void tetiklenenleriBul(sqlite3 *h);

// Records what is written on `h` from construction; geriAl() applies the inverse.
class Oturum {
public:
    explicit Oturum(sqlite3 *h);
    ~Oturum();
    void geriAl();

private:
    sqlite3 *m_h;
    void *m_s = nullptr;   // sqlite3_session (declared only where sessions are enabled)
};

// Changes that could not be taken back cleanly (should stay 0).
int cakismaSayisi();

} // namespace kasa::olcum
