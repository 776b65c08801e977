#pragma once
// The report designer: the page with its bands drawn as they will print, objects selected,
// moved and resized with the mouse or the arrow keys, their properties edited in a side panel,
// text objects and lines added and deleted, band heights changed, every change undoable, and
// the layout saved to or opened from a ".fr3" template. It edits the layout of the Rapor it is
// given, in memory; QtYazici::tasarla opens it modally.
#include "report/rapor.h"
#include "report/yazici.h"
#include "ui/report/rapordiyaloglari.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace kasa::rapor {

// The drawing surface of the designer.
class TasarimAlani : public QWidget {
    Q_OBJECT
public:
    explicit TasarimAlani(Yerlesim &yerlesim, QWidget *ust = nullptr);

    double pikselMm() const { return m_k; }
    void setPikselMm(double k);
    // Where a band's body and an object lie on the widget, in pixels.
    QRectF bantAlani(int bant) const;
    QRectF nesneAlani(int bant, int nesne) const;

    int seciliBant() const { return m_bant; }
    int seciliNesne() const { return m_nesne; }   // -1: the band itself, or nothing
    void sec(int bant, int nesne);
    // Call after the layout changed from outside (undo, open, panel edits).
    void yenile();

    static constexpr int Kenar = 16;          // px around the page
    static constexpr int SeritYuksekligi = 16; // px of the title strip above each band
    static constexpr double Izgara = 0.5;     // mm: mouse moves snap to it; one arrow key step

signals:
    void secimDegisti();
    // Emitted before a change, so the designer can keep the layout for undo. Changes with the
    // same key in a row (one drag, one run of key presses) make one undo step.
    void degisecek(const QString &anahtar);
    void degisti();
    void silmeIstendi();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    enum class Surukleme { Yok, Tasi, Boyutlandir, BantBoyu };
    QList<double> bantUstleri() const;          // px top of every band body
    int tutamac(const QPointF &p) const;        // handle of the selected object under p, or -1
    QList<QRectF> tutamaclar(const QRectF &r) const;
    QPair<int, int> nesneBul(const QPointF &p) const;
    int bantKenari(const QPointF &p) const;     // band whose bottom edge is under p, or -1
    int bantBul(const QPointF &p) const;
    Nesne *secili();
    void sinirla(Nesne &n, const Bant &b) const;
    void boyutGuncelle();

    Yerlesim &m_y;
    double m_k = 4.0;
    int m_bant = -1;
    int m_nesne = -1;
    Surukleme m_surukleme = Surukleme::Yok;
    int m_tutamac = -1;
    QPointF m_basNokta;
    QRectF m_basAlan;
    double m_basBantBoyu = 0;
    bool m_surukledi = false;
    int m_adimNo = 0;   // numbers drags so each makes its own undo step
};

class RaporTasarimci : public QDialog {
    Q_OBJECT
public:
    // `onizleyici` shows the preview of the layout being edited; may be null.
    RaporTasarimci(Rapor &rapor, RaporDiyaloglari &diyaloglar, Yazici *onizleyici, QWidget *ust = nullptr);

    TasarimAlani *alan() const { return m_alan; }
    Nesne *seciliNesne();
    Bant *seciliBant();
    bool degistiMi() const { return m_degisti; }
    int geriAlmaAdimi() const { return int(m_gecmis.size()); }

public slots:
    void geriAl();
    void metinEkle();
    void cizgiEkle();
    void sil();
    void kaydet();
    void ac();
    void onizle();

private:
    void oncesiniKaydet(const QString &anahtar);
    void paneliDoldur();
    template <typename F>
    void nesneyiDegistir(const QString &ozellik, F degistir);
    void nesneEkle(Nesne n);

    Rapor &m_rapor;
    RaporDiyaloglari &m_diyaloglar;
    Yazici *m_onizleyici;
    QList<Yerlesim> m_gecmis;
    QString m_sonAnahtar;
    bool m_degisti = false;
    bool m_dolduruluyor = false;

    TasarimAlani *m_alan;
    QScrollArea *m_kaydirma;
    QPushButton *m_ac, *m_kaydet, *m_geriAl, *m_metinEkle, *m_cizgiEkle, *m_sil, *m_onizle, *m_kapat;
    QLabel *m_seciliAd, *m_durum;
    QPlainTextEdit *m_metin;
    QDoubleSpinBox *m_punto, *m_x, *m_y, *m_genislik, *m_yukseklik, *m_bantYuksekligi;
    QCheckBox *m_kalin, *m_cerceveSol, *m_cerceveUst, *m_cerceveSag, *m_cerceveAlt;
    QComboBox *m_yatay, *m_dikey, *m_bicim, *m_uzama;
    QWidget *m_nesnePaneli, *m_metinPaneli;
};

} // namespace kasa::rapor
