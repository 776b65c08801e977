/*
 * Sets up and tears down the shared environment of the customer-window tests. ortamiKur() creates
 * settings, database, dialogs, the optional fixed clock and the fixture; anaPencereyiAc() then
 * opens the sale screen on the same database. ortamiKaldir() closes leftover windows, checks that
 * no transaction stayed open, and frees everything in reverse order of creation.
 */
#include "support/cari_pencere.h"

#include "support/veritabani_destek.h"

#include <QApplication>
#include <QtTest>

namespace kasa::test {

void pencereleriKapat(QWidget *haric)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != haric && w->isVisible())
            w->close();
    // Closing can schedule deleteLater. Flushing DeferredDelete events here deletes those windows
    // before the next test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void CariPencereleri::ortamiKur(const QDateTime &simdi)
{
    m_ayar = std::make_unique<GeciciAyarlar>();
    m_vt = std::make_unique<GeciciVeritabani>();
    m_d = std::make_unique<SahteDiyaloglar>();
    // An invalid `simdi` leaves m_saat empty.
    if (simdi.isValid())
        m_saat = std::make_unique<SabitSaat>(simdi);
    // Created last because db() dereferences m_vt.
    m_f = std::make_unique<CariFixture>(db());
}

void CariPencereleri::anaPencereyiAc()
{
    m_ana = std::make_unique<TMdiForm>(db(), TMdiForm::Secenekler{false, false});
    m_ana->show();
    // QFAIL records the failure and returns from this function only.
    if (!QTest::qWaitForWindowExposed(m_ana.get()))
        QFAIL("the sale screen was not shown");
}

void CariPencereleri::ortamiKaldir()
{
    // The sale screen is excluded here because the reset below destroys it.
    pencereleriKapat(m_ana.get());
    // m_vt is null when ortamiKur() never ran, so the transaction check is skipped.
    if (m_vt)
        islemAcikKalmadi(m_vt->db());
    // The window goes before the fixture and the database it uses.
    m_ana.reset();
    m_f.reset();
    m_saat.reset();
    m_d.reset();
    m_vt.reset();
    m_ayar.reset();
}

} // namespace kasa::test
