/*
 * Shows one customer's account movements between two dates, with three totals under the grid, and
 * lets the user print, export or act on a movement. The constructor builds the grid over an Ekstre
 * view of the movement list and ends by calling listele, which reloads the rows for m_aralik and
 * rewrites the totals. Filtre sets m_aralik and lists again, while Raporla reads the pickers
 * directly and Excel uses m_aralik. A double-click opens a collection or payment window and Sil
 * cancels one; both then relist and emit hesapDegisti. The child windows are recorded in the
 * finance screen's record of open windows when one was given, otherwise in m_kendiAcik.
 */
#include "ui/customers/TFormCariHesapEkstresi3.h"

#include "core/clock.h"
#include "report/yazici.h"
#include "services/customers/cari_raporlari.h"
#include "services/customers/ekstre.h"
#include "services/exchange/exceldisaaktar.h"
#include "ui/calistir.h"
#include "ui/customers/TformAylikOdemeler3.h"
#include "ui/customers/cari_ortak.h"
#include "ui/customers/cari_yazici.h"
#include "ui/diyalog.h"
#include "ui/dugmeler.h"
#include "ui/exchange/TFormExcelSec.h"
#include "ui/money/TFormOdeme3.h"
#include "ui/money/TFormTahsilat3.h"
#include "ui/pencere.h"

#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

namespace kasa {

BosTarihSecici::BosTarihSecici(QWidget *parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setMinimumHeight(36);
    // Room for a date even while it shows none (the size is measured on the shown text).
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 48);
    // Shown again through our textFromDateTime: blank until clicked.
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // A click on the text reaches the editor inside, not this widget.
    lineEdit()->installEventFilter(this);
}

bool BosTarihSecici::eventFilter(QObject *o, QEvent *e)
{
    // Clicks on the inner line edit never reach mousePressEvent, so they are caught here. The
    // event still goes on to QDateEdit, so the click works as usual.
    if (o == lineEdit() && e->type() == QEvent::MouseButtonPress)
        doldur();
    return QDateEdit::eventFilter(o, e);
}

QString BosTarihSecici::textFromDateTime(const QDateTime &dt) const
{
    // While blank, the editor shows an empty string although the widget still holds a date. date()
    // keeps returning that date, so callers read bos() to tell a blank picker from a filled one.
    return m_bos ? QString() : QDateEdit::textFromDateTime(dt);
}

void BosTarihSecici::doldur()
{
    // Only the first fill does anything; later clicks and keys return here.
    if (!m_bos)
        return;
    m_bos = false;
    // Setting the format again makes QDateEdit rebuild its text, this time through the non-blank
    // branch of textFromDateTime, so the held date appears.
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
}

void BosTarihSecici::mousePressEvent(QMouseEvent *e)
{
    doldur();
    QDateEdit::mousePressEvent(e);
}

void BosTarihSecici::keyPressEvent(QKeyEvent *e)
{
    // Typing into a blank picker starts from its date.
    if (!e->text().isEmpty() || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)
        doldur();
    QDateEdit::keyPressEvent(e);
}

