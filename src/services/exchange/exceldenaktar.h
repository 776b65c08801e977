#pragma once
// Customers from a workbook: the checks every row must pass, and the import that adds a
// customer or renames the one with the same telephone number.
#include "core/ilerleme.h"
#include "services/exchange/xls_okuyucu.h"
#include "services/sonuc.h"

#include <QSqlDatabase>
#include <QString>

namespace kasa::exceldenaktar {

inline const QString SayfaAdi = QStringLiteral("Sayfa1");
inline const QString DosyaFiltresi = QStringLiteral("Excel (*.xls)");

namespace Mesaj {
inline const QString Not = QStringLiteral("NOT: Kullanım talimatını mutlaka okuyunuz.");
inline const QString Talimat = QStringLiteral(
    ".xls örnek dosyayı, C:/KOLVENTA/ Konumundan bulabilirsiniz.\r\n\r\n İLK SATIR BAŞLIK GÖREVİ GÖRMEKTEDİR BOŞ "
    "BIRAKINIZ.\r\nEXCEL SAYFANIZIN ADI \"Sayfa1\" OLARAK BELİRLEMENİZ GEREKİR.  \r\n\r\n1.SUTUN Müşteri Adını "
    "barındırmalıdır. \r\n2.SUTUN Ürünün Telefon Numarasını barındırmalıdır. \r\nVe en önemlisi Telefon 05 ile "
    "başlamalı ve 11 basmak olmalıdır.");
inline const QString AktifIslem = QStringLiteral("Aktif Bir işleminiz bulunmktadır.");
inline const QString AdBos = QStringLiteral(
    "Müşteri Adı Soyadı Boş Satırlar mevcut Lütfen Excel dosyanızı kontrol edip tekrar deneyiniz.");
inline const QString TelefonBos = QStringLiteral(
    "Telefon Numarası Boş Satırlar mevcut Lütfen Excel dosyanızı kontrol edip tekrar deneyiniz.");
inline const QString Telefon11 = QStringLiteral(
    "Telefon Numarası 11 haneli olamayan Satırlar mevcut Lütfen Excel dosyanızı kontrol edip tekrar deneyiniz.");
inline const QString Telefon05 = QStringLiteral(
    "Telefon Numarası 05 ile başlamayan Satırlar mevcut Lütfen Excel dosyanızı kontrol edip tekrar deneyiniz.");
inline const QString VeriEkleyin = QStringLiteral("Lütfen önce excel verisi ekleyiniz.");
inline const QString ToplamMusteriSayisi = QStringLiteral("Toplam Müşteri Sayısı :");
inline const QString Okunuyor = QStringLiteral("Excel dosyası okunuyor...");
inline const QString Aktariliyor = QStringLiteral("Müşteriler veritabanına aktarılıyor...");
inline const QString Durduruldu = QStringLiteral("Aktarma durduruldu; hiçbir müşteri kaydedilmedi.");
// "...gerçekleştirilmiştir.\r\nKaydedilirken Sorun Yaşanan : " and the failure count.
QString basari(int hatali);
}

// Refuses with the message of the first row that fails, testing each row in order for an empty
// name, an empty telephone, a telephone not 11 characters long, one not beginning with "05".
// Column 1 is the name, column 2 the telephone.
Sonuc<void> dogrula(const xls::Tablo &t);

// What an import did.
struct Aktarim {
    int eklenen = 0;
    int guncellenen = 0;
    int hatali = 0;     // renames that failed; those rows were skipped
    bool durduruldu = false;   // the user stopped it: nothing was kept
};

// Walks the rows in order: a telephone no customer has adds a customer (ToplamBorc 0), a
// telephone one already has renames that customer.  All in one transaction: a customer that
// cannot be added throws VeritabaniHatasi and nothing is kept.  `ilerleme` is told the rows
// done; stopped on the way, the transaction is rolled back and nothing is kept either.
Aktarim aktar(const QSqlDatabase &db, const xls::Tablo &t, const Ilerleme &ilerleme = {});

} // namespace kasa::exceldenaktar
