/*
 * Shows a report's pages in a modal dialog with paging, zoom, search, printing and PDF export.
 * OnizlemeSayfasi paints one laid-out page at a given number of pixels per millimetre, with the
 * search highlights on top. RaporOnizleme decides which page and what scale to show: yenile passes
 * these to the page widget and durumuGoster updates the controls. Pages of a report still being
 * laid out are fetched when needed (by paging, the last-page button or a search) and also by a
 * zero-interval timer while the window is idle; that timer also carries a search on past the pages
 * reached so far. Matches are stored as (page, object index) pairs, so a page's objects must come
 * back in the same order each time the page is asked for.
 */
#include "ui/report/raporonizleme.h"

#include "report/cizici.h"
#include "ui/dugmeler.h"
#include "ui/pencere.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kasa::rapor {

OnizlemeSayfasi::OnizlemeSayfasi(QWidget *ust) : QWidget(ust)
{
    setObjectName(QStringLiteral("sayfaGorunumu"));
    setAccessibleName(QStringLiteral("Sayfa"));
    setAutoFillBackground(false);
}

double OnizlemeSayfasi::temelPikselMm() const
{
    // Screen pixels per millimetre at 100% zoom: 96 dpi gives about 3.78.
    return logicalDpiX() / 25.4;
}

void OnizlemeSayfasi::goster(const HazirSayfa &sayfa, double pikselMm)
{
    m_sayfa = sayfa;
    m_pikselMm = pikselMm;
    // Stands in as A4 only to size the widget; a page with no size is painted as plain grey.
    QSizeF mm(210, 297);
    if (!sayfa.boyut.isEmpty())
        mm = sayfa.boyut;
    // The page in pixels, rounded up, plus the margin on each side. For example, A4 at 3.78 px/mm
    // is 793.8, rounded to 794 px wide before the margins are added.
    setFixedSize(QSize(qCeil(mm.width() * pikselMm) + 2 * Kenar, qCeil(mm.height() * pikselMm) + 2 * Kenar));
    update();
}

void OnizlemeSayfasi::setVurgular(const QList<QRectF> &alanlarMm, const QRectF &seciliMm)
{
    m_vurgular = alanlarMm;
    m_secili = seciliMm;
    update();
}

void OnizlemeSayfasi::paintEvent(QPaintEvent *)
{
    // Read through boyandiMi: the background layout waits until this first paint has happened.
    m_boyandi = true;
    QPainter p(this);
    p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    if (m_sayfa.boyut.isEmpty())
        return;
    const QPointF koken(Kenar, Kenar);
    const QSizeF boyut = m_sayfa.boyut * m_pikselMm;
    // A dark copy of the page, offset 3 px down and right, drawn first so it shows as a shadow.
    p.fillRect(QRectF(koken + QPointF(3, 3), boyut), QColor(0x40, 0x40, 0x40));
    sayfaCiz(p, m_sayfa, m_pikselMm, koken);
    auto px = [&](const QRectF &mm) {
        return QRectF(koken.x() + mm.x() * m_pikselMm, koken.y() + mm.y() * m_pikselMm, mm.width() * m_pikselMm,
                      mm.height() * m_pikselMm);
    };
    // Drawn after the page content, with a translucent colour, so the matched text stays readable
    // through the tint.
    for (const QRectF &v : std::as_const(m_vurgular))
        p.fillRect(px(v), QColor(255, 230, 0, 70));
    // The selected match is drawn last, with a stronger fill and a 2 px outline, so it stands out
    // from the other matches.
    if (!m_secili.isNull()) {
        p.fillRect(px(m_secili), QColor(255, 150, 0, 90));
        p.setPen(QPen(QColor(220, 80, 0), 2));
        p.drawRect(px(m_secili));
    }
}

// ---------------------------------------------------------------------------------------------

