/*
 * Reads and writes customer account movements with hand-built SQL, and feeds the finance and
 * statement grids through HareketListesi. kosul builds the shared WHERE clause and appends its
 * bound values to a list in placeholder order; callers append further values after it, and every
 * query then binds that list in order. Whole-customer counts and totals come from the ozet_cari
 * summary row, while ranged ones are summed from the movements themselves. satirOku maps kAlanlar
 * by position, so the two must change together.
 */
#include "storage/cari.h"

#include "storage/sorgu.h"
#include "storage/tarih.h"

namespace kasa::cari {
namespace {

// An empty string is bound as a typed null, so the column holds NULL rather than "".
QVariant metinDegeri(const QString &s) { return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); }
// No amount is bound as a null integer, and satirOku turns that NULL back into an empty
// HizmetTutar.
QVariant paraDegeri(const std::optional<Money> &m)
{
    return m ? para(*m) : QVariant(QMetaType(QMetaType::LongLong));
}

// The column order here is the index order satirOku reads; any change to one must be made in the
// other.
const QString kAlanlar = QStringLiteral(
    "no, Tarih, DetayliTarih, HareketTipi, Aciklama, Borc, Alacak, Bakiye, islemTipi, MusteriAdi, MusteriNo, "
    "SatisNo, KullaniciAdi, KullaniciTuru, HizmetTutar");

Hareket satirOku(const Sorgu &q)
{
    Hareket h;
    h.no = q.value(0).toLongLong();
    h.Tarih = tarih::oku(q.value(1)).date();
    h.DetayliTarih = tarih::oku(q.value(2));
    h.HareketTipi = q.value(3).toString();
    h.Aciklama = q.value(4).toString();
    h.Borc = paraOku(q.value(5));
    h.Alacak = paraOku(q.value(6));
    h.Bakiye = paraOku(q.value(7));
    h.islemTipi = q.value(8).toString();
    h.MusteriAdi = q.value(9).toString();
    h.MusteriNo = q.value(10).toString();
    h.SatisNo = q.value(11).toString();
    h.KullaniciAdi = q.value(12).toString();
    h.KullaniciTuru = q.value(13).toString();
    // A NULL HizmetTutar stays empty rather than becoming zero, so collections and payments keep
    // no amount here.
    if (!q.value(14).isNull())
        h.HizmetTutar = paraOku(q.value(14));
    return h;
}

// The customer (and range) condition shared by the lists and the totals; the values go
// into `degerler` in order.
QString kosul(qint64 musteriNo, const std::optional<Aralik> &aralik, QVariantList &degerler)
{
    QString k = QStringLiteral("WHERE MusteriNo = ?");
    // Bound as decimal text, so customer 42 is compared as "42", the form the table stores.
    degerler << QString::number(musteriNo);
    if (aralik) {
        // The range's last day is inclusive: the upper bound is the day after bit and is itself
        // excluded, so a range of one day covers that whole day.
        k += QStringLiteral(" AND Tarih >= ? AND Tarih < ?");
        degerler << tarih::gun(aralik->bas) << tarih::gunSonrasi(aralik->bit);
    }
    return k;
}

// The sort keys of an order, the movement's number last.
QString siraAnahtarlari(Sira s)
{
    // no comes last in every order, so rows with equal dates still fall in one fixed order.
    switch (s) {
    case Sira::KayitSirasi:
        return QStringLiteral("no");
    case Sira::TarihYeniIlk:
        return QStringLiteral("Tarih DESC, DetayliTarih DESC, no DESC");
    case Sira::DetayliTarihYeniIlk:
        return QStringLiteral("DetayliTarih DESC, no DESC");
    }
    return {};
}

QString siraMetni(Sira s) { return QStringLiteral(" ORDER BY ") + siraAnahtarlari(s); }

} // namespace

qint64 ekle(const QSqlDatabase &db, const Hareket &h)
{
    Sorgu q(db, QStringLiteral("INSERT INTO cariHareketleri (Tarih, HareketTipi, Aciklama, Borc, Alacak, Bakiye, "
                               "islemTipi, MusteriAdi, MusteriNo, SatisNo, DetayliTarih, KullaniciAdi, KullaniciTuru, "
                               "HizmetTutar) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    q.bindAll({tarih::gunDegeri(h.Tarih), h.HareketTipi, metinDegeri(h.Aciklama), para(h.Borc), para(h.Alacak),
               para(h.Bakiye), metinDegeri(h.islemTipi), metinDegeri(h.MusteriAdi), h.MusteriNo,
               metinDegeri(h.SatisNo), tarih::anDegeri(h.DetayliTarih), metinDegeri(h.KullaniciAdi),
               metinDegeri(h.KullaniciTuru), paraDegeri(h.HizmetTutar)});
    q.exec();
    // The new row's no is assigned by the database and read back after the insert.
    return q.lastInsertId();
}

