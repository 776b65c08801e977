/*
 * Shows a tool window listing the stored end-of-day records in a read-only grid and previews the
 * summary report of the selected one. The constructor builds the grid over a GunSonuModeli,
 * selects the first row when there is one and wires "Raporla" to sButton1Click. That click reads
 * the record again by its number and hands its twelve fields to the preview as a single row.
 */
#include "ui/reports/TFormIslemSonlari.h"

#include "storage/gunsonu.h"
#include "ui/calistir.h"
#include "ui/diyalog.h"
#include "ui/dugmeler.h"
#include "ui/pencere.h"
#include "ui/reports/donemsecici.h"
#include "ui/reports/onizleme.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kasa {

TFormIslemSonlari::TFormIslemSonlari(const QSqlDatabase &db, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_db(db)
{
    setObjectName(QStringLiteral("TFormIslemSonlari"));
    setWindowTitle(QStringLiteral("İŞLEM SONLARI"));

    auto *kok = new QVBoxLayout(this);
    auto *baslik = new QLabel(QStringLiteral("İŞLEM SONLARI"), this);
    baslik->setObjectName(QStringLiteral("LabelBaslik"));
    baslik->setAlignment(Qt::AlignCenter);
    QFont f = baslik->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    f.setBold(true);
    baslik->setFont(f);
    kok->addWidget(baslik);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setAccessibleName(QStringLiteral("İşlem sonları"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    kok->addWidget(m_grid, 1);
    // m_model is only set inside the lambda, so if the lambda does not complete it stays null and
    // the grid is left without a model.
    calistir(this, [&] { m_model = new gunsonu::GunSonuModeli(m_db, this); });
    if (m_model) {
        m_grid->setModel(m_model);
        // Selecting row 0 gives sButton1Click a valid current index without a click; an empty
        // model leaves the index invalid.
        if (m_model->rowCount() > 0)
            m_grid->selectRow(0);
    }

    auto *h = new QHBoxLayout;
    h->addStretch(1);
    auto *raporla = dugme(this, "sButton1", "Raporla", 40, h);
    auto *kapat = dugme(this, "ButtonBuHafta", "Kapat", 40, h);
    kok->addLayout(h);
    connect(raporla, &QPushButton::clicked, this, &TFormIslemSonlari::sButton1Click);
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);

    // The window is sized from a 640x420 design, scaled by the same factor as the other analysis
    // windows, then centred.
    pencereyiOlcekle(this, QSize(640, 420), analizOlcegi());
    ortala(this);
}

void TFormIslemSonlari::sButton1Click()
{
    // The summary has no data band: it prints the record selected in the grid, or empty
    // values when there is none.
    onizleme::Istek istek{QStringLiteral("frxReportGUNSONU"), QStringLiteral("frxDBDataset1"),
                          {QStringLiteral("NO"), QStringLiteral("DETAYLITARIH"), QStringLiteral("TAHSILATNAKIT"),
                           QStringLiteral("TAHSILATKART"), QStringLiteral("TAHSILATCEK"), QStringLiteral("ODEMENAKIT"),
                           QStringLiteral("BORCLUSATIS"), QStringLiteral("INDIRIM"), QStringLiteral("MASRAFLAR"),
                           QStringLiteral("SATISSAYISI"), QStringLiteral("CIRO"), QStringLiteral("KULLANICI")},
                          {},
                          0};
    // The current index decides the record; its row is turned into the record's NO through the
    // model.
    const QModelIndex cur = m_grid->currentIndex();
    if (m_model && cur.isValid()) {
        // s is empty when the read did not complete, and the click then does nothing; *s can
        // itself be empty when no record has that number, and the preview then opens with no rows.
        const auto s = calistir(this, [&] { return gunsonu::oku(m_db, m_model->no(cur.row())); });
        if (!s)
            return;
        // The values go in the same order as the field names above, so a new field has to be added
        // in both places.
        if (const auto &k = *s)
            istek.satirlar.append({k->no, k->detayliTarih, k->tahsilatNakit, k->tahsilatKart, k->tahsilatCek,
                                   k->odemeNakit, k->borcluSatis, k->indirim, k->masraflar, k->satisSayisi, k->ciro,
                                   k->kullanici});
    }
    onizleme::goster(this, istek);
}

} // namespace kasa
