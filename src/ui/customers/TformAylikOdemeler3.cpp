/*
 * Finance screen: a searchable customer list on the left and, for the current customer, the total
 * balance and account movements on the right. Every change of current row, and every reset of the
 * customer list, goes through musteriDegisti, which fills the balance label, the name field and
 * the movement list. Searches and reloads end in ilkSatiraGit or an explicit row choice, which
 * drives it. Buttons open collection, payment and statement windows, recorded in m_acik so that
 * only one of each is open. When those windows close or report a change, listeyiYenile reloads the
 * list while keeping the selected customer; the connections for this are kept in
 * m_pencereBaglantilari.
 */
#include "ui/customers/TformAylikOdemeler3.h"

#include "core/olcek.h"
#include "core/turkce.h"
#include "report/yazici.h"
#include "services/customers/cari_raporlari.h"
#include "services/customers/cariler.h"
#include "storage/cari.h"
#include "storage/musteriler.h"
#include "ui/calistir.h"
#include "ui/customers/TFormCariHesapEkstresi3.h"
#include "ui/customers/cari_ortak.h"
#include "ui/customers/cari_yazici.h"
#include "ui/diyalog.h"
#include "ui/dugmeler.h"
#include "ui/exchange/TFormExcelSec.h"
#include "ui/money/TFormOdeme3.h"
#include "ui/money/TFormTahsilat3.h"
#include "ui/pencere.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

