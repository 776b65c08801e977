#pragma once
// Copies of the open database, and a copy brought back into it.  The open file is never
// opened, copied or closed outside SQLite: closing any descriptor of it would drop the
// program's locks, and another program could then take away the log the program writes to.
#include "core/ilerleme.h"

#include <QSqlDatabase>
#include <QString>

namespace kasa::yedek {

// Copies the open database through SQLite's online backup into a temporary file beside
// `target`, checks the copy, writes it to the disk and only then renames it over `target`.
// The program keeps using the database meanwhile.  False (and `error`) when anything fails;
// `target` is then unchanged.  The pages are copied a slice at a time, `ilerleme` told the
// pages done after each; when it asks to stop, the temporary file is removed, `target` stays
// as it was and `durduruldu` is set.
bool veritabaniniKopyala(const QSqlDatabase &db, const QString &target, QString *error,
                         const Ilerleme &ilerleme = {}, bool *durduruldu = nullptr);

// What a file offered as a backup holds.
struct Denetim {
    bool ok = false;
    QString hata;          // why it cannot be brought back, for the user
    int semaSurumu = 0;
};
// Reads `path` without changing it: a SQLite file of ours (application id), of a schema this
// program knows (not newer), whose every page passes integrity_check.  During the check
// `ilerleme` is told the file's pages read so far of its page count; when it asks to stop, the
// check ends within a moment, `durduruldu` is set and the file counts as not checked.
Denetim yedegiDenetle(const QString &path, const Ilerleme &ilerleme = {}, bool *durduruldu = nullptr);

// Replaces the whole content of the open database with the database in `kaynak` through
// SQLite's backup into the open connection: the file stays open and keeps its name, its
// locks and its log; the change is one transaction.  Statements of the connection still
// reading are reset first (the lists showing them must be refreshed afterwards).
bool icerigiDegistir(const QSqlDatabase &db, const QString &kaynak, QString *error);

// Puts on the disk the file's content, or (`klasor`, after a rename) the folder entry naming
// it; false when that could not be done.  Nothing to do where the system has no such call.
bool diskeYaz(const QString &path, bool klasor);

} // namespace kasa::yedek