RaporOnizleme::RaporOnizleme(Rapor &rapor, Yazici &yazici, RaporDiyaloglari &diyaloglar, QWidget *ust)
    : QDialog(ust), m_rapor(rapor), m_yazici(yazici), m_diyaloglar(diyaloglar)
{
    setObjectName(QStringLiteral("RaporOnizleme"));
    // The layout's own name when it has one, else the report's name. pdfKaydet chooses its file
    // name the same way.
    const QString baslik = rapor.yerlesim().ad.isEmpty() ? rapor.ad() : rapor.yerlesim().ad;
    setWindowTitle(QStringLiteral("Önizleme - %1").arg(baslik));
    setAccessibleName(windowTitle());
    setModal(true);
    // QtYazici::onizle has already started the report; this covers a preview built directly.
    if (!rapor.hazirMi())
        rapor.baslat();

    m_yazdir = dugme(this, QStringLiteral("btnYazdir"), QStringLiteral("Yazdır"));
    m_pdf = dugme(this, QStringLiteral("btnPdf"), QStringLiteral("PDF Olarak Kaydet"));
    m_ilk = dugme(this, QStringLiteral("btnIlkSayfa"), QStringLiteral("İlk Sayfa"));
    m_onceki = dugme(this, QStringLiteral("btnOncekiSayfa"), QStringLiteral("Önceki Sayfa"));
    m_sonraki = dugme(this, QStringLiteral("btnSonrakiSayfa"), QStringLiteral("Sonraki Sayfa"));
    m_son = dugme(this, QStringLiteral("btnSonSayfa"), QStringLiteral("Son Sayfa"));
    m_uzak = dugme(this, QStringLiteral("btnUzaklastir"), QStringLiteral("Uzaklaştır"));
    m_yakin = dugme(this, QStringLiteral("btnYakinlastir"), QStringLiteral("Yakınlaştır"));
    m_bul = dugme(this, QStringLiteral("btnBul"), QStringLiteral("Bul"));
    m_kapat = dugme(this, QStringLiteral("btnKapat"), QStringLiteral("Kapat"));
    // A dialog makes its buttons auto-default; here Enter stays with the page and search boxes.
    for (QPushButton *b : {m_yazdir, m_pdf, m_ilk, m_onceki, m_sonraki, m_son, m_uzak, m_yakin, m_bul, m_kapat})
        b->setAutoDefault(false);

    m_sayfaKutusu = new QSpinBox(this);
    m_sayfaKutusu->setObjectName(QStringLiteral("spnSayfa"));
    m_sayfaKutusu->setAccessibleName(QStringLiteral("Sayfa"));
    m_sayfaSayisi = new QLabel(this);
    m_sayfaSayisi->setObjectName(QStringLiteral("lblSayfaSayisi"));

    m_yakinlastirmaKutusu = new QComboBox(this);
    m_yakinlastirmaKutusu->setObjectName(QStringLiteral("cmbYakinlastirma"));
    m_yakinlastirmaKutusu->setAccessibleName(QStringLiteral("Yakınlaştırma"));
    // Each item carries its zoom factor as data. Negative values mark the two fit modes that
    // yakinlastirmaSecildi decodes.
    for (int y : {50, 75, 100, 150, 200})
        m_yakinlastirmaKutusu->addItem(QStringLiteral("%%1").arg(y), y / 100.0);
    m_yakinlastirmaKutusu->addItem(QStringLiteral("Sayfa Genişliği"), -1.0);
    m_yakinlastirmaKutusu->addItem(QStringLiteral("Tüm Sayfa"), -2.0);
    m_yakinlastirmaKutusu->setCurrentIndex(2);

    m_arama = new QLineEdit(this);
    m_arama->setObjectName(QStringLiteral("edtBul"));
    m_arama->setAccessibleName(QStringLiteral("Aranacak metin"));
    m_arama->setPlaceholderText(QStringLiteral("Aranacak metin"));
    m_arama->setMinimumWidth(160);
    m_bulunan = new QLabel(this);
    m_bulunan->setObjectName(QStringLiteral("lblBulunan"));

    auto *ustSatir = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{m_yazdir, m_pdf, m_ilk, m_onceki, m_sayfaKutusu, m_sayfaSayisi,
                                                       m_sonraki, m_son, m_uzak, m_yakinlastirmaKutusu, m_yakin})
        ustSatir->addWidget(w);
    ustSatir->addStretch();
    ustSatir->addWidget(m_kapat);
    auto *aramaSatiri = new QHBoxLayout;
    aramaSatiri->addWidget(m_arama);
    aramaSatiri->addWidget(m_bul);
    aramaSatiri->addWidget(m_bulunan);
    aramaSatiri->addStretch();

    m_hatalar = new QLabel(this);
    m_hatalar->setObjectName(QStringLiteral("lblHatalar"));
    m_hatalar->setWordWrap(true);
    m_hatalar->setStyleSheet(QStringLiteral("QLabel { color: #a00000; background: #fff0f0; padding: 4px; }"));
    // Hidden until hatalariGoster finds something to report.
    m_hatalar->setVisible(false);

    m_gorunum = new OnizlemeSayfasi(this);
    m_kaydirma = new QScrollArea(this);
    m_kaydirma->setObjectName(QStringLiteral("kaydirmaAlani"));
    m_kaydirma->setWidget(m_gorunum);
    m_kaydirma->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_kaydirma->setBackgroundRole(QPalette::Dark);

    m_durum = new QLabel(this);
    m_durum->setObjectName(QStringLiteral("lblDurum"));

    auto *duzen = new QVBoxLayout(this);
    duzen->addLayout(ustSatir);
    duzen->addLayout(aramaSatiri);
    duzen->addWidget(m_hatalar);
    duzen->addWidget(m_kaydirma, 1);
    duzen->addWidget(m_durum);

    connect(m_ilk, &QPushButton::clicked, this, [this] { sayfayaGit(0); });
    connect(m_onceki, &QPushButton::clicked, this, [this] { sayfayaGit(m_sayfa - 1); });
    connect(m_sonraki, &QPushButton::clicked, this, [this] { sayfayaGit(m_sayfa + 1); });
    connect(m_son, &QPushButton::clicked, this, [this] {
        // The last page is known once every page is laid out.
        if (!sayfalarTamam()) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            // Blocks the window, 64 pages per call, until layout ends; only then is sayfaSayisi
            // the real total.
            while (m_rapor.ilerle(64)) {
            }
            QGuiApplication::restoreOverrideCursor();
        }
        sayfayaGit(sayfaSayisi() - 1);
    });
    // The spin box counts from 1, pages from 0.
    connect(m_sayfaKutusu, &QSpinBox::valueChanged, this, [this](int v) { sayfayaGit(v - 1); });
    // Each press multiplies or divides by 1.25: 100% becomes 125%, then 156.25%.
    connect(m_yakin, &QPushButton::clicked, this, [this] { yakinlastirmaAyarla(m_yakinlastirma * 1.25); });
    connect(m_uzak, &QPushButton::clicked, this, [this] { yakinlastirmaAyarla(m_yakinlastirma / 1.25); });
    // activated fires only for the user's choice, so the setCurrentIndex calls in
    // yakinlastirmaAyarla do not come back here.
    connect(m_yakinlastirmaKutusu, &QComboBox::activated, this, &RaporOnizleme::yakinlastirmaSecildi);
    connect(m_bul, &QPushButton::clicked, this, &RaporOnizleme::bul);
    connect(m_arama, &QLineEdit::returnPressed, this, &RaporOnizleme::bul);
    connect(m_yazdir, &QPushButton::clicked, this, &RaporOnizleme::yazdir);
    connect(m_pdf, &QPushButton::clicked, this, &RaporOnizleme::pdfKaydet);
    connect(m_kapat, &QPushButton::clicked, this, &QDialog::accept);
    auto *aramaKisayolu = new QShortcut(QKeySequence::Find, this);
    connect(aramaKisayolu, &QShortcut::activated, m_arama, qOverload<>(&QWidget::setFocus));
    auto *sonrakiKisayolu = new QShortcut(QKeySequence(Qt::Key_PageDown), this);
    connect(sonrakiKisayolu, &QShortcut::activated, this, [this] { sayfayaGit(m_sayfa + 1); });
    auto *oncekiKisayolu = new QShortcut(QKeySequence(Qt::Key_PageUp), this);
    connect(oncekiKisayolu, &QShortcut::activated, this, [this] { sayfayaGit(m_sayfa - 1); });

    // The pages not yet laid out follow a few at a time while nothing else is waiting.
    m_arkaPlan = new QTimer(this);
    // A zero interval fires whenever the event queue is empty, so layout work only fills idle
    // time.
    m_arkaPlan->setInterval(0);
    connect(m_arkaPlan, &QTimer::timeout, this, &RaporOnizleme::arkaPlandaIlerle);
    if (!sayfalarTamam())
        m_arkaPlan->start();

    // The size is set first so that ortala can shrink it to the screen and centre the result.
    resize(1000, 760);
    // Kept on the screen with its title bar: the size above is for a large screen.
    ortala(this);
    yenile();
}

