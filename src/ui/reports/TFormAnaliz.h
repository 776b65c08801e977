#pragma once
// "Satış ve Tahsilat Analizi": the figures of a period; only reads the database.
#include "services/reports/analiz.h"

#include <QSqlDatabase>
#include <QWidget>
#include <memory>

class QLabel;
class QTableWidget;

namespace kasa {

class DonemSecici;

class TFormAnaliz : public QWidget {
    Q_OBJECT
public:
    explicit TFormAnaliz(const QSqlDatabase &db, QWidget *parent = nullptr);
    ~TFormAnaliz() override;

    // A period button: title, pickers, then the analysis.
    void donemSec(raporlar::Donem d);
    // Fills every label and both grids for the days S..E.
    void analizEt(const raporlar::Aralik &a);

private:
    QLabel *sonucEtiketi(QWidget *parent, const char *name, const char *caption);
    void yaz(QLabel *l, const QString &value);

    QSqlDatabase m_db;
    std::unique_ptr<DonemSecici> m_donem;
    QLabel *m_baslik = nullptr;
    QTableWidget *m_enCokIslem = nullptr;
    QTableWidget *m_enCokMusteri = nullptr;
};

} // namespace kasa
