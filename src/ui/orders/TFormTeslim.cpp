/*
 * Builds the deliveries window: a date bar over a two-by-two grid whose left column lists orders
 * due on a day (today on top; tomorrow, or a picked range, below) and whose right column lists the
 * operations of the order selected beside it. Two TeslimModeli feed the order grids through
 * TeslimRengi proxies, and two IslemModeli feed the operation grids directly. A row change in an
 * order grid goes through islemleriGoster, which hands that order's hizmetNo, or no order at all,
 * to the matching operation model. "Filtrele" reloads only the lower pair; in this file the upper
 * pair is loaded once, for today.
 */
#include "ui/orders/TFormTeslim.h"

#include "core/clock.h"
#include "core/olcek.h"
#include "storage/teslim.h"
#include "ui/calistir.h"
#include "ui/diyalog.h"
#include "ui/dugmeler.h"
#include "ui/orders/siparisortak.h"
#include "ui/pencere.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kasa {

using namespace siparisui;

namespace {
// Screen width passed with the current screen width to ekranOlcegi; its factor scales the 900x600
// size in the constructor.
constexpr double kReferansGenislik = 1171;

// A grid caption: etiket's label in bold at 1.2 times its point size, so 10 pt becomes 12 pt.
QLabel *baslik(QWidget *parent, const QString &text, const char *name)
{
    QLabel *l = etiket(parent, text, name);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    l->setFont(f);
    return l;
}
} // namespace

