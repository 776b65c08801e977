#pragma once
// The printer the program uses: prints through QPrinter (CUPS on Linux) without a dialog,
// shows the modal preview and opens the designer.
#include "report/yazici.h"
#include "ui/report/rapordiyaloglari.h"

namespace kasa::rapor {

class QtYazici final : public Yazici {
public:
    explicit QtYazici(RaporDiyaloglari *diyaloglar = nullptr);

    bool yazdir(Rapor &rapor, const QString &yaziciAdi, int kopya, QString *hata) override;
    void onizle(Rapor &rapor, QObject *sahip) override;
    bool tasarla(Rapor &rapor, QObject *sahip) override;

private:
    RaporDiyaloglari &m_diyaloglar;
};

} // namespace kasa::rapor