namespace kasa {

TformAylikOdemeler3::TformAylikOdemeler3(const QSqlDatabase &db, Secenekler opts, QWidget *parent)
    : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("TformAylikOdemeler3"));
    setWindowTitle(QStringLiteral("FİNANS"));
    cerceveSiz(this);

    auto *kok = new QHBoxLayout(this);

    // Left: searches and the customer grid.
    auto *sol = new QVBoxLayout;
    auto *arama = new QGridLayout;
    // Each search field goes in column 1 of its grid row, with its label as buddy in column 0; the
    // refresh button spans both rows in column 2.
    auto alanYap = [this, arama](const char *ad, const char *etiket, int satir) {
        auto *l = new QLabel(QString::fromUtf8(etiket), this);
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(ad));
        e->setAccessibleName(QString::fromUtf8(etiket));
        e->setMinimumHeight(36);
        l->setBuddy(e);
        arama->addWidget(l, satir, 0);
        arama->addWidget(e, satir, 1);
        return e;
    };
    m_musteriAdi = alanYap("musteriAdi", "Cari", 0);
    m_musteriAdi->setMaxLength(50);
    m_edit4 = alanYap("Edit4", "Tel", 1);
    m_edit4->setMaxLength(30);
    auto *tumu = new QPushButton(this);
    tumu->setObjectName(QStringLiteral("BitBtn10"));
    tumu->setAccessibleName(QStringLiteral("Tüm Cariler"));
    tumu->setToolTip(QStringLiteral("Tüm Cariler"));
    tumu->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    tumu->setMinimumSize(48, 48);
    arama->addWidget(tumu, 0, 2, 2, 1);
    sol->addLayout(arama);

    m_musteriler = new musteriler::MusteriListesi(m_db, musteriler::MusteriListesi::Gorunum::Finans, this);
    m_grid1 = new QTableView(this);
    m_grid1->setObjectName(QStringLiteral("DBGrid1"));
    m_grid1->setAccessibleName(QStringLiteral("Cariler"));
    // The grid is given a per-row callback that asks the customer list karaListede for row r.
    izgara::hazirla(m_grid1, [this](int r) { return m_musteriler->karaListede(r); });
    auto *b1 = new izgara::BaslikModeli(2, 0, this);
    b1->setSourceModel(m_musteriler);
    m_grid1->setModel(b1);
    sol->addWidget(m_grid1, 1);
    auto *not_ = new QLabel(QStringLiteral("NOT: Seçili Cari Sağ Tıklama ya da dokumatik ekranlarda basılı tutarak "
                                           "farklı seçeneklere ulaşabilirsiniz."),
                            this);
    not_->setObjectName(QStringLiteral("Label9"));
    not_->setWordWrap(true);
    sol->addWidget(not_);
    kok->addLayout(sol, 4);

    // Right: balance, buttons, movements.
    auto *sag = new QVBoxLayout;
    auto *ust = new QHBoxLayout;
    auto *bakiyePaneli = new QFrame(this);
    bakiyePaneli->setObjectName(QStringLiteral("PanelBakiye"));
    bakiyePaneli->setStyleSheet(QStringLiteral("#PanelBakiye { background-color: rgb(220, 20, 20); }"
                                               "#PanelBakiye QLabel { color: white; }"));
    {
        auto *v = new QVBoxLayout(bakiyePaneli);
        auto *b = new QLabel(satirlar("Seçili Cari\r\nTOPLAM BAKİYE"), bakiyePaneli);
        b->setAlignment(Qt::AlignCenter);
        v->addWidget(b);
        // Starts as "0,00 ", and musteriDegisti writes the same text back whenever no customer is
        // current.
        m_lBorc = new QLabel(QStringLiteral("0,00 "), bakiyePaneli);
        m_lBorc->setObjectName(QStringLiteral("lBorc"));
        m_lBorc->setAccessibleName(QStringLiteral("TOPLAM BAKİYE"));
        m_lBorc->setAlignment(Qt::AlignCenter);
        QFont f = m_lBorc->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 2.2);
        m_lBorc->setFont(f);
        v->addWidget(m_lBorc);
    }
    ust->addWidget(bakiyePaneli, 2);
    auto *dugmeler = new QGridLayout;
    auto *tahsilat = dugme(this, "BitBtn2", "TAHSİLAT\r\n(AL)", 56);
    auto *odeme = dugme(this, "BitBtn3", "ÖDEME\r\n(VER)", 56);
    auto *ekstre = dugme(this, "BitBtn6", "CARİ EKSTRE\r\n(DETAY)", 56);
    auto *rapor = dugme(this, "BitBtn7", "CARİ \r\nTAHSİLAT/ÖDEME\r\nRAPORU", 56);
    auto *excel = dugme(this, "BitBtn5", "EXCEL", 56);
    auto *sil = dugme(this, "BitBtn1", "CARİ SİL", 56);
    auto *kapat = dugme(this, "kapat", "KAPAT", 56);
    dugmeler->addWidget(tahsilat, 0, 0);
    dugmeler->addWidget(odeme, 0, 1);
    dugmeler->addWidget(ekstre, 0, 2);
    dugmeler->addWidget(rapor, 0, 3);
    dugmeler->addWidget(excel, 1, 0);
    dugmeler->addWidget(sil, 1, 1);
    dugmeler->addWidget(kapat, 1, 3);
    ust->addLayout(dugmeler, 5);
    sag->addLayout(ust);

    m_hareketler = new cari::HareketListesi(m_db, cari::HareketListesi::Gorunum::Finans, this);
    m_grid2 = new QTableView(this);
    m_grid2->setObjectName(QStringLiteral("DBGrid2"));
    m_grid2->setAccessibleName(QStringLiteral("Hareketler"));
    izgara::hazirla(m_grid2);
    auto *b2 = new izgara::BaslikModeli(6, 0, this);
    b2->setSourceModel(m_hareketler);
    m_grid2->setModel(b2);
    sag->addWidget(m_grid2, 1);
    kok->addLayout(sag, 7);

    m_popup1 = new QMenu(this);
    m_popup1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction *k1 = m_popup1->addAction(QStringLiteral("Kara Listeye Al"));
    k1->setObjectName(QStringLiteral("K1"));
    QAction *k2 = m_popup1->addAction(QStringLiteral("Kara Listeden Çıkar"));
    k2->setObjectName(QStringLiteral("K2"));
    m_popup2 = new QMenu(this);
    m_popup2->setObjectName(QStringLiteral("PopupMenu2"));
    QAction *f1 = m_popup2->addAction(QStringLiteral("Fiş Detayı Göster"));
    f1->setObjectName(QStringLiteral("F1"));
    // The right button, or a long press on a touch screen, asks for the grid's menu.
    m_grid1->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { m_popup1->popup(m_grid1->viewport()->mapToGlobal(p)); });
    connect(m_grid2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { m_popup2->popup(m_grid2->viewport()->mapToGlobal(p)); });

    connect(tumu, &QPushButton::clicked, this, &TformAylikOdemeler3::BitBtn10Click);
    connect(tahsilat, &QPushButton::clicked, this, &TformAylikOdemeler3::BitBtn2Click);
    connect(odeme, &QPushButton::clicked, this, &TformAylikOdemeler3::BitBtn3Click);
    connect(ekstre, &QPushButton::clicked, this, &TformAylikOdemeler3::BitBtn6Click);
    connect(excel, &QPushButton::clicked, this, &TformAylikOdemeler3::BitBtn5Click);
    connect(rapor, &QPushButton::clicked, this, &TformAylikOdemeler3::BitBtn7Click);
    connect(f1, &QAction::triggered, this, &TformAylikOdemeler3::F1Click);
    connect(m_grid2, &QTableView::doubleClicked, this, [this] { F1Click(); });
    connect(sil, &QPushButton::clicked, this, &TformAylikOdemeler3::BitBtn1Click);
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);
    connect(k1, &QAction::triggered, this, [this] { karaListe(true); });
    connect(k2, &QAction::triggered, this, [this] { karaListe(false); });
    // A double-click opens the statement without the empty-list warning; ekstreAc still stops when
    // no customer is current.
    connect(m_grid1, &QTableView::doubleClicked, this, [this] { ekstreAc(false); });
    // Escape anywhere on the screen closes it.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    connect(m_musteriAdi, &QLineEdit::textChanged, this, [this](const QString &t) {
        // Keeps the name in Turkish upper case while it is typed. setText emits textChanged again,
        // but the text then already matches, so there is no loop; the cursor goes back to the end.
        const QString b = TurkceBuyukHarf(t);
        if (b != t) {
            m_musteriAdi->setText(b);
            m_musteriAdi->setCursorPosition(int(b.size()));
        }
    });
    // Searches run for what the user types; an emptied name keeps the last result.
    connect(m_musteriAdi, &QLineEdit::textEdited, this, [this] {
        // textEdited comes only from user edits, so the setText calls from the upper-case handler
        // and from musteriDegisti start no search.
        const QString t = m_musteriAdi->text();
        if (t.trimmed().isEmpty())
            return;
        calistir(this, [&] {
            m_musteriler->adIle(t);
            ilkSatiraGit();
        });
        m_musteriAdi->setCursorPosition(int(m_musteriAdi->text().size()));
    });
    // Unlike the name search, a telephone search runs on every edit, including one that empties
    // the field.
    connect(m_edit4, &QLineEdit::textEdited, this, [this](const QString &t) {
        calistir(this, [&] {
            m_musteriler->telefonIle(t, true);
            ilkSatiraGit();
        });
    });
    // musteriDegisti is tied both to the current row and to the list's reset, so the right side
    // follows a new row and a reload alike.
    connect(m_grid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TformAylikOdemeler3::musteriDegisti);
    connect(m_musteriler, &QAbstractItemModel::modelReset, this, &TformAylikOdemeler3::musteriDegisti);

    // With scaling off the window is sized with k = 1.0; otherwise ekranOlcegi works k out from
    // the screen width.
    const double k = opts.olcekle ? ekranOlcegi(ekranGenisligi(this), 1117) : 1.0;
    pencereyiOlcekle(this, QSize(1100, 640), k);

    // The screen opens with all customers ordered by name and the first one current.
    calistir(this, [&] {
        m_musteriler->hepsiAdaGore();
        ilkSatiraGit();
    });
}

