#pragma once
// "ANALİZ RAPOR": the figures of a period as tiles and a pie chart, the top-five grids, and
// the end-of-day close that stores the figures on screen.
#include "services/reports/analiz.h"

#include <QSqlDatabase>
#include <QWidget>
#include <memory>

class QChart;
class QChartView;
class QLabel;
class QPieSeries;
class QTableWidget;

namespace kasa {

class DonemSecici;

class TFormAylikRapor : public QWidget {
    Q_OBJECT
public:
    explicit TFormAylikRapor(const QSqlDatabase &db, QWidget *parent = nullptr);
    ~TFormAylikRapor() override;

    void donemSec(raporlar::Donem d);
    // Every tile and the chart, then the two grids.
    void AnalizleriGetir(const raporlar::Aralik &a);
    void sButton9Click();    // end-of-day close
    void sButton10Click();   // the stored end-of-day records

    QPieSeries *Series1() const { return m_series; }
    QChart *chart() const;

private:
    QLabel *kutucuk(const char *name, const char *frameTitle, const QString &initial);
    // Writes the labels set inside their slices smaller when they would run past the pie.
    void dilimEtiketleriniSigdir();

    QSqlDatabase m_db;
    std::unique_ptr<DonemSecici> m_donem;
    QChartView *m_chart1 = nullptr;
    QPieSeries *m_series = nullptr;
    QTableWidget *m_enCokIslem = nullptr;
    QTableWidget *m_enCokMusteri = nullptr;
    QWidget *m_kutucuklar = nullptr;
    double m_dilimPunto = 0; // the slices' own label size, before any fitting
};

} // namespace kasa
