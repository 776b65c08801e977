#pragma once
// The main window and sale screen: a view on the sale session.  It builds the controls,
// forwards presses to the session and redraws what the session says changed.  Every other
// window is opened from here, gets from here what it needs of the sale, and disables it while
// open.
#include "core/money.h"
#include "services/sale/satisoturumu.h"
#include "ui/calistir.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSqlDatabase>
#include <QVector>
#include <memory>

class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QTableView;
class QTimer;

namespace kasa {
class TFormCARI_LISTESI;
namespace rapor {
class Rapor;
class Yazici;
}

class TMdiForm : public QMainWindow {
    Q_OBJECT
public:
    struct Secenekler {
        bool sifreEkrani = true;       // show the start-up password screen on first show
        bool olcekle = true;           // scale to the screen width
    };
    explicit TMdiForm(const QSqlDatabase &db, Secenekler opts, QWidget *parent = nullptr);
    explicit TMdiForm(const QSqlDatabase &db, QWidget *parent = nullptr) : TMdiForm(db, Secenekler{}, parent) {}
    ~TMdiForm() override;

    QSqlDatabase db() const { return m_db; }
    // The sale this screen shows.
    satis::SatisOturumu *oturum() const { return m_oturum; }

    // Routines other windows call.
    void GunlukToplamlariGuncelle();
    // Reads the basket and its total again (after a restore from a backup).
    void SepetToplaminiHesapla();
    static QString SurumNo();
    void GuncellemeKontrol(const QString &appName);
    // Rebuilds the quick buttons from the catalogue (after the catalogue window closes).
    void hizliButonlariOlustur();
    // Re-lays the visible quick buttons (the operation search hides some).
    void hizliButonlariYerlestir();
    // Business name into the caption and the status bar.
    void basligiGuncelle();
    // Shows or hides the customer note banner and its blink timer.
    void musteriNotuGoster(const QString &note);
    // Applies the password screen's sizing rule to the bottom-bar buttons.
    void altDugmeleriBoyutla();
    // Reads the quick-button layout from the settings again and rebuilds the buttons (the
    // catalogue window calls it when it closes).
    void hizliButonlariYenidenKur();
    // The operation search: shows the quick buttons whose caption contains the text, laid out
    // one after another.
    void hizliButonlariSuz(const QString &text);

    // Order entry.
    void ButtonYapilacakClick(QPushButton *dugme);   // a quick button
    void Button26Click();                             // "Satır Sil"
    void Button27Click();                             // "Satır Miktar"
    void Button28Click();                             // "Satır Fiyat"
    void Button29Click();                             // "Belge İptal"
    // Picks a customer for the sale (the session's musteriSec) and says why when it is refused:
    // name, telephone, the note banner and the Panel28 figures follow.  False when refused or
    // not found.
    bool musteriyiYerlestir(qint64 musteriNo, bool sabitBicim);
    // Opens the customer list, its pick going onto this sale; a name or telephone runs that
    // search in it.  Closed, it gives the focus back to the name field.
    TFormCARI_LISTESI *musteriListesiniAc(const QString &ad = QString(), const QString &telefon = QString());
    void musteriAdiylaAra();       // Enter in comboMusteriAdi
    void telefonlaAra();           // Enter in Edit5

    // Completing an order.
    void Button3Click();                              // "Kaydet"
    void Button38Click();                             // "Son Fişi Yazdır"

    // The order receipts' report objects (a template loaded into one stays until the next) and
    // the printer they go through: the program's own unless another is set (tests record).
    rapor::Rapor &frxUretimHizmetFormu() const { return m_oturum->birinciFis(); }
    rapor::Rapor &frxUretimHizmetFormu2() const { return m_oturum->ikinciFis(); }
    rapor::Yazici &yazici() const;
    void setYazici(rapor::Yazici *y);   // nullptr: the program's own
    // Where the customer reports opened from here go: the printer set here, else the customer
    // windows' own.
    rapor::Yazici &musteriYazicisi() const;
    // "Veritabanı yedekle".
    void veritabaniYedekle();

