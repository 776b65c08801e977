#pragma once
// "TASARIM DIZAYN": the small borderless window from which the shop opens the designer on one
// of the two order receipt forms of the main window.
//
//   auto *w = new TFormTASARIMDIZAYN(frxUretimHizmetFormu, frxUretimHizmetFormu2, yazici, this);
//   w->show();
//
// The window disables its opener while it is open, enables it again when it closes, and frees
// itself on closing; `yazici.tasarla()` opens the designer (modal).
#include "report/rapor.h"
#include "report/yazici.h"

#include <QPointer>
#include <QWidget>

class QPushButton;

namespace kasa::rapor {

class TFormTASARIMDIZAYN : public QWidget {
    Q_OBJECT
public:
    TFormTASARIMDIZAYN(Rapor &form1, Rapor &form2, Yazici &tasarimci, QWidget *acan, QWidget *ust = nullptr);
    ~TFormTASARIMDIZAYN() override;

    QPushButton *sSpeedButton17;   // first form
    QPushButton *sSpeedButton1;    // second form
    QPushButton *sSpeedButton6;    // close

protected:
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void acaniEtkinlestir();

    Rapor &m_form1;
    Rapor &m_form2;
    Yazici &m_tasarimci;
    QPointer<QWidget> m_acan;
};

} // namespace kasa::rapor