TFormCariHesapEkstresi3::TFormCariHesapEkstresi3(const QSqlDatabase &db, qint64 musteriNo, const QString &musteriAdi,
                                                 TformAylikOdemeler3 *finans, QWidget *parent)
    : QWidget(parent), m_db(db), m_musteriNo(musteriNo), m_musteriAdi(musteriAdi), m_finans(finans)
{
    setObjectName(QStringLiteral("TFormCariHesapEkstresi3"));
    setWindowTitle(QStringLiteral("Cari Hesap Ekstresi"));
    cerceveSiz(this);
    resize(1080, 640);

    auto *kok = new QVBoxLayout(this);
    auto *ust = new QHBoxLayout;
    auto *l5 = new QLabel(QStringLiteral("Müşteri Adı :"), this);
    l5->setObjectName(QStringLiteral("Label5"));
    auto *l2 = new QLabel(musteriAdi, this);
    l2->setObjectName(QStringLiteral("Label2"));
    QFont bf = l2->font();
    bf.setBold(true);
    bf.setPointSizeF(bf.pointSizeF() * 1.3);
    l2->setFont(bf);
    ust->addWidget(l5);
    ust->addWidget(l2, 1);
    kok->addLayout(ust);

    auto *tarihler = new QHBoxLayout;
    // Each picker gets its label as buddy and an accessible name taken from the label text with
    // the trailing space trimmed.
    auto tarihYap = [this, tarihler](const char *ad, const char *etiket) {
        auto *l = new QLabel(QString::fromUtf8(etiket), this);
        auto *t = new BosTarihSecici(this);
        t->setObjectName(QString::fromLatin1(ad));
        t->setAccessibleName(QString::fromUtf8(etiket).trimmed());
        l->setBuddy(t);
        tarihler->addWidget(l);
        tarihler->addWidget(t);
        return t;
    };
    m_tarih1 = tarihYap("tarih1", "Başlangıç ");
    m_tarih2 = tarihYap("tarih2", "Bitiş");
    // The pickers hold today minus 30 days and today from the app's clock, but they show blank
    // until touched, so Raporla sees them as unfilled.
    const QDate bugun = Clock::instance().today();
    m_tarih1->setDate(bugun.addDays(-30));
    m_tarih2->setDate(bugun);
    auto *filtre = dugme(this, "BitBtn4", "Filtre", 44);
    auto *raporla = dugme(this, "BitBtn1", "Raporla", 44);
    auto *excel = dugme(this, "BitBtn3", "Excel", 44);
    auto *kapat = dugme(this, "BitBtn2", "KAPAT", 44);
    for (auto *b : {filtre, raporla, excel, kapat})
        tarihler->addWidget(b);
    kok->addLayout(tarihler);

    m_liste = new cari::HareketListesi(m_db, cari::HareketListesi::Gorunum::Ekstre, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setAccessibleName(QStringLiteral("Hareketler"));
    izgara::hazirla(m_grid);
    // Font sizes follow the screen width: a 1920-pixel screen gives 1920 × 8 / 1000 = 15.36,
    // rounded to 15 points for the cells. A width that rounds to 0 leaves the default font. The
    // header model gets 17, computed the same way from 9.
    const int ekran = ekranGenisligi();
    auto *baslik = new izgara::BaslikModeli(-1, int(std::nearbyint(ekran * 9.0 / 1000)), this);
    baslik->setSourceModel(m_liste);
    m_grid->setModel(baslik);
    QFont hf = m_grid->font();
    const int hucre = int(std::nearbyint(ekran * 8.0 / 1000));
    if (hucre > 0)
        hf.setPointSize(hucre);
    m_grid->setFont(hf);
    kok->addWidget(m_grid, 1);

    auto *alt = new QHBoxLayout;
    auto *l10 = new QLabel(QStringLiteral("NOT: Çift Tıklayın ya da Sağ tıklama ile Düzenleyin."), this);
    l10->setObjectName(QStringLiteral("Label10"));
    alt->addWidget(l10, 1);
    auto toplamEtiketi = [this, alt](const char *ad, const char *erisim) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(ad));
        l->setAccessibleName(QString::fromUtf8(erisim));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(110);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        alt->addWidget(l);
        return l;
    };
    m_label6 = toplamEtiketi("Label6", "Alınan(Borç) toplamı");
    m_label7 = toplamEtiketi("Label7", "Verilen(Alacak) toplamı");
    m_label9 = toplamEtiketi("Label9", "İşlem Tutar toplamı");
    alt->addSpacing(120);
    kok->addLayout(alt);

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    QAction *s1 = m_popup->addAction(QStringLiteral("Sil"));
    s1->setObjectName(QStringLiteral("S1"));
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu opens at the click point, mapped to global coordinates from the viewport's, which
    // is what the signal gives.
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { m_popup->popup(m_grid->viewport()->mapToGlobal(p)); });

    connect(filtre, &QPushButton::clicked, this, &TFormCariHesapEkstresi3::BitBtn4Click);
    connect(raporla, &QPushButton::clicked, this, &TFormCariHesapEkstresi3::BitBtn1Click);
    connect(excel, &QPushButton::clicked, this, &TFormCariHesapEkstresi3::BitBtn3Click);
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);
    connect(s1, &QAction::triggered, this, &TFormCariHesapEkstresi3::S1Click);
    connect(m_grid, &QTableView::doubleClicked, this, [this] { gridCiftTik(); });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    // The first listing runs with m_aralik unset, before any filter.
    listele();
}

