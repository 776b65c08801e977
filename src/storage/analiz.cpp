#include "storage/analiz.h"
#include "core/turkce.h"
#include "storage/ozet.h"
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
    return QStringLiteral("(IslemTipi = ? OR (IslemTipi NOT IN (?, ?, ?, ?) AND TR_BUYUK(IslemTipi) = ?))");
}

// Four conditional sums, one per payment type, of the summary column `deger`.
QString tureGoreToplamlar(QVariantList *degerler, const QString &deger)
{
    QStringList out;
    for (int i = 0; i < 4; ++i)
        out << QStringLiteral("sum(CASE WHEN %1 THEN %2 ELSE 0 END)").arg(tipKosulu(degerler, i), deger);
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
    Sorgu q(db, QStringLiteral("SELECT sum(Adet), sum(Tutar), sum(Indirim) FROM ozet_siparis WHERE Gun >= ? AND Gun < ?"));
    q.bindAll({ozet::gun(a.bas), ozet::gunSonrasi(a.bit)}).exec();
    SiparisOzeti o;
    if (q.next())
        o = {q.value(0).toLongLong(), paraOku(q.value(1)), paraOku(q.value(2))};
    return o;
}

HareketOzeti hareketler(const QSqlDatabase &db, const Aralik &a)
{
    QVariantList d;
    const QString tahsilat = tureGoreToplamlar(&d, QStringLiteral("Tahsilat"));
    const QString odeme = tureGoreToplamlar(&d, QStringLiteral("Odeme"));
    d << ozet::gun(a.bas) << ozet::gunSonrasi(a.bit);
    Sorgu q = calistirDegerlerle(
        db, QStringLiteral("SELECT %1, %2, sum(Ciro) FROM ozet_hareket WHERE Gun >= ? AND Gun < ?").arg(tahsilat, odeme), d);
    HareketOzeti o;
    if (q.next())
        o = {tureGoreOku(q, 0), tureGoreOku(q, 4), paraOku(q.value(8))};
    return o;
}

FinansOzeti finans(const QSqlDatabase &db, const Aralik &a)
{
    QVariantList d;
    const QString tahsilat = tureGoreToplamlar(&d, QStringLiteral("Tahsilat"));
    d << ozet::gun(a.bas) << ozet::gunSonrasi(a.bit);
    Sorgu q = calistirDegerlerle(
        db, QStringLiteral("SELECT %1, sum(Indirim) FROM ozet_finans WHERE Gun >= ? AND Gun < ?").arg(tahsilat), d);
    FinansOzeti o;
    if (q.next())
        o = {tureGoreOku(q, 0), paraOku(q.value(4))};
    return o;
}

QList<IslemMiktari> enCokIslem(const QSqlDatabase &db, const Aralik &a, int adet)
{
    Sorgu q(db, QStringLiteral("SELECT IslemAdi, sum(Miktar) AS toplam FROM ozet_islem "
                               "WHERE Gun >= ? AND Gun < ? GROUP BY IslemAdi "
                               "ORDER BY toplam DESC, IslemAdi LIMIT ?"));
    q.bindAll({ozet::gun(a.bas), ozet::gunSonrasi(a.bit), adet}).exec();
    QList<IslemMiktari> out;
    while (q.next())
        out.append({q.value(0).toString(), paraOku(q.value(1))});
    return out;
}

QList<MusteriTutari> enCokMusteri(const QSqlDatabase &db, const Aralik &a, int adet)
{
    // Reading the movements of a long period by date and grouping them by name costs far more
    // than walking the (name, moment, amount) index once, which is already in name order; a
    // short period is read by date.  The daily summary tells how many movements the period has.
    Sorgu n(db, QStringLiteral("SELECT coalesce(sum(CASE WHEN Gun >= ? AND Gun < ? THEN Adet END), 0), "
                               "coalesce(sum(Adet), 0) FROM ozet_hareket"));
    n.bindAll({ozet::gun(a.bas), ozet::gunSonrasi(a.bit)}).exec();
    const bool uzun = n.next() && n.value(0).toLongLong() * 4 > n.value(1).toLongLong();
    // DetayliTarih holds the moment: the range runs to the end of the last day.
    Sorgu q(db, QStringLiteral("SELECT MusteriAdi, sum(HizmetTutar) AS toplam FROM cariHareketleri INDEXED BY %1 "
                               "WHERE DetayliTarih >= ? AND DetayliTarih < ? GROUP BY MusteriAdi "
                               "ORDER BY toplam DESC, MusteriAdi LIMIT ?")
                    .arg(uzun ? QStringLiteral("ix_cariHareketleri_MusteriAdi")
                              : QStringLiteral("ix_cariHareketleri_DetayliTarih")));
    q.bindAll({tarih::gun(a.bas), tarih::gunSonrasi(a.bit), adet}).exec();
    QList<MusteriTutari> out;
    while (q.next())
        out.append({q.value(0).toString(), paraOku(q.value(1))});
    return out;
}

} // namespace kasa::analiz