int RaporOnizleme::sayfaSayisi() const
{
    return m_rapor.sayfaSayisi();
}

bool RaporOnizleme::sayfalarTamam() const
{
    return m_rapor.tamamMi();
}

void RaporOnizleme::arkaPlandaIlerle()
{
    // The first page is painted before anything else is laid out.
    if (isVisible() && !m_gorunum->boyandiMi())
        return;
    // About a frame's worth of work per turn, so that the window keeps answering.  A search
    // under way goes first: it lays out the pages it reaches as it goes.
    QElapsedTimer t;
    t.start();
    if (!aramaTamamMi()) {
        const int onceki = int(m_bulunanlar.size());
        while (t.elapsed() < 15 && sonrakiSayfadaAra()) {
            if (m_bulBekliyor && m_seciliBulunan + 1 < m_bulunanlar.size())
                break;
        }
        if (m_bulBekliyor && (m_seciliBulunan + 1 < m_bulunanlar.size() || aramaTamamMi())) {
            bulunaniGoster();
        } else if (m_bulunanlar.size() != onceki || aramaTamamMi()) {
            bulunanMetni();
        }
    } else {
        while (t.elapsed() < 15 && m_rapor.ilerle(1)) {
        }
    }
    if (sayfalarTamam() && aramaTamamMi())
        m_arkaPlan->stop();
    durumuGoster();   // the page shown stays as it is
}

