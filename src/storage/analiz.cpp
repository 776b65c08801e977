#include "storage/analiz.h"
#include "core/turkce.h"
#include "storage/sorgu.h"
#include "storage/tarih.h"

namespace kasa::analiz {
namespace {

const QString *const kTipler[] = {&TipNakit, &TipKart, &TipHavaleEft, &TipDiger};

// The form TR_BUYUK gives a text: what stored payment types are compared in.
QString buyuk(const QString &s) { return TurkceBuyukHarf(s).toUpper(); }

// "Is of payment type i", without regard to case.  The stored texts are almost always the
// four exact spellings, so those are matched directly and only any other spelling goes
// through the case-folding function.
QString tipKosulu(QVariantList *degerler, int i)
{
    *degerler << *kTipler[i] << TipNakit << TipKart << TipHavaleEft << TipDiger << buyuk(*kTipler[i]);
    return QStringLiteral("(islemTipi = ? OR (islemTipi NOT IN (?, ?, ?, ?) AND TR_BUYUK(islemTipi) = ?))");
}

// Four conditional sums, one per payment type, of `deger` over the rows meeting `kosul`.
QString tureGoreToplamlar(QVariantList *degerler, const QString &kosul, const QString &deger)
{
    QStringList out;
    for (int i = 0; i < 4; ++i)
        out << QStringLiteral("sum(CASE WHEN %1 AND %2 THEN %3 ELSE 0 END)").arg(kosul, tipKosulu(degerler, i), deger);
    return out.join(QStringLiteral(", "));
}

TureGore tureGoreOku(const Sorgu &q, int ilk)
{
    return {paraOku(q.value(ilk)), paraOku(q.value(ilk + 1)), paraOku(q.value(ilk + 2)), paraOku(q.value(ilk + 3))};
}

Sorgu calistirDegerlerle(const QSqlDatabase &db, const QString &sql, const QVariantList &degerler)
{
    Sorgu q(db, sql);
    for (const auto &v : degerler)
        q.bind(v);
    q.exec();
    return q;
}

} // namespace

SiparisOzeti siparisler(const QSqlDatabase &db, const Aralik &a)
{
    Sorgu q(db, QStringLiteral("SELECT count(*), sum(Tutar), sum(indirim) FROM uretim_hizmet "
                               "WHERE Tarih >= ? AND Tarih < ?"));
    q.bindAll({tarih::gun(a.bas), tarih::gunSonrasi(a.bit)}).exec();
    SiparisOzeti o;
    if (q.next())
        o = {q.value(0).toLongLong(), paraOku(q.value(1)), paraOku(q.value(2))};
    return o;
}

HareketOzeti hareketler(const QSqlDatabase &db, const Aralik &a)
{
    QVariantList d;
    const QString tahsilat = tureGoreToplamlar(&d, QStringLiteral("Alacak > 0 AND Borc = 0"), QStringLiteral("Alacak"));
    const QString odeme = tureGoreToplamlar(&d, QStringLiteral("Borc > 0 AND Alacak = 0"), QStringLiteral("Borc"));
    d << tarih::gun(a.bas) << tarih::gunSonrasi(a.bit);
    Sorgu q = calistirDegerlerle(db,
                                 QStringLiteral("SELECT %1, %2, sum(HizmetTutar) FROM cariHareketleri "
                                                "WHERE Tarih >= ? AND Tarih < ?")
                                     .arg(tahsilat, odeme),
                                 d);
    HareketOzeti o;
    if (q.next())
        o = {tureGoreOku(q, 0), tureGoreOku(q, 4), paraOku(q.value(8))};
    return o;
}

FinansOzeti finans(const QSqlDatabase &db, const Aralik &a)
{
    QVariantList d;
    const QString tahsilat = tureGoreToplamlar(&d, QStringLiteral("TahsilatMiktari > 0 AND OdemeMiktari = 0"),
                                               QStringLiteral("TahsilatMiktari"));
    d << tarih::gun(a.bas) << tarih::gunSonrasi(a.bit);
    Sorgu q = calistirDegerlerle(
        db, QStringLiteral("SELECT %1, sum(indirim) FROM Finans WHERE Tarih >= ? AND Tarih < ?").arg(tahsilat), d);
    FinansOzeti o;
    if (q.next())
        o = {tureGoreOku(q, 0), paraOku(q.value(4))};
    return o;
}

QList<IslemMiktari> enCokIslem(const QSqlDatabase &db, const Aralik &a, int adet)
{
    Sorgu q(db, QStringLiteral("SELECT IslemAdi, sum(miktar) AS toplam FROM uretim_hizmette_islemler "
                               "WHERE tarih >= ? AND tarih < ? GROUP BY IslemAdi "
                               "ORDER BY toplam DESC, IslemAdi LIMIT ?"));
    q.bindAll({tarih::gun(a.bas), tarih::gunSonrasi(a.bit), adet}).exec();
    QList<IslemMiktari> out;
    while (q.next())
        out.append({q.value(0).toString(), paraOku(q.value(1))});
    return out;
}

QList<MusteriTutari> enCokMusteri(const QSqlDatabase &db, const Aralik &a, int adet)
{
    // DetayliTarih holds the moment: the range runs to the end of the last day.
    Sorgu q(db, QStringLiteral("SELECT MusteriAdi, sum(HizmetTutar) AS toplam FROM cariHareketleri "
                               "WHERE DetayliTarih >= ? AND DetayliTarih < ? GROUP BY MusteriAdi "
                               "ORDER BY toplam DESC, MusteriAdi LIMIT ?"));
    q.bindAll({tarih::gun(a.bas), tarih::gunSonrasi(a.bit), adet}).exec();
    QList<MusteriTutari> out;
    while (q.next())
        out.append({q.value(0).toString(), paraOku(q.value(1))});
    return out;
}

} // namespace kasa::analiz
