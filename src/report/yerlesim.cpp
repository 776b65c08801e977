/*
 * Searches a layout. Each lookup walks the bands in printing order and returns a pointer into the
 * layout's own lists, which stays valid only until those lists change. The const overloads reuse
 * the non-const searches.
 */
#include "report/yerlesim.h"

namespace kasa::rapor {

Bant *Yerlesim::bant(BantTuru tur)
{
    for (Bant &b : bantlar)
        if (b.tur == tur)
            return &b;
    return nullptr;
}

const Bant *Yerlesim::bant(BantTuru tur) const
{
    return const_cast<Yerlesim *>(this)->bant(tur);
}

Bant *Yerlesim::bantAdli(const QString &ad)
{
    for (Bant &b : bantlar)
        if (b.ad.compare(ad, Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

Nesne *Yerlesim::nesne(const QString &ad)
{
    for (Bant &b : bantlar)
        for (Nesne &n : b.nesneler)
            if (n.ad == ad)
                return &n;
    return nullptr;
}

const Nesne *Yerlesim::nesne(const QString &ad) const
{
    return const_cast<Yerlesim *>(this)->nesne(ad);
}

QString Yerlesim::yeniNesneAdi(const QString &onek) const
{
    // Tries 1, 2, 3 in turn: with Metin1 and Metin3 taken, prefix Metin gives Metin2.
    for (int i = 1;; ++i) {
        const QString ad = onek + QString::number(i);
        if (!nesne(ad))
            return ad;
    }
}

} // namespace kasa::rapor