TFormCariHesapEkstresi3::~TFormCariHesapEkstresi3() = default;

// m_finans is a QPointer, so once the finance screen is gone this falls back to m_kendiAcik.
AcikPencereler &TFormCariHesapEkstresi3::acik() { return m_finans ? m_finans->acikPencereler() : m_kendiAcik; }

void TFormCariHesapEkstresi3::hata(const QString &m) { Diyaloglar::instance().mesaj(this, m, Diyaloglar::Simge::Hata); }

void TFormCariHesapEkstresi3::listele()
{
    // The reload, the choice of current row and the totals run as one calistir step. The first row
    // becomes current only when there is one.
    calistir(this, [&] {
        m_liste->musteri(m_musteriNo, m_aralik);
        if (m_liste->rowCount() > 0)
            m_grid->setCurrentIndex(m_grid->model()->index(0, 0));
        toplamlariYaz();
    });
}

void TFormCariHesapEkstresi3::toplamlariYaz()
{
    // The totals come from their own query over the same customer and range, not from the rows in
    // the grid.
    const cari::Toplamlar t = cari::toplamlar(m_db, m_musteriNo, m_aralik);
    degerGoster(m_label6, t.alacak.toCurrency());
    degerGoster(m_label7, t.borc.toCurrency());
    degerGoster(m_label9, t.hizmet.toCurrency());
}

Alanlar TFormCariHesapEkstresi3::tarihAlanlari() const
{
    return {{ekstre::Alan::Tarih1, m_tarih1}, {ekstre::Alan::Tarih2, m_tarih2}};
}

void TFormCariHesapEkstresi3::BitBtn4Click()
{
    // goster shows a refusal from the date check and points at the picker named by it through
    // tarihAlanlari; false stops here. The pickers' dates are read even while they show blank.
    if (!goster(this, ekstre::tarihleriDenetle(m_tarih1->date(), m_tarih2->date(), Clock::instance().today()),
                tarihAlanlari()))
        return;
    // The empty check looks at the rows already listed, before the new range is applied.
    if (m_liste->rowCount() == 0) {
        Diyaloglar::instance().mesaj(this, ekstre::Mesaj::HicHareket, Diyaloglar::Simge::Uyari);
        return;
    }
    // The range is stored only after both checks pass; listele, the totals and Excel use it.
    m_aralik = cari::Aralik{m_tarih1->date(), m_tarih2->date()};
    listele();
}

void TFormCariHesapEkstresi3::BitBtn1Click()
{
    // Unlike Filtre, the report is told which pickers were filled. raporAraligi gives either a
    // range or a refusal that goster shows, and the report uses this range, not m_aralik.
    const auto r = ekstre::raporAraligi(!m_tarih1->bos(), !m_tarih2->bos(), m_tarih1->date(), m_tarih2->date(),
                                        Clock::instance().today());
    if (!goster(this, r, tarihAlanlari()))
        return;
    calistir(this, [&] {
        rapor::Rapor rapor = carirapor::cariHesapEkstresi(m_db, m_musteriNo, *r);
        cariYazici().onizle(rapor, this);
    });
}

void TFormCariHesapEkstresi3::BitBtn3Click()
{
    if (m_liste->rowCount() == 0) {
        Diyaloglar::instance().mesaj(this, ekstre::Mesaj::OnceVeriEkleyiniz, Diyaloglar::Simge::Uyari);
        return;
    }
    // A new workbook each time, where the customer list exports go, so that what the user
    // saves from the spreadsheet application is not lost with a temporary folder.
    const QString klasor = TFormExcelSec::hedefKlasor();
    QDir().mkpath(klasor);
    const QString yol = ekstre::yeniDosyaAdi(klasor, m_musteriNo, Clock::instance().now());
    // calistir returns false when the export failed, and then no file is opened. The workbook
    // holds the movements for m_aralik, as listed.
    if (!calistir(this, [&] { ekstre::excelYaz(m_db, m_musteriNo, m_aralik, yol); }))
        return;
    // A failure to open the written file is reported with its path; the file stays where it is.
    if (!Diyaloglar::instance().dosyaAc(yol))
        hata(exceldisaaktar::Mesaj::acilamadi(yol));
}

