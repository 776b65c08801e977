#pragma once
// The per-user settings store: QSettings("POS", "TARVEN") -- the registry key
// HKCU\Software\POS\TARVEN on Windows, an INI file on Linux.  Every access opens the store,
// reads or writes, and closes it again: nothing is cached, so a value written by one window is
// seen by the next reader at once.
#include <QString>
#include <optional>

namespace kasa {

namespace Ayar {
inline const QString HizliButonlarSutunSayisi = QStringLiteral("HizliButonlarSutunSayisi");
inline const QString HizliButonlarYaziBoyutu = QStringLiteral("HizliButonlarYaziBoyutu");
inline const QString TEMA = QStringLiteral("TEMA");
inline const QString TamamlaSatisFisi = QStringLiteral("TamamlaSatisFisi");
inline const QString TamamlaSatisFisi3 = QStringLiteral("TamamlaSatisFisi3");
inline const QString FisYazicisi2 = QStringLiteral("FisYazicisi2");
inline const QString FisTasarim2 = QStringLiteral("FisTasarim2");
inline const QString FisYazicisi3 = QStringLiteral("FisYazicisi3");
inline const QString FisTasarim3 = QStringLiteral("FisTasarim3");
inline const QString YazdirmaAdedi = QStringLiteral("YazdirmaAdedi");
inline const QString YazdirmaAdedi3 = QStringLiteral("YazdirmaAdedi3");
inline const QString FisYazicisi = QStringLiteral("FisYazicisi");
inline const QString HizmetNo = QStringLiteral("HizmetNo");
// Settings that take the place of values the program once carried built in.
inline const QString VeritabaniSifresi = QStringLiteral("VeritabaniSifresi");
inline const QString GuncellemeSunucusu = QStringLiteral("GuncellemeSunucusu");
inline const QString KurulumKimligi1 = QStringLiteral("KurulumKimligi1");
inline const QString KurulumKimligi2 = QStringLiteral("KurulumKimligi2");
inline const QString GuncellemeAnahtari = QStringLiteral("GuncellemeAnahtari");
// The on-screen keyboard for touch screens: "0" off (a PC with a keyboard), anything else or
// missing on.  Read once at start (the input method is chosen before the first window).
inline const QString DokunmatikKlavye = QStringLiteral("DokunmatikKlavye");

inline constexpr int VarsayilanSutunSayisi = 6;
inline constexpr int VarsayilanYaziBoyutu = 8;
inline const QString VarsayilanTema = QStringLiteral("POS (9) (internal)");
// The database password the shop's earlier file format was opened with.  SQLite takes none;
// the value is kept as a setting for a backend that does (a database server later).
inline const QString VarsayilanVeritabaniSifresi = QStringLiteral("Q4rT8zW2k");
}

struct AyarTamsayi {
    int value = 0;
    QString error;            // non-empty when the stored value is not an integer
    bool ok() const { return error.isEmpty(); }
};

class AyarDeposu {
public:
    // A string value that does not exist reads as "".
    static QString okuMetin(const QString &name);
    // A missing value gives the default; a value that is not an integer gives an error.
    static AyarTamsayi okuTamsayi(const QString &name, int defaultValue);
    // Copy counts and similar decimal texts: empty or non-numeric gives the fallback.
    static int okuMetinSayi(const QString &name, int fallback);

    // Writers report whether the store accepted the value; the error text is filled on failure.
    static bool yazMetin(const QString &name, const QString &value, QString *error = nullptr);
    static bool yazTamsayi(const QString &name, int value, QString *error = nullptr);

    // Makes sure the store exists (creates it when missing); failures are ignored by callers.
    static bool anahtariHazirla(QString *error = nullptr);

    // The store's file, for the README and for tests.  Tests point the store at a file of their
    // own with useFile(); an empty path restores the normal per-user place.
    static QString location();
    static void useFile(const QString &iniPath);
};

} // namespace kasa
