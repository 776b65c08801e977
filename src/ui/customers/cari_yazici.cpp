#include "ui/customers/cari_yazici.h"

#include "ui/customers/cari_ortak.h"
#include "ui/report/qtyazici.h"
#include "ui/sale/TMdiForm.h"

namespace kasa {
namespace {
rapor::Yazici *g_kurulu = nullptr;
}

rapor::Yazici &cariYazici()
{
    if (g_kurulu)
        return *g_kurulu;
    if (TMdiForm *m = anaPencere())
        return m->yazici();
    static rapor::QtYazici gercek;
    return gercek;
}

void cariYaziciKur(rapor::Yazici *yazici) { g_kurulu = yazici; }

} // namespace kasa
