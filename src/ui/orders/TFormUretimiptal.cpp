/*
 * Builds the cancelled-receipts window: the shared search bar over one grid bound to IptalModeli.
 * Receipt number and telephone search as they are typed; the name box is held in Turkish upper
 * case and searches only on Enter. A text search keeps the model's current date range (aralik()),
 * and "Tarih Filtrele" applies the picked dates to the model's current search (arama()), so the
 * two narrow each other. "Temizle" sets the pickers to the last 30 days, empties the boxes under
 * m_temizleniyor and lists every cancellation again with no range passed.
 */
#include "ui/orders/TFormUretimiptal.h"

#include "core/clock.h"
#include "core/turkce.h"
#include "storage/iptal.h"
#include "ui/calistir.h"
#include "ui/diyalog.h"
#include "ui/dugmeler.h"
#include "ui/orders/siparisortak.h"
#include "ui/pencere.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kasa {

using namespace siparisui;

// A tool window kept above others.
TFormUretimiptal::TFormUretimiptal(const QSqlDatabase &db, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_db(db)
{
    setObjectName(QStringLiteral("TFormUretimiptal"));
    setWindowTitle(QStringLiteral("İPTAL EDİLEN FİŞLER"));

    auto *kok = new QVBoxLayout(this);
    const AramaCubugu arama = aramaCubugu(this, kok, QStringLiteral("Başlangıç"), QStringLiteral("Bitiş"),
                                          QStringLiteral("Aramak için, Enter'a Tıklayınız"));
    // The bar's widgets are kept in the members the handlers below use.
    m_edit1 = arama.fisNo;
    m_edit2 = arama.ad;
    m_edit3 = arama.telefon;
    m_tarih1 = arama.bas;
    m_tarih2 = arama.bit;
    auto *button1 = arama.filtrele;
    auto *button4 = arama.temizle;

    // Heading over the grid at 1.3 times the label's point size, centred.
    QLabel *baslik = etiket(this, QStringLiteral("İptal Edilen Fişler"));
    QFont f = baslik->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    baslik->setFont(f);
    baslik->setAlignment(Qt::AlignCenter);
    kok->addWidget(baslik);

    m_grid = izgara(this, "DBGrid1", QStringLiteral("İptal Edilen Fişler"));
    QFont hf = m_grid->horizontalHeader()->font();
    hf.setBold(true);
    m_grid->horizontalHeader()->setFont(hf);
    kok->addWidget(m_grid, 1);

    auto *alt = new QHBoxLayout;
    alt->addStretch(1);
    auto *kapat = dugme(this, "Button2", QStringLiteral("KAPAT"), 40);
    alt->addWidget(kapat);
    kok->addLayout(alt);

    connect(button4, &QPushButton::clicked, this, &TFormUretimiptal::Button4Click);
    connect(button1, &QPushButton::clicked, this, &TFormUretimiptal::Button1Click);
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);
    connect(m_edit2, &QLineEdit::returnPressed, this, &TFormUretimiptal::Edit2Enter);
    // Enter in an empty receipt box keeps the focus there; the box searches as it changes.
    connect(m_edit1, &QLineEdit::returnPressed, this, [this] {
        if (m_edit1->text().isEmpty())
            m_edit1->setFocus();
    });
    // textChanged fires for text set in code as well as typed, which is why Button4Click raises
    // m_temizleniyor and kutuDegisti checks it.
    for (QLineEdit *e : {m_edit1, m_edit2, m_edit3})
        connect(e, &QLineEdit::textChanged, this, [this, e](const QString &t) { kutuDegisti(e, t); });

    // A fixed 820x520 start size, centred, with no screen scaling.
    resize(820, 520);
    ortala(this);

    // The pickers show today, but the opening list is unfiltered; the dates apply only when "Tarih
    // Filtrele" is pressed.
    const QDate bugun = Clock::instance().today();
    m_tarih1->setDate(bugun);
    m_tarih2->setDate(bugun);
    m_model = new iptal::IptalModeli(m_db, this);
    m_grid->setModel(m_model);
    calistir(this, [&] {
        m_model->goster(iptal::Arama::hepsi());
        ilkSatiriSec(m_grid);
    });
    // Widths are set after setModel and the first load, when the header has columns to size.
    m_grid->setColumnWidth(iptal::IptalModeli::Tarih, 130);
    m_grid->setColumnWidth(iptal::IptalModeli::MusteriAdi, 220);
    m_grid->setColumnWidth(iptal::IptalModeli::MusteriTelefon, 120);
}

TFormUretimiptal::~TFormUretimiptal() = default;

// Reset: with today 31 March the pickers become 1 March to 31 March.
void TFormUretimiptal::Button4Click()
{
    const QDate bugun = Clock::instance().today();
    m_tarih1->setDate(bugun.addDays(-30));
    m_tarih2->setDate(bugun);
    // Each clear() emits an empty textChanged, which would otherwise call Button4Click again from
    // kutuDegisti for every box.
    m_temizleniyor = true;
    m_edit1->clear();
    m_edit2->clear();
    m_edit3->clear();
    m_temizleniyor = false;
    calistir(this, [&] {
        m_model->goster(iptal::Arama::hepsi());
        ilkSatiriSec(m_grid);
    });
}

void TFormUretimiptal::kutuDegisti(QLineEdit *kutu, const QString &text)
{
    if (m_temizleniyor)
        return;
    // Name box: emptied while focused counts as the user erasing it and resets everything; emptied
    // without focus does nothing; other text is only upper-cased, the search waits for Enter.
    if (kutu == m_edit2) {
        if (text.isEmpty()) {
            if (m_edit2->hasFocus())
                Button4Click();
            return;
        }
        const QString buyuk = TurkceBuyukHarf(text);
        if (buyuk != text) {
            // setText emits textChanged again and re-enters here; the round ends when the
            // upper-cased text equals the box's text.
            m_edit2->setText(buyuk);
            m_edit2->setCursorPosition(int(buyuk.size()));
        }
        return;
    }
    // Receipt number or telephone emptied: full reset, pickers included.
    if (text.isEmpty()) {
        Button4Click();
        return;
    }
    // The date filter stays on the new search until "Temizle".
    const iptal::Arama a = kutu == m_edit1 ? iptal::Arama::fisNo(text) : iptal::Arama::telefon(text);
    calistir(this, [&] {
        m_model->goster(a, m_model->aralik());
        ilkSatiriSec(m_grid);
    });
}

// Searches by name within the model's current date range, under a busy cursor; an empty box just
// keeps the focus.
void TFormUretimiptal::Edit2Enter()
{
    const QString metin = m_edit2->text();
    if (metin.isEmpty()) {
        m_edit2->setFocus();
        return;
    }
    calistir(this, [&] {
        MesgulImlec imlec;
        m_model->goster(iptal::Arama::musteriAdi(metin), m_model->aralik());
        ilkSatiriSec(m_grid);
    });
}

// The picked days narrow whatever search the model holds now, hepsi after opening or a reset.
void TFormUretimiptal::Button1Click()
{
    calistir(this, [&] {
        m_model->goster(m_model->arama(), iptal::TarihAraligi{m_tarih1->date(), m_tarih2->date()});
        ilkSatiriSec(m_grid);
    });
}

} // namespace kasa
