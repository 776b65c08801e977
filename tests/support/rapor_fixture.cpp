/*
 * Writes report-test rows straight into the database: orders, order lines, account movements,
 * finance and expense rows. Fixed values fill the columns the parameters leave open. Each order
 * takes the next number from m_sonHizmetNo, and satir() attaches to the latest order unless it is
 * given another. Unlike CariFixture, no customer balance is changed.
 */
#include "support/rapor_fixture.h"

#include "storage/sorgu.h"
#include "storage/tarih.h"

namespace kasa::test {

// VerilisTarihi takes the given time. TeslimatTarihi is the day itself, TamamlamaTarihi is 365
// days later, and MusteriNo is always 1.
qint64 RaporVerisi::siparis(const QDate &gun, Money tutar, Money indirim, const QString &musteri, const QTime &saat)
{
    const qint64 no = ++m_sonHizmetNo;
    calistir(m_db,
             QStringLiteral("INSERT INTO uretim_hizmet (MusteriAdi, MusteriTelefon, Tutar, indirim, ParaAlindi, Hazir, "
                            "Teslimat, VerilisTarihi, TeslimatTarihi, TamamlamaTarihi, SMS, MusteriNo, islemTipi, Tarih, "
                            "HizmetNo) VALUES (?, '05001112233', ?, ?, 0, 0, 0, ?, ?, ?, 0, 1, 'İŞLEM', ?, ?)"),
             {musteri, para(tutar), para(indirim), tarih::an(QDateTime(gun, saat)), tarih::gun(gun),
              tarih::gun(gun.addDays(365)), tarih::gun(gun), no});
    return no;
}

void RaporVerisi::satir(const QDate &gun, const QString &islemAdi, Money miktar, qint64 hizmetNo)
{
    // The price is fixed at 10 units, so tutar is miktar times 10: miktar 3 gives 30. A hizmetNo
    // of 0 means the last order this object wrote.
    calistir(m_db,
             QStringLiteral("INSERT INTO uretim_hizmette_islemler (IslemAdi, miktar, fiyat, HizmetNo, tutar, tarih, "
                            "DetayliTarih) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {islemAdi, para(miktar), para(Money::fromUnits(10)), hizmetNo ? hizmetNo : m_sonHizmetNo,
              para(miktar.times(Money::fromUnits(10))), tarih::gun(gun), tarih::an(QDateTime(gun, QTime(10, 0)))});
}

// An invalid `detayli` gives the day at 10:00. hizmetTutar is bound as given, so callers choose
// between an amount and an empty QVariant.
void RaporVerisi::hareket(const QDate &gun, const QString &hareketTipi, const QString &islemTipi, Money borc, Money alacak,
                          const QVariant &hizmetTutar, const QString &musteri, const QDateTime &detayli)
{
    calistir(m_db,
             QStringLiteral("INSERT INTO cariHareketleri (Tarih, HareketTipi, Aciklama, Borc, Alacak, Bakiye, islemTipi, "
                            "MusteriAdi, MusteriNo, SatisNo, DetayliTarih, HizmetTutar) "
                            "VALUES (?, ?, '', ?, ?, 0, ?, ?, '1', '1', ?, ?)"),
             {tarih::gun(gun), hareketTipi, para(borc), para(alacak), islemTipi, musteri,
              tarih::an(detayli.isValid() ? detayli : QDateTime(gun, QTime(10, 0))), hizmetTutar});
}

// A sale movement has Borc and Alacak at zero and carries the amount only in HizmetTutar.
void RaporVerisi::satisHareketi(const QDate &gun, Money hizmetTutar, const QString &musteri, const QDateTime &detayli)
{
    hareket(gun, QStringLiteral("SATIŞ İŞLEM"), QStringLiteral("İŞLEM"), Money(), Money(), para(hizmetTutar), musteri,
            detayli);
}

// A collection puts the amount in Alacak, and `tip` becomes islemTipi.
void RaporVerisi::tahsilatHareketi(const QDate &gun, const QString &tip, Money alacak, const QString &musteri)
{
    hareket(gun, QStringLiteral("Tahsilat"), tip, Money(), alacak, QVariant(), musteri);
}

// A payment puts the amount in Borc, and `tip` becomes islemTipi.
void RaporVerisi::odemeHareketi(const QDate &gun, const QString &tip, Money borc, const QString &musteri)
{
    hareket(gun, QStringLiteral("Ödeme"), tip, borc, Money(), QVariant(), musteri);
}

void RaporVerisi::finans(const QDate &gun, const QString &tip, Money tahsilat, Money odeme, Money indirim)
{
    // Every row goes to customer 1, with the saat column set to the day at 10:00.
    calistir(m_db,
             QStringLiteral("INSERT INTO Finans (MusteriNo, Tarih, MusteriAdi, islemTipi, TahsilatMiktari, OdemeMiktari, "
                            "bakiye, saat, indirim, deger) VALUES (1, ?, 'ALİ VELİ', ?, ?, ?, 0, ?, ?, 1)"),
             {tarih::gun(gun), tip, para(tahsilat), para(odeme), tarih::an(QDateTime(gun, QTime(10, 0))), para(indirim)});
}

void RaporVerisi::masraf(const QDate &gun, Money miktar, const QString &adi)
{
    // GiderAciklamasi is left as an empty string.
    calistir(m_db,
             QStringLiteral("INSERT INTO MasrafGiderler (Tarih, Miktar, GiderAciklamasi, GiderAdi, deger) "
                            "VALUES (?, ?, '', ?, 1)"),
             {tarih::gun(gun), para(miktar), adi});
}

} // namespace kasa::test
