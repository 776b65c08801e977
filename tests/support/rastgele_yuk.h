#pragma once
// Seeded random bookings through the real services, as a till makes them: orders completed
// from quick-button presses (new and returning customers, with and without a discount),
// collections, payments, orders cancelled or marked paid, collections deleted and collections
// or payments cancelled from the statement.  Each done booking is reported as one line, and a
// ledger of those lines tells what the database must hold afterwards.
#include "core/clock.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <random>

namespace kasa::test {

class RastgeleYuk {
public:
    // Books on `db` with dates from `ilkGun` to three days later: a fixed clock is installed
    // for the life of the object and set anew for each booking.
    RastgeleYuk(const QSqlDatabase &db, quint32 tohum, const QDate &ilkGun = QDate(2026, 3, 2));
    ~RastgeleYuk();
    RastgeleYuk(const RastgeleYuk &) = delete;
    RastgeleYuk &operator=(const RastgeleYuk &) = delete;

    // The quick-button operations the orders are made of; once per database.
    static void katalogHazirla(const QSqlDatabase &db);

    // Books one random operation and returns its line for the ledger: "S <order number>",
    // "T <FinansNo>" (collection), "O <FinansNo>" (payment), "I <order number>" (cancelled),
    // "P <order number>" (marked paid), "D <FinansNo>" (collection deleted), "X <FinansNo>"
    // (cancelled from the statement); empty when the chosen kind had nothing to work on.
    // Throws std::runtime_error with the service's message when a booking is refused.
    QString birIslem();

    // Called with "~" and the line before a booking that changes an existing one ("~I 7000003"
    // before cancelling it), so that a kill in between leaves the ledger knowing which booking
    // may have gone either way.
    std::function<void(const QString &)> niyet;

    // Other tills book on the same database at the same time: an order or movement picked for
    // a change may be gone (cancelled, deleted) by the time it is worked on.  Such a booking is
    // then not done (an empty line) instead of refused; any other refusal still throws.
    bool baskaKasalar = false;
    // Only bookings that add: orders, collections, payments (nothing cancelled or deleted), so
    // that each customer's movements in order make one unbroken chain of balances.
    bool yalnizEkleme = false;

private:
    QString siparis();
    QString paraHareketi(bool tahsilat);
    QString iptal();
    QString odendi();
    QString tahsilatSil();
    QString ekstredenIptal();
    int say(int a, int b) { return std::uniform_int_distribution<int>(a, b)(m_r); }
    qint64 rastgeleSatir(const QString &sql, qint64 *ikinci = nullptr);
    // With other tills: whether the row picked earlier is gone meanwhile.
    bool gitti(const QString &tablo, const QString &anahtar, qint64 deger);
    void saatiKur();
    void duyur(const QString &satir);

    QSqlDatabase m_db;
    std::mt19937 m_r;
    QDate m_ilkGun;
    FixedClock m_saat;
};

// What a run of bookings reported, and the check that the database still holds all of it.
class YukDefteri {
public:
    // Takes a line a run printed; false for a line it cannot read.  A "~" line announces a
    // change whose report may never come: until the next check either outcome is accepted.
    bool isle(const QString &satir);
    // Every reported booking that the database does not show, one message each.  An announced
    // change without its report is taken as the database shows it from then on.
    QStringList eksikler(const QSqlDatabase &db);
    QStringList eksikler(const QString &yol);

    // Bookings of each kind ('S', 'T', ...) taken so far.
    QHash<QChar, int> sayilar;

private:
    enum class Siparis { Canli, Iptal };
    enum class Finans { Var, Silindi, Iptal };
    QHash<qint64, Siparis> m_siparisler;
    QHash<qint64, bool> m_odendi;
    QHash<qint64, Finans> m_finans;
    QList<QPair<QChar, qint64>> m_belirsiz;   // announced, not reported
};

} // namespace kasa::test
