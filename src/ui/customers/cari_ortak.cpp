/*
 * Shared pieces of the customer windows. Grid cells are painted by Boyayici, which takes its
 * colours from arkaPlan, while BaslikModeli colours and styles the column titles over any source
 * model. hazirla ties a table view to the painter. TiklanirPanel turns a framed label into a
 * button. TutarFiltresi pairs a validator, for pasted text, with a key filter, for typed keys, on
 * amount fields.
 */
#include "ui/customers/cari_ortak.h"

#include "services/money/para_hareketi.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace kasa {

namespace izgara {

// The blacklist is checked first, then the selection, then parity: record 1 gets AktifBaslik,
// record 2 gets PasifBaslik, and a blacklisted record 2 gets KaraListe even when selected.
QColor arkaPlan(int kayitNo, bool secili, bool karaListede)
{
    if (karaListede)
        return KaraListe;
    if (secili)
        return Baslik;
    return kayitNo % 2 ? AktifBaslik : PasifBaslik;
}

Boyayici::Boyayici(std::function<bool(int)> karaListede, QObject *parent)
    : QStyledItemDelegate(parent), m_karaListede(std::move(karaListede))
{
}

void Boyayici::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool secili = option.state & QStyle::State_Selected;
    const bool kara = m_karaListede && m_karaListede(index.row());
    // Rows count from 0 but records from 1, so row 0 is record 1 and is drawn odd.
    p->fillRect(option.rect, arkaPlan(index.row() + 1, secili, kara));
    QStyleOptionViewItem o(option);
    // Without the selected and focus states, the base delegate draws no highlight of its own over
    // the colour filled in here.
    o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    // A selected cell keeps the window-text colour on its blue.
    o.palette.setColor(QPalette::Text, option.palette.color(QPalette::WindowText));
    QStyledItemDelegate::paint(p, o, index);
}

BaslikModeli::BaslikModeli(int renkliSutun, int yaziBoyutu, QObject *parent)
    : QIdentityProxyModel(parent), m_renkli(renkliSutun), m_yaziBoyutu(yaziBoyutu)
{
}

QVariant BaslikModeli::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal) {
        // With m_renkli 3, sections 0 to 2 get the title background and section 3 onwards the
        // source's own; with -1, every section gets it.
        const bool renkli = m_renkli < 0 || section < m_renkli;
        switch (role) {
        case Qt::BackgroundRole:
            if (renkli)
                return QBrush(Baslik);
            break;
        case Qt::ForegroundRole:
            return QBrush(PasifBaslik);
        case Qt::FontRole: {
            QFont f(QStringLiteral("Arial"));
            f.setBold(true);
            if (m_yaziBoyutu > 0)
                f.setPointSize(m_yaziBoyutu);
            return f;
        }
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        default:
            break;
        }
    }
    // Vertical headers and any other roles come from the source model unchanged.
    return QIdentityProxyModel::headerData(section, o, role);
}

void hazirla(QTableView *v, std::function<bool(int)> karaListede)
{
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->verticalHeader()->hide();
    v->verticalHeader()->setDefaultSectionSize(30);
    v->horizontalHeader()->setHighlightSections(false);
    // The delegate is parented to the view, so it lives and dies with the view.
    v->setItemDelegate(new Boyayici(std::move(karaListede), v));
}

} // namespace izgara

TiklanirPanel::TiklanirPanel(const QString &panelAdi, const QString &etiketAdi, const QString &yazi, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(panelAdi);
    setProperty("panel", true);
    setFrameShape(QFrame::StyledPanel);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(48);
    // The screen reader gets a multi-line caption as a single line.
    setAccessibleName(QString(yazi).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(6, 4, 6, 4);
    m_etiket = new QLabel(yazi, this);
    m_etiket->setObjectName(etiketAdi);
    m_etiket->setAlignment(Qt::AlignCenter);
    QFont f = m_etiket->font();
    f.setBold(true);
    m_etiket->setFont(f);
    l->addWidget(m_etiket);
}

void TiklanirPanel::mousePressEvent(QMouseEvent *e)
{
    // Only a left press is accepted, so only a left press makes the panel receive the matching
    // release; other buttons' presses go on to the parent.
    e->setAccepted(e->button() == Qt::LeftButton);
}

void TiklanirPanel::mouseReleaseEvent(QMouseEvent *e)
{
    // A release outside the panel, after dragging off it, does not count as a click.
    if (e->button() == Qt::LeftButton && rect().contains(mapFromGlobal(e->globalPosition().toPoint()))) {
        e->accept();
        emit tiklandi();
        return;
    }
    QFrame::mouseReleaseEvent(e);
}

void TiklanirPanel::keyPressEvent(QKeyEvent *e)
{
    // The keys handled here are consumed and not passed to QFrame.
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        emit tiklandi();
        return;
    }
    QFrame::keyPressEvent(e);
}

QString satirlar(const char *utf8)
{
    return QString::fromUtf8(utf8).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void cerceveSiz(QWidget *w)
{
    w->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
}

TutarFiltresi::TutarFiltresi(QLineEdit *alan, bool enterIleri) : QObject(alan), m_alan(alan), m_enterIleri(enterIleri)
{
    // Pasted text is held to the same form: digits with at most one comma.
    alan->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*(,[0-9]*)?")), alan));
    // At most 15 characters, typed or pasted.
    alan->setMaxLength(15);
    alan->installEventFilter(this);
}

bool TutarFiltresi::eventFilter(QObject *o, QEvent *e)
{
    // Other objects and other events go through untouched.
    if (o != m_alan || e->type() != QEvent::KeyPress)
        return false;
    auto *k = static_cast<QKeyEvent *>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        if (m_enterIleri) {
            // As Tab would: the next control in the focus chain.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            // sendEvent delivers the Tab at once, so focus has moved on before the Enter is
            // swallowed.
            QCoreApplication::sendEvent(m_alan, &tab);
            return true;
        }
        return false;
    }
    // Backspace, keys with no text and non-printing characters are never filtered.
    if (k->key() == Qt::Key_Backspace || k->text().isEmpty() || !k->text().at(0).isPrint())
        return false;
    // tusKabul judges the character against the text already typed; returning true swallows the
    // key.
    return !parahareketi::tusKabul(m_alan->text(), k->text().at(0));
}

} // namespace kasa
