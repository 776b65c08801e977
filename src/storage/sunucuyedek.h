#pragma once
// Backups of a server database with the server's own tools: pg_dump in its custom format, read
// back with pg_restore.  The programs are started with their arguments as a list (never
// through a shell); a password reaches them only through a password file of this run, readable
// by its owner alone (PGPASSFILE), never on a command line, in the environment or in a message.
#include "core/ilerleme.h"

#include <QSqlDatabase>
#include <QString>

namespace kasa::sunucuyedek {

// Dumps the open server database into a temporary file beside `hedef`, checks it with
// pg_restore --list (a readable archive holding this program's tables), writes it to the disk
// and only then renames it over `hedef`.  `ilerleme` is told how much of the tables' data the
// dump has copied (by the server's progress report of its COPY, the tables weighed by their
// size) and may stop it until the archive replaces `hedef`; stopped, pg_dump is ended.
// Stopped or failed, no file is left and `hedef` is unchanged.
bool yedekle(const QSqlDatabase &db, const QString &hedef, QString *hata, const Ilerleme &ilerleme = {},
             bool *durduruldu = nullptr);

// Whether `dosya` is a custom-format archive that pg_restore reads whole and that holds this
// program's database (its version table); `hata` says why not.
bool denetle(const QString &dosya, QString *hata);

// Puts the archive's content in place of the open server database's, as one transaction
// (pg_restore --clean --single-transaction): failed, the database is as it was.  The caller
// checks the archive and keeps the current content aside first.
bool geriYukle(const QSqlDatabase &db, const QString &dosya, QString *hata);

// The pg_dump / pg_restore to run: from the folder KASAVERO_PG_BINDIR names when set, else the
// newest installed server version's, else the one on PATH.
QString program(const QString &ad);

} // namespace kasa::sunucuyedek
