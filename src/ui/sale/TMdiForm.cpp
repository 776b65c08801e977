/*
 * Builds and runs the main sale window: customer name and phone fields, the basket grid, quick
 * operation buttons, the order entry fields, today's and the customer's totals, and the buttons
 * and menus that open other windows. The window holds no sale state of its own. Typed values are
 * handed to a satis::SatisOturumu, and its degisti signal calls ciz with flags naming which parts
 * to redraw. Results come back as Sonuc values and are shown through goster; set-up failures are
 * shown from a zero-length timer once the window is up. The constructor's order matters: widgets
 * first, then the menus and connections that find them by object name, then the settings and the
 * first load.
 */
#include "ui/sale/TMdiForm.h"

#include "core/ayarlar.h"
#include "core/clock.h"
#include "core/olcek.h"
#include "core/surum.h"
#include "core/turkce.h"
#include "services/sale/anaekran.h"
#include "services/sale/islemkatalogu.h"
#include "report/rapor.h"
#include "services/sale/siparisgirisi.h"
#include "storage/hata.h"
#include "storage/isletme.h"
#include "storage/sepet.h"
#include "ui/admin/TFormGUVENLIK.h"
#include "ui/admin/TformSifreDegisimi.h"
#include "ui/customers/cari_acilis.h"
#include "ui/customers/TFormCARI_LISTESI.h"
#include "ui/customers/cari_yazici.h"
#include "ui/diyalog.h"
#include "ui/dugmeler.h"
#include "ui/ilerlemepenceresi.h"
#include "ui/money/TFormMasraflarGiderler.h"
#include "ui/orders/TFormTeslim.h"
#include "ui/orders/TFormUretimiptal.h"
#include "ui/orders/TFormUrunHazir.h"
#include "ui/menuerisimi.h"
#include "ui/pencere.h"
#include "ui/reports/TFormAnaliz.h"
#include "ui/reports/TFormAylikRapor.h"
#include "ui/report/qtyazici.h"
#include "ui/sale/TFormTUTARGIR.h"
#include "ui/sale/izgara.h"
#include "ui/report/tformtasarimdizayn.h"
#include "ui/sale/tusfiltresi.h"
#include "ui/sarilandugme.h"
#include "ui/admin/TFormYapilacakIslemler.h"
#include "ui/admin/geriyukleme.h"
#include "ui/settings/TFormIsYeriAyari.h"
#include "ui/update/guncellemekontrol.h"
#include "ui/tema.h"
#include "services/admin/yedekleme.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

