#pragma once
// The tables of the database, their fields in column order, and the indexes.  The same list
// creates a new database and lets tests and tools check an existing one.
#include "storage/lehce.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kasa::sema {

enum class Tur {
    OtomatikSayi, // INTEGER PRIMARY KEY AUTOINCREMENT: never reused
    Tamsayi,      // 32-bit integer
    Metin,        // text of at most `uzunluk` characters
    Para,         // four-decimal amount stored as INTEGER ten-thousandths
    TarihSaat,    // TEXT "yyyy-MM-dd HH:mm:ss"
    Not,          // memo: text without a limit
    EvetHayir     // INTEGER 0/1
};

struct Alan {
    QString ad;
    Tur tur;
    int uzunluk = 0;
};

struct Tablo {
    QString ad;
    QList<Alan> alanlar;
    const Alan *alan(const QString &name) const;
};

const QList<Tablo> &tablolar();
const Tablo *tablo(const QString &name);

// The statements that create schema version 1 from nothing (tables, then indexes); later
// versions are steps from there.  On the server the tables are made with the amount and length
// guards of the latest version from the start.
QStringList olusturmaKomutlari(lehce::Motor motor = lehce::Motor::SQLite);

// The definition of one column in a CREATE TABLE of `tablo`.  With `tutarDenetimi` (schema
// version 3 on) an amount column refuses anything but an integer within the amount limit
// (CHECK constraint "tutar:<Tablo>.<Alan>").
QString alanTanimi(const QString &tablo, const Alan &a, bool tutarDenetimi);
// The same on PostgreSQL: BIGINT identities and amounts, text compared byte by byte (COLLATE
// "C", SQLite's own order), the same named guards.
QString alanTanimiSunucu(const QString &tablo, const Alan &a);

// Schema version this program writes; a database with a greater version is refused.
inline constexpr int SurumNo = 10;
// Marks the file as ours (PRAGMA application_id): "KSVR".
inline constexpr int UygulamaKimligi = 0x4B535652;

} // namespace kasa::sema
