/*
 * Reads and writes the basket table gecici_uretim_hizmet, one statement per free function, and
 * keeps a grid model holding a copy of its lines. The model loads every line with yenile; after an
 * edit it re-reads only the changed line with satiriYenile. An edit goes from setData to the
 * editor callback, which is what writes to the table; the model then reads the line back, so the
 * grid shows what was stored rather than what was typed.
 */
#include "storage/sepet.h"
#include "storage/sorgu.h"

namespace kasa::sepet {
namespace {
// oku reads these by position 0 to 4, so this list and oku must change together.
const QString kSatirAlanlari = QStringLiteral("ID, IslemAdi, miktar, fiyat, tutar");

Satir oku(const Sorgu &q)
{
    return {q.value(0).toLongLong(), q.value(1).toString(), paraOku(q.value(2)), paraOku(q.value(3)),
            paraOku(q.value(4))};
}
} // namespace

Money toplam(const QSqlDatabase &db)
{
    // sum over no rows is NULL, so coalesce makes an empty basket total 0.
    return paraOku(tekDeger(db, QStringLiteral("SELECT coalesce(sum(tutar), 0) FROM gecici_uretim_hizmet")));
}

int satirSayisi(const QSqlDatabase &db)
{
    return tekDeger(db, QStringLiteral("SELECT count(*) FROM gecici_uretim_hizmet")).toInt();
}

QList<Satir> satirlar(const QSqlDatabase &db)
{
    Sorgu q(db, QStringLiteral("SELECT ") + kSatirAlanlari + QStringLiteral(" FROM gecici_uretim_hizmet ORDER BY ID"));
    q.exec();
    QList<Satir> out;
    while (q.next())
        out.append(oku(q));
    return out;
}

std::optional<Satir> satir(const QSqlDatabase &db, qint64 id)
{
    // nullopt when no line has this ID.
    Sorgu q(db, QStringLiteral("SELECT ") + kSatirAlanlari + QStringLiteral(" FROM gecici_uretim_hizmet WHERE ID = ?"));
    q.bind(id).exec();
    if (!q.next())
        return std::nullopt;
    return oku(q);
}

// With ORDER BY ID LIMIT 1, if two lines did carry one name, the earlier added one is returned.
std::optional<Satir> adlaBul(const QSqlDatabase &db, const QString &islemAdi)
{
    // "=" on text compares whole values with case, as the line lookup must.
    Sorgu q(db, QStringLiteral("SELECT ") + kSatirAlanlari
                    + QStringLiteral(" FROM gecici_uretim_hizmet WHERE IslemAdi = ? ORDER BY ID LIMIT 1"));
    q.bind(islemAdi).exec();
    if (!q.next())
        return std::nullopt;
    return oku(q);
}

qint64 satirEkle(const QSqlDatabase &db, const QString &islemAdi, Money miktar, Money fiyat, Money tutar)
{
    Sorgu q(db, QStringLiteral("INSERT INTO gecici_uretim_hizmet (IslemAdi, miktar, fiyat, tutar) VALUES (?, ?, ?, ?)"));
    q.bindAll({islemAdi, para(miktar), para(fiyat), para(tutar)}).exec();
    // The new line's ID is the one the table assigned.
    return q.lastInsertId();
}

void satirYaz(const QSqlDatabase &db, qint64 id, Money miktar, Money fiyat, Money tutar)
{
    // An ID that matches no line changes nothing and raises no error here.
    calistir(db, QStringLiteral("UPDATE gecici_uretim_hizmet SET miktar = ?, fiyat = ?, tutar = ? WHERE ID = ?"),
             {para(miktar), para(fiyat), para(tutar), id});
}

void satirSil(const QSqlDatabase &db, qint64 id)
{
    calistir(db, QStringLiteral("DELETE FROM gecici_uretim_hizmet WHERE ID = ?"), {id});
}

// Removes every line; the ID counter is not reset, so later lines get new numbers.
void bosalt(const QSqlDatabase &db) { calistir(db, QStringLiteral("DELETE FROM gecici_uretim_hizmet")); }

// Loads the lines at once, so a view sees them from the first paint.
SepetModeli::SepetModeli(const QSqlDatabase &db, QObject *parent) : QAbstractTableModel(parent), m_db(db) { yenile(); }

void SepetModeli::yenile()
{
    // The reset tells attached views to drop everything they knew, since rows may have come or
    // gone.
    beginResetModel();
    m_satirlar = sepet::satirlar(m_db);
    endResetModel();
}

void SepetModeli::satiriYenile(qint64 id)
{
    // A line the model does not show is ignored, even if it exists in the table.
    const int row = satirBul(id);
    if (row < 0)
        return;
    const auto s = sepet::satir(m_db, id);
    // The line is gone from the table, so its row is removed with the insertion signals views
    // need.
    if (!s) {
        beginRemoveRows({}, row, row);
        m_satirlar.removeAt(row);
        endRemoveRows();
        return;
    }
    m_satirlar[row] = *s;
    // The row stays in place and only its data changes, which lets the grid keep its current cell;
    // all four columns are signalled because an edit to one amount can change the others.
    emit dataChanged(index(row, 0), index(row, SutunSayisi - 1));
}

qint64 SepetModeli::satirId(int row) const
{
    // An out-of-range row gives 0, the Satir default ID.
    return row >= 0 && row < m_satirlar.size() ? m_satirlar.at(row).id : 0;
}

int SepetModeli::satirBul(qint64 id) const
{
    for (int i = 0; i < m_satirlar.size(); ++i)
        if (m_satirlar.at(i).id == id)
            return i;
    return -1;
}

// A flat table: no item has child rows.
int SepetModeli::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_satirlar.size()); }

