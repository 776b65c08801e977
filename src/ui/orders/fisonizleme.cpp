/*
 * Previews an order receipt: loads the template named in FisAyari into one built-in report, binds
 * the receipt buffer rows as TABLO3 and the business data, and hands the form to the printer. The
 * printer is a Qt one unless siparisYazicisiKur has set another.
 */
#include "ui/orders/fisonizleme.h"

#include "report/rapor.h"
#include "report/yazici.h"
#include "report/yerlesik.h"
#include "services/admin/isyeri.h"
#include "storage/fistamponu.h"
#include "ui/diyalog.h"
#include "ui/report/qtyazici.h"

#include <QWidget>

namespace kasa {
namespace {

// The printer installed by siparisYazicisiKur; null means the built-in Qt printer is used.
rapor::Yazici *g_yazici = nullptr;

} // namespace

rapor::Rapor &siparisFormu()
{
    // Built once on first use and reused, so the printer name set below carries over to later
    // previews.
    static rapor::Rapor form = rapor::yerlesik::rapor(QStringLiteral("frxUretimHizmetFormu"));
    return form;
}

rapor::Yazici &siparisYazicisi()
{
    static rapor::QtYazici program;
    return g_yazici ? *g_yazici : program;
}

void siparisYazicisiKur(rapor::Yazici *y) { g_yazici = y; }

void siparisFisiOnizle(QWidget *sahibi, const QSqlDatabase &db, const siparistakip::FisAyari &ayar)
{
    rapor::Rapor &form = siparisFormu();
    const rapor::SablonSonucu s = form.sablonYukle(ayar.sablon);
    // A template load error is shown as a warning, and the preview still goes ahead.
    if (s.hataVar())
        Diyaloglar::instance().mesaj(sahibi, s.mesaj, Diyaloglar::Simge::Uyari);
    // An empty printer name leaves the report's current one in place.
    if (!ayar.yazici.isEmpty())
        form.setYaziciAdi(ayar.yazici);

    rapor::VeriTablosu tablo3({QStringLiteral("Alan1"), QStringLiteral("Alan2"), QStringLiteral("Alan3"),
                               QStringLiteral("Alan4"), QStringLiteral("Alan5"), QStringLiteral("Alan6"),
                               QStringLiteral("Alan7"), QStringLiteral("Alan8"), QStringLiteral("Alan9"),
                               QStringLiteral("Alan10")});
    // Each buffer row's strings go in column order into the ten Alan columns.
    for (const QStringList &satir : fistamponu::satirlar(db)) {
        QVariantList r;
        for (const QString &v : satir)
            r << v;
        tablo3.satirEkle(r);
    }
    form.bagla(QStringLiteral("TABLO3"), tablo3);
    form.bagla(QStringLiteral("frxDBDatasetureticiler"), isyeri::isletmeVerisi(db));
    siparisYazicisi().onizle(form, sahibi);
}

} // namespace kasa
