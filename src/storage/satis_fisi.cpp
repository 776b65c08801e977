/*
 * Reads a past order and its lines for a receipt reprint, and counts, fills and empties the basket
 * table gecici_uretim_hizmet. siparis() and satirlar() each run one bound statement keyed by
 * HizmetNo; the basket functions work on the whole table, with no key of their own.
 */
#include "storage/satis_fisi.h"

#include "storage/sorgu.h"
#include "storage/tarih.h"

namespace kasa::satisfisi {

std::optional<Siparis> siparis(const QSqlDatabase &db, qint64 hizmetNo)
{
    Sorgu q(db, QStringLiteral("SELECT HizmetNo, MusteriAdi, MusteriTelefon, SiparisNotu, indirim, Tutar, VerilisTarihi "
                               "FROM uretim_hizmet WHERE HizmetNo = ?"));
    q.bind(hizmetNo).exec();
    // An unknown HizmetNo gives nullopt rather than an empty order.
    if (!q.next())
        return std::nullopt;
    Siparis s;
    s.HizmetNo = q.value(0).toLongLong();
    s.MusteriAdi = q.value(1).toString();
    s.MusteriTelefon = q.value(2).toString();
    s.SiparisNotu = q.value(3).toString();
    // A NULL indirim leaves the optional empty, so "no discount" differs from a discount of 0;
    // Tutar is read as is.
    if (!q.value(4).isNull())
        s.indirim = paraOku(q.value(4));
    s.Tutar = paraOku(q.value(5));
    s.VerilisTarihi = tarih::oku(q.value(6));
    return s;
}

QList<Satir> satirlar(const QSqlDatabase &db, qint64 hizmetNo)
{
    // Ordering by ID gives the lines the same order on every reprint.
    Sorgu q(db, QStringLiteral("SELECT IslemAdi, miktar, fiyat, tutar FROM uretim_hizmette_islemler WHERE HizmetNo = ? "
                               "ORDER BY ID"));
    q.bind(hizmetNo).exec();
    QList<Satir> out;
    while (q.next())
        out.append({q.value(0).toString(), paraOku(q.value(1)), paraOku(q.value(2)), paraOku(q.value(3))});
    return out;
}

qint64 sepetSatirSayisi(const QSqlDatabase &db)
{
    return tekDeger(db, QStringLiteral("SELECT count(*) FROM gecici_uretim_hizmet")).toLongLong();
}

void sepeteEkle(const QSqlDatabase &db, const QList<Satir> &s)
{
    // Each line is its own INSERT, in the list's order.
    for (const Satir &r : s)
        calistir(db, QStringLiteral("INSERT INTO gecici_uretim_hizmet (IslemAdi, miktar, fiyat, tutar) VALUES (?, ?, ?, ?)"),
                 {r.IslemAdi, para(r.miktar), para(r.fiyat), para(r.tutar)});
}

// Deletes every basket row, whatever put it there.
void sepetiBosalt(const QSqlDatabase &db) { calistir(db, QStringLiteral("DELETE FROM gecici_uretim_hizmet")); }

} // namespace kasa::satisfisi
