#pragma once
// A prepared statement with bound values; every failure becomes a VeritabaniHatasi whose text
// can be shown as it is.
#include "core/money.h"
#include "storage/hata.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <initializer_list>

namespace kasa {

// The value stored for an amount: its ten-thousandths.
inline QVariant para(Money m) { return QVariant::fromValue<qint64>(m.raw()); }
inline Money paraOku(const QVariant &v) { return Money::fromRaw(v.toLongLong()); }

class Sorgu {
public:
    Sorgu(const QSqlDatabase &db, const QString &sql);

    Sorgu &bind(const QVariant &value);                       // next "?"
    Sorgu &bind(const QString &name, const QVariant &value);  // ":name"
    Sorgu &bindAll(std::initializer_list<QVariant> values);
    // Binds by position (from 0): for a statement prepared once and run many times.
    Sorgu &bindAt(int i, const QVariant &value);

    // Rows read off the connection as they are asked for, also on the server (a long result
    // read once to its end): no other statement may run on that connection until then.
    // Before exec().
    Sorgu &akarak();

    Sorgu &exec();
    bool next() { return m_q.next(); }
    QVariant value(int i) const { return m_q.value(i); }
    QVariant value(const QString &name) const { return m_q.value(name); }
    // The automatic number the last INSERT gave (on the server the INSERT returns it).
    qint64 lastInsertId() const { return m_numaraDoner ? m_numara : m_q.lastInsertId().toLongLong(); }
    int rowsAffected() const { return m_q.numRowsAffected(); }
    QSqlQuery &query() { return m_q; }

private:
    QSqlQuery m_q;
    bool m_numaraDoner = false;
    QString m_dogrudan; // on the server, a statement it cannot prepare (schema changes), run as it is
    qint64 m_numara = 0;
};

// Runs a statement and returns the first column of its first row (invalid when no row).
QVariant tekDeger(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values = {});
// Runs a statement that returns no rows.
int calistir(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values = {});

// Turns the engine's error text into one for the user (length limits name the field).
QString hataMetni(const QString &engineText);

// All or nothing: begins on construction, rolls back on destruction unless committed.
class Transaction {
public:
    explicit Transaction(const QSqlDatabase &db);
    ~Transaction();
    void commit();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
private:
    QSqlDatabase m_db;
    bool m_done = false;
};

} // namespace kasa