void RaporOnizleme::hatalariGoster()
{
    const QStringList &h = m_rapor.hatalar();
    m_hatalar->setVisible(!h.isEmpty());
    if (!h.isEmpty())
        m_hatalar->setText(QStringLiteral("Rapor hazırlanırken sorun çıktı:\n• ") + h.join(QStringLiteral("\n• ")));
}

void RaporOnizleme::sayfayaGit(int sayfa)
{
    // A page further on than laid out so far is laid out now (the pages before it too).
    if (sayfa >= sayfaSayisi() && !sayfalarTamam())
        m_rapor.sayfa(sayfa);
    // Out-of-range requests are clamped: page 12 of a finished 10-page report shows page 9, and an
    // empty report stays on 0.
    const int n = sayfaSayisi();
    sayfa = qBound(0, sayfa, qMax(0, n - 1));
    // Returns only when both the page and the spin box already agree; otherwise yenile rewrites
    // the box too.
    if (sayfa == m_sayfa && m_sayfaKutusu->value() == sayfa + 1)
        return;
    m_sayfa = sayfa;
    yenile();
}

void RaporOnizleme::yakinlastirmaAyarla(double oran)
{
    // Any explicit factor leaves the fit modes, so resizing the window no longer changes the zoom.
    m_sigdirma = 0;
    // Kept between 10% and 800%.
    m_yakinlastirma = qBound(0.1, oran, 8.0);
    // Only a factor exactly equal to an item's data selects that item. For example, 0.5 × 1.25 =
    // 0.625 matches none, so the box is left blank.
    const int i = m_yakinlastirmaKutusu->findData(m_yakinlastirma);
    if (i >= 0)
        m_yakinlastirmaKutusu->setCurrentIndex(i);
    else
        m_yakinlastirmaKutusu->setCurrentIndex(-1);
    yenile();
}