TformAylikOdemeler3::~TformAylikOdemeler3()
{
    // The windows opened from here go with this screen; they must not call back into it
    // while it is being taken apart.
    for (const QMetaObject::Connection &c : std::as_const(m_pencereBaglantilari))
        disconnect(c);
}

void TformAylikOdemeler3::setKullanici(const QString &ad, const QString &tip)
{
    m_kullaniciAdi = ad;
    m_kullaniciTipi = tip;
}

void TformAylikOdemeler3::hata(const QString &m) { Diyaloglar::instance().mesaj(this, m, Diyaloglar::Simge::Hata); }

qint64 TformAylikOdemeler3::seciliMusteriNo() const
{
    const int r = m_grid1->currentIndex().row();
    // 0 stands for no current customer; ekstreAc stops on it.
    return r >= 0 ? m_musteriler->musteriNo(r) : 0;
}

QString TformAylikOdemeler3::seciliMusteriAdi() const
{
    const int r = m_grid1->currentIndex().row();
    return r >= 0 ? m_musteriler->alan(r, QStringLiteral("AdiSoyadi")).toString() : QString();
}

void TformAylikOdemeler3::ilkSatiraGit()
{
    // With rows, making row 0 current lets the selection signal refresh the right side. With none
    // there is no row to select, so musteriDegisti is called directly to clear it.
    if (m_musteriler->rowCount() > 0)
        m_grid1->setCurrentIndex(m_grid1->model()->index(0, 0));
    else
        musteriDegisti();
}