void TFormCariHesapEkstresi3::gridCiftTik()
{
    if (m_liste->rowCount() == 0)
        return;
    const int r = m_grid->currentIndex().row();
    if (r < 0)
        return;
    // Only collections and payments can be opened; the choice is made by the movement type stored
    // on the row.
    const QString tip = m_liste->hareketTipi(r);
    if (tip == cari::Tip::Tahsilat) {
        // One collection window at a time per record returned by acik(); a second double-click
        // while one is open does nothing.
        if (acik().tahsilat)
            return;
        auto *w = new TFormTahsilat3(m_db);
        // The window is recorded before it is shown, so a double-click made while it opens already
        // finds it.
        acik().tahsilat = w;
        connect(w, &TFormTahsilat3::silindi, this, [this](qint64 no) {
            // The finance screen keeps to this customer; the statement goes once the
            // collection window has.
            if (m_finans)
                m_finans->musteriyeSuz(no);
            // Queued, so the statement closes after the collection window's signal has been
            // handled, not from inside it.
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        });
        ikincilPencereAc(w, this);
        // The collection window opens the clicked movement for editing.
        w->duzenlemeModundaAc(m_liste->hareketNo(r));
    } else if (tip == cari::Tip::Odeme) {
        if (acik().odeme)
            return;
        auto *w = new TFormOdeme3(m_db);
        acik().odeme = w;
        if (m_finans)
            w->setKullanici(m_finans->kullaniciAdi(), m_finans->kullaniciTipi());
        // When the payment window is gone, the statement lists again and tells the finance screen
        // through hesapDegisti, since the payment may have changed the account.
        connect(w, &QObject::destroyed, this, [this] {
            listele();
            emit hesapDegisti(m_musteriNo);
        });
        // A new payment for this customer; it is the finance screen that waits for it.
        ikincilPencereAc(w, m_finans ? static_cast<QWidget *>(m_finans.data()) : this);
        w->finansModundaAc(m_musteriNo);
    } else {
        Diyaloglar::instance().mesaj(this, ekstre::Mesaj::DuzenlemeTipi, Diyaloglar::Simge::Uyari);
    }
}

void TFormCariHesapEkstresi3::S1Click()
{
    const int r = m_grid->currentIndex().row();
    if (r < 0)
        return;
    const QString tip = m_liste->hareketTipi(r);
    // Only collection and payment movements can be cancelled; other types get a warning and no
    // question is asked.
    if (tip != cari::Tip::Tahsilat && tip != cari::Tip::Odeme) {
        Diyaloglar::instance().mesaj(this, ekstre::Mesaj::SilmeTipi, Diyaloglar::Simge::Uyari);
        return;
    }
    if (!Diyaloglar::instance().soru(this, ekstre::Mesaj::Baslik, ekstre::Mesaj::SilSoru))
        return;
    if (!calistir(this, [&] {
            // hareketNo(r) is read before the relist, while row r is still the row the user
            // confirmed.
            ekstre::hareketIptal(m_db, m_liste->hareketNo(r));
        }))
        return;
    // After a cancellation the list and totals are reloaded, the finance screen is told, and then
    // success is shown. A failed cancellation returns before all three.
    listele();
    emit hesapDegisti(m_musteriNo);
    Diyaloglar::instance().mesaj(this, ekstre::Mesaj::SilmeBasarili, Diyaloglar::Simge::Bilgi);
}

void TFormCariHesapEkstresi3::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Centering and the first column sizing happen only on the first show, when the grid has its
    // real width.
    if (!m_ilkGosterim)
        return;
    m_ilkGosterim = false;
    ortala(this);
    sutunlariBoyutla();
}

void TFormCariHesapEkstresi3::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    sutunlariBoyutla();
}

void TFormCariHesapEkstresi3::sutunlariBoyutla()
{
    const double w = m_grid->width();
    const double pay[] = {13.18, 10.28, 9.59, 21.57, 14.48, 14.28, 13.98};
    // The seven columns take these shares of the grid width, 97.36% together. For example, a
    // 1000-pixel grid gives column 3 a width of 1000 × 21.57 / 100 = 215.7 → 216 pixels. Each
    // resize calls this again so the shares hold.
    for (int i = 0; i < 7; ++i)
        m_grid->setColumnWidth(i, int(std::nearbyint(w * pay[i] / 100)));
}

} // namespace kasa
