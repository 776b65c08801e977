#pragma once
// The modal preview of a report: pages, zoom, page navigation, find, print, PDF.
// QtYazici::onizle opens it with exec(); tests build it directly and press its buttons.
// A streaming report (Rapor::akisli) shows its first page at once; the rest is laid out a few
// pages at a time while the preview is idle, and at once as far as a page the user asks for.
#include "report/rapor.h"
#include "report/yazici.h"
#include "ui/report/rapordiyaloglari.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTimer;

namespace kasa::rapor {

// Draws one page of the report, and marks the texts a search found.
class OnizlemeSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit OnizlemeSayfasi(QWidget *ust = nullptr);
    void goster(const HazirSayfa &sayfa, double pikselMm);
    void setVurgular(const QList<QRectF> &alanlarMm, const QRectF &seciliMm);
    // Device pixels per millimetre at 100 %.
    double temelPikselMm() const;
    // The page's top left in widget coordinates.
    static constexpr int Kenar = 12;
    bool boyandiMi() const { return m_boyandi; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    HazirSayfa m_sayfa;
    double m_pikselMm = 4;
    bool m_boyandi = false;   // painted at least once
    QList<QRectF> m_vurgular;
    QRectF m_secili;
};

class RaporOnizleme : public QDialog {
    Q_OBJECT
public:
    RaporOnizleme(Rapor &rapor, Yazici &yazici, RaporDiyaloglari &diyaloglar, QWidget *ust = nullptr);

    int sayfaNo() const { return m_sayfa; }   // from 0
    int sayfaSayisi() const;   // laid out so far
    bool sayfalarTamam() const;
    double yakinlastirma() const { return m_yakinlastirma; }   // 1.0 = 100 %
    int bulunanSayisi() const { return int(m_bulunanlar.size()); }   // found so far
    int seciliBulunan() const { return m_seciliBulunan; }       // -1: none
    // Whether the search has gone over every page (a long report's goes on while idle).
    bool aramaTamamMi() const { return m_arananSayfa < 0; }

public slots:
    void sayfayaGit(int sayfa);
    void yakinlastirmaAyarla(double oran);
    void bul();
    void yazdir();
    void pdfKaydet();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void yenile();
    void durumuGoster();   // page count, page box and buttons
    void arkaPlandaIlerle();
    bool sonrakiSayfadaAra();   // false once every page has been searched
    void bulunaniGoster();
    void bulunanMetni();
    void hatalariGoster();
    void yakinlastirmaSecildi(int indeks);
    double sigdirmaOrani(bool tumSayfa) const;

    Rapor &m_rapor;
    Yazici &m_yazici;
    RaporDiyaloglari &m_diyaloglar;
    int m_sayfa = 0;
    double m_yakinlastirma = 1.0;
    int m_sigdirma = 0;   // 0: fixed zoom, 1: page width, 2: whole page
    QString m_arananMetin;
    QList<QPair<int, int>> m_bulunanlar;   // (page, object)
    int m_seciliBulunan = -1;
    int m_arananSayfa = -1;        // the next page to search; -1: every page searched
    bool m_bulBekliyor = false;    // "Bul" waits for a match the search has not reached yet

    QPushButton *m_yazdir, *m_pdf, *m_ilk, *m_onceki, *m_sonraki, *m_son, *m_bul, *m_kapat;
    QPushButton *m_yakin, *m_uzak;
    QSpinBox *m_sayfaKutusu;
    QLabel *m_sayfaSayisi, *m_bulunan, *m_hatalar, *m_durum;
    QComboBox *m_yakinlastirmaKutusu;
    QLineEdit *m_arama;
    QScrollArea *m_kaydirma;
    QTimer *m_arkaPlan;
    OnizlemeSayfasi *m_gorunum;
};

} // namespace kasa::rapor
