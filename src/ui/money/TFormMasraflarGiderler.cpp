/*
 * Builds the expense window: an entry form, the daily and monthly totals, a date-range filter and
 * a grid of expenses from masraflar::MasrafModeli, with a right-click "Sil" menu and a report
 * button. Each action reads the widgets and calls the masraf service through calistir. It then
 * refreshes the totals with toplamlariHesapla and resets or changes the model's filter, so the
 * grid, the totals and the report stay on the same data. The model, created in the constructor, is
 * the state every action shares. Label clicks and right clicks arrive through eventFilter rather
 * than through signals.
 */
#include "ui/money/TFormMasraflarGiderler.h"

#include "core/clock.h"
#include "services/money/masraf.h"
#include "storage/masraflar.h"
#include "ui/calistir.h"
#include "ui/diyalog.h"
#include "ui/dugmeler.h"
#include "report/yazici.h"
#include "ui/reports/onizleme.h"

#include "ui/pencere.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

namespace kasa {
namespace {

// Selected cells use this colour, and the grid header's style sheet repeats the same rgb.
const QColor kBaslikRengi(81, 168, 255);
// The desktop's caption gradient colours: odd records on the active one, even on the inactive.
const QColor kTekSatir(185, 209, 234);
const QColor kCiftSatir(215, 228, 242);

// Rows striped by record number, the selected cell in the heading colour with ordinary text.
class SatirBoyasi : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Paints the stripe or selection colour first, then lets the base delegate draw only the
    // content.
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o(option);
        const bool secili = o.state & QStyle::State_Selected;
        // Row index 0 is record 1 (odd) and gets kTekSatir, row 1 gets kCiftSatir, row 2 gets
        // kTekSatir again; a selected cell ignores the stripe and takes kBaslikRengi.
        p->fillRect(o.rect, secili ? kBaslikRengi : (index.row() % 2 == 0 ? kTekSatir : kCiftSatir));
        // Without clearing these, the base paint would draw the style's own selection highlight
        // and any background brush over the fill above.
        o.state &= ~QStyle::State_Selected;
        o.backgroundBrush = Qt::NoBrush;
        // With the selected state gone the text is drawn in the Text colour, so it takes the
        // window-text colour and a selected cell reads like any other.
        o.palette.setColor(QPalette::Text, o.palette.color(QPalette::WindowText));
        QStyledItemDelegate::paint(p, o, index);
    }
};

// Column shares of the grid width: Tarih, GiderAdi, GiderAciklamasi, Miktar.
constexpr double kSutunPaylari[] = {0.1009, 0.272, 0.4796, 0.1192};

} // namespace

