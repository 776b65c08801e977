#include "report/sayfa.h"

#include <algorithm>
#include <cmath>

namespace kasa::rapor {

QStringList HazirSayfa::metinler() const
{
    QList<const HazirNesne *> sirali;
    for (const HazirNesne &n : nesneler)
        if (n.stil.tur == NesneTuru::Metin)
            sirali.append(&n);
    // Reading order; objects whose tops differ by less than half a millimetre share a line.
    std::stable_sort(sirali.begin(), sirali.end(), [](const HazirNesne *a, const HazirNesne *b) {
        if (std::abs(a->alan.top() - b->alan.top()) >= 0.5)
            return a->alan.top() < b->alan.top();
        return a->alan.left() < b->alan.left();
    });
    QStringList sonuc;
    for (const HazirNesne *n : sirali)
        sonuc.append(n->metin);
    return sonuc;
}

const HazirNesne *HazirSayfa::bul(const QString &metin) const
{
    for (const HazirNesne &n : nesneler)
        if (n.stil.tur == NesneTuru::Metin && n.metin == metin)
            return &n;
    return nullptr;
}

QList<const HazirNesne *> HazirSayfa::icerenler(const QString &parca) const
{
    QList<const HazirNesne *> sonuc;
    for (const HazirNesne &n : nesneler)
        if (n.stil.tur == NesneTuru::Metin && n.metin.contains(parca, Qt::CaseInsensitive))
            sonuc.append(&n);
    return sonuc;
}

} // namespace kasa::rapor
