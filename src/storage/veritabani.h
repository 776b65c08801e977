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
// on Musteriler.  A bulk load turns the insert trigger off while it copies the customers and
// fills both again from them afterwards: one count row raised once per customer inside one
// transaction costs the server time that grows with the square of the customers.
namespace musteriSayaclari {
inline constexpr const char *EklemeTetikleyicisi = "arama_musteri_ekle";
void yenidenDoldur(const QSqlDatabase &db);
// The statements it runs (for a tool that fills a file without the program's connection).
QStringList yenidenDoldurmaKomutlari();
} // namespace musteriSayaclari

} // namespace kasa
