/*
 * Imports customers from a workbook in three steps. BitBtn18Click picks a file, reads the sheet
 * named by exceldenaktar::SayfaAdi under a progress window, and checks it with
 * exceldenaktar::dogrula. Only a sheet that passes goes into the Model and the grid, with its
 * first two headings tinted and m_yuklu set, which blocks a second load. BitBtn16Click writes the
 * loaded table through exceldenaktar::aktar, runs the refresh callback and closes the window.
 * sutunlariBoyutla gives the first two columns fixed shares of the grid width after a load and on
 * each resize.
 */
#include "ui/exchange/TFormExceldenAktar.h"

#include "services/exchange/exceldenaktar.h"
#include "ui/calistir.h"
#include "ui/diyalog.h"
#include "ui/dugmeler.h"
#include "ui/ilerlemepenceresi.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

namespace kasa {
namespace {

// Used both for the tinted headings and for the grid's selected row.
const QColor AcikMavi(81, 168, 255);

// Turns each \r\n pair into \n before a text is shown in a message; a lone \r or \n is left as it
// is.
QString satirlar(const QString &s) { return QString(s).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

} // namespace

// The sheet as read: headings and rows of text.
class TFormExceldenAktar::Model : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Swaps the whole table inside one model reset and clears the heading tint, so basliklariBoya
    // has to be called after ata for the tint to show.
    void ata(xls::Tablo t)
    {
        beginResetModel();
        m_tablo = std::move(t);
        m_renkli = false;
        endResetModel();
    }
    void bosalt() { ata(xls::Tablo()); }
    // Reports headings 0 to n-1 as changed; with no headings the range is 0 to 0. headerData tints
    // only the first two.
    void basliklariBoya()
    {
        m_renkli = true;
        emit headerDataChanged(Qt::Horizontal, 0, qMax(0, int(m_tablo.basliklar.size()) - 1));
    }
    const xls::Tablo &tablo() const { return m_tablo; }

    // A flat table: any valid parent has no children.
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : m_tablo.satirSayisi(); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_tablo.basliklar.size()); }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (role != Qt::DisplayRole || !i.isValid())
            return {};
        // QList::value gives a default value for an index out of range, so a row shorter than the
        // headings shows empty cells.
        return m_tablo.satirlar.value(i.row()).value(i.column());
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole)
            return m_tablo.basliklar.value(s);
        if (o == Qt::Horizontal && role == Qt::BackgroundRole && m_renkli && s < 2)
            return AcikMavi;
        return QAbstractTableModel::headerData(s, o, role);
    }

private:
    xls::Tablo m_tablo;
    bool m_renkli = false;
};

