#pragma once
// What the customer-window tests set up alike: temporary settings and database, scripted
// dialogs, the clock (fixed when asked), the customer fixture and the sale screen the windows
// open over; after each test, every window it left open is closed.  A test class derives from
// it beside QObject and calls ortamiKur() and anaPencereyiAc() in init(), ortamiKaldir() in
// cleanup().
#include "support/cari_fixture.h"
#include "support/testsupport.h"
#include "ui/sale/TMdiForm.h"

#include <QDateTime>
#include <memory>

namespace kasa::test {

// Closes every visible top-level window but `haric` and deletes what closing released.
void pencereleriKapat(QWidget *haric);

class CariPencereleri {
protected:
    // Settings, database, dialogs, the clock fixed at `simdi` when it is valid, the fixture.
    void ortamiKur(const QDateTime &simdi = QDateTime());
    // The sale screen, shown.  Apart from ortamiKur() so that a test can write its rows first.
    void anaPencereyiAc();
    // Closes what the test left open, fails it when a transaction stayed open, frees it all.
    void ortamiKaldir();

    QSqlDatabase db() const { return m_vt->db(); }

    std::unique_ptr<GeciciAyarlar> m_ayar;
    std::unique_ptr<GeciciVeritabani> m_vt;
    std::unique_ptr<SahteDiyaloglar> m_d;
    std::unique_ptr<SabitSaat> m_saat;
    std::unique_ptr<CariFixture> m_f;
    std::unique_ptr<TMdiForm> m_ana;
};

} // namespace kasa::test
