#pragma once
// The two engines the storage layer speaks to, and the few places where their SQL differs.
// Queries are written once, in the spelling both accept (the SQLite one where they differ by
// little); `uyarla` turns a statement into PostgreSQL's where the difference is mechanical, and
// the rest (schema, triggers, search indexes, version mark) asks `motor` and takes its branch
// in the module that owns it.
#include <QSqlDatabase>
#include <QString>

class QSqlDriver;

namespace kasa::lehce {

enum class Motor { SQLite, PostgreSQL };

Motor motor(const QSqlDriver *driver);
Motor motor(const QSqlDatabase &db);
inline bool sunucu(const QSqlDatabase &db) { return motor(db) == Motor::PostgreSQL; }
inline bool sunucu(const QSqlDriver *driver) { return motor(driver) == Motor::PostgreSQL; }

// A statement written for SQLite as PostgreSQL takes it (unchanged for SQLite):
//  - a name in double quotes is folded as PostgreSQL folds a bare name (ASCII letters to lower
//    case), so that "AdiSoyadi" and AdiSoyadi name the same column, as they do in SQLite;
//  - "x IS ?" and "x IS NOT ?" compare with NULL as equal (IS [NOT] DISTINCT FROM);
//  - SQLite's index hints ("INDEXED BY name", "NOT INDEXED") are left out;
//  - an INSERT into a table with an automatic number returns that number (RETURNING), which
//    Sorgu::lastInsertId then gives; `numaraDoner` (when given) is set to true then.
QString uyarla(Motor m, const QString &sql, bool *numaraDoner = nullptr);

// Whether the server can prepare the statement (a query or a change of rows; a change of the
// schema is sent as it is).
bool hazirlanabilir(const QString &sql);

// A name as PostgreSQL keeps it when written bare: ASCII letters in lower case.
QString ad(const QString &ad);

// On the server: whether the connection is inside a transaction (also a failed one that still
// waits for its ROLLBACK).  False for any other connection.
bool sunucuIslemde(const QSqlDriver *driver);

// True when the engine refused the statement because another connection's transaction got in
// its way (a serialization failure or a deadlock): the whole operation may be tried again.
bool yenidenDenenebilir(const QString &sqlState);

} // namespace kasa::lehce
