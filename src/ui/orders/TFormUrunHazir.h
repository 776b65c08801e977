#pragma once
// Order history "GEÇMİŞ KAYITLAR": every order with its searches, the open-orders date
// filter, the receipt count with unpaid and paid totals, and on the selected order reprint,
// cancel, mark paid and mark delivered.
#include "services/orders/siparistakip.h"
#include "services/sale/satisoturumu.h"

#include <QPointer>
#include <QSqlDatabase>
#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;

namespace kasa {
namespace gecmis {
class GecmisModeli;
struct Ozet;
}

class TFormUrunHazir : public QWidget {
    Q_OBJECT
public:
    // `oturum`: the sale whose day figure is read again on closing (marking paid or cancelling
    // changes today's figures).
    explicit TFormUrunHazir(const QSqlDatabase &db, satis::SatisOturumu *oturum = nullptr);
    ~TFormUrunHazir() override;

    gecmis::GecmisModeli *model() const { return m_model; }

    void Button4Click();    // "Temizle"
    void Button1Click();    // "Tarih Filtrele"
    void Edit1Enter();      // receipt number
    void Edit2Enter();      // customer name
    void Edit3Enter();      // telephone
    void sButton1Click();   // reprint
    void sButton2Click();   // cancel
    void sButton3Click();   // paid
    void sButton4Click();   // delivered

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    void ozetiGoster(const gecmis::Ozet &o);
    void aramaKutusuDegisti(QLineEdit *kutu, const QString &text);
    void ara(QLineEdit *kutu);
    qint64 seciliSiparis() const;   // islemID, 0 when the list is empty
    // Marks the selected order paid or delivered through `islem` and shows its answer.
    void durumuIsaretle(bool (*islem)(const QSqlDatabase &, qint64, const siparistakip::Onay &));

    QSqlDatabase m_db;
    QPointer<satis::SatisOturumu> m_oturum;
    gecmis::GecmisModeli *m_model = nullptr;
    bool m_temizleniyor = false;
    int m_ozetSurumu = 0;   // counts the summaries shown, so a late opening one does not overwrite

    QTableView *m_grid = nullptr;
    QLineEdit *m_edit1 = nullptr;
    QLineEdit *m_edit2 = nullptr;
    QLineEdit *m_edit3 = nullptr;
    QDateEdit *m_tarih1 = nullptr;
    QDateEdit *m_tarih2 = nullptr;
    QLabel *m_label9 = nullptr;
    QLabel *m_label12 = nullptr;
    QLabel *m_label13 = nullptr;
    QMenu *m_popup = nullptr;
};

} // namespace kasa