    Money SepetToplami() const { return m_oturum->sepetToplami(); }
    const QVector<double> &SutunYuzdeleri() const { return m_sutunYuzdeleri; }
    QList<QPushButton *> hizliButonlar() const { return m_hizliButonlar; }
    sepet::SepetModeli *sepetModeli() const { return m_oturum->sepet(); }

    int sutunSayisi() const { return m_sutunSayisi; }
    int yaziBoyutu() const { return m_yaziBoyutu; }

signals:
    // Emitted with the customer-check result of "Ödeme Al", "Ödeme Yap", "Detaylı Ekstre"
    // once the check has passed; the windows they open are wired here as they are built.
    void musteriKontroluGecti(const QString &dugme);
    // A customer search found several customers: the customer list window opens with the name
    // (name search) or the telephone (telephone search) and runs that search.
    void musteriListesiIstendi(const QString &ad, const QString &telefon);
    // The window was closed ("ÇIKIŞ" or its close box): the program ends.
    void kapandi();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    void arayuzuKur();
    void menuleriKur();
    void baglantilariKur();
    void girisAlanlariniKur();
    void olustur();                       // the creation steps after the controls exist
    void sutunGenislikleriniAyarla();
    void musteriKontroluIleAc(QPushButton *b);
    void hata(const QString &text);
    // Shows what an operation of the session came to (nothing when done, nor for a refusal
    // that has nothing to say); true when it was done.
    template <class T>
    bool goster(const Sonuc<T> &r)
    {
        if (!r && r.mesaj().isEmpty())
            return false;
        return kasa::goster(this, r);
    }
    // Redraws the parts of the screen the session says changed.
    void ciz(satis::SatisOturumu::Bolumler b);
    void sonSatiraGit();
    void hizliButonlariDiz(bool boyutla);
    qint64 gecerliSatirId() const;
    void tutarGirAc(bool miktar);
    void katalogPenceresiniAc();

    QSqlDatabase m_db;
    Secenekler m_opts;
    satis::SatisOturumu *m_oturum = nullptr;
    bool m_ilkGosterim = true;
    bool m_sutunlarHazir = false;
    bool m_adYaziliyor = false;      // the name field is being typed into (the caret stays at the end)
    QString m_gosterilenNot;         // the note the banner shows
    int m_sutunSayisi = 6;
    int m_yaziBoyutu = 8;
    QVector<double> m_sutunYuzdeleri;
    QList<QPushButton *> m_hizliButonlar;
    std::unique_ptr<rapor::Yazici> m_qtYazici;
    rapor::Yazici *m_yazici = nullptr;

    // Controls that the routines touch often; all others are found by objectName.
    QWidget *m_scrollIcerik = nullptr;
    QScrollArea *m_scrollBox = nullptr;
    QTableView *m_grid = nullptr;
    QLineEdit *m_edit1 = nullptr;
    QLineEdit *m_edit2 = nullptr;
    QLineEdit *m_edit5 = nullptr;
    QLineEdit *m_edit26 = nullptr;
    QLineEdit *m_siparisNotu = nullptr;
    QLineEdit *m_sEdit1 = nullptr;
    QComboBox *m_combo = nullptr;
    QDateEdit *m_teslim = nullptr;
    QWidget *m_panel28 = nullptr;
    QLabel *m_label17 = nullptr;
    QLabel *m_label18 = nullptr;
    QPushButton *m_button3 = nullptr;
    QLabel *m_label14 = nullptr;
    QLabel *m_sLabelFX2 = nullptr;
    QFrame *m_sPanel2 = nullptr;
    QLabel *m_cariUyari = nullptr;
    QLabel *m_cariUyariResim = nullptr;
    QFrame *m_panel7 = nullptr;
    QMenu *m_menuAyarlar = nullptr;
    QMenu *m_menuRaporlar = nullptr;
    QTimer *m_timer2 = nullptr;
};

} // namespace kasa
