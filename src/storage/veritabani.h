#pragma once
// The one database connection of the program: opens (or creates) the file, checks that it is
// ours, brings its schema up to date, sets the engine up for safe writes and registers the
// SQL functions the queries use.
#include <QSqlDatabase>
#include <QString>
#include <memory>

namespace kasa {

class Veritabani {
public:
    // Opens `path`, creating a new database (with its folder) when the file does not exist.
    // On failure returns nullptr and fills `error` with a reason fit for the user; an existing
    // file that is not ours, is damaged, cannot be written or comes from a newer program is
    // left exactly as it was.
    // `path` may instead be a server address, postgresql://user@host:port/dbname (see
    // storage/sunucu.h): the same database on a PostgreSQL server, set up when empty.
    static std::unique_ptr<Veritabani> ac(const QString &path, QString *error,
                                          const QString &connectionName = QString());
    ~Veritabani();

    QSqlDatabase db() const { return QSqlDatabase::database(m_connection, false); }
    // The file's path, or the server's address without any password.
    const QString &yol() const { return m_path; }
    bool sunucuda() const { return m_sunucu; }
    bool yeniOlusturuldu() const { return m_created; }
    int semaSurumu() const;

    // The per-user default place: ~/.local/share/KASAVERO/veritabani.db on Linux,
    // C:\KASAVERO\veritabani.db on Windows.
    static QString varsayilanYol();

    // Registers TR_KATLA and TR_BUYUK on a SQLite connection (also used by tools).
    static bool fonksiyonlariKaydet(const QSqlDatabase &db);

    Veritabani(const Veritabani &) = delete;
    Veritabani &operator=(const Veritabani &) = delete;

private:
    Veritabani() = default;
    static std::unique_ptr<Veritabani> acSunucu(const QString &adres, QString *error, const QString &connectionName);
    bool m_sunucu = false;
    QString m_connection;
    QString m_path;
    bool m_created = false;
};

// The customers' names (each once, with how many carry it) and their number, kept by triggers
// on Musteriler.  One count row raised once per customer inside one transaction costs the
// server time that grows with the square of the customers (each raise leaves a version of the
// row that the next one walks past); there the number is raised once per statement, by the
// number of rows it added or removed.
namespace musteriSayaclari {
// The name list's insert trigger (both engines; on SQLite it also counts).  A copy of a whole
// shop turns it and the server's count trigger off and fills both again afterwards.
inline constexpr const char *EklemeTetikleyicisi = "arama_musteri_ekle";
inline constexpr const char *SayacEklemeTetikleyicisi = "musteri_sayisi_ekle";
void yenidenDoldur(const QSqlDatabase &db);
// The statements it runs (for a tool that fills a file without the program's connection).
QStringList yenidenDoldurmaKomutlari();

// Customers added (or removed) one statement at a time by the thousand inside one transaction:
// after topluBasla the server keeps the difference in the transaction, and topluBitir, before
// the commit, raises the count row by it once, under the row's lock, so that other tills'
// customers added meanwhile stay counted.  A transaction rolled back takes the difference with
// it; topluBitir must come before the commit.  SQLite changes its row in place, per customer
// as before; both do nothing there.
void topluBasla(const QSqlDatabase &db);
void topluBitir(const QSqlDatabase &db);
// The transaction's setting that holds the difference on the server meanwhile.
inline constexpr const char *FarkAyari = "kasavero.musteri_farki";
} // namespace musteriSayaclari

} // namespace kasa