void RaporOnizleme::yakinlastirmaSecildi(int indeks)
{
    const double v = m_yakinlastirmaKutusu->itemData(indeks).toDouble();
    if (v > 0) {
        yakinlastirmaAyarla(v);
        return;
    }
    // -2 means whole page (mode 2) and -1 means page width (mode 1); the -1.5 threshold separates
    // the two.
    m_sigdirma = v < -1.5 ? 2 : 1;
    yenile();
}

double RaporOnizleme::sigdirmaOrani(bool tumSayfa) const
{
    // With no valid page there is nothing to fit, so 100% is used.
    if (m_sayfa < 0 || m_sayfa >= sayfaSayisi())
        return 1.0;
    const QSizeF mm = m_rapor.sayfa(m_sayfa).boyut;
    // The viewport less the page margins on both sides and 4 px to spare, so a fitted page shows
    // no scroll bar.
    const QSize alan = m_kaydirma->viewport()->size() - QSize(2 * OnizlemeSayfasi::Kenar + 4, 2 * OnizlemeSayfasi::Kenar + 4);
    const double k = m_gorunum->temelPikselMm();
    // For example, 760 px of room for an A4 page at 3.78 px/mm gives 760 / 793.8, about 0.96.
    double oran = alan.width() / (mm.width() * k);
    if (tumSayfa)
        oran = qMin(oran, alan.height() / (mm.height() * k));
    return qBound(0.1, oran, 8.0);
}

void RaporOnizleme::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // Only the fit modes depend on the viewport size.
    if (m_sigdirma)
        yenile();
}

void RaporOnizleme::durumuGoster()
{
    const int n = sayfaSayisi();
    {
        // Blocked, so that setting the range and value does not call sayfayaGit again through
        // valueChanged.
        const QSignalBlocker b(m_sayfaKutusu);
        // With no pages the range is 0..0, so the value 1 set below is clamped to 0.
        m_sayfaKutusu->setRange(n > 0 ? 1 : 0, n);
        m_sayfaKutusu->setValue(m_sayfa + 1);
    }
    // While pages are still being laid out the count so far is shown as such.
    m_sayfaSayisi->setText(sayfalarTamam() ? QStringLiteral("/ %1").arg(n) : QStringLiteral("/ %1+").arg(n));
    m_ilk->setEnabled(m_sayfa > 0);
    m_onceki->setEnabled(m_sayfa > 0);
    // Stay enabled while layout continues, since more pages may still come.
    m_sonraki->setEnabled(m_sayfa < n - 1 || !sayfalarTamam());
    m_son->setEnabled(m_sayfa < n - 1 || !sayfalarTamam());
    hatalariGoster();
    // There is nothing to print or export until at least one page exists.
    m_yazdir->setEnabled(n > 0);
    m_pdf->setEnabled(n > 0);
}

