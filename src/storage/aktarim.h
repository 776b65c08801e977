#pragma once
// Moving a shop to the server: every row of a SQLite database file copied into an empty
// database on a PostgreSQL server, with its numbers and balances as they are, then checked
// table by table.  The file is only read: the copy is made from a snapshot of it taken through
// SQLite's backup into a temporary folder (brought up to this program's schema there).
#include "core/ilerleme.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kasa::aktarim {

// One table's figures on both sides.
struct TabloDenetimi {
    QString tablo;
    qint64 kaynakSatir = 0;
    qint64 hedefSatir = 0;
    // Each number column's sum (amounts in ten-thousandths) on both sides, by column name.
    QStringList alanlar;
    QList<qint64> kaynakToplam;
    QList<qint64> hedefToplam;
    // Rows that differ when both sides are read row by row in key order (0 when equal).
    qint64 farkliSatir = 0;
    bool esit() const { return kaynakSatir == hedefSatir && kaynakToplam == hedefToplam && farkliSatir == 0; }
};

struct Sonuc {
    bool ok = false;
    bool durduruldu = false;
    QString hata;                       // why nothing was moved, for the user
    QList<TabloDenetimi> tablolar;      // the check after the copy
    QStringList ozetFarklari;           // summary tables that differ from their recomputation
    qint64 satir = 0;                   // rows copied
};

// Copies the SQLite database in `dosya` into the server database at `adres` (postgresql://…),
// which must hold no data yet (a new database, or one the program has only set up).  The copy
// is one transaction on the server: stopped through `ilerleme` or failed, the server database
// is left as it was.  Afterwards every table is counted and summed on both sides and compared
// row by row; a difference makes the result fail (the copied rows stay for inspection).
Sonuc sunucuyaAktar(const QString &dosya, const QString &adres, const Ilerleme &ilerleme = {});

// The check as lines for the terminal: one per table with its counts and sums.
QStringList rapor(const Sonuc &s);

} // namespace kasa::aktarim