void TformAylikOdemeler3::musteriDegisti()
{
    const int r = m_grid1->currentIndex().row();
    calistir(this, [&] {
        // An out-of-range row, such as -1 after a search that found nothing, shows a zero balance
        // and empties the movement list.
        if (r < 0 || r >= m_musteriler->rowCount()) {
            degerGoster(m_lBorc, QStringLiteral("0,00 "));
            m_hareketler->bosalt();
            return;
        }
        // The name is written only when the field lacks focus, so a customer chosen by a search
        // does not overwrite what the user is typing.
        if (!m_musteriAdi->hasFocus())
            m_musteriAdi->setText(m_musteriler->alan(r, QStringLiteral("AdiSoyadi")).toString());
        degerGoster(m_lBorc, m_musteriler->para(r, QStringLiteral("ToplamBorc")).toCurrency());
        // The balance is read from the row's ToplamBorc column; the movements are loaded by
        // customer number.
        m_hareketler->musteri(m_musteriler->musteriNo(r));
    });
}

void TformAylikOdemeler3::musteriyeSuz(qint64 musteriNo)
{
    calistir(this, [&] {
        // Narrows the list to one customer number. The statement calls this after its collection
        // window reports a deletion.
        m_musteriler->numarayla(musteriNo);
        ilkSatiraGit();
    });
}

void TformAylikOdemeler3::listeyiYenile()
{
    // The selected number and row are taken before the reload; no current row counts as row 0.
    const qint64 no = seciliMusteriNo();
    const int eski = qMax(0, m_grid1->currentIndex().row());
    calistir(this, [&] {
        m_musteriler->yenile();
        // Where the user had scrolled is fetched again; the customer is looked for around it.
        m_musteriler->satiraKadarGetir(eski);
        int r = -1;
        // Example: customer 17 at row 40 is still at row 40 after the reload and is reselected
        // there. If a change moved it, bul looks for MusteriNo 17 with 40 + 512 = 552 as its third
        // argument. When it is not found, or when no customer was selected before, row 0 becomes
        // current.
        if (no != 0 && eski < m_musteriler->rowCount() && m_musteriler->musteriNo(eski) == no)
            r = eski;
        else if (no != 0)
            r = m_musteriler->bul(QStringLiteral("MusteriNo"), no, eski + 512);
        if (r >= 0)
            m_grid1->setCurrentIndex(m_grid1->model()->index(r, 0));
        else
            ilkSatiraGit();
    });
}

void TformAylikOdemeler3::BitBtn10Click()
{
    calistir(this, [&] {
        m_musteriler->hepsiAdaGore();
        ilkSatiraGit();
    });
}

