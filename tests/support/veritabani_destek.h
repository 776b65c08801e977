#pragma once
// Test helpers about the database file itself: the open-transaction check every window test
// makes, and a damaged database to open.
#include <QSqlDatabase>
#include <QString>

namespace kasa::test {

// Fails the running test when the connection was left inside a transaction (a BEGIN that no
// COMMIT or ROLLBACK closed: every later change would stay uncommitted and be lost at exit),
// and rolls it back so that what follows starts clean.  Every GeciciVeritabani checks its own
// connection when it goes; window tests call it in their clean-up for the connection they use.
bool islemAcikKalmadi(const QSqlDatabase &db);

// Makes at `yol` a database of ours holding `musteri` customers with long unindexed fields
// (their rows fill most pages), closes it, then overwrites its last `sayfa` pages: it still
// opens as ours, and reading the customers meets the damage.  False when it could not be made.
bool sonSayfalariBozukVeritabani(const QString &yol, int sayfa, int musteri = 1500);

// Makes at `yol` a file of the first schema version, as an earlier program left it, and runs
// `ekler` on it (rows that program could have written).  False, with the test failed, when a
// statement is refused.
bool ilkSurumDosyasi(const QString &yol, const QStringList &ekler);

} // namespace kasa::test