void RaporOnizleme::yenile()
{
    if (m_sigdirma)
        m_yakinlastirma = sigdirmaOrani(m_sigdirma == 2);
    const HazirSayfa sayfa = m_rapor.sayfa(m_sayfa);
    m_gorunum->goster(sayfa, m_gorunum->temelPikselMm() * m_yakinlastirma);
    durumuGoster();

    QList<QRectF> vurgular;
    QRectF secili;
    // Splits this page's matches into the selected one and the rest, using each match's index into
    // m_bulunanlar.
    for (int i = 0; i < m_bulunanlar.size(); ++i) {
        const auto &[sayfaNo, nesne] = m_bulunanlar.at(i);
        if (sayfaNo != m_sayfa)
            continue;
        // The stored object index is looked up in the copy of the page fetched just above.
        const QRectF alan = sayfa.nesneler.at(nesne).alan;
        if (i == m_seciliBulunan)
            secili = alan;
        else
            vurgular << alan;
    }
    m_gorunum->setVurgular(vurgular, secili);
    if (!secili.isNull()) {
        const double k = m_gorunum->temelPikselMm() * m_yakinlastirma;
        // Millimetres to widget pixels: scale the centre, then shift it by the page margin.
        // ensureVisible then scrolls so that point sits at least 60 px inside the viewport.
        const QPointF merkez = secili.center() * k + QPointF(OnizlemeSayfasi::Kenar, OnizlemeSayfasi::Kenar);
        m_kaydirma->ensureVisible(qRound(merkez.x()), qRound(merkez.y()), 60, 60);
    }
}

// Searches the next page not yet searched for the text, in reading order, so that "next"
// walks down the page; a page not held is laid out again (one not laid out yet, for the
// first time).
bool RaporOnizleme::sonrakiSayfadaAra()
{
    // Each way the search ends below sets m_arananSayfa to -1.
    if (aramaTamamMi())
        return false;
    const int s = m_arananSayfa;
    if (s >= sayfaSayisi() && sayfalarTamam()) {
        m_arananSayfa = -1;
        return false;
    }
    // Asking for page s lays it out if that has not happened yet.
    const HazirSayfa sayfa = m_rapor.sayfa(s);
    // A page with no size is taken as the end of the report.
    if (sayfa.boyut.isEmpty()) {
        m_arananSayfa = -1;
        return false;
    }
    const QList<HazirNesne> &nesneler = sayfa.nesneler;
    QList<const HazirNesne *> sira;
    // Only text objects are searched, as a case-insensitive substring match.
    for (const HazirNesne &n : nesneler)
        if (n.stil.tur == NesneTuru::Metin && n.metin.contains(m_arananMetin, Qt::CaseInsensitive))
            sira << &n;
    okumaSirasinaDiz(sira);
    for (const HazirNesne *n : sira)
        m_bulunanlar << qMakePair(s, int(n - nesneler.constData()));
    ++m_arananSayfa;
    // Ends the search as soon as the last page of a finished report has been searched, so the
    // count drops its "+".
    if (m_arananSayfa >= sayfaSayisi() && sayfalarTamam())
        m_arananSayfa = -1;
    return !aramaTamamMi();
}

// The count beside the search box: the match shown of those found; "+" while pages remain
// to be searched.
void RaporOnizleme::bulunanMetni()
{
    // For example "3 / 12+": the third of twelve matches so far, with pages still left to search.
    if (m_bulBekliyor)
        m_bulunan->setText(QStringLiteral("Aranıyor..."));
    else if (m_bulunanlar.isEmpty())
        m_bulunan->setText(aramaTamamMi() ? QStringLiteral("Bulunamadı") : QStringLiteral("Aranıyor..."));
    else
        m_bulunan->setText(QStringLiteral("%1 / %2%3")
                               .arg(m_seciliBulunan + 1)
                               .arg(m_bulunanlar.size())
                               .arg(aramaTamamMi() ? QString() : QStringLiteral("+")));
}