namespace kasa {
namespace {

// Captions are written with Windows line breaks ("\r\n"); Qt breaks a line at "\n".
QString satir(const char *s) { return QString::fromUtf8(s).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// Creates a label whose caption has its "\r\n" breaks turned into "\n"; the object name is set
// only when one is given, so lookups by name find only the labels that were given one.
QLabel *etiket(QWidget *parent, const char *caption, const char *name = nullptr)
{
    auto *l = new QLabel(satir(caption), parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Creates a named line edit with an accessible name and a 36-pixel minimum height, which callers
// may raise afterwards.
QLineEdit *alan(QWidget *parent, const char *name, const QString &accessible)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setAccessibleName(accessible);
    e->setMinimumHeight(36);
    return e;
}

// Creates a named frame and marks it with a dynamic "panel" property that style sheets or code can
// test.
QFrame *panel(QWidget *parent, const char *name)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setProperty("panel", true);
    return f;
}

// Creates the thin vertical rule, fixed at 2 pixels wide, that sits between the bottom-strip
// buttons.
QFrame *ayirici(QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setFrameShape(QFrame::VLine);
    f->setFixedWidth(2);
    return f;
}

// The banner picture: a warning stripe drawn once, stretched over the banner.
QPixmap uyariResmi()
{
    // Draws a 64×16 yellow tile with black parallelograms 8 pixels wide, spaced 16 pixels apart
    // and leaning right; the label that shows it stretches it over the banner.
    QPixmap p(64, 16);
    p.fill(QColor(255, 210, 0));
    QPainter g(&p);
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::black);
    for (int x = -16; x < 64; x += 16)
        g.drawPolygon(QPolygon({QPoint(x, 16), QPoint(x + 8, 16), QPoint(x + 16, 0), QPoint(x + 8, 0)}));
    return p;
}

} // namespace

// Each set-up step depends on the one before it: menuleriKur and baglantilariKur find buttons and
// actions by the object names arayuzuKur and menuleriKur gave them, and olustur needs the session,
// the widgets and the connections to be in place.
TMdiForm::TMdiForm(const QSqlDatabase &db, Secenekler opts, QWidget *parent)
    : QMainWindow(parent), m_db(db), m_opts(opts)
{
    setObjectName(QStringLiteral("TMdiForm"));
    // Closing the window does not delete it; closeEvent emits kapandi, and the owner of the object
    // decides what happens next.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The session is a child of the window, so it is destroyed with the window.
    m_oturum = new satis::SatisOturumu(db, this);
    // At this point no printer has been injected, so yazici() creates the default QtYazici;
    // setYazici hands the session a different one later.
    m_oturum->setYazici(&yazici());
    arayuzuKur();
    menuleriKur();
    baglantilariKur();
    girisAlanlariniKur();
    olustur();
}

TMdiForm::~TMdiForm() = default;

// Builds the whole widget tree and keeps in members the widgets that later code reads or redraws;
// buttons are looked up later by object name, so each name must stay unique within the window.
void TMdiForm::arayuzuKur()
{
    auto *merkez = new QWidget(this);
    merkez->setObjectName(QStringLiteral("merkez"));
    setCentralWidget(merkez);
    auto *kok = new QVBoxLayout(merkez);
    kok->setContentsMargins(4, 4, 4, 0);
    kok->setSpacing(4);

    // Customer note banner.
    m_sPanel2 = panel(merkez, "sPanel2");
    m_sPanel2->setMinimumHeight(40);
    {
        auto *grid = new QGridLayout(m_sPanel2);
        grid->setContentsMargins(0, 0, 0, 0);
        m_cariUyariResim = new QLabel(m_sPanel2);
        m_cariUyariResim->setObjectName(QStringLiteral("cariUyariResim"));
        m_cariUyariResim->setPixmap(uyariResmi());
        m_cariUyariResim->setScaledContents(true);
        m_cariUyari = new QLabel(QStringLiteral("MÜŞTERİ NOTU"), m_sPanel2);
        m_cariUyari->setObjectName(QStringLiteral("cariUyari"));
        m_cariUyari->setAccessibleName(QStringLiteral("MÜŞTERİ NOTU"));
        m_cariUyari->setAlignment(Qt::AlignCenter);
        m_cariUyari->setWordWrap(true);
        m_cariUyari->setStyleSheet(QStringLiteral("background-color: red; color: white; font-weight: bold; padding: 4px;"));
        // The note in the middle column: as wide as it needs, no wider than the banner, and as
        // tall as its wrapped lines need; the picture shows on both sides.
        grid->addWidget(m_cariUyariResim, 0, 0, 1, 3);
        grid->addWidget(m_cariUyari, 0, 1);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(2, 1);
    }
    m_sPanel2->hide();
    kok->addWidget(m_sPanel2);

    // Top bar, buttons against the right edge.
    auto *sPanel4 = panel(merkez, "sPanel4");
    {
        auto *h = new QHBoxLayout(sPanel4);
        h->setContentsMargins(4, 4, 4, 4);
        h->addStretch(1);
        // The stretch added first pushes these buttons to the right edge, and they appear left to
        // right in the order listed.
        for (auto [name, cap] : {std::pair{"sButton6", "CARİ MÜŞTERİ"}, {"sButton5", "MASRAF GİDER"},
                                 {"sButton4", "RAPORLAR"}, {"sButton3", "AYARLAR"}, {"sButton2", "İPTAL FİŞLER"},
                                 {"sButton1", "ÇIKIŞ"}}) {
            auto *b = dugme<SarilanDugme>(sPanel4, name, cap, 48);
            b->setMinimumWidth(120);
            h->addWidget(b);
        }
    }
    kok->addWidget(sPanel4);

    auto *govde = new QHBoxLayout;
    govde->setSpacing(6);
    kok->addLayout(govde, 1);

    // Left column.
    auto *sol = new QVBoxLayout;
    // The left column takes 11 and the right column 9 parts of the spare width, about 55% against
    // 45%.
    govde->addLayout(sol, 11);
    {
        auto *musteri = new QHBoxLayout;
        auto *adKutu = new QVBoxLayout;
        adKutu->addWidget(etiket(merkez, "MÜŞTERİ ADI SOYADI"));
        auto *adSatir = new QHBoxLayout;
        adSatir->addWidget(dugme<SarilanDugme>(merkez, "Button25", "Müşteri\r\nListesi", 44));
        auto *combo = new QComboBox(merkez);
        combo->setObjectName(QStringLiteral("comboMusteriAdi"));
        combo->setAccessibleName(QStringLiteral("MÜŞTERİ ADI SOYADI"));
        combo->setEditable(true);
        // NoInsert keeps Enter from adding the typed name to the list; Enter is also caught in
        // eventFilter and runs the name search.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMinimumHeight(44);
        // A long name in the list must not widen the window.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(8);
        // The typed name is capped at 50 characters.
        combo->lineEdit()->setMaxLength(50);
        m_combo = combo;
        adSatir->addWidget(combo, 1);
        adKutu->addLayout(adSatir);
        musteri->addLayout(adKutu, 3);

        auto *panel21 = new QWidget(merkez);
        panel21->setObjectName(QStringLiteral("Panel21"));
        auto *telKutu = new QVBoxLayout(panel21);
        telKutu->setContentsMargins(0, 0, 0, 0);
        telKutu->addWidget(etiket(panel21, "TELEFON"));
        auto *telSatir = new QHBoxLayout;
        auto *edit5 = alan(panel21, "Edit5", QStringLiteral("TELEFON"));
        // The phone field starts with "05" and holds at most 11 characters, leaving room for nine
        // more digits.
        edit5->setText(QStringLiteral("05"));
        edit5->setMaxLength(11);
        m_edit5 = edit5;
        edit5->setMinimumHeight(44);
        // Room for a whole number (eleven digits) on every screen.
        edit5->setMinimumWidth(edit5->fontMetrics().horizontalAdvance(QStringLiteral("05555555555")) + 16);
        telSatir->addWidget(edit5, 1);
        // A button with no action, kept where the layout has it.
        auto *b1 = dugme<SarilanDugme>(panel21, "Button1", "Kaydet", 44);
        b1->setAccessibleName(QStringLiteral("Kaydet (telefon)"));
        telSatir->addWidget(b1);
        telKutu->addLayout(telSatir);
        musteri->addWidget(panel21, 2);
        sol->addLayout(musteri);
    }

    m_grid = new QTableView(merkez);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setAccessibleName(QStringLiteral("Sepet"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setDefaultSectionSize(36);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: #87ceeb; color: black; font-weight: bold; }"));
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The filter on the grid only matters for its Resize events, which make eventFilter recompute
    // the basket column widths.
    m_grid->installEventFilter(this);
    // Any key pressed on a selected cell starts editing it; the finished edit goes through the
    // editor callback set in olustur, which passes it to the session.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                            | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    sol->addWidget(m_grid, 1);

    {
        // Two rows so that the row fits a narrow screen: the note over quantity, discount and
        // delivery date, the total at the right over both.
        auto *giris = new QGridLayout;
        giris->setHorizontalSpacing(6);
        giris->setVerticalSpacing(4);
        giris->addWidget(etiket(merkez, "İŞLEM\r\nNOTU"), 0, 0);
        auto *not_ = alan(merkez, "SiparisNotu", QStringLiteral("İŞLEM NOTU"));
        not_->setMaxLength(255);
        m_siparisNotu = not_;
        not_->setMinimumWidth(120);
        // The note spans grid columns 1 to 3 on the first row, the same width as quantity, its
        // caption and discount below it.
        giris->addWidget(not_, 0, 1, 1, 3);
        // These captions may take two lines on a narrow screen.
        auto sarilan = [merkez](const char *caption) {
            QLabel *l = etiket(merkez, caption);
            l->setWordWrap(true);
            return l;
        };
        giris->addWidget(sarilan("İŞLEM MİKTARI : "), 1, 0);
        auto *e26 = alan(merkez, "Edit26", QStringLiteral("İŞLEM MİKTARI"));
        // The quantity starts at "1", so a quick button adds one unit unless the user types
        // another amount.
        e26->setText(QStringLiteral("1"));
        e26->setMaximumWidth(70);
        e26->setAlignment(Qt::AlignCenter);
        m_edit26 = e26;
        giris->addWidget(e26, 1, 1);
        giris->addWidget(sarilan("İNDİRİM : "), 1, 2);
        m_edit2 = alan(merkez, "Edit2", QStringLiteral("İNDİRİM"));
        m_edit2->setMinimumWidth(70);
        m_edit2->setMaximumWidth(130);
        m_edit2->setAlignment(Qt::AlignRight);
        giris->addWidget(m_edit2, 1, 3);
        giris->addWidget(sarilan("TESLİM TARİHİ : "), 1, 4);
        auto *dt = new QDateEdit(merkez);
        dt->setObjectName(QStringLiteral("DateTimePicker1"));
        dt->setAccessibleName(QStringLiteral("TESLİM TARİHİ"));
        dt->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        dt->setCalendarPopup(true);
        dt->setMinimumHeight(36);
        m_teslim = dt;
        giris->addWidget(dt, 1, 5);
        m_edit1 = alan(merkez, "Edit1", QStringLiteral("TOPLAM"));
        m_edit1->setReadOnly(true);
        m_edit1->setAlignment(Qt::AlignCenter);
        // The total starts as "0,00" in comma-decimal form; ciz replaces it with the session's
        // toplamMetni.
        m_edit1->setText(QStringLiteral("0,00"));
        m_edit1->setMinimumHeight(52);
        QFont f = m_edit1->font();
        f.setPointSizeF(f.pointSizeF() * 2);
        f.setBold(true);
        m_edit1->setFont(f);
        // The font is doubled and bold, and the minimum width fits "000.000,00" plus 16 pixels, so
        // a total with a six-digit whole part shows without clipping.
        m_edit1->setMinimumWidth(QFontMetrics(f).horizontalAdvance(QStringLiteral("000.000,00")) + 16);
        m_edit1->setStyleSheet(QStringLiteral("color: red;"));
        giris->addWidget(m_edit1, 0, 4, 1, 2);
        giris->setColumnStretch(1, 1);
        giris->setColumnStretch(3, 1);
        giris->setColumnStretch(5, 1);
        sol->addLayout(giris);
    }

    // Right column.
    auto *gb = new QGroupBox(QStringLiteral("İŞLEM SEÇİNİZ"), merkez);
    gb->setObjectName(QStringLiteral("GroupBox2"));
    govde->addWidget(gb, 9);
    {
        auto *v = new QVBoxLayout(gb);
        auto *ara = new QHBoxLayout;
        ara->addWidget(etiket(gb, "İşlem\r\nAra"));
        m_sEdit1 = alan(gb, "sEdit1", QStringLiteral("İşlem Ara"));
        ara->addWidget(m_sEdit1, 1);
        v->addLayout(ara);
        m_scrollBox = new QScrollArea(gb);
        m_scrollBox->setObjectName(QStringLiteral("ScrollBox1"));
        m_scrollBox->setAccessibleName(QStringLiteral("İşlemler"));
        // The content widget is not resized by the scroll area; hizliButonlariDiz sets its size to
        // the viewport width and the height of the lowest button.
        m_scrollBox->setWidgetResizable(false);
        m_scrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // With the vertical bar always shown, the viewport width that hizliButonlariDiz divides
        // does not change when the content height it sets makes scrolling necessary.
        m_scrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // The scroll area must be able to take focus, because eventFilter gives it focus when the
        // pointer enters a quick button.
        m_scrollBox->setFocusPolicy(Qt::StrongFocus);
        m_scrollIcerik = new QWidget;
        m_scrollIcerik->setObjectName(QStringLiteral("ScrollBox1Icerik"));
        m_scrollBox->setWidget(m_scrollIcerik);
        // The viewport is filtered for its resizes, which relay the buttons, and both the viewport
        // and the scroll area are filtered for wheel events.
        m_scrollBox->viewport()->installEventFilter(this);
        m_scrollBox->installEventFilter(this);
        v->addWidget(m_scrollBox, 1);
        auto *sPanel3 = panel(gb, "sPanel3");
        auto *h = new QHBoxLayout(sPanel3);
        h->setContentsMargins(2, 2, 2, 2);
        for (auto [name, cap] : {std::pair{"Button9", "Ödeme Al"}, {"Button8", "Ödeme Yap"}, {"Button7", "Analiz Rapor"},
                                 {"Button6", "Alacak Raporu"}, {"Button5", "Detaylı Ekstre"}})
            h->addWidget(dugme<SarilanDugme>(sPanel3, name, cap, 48));
        v->addWidget(sPanel3);
    }

    // Bottom bar.
    auto *panel3 = panel(merkez, "Panel3");
    {
        auto *h = new QHBoxLayout(panel3);
        h->setContentsMargins(2, 2, 2, 2);
        m_panel7 = panel(panel3, "Panel7");
        auto *h7 = new QHBoxLayout(m_panel7);
        h7->setContentsMargins(0, 0, 0, 0);
        h7->setSpacing(0);
        // The flag puts a separator before every button except the first, giving six rules between
        // seven buttons.
        bool ilk = true;
        for (auto [name, cap] : {std::pair{"Button26", "Satır\r\nSil"}, {"Button28", "Satır\r\nFiyat"},
                                 {"Button27", "Satır\r\nMiktar"}, {"Button29", "Belge\r\nİptal"},
                                 {"Button38", "Son Fişi\r\nYazdır"}, {"Button2", "Geçmiş\r\nKayıtlar"},
                                 {"sButton7", "Teslim Edilecekler"}}) {
            if (!ilk)
                h7->addWidget(ayirici(m_panel7));
            ilk = false;
            auto *b = dugme<SarilanDugme>(m_panel7, name, cap, 56);
            // An Ignored horizontal policy lets the button widths follow the caps set by
            // altDugmeleriBoyutla rather than the length of their captions.
            b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            h7->addWidget(b, 1);
        }
        // Resizing the strip recomputes the button caps, but only after the first show (see
        // eventFilter).
        m_panel7->installEventFilter(this);
        h->addWidget(m_panel7, 1);

        auto *panel26 = panel(panel3, "Panel26");
        auto *v26 = new QVBoxLayout(panel26);
        v26->setContentsMargins(4, 2, 4, 2);
        auto *l13 = etiket(panel26, "Bugün\r\nFiş Sayısı / Satış Tutarı", "Label13");
        l13->setAlignment(Qt::AlignCenter);
        v26->addWidget(l13);
        m_label14 = etiket(panel26, "0 / 0,00", "Label14");
        m_label14->setAccessibleName(QStringLiteral("Bugün Fiş Sayısı / Satış Tutarı"));
        m_label14->setAlignment(Qt::AlignCenter);
        QFont f = m_label14->font();
        f.setBold(true);
        m_label14->setFont(f);
        v26->addWidget(m_label14);
        h->addWidget(panel26);

        auto *panel28 = panel(panel3, "Panel28");
        auto *g28 = new QGridLayout(panel28);
        g28->setContentsMargins(4, 2, 4, 2);
        g28->addWidget(etiket(panel28, "Müşteri Detay Toplam"), 0, 0, 1, 2, Qt::AlignCenter);
        g28->addWidget(etiket(panel28, "Fiş Sayısı :"), 1, 0);
        m_label17 = etiket(panel28, "0", "Label17");
        m_label17->setAccessibleName(QStringLiteral("Fiş Sayısı"));
        g28->addWidget(m_label17, 1, 1);
        g28->addWidget(etiket(panel28, "Satış Tutarı :"), 2, 0);
        m_label18 = etiket(panel28, "0,00", "Label18");
        m_label18->setAccessibleName(QStringLiteral("Satış Tutarı"));
        g28->addWidget(m_label18, 2, 1);
        // The customer totals stay hidden until ciz finds a selected customer in the session.
        panel28->hide();
        m_panel28 = panel28;
        h->addWidget(panel28);

        auto *b3 = dugme<SarilanDugme>(panel3, "Button3", "Kaydet", 56);
        m_button3 = b3;
        b3->setMinimumWidth(140);
        QFont fb = b3->font();
        fb.setBold(true);
        // The Kaydet caption is bold and 1.4 times the normal point size.
        fb.setPointSizeF(fb.pointSizeF() * 1.4);
        b3->setFont(fb);
        h->addWidget(b3);
    }
    kok->addWidget(panel3);

    // Status bar.
    auto *sPanel1 = panel(merkez, "sPanel1");
    {
        auto *h = new QHBoxLayout(sPanel1);
        h->setContentsMargins(4, 2, 8, 2);
        m_sLabelFX2 = etiket(sPanel1, "FİRMA ADI", "sLabelFX2");
        m_sLabelFX2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_sLabelFX2->setWordWrap(true);   // a long business name takes a second line, not more width
        h->addWidget(m_sLabelFX2, 1);
    }
    kok->addWidget(sPanel1);

    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    // The timer drives the banner's blinking (see baglantilariKur); musteriNotuGoster starts it
    // only while a note is shown and stops it otherwise.
    m_timer2->setInterval(1247);
}

// Builds the settings and report menus. The object names given to the actions are how
// baglantilariKur finds them, so renaming an action here breaks its connection. The "&&" in a
// caption shows a single "&", because a single one would mark a keyboard shortcut.
void TMdiForm::menuleriKur()
{
    auto ekle = [](QMenu *m, const char *name, const QString &caption) {
        QAction *a = m->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    m_menuAyarlar = new QMenu(this);
    m_menuAyarlar->setObjectName(QStringLiteral("MenuAYARLAR"));
    ekle(m_menuAyarlar, "N2", QStringLiteral("Genel Ayarlar"));
    ekle(m_menuAyarlar, "MenuItem3", QStringLiteral("Fiş Tasarım Dizayn"));
    ekle(m_menuAyarlar, "YaplacaklemEkleSil1", QStringLiteral("Yapılacak İşlem Ekle Sil"));
    ekle(m_menuAyarlar, "V2", QStringLiteral("Veritabanı yedekle"));
    ekle(m_menuAyarlar, "YedektenGeriYukle1", QStringLiteral("Yedekten Geri Yükle"));
    ekle(m_menuAyarlar, "Gvenlik1", QStringLiteral("Güvenlik && Şifre"));
    m_menuRaporlar = new QMenu(this);
    m_menuRaporlar->setObjectName(QStringLiteral("MenuRAPORLAR"));
    ekle(m_menuRaporlar, "MenuItem6", QStringLiteral("Müşteriler Raporu"));
    ekle(m_menuRaporlar, "D1", QStringLiteral("Detaylı Analiz"));
    ekle(m_menuRaporlar, "T1", QStringLiteral("Telim Edilecekler"));

    // These two buttons are filtered so that a left mouse press opens their menu at the pointer
    // (see eventFilter).
    for (const char *name : {"sButton3", "sButton4"})
        findChild<QPushButton *>(QString::fromLatin1(name))->installEventFilter(this);
    menuyuDugmeyeBagla(findChild<QPushButton *>(QStringLiteral("sButton3")), m_menuAyarlar);
    menuyuDugmeyeBagla(findChild<QPushButton *>(QStringLiteral("sButton4")), m_menuRaporlar);
}

// Wires buttons and menu actions to their windows and handlers, and the session's signals to
// redrawing and error messages; every widget is found by the object name given in arayuzuKur or
// menuleriKur.
void TMdiForm::baglantilariKur()
{
    auto b = [this](const char *name) { return findChild<QPushButton *>(QString::fromLatin1(name)); };
    // Closing goes through closeEvent, which emits kapandi once the close is accepted.
    connect(b("sButton1"), &QPushButton::clicked, this, &QWidget::close);
    // The menus open on a left press (see eventFilter); a click from the keyboard or an
    // accessibility tool pops them up under the button instead.
    connect(b("sButton3"), &QPushButton::clicked, this,
            [this, b] { m_menuAyarlar->popup(b("sButton3")->mapToGlobal(QPoint(0, b("sButton3")->height()))); });
    connect(b("sButton4"), &QPushButton::clicked, this,
            [this, b] { m_menuRaporlar->popup(b("sButton4")->mapToGlobal(QPoint(0, b("sButton4")->height()))); });

    // These three buttons first ask the session to check the customer; if the check passes, the
    // button's object name is passed on through musteriKontroluGecti.
    for (const char *name : {"Button9", "Button8", "Button5"}) {
        QPushButton *btn = b(name);
        connect(btn, &QPushButton::clicked, this, [this, btn] { musteriKontroluIleAc(btn); });
    }

    connect(findChild<QAction *>(QStringLiteral("Gvenlik1")), &QAction::triggered, this, [this] {
        ikincilPencereAc(new TformSifreDegisimi(m_db), this);
    });
    connect(b("sButton5"), &QPushButton::clicked, this,
            [this] { ikincilPencereAc(new TFormMasraflarGiderler(m_db), this); });
    connect(b("Button7"), &QPushButton::clicked, this, [this] { ikincilPencereAc(new TFormAylikRapor(m_db), this); });
    connect(findChild<QAction *>(QStringLiteral("D1")), &QAction::triggered, this,
            [this] { ikincilPencereAc(new TFormAnaliz(m_db), this); });
    connect(findChild<QAction *>(QStringLiteral("N2")), &QAction::triggered, this, [this] {
        // The settings window gets a callback that refreshes the title and status bar once the
        // business name may have changed.
        ikincilPencereAc(new TFormIsYeriAyari(m_db, [this] { basligiGuncelle(); }), this);
    });
    connect(findChild<QAction *>(QStringLiteral("V2")), &QAction::triggered, this, &TMdiForm::veritabaniYedekle);
    connect(findChild<QAction *>(QStringLiteral("YedektenGeriYukle1")), &QAction::triggered, this,
            [this] { yedektenGeriYukle(this); });
    // The customer windows get the user and the printer from here, and the customer list a
    // way to put its pick on this sale.
    const auto kullanici = [this] { return m_oturum->kullanici(); };
    connect(b("sButton6"), &QPushButton::clicked, this,
            [this, kullanici] { caripencereleri::finansEkrani(this, m_db, kullanici()); });
    connect(b("Button25"), &QPushButton::clicked, this, [this] { musteriListesiniAc(QString(), QString()); });
    // The session's request is re-emitted as this window's own signal, and the next connection
    // answers it by opening the list, so outside code can connect to the same signal.
    connect(m_oturum, &satis::SatisOturumu::musteriListesiIstendi, this, &TMdiForm::musteriListesiIstendi);
    connect(this, &TMdiForm::musteriListesiIstendi, this,
            [this](const QString &ad, const QString &tel) { musteriListesiniAc(ad, tel); });
    // The name of the button that started the check decides which customer window
    // musteriKontrolundenSonra opens, for the customer currently selected in the session.
    connect(this, &TMdiForm::musteriKontroluGecti, this, [this, kullanici](const QString &d) {
        caripencereleri::musteriKontrolundenSonra(this, m_db, musteriYazicisi(), m_oturum->seciliMusteriNo(), kullanici(), d);
    });
    connect(b("Button6"), &QPushButton::clicked, this,
            [this] { caripencereleri::musteriBakiyeListesi(this, m_db, musteriYazicisi()); });
    connect(findChild<QAction *>(QStringLiteral("MenuItem6")), &QAction::triggered, this,
            [this] { caripencereleri::musteriBakiyeListesi(this, m_db, musteriYazicisi()); });

    connect(findChild<QAction *>(QStringLiteral("YaplacaklemEkleSil1")), &QAction::triggered, this,
            &TMdiForm::katalogPenceresiniAc);
    // The receipt designer, on the two order receipts as they are held now.
    connect(findChild<QAction *>(QStringLiteral("MenuItem3")), &QAction::triggered, this, [this] {
        ikincilPencereAc(new rapor::TFormTASARIMDIZAYN(m_oturum->birinciFis(), m_oturum->ikinciFis(), yazici(), this),
                         this);
    });

    // Order entry and completion.
    connect(b("Button26"), &QPushButton::clicked, this, &TMdiForm::Button26Click);
    connect(b("Button27"), &QPushButton::clicked, this, &TMdiForm::Button27Click);
    connect(b("Button28"), &QPushButton::clicked, this, &TMdiForm::Button28Click);
    connect(b("Button29"), &QPushButton::clicked, this, &TMdiForm::Button29Click);
    connect(b("Button3"), &QPushButton::clicked, this, &TMdiForm::Button3Click);
    connect(b("Button38"), &QPushButton::clicked, this, &TMdiForm::Button38Click);

    // The order history refreshes today's figure, in its own plain form, when it closes.
    connect(b("Button2"), &QPushButton::clicked, this,
            [this] { ikincilPencereAc(new TFormUrunHazir(m_db, m_oturum), this); });
    connect(b("sButton2"), &QPushButton::clicked, this, [this] { ikincilPencereAc(new TFormUretimiptal(m_db), this); });
    connect(b("sButton7"), &QPushButton::clicked, this, [this] { ikincilPencereAc(new TFormTeslim(m_db), this); });
    connect(findChild<QAction *>(QStringLiteral("T1")), &QAction::triggered, this,
            [this] { ikincilPencereAc(new TFormTeslim(m_db), this); });

    // Every change in the session redraws only the parts named in its flags, and its messages are
    // shown as error dialogs.
    connect(m_oturum, &satis::SatisOturumu::degisti, this, &TMdiForm::ciz);
    connect(m_oturum, &satis::SatisOturumu::bildirim, this, &TMdiForm::hata);

    // Each tick shows the note and its picture if the note is hidden and hides them if it is
    // shown; the banner panel itself stays visible, so the note blinks inside it.
    connect(m_timer2, &QTimer::timeout, this, [this] {
        const bool goster = m_cariUyari->isHidden();
        m_cariUyariResim->setVisible(goster);
        m_cariUyari->setVisible(goster);
    });
}

// The entry fields' own behaviour: upper-casing, key filters, Enter searches, the discount.
void TMdiForm::girisAlanlariniKur()
{
    // What is typed goes to the session; what it keeps (upper-cased, say) is drawn back.
    connect(m_edit2, &QLineEdit::textChanged, this, [this](const QString &t) { goster(m_oturum->setIndirim(t)); });
    connect(m_combo, &QComboBox::editTextChanged, this, [this](const QString &t) {
        // The upper-cased text drawn back comes here again: the flag holds until the outer call ends.
        const QScopedValueRollback<bool> yaziliyor(m_adYaziliyor, true);
        m_oturum->setAd(t);
    });
    connect(m_edit5, &QLineEdit::textChanged, this, [this](const QString &t) { m_oturum->setTelefon(t); });
    connect(m_siparisNotu, &QLineEdit::textChanged, this, [this](const QString &t) { m_oturum->setSiparisNotu(t); });
    connect(m_edit26, &QLineEdit::textChanged, this, [this](const QString &t) { m_oturum->setMiktarMetni(t); });
    connect(m_teslim, &QDateEdit::dateChanged, this, [this](const QDate &d) { m_oturum->setTeslimTarihi(d); });
    connect(m_sEdit1, &QLineEdit::textChanged, this, [this](const QString &t) {
        // When upper-casing changes the text, the field is rewritten and this handler returns; the
        // call that the rewrite triggers does the filtering, so it runs once, on the upper-cased
        // text.
        const QString u = TurkceBuyukHarf(t);
        if (u != t) {
            m_sEdit1->setText(u);   // comes back here with the upper-cased text
            m_sEdit1->setCursorPosition(int(u.size()));
            return;
        }
        hizliButonlariSuz(t);
    });
    // Enter in the name field searches.  The keys go to the combo box, which holds the focus
    // (its line edit is only its focus proxy) and hands them to the line edit directly, past
    // any filter there: so Enter is caught on the combo box, before it would pass it on.
    m_combo->installEventFilter(this);
    // Enter in the phone field searches by phone number; in the name field Enter is caught by
    // eventFilter, because the combo box never lets the line edit emit it.
    connect(m_edit5, &QLineEdit::returnPressed, this, &TMdiForm::telefonlaAra);
    TusFiltresi::kur(m_edit26, TusFiltresi::Tur::Ondalik);
    TusFiltresi::kur(m_edit2, TusFiltresi::Tur::Ondalik);
    TusFiltresi::kur(m_edit5, TusFiltresi::Tur::Rakam);
}

void TMdiForm::olustur()
{
    // Sized for the screen the window opens on.
    const QSize tasarim(852, 557);
    // Without the scaling option the factor is 1.0 and the window keeps its designed 852×557 size.
    const double k = m_opts.olcekle ? ekranOlcegi(ekranGenisligi(this), ReferansGenislik::AnaPencere) : 1.0;
    pencereyiOlcekle(this, tasarim, k);

    // The settings key is made on first use; a failure only means defaults are read.
    AyarDeposu::anahtariHazirla();
    // The update check, when the system reports a connection, this is not the temporary
    // program of an update and an update server is configured.
    if (baslangictaGuncellemeKontrolu())
        GuncellemeKontrol(QStringLiteral("KASAVERO"));
    // The skin is read now and applied once the buttons exist.
    const QString temaAdi = tema::baslangicTemasi();
    // The connections already exist, so the dateChanged signal from this call hands the session
    // its own date back.
    m_teslim->setDate(m_oturum->teslimTarihi());

    // A quick-button setting stored with another type stops the rest of the set-up: the window
    // still opens and says why.
    const AyarTamsayi sutun = AyarDeposu::okuTamsayi(Ayar::HizliButonlarSutunSayisi, Ayar::VarsayilanSutunSayisi);
    const AyarTamsayi yazi = AyarDeposu::okuTamsayi(Ayar::HizliButonlarYaziBoyutu, Ayar::VarsayilanYaziBoyutu);
    // If the column setting fails, its error is reported; otherwise the font-size error is.
    // Returning here leaves the grid without a model, builds no quick buttons and loads nothing.
    if (!sutun.ok() || !yazi.ok()) {
        // A zero-length timer shows the message after the constructor has returned and the event
        // loop runs.
        QTimer::singleShot(0, this, [this, e = sutun.ok() ? yazi.error : sutun.error] { hata(e); });
        return;
    }
    // Kept for hizliButonlariOlustur and hizliButonlariDiz, which read them for the font size and
    // the column count.
    m_sutunSayisi = sutun.value;
    m_yaziBoyutu = yazi.value;

    m_grid->setModel(m_oturum->sepet());
    // The grid's edits reach the session through this callback. Its boolean return tells the model
    // whether to accept the new text.
    m_oturum->sepet()->setDuzenleyici([this](qint64 id, sepet::SepetModeli::Sutun sutun, const QString &metin) {
        const Sonuc<void> r = m_oturum->hucreDegistir(id, sutun, metin);
        // Shown once the grid has closed its editor.
        if (!r)
            QTimer::singleShot(0, this, [this, r] { goster(r); });
        return r.tamam();
    });

    // The buttons, the caption, the basket and today's figure; a failure is said once the
    // window is up.
    Sonuc<void> r = dene([&] {
        hizliButonlariOlustur();
        tema::uygula(temaAdi);
        // Basket columns as shares of the grid: name, quantity, price, total.
        m_sutunYuzdeleri = {0.57, 0.10, 0.16, 0.17};
        // Until this flag is set, sutunGenislikleriniAyarla returns early, so resize events that
        // arrive before the model and shares exist do nothing.
        m_sutunlarHazir = true;
        sutunGenislikleriniAyarla();
        basligiGuncelle();
    });
    if (r)
        r = m_oturum->yukle();
    if (!r)
        QTimer::singleShot(0, this, [this, r] { goster(r); });
}

// Shows the text in a modal message with the error icon; the session's bildirim signal ends here
// too.
void TMdiForm::hata(const QString &text) { Diyaloglar::instance().mesaj(this, text, Diyaloglar::Simge::Hata); }

QString TMdiForm::SurumNo() { return kasa::SurumNo(); }

void TMdiForm::GuncellemeKontrol(const QString &appName)
{
    // With no update server configured no check is made.
    guncellemeKontrolEt(this, appName);
}

void TMdiForm::veritabaniYedekle()
{
    // An empty path means no file was chosen, and nothing is backed up.
    const QString secilen = Diyaloglar::instance().kaydedilecekDosya(this, QString(), QString(), QString());
    if (secilen.isEmpty())
        return;
    // The progress window lives until this method returns, and the backup reports its progress to
    // it through bildirim().
    IlerlemePenceresi ilerleme(this, yedekleme::Mesaj::Yedekleniyor);
    const auto r = yedekleme::yedekle(m_db, secilen, Clock::instance().today(), ilerleme.bildirim());
    // A finished backup and one stopped by the user both get the information icon; every other
    // result gets the error icon.
    Diyaloglar::instance().mesaj(this, r.mesaj, r.ok || r.durduruldu ? Diyaloglar::Simge::Bilgi : Diyaloglar::Simge::Hata);
}

// Recomputes today's receipt count and sales total in the session; the new figure arrives through
// ciz, and any error through goster.
void TMdiForm::GunlukToplamlariGuncelle() { goster(m_oturum->gunlukToplamiGuncelle()); }

// Reloads the basket from the session; redrawing follows through degisti.
void TMdiForm::SepetToplaminiHesapla() { goster(m_oturum->yukle()); }

// Each control shows the session's value; a control already showing it is left alone, so
// that typing is not disturbed (and its change signal does not come back here).
void TMdiForm::ciz(satis::SatisOturumu::Bolumler b)
{
    using O = satis::SatisOturumu;
    // Each block below runs only when its flag is set in b, so a change to the fields does not
    // touch the basket or the banner.
    const O &o = *m_oturum;
    if (b & O::Cari) {
        if (m_combo->currentText() != o.ad()) {
            m_combo->setEditText(o.ad());
            // Typing keeps the caret after the last character; a picked name shows from its
            // beginning.
            m_combo->lineEdit()->setCursorPosition(m_adYaziliyor ? int(o.ad().size()) : 0);
        }
        if (m_edit5->text() != o.telefon())
            m_edit5->setText(o.telefon());
        const auto &m = o.secili();
        // Without a selected customer the old counts stay in the labels, but the panel that holds
        // them is hidden on the next line.
        if (m) {
            degerGoster(m_label17, m->hareketSayisiMetni());
            degerGoster(m_label18, m->satisToplamiMetni());
        }
        m_panel28->setVisible(m.has_value());
        const QString not_ = m ? m->not_ : QString();
        // The banner is redrawn only when the note changes, so repeated redraws do not restart the
        // blink timer.
        if (not_ != m_gosterilenNot)
            musteriNotuGoster(not_);
    }
    if (b & O::Sepet)
        m_edit1->setText(o.toplamMetni());
    if (b & O::Alanlar) {
        if (m_edit2->text() != o.indirimMetni())
            m_edit2->setText(o.indirimMetni());
        if (m_siparisNotu->text() != o.siparisNotu()) {
            // setText moves the caret to the end; restoring the old position lets the user keep
            // typing inside the note.
            const int imlec = m_siparisNotu->cursorPosition();
            m_siparisNotu->setText(o.siparisNotu());
            m_siparisNotu->setCursorPosition(imlec);
        }
        if (m_edit26->text() != o.miktarMetni())
            m_edit26->setText(o.miktarMetni());
        if (m_teslim->date() != o.teslimTarihi())
            m_teslim->setDate(o.teslimTarihi());
    }
    if (b & O::Gunluk)
        degerGoster(m_label14, o.gunlukToplam());
    // A value taken from the keypad: the last line is the current one again.
    if ((b & O::Tus) && (b & O::Sepet) && !o.tutarGirisi())
        sonSatiraGit();
}

void TMdiForm::basligiGuncelle()
{
    // Both the window title and the status bar show the business name read from the database; the
    // three trailing spaces keep it clear of the bar's right edge.
    const QString ad = isletme::oku(m_db).UreticiAdi;
    setWindowTitle(anaekran::pencereBasligi(ad));
    m_sLabelFX2->setText(ad + QStringLiteral("   "));
}

// Deletes the previous quick buttons and builds one per operation from the database, so calling it
// again rebuilds the set. Each button's "tag" property holds the operation number, which
// ButtonYapilacakClick hands to the session.
void TMdiForm::hizliButonlariOlustur()
{
    qDeleteAll(m_hizliButonlar);
    m_hizliButonlar.clear();
    const auto islemler = anaekran::hizliButonlar(m_db);
    for (const auto &i : islemler) {
        auto *b = new SarilanDugme(i.ad, m_scrollIcerik);
        b->setObjectName(QStringLiteral("HizliButon%1").arg(i.no));
        b->setAccessibleName(i.ad);
        b->setProperty("tag", i.no);
        connect(b, &QPushButton::clicked, this, [this, b] { ButtonYapilacakClick(b); });
        QFont f = b->font();
        // A point size of 0 or less from the settings becomes 1, because QFont needs a positive
        // size.
        f.setPointSize(m_yaziBoyutu > 0 ? m_yaziBoyutu : 1);
        b->setFont(f);
        b->installEventFilter(this);
        // Buttons added to a content widget that is already shown stay hidden unless shown
        // explicitly.
        b->show();
        m_hizliButonlar << b;
    }
    // The new buttons get their full size and position here; a search typed before the rebuild is
    // applied by the caller.
    hizliButonlariYerlestir();
}

void TMdiForm::hizliButonlariYerlestir() { hizliButonlariDiz(true); }

// Lays the visible quick buttons out in the grid of the current column count.  The operation
// search only moves them: their sizes stay as built.
void TMdiForm::hizliButonlariDiz(bool boyutla)
{
    // Each cell is w pixels wide, with a 1-pixel gap between columns and between rows. Example: a
    // 300-pixel viewport and 4 columns give w = (300 − 3) / 4 = 74. The buttons are then 74×67,
    // placed at x = 75·col and y = 68·row. Hidden buttons are skipped, so the visible ones fill
    // the grid without holes.
    const int n = islemkatalogu::etkinSutunSayisi(m_sutunSayisi);
    const int genislik = m_scrollBox->viewport()->width();
    // The width never falls below 8 pixels, even when the viewport is narrow.
    const int w = qMax(8, (genislik - (n - 1)) / n);
    int col = 0, row = 0, alt = 0;
    for (QPushButton *b : std::as_const(m_hizliButonlar)) {
        if (b->isHidden())
            continue;
        if (boyutla)
            b->setGeometry((w + 1) * col, (w - 6) * row, w, w - 7);
        else
            b->move((w + 1) * col, (w - 6) * row);
        // alt ends as one past the bottom edge of the lowest visible button, so the scroll range
        // covers exactly the buttons.
        alt = qMax(alt, b->geometry().bottom() + 1);
        if (++col == n) {
            col = 0;
            ++row;
        }
    }
    m_scrollIcerik->resize(genislik, alt);
}

void TMdiForm::sutunGenislikleriniAyarla()
{
    // Columns are set only after olustur has set the shares, and only while the model has as many
    // columns as there are shares.
    if (!m_sutunlarHazir || m_sutunYuzdeleri.size() != m_oturum->sepet()->columnCount())
        return;
    // The usable width is the grid's width minus both frames and a further 18 pixels, never below
    // zero. Example: a 540-pixel grid with a 1-pixel frame gives 520 pixels, split 296, 52, 83 and
    // 88.
    const int W = qMax(0, m_grid->width() - 2 * m_grid->frameWidth() - 18);
    for (int i = 0; i < m_sutunYuzdeleri.size(); ++i)
        m_grid->setColumnWidth(i, int(std::nearbyint(W * m_sutunYuzdeleri[i])));
}

void TMdiForm::musteriNotuGoster(const QString &note)
{
    // The note is recorded before anything is shown, so ciz can compare against it and skip
    // redrawing the same note.
    m_gosterilenNot = note;
    if (!note.isEmpty()) {
        m_cariUyari->setText(note);
        m_timer2->start();
        m_sPanel2->show();
        m_cariUyariResim->show();
        m_cariUyari->show();
    } else {
        m_timer2->stop();
        m_sPanel2->hide();
        m_cariUyariResim->hide();
        m_cariUyari->hide();
    }
}

void TMdiForm::altDugmeleriBoyutla()
{
    // Each button's cap is the strip width over seven, less 2 or 3 pixels, and never below 10.
    // Example: a 700-pixel strip gives 98 and 97. The 17 pixels taken off in total cover the six
    // 2-pixel separators.
    const int genislik = m_panel7->width();
    for (auto [name, eksik] : {std::pair{"Button2", 2}, {"sButton7", 2}, {"Button29", 2}, {"Button38", 2},
                               {"Button26", 3}, {"Button27", 3}, {"Button28", 3}}) {
        auto *b = findChild<QPushButton *>(QString::fromLatin1(name));
        // A cap rather than a fixed width: the strip must be able to shrink again when the
        // customer panel beside it appears.
        b->setMinimumWidth(0);
        b->setMaximumWidth(qMax(10, qRound(genislik / 7.0 - eksik)));
    }
}

void TMdiForm::musteriKontroluIleAc(QPushButton *b)
{
    // The signal is emitted only when the session's check succeeds; goster shows the reason
    // otherwise.
    if (goster(m_oturum->musteriKontrol()))
        emit musteriKontroluGecti(b->objectName());
}

TFormCARI_LISTESI *TMdiForm::musteriListesiniAc(const QString &ad, const QString &telefon)
{
    // A customer picked in the list is placed on this sale in its fixed form; the boolean the
    // callback returns tells the list whether that worked.
    auto *w = caripencereleri::musteriListesi(this, m_db, ad, telefon,
                                              [this](qint64 no) { return musteriyiYerlestir(no, true); });
    // Back on the sale screen with the name field ready.
    connect(w, &QObject::destroyed, this, [this] {
        raise();
        activateWindow();
        if (m_combo->isEnabled() && m_combo->isVisible())
            m_combo->setFocus();
    });
    return w;
}

void TMdiForm::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // Everything below runs once, on the first show, when the window's final screen is known.
    if (!m_ilkGosterim)
        return;
    m_ilkGosterim = false;
    // On a 1024-pixel screen the telephone block keeps a fixed width (120 px, or what a whole
    // number and its button need) so the name box gets the rest.
    if (ekranGenisligi(this) == 1024) {
        auto *panel21 = findChild<QWidget *>(QStringLiteral("Panel21"));
        // The width is the larger of 120 pixels and the block's minimum size hint.
        panel21->setFixedWidth(qMax(120, panel21->minimumSizeHint().width()));
    }
    basligiGuncelle();
    if (m_opts.sifreEkrani) {
        // The guard lets the security window's callback do nothing if this window has already been
        // destroyed.
        QPointer<TMdiForm> bu(this);
        auto *g = new TFormGUVENLIK(m_db, this, [bu] {
            if (bu)
                bu->altDugmeleriBoyutla();
        });
        g->show();
    }
    // Panel7's resize filter only resizes the buttons once m_ilkGosterim is false, so this call
    // does the first sizing itself.
    altDugmeleriBoyutla();
}

void TMdiForm::closeEvent(QCloseEvent *e)
{
    // The base class accepts the event; kapandi is emitted only when the close stays accepted.
    QMainWindow::closeEvent(e);
    if (e->isAccepted())
        emit kapandi();
}

void TMdiForm::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    // The basket columns follow the grid's width; the grid's own resizes reach the same function
    // through eventFilter.
    sutunGenislikleriniAyarla();
}

bool TMdiForm::eventFilter(QObject *obj, QEvent *e)
{
    // Enter on the name combo box is consumed here and starts the name search, so the combo box
    // never acts on it.
    if (e->type() == QEvent::KeyPress && m_combo && obj == m_combo) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            musteriAdiylaAra();
            return true;
        }
    }
    // Any mouse press on the settings or reports button is consumed. Only a left press opens the
    // menu at the pointer, and no clicked signal follows any press.
    if (e->type() == QEvent::MouseButtonPress) {
        auto *me = static_cast<QMouseEvent *>(e);
        if (obj->objectName() == QLatin1String("sButton3") || obj->objectName() == QLatin1String("sButton4")) {
            if (me->button() == Qt::LeftButton)
                (obj->objectName() == QLatin1String("sButton3") ? m_menuAyarlar : m_menuRaporlar)
                    ->popup(me->globalPosition().toPoint());
            return true;   // other buttons do nothing, and no click follows
        }
    }
    // qobject_cast gives null for widgets that are not push buttons, and the list holds no null
    // entry, so only quick buttons match.
    if (e->type() == QEvent::Enter && m_hizliButonlar.contains(qobject_cast<QPushButton *>(obj))) {
        // So that the wheel scrolls the buttons.
        m_scrollBox->setFocus();
    }
    if (e->type() == QEvent::Wheel && (obj == m_scrollBox->viewport() || obj == m_scrollBox)) {
        auto *we = static_cast<QWheelEvent *>(e);
        // One wheel notch of 120 units scrolls 30 pixels; rolling the wheel away from the user
        // gives a positive delta and scrolls up.
        const int notches = we->angleDelta().y() / 120;
        QScrollBar *sb = m_scrollBox->verticalScrollBar();
        sb->setValue(sb->value() - notches * 30);
        return true;
    }
    if (e->type() == QEvent::Resize) {
        if (obj == m_scrollBox->viewport())
            hizliButonlariYerlestir();
        else if (obj == m_panel7 && !m_ilkGosterim)
            altDugmeleriBoyutla();
        // This runs on every filtered resize, including the grid's own, and returns early until
        // the shares are ready.
        sutunGenislikleriniAyarla();
    }
    return QMainWindow::eventFilter(obj, e);
}

