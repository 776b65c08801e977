#pragma once
// Copies the open database, whole and consistent, into another file.
#include <QSqlDatabase>
#include <QString>

namespace kasa::yedek {

// Uses SQLite's online backup into a temporary file beside `target`, checks the copy with
// PRAGMA integrity_check and only then renames it over `target`.  The program keeps using the
// database meanwhile.  False (and `error`) when anything fails; `target` is then unchanged.
bool veritabaniniKopyala(const QSqlDatabase &db, const QString &target, QString *error);

} // namespace kasa::yedek
