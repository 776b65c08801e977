#pragma once
// Customers from an Excel 97-2003 workbook: pick, preview, check, import.
#include "services/exchange/xls_okuyucu.h"

#include <QSqlDatabase>
#include <QWidget>
#include <functional>

class QLabel;
class QTableView;

namespace kasa {

class TFormExceldenAktar : public QWidget {
    Q_OBJECT
public:
    // `listeYenile` runs after an import so that the finance screen's customer list shows the
    // new customers.
    explicit TFormExceldenAktar(const QSqlDatabase &db, std::function<void()> listeYenile = {},
                                QWidget *parent = nullptr);

    void BitBtn15Click();   // "Kullanım Talimatları"
    void BitBtn18Click();   // "(*.xls)": pick and load a workbook
    void BitBtn16Click();   // import

    // A workbook was loaded and passed the checks; a second load is refused.
    bool yuklu() const { return m_yuklu; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void sutunlariBoyutla();

    QSqlDatabase m_db;
    std::function<void()> m_listeYenile;
    class Model;
    Model *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QLabel *m_label29 = nullptr;
    bool m_yuklu = false;
};

} // namespace kasa
