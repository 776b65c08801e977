/*
 * Builds SutunluModel's field list once: shown fields first, then hidden ones, and every query
 * selects that list through ParcaliModel, so a field's place in m_alanlar is also its column in
 * the fetched rows. data() and headerData() expose only the shown columns, formatting display text
 * by each column's Bicim. alan(), para() and bul() reach any selected field by name through the
 * case-insensitive lookup of alanSirasi.
 */
#include "storage/sutunlu_model.h"

#include "storage/sorgu.h"
#include "storage/tarih.h"

namespace kasa {

SutunluModel::SutunluModel(const QSqlDatabase &db, QList<Sutun> gorunen, QStringList gizli, QObject *parent)
    : ParcaliModel(db, parent), m_gorunen(std::move(gorunen))
{
    // Shown fields go first so that a view column number c below m_gorunen.size() is the same
    // column c that ham() reads; hidden fields follow and are never reached by the view.
    for (const Sutun &s : std::as_const(m_gorunen))
        m_alanlar << s.alan;
    m_alanlar << gizli;
}

void SutunluModel::sorgula(const QString &kaynak, const QVariantList &degerler, const QString &sira)
{
    ParcaliModel::sorgula(m_alanlar, kaynak, degerler, sira);
}

int SutunluModel::alanSirasi(const QString &ad) const
{
    // As the engine's record names a field: the first of that name, in any case.
    for (int i = 0; i < m_alanlar.size(); ++i)
        if (m_alanlar.at(i).compare(ad, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant SutunluModel::alan(int satir, const QString &ad) const
{
    const int c = alanSirasi(ad);
    // A missing field or a row outside the fetched rows gives an empty QVariant, which para()
    // hands to paraOku as it is.
    if (c < 0 || satir < 0 || satir >= rowCount())
        return {};
    return ham(satir, c);
}

Money SutunluModel::para(int satir, const QString &ad) const { return paraOku(alan(satir, ad)); }

int SutunluModel::bul(const QString &ad, const QVariant &deger, int enFazla)
{
    const int c = alanSirasi(ad);
    if (c < 0)
        return -1;
    for (int r = 0; r < enFazla; ++r) {
        // Rows are fetched only as far as row r; when satiraKadarGetir(r) reports false, the
        // search ends at -1 even before enFazla rows were seen.
        if (!satiraKadarGetir(r))
            return -1;
        if (ham(r, c) == deger)
            return r;
    }
    return -1;
}

int SutunluModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_gorunen.size());
}

QVariant SutunluModel::data(const QModelIndex &idx, int role) const
{
    if (!idx.isValid() || idx.column() >= m_gorunen.size())
        return {};
    const Sutun &s = m_gorunen.at(idx.column());
    if (role == Qt::TextAlignmentRole)
        return int(s.hiza);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const QVariant v = ham(idx.row(), idx.column());
    // Edit role hands back the stored value unformatted, so a caller gets the raw amount count or
    // date text rather than the shown string.
    if (role == Qt::EditRole)
        return v;
    // A null shows as empty text in every format, so an empty amount or date is never shown as
    // zero or as an invalid date.
    if (v.isNull())
        return QString();
    switch (s.bicim) {
    case Bicim::Metin:
        return v;
    case Bicim::Para:
        return paraOku(v).toCurrency();
    case Bicim::TarihSaat:
        return tarih::oku(v).toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    case Bicim::Tarih:
        return tarih::oku(v).toString(QStringLiteral("dd.MM.yyyy"));
    }
    return v;
}

QVariant SutunluModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && section >= 0 && section < m_gorunen.size()) {
        if (role == Qt::DisplayRole)
            return m_gorunen.at(section).baslik;
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
    }
    return QSqlQueryModel::headerData(section, o, role);
}

} // namespace kasa