// Lays out the entry, totals and range panels above the grid, wires the buttons, then loads the
// data. The model is attached to the grid only if its creation inside calistir succeeded;
// otherwise m_model stays null and the grid stays empty.
TFormMasraflarGiderler::TFormMasraflarGiderler(const QSqlDatabase &db, QWidget *parent)
    : QWidget(parent, Qt::Window), m_db(db)
{
    setObjectName(QStringLiteral("TFormMasraflarGiderler"));
    setWindowTitle(masraf::PencereBasligi);

    auto *kok = new QVBoxLayout(this);
    auto *baslik = new QLabel(QStringLiteral("Masraflar ve Giderler"), this);
    baslik->setObjectName(QStringLiteral("LabelBaslik"));
    baslik->setAlignment(Qt::AlignCenter);
    QFont bf = baslik->font();
    bf.setPointSizeF(bf.pointSizeF() * 1.6);
    bf.setBold(true);
    baslik->setFont(bf);
    kok->addWidget(baslik);

    auto *ust = new QHBoxLayout;
    kok->addLayout(ust);

    // Entry.
    auto *giris = new QGroupBox(this);
    auto *form = new QFormLayout(giris);
    m_adi = new QLineEdit(giris);
    m_adi->setObjectName(QStringLiteral("EdtGiderAdi"));
    m_adi->setAccessibleName(QStringLiteral("Gider Başlığı"));
    m_adi->setMaxLength(255);
    m_adi->setMinimumHeight(34);
    // The filter catches Escape in this field and closes the window (see eventFilter).
    m_adi->installEventFilter(this);
    form->addRow(QStringLiteral("Gider Başlığı *"), m_adi);
    m_aciklama = new QPlainTextEdit(giris);
    m_aciklama->setObjectName(QStringLiteral("EdtGiderAciklamasi"));
    m_aciklama->setAccessibleName(QStringLiteral("Gider Açıklaması"));
    m_aciklama->setTabChangesFocus(true);
    m_aciklama->setMaximumHeight(90);
    form->addRow(QStringLiteral("Gider Açıklaması *"), m_aciklama);
    m_miktar = new QLineEdit(giris);
    m_miktar->setObjectName(QStringLiteral("EdtGiderMiktari"));
    m_miktar->setAccessibleName(QStringLiteral("Tutar"));
    // Whole amounts: digits only (the largest that fits a stored amount).
    m_miktar->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_miktar));
    // The pattern [0-9]* also matches empty text, so the validator alone does not reject an empty
    // amount; with 14 digits the largest entry is 99999999999999, and a comma or dot is refused.
    m_miktar->setMaxLength(14);
    m_miktar->setMinimumHeight(34);
    form->addRow(QStringLiteral("Tutar*"), m_miktar);
    // "&&" shows one literal ampersand in the button text; the accessible name is set separately
    // with a single "&".
    auto *kaydet = new QPushButton(QStringLiteral("Masraf && Gideri Kaydet"), giris);
    kaydet->setObjectName(QStringLiteral("BitBtn1"));
    kaydet->setAccessibleName(QStringLiteral("Masraf & Gideri Kaydet"));
    kaydet->setMinimumHeight(44);
    form->addRow(kaydet);
    ust->addWidget(giris, 3);

    // Totals and the range.
    auto *toplamlar = new QVBoxLayout;
    ust->addLayout(toplamlar, 2);
    // Each call makes a titled box holding one large clickable figure. The label shows "0, 00"
    // until toplamlariHesapla fills it, and its event filter turns a left click into a grid
    // filter.
    auto kutu = [this, toplamlar](const QString &title, const char *name) {
        auto *g = new QGroupBox(title, this);
        auto *v = new QVBoxLayout(g);
        auto *l = new QLabel(QStringLiteral("0, 00"), g);
        l->setObjectName(QString::fromLatin1(name));
        l->setAccessibleName(title);
        l->setAlignment(Qt::AlignCenter);
        l->setCursor(Qt::PointingHandCursor);
        QFont f = l->font();
        f.setPointSizeF(f.pointSizeF() * 1.8);
        f.setBold(true);
        l->setFont(f);
        l->installEventFilter(this);
        v->addWidget(l);
        toplamlar->addWidget(g);
        return l;
    };
    m_gunluk = kutu(QStringLiteral("Günlük Gider"), "LabelGunluk");
    m_aylik = kutu(QStringLiteral("Aylık Gider"), "LabelAylik");
    auto *label5 = new QLabel(QStringLiteral("*Giderleri Filtrelemek  için \nGider Kutucuklarda ki Sayılara Tıklayın."), this);
    label5->setObjectName(QStringLiteral("Label5"));
    toplamlar->addWidget(label5);

    // Range panel: two date pickers, the Filtrele button, and the range total m_label6 with its
    // caption m_label7, both hidden until a range is filtered.
    auto *aralik = new QGroupBox(this);
    auto *ag = new QGridLayout(aralik);
    auto tarih = [aralik](const char *name, const QString &accessible) {
        auto *d = new QDateEdit(aralik);
        d->setObjectName(QString::fromLatin1(name));
        d->setAccessibleName(accessible);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
        d->setMinimumHeight(34);
        return d;
    };
    ag->addWidget(new QLabel(QStringLiteral("Başlangıç"), aralik), 0, 0);
    m_tarih1 = tarih("tarih1", QStringLiteral("Başlangıç"));
    ag->addWidget(m_tarih1, 1, 0);
    ag->addWidget(new QLabel(QStringLiteral("Bitiş"), aralik), 0, 1);
    m_tarih2 = tarih("tarih2", QStringLiteral("Bitiş"));
    ag->addWidget(m_tarih2, 1, 1);
    auto *filtrele = new QPushButton(QStringLiteral("Filtrele"), aralik);
    filtrele->setObjectName(QStringLiteral("BtnZamanagore"));
    filtrele->setAccessibleName(QStringLiteral("Filtrele"));
    filtrele->setMinimumHeight(40);
    ag->addWidget(filtrele, 2, 0, 1, 2);
    m_label7 = new QLabel(QStringLiteral("Toplam Gideriniz"), aralik);
    m_label7->setObjectName(QStringLiteral("Label7"));
    ag->addWidget(m_label7, 3, 0);
    m_label6 = new QLabel(QStringLiteral("0, 00"), aralik);
    m_label6->setObjectName(QStringLiteral("Label6"));
    m_label6->setAccessibleName(QStringLiteral("Toplam Gideriniz"));
    m_label6->setCursor(Qt::PointingHandCursor);
    QFont f6 = m_label6->font();
    f6.setBold(true);
    m_label6->setFont(f6);
    // A click on the range total filters to the last 30 days, like the monthly figure, not to the
    // picked range (see eventFilter).
    m_label6->installEventFilter(this);
    ag->addWidget(m_label6, 3, 1);
    m_label6->hide();
    m_label7->hide();
    // Row 4 is empty; stretching it keeps the controls packed at the top of the box.
    ag->setRowStretch(4, 1);
    ust->addWidget(aralik, 2);

    // The list.
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setAccessibleName(QStringLiteral("Giderler"));
    // A cell is selected, not the row: the current cell's row is the expense "Sil" deletes.
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // One cell at a time and no editing: changes go only through the form and the Sil menu.
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->setItemDelegate(new SatirBoyasi(m_grid));
    m_grid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(81, 168, 255); font-weight: bold; }"));
    // Mouse events land on the viewport, not the view, so the filter goes there to catch the
    // right-click release for m_popup.
    m_grid->viewport()->installEventFilter(this);
    kok->addWidget(m_grid, 1);

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    QAction *sil = m_popup->addAction(QStringLiteral("Sil"));
    sil->setObjectName(QStringLiteral("S1"));

    auto *alt = new QHBoxLayout;
    auto *yenile = dugme(this, "BitBtn3", "Yenile", 44, alt);
    auto *raporla = dugme(this, "BitBtn2", "RAPORLA", 44, alt);
    alt->addStretch(1);
    auto *kapat = dugme(this, "Button2", "KAPAT", 44, alt);
    kok->addLayout(alt);

    connect(kaydet, &QPushButton::clicked, this, &TFormMasraflarGiderler::BitBtn1Click);
    connect(filtrele, &QPushButton::clicked, this, &TFormMasraflarGiderler::BtnZamanagoreClick);
    connect(yenile, &QPushButton::clicked, this, &TFormMasraflarGiderler::BitBtn3Click);
    connect(raporla, &QPushButton::clicked, this, &TFormMasraflarGiderler::BitBtn2Click);
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);
    connect(sil, &QAction::triggered, this, &TFormMasraflarGiderler::S1Click);

    resize(1000, 640);

    // Creation: the range of the last 30 days in the pickers, the two totals, every expense.
    const QDate bugun = Clock::instance().today();
    // These dates only fill the pickers; nothing is filtered by them until Filtrele is pressed.
    m_tarih1->setDate(bugun.addDays(-30));
    m_tarih2->setDate(bugun);
    // m_model is checked after this call because, if the lambda stops before the assignment, it
    // stays null.
    calistir(this, [&] {
        m_model = new masraflar::MasrafModeli(m_db, this);
        toplamlariHesapla();
    });
    if (m_model)
        m_grid->setModel(m_model);
    // Run once here with the grid's current width; resizeEvent repeats it on each size change.
    sutunGenislikleri();
}