// ---- Quick buttons ----

void TMdiForm::hizliButonlariYenidenKur()
{
    // Reads the column count and font size again, then rebuilds the buttons, so changes made in
    // the operation window take effect.
    const auto y = islemkatalogu::yerlesimOku();
    m_sutunSayisi = y.sutun;
    m_yaziBoyutu = y.yaziBoyutu;
    calistir(this, [this] { hizliButonlariOlustur(); });
    // A search still typed keeps filtering the new buttons.
    if (!m_sEdit1->text().isEmpty())
        hizliButonlariSuz(m_sEdit1->text());
}

void TMdiForm::hizliButonlariSuz(const QString &text)
{
    // The column count is read again so that filtering uses the stored layout; the buttons keep
    // their sizes and are only moved.
    m_sutunSayisi = islemkatalogu::yerlesimOku().sutun;
    const QString igne = siparisgirisi::aramaIgnesi(text);
    for (QPushButton *b : std::as_const(m_hizliButonlar))
        b->setVisible(siparisgirisi::aramayaUyar(b->text(), igne));
    hizliButonlariDiz(false);
}

void TMdiForm::katalogPenceresiniAc()
{
    auto *w = new TFormYapilacakIslemler(m_db);
    // When the operation window closes, the quick buttons are rebuilt from the changed catalogue.
    connect(w, &TFormYapilacakIslemler::kapandi, this, &TMdiForm::hizliButonlariYenidenKur);
    ikincilPencereAc(w, this);
}

