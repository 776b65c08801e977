/*
 * Implements the dataset sources: a name lookup shared by all of them, an in-memory table, a
 * reader over a Qt item model and a chunked reader. The chunked reader pulls rows from a store by
 * key and keeps a few recent chunks in a most-recently-used list. In the table and chunk sources,
 * out-of-range rows or fields give an invalid QVariant.
 */
#include "report/veri.h"

namespace kasa::rapor {

// A linear search over alanlar(), which a model source rebuilds from its header on each call; with
// duplicate names, the first one wins.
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

// Rows longer than the field list are kept as given.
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
    // The model is held by QPointer, so once it is destroyed this source reports no fields, no
    // rows and empty values.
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
    // Fetches everything a lazily filled model can still give before counting, so the count is
    // complete, at the cost of loading every row.
    while (m_model->canFetchMore(QModelIndex()))
        m_model->fetchMore(QModelIndex());
    return m_model->rowCount();
}

QVariant ModelVeriKaynagi::deger(int satir, int alan) const
{
    if (!m_model)
        return {};
    const QVariant v = m_model->data(m_model->index(satir, alan), Qt::EditRole);
    // The converter gets the column number and the edit-role value, even for an invalid index.
    return m_donustur ? m_donustur(alan, v) : v;
}

ParcaliKaynak::ParcaliKaynak(QStringList alanlar, int satirSayisi, Okuyucu oku, int parcaBoyu, int tutulanParca)
    : m_alanlar(std::move(alanlar)), m_satirSayisi(qMax(0, satirSayisi)), m_oku(std::move(oku)),
      m_parcaBoyu(qMax(1, parcaBoyu)), m_tutulan(qMax(1, tutulanParca))
{
    // Chunk 0 starts from an invalid key, meaning from the first row.
    m_baslangiclar.append(QVariant());
}

int ParcaliKaynak::tutulanSatir() const
{
    int n = 0;
    for (const auto &p : m_onbellek)
        n += int(p.second.size());
    return n;
}

// Serves chunk no from the cache and moves it to the front, or else reads it. The returned
// reference lives in m_onbellek and is valid only until the next call changes the cache. With
// chunks of 512 and nothing read yet, asking for chunk 3 first reads chunks 0, 1 and 2 to learn
// their last keys.
const QList<QVariantList> &ParcaliKaynak::parca(int no) const
{
    for (qsizetype i = 0; i < m_onbellek.size(); ++i) {
        if (m_onbellek.at(i).first != no)
            continue;
        if (i > 0)
            m_onbellek.move(i, 0);
        return m_onbellek.first().second;
    }
    // A chunk's first key is known once the chunk before it has been read: a jump ahead reads
    // the chunks in between (a layout walks forward, so this happens only on a first jump).
    while (m_baslangiclar.size() <= no)
        parca(int(m_baslangiclar.size()) - 1);
    Parca p = m_oku(m_baslangiclar.at(no), m_parcaBoyu);
    ++m_okuma;
    // Only the newest chunk adds the next start key, so re-reading an evicted chunk does not. An
    // empty chunk passes its own start key on.
    if (m_baslangiclar.size() == no + 1)
        m_baslangiclar.append(p.satirlar.isEmpty() ? m_baslangiclar.at(no) : p.sonAnahtar);
    for (QVariantList &s : p.satirlar)
        while (s.size() < m_alanlar.size())
            s.append(QVariant());
    // The least recently used chunk is dropped before the new one goes in front.
    if (m_onbellek.size() >= m_tutulan)
        m_onbellek.removeLast();
    m_onbellek.prepend({no, std::move(p.satirlar)});
    return m_onbellek.first().second;
}

QVariant ParcaliKaynak::deger(int satir, int alan) const
{
    // With chunks of 512, row 1300 is row 276 of chunk 2. When the store has fewer rows than the
    // given count, a chunk comes back short and those rows give an invalid value.
    if (satir < 0 || satir >= m_satirSayisi || alan < 0 || alan >= m_alanlar.size())
        return {};
    const QList<QVariantList> &rows = parca(satir / m_parcaBoyu);
    const int i = satir % m_parcaBoyu;
    return i < rows.size() ? rows.at(i).at(alan) : QVariant();
}

} // namespace kasa::rapor
