#pragma once
// The customer finance screen: customers with their balances, the selected customer's
// movements, and from there collections, payments, the statement, reports and the blacklist.
#include "ui/customers/cari_ortak.h"

#include <QSqlDatabase>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QMenu;
class QTableView;

namespace kasa {
namespace musteriler { class MusteriListesi; }
namespace cari { class HareketListesi; }

class TformAylikOdemeler3 : public QWidget {
    Q_OBJECT
public:
    struct Secenekler {
        bool olcekle = true;
    };
    explicit TformAylikOdemeler3(const QSqlDatabase &db, Secenekler opts, QWidget *parent = nullptr);
    explicit TformAylikOdemeler3(const QSqlDatabase &db, QWidget *parent = nullptr)
        : TformAylikOdemeler3(db, Secenekler{}, parent) {}
    ~TformAylikOdemeler3() override;

    // The customer of the current row: 0 and "" when the list is empty.
    qint64 seciliMusteriNo() const;
    QString seciliMusteriAdi() const;

    musteriler::MusteriListesi *musteriListesi() const { return m_musteriler; }

    // The user the collections and payments booked from here carry (the opener's).
    void setKullanici(const QString &ad, const QString &tip);
    QString kullaniciAdi() const { return m_kullaniciAdi; }
    QString kullaniciTipi() const { return m_kullaniciTipi; }
    // The collection, payment and statement windows this screen and its statement have open.
    AcikPencereler &acikPencereler() { return m_acik; }
    cari::HareketListesi *hareketListesi() const { return m_hareketler; }

    // Shows the one customer of a number (after a collection was deleted from the statement).
    void musteriyeSuz(qint64 musteriNo);
    // Runs the list again without its filter, keeping the selected customer, and reloads the
    // movements (after a collection, payment or cancellation).
    void listeyiYenile();

    // Handlers, by control.
    void BitBtn1Click();   // "CARİ SİL"
    void BitBtn2Click();   // "TAHSİLAT (AL)"
    void BitBtn3Click();   // "ÖDEME (VER)"
    void BitBtn5Click();   // "EXCEL": the Excel menu (export, import)
    void BitBtn6Click();   // "CARİ EKSTRE (DETAY)"
    void BitBtn10Click();  // all customers again
    void BitBtn7Click();   // the customer's collection-payment report
    void F1Click();        // the receipt of the current sale movement
    void karaListe(bool al);   // puts the customer on the blacklist (true) or takes them off

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void musteriDegisti();
    void ekstreAc(bool bosKontrolu);
    void ilkSatiraGit();
    void hata(const QString &m);
    void sutunlariBoyutla();

    QSqlDatabase m_db;
    QLineEdit *m_musteriAdi = nullptr;
    QLineEdit *m_edit4 = nullptr;
    QLabel *m_lBorc = nullptr;
    QTableView *m_grid1 = nullptr;
    QTableView *m_grid2 = nullptr;
    QMenu *m_popup1 = nullptr;
    QMenu *m_popup2 = nullptr;
    musteriler::MusteriListesi *m_musteriler = nullptr;
    cari::HareketListesi *m_hareketler = nullptr;
    bool m_ilkGosterim = true;
    QList<QMetaObject::Connection> m_pencereBaglantilari;
    AcikPencereler m_acik;
    QString m_kullaniciAdi;
    QString m_kullaniciTipi;
};

} // namespace kasa
