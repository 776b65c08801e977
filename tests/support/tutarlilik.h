#pragma once
// The rules that the stored bookings obey whatever happened to the program (a crash, a kill,
// several tills at once), checked on a database as it is found:
//   - the engine's own integrity check;
//   - every order (live or cancelled) has the lines it was saved with: its total is the sum of
//     its lines less its discount, rounded to two decimals as the sale screen shows it;
//     every line belongs to an order;
//   - every live order has exactly one "SATIŞ İŞLEM" movement carrying its number, total and
//     customer, and every such movement has its live order;
//   - an order number is given once: never twice among live and cancelled orders together;
//   - every Finans row has its "Tahsilat" or "Ödeme" movement with the same customer and
//     amounts (none once the statement cancelled it), and every such movement its Finans row;
//   - each customer's ToplamBorc is the sum of its movements: + HizmetTutar of a sale,
//     − Alacak of a collection, + Borc of a payment;
//   - each receipt buffer holds at most one row, the basket one line per operation;
//   - the daily summary tables hold what their source tables give, and the day's collections
//     in them are the TahsilatMiktari booked that day;
//   - the number of customers and the list of their names (each with how many carry it) are
//     those of the customers' rows.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace kasa::test {

struct Ihlal {
    QString kural;   // a short name of the broken rule, e.g. "satis-hareketi"
    QString mesaj;   // what is wrong, naming the rows
};

struct TutarlilikSecenekleri {
    // Orders saved from an empty basket have no lines; by default an order without lines is
    // reported.
    bool satirsizSiparisOlabilir = false;
    // At most this many messages per rule (a broken rule usually breaks many rows alike).
    int kuralBasinaEnFazla = 10;
};

// Every broken rule found in `db`, in the order above; empty when all hold.
QList<Ihlal> tutarlilikDenetle(const QSqlDatabase &db, const TutarlilikSecenekleri &s = {});
// The same on the database file at `yol`, opened on a connection of its own (which finishes a
// log left behind by a killed program, as the program's next start would).
QList<Ihlal> tutarlilikDenetle(const QString &yol, const TutarlilikSecenekleri &s = {});

// The daily summaries alone: each summary table against the statement computing it from its
// source, with the first differing row.
QList<Ihlal> ozetDenetle(const QSqlDatabase &db);

// The number of customers and the name list alone, against the customers' rows.
QList<Ihlal> musteriSayaclariDenetle(const QSqlDatabase &db);

// One line per violation: "[kural] mesaj".
QString metin(const QList<Ihlal> &ihlaller);

} // namespace kasa::test
