/*
 * Orders and searches the text objects of a prepared page. metinler sorts pointers with
 * okumaSirasinaDiz; bul and icerenler scan in stored order. The returned pointers point into
 * nesneler and stay valid only while that list is unchanged.
 */
#include "report/sayfa.h"

#include <algorithm>
#include <cmath>

namespace kasa::rapor {

void okumaSirasinaDiz(QList<const HazirNesne *> &nesneler)
{
    // Top to bottom; objects whose tops lie within half a millimetre of a line's first object
    // share that line and read left to right.
    std::stable_sort(nesneler.begin(), nesneler.end(),
                     [](const HazirNesne *a, const HazirNesne *b) { return a->alan.top() < b->alan.top(); });
    // A line takes objects whose tops lie under 0.5 mm below the line's first object, not below
    // the previous one: tops 10.0, 10.3 and 10.6 make the line {10.0, 10.3}, and 10.6 starts the
    // next.
    qsizetype bas = 0;
    while (bas < nesneler.size()) {
        qsizetype son = bas + 1;
        while (son < nesneler.size() && nesneler.at(son)->alan.top() - nesneler.at(bas)->alan.top() < 0.5)
            ++son;
        std::stable_sort(nesneler.begin() + bas, nesneler.begin() + son,
                         [](const HazirNesne *a, const HazirNesne *b) { return a->alan.left() < b->alan.left(); });
        bas = son;
    }
}

QStringList HazirSayfa::metinler() const
{
    QList<const HazirNesne *> sirali;
    for (const HazirNesne &n : nesneler)
        if (n.stil.tur == NesneTuru::Metin)
            sirali.append(&n);
    okumaSirasinaDiz(sirali);
    QStringList sonuc;
    for (const HazirNesne *n : sirali)
        sonuc.append(n->metin);
    return sonuc;
}

// The first match in stored order, not reading order.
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
