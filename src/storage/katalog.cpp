/*
 * Keeps the catalogue of jobs in YapilacakIslemler: reads them in display order, adds or deletes
 * one, and writes a job's name, order or price singly. Optional values travel as std::optional and
 * reach the table as typed NULLs; read back, their presence is kept in siraVar and fiyatVar.
 * KatalogModeli caches the sorted list and hands each cell edit to the m_duzenleyici callback. It
 * then re-reads the edited row from the table.
 */
#include "storage/katalog.h"
#include "storage/sorgu.h"

namespace kasa::katalog {
namespace {
// Shared by both SELECTs, so the column indexes in oku fit either query.
const QString kAlanlar = QStringLiteral("no, YapilacakIslemAdi, Sira, Fiyat");

Islem oku(const Sorgu &q)
{
    Islem i{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toInt(), paraOku(q.value(3))};
    // toInt gives 0 for NULL, so these flags, not the values, tell an empty Sira or Fiyat from a
    // zero one.
    i.siraVar = !q.value(2).isNull();
    i.fiyatVar = !q.value(3).isNull();
    return i;
}

// An empty name is stored as NULL rather than an empty string; the two helpers below do the same
// for a missing order or price.
QVariant bosIse(const QString &s) { return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); }
QVariant tamsayi(std::optional<int> v) { return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Int)); }
QVariant tutar(std::optional<Money> v) { return v ? para(*v) : QVariant(QMetaType(QMetaType::LongLong)); }
} // namespace

QList<Islem> sirali(const QSqlDatabase &db)
{
    // Jobs without a Sira come first, then by Sira, with ties broken by no. For example, Sira
    // NULL, 1, 1, 2 with no 7, 3, 5, 2 list as 7, 3, 5, 2.
    Sorgu q(db, QStringLiteral("SELECT ") + kAlanlar + QStringLiteral(" FROM YapilacakIslemler ORDER BY Sira ASC NULLS FIRST, no ASC"));
    q.exec();
    QList<Islem> out;
    while (q.next())
        out.append(oku(q));
    return out;
}

std::optional<Islem> bul(const QSqlDatabase &db, qint64 no)
{
    Sorgu q(db, QStringLiteral("SELECT ") + kAlanlar + QStringLiteral(" FROM YapilacakIslemler WHERE no = ?"));
    q.bind(no).exec();
    if (!q.next())
        return std::nullopt;
    return oku(q);
}

qint64 ekle(const QSqlDatabase &db, const QString &ad, std::optional<int> sira, std::optional<Money> fiyat,
            Money findikMiktari)
{
    Sorgu q(db, QStringLiteral("INSERT INTO YapilacakIslemler (YapilacakIslemAdi, Sira, Fiyat, IslemicinFindikMiktari) "
                               "VALUES (?, ?, ?, ?)"));
    // Only the catalogue fields may be NULL; findikMiktari is always written as an amount.
    q.bindAll({bosIse(ad), tamsayi(sira), tutar(fiyat), para(findikMiktari)}).exec();
    return q.lastInsertId();
}

void sil(const QSqlDatabase &db, qint64 no)
{
    calistir(db, QStringLiteral("DELETE FROM YapilacakIslemler WHERE no = ?"), {no});
}

void adYaz(const QSqlDatabase &db, qint64 no, const QString &ad)
{
    calistir(db, QStringLiteral("UPDATE YapilacakIslemler SET YapilacakIslemAdi = ? WHERE no = ?"), {bosIse(ad), no});
}

void siraYaz(const QSqlDatabase &db, qint64 no, std::optional<int> sira)
{
    calistir(db, QStringLiteral("UPDATE YapilacakIslemler SET Sira = ? WHERE no = ?"), {tamsayi(sira), no});
}

void fiyatYaz(const QSqlDatabase &db, qint64 no, std::optional<Money> fiyat)
{
    calistir(db, QStringLiteral("UPDATE YapilacakIslemler SET Fiyat = ? WHERE no = ?"), {tutar(fiyat), no});
}

KatalogModeli::KatalogModeli(const QSqlDatabase &db, QObject *parent) : QAbstractTableModel(parent), m_db(db)
{
    yenile();
}

void KatalogModeli::yenile()
{
    beginResetModel();
    m_islemler = sirali(m_db);
    endResetModel();
}

qint64 KatalogModeli::islemNo(int row) const
{
    return row >= 0 && row < m_islemler.size() ? m_islemler.at(row).no : 0;
}

int KatalogModeli::satirBul(qint64 no) const
{
    for (int i = 0; i < m_islemler.size(); ++i)
        if (m_islemler.at(i).no == no)
            return i;
    // -1 when the cached list lacks that number.
    return -1;
}

int KatalogModeli::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_islemler.size()); }
int KatalogModeli::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : SutunSayisi; }

QVariant KatalogModeli::data(const QModelIndex &idx, int role) const
{
    if (!idx.isValid() || idx.row() >= m_islemler.size())
        return {};
    const Islem &i = m_islemler.at(idx.row());
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (idx.column()) {
        case Sira: return i.siraVar ? QString::number(i.sira) : QString();
        case Ad: return i.ad;
        case Fiyat:
            if (!i.fiyatVar)
                return QString();
            // Editors get the plain amount, and the view gets the currency form.
            return role == Qt::DisplayRole ? i.fiyat.toCurrency() : i.fiyat.toPlain();
        }
    }
    if (role == Qt::TextAlignmentRole && idx.column() != Ad)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant KatalogModeli::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole) {
        static const char *titles[] = {"Sıra", "Yapılacak Işlem Adı", "Fiyat"};
        if (section >= 0 && section < SutunSayisi)
            return QString::fromUtf8(titles[section]);
    }
    return QAbstractTableModel::headerData(section, o, role);
}

Qt::ItemFlags KatalogModeli::flags(const QModelIndex &idx) const
{
    return QAbstractTableModel::flags(idx) | (idx.isValid() ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

bool KatalogModeli::setData(const QModelIndex &idx, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !idx.isValid() || !m_duzenleyici)
        return false;
    // Comparing with the EditRole text means a name or plain price left as it was writes nothing,
    // and the method returns false.
    if (data(idx, Qt::EditRole).toString() == value.toString())
        return false;
    const qint64 no = islemNo(idx.row());
    // The callback does the writing and reports success. The row is re-read whether or not the
    // write succeeded, so a refused edit falls back to the stored value.
    const bool ok = m_duzenleyici(no, Sutun(idx.column()), value.toString());
    try {
        // A row no longer in the table keeps its cached values until the next yenile.
        if (auto i = bul(m_db, no)) {
            m_islemler[idx.row()] = *i;
            emit dataChanged(index(idx.row(), 0), index(idx.row(), SutunSayisi - 1));
        }
    } catch (const VeritabaniHatasi &) {
        // Reported by the editor; the row keeps what it showed.
    }
    return ok;
}

} // namespace kasa::katalog