std::optional<Hareket> oku(const QSqlDatabase &db, qint64 no)
{
    Sorgu q(db, QStringLiteral("SELECT ") + kAlanlar + QStringLiteral(" FROM cariHareketleri WHERE no = ?"));
    q.bind(no).exec();
    if (!q.next())
        return std::nullopt;
    return satirOku(q);
}

bool sil(const QSqlDatabase &db, qint64 no)
{
    // True only when a row with that no existed and was removed.
    return calistir(db, QStringLiteral("DELETE FROM cariHareketleri WHERE no = ?"), {no}) > 0;
}

namespace {
// The totals' one row (count, collected, paid, sold); none read: all zero.
Toplamlar toplamlarSatiri(Sorgu &q)
{
    Toplamlar t;
    if (q.next()) {
        t.adet = q.value(0).toLongLong();
        t.alacak = paraOku(q.value(1));
        t.borc = paraOku(q.value(2));
        t.hizmet = paraOku(q.value(3));
    }
    return t;
}
} // namespace

Toplamlar toplamlar(const QSqlDatabase &db, qint64 musteriNo, const std::optional<Aralik> &aralik)
{
    if (!aralik) {
        // Every movement of the customer: kept up in the customer's summary row (none: no movement).
        Sorgu q(db, QStringLiteral("SELECT Adet, Alacak, Borc, Hizmet FROM ozet_cari WHERE MusteriNo = ?"));
        // The summary row is keyed by the same text form of the customer number.
        q.bind(QString::number(musteriNo)).exec();
        return toplamlarSatiri(q);
    }
    QVariantList degerler;
    const QString k = kosul(musteriNo, aralik, degerler);
    // coalesce makes an empty range sum to 0 instead of NULL; count(*) is 0 then.
    Sorgu q(db, QStringLiteral("SELECT count(*), coalesce(sum(Alacak), 0), coalesce(sum(Borc), 0), "
                               "coalesce(sum(HizmetTutar), 0) FROM cariHareketleri ")
                    + k);
    for (const QVariant &v : std::as_const(degerler))
        q.bind(v);
    q.exec();
    return toplamlarSatiri(q);
}

QList<Hareket> liste(const QSqlDatabase &db, qint64 musteriNo, const std::optional<Aralik> &aralik, Sira sira)
{
    QVariantList degerler;
    const QString k = kosul(musteriNo, aralik, degerler);
    Sorgu q(db, QStringLiteral("SELECT ") + kAlanlar + QStringLiteral(" FROM cariHareketleri ") + k + siraMetni(sira));
    for (const QVariant &v : std::as_const(degerler))
        q.bind(v);
    q.exec();
    QList<Hareket> out;
    while (q.next())
        out.append(satirOku(q));
    return out;
}

qint64 sayi(const QSqlDatabase &db, qint64 musteriNo, const std::optional<Aralik> &aralik)
{
    // The whole-customer count reuses the summary's Adet, so it matches toplamlar without a range.
    if (!aralik)
        return toplamlar(db, musteriNo, std::nullopt).adet;
    QVariantList degerler;
    const QString k = kosul(musteriNo, aralik, degerler);
    Sorgu q(db, QStringLiteral("SELECT count(*) FROM cariHareketleri ") + k);
    for (const QVariant &v : std::as_const(degerler))
        q.bind(v);
    q.exec();
    return q.next() ? q.value(0).toLongLong() : 0;
}

QList<Hareket> parca(const QSqlDatabase &db, qint64 musteriNo, const std::optional<Aralik> &aralik,
                     std::optional<qint64> sonNo, int adet)
{
    QVariantList degerler;
    QString k = kosul(musteriNo, aralik, degerler);
    // Keyset paging: each part starts after the last no already read. For example, with adet 200
    // the first call without sonNo gets the first 200, and passing the no of its last row fetches
    // the next 200.
    if (sonNo) {
        k += QStringLiteral(" AND no > ?");
        degerler << *sonNo;
    }
    // The limit goes in last because LIMIT ? is the final placeholder, after the customer, range
    // and sonNo values.
    degerler << adet;
    Sorgu q(db, QStringLiteral("SELECT ") + kAlanlar + QStringLiteral(" FROM cariHareketleri ") + k
                    + siraMetni(Sira::KayitSirasi) + QStringLiteral(" LIMIT ?"));
    for (const QVariant &v : std::as_const(degerler))
        q.bind(v);
    q.exec();
    QList<Hareket> out;
    out.reserve(adet);
    while (q.next())
        out.append(satirOku(q));
    return out;
}

