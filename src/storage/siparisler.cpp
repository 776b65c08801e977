/*
 * Reads and writes the order tables: the day's count and total, order-number lookups over the live
 * and cancelled tables and their lines, the insertion of an order and its lines, and the latest
 * order. Each function runs its own statements through the Sorgu helpers and holds no state
 * between calls. Number checks cover cancelled orders too, so a number stays taken after its order
 * is cancelled.
 */
#include "storage/siparisler.h"
#include "storage/sorgu.h"
#include "storage/tarih.h"

namespace kasa::siparisler {

// The day is the half-open range from gun(d) to gunSonrasi(d), so a time at midnight of the next
// day falls into that day. With no orders the count is 0 and coalesce makes the sum 0.
Toplam gunToplami(const QSqlDatabase &db, const QDate &d)
{
    Sorgu q(db, QStringLiteral("SELECT count(*), coalesce(sum(Tutar), 0) FROM uretim_hizmet "
                               "WHERE VerilisTarihi >= ? AND VerilisTarihi < ?"));
    q.bindAll({tarih::gun(d), tarih::gunSonrasi(d)}).exec();
    Toplam t;
    if (q.next()) {
        t.adet = q.value(0).toLongLong();
        t.tutar = paraOku(q.value(1));
    }
    return t;
}

namespace {
// Every table that keeps an order number, each with an index on HizmetNo.
const char *const kNumaraTablolari[] = {"uretim_hizmet", "uretim_hizmet_iptal", "uretim_hizmette_islemler",
                                        "uretim_hizmette_islemler_iptal"};
} // namespace

// Returns true at the first table holding any row; false only when all four are empty.
bool siparisVar(const QSqlDatabase &db)
{
    for (const char *t : kNumaraTablolari)
        if (tekDeger(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM \"%1\")").arg(QLatin1String(t))).toInt() != 0)
            return true;
    return false;
}

// The largest number over the four tables: with 120 in uretim_hizmet, 135 in uretim_hizmet_iptal
// and empty line tables, 135. nullopt only when every table is empty.
std::optional<qint64> enBuyukHizmetNo(const QSqlDatabase &db)
{
    // Single-column max() lookups, each answered from its HizmetNo index.
    std::optional<qint64> out;
    for (const char *t : kNumaraTablolari) {
        const QVariant v = tekDeger(db, QStringLiteral("SELECT max(HizmetNo) FROM \"%1\"").arg(QLatin1String(t)));
        if (!v.isNull())
            out = qMax(out.value_or(v.toLongLong()), v.toLongLong());
    }
    return out;
}

// A number counts as used if any of the four tables holds it.
bool numaraKullanimda(const QSqlDatabase &db, qint64 hizmetNo)
{
    for (const char *t : kNumaraTablolari)
        if (tekDeger(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM \"%1\" WHERE HizmetNo = ?)").arg(QLatin1String(t)),
                     {hizmetNo})
                .toInt()
            != 0)
            return true;
    return false;
}

// The new order starts not paid, not ready, not delivered and without SMS, with islemTipi "İŞLEM";
// VerilisTarihi keeps the full time, the other dates only the day. Returns the new islemID.
qint64 ekle(const QSqlDatabase &db, const YeniSiparis &s)
{
    Sorgu q(db, QStringLiteral(
                    "INSERT INTO uretim_hizmet (SiparisNotu, HizmetNo, MusteriNo, MusteriAdi, MusteriTelefon, Tutar, "
                    "indirim, ParaAlindi, islemTipi, Hazir, Teslimat, VerilisTarihi, Tarih, TeslimatTarihi, "
                    "TamamlamaTarihi, KullaniciAdi, SMS) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, 0, 0, ?, ?, ?, ?, ?, 0)"));
    // The values must follow the column list above one for one.
    q.bindAll({s.siparisNotu, s.hizmetNo, s.musteriNo, s.musteriAdi, s.musteriTelefon, para(s.tutar), para(s.indirim),
               QStringLiteral("İŞLEM"), tarih::anDegeri(s.verilisTarihi), tarih::gunDegeri(s.tarih),
               tarih::gunDegeri(s.teslimatTarihi), tarih::gunDegeri(s.tamamlamaTarihi), s.kullaniciAdi})
        .exec();
    return q.lastInsertId();
}

void satirEkle(const QSqlDatabase &db, qint64 hizmetNo, const QString &islemAdi, Money miktar, Money fiyat,
               Money tutar, const QDate &gun, const QDateTime &detayliTarih)
{
    // fiyat comes before miktar in both the column list and the values, so each amount reaches its
    // own column.
    calistir(db,
             QStringLiteral("INSERT INTO uretim_hizmette_islemler (HizmetNo, IslemAdi, fiyat, miktar, tutar, tarih, "
                            "DetayliTarih) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {hizmetNo, islemAdi, para(fiyat), para(miktar), para(tutar), tarih::gunDegeri(gun),
              tarih::anDegeri(detayliTarih)});
}

// The highest islemID is the most recently inserted order; nullopt when there is none.
std::optional<SonSiparis> sonSiparis(const QSqlDatabase &db)
{
    Sorgu q(db, QStringLiteral("SELECT HizmetNo, MusteriAdi, MusteriTelefon, SiparisNotu, Tutar, VerilisTarihi "
                               "FROM uretim_hizmet ORDER BY islemID DESC LIMIT 1"));
    q.exec();
    if (!q.next())
        return std::nullopt;
    return SonSiparis{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                      paraOku(q.value(4)), tarih::oku(q.value(5))};
}

} // namespace kasa::siparisler
