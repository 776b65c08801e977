#include "report/veri.h"

namespace kasa::rapor {

int VeriKaynagi::alanNo(const QString &ad) const
{
    const QStringList adlar = alanlar();
    for (int i = 0; i < adlar.size(); ++i)
        if (adlar.at(i).compare(ad, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

VeriTablosu::VeriTablosu(QStringList alanlar, QList<QVariantList> satirlar)
    : m_alanlar(std::move(alanlar))
{
    for (QVariantList &s : satirlar)
        satirEkle(std::move(s));
}

void VeriTablosu::satirEkle(QVariantList satir)
{
    while (satir.size() < m_alanlar.size())
        satir.append(QVariant());
    m_satirlar.append(std::move(satir));
}

QVariant VeriTablosu::deger(int satir, int alan) const
{
    if (satir < 0 || satir >= m_satirlar.size())
        return {};
    const QVariantList &s = m_satirlar.at(satir);
    return alan >= 0 && alan < s.size() ? s.at(alan) : QVariant();
}

ModelVeriKaynagi::ModelVeriKaynagi(QAbstractItemModel *model, Donusturucu donustur)
    : m_model(model), m_donustur(std::move(donustur))
{
}

QStringList ModelVeriKaynagi::alanlar() const
{
    QStringList adlar;
    if (!m_model)
        return adlar;
    for (int c = 0; c < m_model->columnCount(); ++c)
        adlar.append(m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    return adlar;
}

int ModelVeriKaynagi::satirSayisi() const
{
    if (!m_model)
        return 0;
    while (m_model->canFetchMore(QModelIndex()))
        m_model->fetchMore(QModelIndex());
    return m_model->rowCount();
}

QVariant ModelVeriKaynagi::deger(int satir, int alan) const
{
    if (!m_model)
        return {};
    const QVariant v = m_model->data(m_model->index(satir, alan), Qt::EditRole);
    return m_donustur ? m_donustur(alan, v) : v;
}

} // namespace kasa::rapor
