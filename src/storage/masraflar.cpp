#include "storage/masraflar.h"
#include "storage/lehce.h"
#include "storage/ozet.h"
#include "storage/sorgu.h"
#include "storage/tarih.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace kasa::masraflar {
namespace {

// The WHERE part for a range and its values, half-open on stored day texts.
QString kosul(const Aralik &a, QVariantList *degerler)
{
    QStringList parca;
    if (a.bas.isValid()) {
        parca << QStringLiteral("Tarih >= ?");
        *degerler << tarih::gun(a.bas);
    }
    if (a.bit.isValid()) {
        parca << QStringLiteral("Tarih < ?");
        *degerler << tarih::gunSonrasi(a.bit);
    }
    return parca.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parca.join(QStringLiteral(" AND "));
}

const QString kGiderSecimi =
    QStringLiteral("SELECT Kimlik, Tarih, GiderAdi, GiderAciklamasi, Miktar FROM MasrafGiderler");

// `sql` (kGiderSecimi and what follows it) run with `degerler`, its rows as expenses.
QList<Gider> giderler(const QSqlDatabase &db, const QString &sql, const QVariantList &degerler)
{
    Sorgu q(db, sql);
    for (const auto &v : degerler)
        q.bind(v);
    q.exec();
    QList<Gider> out;
    while (q.next())
        out.append({q.value(0).toLongLong(), tarih::oku(q.value(1)).date(), q.value(2).toString(),
                    q.value(3).toString(), paraOku(q.value(4))});
    return out;
}

} // namespace

