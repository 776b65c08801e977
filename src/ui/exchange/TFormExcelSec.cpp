/*
 * A borderless, always-on-top menu window with three buttons: export the customers to a workbook,
 * open the import window, and close. Export runs exceldisaaktar::disaAktar through calistir with a
 * progress window and then asks the desktop to open the written file. Import passes the database
 * handle and the refresh callback on to a new TFormExceldenAktar. The window centres itself on its
 * first showing only.
 */
#include "ui/exchange/TFormExcelSec.h"

#include "core/clock.h"
#include "services/exchange/exceldisaaktar.h"
#include "ui/calistir.h"
#include "ui/diyalog.h"
#include "ui/dugmeler.h"
#include "ui/exchange/TFormExceldenAktar.h"
#include "ui/ilerlemepenceresi.h"
#include "ui/pencere.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace kasa {
namespace {


} // namespace

// The database handle and the callback are only kept here to be passed on: the handle goes to the
// export, and both go to each import window.
TFormExcelSec::TFormExcelSec(const QSqlDatabase &db, std::function<void()> listeYenile, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_db(db)
    , m_listeYenile(std::move(listeYenile))
{
    setObjectName(QStringLiteral("TFormExcelSec"));
    setWindowTitle(QStringLiteral("EXCEL"));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    // Borderless: a frame of its own shows where the window ends.
    auto *cerceve = new QFrame(this);
    cerceve->setFrameShape(QFrame::Box);
    cerceve->setLineWidth(2);
    kok->addWidget(cerceve);
    auto *v = new QVBoxLayout(cerceve);
    v->setContentsMargins(16, 16, 16, 16);
    v->setSpacing(12);

    auto *disa = dugme(cerceve, "sButton1", "CARİ/MÜŞTERİLERİ\r\nEXCEL OLARAK\r\nDIŞARI AKTAR", 84);
    auto *ice = dugme(cerceve, "sButton2", "CARİ/MÜŞTERİLERİ\r\nEXCEL OLARAK\r\nİÇERİ AKTAR", 84);
    auto *kapat = dugme(cerceve, "sButton3", "KAPAT", 84);
    kapat->setMinimumHeight(44);
    v->addWidget(disa);
    v->addWidget(ice);
    v->addWidget(kapat);

    connect(disa, &QPushButton::clicked, this, &TFormExcelSec::sButton1Click);
    connect(ice, &QPushButton::clicked, this, &TFormExcelSec::sButton2Click);
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);
    resize(340, 360);
}

// Falls back to the home folder when Qt reports no writable documents location (an empty string).
QString TFormExcelSec::hedefKlasor()
{
    const QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return d.isEmpty() ? QDir::homePath() : d;
}

void TFormExcelSec::sButton1Click()
{
    namespace M = exceldisaaktar::Mesaj;
    auto &d = Diyaloglar::instance();
    // No customer to write, or a workbook that cannot be written: a warning.
    const auto s = calistir(
        this,
        [&] {
            // The progress window is built inside the lambda, so it is destroyed as soon as the
            // export returns, before any message below appears.
            IlerlemePenceresi ilerleme(this, M::Yaziliyor);
            return exceldisaaktar::disaAktar(m_db, hedefKlasor(), Clock::instance().now(), ilerleme.bildirim());
        },
        UyariOlarak);
    // An empty result from calistir means the warning has already been shown, so there is nothing
    // left to do.
    if (!s)
        return;
    // A stopped export only says so; no file is opened.
    if (s->durduruldu) {
        d.mesaj(this, M::Durduruldu);
        return;
    }
    // Left to the desktop's spreadsheet program, as a new workbook for the user to keep.
    if (!d.dosyaAc(s->yol))
        d.mesaj(this, M::acilamadi(s->yol), Diyaloglar::Simge::Uyari);
}

// Each click builds a new import window, so several can be open at once.
void TFormExcelSec::sButton2Click() { ikincilPencereAc(new TFormExceldenAktar(m_db, m_listeYenile), this); }

void TFormExcelSec::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // The flag limits ortala to the first show; later shows keep the window wherever the user left
    // it.
    if (!m_ilkGosterim)
        return;
    m_ilkGosterim = false;
    ortala(this);
}

} // namespace kasa
