#pragma once
// Pieces the customer windows share: the windows a finance screen has open, the grid colours,
// panels that act as buttons.
#include <QColor>
#include <QFrame>
#include <QIdentityProxyModel>
#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>

class QLabel;
class QLineEdit;
class QTableView;

namespace kasa {

// The collection, payment and statement windows that a finance screen and the statement it
// opened have open: neither opens a second one of a kind while one is.  The finance screen
// holds it; a window gone is null again by itself.
struct AcikPencereler {
    QPointer<QWidget> tahsilat;
    QPointer<QWidget> odeme;
    QPointer<QWidget> ekstre;
};

// Colours of the customer and movement grids.
namespace izgara {
inline const QColor Baslik(81, 168, 255);            // title background, selected cell
inline const QColor AktifBaslik(185, 209, 234);      // odd rows ("gradient active caption")
inline const QColor PasifBaslik(215, 228, 242);      // even rows, title text ("gradient inactive caption")
inline const QColor KaraListe(158, 158, 158);        // a blacklisted customer, selected or not

// The background of a cell: row parity by record number (from 1), then selection, then the
// blacklist over both.
QColor arkaPlan(int kayitNo, bool secili, bool karaListede);

// Draws cells with arkaPlan(); `karaListede` tells for a row (none: never).
class Boyayici : public QStyledItemDelegate {
public:
    explicit Boyayici(std::function<bool(int)> karaListede, QObject *parent = nullptr);
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
private:
    std::function<bool(int)> m_karaListede;
};

// Gives the first `renkliSutun` column titles the title colours (all when -1); bold Arial
// titles, centred, of `yaziBoyutu` points when > 0.
class BaslikModeli : public QIdentityProxyModel {
public:
    BaslikModeli(int renkliSutun, int yaziBoyutu, QObject *parent = nullptr);
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
private:
    int m_renkli;
    int m_yaziBoyutu;
};

// A read-only grid with whole-row selection, drawn as above.
void hazirla(QTableView *v, std::function<bool(int)> karaListede = {});
}

// A panel with a caption label that acts as a button (clicked on a left release inside it,
// or Space/Enter while it has the focus).
class TiklanirPanel : public QFrame {
    Q_OBJECT
public:
    TiklanirPanel(const QString &panelAdi, const QString &etiketAdi, const QString &yazi, QWidget *parent = nullptr);
    QLabel *etiket() const { return m_etiket; }
signals:
    void tiklandi();
protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
private:
    QLabel *m_etiket;
};

// Captions are written with Windows line breaks ("\r\n"); Qt breaks a line at "\n".
QString satirlar(const char *utf8);

// Borderless and on top: how the customer and money windows appear.
void cerceveSiz(QWidget *w);

// The key rule of the amount and discount fields (digits and one decimal comma, never first;
// Backspace and keys that type nothing pass), and Enter moving on when `enterIleri`.
class TutarFiltresi : public QObject {
public:
    TutarFiltresi(QLineEdit *alan, bool enterIleri);
protected:
    bool eventFilter(QObject *o, QEvent *e) override;
private:
    QLineEdit *m_alan;
    bool m_enterIleri;
};

} // namespace kasa
