/*
 * Connects the report printer interface to Qt. Printing goes straight to yaziciyaGonder, while
 * preview and design open modal dialogs that use the dialogs object chosen when the printer was
 * built.
 */
#include "ui/report/qtyazici.h"

#include "ui/report/raporonizleme.h"
#include "ui/report/raportasarimci.h"

#include <QWidget>

namespace kasa::rapor {

QtYazici::QtYazici(RaporDiyaloglari *diyaloglar)
    : m_diyaloglar(diyaloglar ? *diyaloglar : RaporDiyaloglari::varsayilan())
{
}

bool QtYazici::yazdir(Rapor &rapor, const QString &yaziciAdi, int kopya, QString *hata)
{
    return yaziciyaGonder(rapor, yaziciAdi, kopya, hata);
}

void QtYazici::onizle(Rapor &rapor, QObject *sahip)
{
    // Always called here, whereas the preview's constructor calls it only when hazirMi is false.
    rapor.baslat();
    RaporOnizleme d(rapor, *this, m_diyaloglar, qobject_cast<QWidget *>(sahip));
    d.exec();
}

bool QtYazici::tasarla(Rapor &rapor, QObject *sahip)
{
    RaporTasarimci d(rapor, m_diyaloglar, this, qobject_cast<QWidget *>(sahip));
    d.exec();
    // Tells the caller whether the designer reports the report as changed.
    return d.degistiMi();
}

} // namespace kasa::rapor
