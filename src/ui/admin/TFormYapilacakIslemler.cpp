/*
 * A window for keeping the list of jobs to do: a table over katalog::KatalogModeli on the left,
 * and on the right a form to add a job, a delete button, and the layout's column count and text
 * size. Each change goes through islemkatalogu inside calistir, with the model refreshed in the
 * same call, so the form is cleared or moved on only after a success. Cells edited in the table
 * reach the model, which hands them to the callback set here, and that callback writes them with
 * hucreDegistir. Closing writes any cell still being edited and emits kapandi once.
 */
#include "ui/admin/TFormYapilacakIslemler.h"

#include "core/turkce.h"
#include "services/sale/islemkatalogu.h"
#include "storage/katalog.h"
#include "ui/calistir.h"
#include "ui/diyalog.h"
#include "ui/dugmeler.h"
#include "ui/sale/izgara.h"
#include "ui/sale/tusfiltresi.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace kasa {

TFormYapilacakIslemler::TFormYapilacakIslemler(const QSqlDatabase &db, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_db(db)
{
    setObjectName(QStringLiteral("TFormYapilacakIslemler"));
    setWindowTitle(QStringLiteral("Yapilacak İşlem Ekle Sil"));
    resize(760, 560);

    // The accessible name is the label without its colon and trailing spaces: "İşlem Sırası :"
    // becomes "İşlem Sırası".
    auto alan = [this](const char *name, const char *label) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setAccessibleName(QString::fromUtf8(label).remove(QLatin1Char(':')).trimmed());
        e->setMinimumHeight(36);
        return e;
    };

    auto *kok = new QHBoxLayout(this);

    m_model = new katalog::KatalogModeli(m_db, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setAccessibleName(QStringLiteral("Yapılacak İşlemler"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(32);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    // Only the name column stretches; the others keep their own widths.
    m_grid->horizontalHeader()->setSectionResizeMode(katalog::KatalogModeli::Ad, QHeaderView::Stretch);
    // AnyKeyPressed lets typing on a selected cell start an edit at once, without a double click.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                            | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    kok->addWidget(m_grid, 3);
    // The callback's return value is whether the write succeeded, taken from s.tamam().
    m_model->setDuzenleyici([this](qint64 no, katalog::KatalogModeli::Sutun sutun, const QString &metin) {
        // Shown once the editor has closed: the model is inside its own setData here.
        const auto s = dene([&] { islemkatalogu::hucreDegistir(m_db, no, sutun, metin); });
        // s is captured by value, so the message still has its result after this callback has
        // returned.
        if (!s)
            QTimer::singleShot(0, this, [this, s] { goster(this, s); });
        return s.tamam();
    });

    auto *sag = new QVBoxLayout;
    kok->addLayout(sag, 2);

    auto *yeni = new QGroupBox(this);
    auto *form = new QFormLayout(yeni);
    m_edit1 = alan("Edit1", "Yapılacak İşlem Adı :");
    m_edit1->setMaxLength(255);
    m_edit2 = alan("Edit2", "İşlem Sırası :");
    m_edit3 = alan("Edit3", "İşlem Fiyatı :");
    form->addRow(QStringLiteral("Yapılacak İşlem Adı :"), m_edit1);
    form->addRow(QStringLiteral("İşlem Sırası :"), m_edit2);
    form->addRow(QStringLiteral("İşlem Fiyatı :"), m_edit3);
    // Kept for the hazelnut option, which is not offered: the box stays clear, the field unread.
    m_dusme = new QCheckBox(QStringLiteral("Kalan Miktardan düşme"), yeni);
    m_dusme->setObjectName(QStringLiteral("dusme"));
    m_dusme->hide();
    auto *edit4 = alan("Edit4", "İşlem için harcanan Fındık Miktarı (kg):");
    edit4->setParent(yeni);
    edit4->hide();
    // The order takes digits only, and the price takes a decimal number.
    TusFiltresi::kur(m_edit2, TusFiltresi::Tur::Rakam);
    TusFiltresi::kur(m_edit3, TusFiltresi::Tur::Ondalik);
    TusFiltresi::kur(edit4, TusFiltresi::Tur::Ondalik);
    auto *satir = new QHBoxLayout;
    auto *kaydet = dugme(this, "Button3", "KAYDET", 44);
    auto *temizle = dugme(this, "Button4", "TEMİZLE", 44);
    satir->addWidget(kaydet);
    satir->addWidget(temizle);
    form->addRow(satir);
    sag->addWidget(yeni);

    auto *sil = dugme(this, "Button2", "SİL", 44);
    sag->addWidget(sil);

    auto *duzen = new QGroupBox(this);
    auto *form2 = new QFormLayout(duzen);
    m_edit5 = alan("Edit5", "Sutun Adedi");
    m_edit6 = alan("Edit6", "Yazı Boyutu");
    form2->addRow(QStringLiteral("Sutun Adedi"), m_edit5);
    form2->addRow(QStringLiteral("Yazı Boyutu"), m_edit6);
    auto *kaydet2 = dugme(this, "Button5", "KAYDET", 44);
    kaydet2->setAccessibleName(QStringLiteral("KAYDET (Sutun ve Yazı Boyutu)"));
    form2->addRow(kaydet2);
    sag->addWidget(duzen);
    sag->addStretch(1);
    auto *kapat = dugme(this, "Button1", "KAPAT", 44);
    sag->addWidget(kapat);

    connect(kaydet, &QPushButton::clicked, this, &TFormYapilacakIslemler::Button3Click);
    connect(temizle, &QPushButton::clicked, this, &TFormYapilacakIslemler::Button4Click);
    connect(sil, &QPushButton::clicked, this, &TFormYapilacakIslemler::Button2Click);
    connect(kaydet2, &QPushButton::clicked, this, &TFormYapilacakIslemler::Button5Click);
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);
    // Upper-cased by Turkish rules. setText runs only when the text changes, so the textChanged it
    // fires finds nothing left to change and stops. The cursor then moves to the end.
    connect(m_edit1, &QLineEdit::textChanged, this, [this](const QString &t) {
        const QString u = TurkceBuyukHarf(t);
        if (u != t) {
            m_edit1->setText(u);
            m_edit1->setCursorPosition(int(u.size()));
        }
    });

    // The column count and text size come from islemkatalogu, not from the table.
    const auto y = islemkatalogu::yerlesimOku();
    m_edit5->setText(QString::number(y.sutun));
    m_edit6->setText(QString::number(y.yaziBoyutu));
    // The first row is selected so that SİL has a row to work on without a click.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
}

void TFormYapilacakIslemler::Button3Click()
{
    if (!calistir(this, [&] {
            islemkatalogu::ekle(m_db, m_edit1->text(), m_edit2->text(), m_edit3->text(), m_dusme->isChecked());
            m_model->yenile();
        }))
        return;
    // Reached only on success; after a failure the typed values stay for correcting.
    m_edit1->clear();
    m_edit2->clear();
    m_edit3->clear();
    m_dusme->setChecked(false);
    m_edit1->setFocus();
}

void TFormYapilacakIslemler::Button4Click()
{
    m_edit1->clear();
    m_edit2->clear();
    m_edit3->clear();
}

void TFormYapilacakIslemler::Button2Click()
{
    // The row number is kept for after the refresh: deleting index 4 of 5 rows leaves 4, and qMin
    // selects index 3, the new last row. The job's number is read before yenile, while the row
    // still points at it.
    const QModelIndex i = m_grid->currentIndex();
    if (!i.isValid())
        return;
    if (!calistir(this, [&] {
            islemkatalogu::sil(m_db, m_model->islemNo(i.row()));
            m_model->yenile();
        }))
        return;
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(qMin(i.row(), m_model->rowCount() - 1), 0));
}

void TFormYapilacakIslemler::Button5Click()
{
    // The confirmation is shown only when the layout was saved.
    if (calistir(this, [&] { islemkatalogu::yerlesimKaydet(m_edit5->text(), m_edit6->text()); }))
        Diyaloglar::instance().mesaj(this, islemkatalogu::Mesaj::YerlesimKaydedildi, Diyaloglar::Simge::Bilgi);
}

void TFormYapilacakIslemler::closeEvent(QCloseEvent *e)
{
    // An edit still open in the grid is written before the sale screen reads the catalogue.
    duzenlemeyiYaz(m_grid);
    QWidget::closeEvent(e);
    // The flag makes kapandi fire once, even if closeEvent runs again.
    if (!m_kapandiBildirildi) {
        m_kapandiBildirildi = true;
        emit kapandi();
    }
}

} // namespace kasa
