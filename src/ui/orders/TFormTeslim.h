#pragma once
// Deliveries "TESLİM EDİLECEKLER": the orders due today and tomorrow (or in a chosen range),
// each list with the operations of its selected order.  It only reads.
#include <QSqlDatabase>
#include <QWidget>

class QDateEdit;
class QLabel;
class QTableView;

namespace kasa {
namespace teslim {
class TeslimModeli;
class IslemModeli;
}

class TFormTeslim : public QWidget {
    Q_OBJECT
public:
    explicit TFormTeslim(const QSqlDatabase &db, QWidget *parent = nullptr);
    ~TFormTeslim() override;

    void sButton1Click();   // "Filtrele"

    teslim::TeslimModeli *bugunModeli() const { return m_bugun; }
    teslim::TeslimModeli *yarinModeli() const { return m_yarin; }
    teslim::IslemModeli *bugunIslemModeli() const { return m_bugunIslem; }
    teslim::IslemModeli *yarinIslemModeli() const { return m_yarinIslem; }

private:
    void islemleriGoster(QTableView *siparisler, teslim::TeslimModeli *m, teslim::IslemModeli *islemler);

    QSqlDatabase m_db;
    teslim::TeslimModeli *m_bugun = nullptr;
    teslim::TeslimModeli *m_yarin = nullptr;
    teslim::IslemModeli *m_bugunIslem = nullptr;
    teslim::IslemModeli *m_yarinIslem = nullptr;
    QTableView *m_grid1 = nullptr;
    QTableView *m_grid3 = nullptr;
    QLabel *m_fx3 = nullptr;
    QLabel *m_fx4 = nullptr;
    QDateEdit *m_picker1 = nullptr;
    QDateEdit *m_picker2 = nullptr;
};

} // namespace kasa
