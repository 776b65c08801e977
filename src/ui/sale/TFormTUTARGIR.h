#pragma once
// The amount keypad "TUTAR GİR": large touch tiles for the new quantity or price of the
// current basket line, handed back to the sale screen.
#include <QFrame>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace kasa {

class TMdiForm;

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
    explicit TFormTUTARGIR(TMdiForm *anaPencere, QWidget *parent = nullptr);

    // The opener ticks exactly one mode; ticking it disables the main window.
    QCheckBox *Miktardangeldi() const { return m_miktardan; }
    QCheckBox *Fiyattangeldi() const { return m_fiyattan; }

    void karakterEkle(const QString &c);   // digit and "," tiles: no check
    void SilClick();                        // "SİL"
    void TamamClick();                      // "TAMAM"
    void VazgecClick();                     // "VAZGEÇ"

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    QPointer<TMdiForm> m_ana;
    QCheckBox *m_miktardan = nullptr;
    QCheckBox *m_fiyattan = nullptr;
    QLineEdit *m_sEdit1 = nullptr;
};

} // namespace kasa
