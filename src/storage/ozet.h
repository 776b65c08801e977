#pragma once
// Daily summaries of the large tables, so that the reports of a long period read a few
// thousand rows instead of millions.  Each summary table holds, per day (and per operation
// name or payment type), the row count and the sums the reports need; triggers on the source
// table keep it exact on every insert, update and delete, inside the same transaction as the
// change, whichever code makes it.
//
//   ozet_siparis  uretim_hizmet by Tarih: orders, Tutar, indirim, Tutar unpaid / paid
//   ozet_ad       uretim_hizmet by MusteriAdi: orders (the distinct names, for searches)
//   ozet_telefon  uretim_hizmet by MusteriTelefon: orders (likewise)
//   ozet_islem    uretim_hizmette_islemler by tarih and IslemAdi: lines, miktar
//   ozet_hareket  cariHareketleri by Tarih and islemTipi: movements, collections, payments, HizmetTutar
//   ozet_finans   Finans by Tarih and islemTipi: rows, collections, indirim
//   ozet_musteri  cariHareketleri by MusteriAdi, split at LigBaslangici: movements, HizmetTutar
//                 (the customers' league of "Tüm Zamanlar")
//
// Trigram indexes for "contains" searches, kept by triggers as well: ara_fisno (receipt
// numbers of the orders), ara_musteri_tel and ara_musteri_ad (telephone numbers and names of
// the customers).
//
// The day is the first ten characters of the stored date ("yyyy-MM-dd"); a row without a
// date (or name, or number) is kept under "" so whole-table sums still see it.  An empty
// amount counts as 0 (a collection leaves OdemeMiktari empty).
#include "storage/lehce.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace kasa::ozet {

// The key of a day in the summaries.
inline QString gun(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
// Half-open day ranges: [gun(start), gunSonrasi(end)).
inline QString gunSonrasi(const QDate &d) { return gun(d.addDays(1)); }

// The day the customers' league summary counts from: movements on or after it (by
// DetayliTarih) are summed per name apart from the older ones.
inline const QDate LigBaslangici = QDate(2020, 1, 1);
// The league summary's ordering expressions (as its index has them): the sum of the name's
// amounts, NULL when it has none, and the name, NULL when the movements carry none.
inline QString ligToplami() { return QStringLiteral("(CASE WHEN Dolu > 0 THEN Ciro END)"); }
inline QString ligAdi() { return QStringLiteral("(CASE WHEN AdYok = '0' THEN Ad END)"); }

// The MATCH expression that narrows a "contains" search for `metin` (as typed, '%' being a
// wildcard) in a trigram index to the rows holding each of its pieces of three or more
// characters; empty when the text has no such piece and the rows must be read one by one.
// The caller still applies its LIKE.
QString ucluEslesme(const QString &metin);
// The same for the customer-name index (ara_musteri_ad), `desen` being the search text as
// upper-cased for TR_BUYUK.
QString adEslesmesi(const QString &desen);

// The receipt-number search index (ara_fisno, kept by triggers like the summaries): the MATCH
// expression that narrows a "contains" search for `metin` (as typed, '%' being a wildcard) to
// the orders holding each of its pieces of three or more characters; empty when the text has
// no such piece and the orders must be read one by one.  The caller still applies its LIKE.
QString fisNoEslesmesi(const QString &metin);

// The summary tables, the search indexes and their triggers that schema version `surum`
// brought (0: all of them).
// On the server the triggers are PL/pgSQL functions doing the same statements, and the
// "contains" searches are pg_trgm indexes on the searched expressions themselves (a LIKE alone
// finds its rows through them; the MATCH pieces above are SQLite's).
QStringList olusturmaKomutlari(int surum, lehce::Motor motor = lehce::Motor::SQLite);
// Empties those summary tables and search indexes and fills them again from the source tables.
QStringList yenidenDoldurmaKomutlari(int surum = 0, lehce::Motor motor = lehce::Motor::SQLite);
// Names of the triggers (for tools that load data in bulk with them dropped).
QStringList tetikleyiciAdlari();
// Drops the triggers, the summary tables and the search index, so that a schema step can
// create them anew from the definitions of this program.
QStringList kaldirmaKomutlari(lehce::Motor motor = lehce::Motor::SQLite);

// For tests and checks: each summary table with the statement that computes its contents from
// the source table, in the same column order, ordered by the key.
struct Denetim {
    QString tablo;
    QString ozettenSorgu;
    QString kaynaktanSorgu;
};
QList<Denetim> denetimler();

} // namespace kasa::ozet
