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
//   ozet_islem_ay, ozet_hareket_ay, ozet_finans_ay: the same as their daily tables by month
//                 ("yyyy-MM"), so that a period of years reads a few rows per month
//   ozet_musteri_ay  cariHareketleri by month and MusteriAdi: movements, HizmetTutar (the league
//                 of a month or a year)
//   ozet_siparis_ad  uretim_hizmet by MusteriAdi: orders, Tutar unpaid / paid
//   ozet_verilis  uretim_hizmet by the day of VerilisTarihi and waiting or not: orders, Tutar
//                 unpaid / paid
//   ozet_iptal_ad uretim_hizmet_iptal by MusteriAdi: orders (the distinct names)
//   ozet_cari     cariHareketleri by MusteriNo: movements, Alacak, Borc, HizmetTutar (a statement's
//                 totals)
//
// Trigram indexes for "contains" searches, kept by triggers as well: ara_fisno (receipt
// numbers of the orders), ara_musteri_ad (names of the customers) and ara_musteri_adlari (the
// distinct names, SQLite only, under their numbers in arama_ad_no).  Suffix indexes for the
// searches a trigram index cannot serve: sonek_musteri_ad (names, for one or two letters),
// sonek_musteri_tel (the customers' telephone numbers) and sonek_telefon (the numbers the
// orders carry).  Pieces of the customers' telephone numbers with the number itself,
// parca_musteri_tel, for the search that lists its matches in number order.
//
// The day is the first ten characters of the stored date ("yyyy-MM-dd"); a row without a
// date (or name, or number) is kept under "" so whole-table sums still see it.  An empty
// amount counts as 0 (a collection leaves OdemeMiktari empty).
#include "storage/lehce.h"

#include <QDate>
#include <QSqlDatabase>
#include <QVariantList>
#include <QString>
#include <QStringList>

#include <optional>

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
// The league's order: larger sum first, then the name; a missing sum last and a missing name
// first, as SQLite places NULL (the server would place them the other way round unasked).
inline QString ligSirasi() { return ligToplami() + QStringLiteral(" DESC NULLS LAST, ") + ligAdi() + QStringLiteral(" NULLS FIRST"); }

// The MATCH expression that narrows a "contains" search for `metin` (as typed, '%' being a
// wildcard) in a trigram index to the rows holding each of its pieces of three or more
// characters; empty when the text has no such piece and the rows must be read one by one.
// The caller still applies its LIKE.
QString ucluEslesme(const QString &metin);
// The same for the customer-name index (ara_musteri_ad), `desen` being the search text as
// upper-cased for TR_BUYUK.
QString adEslesmesi(const QString &desen);
// The same for the cancelled orders' names (ara_iptal_adlari), `metin` being the words of the
// search as typed: every word's pieces, the words' own LIKEs (TR_KATLA) still to follow.
QString iptalAdEslesmesi(const QString &metin);

// The receipt-number search index (ara_fisno, kept by triggers like the summaries): the MATCH
// expression that narrows a "contains" search for `metin` (as typed, '%' being a wildcard) to
// the orders holding each of its pieces of three or more characters; empty when the text has
// no such piece and the orders must be read one by one.  The caller still applies its LIKE.
QString fisNoEslesmesi(const QString &metin);

// A day range split for the monthly summaries: the whole months in it, [ayBas, aySon) as
// "yyyy-MM" (empty when there is none), and the days before and after them as half-open day
// ranges [onceBas, onceSon) and [sonraBas, sonraSon) (empty when bas equals son).  A report
// reads the months from the monthly table and the days from the daily one, unless the
// monthly table holds a day it could not place (key "?"): then all of it from the days.
struct AyBolumu {
    QString ayBas, aySon;
    QString onceBas, onceSon;
    QString sonraBas, sonraSon;
};
AyBolumu ayBolumu(const QDate &bas, const QDate &bit);
// The rows of the daily summary `gunluk` (its columns `sutunlar`) over the days from `bas` to
// `bit`, whole months read from its monthly twin (`gunluk`_ay): a table expression for FROM
// (named, as the server wants a subquery there to be), its values appended to `d`.
QString donemKaynagi(const QSqlDatabase &db, const QString &gunluk, const QString &sutunlar, const QDate &bas, const QDate &bit,
                     QVariantList *d);

// The suffix indexes keep each suffix cut to this many characters.
inline constexpr int SonekAdUzunlugu = 2;
inline constexpr int SonekTelefonUzunlugu = 16;
// parca_musteri_tel keeps the pieces of one to this many characters.
inline constexpr int ParcaTelefonUzunlugu = 4;

// The range [alt, ust) of a suffix index's Parca that holds every row whose text contains a
// piece of the search: the suffixes that begin with that piece (cut to the index's length).
struct SonekAraligi {
    QString alt;
    QString ust;
};
// For a telephone "contains" search (`metin` as typed, '%' a wildcard): its longest piece
// between wildcards, when that piece holds no ASCII letter (which LIKE matches in either
// case); nullopt when there is no such piece.  The caller still applies its LIKE.
std::optional<SonekAraligi> telefonSonekAraligi(const QString &metin);
// That piece itself (empty when there is none).
QString telefonParcasi(const QString &metin);
// For a name search in sonek_musteri_ad, `desen` being the search text as upper-cased for
// TR_BUYUK: its longest piece of ASCII and Turkish letters, folded as the index folds.
std::optional<SonekAraligi> adSonekAraligi(const QString &desen);

// The summary tables, the search indexes and their triggers that schema version `surum`
// brought (0: all of them): all of it, or the tables alone, or what goes with them (triggers
// and indexes), so that the tables can be filled in between.
// On the server the triggers are PL/pgSQL functions doing the same statements, and the
// "contains" searches are pg_trgm indexes on the searched expressions themselves (a LIKE alone
// finds its rows through them; the MATCH pieces above are SQLite's).
enum class Kisim { Hepsi, Tablolar, Ekler };
QStringList olusturmaKomutlari(int surum, lehce::Motor motor = lehce::Motor::SQLite, Kisim kisim = Kisim::Hepsi);
// Empties those summary tables and search indexes and fills them again from the source tables.
QStringList yenidenDoldurmaKomutlari(int surum = 0, lehce::Motor motor = lehce::Motor::SQLite);
// A trigger on the server: a PL/pgSQL function `ad` holding the statements `govde`, run after
// each row for `olay` ("INSERT", "UPDATE OF ...") on `tablo`, when `kosul` (if any) holds.
QStringList sunucuTetikleyicisi(const QString &ad, const QString &olay, const QString &tablo, const QString &kosul,
                                const QString &govde);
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
QList<Denetim> denetimler(lehce::Motor motor = lehce::Motor::SQLite);

} // namespace kasa::ozet
