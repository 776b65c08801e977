#include "storage/sutunlu_model.h"
#include "storage/lehce.h"

#include "storage/hata.h"
#include "storage/sorgu.h"
#include "storage/tarih.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace kasa {

SutunluModel::SutunluModel(const QSqlDatabase &db, QList<Sutun> gorunen, QStringList gizli, QObject *parent)
    : QSqlQueryModel(parent), m_db(db), m_gorunen(std::move(gorunen)), m_gizli(std::move(gizli))
{
}

void SutunluModel::sorgula(const QString &kaynak, const QVariantList &degerler)
{
    QStringList alanlar;
    for (const Sutun &s : std::as_const(m_gorunen))
        alanlar << s.alan;
    alanlar << m_gizli;
    QSqlQuery q(m_db);
    if (!q.prepare(lehce::uyarla(lehce::motor(m_db),
                                 QStringLiteral("SELECT ") + alanlar.join(QStringLiteral(", ")) + QLatin1Char(' ') + kaynak)))
        throw VeritabaniHatasi(hataMetni(q.lastError().text()));
    for (const QVariant &v : degerler)
        q.addBindValue(v);
    if (!q.exec())
        throw VeritabaniHatasi(hataMetni(q.lastError().text()));
    m_kaynak = kaynak;
    m_degerler = degerler;
    setQuery(std::move(q));
    if (lastError().isValid())
        throw VeritabaniHatasi(hataMetni(lastError().text()));
}

void SutunluModel::yenile()
{
    if (!m_kaynak.isEmpty())
        sorgula(m_kaynak, m_degerler);
}

QVariant SutunluModel::alan(int satir, const QString &ad) const
{
    const int c = record().indexOf(ad);
    if (c < 0 || satir < 0 || satir >= rowCount())
        return {};
    // Hidden fields lie beyond columnCount(), so the index is made directly.
    return QSqlQueryModel::data(createIndex(satir, c), Qt::EditRole);
}

Money SutunluModel::para(int satir, const QString &ad) const { return paraOku(alan(satir, ad)); }

bool SutunluModel::satiraKadarGetir(int satir)
{
    while (rowCount() <= satir && canFetchMore())
        fetchMore();
    return satir >= 0 && satir < rowCount();
}

int SutunluModel::bul(const QString &ad, const QVariant &deger, int enFazla)
{
    const int c = record().indexOf(ad);
    if (c < 0)
        return -1;
    for (int r = 0; r < enFazla; ++r) {
        if (!satiraKadarGetir(r))
            return -1;
        if (QSqlQueryModel::data(createIndex(r, c), Qt::EditRole) == deger)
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
        return QSqlQueryModel::data(idx, role);
    const QVariant v = QSqlQueryModel::data(idx, Qt::EditRole);
    if (role == Qt::EditRole)
        return v;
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