// Moves on to the next match once the search has reached it; past the last one, back to the
// first (once every page has been searched).
void RaporOnizleme::bulunaniGoster()
{
    const int sonraki = m_seciliBulunan + 1;
    // The next match has not been found yet: the request is marked pending and arkaPlandaIlerle
    // finishes it when the search gets there.
    if (sonraki >= m_bulunanlar.size() && !aramaTamamMi()) {
        m_bulBekliyor = true;
        bulunanMetni();
        return;
    }
    m_bulBekliyor = false;
    // The search has ended with no matches.
    if (m_bulunanlar.isEmpty()) {
        m_seciliBulunan = -1;
        bulunanMetni();
        yenile();
        return;
    }
    // Past the last match the selection wraps to the first: with 12 matches, selection 11 moves to
    // 12 % 12 = 0.
    m_seciliBulunan = sonraki % int(m_bulunanlar.size());
    bulunanMetni();
    // Jumps to the page that holds the match; yenile then scrolls to it.
    m_sayfa = m_bulunanlar.at(m_seciliBulunan).first;
    yenile();
}

void RaporOnizleme::bul()
{
    const QString metin = m_arama->text().trimmed();
    // Clearing the box clears every highlight and stops the search.
    if (metin.isEmpty()) {
        m_arananMetin.clear();
        m_bulunanlar.clear();
        m_seciliBulunan = -1;
        m_arananSayfa = -1;
        m_bulBekliyor = false;
        m_bulunan->clear();
        yenile();
        return;
    }
    // Only new text restarts the search from page 0; repeating the same text keeps the matches
    // found so far, so each press steps on to the next match.
    if (metin != m_arananMetin) {
        m_arananMetin = metin;
        m_bulunanlar.clear();
        m_seciliBulunan = -1;
        m_arananSayfa = 0;
    }
    // A press searches at most a few dozen pages more: a long report (thousands of pages) is
    // searched on while the window idles, the count showing "+" until it is done, and the
    // next match is shown when the search reaches it.
    // A report prepared whole has its pages at hand: it is searched at once.
    constexpr int EnFazlaSayfa = 64;
    // A report where akisli is false is searched to the end here; a streamed report gets at most
    // 64 pages per press.
    for (int k = 0; (k < EnFazlaSayfa || !m_rapor.akisli()) && sonrakiSayfadaAra(); ++k) {
    }
    bulunaniGoster();
    // The timer may have stopped once layout was complete; it is restarted to finish the search.
    if (!aramaTamamMi() && !m_arkaPlan->isActive())
        m_arkaPlan->start();
}

void RaporOnizleme::yazdir()
{
    // The report's stored printer and copy count are offered as the dialog's defaults.
    QString yazici = m_rapor.yaziciAdi();
    int kopya = m_rapor.kopyaSayisi();
    if (!m_diyaloglar.yaziciSec(this, &yazici, &kopya))
        return;
    QString hata;
    // The printer's error text is shown through the dialogs interface, so tests can see it.
    if (!m_yazici.yazdir(m_rapor, yazici, kopya, &hata)) {
        m_diyaloglar.uyari(this, QStringLiteral("Yazdır"), hata);
        return;
    }
    m_durum->setText(QStringLiteral("Yazıcıya gönderildi."));
}

void RaporOnizleme::pdfKaydet()
{
    QString ad = m_rapor.yerlesim().ad.isEmpty() ? m_rapor.ad() : m_rapor.yerlesim().ad;
    // A slash in the name would be read as a folder in the suggested path.
    ad.replace(u'/', u'-');
    QString yol = m_diyaloglar.kaydedilecekDosya(this, QStringLiteral("PDF Olarak Kaydet"),
                                                 QDir::current().filePath(ad + QStringLiteral(".pdf")),
                                                 QStringLiteral("PDF dosyası (*.pdf)"));
    if (yol.isEmpty())
        return;
    // For example "rapor" becomes "rapor.pdf", while "x.PDF" is left as it is.
    if (!yol.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        yol += QStringLiteral(".pdf");
    QString hata;
    if (!m_rapor.pdfAktar(yol, &hata)) {
        m_diyaloglar.uyari(this, QStringLiteral("PDF Olarak Kaydet"), hata);
        return;
    }
    m_durum->setText(QStringLiteral("Kaydedildi: %1").arg(QDir::toNativeSeparators(yol)));
}

} // namespace kasa::rapor
