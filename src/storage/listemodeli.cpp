#include "storage/listemodeli.h"
#include "storage/lehce.h"

#include "storage/hata.h"
#include "storage/sorgu.h"
#include "storage/tarih.h"

#include <QSqlError>
#include <QSqlQuery>

namespace kasa {

ListeModeli::ListeModeli(const QSqlDatabase &db, QString tablo, QList<Sutun> sutunlar, QStringList ekAlanlar,
                         QString teslimatAlani, QObject *parent)
    : QSqlQueryModel(parent), m_db(db), m_tablo(std::move(tablo)), m_sutunlar(std::move(sutunlar))
{
    for (const Sutun &s : std::as_const(m_sutunlar))
        m_alanlar << s.alan;
    for (const QString &a : std::as_const(ekAlanlar))
        if (!m_alanlar.contains(a))
            m_alanlar << a;
    if (!teslimatAlani.isEmpty()) {
        if (!m_alanlar.contains(teslimatAlani))
            m_alanlar << teslimatAlani;
        m_teslimatSutunu = int(m_alanlar.indexOf(teslimatAlani));
    }
}

void ListeModeli::sorgula(const QString &where, const QVariantList &values, const QString &orderBy)
{
    QStringList quoted;
    for (const QString &a : std::as_const(m_alanlar))
        quoted << QLatin1Char('"') + a + QLatin1Char('"');
    QString sql = QStringLiteral("SELECT ") + quoted.join(QStringLiteral(", ")) + QStringLiteral(" FROM \"")
                  + m_tablo + QLatin1Char('"');
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;

    // Not forward-only: the view moves back and forth over the rows it has fetched.
    QSqlQuery q(m_db);
    auto hata = [&q] {
        const QSqlError e = q.lastError();
        return VeritabaniHatasi(hataMetni(e.databaseText().isEmpty() ? e.text() : e.databaseText()));
    };
    if (!q.prepare(lehce::uyarla(lehce::motor(m_db), sql)))
        throw hata();
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw hata();
    m_sonWhere = where;
    m_sonDegerler = values;
    m_sonSira = orderBy;
    m_sorgulandi = true;
    // The model keeps the query and reads its rows a chunk at a time as the view asks.
    setQuery(std::move(q));
}

void ListeModeli::yenile()
{
    if (m_sorgulandi)
        sorgula(m_sonWhere, m_sonDegerler, m_sonSira);
}

int ListeModeli::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sutunlar.size());
}

QVariant ListeModeli::alan(int row, const QString &name) const
{
    const int col = int(m_alanlar.indexOf(name));
    if (col < 0 || row < 0 || row >= rowCount())
        return {};
    return ham(row, col);
}

QVariant ListeModeli::ham(int row, int col) const
{
    // Fields past the shown columns have no index of the view; address them directly.
    return QSqlQueryModel::data(createIndex(row, col));
}

bool ListeModeli::satiraKadarGetir(int row)
{
    while (row >= rowCount() && canFetchMore())
        fetchMore();
    return row >= 0 && row < rowCount();
}

QVariant ListeModeli::data(const QModelIndex &idx, int role) const
{
    if (!idx.isValid() || idx.column() >= m_sutunlar.size())
        return {};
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
        return QSqlQueryModel::data(idx, role);
    const QVariant v = QSqlQueryModel::data(idx, Qt::DisplayRole);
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
    return QSqlQueryModel::headerData(section, o, role);
}

} // namespace kasa