// ---- Order entry ----

void TMdiForm::sonSatiraGit()
{
    sepet::SepetModeli *m = m_oturum->sepet();
    // With an empty basket no row is selected.
    if (m->rowCount() > 0)
        m_grid->setCurrentIndex(m->index(m->rowCount() - 1, 0));
}

qint64 TMdiForm::gecerliSatirId() const
{
    const QModelIndex i = m_grid->currentIndex();
    // 0 stands for no current line; the session decides what that means for each action.
    return i.isValid() ? m_oturum->sepet()->satirId(i.row()) : 0;
}

void TMdiForm::ButtonYapilacakClick(QPushButton *dugme)
{
    // The button's tag is the operation number it was built with; only a successful add moves the
    // selection to the last line.
    if (goster(m_oturum->hizliButon(dugme->property("tag").toLongLong(), dugme->text())))
        sonSatiraGit();
    // Focus goes back to the quantity field for the next entry.
    m_edit26->setFocus();
}

void TMdiForm::Button26Click()
{
    // The row is read before the delete. Afterwards the same row index is selected, or the last
    // row if that index is gone. Example: deleting the last of 5 rows leaves 4, and row 3 is
    // selected.
    const int row = m_grid->currentIndex().row();
    if (!goster(m_oturum->satirSil(gecerliSatirId())))
        return;
    sepet::SepetModeli *m = m_oturum->sepet();
    if (m->rowCount() > 0 && row >= 0)
        m_grid->setCurrentIndex(m->index(qMin(row, m->rowCount() - 1), 0));
}

