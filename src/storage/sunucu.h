#pragma once
// The database on a PostgreSQL server, for a shop with several tills: the address, the
// connection, and setting up an empty database with the tables, initial rows, indexes,
// summaries and search indexes of this program.
//
// Address: postgresql://user@host:port/dbname (postgres:// too), libpq's own form.  A Unix
// socket folder is given as ?host=/folder.  Other accepted parameters: sslmode (default
// "prefer": TLS whenever the server offers it), sslrootcert, connect_timeout.  The password is
// taken the ways PostgreSQL clients take it (the password file ~/.pgpass or PGPASSFILE, which
// libpq reads only when its owner alone can read it), or from the setting VeritabaniSifresi; it
// is never shown, logged or kept in the address the program repeats.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace kasa::sunucu {

struct Adres {
    QString kullanici;
    QString sifre;          // only when written into the address itself
    QString sunucu;         // host name, or a socket folder
    int port = -1;
    QString veritabani;
    QList<std::pair<QString, QString>> secenekler; // libpq keywords, sslmode among them

    // The address as it may be shown: without the password.
    QString gosterim() const;
    // The libpq options that go beside host, port, user and database (Qt's connect options).
    QString baglantiSecenekleri() const;
};

// True when `yol` names a server rather than a file.
bool adresMi(const QString &yol);
// Reads an address; nullopt (and `hata`) when it cannot be used.
std::optional<Adres> coz(const QString &yol, QString *hata);

// The tables each till keeps to itself on the server (the basket, the receipt buffers): every
// connection gets its own temporary copy, so two tills never see each other's basket.
const QStringList &kasayaOzelTablolar();

// The schema version of an open server database (0 when it has none).
int semaSurumu(const QSqlDatabase &db);

// Sets every automatic number's counter past the largest number its table holds, so that
// rows written with their numbers (the initial rows, a moved shop) are never given again.
void numaralariIlerlet(const QSqlDatabase &db);

} // namespace kasa::sunucu

namespace kasa::detay {
// Shared with the server's set-up (defined beside the schema steps).
void ilkIcerik(const QSqlDatabase &db);
// Brings the schema from version `surum` to `surum` + 1.
void semaAdimi(const QSqlDatabase &db, int surum);
} // namespace kasa::detay
