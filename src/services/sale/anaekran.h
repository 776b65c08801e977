#pragma once
// What the sale screen's frame asks of the database.
#include "storage/katalog.h"
#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace kasa::anaekran {

inline const QString UygulamaBasligi = QStringLiteral("İŞLEM TAKİP OTOMASYON PROGRAMI");

namespace Mesaj {
inline const QString ProgramKullanimda = QStringLiteral("UYARI ! Program kullanımda... ");
inline const QString MusteriSeciniz = QStringLiteral("Lütfen müşteri seçiniz.");
inline const QString MusteriyiDogruSeciniz = QStringLiteral("Lütfen müşteriyi doğru seçiniz.");
}

// "N / total" of the orders taken on `day`, e.g. "21 / 600,00".
QString gunlukToplamMetni(const QSqlDatabase &db, const QDate &day);

// The window caption: business name + "  -  " + application title.
QString pencereBasligi(const QString &isletmeAdi);

// The customer check before the collection, payment and statement windows: returns when the
// picked number still belongs to the name in the field, else throws Ret with the message.
void musteriKontrol(const QSqlDatabase &db, const QString &musteriNoGizli, const QString &adField);

// Quick buttons: the catalogue in display order.
QList<katalog::Islem> hizliButonlar(const QSqlDatabase &db);

} // namespace kasa::anaekran