namespace {
QList<SutunluModel::Sutun> gorunenSutunlar(HareketListesi::Gorunum g)
{
    using B = SutunluModel::Bicim;
    const Qt::Alignment orta = Qt::AlignCenter;
    const Qt::Alignment sag = Qt::AlignRight | Qt::AlignVCenter;
    // The finance view has ten columns and the statement view seven; both show Alacak before Borc.
    if (g == HareketListesi::Gorunum::Finans)
        // A column without a title of its own shows its field name.
        return {{QStringLiteral("DetayliTarih"), QStringLiteral("Tarih"), B::TarihSaat},
                {QStringLiteral("HareketTipi"), QStringLiteral("Hareket"), B::Metin, orta},
                {QStringLiteral("islemTipi"), QStringLiteral("Tipi"), B::Metin, orta},
                {QStringLiteral("Aciklama"), QStringLiteral("Açıklama")},
                {QStringLiteral("Alacak"), QStringLiteral("Tahsilat"), B::Para, sag},
                {QStringLiteral("Borc"), QStringLiteral("Ödeme"), B::Para, sag},
                {QStringLiteral("HizmetTutar"), QStringLiteral("İşlem"), B::Para, sag},
                {QStringLiteral("Bakiye"), QStringLiteral("Bakiye"), B::Para, sag},
                {QStringLiteral("islemTipi"), QStringLiteral("İşlem Tipi")},
                {QStringLiteral("SatisNo"), QStringLiteral("SatisNo")}};
    return {{QStringLiteral("DetayliTarih"), QStringLiteral("Detaylı Tarih"), B::TarihSaat},
            {QStringLiteral("islemTipi"), QStringLiteral("İşlem Tipi")},
            {QStringLiteral("Aciklama"), QStringLiteral("Açıklama")},
            {QStringLiteral("Alacak"), QStringLiteral("Alınan(Borç)"), B::Para, sag},
            {QStringLiteral("Borc"), QStringLiteral("Verilen(Alacak)"), B::Para, sag},
            {QStringLiteral("HizmetTutar"), QStringLiteral("İşlem Tutar"), B::Para, sag},
            {QStringLiteral("Bakiye"), QStringLiteral("Güncel Bakiye"), B::Para, sag}};
}

QStringList gizliAlanlar(HareketListesi::Gorunum g)
{
    // These fields are selected but not shown. The statement also hides HareketTipi, which the
    // finance view shows as a column, so hareketTipi() can read it in either view.
    QStringList out{QStringLiteral("no"), QStringLiteral("MusteriNo"), QStringLiteral("MusteriAdi")};
    if (g == HareketListesi::Gorunum::Ekstre)
        out << QStringLiteral("HareketTipi");
    return out;
}
} // namespace

HareketListesi::HareketListesi(const QSqlDatabase &db, Gorunum g, QObject *parent)
    : SutunluModel(db, gorunenSutunlar(g), gizliAlanlar(g), parent), m_gorunum(g)
{
}

void HareketListesi::musteri(qint64 musteriNo, const std::optional<Aralik> &aralik)
{
    QVariantList degerler;
    const QString k = kosul(musteriNo, aralik, degerler);
    // sorgula receives the FROM and WHERE text, its values in placeholder order, and the sort keys
    // without ORDER BY.
    sorgula(QStringLiteral("FROM cariHareketleri ") + k, degerler,
            siraAnahtarlari(m_gorunum == Gorunum::Finans ? Sira::DetayliTarihYeniIlk : Sira::TarihYeniIlk));
}

// A condition that is never true keeps the grid's columns while giving no rows.
void HareketListesi::bosalt() { sorgula(QStringLiteral("FROM cariHareketleri WHERE 1 = 0"), {}, QStringLiteral("no")); }

// Reads the hidden no field, so a grid row can be traced back to its movement.
qint64 HareketListesi::hareketNo(int satir) const { return alan(satir, QStringLiteral("no")).toLongLong(); }

QString HareketListesi::hareketTipi(int satir) const { return alan(satir, QStringLiteral("HareketTipi")).toString(); }

} // namespace kasa::cari
