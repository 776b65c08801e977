#pragma once
// The printed documents of the customer accounts, built from the database for the report
// engine: the customer balance list, the account statement, the collection-payment report,
// the collection and payment receipts and the reprinted order receipt.
#include "report/rapor.h"
#include "storage/cari.h"

#include <QSqlDatabase>
#include <QStringList>
#include <optional>

namespace kasa::rapor {
class Yazici;
}

namespace kasa::carirapor {

// "frxReportMusteriler": every customer.  Both long documents stream (Rapor::akisli): their
// rows are read a part at a time from `db` while the report lays out its pages, so the
// connection must stay open as long as the report is in use.
rapor::Rapor musteriBakiyeListesi(const QSqlDatabase &db);

// "frxCariHesapEkstresi": the movements of one customer, by number, optionally of a range of
// days, in the order written.
rapor::Rapor cariHesapEkstresi(const QSqlDatabase &db, qint64 musteriNo,
                               const std::optional<cari::Aralik> &aralik = std::nullopt);

// "frxCariFinans": the collections and payments of one customer, by number.  nullopt when
// the customer has none (the caller says so with the customer's name).
std::optional<rapor::Rapor> cariFinans(const QSqlDatabase &db, qint64 musteriNo);

// Prints the collection ("frxTAHSILAT") or payment ("frxODEME") receipt through the buffer
// YEDEK_1: fills it with `alanlar`, prints one copy without a dialog on the printer named by
// "FisYazicisi" (the layout's own when empty) and empties the buffer again, also when the
// print fails.  A print that fails throws Ret with the printer's reason.
void dekontYazdir(const QSqlDatabase &db, const QStringList &alanlar, bool tahsilat, rapor::Yazici &yazici);

// The order receipt "frxUretimHizmetFormu" over what Tablo3 holds, with the template named
// by "FisTasarim2" when one is set.  `sablonHatasi` receives a template that could not be read.
rapor::Rapor siparisFormu(const QSqlDatabase &db, QString *sablonHatasi = nullptr);

} // namespace kasa::carirapor
