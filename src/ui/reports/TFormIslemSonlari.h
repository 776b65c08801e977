#pragma once
// "İŞLEM SONLARI": the stored end-of-day records and the summary of the selected one.
#include <QSqlDatabase>
#include <QWidget>

class QTableView;

namespace kasa {
namespace gunsonu { class GunSonuModeli; }

class TFormIslemSonlari : public QWidget {
    Q_OBJECT
public:
    explicit TFormIslemSonlari(const QSqlDatabase &db, QWidget *parent = nullptr);
    void sButton1Click();   // "Raporla": preview of the selected record's summary

private:
    QSqlDatabase m_db;
    QTableView *m_grid = nullptr;
    gunsonu::GunSonuModeli *m_model = nullptr;
};

} // namespace kasa