void TMdiForm::Button27Click() { tutarGirAc(true); }
void TMdiForm::Button28Click() { tutarGirAc(false); }

// The keypad takes the current line (the last when none is) from the session and hands its
// value back there.
void TMdiForm::tutarGirAc(bool miktar)
{
    using T = satis::TutarGirisi::Tur;
    // The session picks the line; the grid selects the last line only when no row is current,
    // matching that choice.
    if (!goster(m_oturum->tutarGirisiAc(gecerliSatirId(), miktar ? T::Miktar : T::Fiyat)))
        return;
    if (!m_grid->currentIndex().isValid())
        sonSatiraGit();
    auto *kp = new TFormTUTARGIR(m_oturum);
    ikincilPencereAc(kp, this);
    // The sale screen takes input again as soon as the keypad closes.
    connect(kp, &TFormTUTARGIR::kapandi, this, [this] { setEnabled(true); });
    // The keypad window is shaped by yuvarlakBolge at its current size.
    kp->setMask(yuvarlakBolge(kp->size(), 27));
}

void TMdiForm::Button29Click()
{
    // Whatever the result, every stacked wait cursor is removed and Kaydet is enabled again.
    goster(m_oturum->belgeIptal());
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    m_button3->setEnabled(true);
}

// ---- Customer ----

