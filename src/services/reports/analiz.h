#pragma once
// The analysis of a period ("Satış ve Tahsilat Analizi") and the period report ("ANALİZ RAPOR"):
// the period buttons, and the figures each window shows.  The two windows count collections
// differently on purpose: the analysis from the account movements, adding payments back into
// the open account; the period report from Finans, without the payments.
#include "core/money.h"
#include "storage/analiz.h"
#include "storage/ozet.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace kasa::raporlar {

using analiz::Aralik;
using analiz::IslemMiktari;
using analiz::MusteriTutari;
using analiz::TureGore;

enum class Donem { Bugun, Dun, BuHafta, BuAy, TumZamanlar, TarihAraligi };

// The first day "Tüm Zamanlar" covers: the day the customers' league summary splits its sums
// at, so that the period reads the summary alone.
inline const QDate IlkGun = ozet::LigBaslangici;

// The days a period button covers on `today`.  The week starts on Monday; on a Sunday it is
// the week that began six days before.  TarihAraligi gives back `secili` (the pickers).
Aralik donemAraligi(Donem d, const QDate &today, const Aralik &secili = {});

// The analysis window's title bar text for a period.
QString analizBasligi(Donem d);
// The period report's chart subtitle for a period; before any period is chosen it reads
// IlkAltBaslik.
QString raporAltBasligi(Donem d);
inline const QString IlkAltBaslik = QStringLiteral("AYLIK RAPOR");

// Amounts as both windows write them: "#,##0.00" ("1.234,50").
QString tutarMetni(Money m);

// "Satış ve Tahsilat Analizi".
struct SatisTahsilatAnalizi {
    qint64 fisSayisi = 0;
    Money satisTutar;        // orders' Tutar
    Money indirim;           // orders' indirim
    Money acikHesap;         // turnover − collections + payments (movements)
    TureGore tahsilat;       // from the movements
    TureGore odeme;          // from the movements
    QList<IslemMiktari> enCokIslem;
    QList<MusteriTutari> enCokMusteri;
};
SatisTahsilatAnalizi satisTahsilatAnalizi(const QSqlDatabase &db, const Aralik &a);

// "ANALİZ RAPOR".
struct DonemRaporu {
    qint64 fisSayisi = 0;
    Money satisTutar;        // orders' Tutar (CİRO)
    Money indirim;           // orders' indirim + collections' indirim
    Money acikHesap;         // turnover − collections (Finans); payments not added back
    Money masraf;            // expenses
    Money kasa;              // satisTutar − masraf
    Money toplamOdenen;      // payments, from the movements
    TureGore tahsilat;       // from Finans
    QList<IslemMiktari> enCokIslem;
    QList<MusteriTutari> enCokMusteri;

    // The pie's seven slices, in this order: "Ciro", "İndirim", "Açık Hesap", "Nakit",
    // "Kart", "Havale/EFT", "Diğer".
    struct Dilim {
        QString ad;
        Money deger;
    };
    QList<Dilim> dilimler() const;
};
DonemRaporu donemRaporu(const QSqlDatabase &db, const Aralik &a);

} // namespace kasa::raporlar
