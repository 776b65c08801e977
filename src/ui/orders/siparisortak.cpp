/*
 * Builds the controls the order windows share and keeps a grid's current row in step with models
 * that fetch rows in batches. Each factory gives its widget an objectName and an accessible name,
 * so the widget can be found by name and read out by screen readers. aramaCubugu places these
 * controls in the search bar's grid, TeslimRengi colours delivered rows over any list model, and
 * gecerliSatir and satiriSec read and move the current row. MesgulImlec ties showing and restoring
 * the busy cursor to one scope.
 */
#include "ui/orders/siparisortak.h"

#include "storage/listemodeli.h"
#include "ui/dugmeler.h"

#include <QApplication>
#include <QColor>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kasa::siparisui {

QLabel *etiket(QWidget *parent, const QString &caption, const char *name)
{
    auto *l = new QLabel(caption, parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    // Trimmed, so a caption padded with spaces for the layout is read out without them.
    l->setAccessibleName(caption.trimmed());
    return l;
}

QLineEdit *kutu(QWidget *parent, const char *name, const QString &accessibleName)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setAccessibleName(accessibleName);
    e->setMinimumHeight(32);
    return e;
}

QDateEdit *tarihSecici(QWidget *parent, const char *name, const QString &accessibleName)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setAccessibleName(accessibleName);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    d->setMinimumHeight(32);
    return d;
}

QTableView *izgara(QWidget *parent, const char *name, const QString &accessibleName)
{
    auto *g = new QTableView(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setAccessibleName(accessibleName);
    // Only whole rows are selectable, one at a time, and no cell can be edited.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(28);
    g->horizontalHeader()->setStretchLastSection(true);
    g->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    return g;
}

QVariant TeslimRengi::data(const QModelIndex &index, int role) const
{
    // Both roles come only from the delivered flag: any background or foreground the source model
    // sets is never shown, and an empty value lets the view use its own palette.
    if (role == Qt::BackgroundRole || role == Qt::ForegroundRole) {
        if (QIdentityProxyModel::data(index, ListeModeli::TeslimEdildiRolu).toBool())
            return role == Qt::BackgroundRole ? QColor(0, 255, 0) : QColor(Qt::black);
        return {};
    }
    return QIdentityProxyModel::data(index, role);
}

int gecerliSatir(QTableView *grid)
{
    // -1 both when no model is set and when the model has no rows loaded.
    if (!grid->model() || grid->model()->rowCount() == 0)
        return -1;
    const QModelIndex c = grid->currentIndex();
    // With rows present but nothing current, row 0 stands in: five rows and no current index gives
    // 0.
    return c.isValid() ? c.row() : 0;
}

void ilkSatiriSec(QTableView *grid) { satiriSec(grid, 0); }

void satiriSec(QTableView *grid, int row)
{
    QAbstractItemModel *m = grid->model();
    if (!m)
        return;
    // Keeps asking the model for more until the wanted row exists or nothing is left to fetch. For
    // example, row 250 on a model holding 100 rows is fetched toward, batch after batch, and stops
    // early if the data ends.
    while (row >= m->rowCount() && m->canFetchMore(QModelIndex()))
        m->fetchMore(QModelIndex());
    if (m->rowCount() == 0) {
        grid->setCurrentIndex(QModelIndex());
        return;
    }
    // A row past the end lands on the last row and a negative row on the first: row 10 of 4 rows
    // gives 3.
    row = qBound(0, row, m->rowCount() - 1);
    grid->setCurrentIndex(m->index(row, 0));
    // Both the current index and the selection are set, so keyboard navigation and the highlighted
    // row agree.
    grid->selectRow(row);
}

AramaCubugu aramaCubugu(QWidget *parent, QVBoxLayout *kok, const QString &basYazi, const QString &bitYazi,
                        const QString &not_)
{
    AramaCubugu c;
    auto *ust = new QGridLayout;
    // Each caption over its box, made in that order.
    auto sutun = [&](int i, const QString &yazi, auto yap) {
        // The caption goes in row 0 and its control in row 1 of the same column, so every box
        // lines up under its caption.
        ust->addWidget(etiket(parent, yazi), 0, i);
        auto *k = yap();
        ust->addWidget(k, 1, i);
        return k;
    };
    c.fisNo = sutun(0, QStringLiteral("Fiş No"), [&] { return kutu(parent, "Edit1", QStringLiteral("Fiş No")); });
    c.ad = sutun(1, QStringLiteral("Müşteri Adı Soyadı"),
                 [&] { return kutu(parent, "Edit2", QStringLiteral("Müşteri Adı Soyadı")); });
    c.telefon = sutun(2, QStringLiteral("Telefon"), [&] { return kutu(parent, "Edit3", QStringLiteral("Telefon")); });
    c.bas = sutun(3, basYazi, [&] { return tarihSecici(parent, "tarih1", basYazi); });
    c.bit = sutun(4, bitYazi, [&] { return tarihSecici(parent, "tarih2", bitYazi); });
    c.filtrele = dugme(parent, "Button1", QStringLiteral("Tarih Filtrele"), 40);
    // The buttons go in row 1, level with the boxes rather than the captions.
    ust->addWidget(c.filtrele, 1, 5);
    c.temizle = dugme(parent, "Button4", QStringLiteral("Temizle"), 40);
    ust->addWidget(c.temizle, 1, 6);
    // The note spans columns 0 to 2, under the three text boxes.
    ust->addWidget(etiket(parent, not_), 2, 0, 1, 3);
    // The name column gets twice the stretch, since names run longer than numbers.
    ust->setColumnStretch(1, 2);
    kok->addLayout(ust);
    return c;
}

// Qt stacks override cursors, so nested busy scopes each push and pop their own.
MesgulImlec::MesgulImlec() { QApplication::setOverrideCursor(Qt::WaitCursor); }
MesgulImlec::~MesgulImlec() { QApplication::restoreOverrideCursor(); }

} // namespace kasa::siparisui
