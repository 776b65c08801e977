#pragma once
// The operation catalogue "Yapilacak İşlem Ekle Sil": add, edit in the grid and delete the
// operations behind the quick buttons, and store the quick-button layout.  When it closes the
// sale screen rebuilds its quick buttons (kapandi).
#include <QSqlDatabase>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QTableView;

namespace kasa {
namespace katalog { class KatalogModeli; }

class TFormYapilacakIslemler : public QWidget {
    Q_OBJECT
public:
    explicit TFormYapilacakIslemler(const QSqlDatabase &db, QWidget *parent = nullptr);

    void Button3Click();   // "KAYDET": add the operation
    void Button4Click();   // "TEMİZLE"
    void Button2Click();   // "SİL"
    void Button5Click();   // "KAYDET": the layout

signals:
    void kapandi();

protected:
    void closeEvent(QCloseEvent *e) override;

private:

    QSqlDatabase m_db;
    katalog::KatalogModeli *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QLineEdit *m_edit1 = nullptr;
    QLineEdit *m_edit2 = nullptr;
    QLineEdit *m_edit3 = nullptr;
    QLineEdit *m_edit5 = nullptr;
    QLineEdit *m_edit6 = nullptr;
    QCheckBox *m_dusme = nullptr;
    bool m_kapandiBildirildi = false;
};

} // namespace kasa
