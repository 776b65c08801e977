#pragma once
// Pieces the order windows share: controls made with their objectName and accessible name,
// the read-only list grid, the delivered-row colours, the busy cursor.
#include <QIdentityProxyModel>
#include <QString>

class QDateEdit;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace kasa::siparisui {

QLabel *etiket(QWidget *parent, const QString &caption, const char *name = nullptr);
QLineEdit *kutu(QWidget *parent, const char *name, const QString &accessibleName);
QDateEdit *tarihSecici(QWidget *parent, const char *name, const QString &accessibleName);
// The search bar over an order list: receipt number ("Edit1"), name ("Edit2") and telephone
// ("Edit3") boxes, the two date pickers captioned `basYazi` and `bitYazi`, "Tarih Filtrele"
// ("Button1"), "Temizle" ("Button4") and the note under the boxes; added to `kok`.
struct AramaCubugu {
    QLineEdit *fisNo;
    QLineEdit *ad;
    QLineEdit *telefon;
    QDateEdit *bas;
    QDateEdit *bit;
    QPushButton *filtrele;
    QPushButton *temizle;
};
AramaCubugu aramaCubugu(QWidget *parent, QVBoxLayout *kok, const QString &basYazi, const QString &bitYazi,
                        const QString &not_);

// Read-only, whole-row, single selection.
QTableView *izgara(QWidget *parent, const char *name, const QString &accessibleName);

// Shows the rows of a list model; delivered orders (ListeModeli::TeslimEdildiRolu) on lime
// green with black text.
class TeslimRengi : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};

// The current row of a grid; the first row when rows exist and none is current; -1 when the
// grid is empty.  Rows not fetched yet do not count.
int gecerliSatir(QTableView *grid);
// Makes the first row current (or none when the grid is empty).
void ilkSatiriSec(QTableView *grid);
// Makes `row` current when it exists (fetching up to it), else the last row.
void satiriSec(QTableView *grid, int row);

// The busy cursor for the life of the object.
class MesgulImlec {
public:
    MesgulImlec();
    ~MesgulImlec();
    MesgulImlec(const MesgulImlec &) = delete;
    MesgulImlec &operator=(const MesgulImlec &) = delete;
};

} // namespace kasa::siparisui
