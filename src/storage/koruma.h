#pragma once
// Guards the database file while the program has it open.  Every write of the connection is
// refused once the file it was opened as is gone or replaced (its path names another file, or
// its write-ahead log was taken away), or once the engine reported the file damaged: nothing is
// then written that could be lost or make the damage worse, and the user is told why.
//
// The check runs before each write transaction (Transaction) and again inside SQLite's commit
// hook, so that single-statement writes outside a Transaction are covered too.
#include <QSqlDatabase>
#include <QString>

class QSqlDriver;
struct sqlite3;

namespace kasa::koruma {

namespace Mesaj {
// The file at `yol` was deleted, moved or replaced while the program was running.
QString dosyaDegisti(const QString &yol);
// The engine found damage in the file at `yol`.
QString bozuk(const QString &yol);
}

// The SQLite handle under a QSQLITE connection; nullptr for another driver or a closed one.
sqlite3 *tutamak(const QSqlDatabase &db);

// True when the connection is outside any transaction (SQLite's autocommit mode).  A
// connection of another driver or a closed one counts as outside.
bool otomatikOnayda(const QSqlDatabase &db);

// Starts guarding an open connection to the file at `yol`: remembers the device and inode of
// the file and of its write-ahead log, and installs the commit hook.  Idempotent.  A server
// connection (`yol` its address) gets only the bookkeeping of transactions: the storage layer
// asks engel() before a write outside a transaction there (Sorgu), as SQLite's commit hook does.
void izle(const QSqlDatabase &db, const QString &yol);
// Stops guarding it (before the connection closes).
void birak(const QSqlDatabase &db);
// True when a guarded connection of this process has the file at `yol` open (the database,
// its log or its shared-memory file).  Such a file must
// not be opened and closed outside SQLite: closing any descriptor of it drops the process's
// POSIX locks, and another program may then take the write-ahead log away.
bool surecteAcik(const QString &yol);

// The reason writes through `db` are refused now (a message for the user); empty when they may
// go ahead or the connection is not guarded.
QString engel(const QSqlDatabase &db);
// Throws VeritabaniHatasi with engel(db) when writes are refused.
void yazmayaHazir(const QSqlDatabase &db);

// Marks the file damaged: every later write is refused.  `ayrinti` is the engine's word.
void hasarBildir(const QSqlDatabase &db, const QString &ayrinti);
bool hasarli(const QSqlDatabase &db);
// After the whole content was replaced by a checked copy and the file checked again.
void hasariKaldir(const QSqlDatabase &db);
// The path still names the file the connection was opened with, and its log is the one SQLite
// writes to (a damaged file may still be in place).
bool dosyaYerinde(const QSqlDatabase &db);
// The path the guarded connection was opened with; empty when not guarded.
QString yol(const QSqlDatabase &db);

// SQLITE_CORRUPT or SQLITE_NOTADB, with or without an extended part.
bool hasarKodu(int sqliteKodu);

// How many times SQLite has reported damage in this process (any statement, any connection,
// through its error log).  A reader of a file that is not the program's database wraps the
// work in a YabanciDosya so that its findings are not counted.
quint64 hasarSayaci();
class YabanciDosya {
public:
    YabanciDosya();
    ~YabanciDosya();
    YabanciDosya(const YabanciDosya &) = delete;
    YabanciDosya &operator=(const YabanciDosya &) = delete;
};
// Installs the error-log callback; must run before SQLite is first used in the process (a
// static initialiser of the storage library does it).
void gunluguKur();

// The same for a statement that knows only its connection's driver.
sqlite3 *tutamak(const QSqlDriver *driver);
bool otomatikOnayda(const QSqlDriver *driver);
QString engel(const QSqlDriver *driver);
void hasarBildir(const QSqlDriver *driver, const QString &ayrinti);

// Bookkeeping of Transaction: how many are open on the connection.  While one is open a
// rollback forced from outside (the program's guard after an event) leaves the rest of that
// operation unable to commit anything, so that it cannot be stored half.
void islemBasladi(const QSqlDatabase &db);
void islemBitti(const QSqlDatabase &db);
int acikIslem(const QSqlDatabase &db);

// The engine rolled the open transaction back by itself (a busy, full or failing disk): the
// operation that owns it must not store the rest of its work statement by statement.
void islemKendiligindenBitti(const QSqlDriver *driver);

// Rolls back a transaction that was left open on the connection.  True when one was open.
bool acikKalanIslemiGeriAl(const QSqlDatabase &db);

} // namespace kasa::koruma
