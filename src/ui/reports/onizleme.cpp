/*
 * Previews a report: goster loads the built-in layout by name, binds the request's rows to it as a
 * table and hands it to yazici(), which is the installed printer if one is set, otherwise a
 * QtYazici made once on first use.
 */
#include "ui/reports/onizleme.h"

#include "report/yerlesik.h"
#include "ui/report/qtyazici.h"

#include <QWidget>

namespace kasa::onizleme {
namespace {
rapor::Yazici *g_kurulu = nullptr;
} // namespace

rapor::Yazici &yazici()
{
    if (g_kurulu)
        return *g_kurulu;
    static rapor::QtYazici gercek;
    return gercek;
}

void yaziciKur(rapor::Yazici *y) { g_kurulu = y; }

void goster(QWidget *opener, const Istek &istek)
{
    rapor::Rapor r = rapor::yerlesik::rapor(istek.raporAdi);
    r.bagla(istek.veriAdi, rapor::VeriTablosu(istek.alanlar, istek.satirlar), istek.gecerliSatir);
    yazici().onizle(r, opener);
}

} // namespace kasa::onizleme
