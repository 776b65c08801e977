#pragma once
// The built-in layouts of the eight printed documents, and a registry of the report objects
// that hold them, by name.
//
//   report object             layout                    datasets
//   frxUretimHizmetFormu      SiparisFormu()            TABLO3, frxDBDatasetureticiler
//   frxUretimHizmetFormu2     SiparisFormu()            TABLO3, frxDBDatasetureticiler
//   frxTAHSILAT               TahsilatDekontu()         frxDBDatasetureticiler, YEDEK_1
//   frxODEME                  OdemeDekontu()            frxDBDatasetureticiler, YEDEK_1
//   frxReportGUNSONU          GunSonu()                 frxDBDataset1 (current row)
//   frxReportMASRAFGIDERLER   GiderlerListesi()         frxDBMASRAFGIDERLERI
//   frxReportMusteriler       MusteriBakiyeListesi()    frxDBDatasetMusteriler, frxDBDatasetureticiler
//   frxCariHesapEkstresi      CariHesapEkstresi()       frxDBDatasetcarihareketleri, frxDBDatasetureticiler
//   frxCariFinans             CariFinans()              frxDBDatasetFinans, frxDBDatasetMusteriler,
//                                                       frxDBDatasetureticiler
// The data bands are all named "MasterData1".
#include "report/rapor.h"

#include <optional>

namespace kasa::rapor::yerlesik {

Yerlesim SiparisFormu();
Yerlesim TahsilatDekontu();
Yerlesim OdemeDekontu();
Yerlesim GunSonu();
Yerlesim GiderlerListesi();
Yerlesim MusteriBakiyeListesi();
Yerlesim CariHesapEkstresi();
Yerlesim CariFinans();

// Report object names, in the order of the table above.
QStringList adlar();
// The built-in layout of a report object; nullopt for a name not listed.
std::optional<Yerlesim> yerlesim(const QString &raporAdi);
// A report object with its built-in layout (an empty layout for an unknown name).
Rapor rapor(const QString &raporAdi);

} // namespace kasa::rapor::yerlesik
