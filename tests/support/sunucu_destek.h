#pragma once
// The tests' PostgreSQL server: when KASAVERO_TEST_PG holds its address (ctest sets it for the
// programs that run on both engines, after scripts/pg-gecici has started a throwaway server),
// every GeciciVeritabani is a new database on that server instead of a file.
#include <QSqlDatabase>
#include <QString>

namespace kasa::test {

// The server's address, empty when the tests run on SQLite.
QString testSunucusu();
inline bool sunucuTesti() { return !testSunucusu().isEmpty(); }

// Makes a new, empty database on the test server and returns its address; `ad` gets its name
// for sunucuVeritabaniniSil.  Fails the program when the server cannot be reached.
QString yeniSunucuVeritabani(QString *ad);
// Drops it (any connection still open to it is ended).
void sunucuVeritabaniniSil(const QString &ad);

// Makes the engine refuse a write as a failing disk would: every row of `olay` (e.g. "BEFORE
// INSERT ON uretim_hizmet") fails with `mesaj`.  A trigger named `ad` on either engine (on the
// server with a PL/pgSQL function of its own); bozukTetigiKaldir takes it away again.
void bozukTetik(const QSqlDatabase &db, const QString &ad, const QString &olay, const QString &mesaj);
void bozukTetigiKaldir(const QSqlDatabase &db, const QString &ad);

} // namespace kasa::test

// For a test that is about the file SQLite keeps (its path, its header, its copies).
#define YALNIZ_SQLITE(neden)                                                                                \
    do {                                                                                                    \
        if (kasa::test::sunucuTesti())                                                                      \
            QSKIP(neden);                                                                                   \
    } while (false)