// The service computes both totals as of Clock's today; degerGoster puts each currency text on its
// label.
void TFormMasraflarGiderler::toplamlariHesapla()
{
    const masraf::Toplamlar t = masraf::toplamlar(m_db, Clock::instance().today());
    degerGoster(m_gunluk, t.gunluk.toCurrency());
    degerGoster(m_aylik, t.aylik.toCurrency());
}

// Sets the four columns to fixed shares of the grid width, rounded to the nearest pixel: at 1000
// px they become 101, 272, 480 and 119 px. The shares add up to 0.9717, so about 3% of the width
// is left unassigned.
void TFormMasraflarGiderler::sutunGenislikleri()
{
    const int w = m_grid->width();
    for (int i = 0; i < 4; ++i)
        m_grid->setColumnWidth(i, int(std::lround(w * kSutunPaylari[i])));
}

void TFormMasraflarGiderler::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    sutunGenislikleri();
}

// Books the expense with today's date and the raw texts; the service parses and checks them. The
// pairs tie each masraf::Alan the service can reject to the widget holding it.
void TFormMasraflarGiderler::BitBtn1Click()
{
    const auto s = calistir(
        this,
        [&] {
            masraf::kaydet(m_db, Clock::instance().today(), m_adi->text(), m_aciklama->toPlainText(),
                           m_miktar->text());
        },
        {{masraf::Alan::Tutar, m_miktar}, {masraf::Alan::Baslik, m_adi}});
    // On failure s.alan() names the field at fault; for the amount its whole text is selected, so
    // typing replaces it.
    if (!s) {
        if (s.alan() == masraf::Alan::Tutar)
            m_miktar->selectAll();
        return;
    }
    Diyaloglar::instance().mesaj(this, masraf::Mesaj::Kaydedildi, Diyaloglar::Simge::Bilgi);
    // After a save the inputs are emptied and the filter is cleared, so the new expense appears in
    // the unfiltered list.
    calistir(this, [&] {
        toplamlariHesapla();
        m_adi->clear();
        m_aciklama->clear();
        m_miktar->clear();
        m_model->filtrele({});
    });
}