// A separate top-level window kept above others; m_db is held for the four models built below.
TFormTeslim::TFormTeslim(const QSqlDatabase &db, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_db(db)
{
    setObjectName(QStringLiteral("TFormTeslim"));
    setWindowTitle(QStringLiteral("TESLİM EDİLECEKLER"));

    auto *kok = new QVBoxLayout(this);
    auto *aralik = new QHBoxLayout;
    m_picker1 = tarihSecici(this, "DateTimePicker1", QStringLiteral("Başlangıç tarihi"));
    m_picker2 = tarihSecici(this, "DateTimePicker2", QStringLiteral("Bitiş tarihi"));
    auto *filtrele = dugme(this, "sButton1", QStringLiteral("Filtrele"), 40);
    aralik->addStretch(1);
    aralik->addWidget(m_picker1);
    aralik->addWidget(m_picker2);
    aralik->addWidget(filtrele);
    kok->addLayout(aralik);

    auto *izgaralar = new QGridLayout;
    auto *fx1 = baslik(this, QStringLiteral("Bugün Teslim edilecekler"), "sLabelFX1");
    auto *fx2 = baslik(this, QStringLiteral("Bugün Teslim edilecek İşlemler"), "sLabelFX2");
    m_fx3 = baslik(this, QStringLiteral("Yarın Teslim edilecekler"), "sLabelFX3");
    m_fx4 = baslik(this, QStringLiteral("Yarın Teslim edilecek İşlemler"), "sLabelFX4");
    m_grid1 = izgara(this, "DBGrid1", fx1->text());
    auto *grid2 = izgara(this, "DBGrid2", fx2->text());
    m_grid3 = izgara(this, "DBGrid3", m_fx3->text());
    auto *grid4 = izgara(this, "DBGrid4", m_fx4->text());
    izgaralar->addWidget(fx1, 0, 0);
    izgaralar->addWidget(fx2, 0, 1);
    izgaralar->addWidget(m_grid1, 1, 0);
    izgaralar->addWidget(grid2, 1, 1);
    izgaralar->addWidget(m_fx3, 2, 0);
    izgaralar->addWidget(m_fx4, 2, 1);
    izgaralar->addWidget(m_grid3, 3, 0);
    izgaralar->addWidget(grid4, 3, 1);
    // A 3:2 stretch gives the order grids about three fifths of the width and the operation grids
    // the rest.
    izgaralar->setColumnStretch(0, 3);
    izgaralar->setColumnStretch(1, 2);
    kok->addLayout(izgaralar, 1);

    // Each list has its own models, so loading a range into the lower pair leaves today's pair
    // untouched.
    m_bugun = new teslim::TeslimModeli(m_db, this);
    m_yarin = new teslim::TeslimModeli(m_db, this);
    m_bugunIslem = new teslim::IslemModeli(m_db, this);
    m_yarinIslem = new teslim::IslemModeli(m_db, this);
    // Only the order grids go through TeslimRengi; the operation grids show their models as they
    // are.
    auto *renk1 = new TeslimRengi(this);
    renk1->setSourceModel(m_bugun);
    auto *renk3 = new TeslimRengi(this);
    renk3->setSourceModel(m_yarin);
    m_grid1->setModel(renk1);
    m_grid3->setModel(renk3);
    grid2->setModel(m_bugunIslem);
    grid4->setModel(m_yarinIslem);
    // The name and the note share the room; an amount keeps the width of its figures.
    for (QTableView *g : {m_grid1, m_grid3, grid2, grid4}) {
        QHeaderView *h = g->horizontalHeader();
        h->setStretchLastSection(false);
        // Column 0 stretches in every grid, column 1 as well in the two order grids; every other
        // column fits its contents.
        const bool siparis = g == m_grid1 || g == m_grid3;
        for (int c = 0; c < h->count(); ++c)
            h->setSectionResizeMode(c, c == 0 || (siparis && c == 1) ? QHeaderView::Stretch
                                                                      : QHeaderView::ResizeToContents);
    }

    // The operations follow the selected order of each list.
    connect(m_grid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { islemleriGoster(m_grid1, m_bugun, m_bugunIslem); });
    connect(m_grid3->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { islemleriGoster(m_grid3, m_yarin, m_yarinIslem); });
    connect(filtrele, &QPushButton::clicked, this, &TFormTeslim::sButton1Click);

    escIleKapat(this);
    // The 900x600 base size is multiplied by the screen factor, then the window is centred.
    pencereyiOlcekle(this, QSize(900, 600), ekranOlcegi(ekranGenisligi(), kReferansGenislik));
    ortala(this);

    // Both pickers start on today, so a "Filtrele" with no change lists today's orders in the
    // lower pair.
    const QDate bugun = Clock::instance().today();
    m_picker1->setDate(bugun);
    m_picker2->setDate(bugun);
    // islemleriGoster is called directly after selecting the first row, so each operation list is
    // set even when no row change is emitted.
    calistir(this, [&] {
        m_bugun->gun(bugun);
        ilkSatiriSec(m_grid1);
        islemleriGoster(m_grid1, m_bugun, m_bugunIslem);
        // Tomorrow is today plus one day, so 31 December gives 1 January.
        m_yarin->gun(bugun.addDays(1));
        ilkSatiriSec(m_grid3);
        islemleriGoster(m_grid3, m_yarin, m_yarinIslem);
    });
}

TFormTeslim::~TFormTeslim() = default;

// A row below 0 means the order grid has no current row; the operation model then gets no order
// instead of a hizmetNo.
void TFormTeslim::islemleriGoster(QTableView *siparisler, teslim::TeslimModeli *m, teslim::IslemModeli *islemler)
{
    const int row = gecerliSatir(siparisler);
    calistir(this, [&] {
        // The grid's row number is used as the row of the order model itself to read its hizmetNo.
        islemler->siparis(row < 0 ? std::nullopt : std::optional<qint64>(m->hizmetNo(row)));
    });
}

// Loads the picked range into the lower order list only; the dates go to aralik as picked, with no
// check of their order here.
void TFormTeslim::sButton1Click()
{
    calistir(this, [&] {
        m_yarin->aralik(m_picker1->date(), m_picker2->date());
        ilkSatiriSec(m_grid3);
        islemleriGoster(m_grid3, m_yarin, m_yarinIslem);
    });
    // The lower captions switch to the range wording; nothing in this window switches them back to
    // "Yarın".
    m_fx3->setText(QStringLiteral("Tarih Aralığı Teslim edilecekler"));
    m_fx4->setText(QStringLiteral("Tarih Aralığı Teslim edilecek İşlemler"));
}

} // namespace kasa