int SepetModeli::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : SutunSayisi; }

QVariant SepetModeli::data(const QModelIndex &idx, int role) const
{
    if (!idx.isValid() || idx.row() >= m_satirlar.size())
        return {};
    const Satir &s = m_satirlar.at(idx.row());
    // For the IslemAdi column m falls to tutar, but the switch below uses the name there instead.
    const Money m = idx.column() == Miktar ? s.miktar : idx.column() == Fiyat ? s.fiyat : s.tutar;
    switch (role) {
    case Qt::DisplayRole:
        return idx.column() == IslemAdi ? QVariant(s.islemAdi) : QVariant(m.toCurrency());
    case Qt::EditRole:
        // The editor starts from the plain value, which reads back exactly.
        return idx.column() == IslemAdi ? QVariant(s.islemAdi) : QVariant(m.toPlain());
    case Qt::TextAlignmentRole:
        if (idx.column() == IslemAdi)
            return {};
        // miktar is centred; fiyat and tutar are right-aligned.
        return int(idx.column() == Miktar ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
    default:
        return {};
    }
}

QVariant SepetModeli::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole) {
        // The titles follow the Sutun order.
        static const char *titles[] = {"İşlem Adı", "Miktar", "Fiyat", "Tutar"};
        if (section >= 0 && section < SutunSayisi)
            return QString::fromUtf8(titles[section]);
    }
    if (o == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QAbstractTableModel::headerData(section, o, role);
}

Qt::ItemFlags SepetModeli::flags(const QModelIndex &idx) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(idx);
    // The operation name is never editable; only the three amounts are.
    if (idx.isValid() && idx.column() != IslemAdi)
        f |= Qt::ItemIsEditable;
    return f;
}

bool SepetModeli::setData(const QModelIndex &idx, const QVariant &value, int role)
{
    // Without an editor callback no edit is accepted, since the model never writes the table
    // itself.
    if (role != Qt::EditRole || !idx.isValid() || idx.column() == IslemAdi || !m_duzenleyici)
        return false;
    const qint64 id = satirId(idx.row());
    if (data(idx, Qt::EditRole).toString() == value.toString())
        return false;   // left the cell without a change
    // The callback does the write; its answer is what the view gets back.
    const bool ok = m_duzenleyici(id, Sutun(idx.column()), value.toString());
    try {
        // The line is read back even when the callback refused, so the cell returns to the stored
        // value.
        satiriYenile(id);
    } catch (const VeritabaniHatasi &) {
        // The editor has already reported the failure; the line keeps its last shown values.
    }
    return ok;
}

} // namespace kasa::sepet
