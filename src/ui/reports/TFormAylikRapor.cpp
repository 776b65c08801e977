/*
 * A period report window. The DonemSecici on the left gains two extra buttons, and the right side
 * holds eleven value tiles in a five-column grid, a pie chart and two top-five tables. donemSec
 * titles the chart, applies the period and calls AnalizleriGetir. That reads
 * raporlar::donemRaporu, writes the tiles, rebuilds the pie slices and renames their legend
 * entries. dilimEtiketleriniSigdir fits the labels drawn inside slices to the pie radius, both
 * after each rebuild and whenever the plot area changes. sButton9Click saves the texts shown in
 * the tiles with the picker dates, and sButton10Click opens the saved records.
 */
#include "ui/reports/TFormAylikRapor.h"

#include "services/reports/gunsonu.h"
#include "ui/calistir.h"
#include "ui/diyalog.h"
#include "ui/pencere.h"
#include "ui/reports/TFormIslemSonlari.h"
#include "ui/reports/donemsecici.h"

#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace kasa {

using raporlar::Donem;

namespace {
// One colour per slice, in slice order.
const QColor kPalet[] = {QColor(220, 40, 40),  QColor(255, 190, 0),  QColor(0, 150, 70), QColor(30, 110, 220),
                         QColor(240, 120, 0),  QColor(140, 60, 180), QColor(120, 120, 120)};
// A slice's label is shown from this share of the pie on, and set inside the slice from the next.
constexpr double kEnAzEtiketPayi = 0.04;
// Example: a slice holding 3% of the pie gets no label, 10% gets a label beside it, and 25% gets a
// white label inside.
constexpr double kIcEtiketPayi = 0.2;
} // namespace