Money toplam(const QSqlDatabase &db, const Aralik &aralik)
{
    // A range with both ends reads the summaries by month and day, unless an expense is
    // stored with a moment the summaries could not place.
    if (aralik.bas.isValid() && aralik.bit.isValid()
        && !tekDeger(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM ozet_masraf WHERE Gun = ?)"), {QStringLiteral("?")}).toInt()) {
        QVariantList d;
        const QString kaynak = ozet::donemKaynagi(db, QStringLiteral("ozet_masraf"), QStringLiteral("Miktar"), aralik.bas, aralik.bit, &d);
        Sorgu q(db, QStringLiteral("SELECT coalesce(sum(Miktar), 0) FROM ") + kaynak);
        for (const auto &v : d)
            q.bind(v);
        q.exec();
        return q.next() ? paraOku(q.value(0)) : Money();
    }
    // From a day on with no end (the last 30 days): the days from it on.  An expense the
    // summary places on a day is on or after the first day exactly when its day key is, so the
    // days' sums give the plain sum, however many expenses a day holds.
    if (aralik.bas.isValid() && !aralik.bit.isValid()
        && !tekDeger(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM ozet_masraf WHERE Gun = ?)"), {QStringLiteral("?")}).toInt())
        return paraOku(tekDeger(db, QStringLiteral("SELECT coalesce(sum(Miktar), 0) FROM ozet_masraf WHERE Gun >= ?"),
                                {ozet::gun(aralik.bas)}));
    QVariantList d;
    Sorgu q(db, QStringLiteral("SELECT coalesce(sum(Miktar), 0) FROM MasrafGiderler") + kosul(aralik, &d));
    for (const auto &v : d)
        q.bind(v);
    q.exec();
    return q.next() ? paraOku(q.value(0)) : Money();
}

qint64 ekle(const QSqlDatabase &db, const QDate &tarih, const QString &adi, const QString &aciklama, Money miktar)
{
    Sorgu q(db, QStringLiteral("INSERT INTO MasrafGiderler (Tarih, GiderAdi, GiderAciklamasi, Miktar, deger) "
                               "VALUES (?, ?, ?, ?, 1)"));
    q.bindAll({tarih::gun(tarih), adi, aciklama, para(miktar)}).exec();
    return q.lastInsertId();
}

bool sil(const QSqlDatabase &db, qint64 kimlik)
{
    return calistir(db, QStringLiteral("DELETE FROM MasrafGiderler WHERE Kimlik = ?"), {kimlik}) > 0;
}

QList<Gider> liste(const QSqlDatabase &db, const Aralik &aralik)
{
    QVariantList d;
    const QString k = kosul(aralik, &d);
    return giderler(db, kGiderSecimi + k + QStringLiteral(" ORDER BY Kimlik DESC"), d);
}

qint64 sayi(const QSqlDatabase &db, const Aralik &aralik)
{
    QVariantList d;
    Sorgu q(db, QStringLiteral("SELECT count(*) FROM MasrafGiderler") + kosul(aralik, &d));
    for (const auto &v : d)
        q.bind(v);
    q.exec();
    return q.next() ? q.value(0).toLongLong() : 0;
}

QList<Gider> parca(const QSqlDatabase &db, const Aralik &aralik, std::optional<qint64> sonKimlik, int adet)
{
    QVariantList d;
    QString k = kosul(aralik, &d);
    if (sonKimlik) {
        k += k.isEmpty() ? QStringLiteral(" WHERE Kimlik < ?") : QStringLiteral(" AND Kimlik < ?");
        d << *sonKimlik;
    }
    d << adet;
    return giderler(db, kGiderSecimi + k + QStringLiteral(" ORDER BY Kimlik DESC LIMIT ?"), d);
}

MasrafModeli::MasrafModeli(const QSqlDatabase &db, QObject *parent) : QSqlQueryModel(parent), m_db(db) { yenile(); }

void MasrafModeli::filtrele(const Aralik &aralik)
{
    m_aralik = aralik;
    yenile();
}

namespace {
// Whether the list of a range is better read by walking the expenses from the newest number
// down (its order), taking those in the range, than by the date index and a sort of every
// expense in the range: a wide range (a year of ten) fills the first screenful after a few
// thousand rows whatever the size of the table, while sorting it grows with the table.  The
// walk reads about (screenful x all / in range) rows, the sort all in range; the counts come
// from the summaries (unless an expense has a moment they could not place).
bool yenidenEskiyeYuru(const QSqlDatabase &db, const Aralik &a)
{
    constexpr qint64 kEkran = 256;
    if (!a.bas.isValid() || !a.bit.isValid()
        || tekDeger(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM ozet_masraf WHERE Gun = ?)"), {QStringLiteral("?")}).toInt())
        return false;
    QVariantList d;
    const QString kaynak = ozet::donemKaynagi(db, QStringLiteral("ozet_masraf"), QStringLiteral("Adet"), a.bas, a.bit, &d);
    Sorgu q(db, QStringLiteral("SELECT coalesce((SELECT sum(Adet) FROM %1), 0), coalesce((SELECT sum(Adet) FROM ozet_masraf_ay), 0)")
                    .arg(kaynak));
    for (const auto &v : d)
        q.bind(v);
    q.exec();
    if (!q.next())
        return false;
    const qint64 aralikta = q.value(0).toLongLong(), hepsi = q.value(1).toLongLong();
    return aralikta * aralikta > kEkran * hepsi;
}
} // namespace

void MasrafModeli::yenile()
{
    QVariantList d;
    QSqlQuery q(m_db);
    // "NOT INDEXED" (SQLite) keeps the planner off the date index, so that the table is read
    // in the order of its key, newest first, and the first rows come at once.
    const QString kaynak = yenidenEskiyeYuru(m_db, m_aralik) ? QStringLiteral(" FROM MasrafGiderler NOT INDEXED")
                                                              : QStringLiteral(" FROM MasrafGiderler");
    q.prepare(lehce::uyarla(lehce::motor(m_db), QStringLiteral("SELECT Tarih, GiderAdi, GiderAciklamasi, Miktar, Kimlik") + kaynak
                                                    + kosul(m_aralik, &d) + QStringLiteral(" ORDER BY Kimlik DESC")));
    for (const auto &v : d)
        q.addBindValue(v);
    q.exec();
    setQuery(std::move(q));
}

// The key column is hidden from the view (columnCount stops before it), so read it from the record.
qint64 MasrafModeli::kimlik(int row) const { return record(row).value(4).toLongLong(); }

int MasrafModeli::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : SutunSayisi; }

QVariant MasrafModeli::data(const QModelIndex &idx, int role) const
{
    if (!idx.isValid())
        return {};
    if (role == Qt::DisplayRole) {
        const QVariant v = QSqlQueryModel::data(idx);
        if (idx.column() == Tarih)
            return tarih::oku(v).date().toString(QStringLiteral("dd.MM.yyyy"));
        if (idx.column() == Miktar)
            return paraOku(v).toCurrency();
        return v;
    }
    if (role == Qt::TextAlignmentRole && idx.column() == Miktar)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return QSqlQueryModel::data(idx, role);
}

QVariant MasrafModeli::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole) {
        static const char *basliklar[] = {"Tarih", "Gider Başlığı", "Gider Açıklaması", "Tutar"};
        if (section >= 0 && section < SutunSayisi)
            return QString::fromUtf8(basliklar[section]);
    }
    return QSqlQueryModel::headerData(section, o, role);
}

} // namespace kasa::masraflar