void TformAylikOdemeler3::BitBtn1Click()
{
    if (m_musteriler->rowCount() == 0) {
        Diyaloglar::instance().mesaj(this, cariler::Mesaj::OnceMusteriEkleyiniz, Diyaloglar::Simge::Uyari);
        return;
    }
    const qint64 no = seciliMusteriNo();
    // UyariOlarak shows a refusal from the delete check as a warning; reddedildi then stops before
    // the question.
    const auto d = calistir(this, [&] { cariler::silmeDenetle(m_db, no); }, UyariOlarak);
    if (d.reddedildi())
        return;
    // The delete is asked about only when the check passed and a row is still current.
    if (d && m_grid1->currentIndex().isValid()
        && Diyaloglar::instance().soru(this, cariler::Baslik::CariListesi, cariler::Mesaj::SilSoru)) {
        // After the delete the list is reloaded, fetched down to the old row, and the row at the
        // same place becomes current. Deleting row 9 of 10 leaves 9 rows and selects row 8. An
        // emptied list clears the right side instead.
        const int r = m_grid1->currentIndex().row();
        calistir(this, [&] {
            cariler::musteriSil(m_db, no);
            m_musteriler->yenile();
            if (m_musteriler->rowCount() > 0) {
                m_musteriler->satiraKadarGetir(r);
                m_grid1->setCurrentIndex(m_grid1->model()->index(qMin(r, m_musteriler->rowCount() - 1), 0));
            } else {
                musteriDegisti();
            }
        });
    }
    // Focus goes back to the name field whatever the outcome, so the user can search again.
    m_musteriAdi->setFocus();
}

void TformAylikOdemeler3::karaListe(bool al)
{
    const int r = m_grid1->currentIndex().row();
    calistir(this, [&] {
        // Without a current row nothing is asked or changed, but the list is still reloaded.
        if (r >= 0) {
            if (!Diyaloglar::instance().soru(this, cariler::Baslik::POS,
                                             al ? cariler::Mesaj::KaraListeyeAlSoru : cariler::Mesaj::KaraListedenCikarSoru))
                return;
            // Answering no returns from the lambda before the reload, so the list stays as it was.
            cariler::karaListe(m_db, m_musteriler->musteriNo(r), al);
        }
        // The list is run again and starts at its first row.
        m_musteriler->yenile();
        ilkSatiraGit();
    });
}

void TformAylikOdemeler3::BitBtn2Click()
{
    if (m_musteriler->rowCount() == 0) {
        Diyaloglar::instance().mesaj(this, cariler::Mesaj::OnceMusteriEkleyiniz, Diyaloglar::Simge::Uyari);
        return;
    }
    // A second press while the collection window is open does nothing.
    if (m_acik.tahsilat)
        return;
    auto *w = new TFormTahsilat3(m_db);
    // The user given through setKullanici goes to each new window.
    w->setKullanici(m_kullaniciAdi, m_kullaniciTipi);
    m_acik.tahsilat = w;
    // The connection is kept so the destructor can cut it. On close the list reloads and keeps the
    // selected customer, whose balance the window may have changed.
    m_pencereBaglantilari << connect(w, &QObject::destroyed, this, &TformAylikOdemeler3::listeyiYenile);
    ikincilPencereAc(w, this);
    // Opens for the current customer number, which is 0 when no row is current.
    w->finansModundaAc(seciliMusteriNo());
}

void TformAylikOdemeler3::BitBtn3Click()
{
    if (m_musteriler->rowCount() == 0) {
        Diyaloglar::instance().mesaj(this, cariler::Mesaj::OnceMusteriEkleyiniz, Diyaloglar::Simge::Uyari);
        return;
    }
    if (m_acik.odeme)
        return;
    auto *w = new TFormOdeme3(m_db);
    w->setKullanici(m_kullaniciAdi, m_kullaniciTipi);
    m_acik.odeme = w;
    m_pencereBaglantilari << connect(w, &QObject::destroyed, this, &TformAylikOdemeler3::listeyiYenile);
    ikincilPencereAc(w, this);
    w->finansModundaAc(seciliMusteriNo());
}