TFormExceldenAktar::TFormExceldenAktar(const QSqlDatabase &db, std::function<void()> listeYenile, QWidget *parent)
    : QWidget(parent, Qt::Window), m_db(db), m_listeYenile(std::move(listeYenile))
{
    namespace M = exceldenaktar::Mesaj;
    setObjectName(QStringLiteral("TFormExceldenAktar"));
    setWindowTitle(QStringLiteral("Excel'den Müşteri Aktar"));
    auto *kok = new QVBoxLayout(this);

    auto *ust = new QHBoxLayout;
    auto *label28 = new QLabel(M::Not, this);
    label28->setObjectName(QStringLiteral("Label28"));
    QFont kalin = label28->font();
    kalin.setBold(true);
    label28->setFont(kalin);
    label28->setStyleSheet(QStringLiteral("color: #c00000;"));
    ust->addWidget(label28);
    auto *talimat = dugme(this, "BitBtn15", QStringLiteral("Kullanım Talimatları"), 44);
    ust->addWidget(talimat);
    ust->addStretch(1);
    auto *label20 = new QLabel(QStringLiteral("Excel'i Seç "), this);
    label20->setObjectName(QStringLiteral("Label20"));
    ust->addWidget(label20);
    // The button shows only the filter text; its accessible name and the label's buddy link tie it
    // to "Excel'i Seç".
    auto *sec = dugme(this, "BitBtn18", QStringLiteral("(*.xls)"), 44);
    sec->setAccessibleName(QStringLiteral("Excel'i Seç (*.xls)"));
    label20->setBuddy(sec);
    ust->addWidget(sec);
    kok->addLayout(ust);

    m_model = new Model(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setAccessibleName(QStringLiteral("Excel önizleme"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setAlternatingRowColors(true);
    QPalette p = m_grid->palette();
    p.setColor(QPalette::Base, QColor(0xEA, 0xF2, 0xFB));
    p.setColor(QPalette::AlternateBase, QColor(0xD7, 0xE6, 0xF7));
    p.setColor(QPalette::Highlight, AcikMavi);
    // Selected rows keep the normal text colour on the light-blue highlight.
    p.setColor(QPalette::HighlightedText, p.color(QPalette::WindowText));
    m_grid->setPalette(p);
    kok->addWidget(m_grid, 1);

    auto *alt = new QHBoxLayout;
    m_label29 = new QLabel(M::ToplamMusteriSayisi, this);
    m_label29->setObjectName(QStringLiteral("Label29"));
    alt->addWidget(m_label29);
    alt->addStretch(1);
    auto *yukle = dugme(this, "BitBtn16", QStringLiteral("Excel'i Veritabanına\r\nYükle / Güncelle"), 44);
    alt->addWidget(yukle);
    auto *kapat = dugme(this, "BitBtn21", QStringLiteral("KAPAT"), 44);
    alt->addWidget(kapat);
    kok->addLayout(alt);

    connect(talimat, &QPushButton::clicked, this, &TFormExceldenAktar::BitBtn15Click);
    connect(sec, &QPushButton::clicked, this, &TFormExceldenAktar::BitBtn18Click);
    connect(yukle, &QPushButton::clicked, this, &TFormExceldenAktar::BitBtn16Click);
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);

    resize(820, 560);
}

void TFormExceldenAktar::BitBtn15Click()
{
    Diyaloglar::instance().mesaj(this, satirlar(exceldenaktar::Mesaj::Talimat));
}

void TFormExceldenAktar::BitBtn18Click()
{
    namespace M = exceldenaktar::Mesaj;
    auto &d = Diyaloglar::instance();
    // Only one load is allowed per window; to load another workbook the window has to be closed
    // and opened again.
    if (m_yuklu) {
        d.mesaj(this, M::AktifIslem, Diyaloglar::Simge::Uyari);
        return;
    }
    const QString yol = d.acilacakDosya(this, QString(),
                                        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                        exceldenaktar::DosyaFiltresi);
    if (yol.isEmpty())
        return;

    // The lambda limits the progress window's lifetime, so it is gone before any message appears.
    xls::Sonuc okunan = [&] {
        IlerlemePenceresi ilerleme(this, M::Okunuyor);
        return xls::sayfaOku(yol, exceldenaktar::SayfaAdi, ilerleme.bildirim());
    }();
    if (!okunan.ok()) {
        // A read the user stopped shows its text as information; any other failure shows it as an
        // error.
        d.mesaj(this, okunan.hata, okunan.durduruldu ? Diyaloglar::Simge::Bilgi : Diyaloglar::Simge::Hata);
        return;
    }
    // The count is set before the checks, so it still shows for a sheet that is rejected.
    m_label29->setText(M::ToplamMusteriSayisi + QString::number(okunan.tablo.satirSayisi()));
    if (!goster(this, exceldenaktar::dogrula(okunan.tablo), UyariOlarak)) {
        // Nothing stays loaded; the count keeps showing what the sheet held.
        m_model->bosalt();
        return;
    }
    m_model->ata(std::move(okunan.tablo));
    m_model->basliklariBoya();
    m_yuklu = true;
    // Runs after m_yuklu is set, because sutunlariBoyutla does nothing without it.
    sutunlariBoyutla();
}

void TFormExceldenAktar::BitBtn16Click()
{
    auto &d = Diyaloglar::instance();
    // No rows means nothing was loaded, or the last sheet failed its checks and was emptied.
    if (m_model->rowCount() == 0) {
        d.mesaj(this, exceldenaktar::Mesaj::VeriEkleyin, Diyaloglar::Simge::Uyari);
        return;
    }
    const auto s = calistir(this, [&] {
        IlerlemePenceresi ilerleme(this, exceldenaktar::Mesaj::Aktariliyor);
        return exceldenaktar::aktar(m_db, m_model->tablo(), ilerleme.bildirim());
    });
    if (!s)
        return;
    if (s->durduruldu) {
        // Nothing was kept; the sheet stays loaded for another try.
        d.mesaj(this, exceldenaktar::Mesaj::Durduruldu);
        return;
    }
    // The success text is built from s->hatali, the number of rows reported as faulty.
    d.mesaj(this, satirlar(exceldenaktar::Mesaj::basari(s->hatali)));
    if (m_listeYenile)
        m_listeYenile();
    close();
}

void TFormExceldenAktar::sutunlariBoyutla()
{
    // Needs at least two columns; any further columns keep their widths.
    if (!m_yuklu || m_model->columnCount() < 2)
        return;
    const int w = m_grid->viewport()->width();
    // For example, an 800 px viewport gives round(498.4) = 498 px and round(270.72) = 271 px,
    // leaving 31 px for the rest.
    m_grid->setColumnWidth(0, qRound(w * 0.623));
    m_grid->setColumnWidth(1, qRound(w * 0.3384));
}

void TFormExceldenAktar::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Reapplied on every resize so the shares follow the window; before a load it has no effect.
    sutunlariBoyutla();
}

} // namespace kasa