bool TMdiForm::musteriyiYerlestir(qint64 musteriNo, bool sabitBicim)
{
    // Returns whether the session took the customer; the customer list's callback passes this
    // value back to the list.
    return goster(m_oturum->musteriSec(musteriNo, sabitBicim));
}

// Runs the session's name search; a result that needs the customer list arrives as
// musteriListesiIstendi.
void TMdiForm::musteriAdiylaAra() { goster(m_oturum->adlaAra()); }

// Runs the session's phone search, with the same handling as the name search.
void TMdiForm::telefonlaAra() { goster(m_oturum->telefonlaAra()); }

// ---- Completing an order ----

void TMdiForm::Button3Click()
{
    // The wait cursor and the disabled button keep a second click from starting another completion
    // while this one runs.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_button3->setEnabled(false);
    duzenlemeyiYaz(m_grid);   // a line being edited counts as it was typed
    // Once the order is stored a preview is used with the normal cursor; "Kaydet" stays off
    // until the screen is cleared.
    const auto kaydedildi = connect(m_oturum, &satis::SatisOturumu::kaydedildi, this, [] {
        // The temporary connection lowers the cursor as soon as the order is stored; it is
        // disconnected right after tamamla returns, so later saves do not trigger it.
        if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    });
    const Sonuc<void> r = m_oturum->tamamla(this);
    disconnect(kaydedildi);
    // If the order was never stored, the cursor is still set and is restored here; the button is
    // enabled again in either case.
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    m_button3->setEnabled(true);
    goster(r);
}

rapor::Yazici &TMdiForm::yazici() const
{
    // An injected printer wins; otherwise a QtYazici is created on first use and owned by the
    // window.
    if (m_yazici)
        return *m_yazici;
    if (!m_qtYazici)
        const_cast<TMdiForm *>(this)->m_qtYazici = std::make_unique<rapor::QtYazici>();
    return *m_qtYazici;
}

// Customer windows use the injected printer if there is one, and otherwise cariYazici() rather
// than the window's own QtYazici.
rapor::Yazici &TMdiForm::musteriYazicisi() const { return m_yazici ? *m_yazici : cariYazici(); }

void TMdiForm::setYazici(rapor::Yazici *y)
{
    // The window does not own the printer it is given. A null pointer makes yazici() fall back to
    // the QtYazici, and the session is handed whichever printer results.
    m_yazici = y;
    m_oturum->setYazici(&yazici());
}

// Reprints the last receipt through the session; any failure is shown by goster.
void TMdiForm::Button38Click() { goster(m_oturum->sonFisiYazdir()); }

} // namespace kasa