void TformAylikOdemeler3::BitBtn6Click() { ekstreAc(true); }

void TformAylikOdemeler3::ekstreAc(bool bosKontrolu)
{
    if (bosKontrolu && m_musteriler->rowCount() == 0) {
        Diyaloglar::instance().mesaj(this, cariler::Mesaj::OnceMusteriEkleyiniz, Diyaloglar::Simge::Uyari);
        return;
    }
    const qint64 no = seciliMusteriNo();
    if (no == 0)
        return;
    // An open statement is brought to the front instead of opening a second one, even when another
    // customer is now selected.
    if (QWidget *e = m_acik.ekstre) {
        e->raise();
        e->activateWindow();
        return;
    }
    // The statement gets this screen as its finance screen. Its collection and payment windows
    // therefore ask this screen for its record of open windows, and its changes come back here
    // through hesapDegisti.
    auto *w = new TFormCariHesapEkstresi3(m_db, no, seciliMusteriAdi(), this);
    m_acik.ekstre = w;
    // The customer number carried by hesapDegisti is dropped; listeyiYenile keeps whichever
    // customer is selected.
    m_pencereBaglantilari << connect(w, &TFormCariHesapEkstresi3::hesapDegisti, this, &TformAylikOdemeler3::listeyiYenile);
    ikincilPencereAc(w, this);
}

void TformAylikOdemeler3::BitBtn7Click()
{
    if (m_musteriler->rowCount() == 0) {
        Diyaloglar::instance().mesaj(this, cariler::Mesaj::OnceMusteriEkleyiniz, Diyaloglar::Simge::Uyari);
        return;
    }
    calistir(this, [&] {
        // By number: two customers may share a name.
        std::optional<rapor::Rapor> r = carirapor::cariFinans(m_db, seciliMusteriNo());
        // With no report there is nothing to show for this customer; the message names the
        // customer by the selected name.
        if (!r) {
            Diyaloglar::instance().mesaj(this, cariler::Mesaj::VeriYok(seciliMusteriAdi()), Diyaloglar::Simge::Bilgi);
            return;
        }
        cariYazici().onizle(*r, this);
    });
}

void TformAylikOdemeler3::F1Click()
{
    const int r = m_grid2->currentIndex().row();
    if (r < 0)
        return;
    // The two refusals of the check (a sale still open on the counter, not a sale movement)
    // are warnings.
    calistir(
        this,
        [&] {
            // The slip data is prepared for the movement, read by the order form, and cleared
            // after the preview. A template problem is shown as an error, but the form is still
            // previewed.
            cariler::satisFisiHazirla(m_db, m_hareketler->hareketNo(r));
            QString sablonHatasi;
            rapor::Rapor form = carirapor::siparisFormu(m_db, &sablonHatasi);
            if (!sablonHatasi.isEmpty())
                hata(sablonHatasi);
            cariYazici().onizle(form, this);
            cariler::satisFisiTemizle(m_db);
        },
        UyariOlarak);
}

void TformAylikOdemeler3::BitBtn5Click()
{
    // An import there brings new customers into this list.
    QPointer<TformAylikOdemeler3> bu(this);
    ikincilPencereAc(new TFormExcelSec(m_db, [bu] {
                         if (bu)
                             bu->listeyiYenile();
                     }),
                     this);
}

void TformAylikOdemeler3::showEvent(QShowEvent *e)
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

void TformAylikOdemeler3::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    sutunlariBoyutla();
}

void TformAylikOdemeler3::sutunlariBoyutla()
{
    const double w = m_grid1->width();
    // Two columns take 62.3% and 30.84% of the grid width; for example, an 800-pixel grid gives
    // 498.4 → 498 and 246.72 → 247 pixels.
    m_grid1->setColumnWidth(0, int(std::nearbyint(w * 62.3 / 100)));
    m_grid1->setColumnWidth(1, int(std::nearbyint(w * 30.84 / 100)));
}

} // namespace kasa
