#pragma once
// The Excel menu of the customer finance screen: export the customer list, open the import.
#include <QSqlDatabase>
#include <QWidget>
#include <functional>

namespace kasa {

class TFormExcelSec : public QWidget {
    Q_OBJECT
public:
    // `listeYenile` is handed to the import window: it runs after an import so that the
    // finance screen's customer list shows the new customers.
    explicit TFormExcelSec(const QSqlDatabase &db, std::function<void()> listeYenile = {}, QWidget *parent = nullptr);

    void sButton1Click();   // export
    void sButton2Click();   // import window

    // Where exported workbooks go: the user's documents folder.
    static QString hedefKlasor();

protected:
    void showEvent(QShowEvent *e) override;

private:
    QSqlDatabase m_db;
    std::function<void()> m_listeYenile;
    bool m_ilkGosterim = true;
};

} // namespace kasa
