/*
 * Declares the expense window: a top-level QWidget holding a copy of the database handle, the
 * form, total and range widgets, and the grid's model. The click handlers are public methods wired
 * in the constructor; eventFilter delivers the label clicks and the grid's right clicks.
 */
#pragma once
// "Masraflar & Giderler": books the shop's expenses and lists them with their totals.
#include <QSqlDatabase>
#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTableView;

namespace kasa {
namespace masraflar { class MasrafModeli; }

class TFormMasraflarGiderler : public QWidget {
    Q_OBJECT
public:
    explicit TFormMasraflarGiderler(const QSqlDatabase &db, QWidget *parent = nullptr);

    void BitBtn1Click();          // "Masraf & Gideri Kaydet"
    void BtnZamanagoreClick();    // "Filtrele"
    void BitBtn3Click();          // "Yenile"
    void BitBtn2Click();          // "RAPORLA"
    void S1Click();               // "Sil"
    void LabelGunlukClick();
    void LabelAylikClick();       // also Label6

    // Returns the grid's model, or null when its creation in the constructor failed.
    masraflar::MasrafModeli *tableMasraflarGiderler() const { return m_model; }

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void toplamlariHesapla();
    void sutunGenislikleri();

    QSqlDatabase m_db;
    // A child of the window; null until the constructor's load succeeds.
    masraflar::MasrafModeli *m_model = nullptr;
    QLineEdit *m_adi = nullptr;
    QPlainTextEdit *m_aciklama = nullptr;
    QLineEdit *m_miktar = nullptr;
    QLabel *m_gunluk = nullptr;
    QLabel *m_aylik = nullptr;
    QLabel *m_label6 = nullptr;
    QLabel *m_label7 = nullptr;
    QDateEdit *m_tarih1 = nullptr;
    QDateEdit *m_tarih2 = nullptr;
    QTableView *m_grid = nullptr;
    QMenu *m_popup = nullptr;
};

} // namespace kasa