TFormAylikRapor::TFormAylikRapor(const QSqlDatabase &db, QWidget *parent) : QWidget(parent, Qt::Window), m_db(db)
{
    setObjectName(QStringLiteral("TFormAylikRapor"));
    setWindowTitle(QStringLiteral("ANALİZ RAPOR"));

    auto *kok = new QHBoxLayout(this);
    m_donem = std::make_unique<DonemSecici>(this);
    auto ekDugme = [this](const char *name, const char *caption) {
        const QString c = QString::fromUtf8(caption);
        // The buttons join the period selector's box and its button layout, after a 12 px gap and
        // before the closing stretch.
        auto *b = new QPushButton(c, m_donem->kutu);
        b->setObjectName(QString::fromLatin1(name));
        // Screen readers get the caption on one line, e.g. "Kaydedilen Geçmiş İşlemler".
        b->setAccessibleName(QString(c).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        b->setMinimumHeight(64);
        m_donem->dugmeler->addWidget(b);
        return b;
    };
    m_donem->dugmeler->addSpacing(12);
    auto *kapanis = ekDugme("sButton9", "İŞLEM SONU\nEkrandaki Verileri\nKAYDET");
    auto *gecmis = ekDugme("sButton10", "Kaydedilen\nGeçmiş İşlemler");
    m_donem->dugmeler->addStretch(1);
    kok->addWidget(m_donem->kutu);

    auto *sag = new QVBoxLayout;
    kok->addLayout(sag, 1);

    m_kutucuklar = new QWidget(this);
    auto *kg = new QGridLayout(m_kutucuklar);
    kg->setContentsMargins(0, 0, 0, 0);
    const QString sifir = QStringLiteral("0,00");
    // kutucuk returns the value label; its parent group box is the tile placed in the grid.
    const QList<QLabel *> kutular{
        kutucuk("LabelSatisTutar", "TOPLAM İŞLEM TUTARI (CİRO)", sifir),
        kutucuk("LabelFisSayisi", "TOP. FİŞ (İŞLEM) SAYISI", QStringLiteral("0")),
        kutucuk("LabelCiro", "TOPLAM AÇIK HESAP", sifir),
        kutucuk("LabelIndirim", "    Toplam İndirim", sifir),
        kutucuk("LabelMasrafar", "Toplam Masraf/Gider", sifir),
        kutucuk("LabelKasa", "KASA", sifir),
        kutucuk("LabelTahsilatNakit", "    Toplam Nakit", sifir),
        kutucuk("LabelTahsilatKart", "Toplam Kredi Kartı", sifir),
        kutucuk("LabelTahsilatHavaleEft", "Toplam Havale/EFT", sifir),
        kutucuk("LabelTahsilatDiger", "Toplam Diğer", sifir),
        kutucuk("LabelToplamOdenen", "Toplam Ödenen", sifir),
    };
    // Tile i goes to row i / 5 and column i % 5. Indices 0–9 fill two rows, and index 10, the
    // payments tile, sits alone at row 2, column 0.
    for (int i = 0; i < kutular.size(); ++i)
        kg->addWidget(kutular[i]->parentWidget(), i / 5, i % 5);
    // Payments to customers are computed but not shown.
    kutular.last()->parentWidget()->hide();
    sag->addWidget(m_kutucuklar);

    auto *alt = new QHBoxLayout;
    sag->addLayout(alt, 1);

    auto *chart = new QChart;
    chart->setTitle(raporlar::IlkAltBaslik);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // The seven names of the legend stand in one row: narrow margins and a slightly smaller
    // letter keep them whole on a 1024-wide screen.
    chart->setMargins(QMargins(4, 4, 4, 4));
    QFont efsane = chart->legend()->font();
    efsane.setPointSizeF(efsane.pointSizeF() * 0.9);
    chart->legend()->setFont(efsane);
    chart->setAnimationOptions(QChart::NoAnimation);
    // Parented to the chart and then added to it. m_series keeps pointing at it, so each period
    // replaces its slices.
    m_series = new QPieSeries(chart);
    m_series->setObjectName(QStringLiteral("Series1"));
    m_series->setName(QStringLiteral("Series1"));
    chart->addSeries(m_series);
    // The view takes ownership of the chart created above.
    m_chart1 = new QChartView(chart, this);
    m_chart1->setObjectName(QStringLiteral("Chart1"));
    m_chart1->setAccessibleName(QStringLiteral("Dönem grafiği"));
    m_chart1->setRenderHint(QPainter::Antialiasing);
    m_chart1->setMinimumSize(360, 300);
    alt->addWidget(m_chart1, 3);

    auto *tablolar = new QVBoxLayout;
    alt->addLayout(tablolar, 2);
    auto tablo = [this, tablolar](const QString &title, const char *name, const QString &deger) {
        auto *g = new QGroupBox(title, this);
        auto *v = new QVBoxLayout(g);
        auto *t = ilkBesTablosu(g, name, QStringLiteral("Adı"), deger);
        v->addWidget(t);
        tablolar->addWidget(g);
        return t;
    };
    m_enCokIslem = tablo(QStringLiteral("En Çok İşlem Gören İlk 5 Ürün"), "StringGridEnCokIslem", QStringLiteral("Miktar"));
    m_enCokMusteri = tablo(QStringLiteral("En Çok İşlem Yapan İlk 5  Müşteri"), "StringGridEnCokMusteri",
                           QStringLiteral("Tutar"));

    // When the chart is resized, the radius changes, so the inside labels are fitted again.
    connect(chart, &QChart::plotAreaChanged, this, [this] { dilimEtiketleriniSigdir(); });
    m_donem->bagla(this, [this](Donem d) { donemSec(d); });
    connect(kapanis, &QPushButton::clicked, this, &TFormAylikRapor::sButton9Click);
    connect(gecmis, &QPushButton::clicked, this, &TFormAylikRapor::sButton10Click);

    escIleKapat(this);
    pencereyiOlcekle(this, QSize(1200, 720), analizOlcegi());
    donemSec(Donem::BuAy);
}

TFormAylikRapor::~TFormAylikRapor() = default;

// The chart is reached through the view, which owns it.
QChart *TFormAylikRapor::chart() const { return m_chart1->chart(); }

QLabel *TFormAylikRapor::kutucuk(const char *name, const char *frameTitle, const QString &initial)
{
    const QString baslik = QString::fromUtf8(frameTitle);
    auto *g = new QGroupBox(baslik, this);
    basligiSigdir(g);
    auto *v = new QVBoxLayout(g);
    auto *l = new QLabel(initial, g);
    l->setObjectName(QString::fromLatin1(name));
    l->setAccessibleName(baslik.trimmed());
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setPointSizeF(f.pointSizeF() * 1.8);
    f.setBold(true);
    l->setFont(f);
    yaziyiSigdir(l);
    v->addWidget(l);
    return l;
}

void TFormAylikRapor::donemSec(Donem d)
{
    chart()->setTitle(raporlar::raporAltBasligi(d));
    AnalizleriGetir(m_donem->uygula(d));
}

void TFormAylikRapor::AnalizleriGetir(const raporlar::Aralik &a)
{
    // As in the analysis window, an empty result returns early and leaves the tiles, pie and
    // tables as they were.
    const auto s = calistir(this, [&] { return raporlar::donemRaporu(m_db, a); });
    if (!s)
        return;
    const raporlar::DonemRaporu &r = *s;
    auto yaz = [this](const char *name, const QString &text) {
        degerGoster(findChild<QLabel *>(QString::fromLatin1(name)), text);
    };
    using raporlar::tutarMetni;
    yaz("LabelFisSayisi", QString::number(r.fisSayisi));
    yaz("LabelSatisTutar", tutarMetni(r.satisTutar));
    yaz("LabelIndirim", tutarMetni(r.indirim));
    yaz("LabelCiro", tutarMetni(r.acikHesap));
    yaz("LabelTahsilatNakit", tutarMetni(r.tahsilat.nakit));
    yaz("LabelTahsilatKart", tutarMetni(r.tahsilat.kart));
    yaz("LabelTahsilatHavaleEft", tutarMetni(r.tahsilat.havaleEft));
    yaz("LabelTahsilatDiger", tutarMetni(r.tahsilat.diger));
    yaz("LabelToplamOdenen", tutarMetni(r.toplamOdenen));
    yaz("LabelMasrafar", tutarMetni(r.masraf));
    yaz("LabelKasa", tutarMetni(r.kasa));

    // The slices are cleared first; otherwise each period would add to the previous pie.
    m_series->clear();
    const auto dilimler = r.dilimler();
    // The total uses absolute values, so the shares sum to one. Example: slices 300, −100 and 600
    // give a total of 1000 and shares 0.3, 0.1 and 0.6.
    double toplam = 0;
    for (const auto &d : dilimler)
        toplam += std::abs(d.deger.toDouble());
    for (int i = 0; i < dilimler.size(); ++i) {
        const auto &d = dilimler[i];
        // A pie has no negative slices: an open account below zero is drawn by its size and
        // labelled with its sign.
        const double boy = std::abs(d.deger.toDouble());
        // The slice label carries the signed amount, while the slice size is its absolute value.
        QPieSlice *s = m_series->append(d.ad + QStringLiteral(": ") + tutarMetni(d.deger), boy);
        // Colours repeat every seven slices; the eighth reuses the first.
        s->setColor(kPalet[i % 7]);
        // Labels beside slices too thin to hold them would pile onto each other: those slices
        // are left to the legend and the tiles above.  A wide slice carries its label inside,
        // where it is not cut at the edge of a narrow chart.
        const double pay = toplam > 0 ? boy / toplam : 0;
        // If every slice is zero, toplam is 0, every share is 0 and no label is shown.
        s->setLabelVisible(boy > 0 && pay >= kEnAzEtiketPayi);
        if (pay >= kIcEtiketPayi) {
            s->setLabelPosition(QPieSlice::LabelInsideHorizontal);
            s->setLabelColor(Qt::white);
        }
    }
    // The fit is called directly, because new slices do not necessarily change the plot area and
    // so may not emit plotAreaChanged.
    dilimEtiketleriniSigdir();
    // The legend names the slices; the values stand on the slices themselves.
    const auto isaretler = chart()->legend()->markers(m_series);
    // Marker i belongs to slice i. Both bounds are checked, and the legend text becomes the name
    // alone, without the amount.
    for (int i = 0; i < isaretler.size() && i < dilimler.size(); ++i)
        isaretler[i]->setLabel(dilimler[i].ad);

    ilkBesDoldur(m_enCokIslem, satirlar(r.enCokIslem));
    ilkBesDoldur(m_enCokMusteri, satirlar(r.enCokMusteri));
}

void TFormAylikRapor::dilimEtiketleriniSigdir()
{
    // Before the chart is first laid out the plot area is empty and there is no radius to fit to.
    const QRectF alan = chart()->plotArea();
    if (alan.isEmpty())
        return;
    // A label set level inside a slice is centred about half the radius out: it stays inside
    // the pie while it is no wider than the radius.
    const double yer = std::min(alan.width(), alan.height()) * m_series->pieSize() / 2 * 0.95;
    for (QPieSlice *s : m_series->slices()) {
        if (!s->isLabelVisible() || s->labelPosition() != QPieSlice::LabelInsideHorizontal)
            continue;
        QFont f = s->labelFont();
        // The first label size seen is kept, and every fit starts again from it. Otherwise a label
        // shrunk for a small chart could never grow back when the chart widens.
        if (m_dilimPunto <= 0)
            m_dilimPunto = f.pointSizeF();
        f.setPointSizeF(m_dilimPunto);
        // sigacakPunto receives the label text, the width limit yer and 0.6, and its result
        // becomes the font size.
        f.setPointSizeF(sigacakPunto(f, s->label(), yer, 0.6));
        // The font is set only when it differs, so unchanged labels are not set again on every
        // resize.
        if (f != s->labelFont())
            s->setLabelFont(f);
    }
}

void TFormAylikRapor::sButton9Click()
{
    // The tile texts are read as shown, formatted strings included. Before any successful
    // analysis, these are the initial "0,00" and "0".
    auto metin = [this](const char *name) { return findChild<QLabel *>(QString::fromLatin1(name))->text(); };
    const raporlar::EkrandakiDegerler d{metin("LabelTahsilatNakit"), metin("LabelTahsilatKart"),
                                        metin("LabelTahsilatHavaleEft"), metin("LabelTahsilatDiger"),
                                        metin("LabelCiro"), metin("LabelIndirim"), metin("LabelMasrafar"),
                                        metin("LabelFisSayisi"), metin("LabelSatisTutar")};
    // The saved period comes from the date pickers as they stand, not from the last period button.
    // On failure no confirmation is shown.
    if (!calistir(this, [&] { raporlar::gunSonuKaydet(m_db, d, m_donem->baslangic->date(), m_donem->bitis->date()); }))
        return;
    Diyaloglar::instance().mesaj(this, raporlar::Mesaj::GunSonuKaydedildi);
}

// The record list opens as a secondary window on the same database.
void TFormAylikRapor::sButton10Click() { ikincilPencereAc(new TFormIslemSonlari(m_db), this); }

} // namespace kasa
