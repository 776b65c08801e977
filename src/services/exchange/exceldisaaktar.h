#pragma once
// The customer list with balances into a new .xlsx workbook.
#include "core/ilerleme.h"
#include "core/money.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace kasa::exceldisaaktar {

namespace Mesaj {
inline const QString MusteriEkleyin = QStringLiteral("Lütfen Önce Müşteri Ekleyiniz.");
inline const QString Baslik = QStringLiteral("POS");
inline const QString MusteriNo = QStringLiteral("MÜŞTERİ NO");
inline const QString AdiSoyadi = QStringLiteral("MÜŞTERİ ADI SOYADI");
inline const QString Telefon = QStringLiteral("TELEFON NUMARASI");
inline const QString Bakiye = QStringLiteral("BAKİYE");
inline const QString Toplam = QStringLiteral("TOPLAM :");
// Our own texts for what the file system can refuse.
inline const QString Yazilamadi = QStringLiteral("Excel dosyası yazılamadı: ");
inline const QString Yaziliyor = QStringLiteral("Müşteri listesi Excel dosyasına yazılıyor...");
inline const QString Durduruldu = QStringLiteral("Excel'e aktarma durduruldu; dosya oluşturulmadı.");
QString acilamadi(const QString &yol);
}

// A name for a new workbook in `klasor` that no file has yet:
// "Müşteriler 31.01.2025 14.05.09.xlsx", then "... (2).xlsx" and so on.
QString yeniDosyaAdi(const QString &klasor, const QDateTime &an);

// A workbook written, or the user's stop (`durduruldu`: no file was left).
struct Cikti {
    QString yol;        // the workbook written
    int musteri = 0;
    Money toplam;
    bool durduruldu = false;
};

// Writes every customer (MusteriNo order, no filter) into a new workbook in `klasor`:
//   row 1: "POS"; row 2: the four headings;
//   row k + 2: MusteriNo (number), AdiSoyadi (text), TelefonNumarasi (text, so a leading zero
//   stays), ToplamBorc (number, two decimals);
//   the row under the last customer: "TOPLAM :" and the sum of the balances (number).
// Columns are fitted to their content.  No customer throws Ret (Mesaj::MusteriEkleyin) and no
// file is made; a workbook that cannot be written throws Ret (Mesaj::Yazilamadi and why) and is
// removed; a database error throws VeritabaniHatasi.  `ilerleme` is told the customers written
// of all, and one step more for writing the file; stopped on the way, no file is left.
Cikti disaAktar(const QSqlDatabase &db, const QString &klasor, const QDateTime &an, const Ilerleme &ilerleme = {});

} // namespace kasa::exceldisaaktar
