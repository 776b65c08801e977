#pragma once
// The amount keypad "TUTAR GİR": large touch tiles for the new quantity or price of the
// basket line that waits in the sale session, handed back to the session.
#include "services/sale/satisoturumu.h"

#include <QFrame>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace kasa {

// A coloured tile with a caption filling it; a click on the tile or on its caption counts.
class Karo : public QFrame {
    Q_OBJECT
public:
    Karo(QWidget *parent, const char *name, const char *labelName, const QString &caption, const QColor &color);
    QLabel *etiket() const { return m_etiket; }
signals:
    void tiklandi();
protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
private:
    QLabel *m_etiket;
    QFont m_yazi;   // the caption's font at full size
};

// Window region with rounded corners: rectangle (7, 7)-(width - 2, height - 2), corner ellipse
// `elips` x `elips`.
QRegion yuvarlakBolge(QSize boyut, int elips);

class TFormTUTARGIR : public QWidget {
    Q_OBJECT
public:
    // The mode (price or quantity) and the line are the session's waiting entry; without a
    // session (or an entry) the keypad only collects digits.
    explicit TFormTUTARGIR(satis::SatisOturumu *oturum, QWidget *parent = nullptr);

    // The mode, ticked from the session's entry.
    QCheckBox *Miktardangeldi() const { return m_miktardan; }
    QCheckBox *Fiyattangeldi() const { return m_fiyattan; }

    void karakterEkle(const QString &c);   // digit and "," tiles: no check
    void SilClick();                        // "SİL"
    void TamamClick();                      // "TAMAM"
    void VazgecClick();                     // "VAZGEÇ"

signals:
    // Closed in any way.
    void kapandi();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    QPointer<satis::SatisOturumu> m_oturum;
    QCheckBox *m_miktardan = nullptr;
    QCheckBox *m_fiyattan = nullptr;
    QLineEdit *m_sEdit1 = nullptr;
};

} // namespace kasa
