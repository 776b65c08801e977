#pragma once
// The end-of-day close: stores the figures the period report shows, as shown, with the period
// in its pickers.  Every close adds a record; there is no check for an earlier one.
#include "storage/gunsonu.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace kasa::raporlar {

namespace Mesaj {
inline const QString GunSonuKaydedildi = QStringLiteral("Başarıyla İşlemleriniz Kaydedilmiştir.");
}

// The texts of the period report's tiles at the moment of the close.
struct EkrandakiDegerler {
    QString tahsilatNakit;
    QString tahsilatKart;
    QString tahsilatHavaleEft;
    QString tahsilatDiger;
    QString acikHesap;
    QString indirim;
    QString masraf;
    QString fisSayisi;
    QString ciro;
};

// "01.06.2025 - 12.06.2025".
QString donemMetni(const QDate &bas, const QDate &bit);

// Writes the record, stamped with the current moment, and returns its NO.
qint64 gunSonuKaydet(const QSqlDatabase &db, const EkrandakiDegerler &d, const QDate &bas, const QDate &bit);

} // namespace kasa::raporlar