// Checks the range against today before touching the model; goster returns false when
// aralikKontrol reports a problem, with the two pickers paired to its fields. Only after a passed
// check is the range total shown.
void TFormMasraflarGiderler::BtnZamanagoreClick()
{
    const QDate bas = m_tarih1->date(), bit = m_tarih2->date();
    if (!goster(this, masraf::aralikKontrol(bas, bit, Clock::instance().today()),
                {{masraf::Alan::Baslangic, m_tarih1}, {masraf::Alan::Bitis, m_tarih2}}))
        return;
    // The range total is computed by the service over the same bas and bit the grid is filtered
    // with.
    calistir(this, [&] {
        m_model->filtrele({bas, bit});
        m_label6->show();
        m_label7->show();
        degerGoster(m_label6, masraf::aralikToplami(m_db, bas, bit).toCurrency());
    });
}

// An empty filter shows every expense again, and the range total is hidden because it no longer
// matches the list.
void TFormMasraflarGiderler::BitBtn3Click()
{
    m_model->filtrele({});
    m_label6->hide();
    m_label7->hide();
}

void TFormMasraflarGiderler::BitBtn2Click()
{
    // The printout lists what the grid lists: same filter, same order.
    calistir(this, [&] {
        // aralik() is the model's current filter, so a range, today or last-30-days filter carries
        // into the report.
        rapor::Rapor r = masraf::giderRaporu(m_db, m_model->aralik());
        onizleme::yazici().onizle(r, this);
    });
}

// Deletes the expense on the current cell's row after a yes/no question; with no current cell
// nothing happens. The id is read by row before the question; sil, the totals and an empty filter
// then run together in calistir.
void TFormMasraflarGiderler::S1Click()
{
    const QModelIndex cur = m_grid->currentIndex();
    if (!cur.isValid())
        return;
    const qint64 kimlik = m_model->kimlik(cur.row());
    if (!Diyaloglar::instance().soru(this, masraf::PencereBasligi, masraf::Mesaj::SilinsinMi))
        return;
    calistir(this, [&] {
        masraf::sil(m_db, kimlik);
        toplamlariHesapla();
        m_model->filtrele({});
    });
}

// Filters the grid to masraf::bugun of Clock's today.
void TFormMasraflarGiderler::LabelGunlukClick() { m_model->filtrele(masraf::bugun(Clock::instance().today())); }

// Filters to masraf::sonOtuzGun of Clock's today; also reached by clicking the range total.
void TFormMasraflarGiderler::LabelAylikClick() { m_model->filtrele(masraf::sonOtuzGun(Clock::instance().today())); }

// A left-button release on a total filters the grid, but only once a model exists. A right-button
// release on the grid's viewport opens the Sil menu at the cursor, and Escape in the title field
// closes the window. Handled events return true so the widget never sees them; all others go to
// QWidget.
bool TFormMasraflarGiderler::eventFilter(QObject *obj, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(e);
        if (me->button() == Qt::LeftButton && m_model) {
            if (obj == m_gunluk) {
                LabelGunlukClick();
                return true;
            }
            if (obj == m_aylik || obj == m_label6) {
                LabelAylikClick();
                return true;
            }
        }
        if (me->button() == Qt::RightButton && obj == m_grid->viewport()) {
            m_popup->popup(me->globalPosition().toPoint());
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress && obj == m_adi && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QWidget::eventFilter(obj, e);
}

} // namespace kasa
