#pragma once
// The customer account statement: a customer's movements, filtered by date, printed,
// exported to a spreadsheet; collections opened to view or delete, collections and payments
// cancelled.
#include "storage/cari.h"
#include "ui/calistir.h"
#include "ui/customers/cari_ortak.h"

#include <QDateEdit>
#include <QPointer>
#include <QSqlDatabase>
#include <QWidget>
#include <optional>

class QLabel;
class QMenu;
class QTableView;

namespace kasa {

class TformAylikOdemeler3;

// A date picker that shows nothing until it is clicked, and so counts as empty.
class BosTarihSecici : public QDateEdit {
    Q_OBJECT
public:
    explicit BosTarihSecici(QWidget *parent = nullptr);
    bool bos() const { return m_bos; }
    void doldur();       // shows its date from now on
protected:
    QString textFromDateTime(const QDateTime &dt) const override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
private:
    bool m_bos = true;
};

class TFormCariHesapEkstresi3 : public QWidget {
    Q_OBJECT
public:
    // `finans` is the finance screen it was opened from (its list is refreshed after a change);
    // may be null.
    TFormCariHesapEkstresi3(const QSqlDatabase &db, qint64 musteriNo, const QString &musteriAdi,
                            TformAylikOdemeler3 *finans = nullptr, QWidget *parent = nullptr);
    ~TFormCariHesapEkstresi3() override;

    qint64 musteriNo() const { return m_musteriNo; }
    cari::HareketListesi *liste() const { return m_liste; }

    void BitBtn4Click();   // "Filtre"
    void BitBtn1Click();   // "Raporla"
    void BitBtn3Click();   // "Excel"
    void S1Click();        // "Sil"
    void gridCiftTik();    // open the current movement

signals:
    // A collection, payment or its cancellation changed the customer's account.
    void hesapDegisti(qint64 musteriNo);

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void listele();
    void toplamlariYaz();
    void sutunlariBoyutla();
    void hata(const QString &m);
    // The date pickers by the keys of the date checks' refusals.
    Alanlar tarihAlanlari() const;
    // The finance screen's record of open windows; this window's own without one.
    AcikPencereler &acik();

    QSqlDatabase m_db;
    AcikPencereler m_kendiAcik;
    qint64 m_musteriNo;
    QString m_musteriAdi;
    QPointer<TformAylikOdemeler3> m_finans;
    std::optional<cari::Aralik> m_aralik;
    BosTarihSecici *m_tarih1 = nullptr;
    BosTarihSecici *m_tarih2 = nullptr;
    QTableView *m_grid = nullptr;
    QMenu *m_popup = nullptr;
    QLabel *m_label6 = nullptr;
    QLabel *m_label7 = nullptr;
    QLabel *m_label9 = nullptr;
    cari::HareketListesi *m_liste = nullptr;
    bool m_ilkGosterim = true;
};

} // namespace kasa
