/*
 * A table model over one table: ParcaliModel fetches rows, and this class picks the fields and
 * formats them. The constructor lists the visible columns' fields first, then extra and delivery
 * fields not already present, so a column index below m_sutunlar.size() is also a field index.
 * sorgula turns that list into the quoted SELECT list, and data formats each raw value by its
 * column's Bicim.
 */
#include "storage/listemodeli.h"

#include "storage/sorgu.h"
#include "storage/tarih.h"

namespace kasa {

ListeModeli::ListeModeli(const QSqlDatabase &db, QString tablo, QList<Sutun> sutunlar, QStringList ekAlanlar,
                         QString teslimatAlani, QObject *parent)
    : ParcaliModel(db, parent), m_tablo(std::move(tablo)), m_sutunlar(std::move(sutunlar))
{
    for (const Sutun &s : std::as_const(m_sutunlar))
        m_alanlar << s.alan;
    for (const QString &a : std::as_const(ekAlanlar))
        if (!m_alanlar.contains(a))
            m_alanlar << a;
    if (!teslimatAlani.isEmpty()) {
        if (!m_alanlar.contains(teslimatAlani))
            m_alanlar << teslimatAlani;
        // Position of the delivery field among the fetched fields; data treats a negative position
        // as no delivery field.
        m_teslimatSutunu = int(m_alanlar.indexOf(teslimatAlani));
    }
}

void ListeModeli::sorgula(const QString &where, const QVariantList &values, const QString &orderBy)
{
    QStringList quoted;
    for (const QString &a : std::as_const(m_alanlar))
        quoted << QLatin1Char('"') + a + QLatin1Char('"');
    // where is added as written, and values are passed on with it, to be bound to its
    // placeholders.
    QString kaynak = QStringLiteral("FROM \"") + m_tablo + QLatin1Char('"');
    if (!where.isEmpty())
        kaynak += QStringLiteral(" WHERE ") + where;
    ParcaliModel::sorgula(quoted, kaynak, values, orderBy);
}

int ListeModeli::columnCount(const QModelIndex &parent) const
{
    // Fields after the visible columns are fetched but never shown as columns.
    return parent.isValid() ? 0 : int(m_sutunlar.size());
}

QVariant ListeModeli::alan(int row, const QString &name) const
{
    // Searched among all fetched fields, so extra fields that have no column can be read too.
    const int col = int(m_alanlar.indexOf(name));
    if (col < 0 || row < 0 || row >= rowCount())
        return {};
    return ham(row, col);
}

QVariant ListeModeli::data(const QModelIndex &idx, int role) const
{
    if (!idx.isValid() || idx.column() >= m_sutunlar.size())
        return {};
    // True only when a delivery field exists and its value reads as 1; 0 or NULL gives false.
    if (role == TeslimEdildiRolu)
        return m_teslimatSutunu >= 0
               && ham(idx.row(), m_teslimatSutunu).toInt() == 1;
    const Sutun &s = m_sutunlar.at(idx.column());
    if (role == Qt::TextAlignmentRole) {
        if (s.ortali)
            return int(Qt::AlignCenter);
        if (s.bicim == Bicim::Para)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const QVariant v = ham(idx.row(), idx.column());
    // EditRole gets the raw value, so an editor sees unformatted data; NULL becomes an empty
    // string in both roles.
    if (v.isNull() || role == Qt::EditRole)
        return v.isNull() ? QVariant(QString()) : v;
    switch (s.bicim) {
    case Bicim::Metin:
    case Bicim::Sayi:
        return v.toString();
    case Bicim::Para:
        return paraOku(v).toCurrency();
    case Bicim::TarihSaat: {
        const QDateTime dt = tarih::oku(v);
        if (!dt.isValid())
            return v.toString();
        // A time of exactly 00:00 is shown as a date alone (dd.MM.yyyy); any other time adds
        // HH:mm.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd.MM.yyyy"))
                                        : dt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    }
    }
    return v;
}

QVariant ListeModeli::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && section >= 0 && section < m_sutunlar.size()) {
        if (role == Qt::DisplayRole)
            return m_sutunlar.at(section).baslik;
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
    }
    // Vertical headers, out-of-range sections and other roles fall back to QSqlQueryModel.
    return QSqlQueryModel::headerData(section, o, role);
}

} // namespace kasa
