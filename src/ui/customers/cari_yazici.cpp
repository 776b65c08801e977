/*
 * Returns the printer set with cariYaziciKur when there is one, or else a QtYazici made on first
 * use and kept until the program ends.
 */
#include "ui/customers/cari_yazici.h"

#include "ui/report/qtyazici.h"

namespace kasa {
namespace {
rapor::Yazici *g_kurulu = nullptr;
}

rapor::Yazici &cariYazici()
{
    if (g_kurulu)
        return *g_kurulu;
    static rapor::QtYazici gercek;
    return gercek;
}

void cariYaziciKur(rapor::Yazici *yazici) { g_kurulu = yazici; }

} // namespace kasa
