/*
 * Implements the amount keypad window and its tile widget. Karo is a coloured clickable frame
 * whose caption label covers it and shrinks its font to fit; an event filter makes clicks on the
 * label count like clicks on the frame. TFormTUTARGIR lays out twelve digit tiles plus TAMAM and
 * VAZGEÇ from design coordinates scaled by screen width, edits the text box, and on TAMAM hands
 * the text to the session's waiting entry. Every close, however it happens, tells the session the
 * entry is over and emits kapandi.
 */
#include "ui/sale/TFormTUTARGIR.h"

#include "core/ayarlar.h"
#include "ui/calistir.h"
#include "ui/diyalog.h"
#include "ui/pencere.h"
#include "ui/sale/tusfiltresi.h"
#include "ui/tema.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainterPath>
#include <QScreen>

namespace kasa {
namespace {
// The keypad scales itself by the screen width over this.
constexpr double kReferansGenislik = 1335;
const QSize kTasarim(404, 563);

const QString kBosDeger = QStringLiteral("Değer Boş Gönderemezsiniz. Lütfen Değer giriniz.");
} // namespace

QRegion yuvarlakBolge(QSize boyut, int elips)
{
    QPainterPath p;
    // For a 120x100 tile the rectangle starts at (7, 7) and is 111x91, ending at (118, 98), with
    // corner radii of elips / 2, so 13.5 for 27.
    p.addRoundedRect(QRectF(7, 7, boyut.width() - 2 - 7, boyut.height() - 2 - 7), elips / 2.0, elips / 2.0);
    return QRegion(p.toFillPolygon().toPolygon());
}

Karo::Karo(QWidget *parent, const char *name, const char *labelName, const QString &caption, const QColor &color)
    : QFrame(parent)
{
    setObjectName(QString::fromLatin1(name));
    setAccessibleName(caption);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    setFrameShape(QFrame::StyledPanel);
    setCursor(Qt::PointingHandCursor);
    m_etiket = new QLabel(caption, this);
    m_etiket->setObjectName(QString::fromLatin1(labelName));
    m_etiket->setAlignment(Qt::AlignCenter);
    QFont f = m_etiket->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 2.2);
    m_etiket->setFont(f);
    // The full-size font is kept so that each resize starts fitting from it; starting from the
    // last, already shrunk font would let the caption only ever get smaller.
    m_yazi = f;
    m_etiket->installEventFilter(this);
}

// The caption fills the tile; on a small screen its font shrinks until the caption fits.
void Karo::resizeEvent(QResizeEvent *e)
{
    QFrame::resizeEvent(e);
    m_etiket->setGeometry(rect());
    QFont f = m_yazi;
    // A font sized in pixels reports a point size of -1, so fitting is skipped; otherwise the size
    // drops in 0.5 steps, not below 5, until the caption is no wider than the tile minus 6 pixels.
    if (f.pointSizeF() > 0) {
        while (f.pointSizeF() > 5 && QFontMetrics(f).horizontalAdvance(m_etiket->text()) > width() - 6)
            f.setPointSizeF(f.pointSizeF() - 0.5);
    }
    m_etiket->setFont(f);
}

void Karo::mouseReleaseEvent(QMouseEvent *e)
{
    // A release counts only inside the tile, so pressing and then dragging off the tile does not
    // click it.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit tiklandi();
}

bool Karo::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == m_etiket && e->type() == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(e);
        if (me->button() == Qt::LeftButton && m_etiket->rect().contains(me->position().toPoint()))
            emit tiklandi();
        // Returning true stops the label's release here, so it does not also reach the tile's own
        // mouseReleaseEvent and emit a second click.
        return true;
    }
    return QFrame::eventFilter(obj, e);
}

TFormTUTARGIR::TFormTUTARGIR(satis::SatisOturumu *oturum, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_oturum(oturum)
{
    setObjectName(QStringLiteral("TFormTUTARGIR"));
    setWindowTitle(QStringLiteral("TUTAR GİR"));
    setAccessibleName(QStringLiteral("TUTAR GİR"));

    const int ekran = ekranGenisligi();
    // A screen 2670 pixels wide gives k = 2 and a 808x1126 window; an unknown width of 0 keeps the
    // design size.
    const double k = ekran > 0 ? ekran / kReferansGenislik : 1.0;
    auto olc = [k](int x, int y, int w, int h) { return QRect(qRound(x * k), qRound(y * k), qRound(w * k), qRound(h * k)); };
    setFixedSize(qRound(kTasarim.width() * k), qRound(kTasarim.height() * k));
    QFont yazi = font();
    yazi.setPointSizeF(yazi.pointSizeF() * k);
    setFont(yazi);

    // The hidden check boxes hold the mode: one of them is ticked when the session has a waiting
    // entry, none otherwise.
    m_miktardan = new QCheckBox(QStringLiteral("Miktardangeldi"), this);
    m_miktardan->setObjectName(QStringLiteral("Miktardangeldi"));
    m_miktardan->hide();
    m_fiyattan = new QCheckBox(QStringLiteral("Fiyattangeldi"), this);
    m_fiyattan->setObjectName(QStringLiteral("Fiyattangeldi"));
    m_fiyattan->hide();
    if (m_oturum && m_oturum->tutarGirisi())
        (m_oturum->tutarGirisi()->tur == satis::TutarGirisi::Tur::Miktar ? m_miktardan : m_fiyattan)->setChecked(true);

    m_sEdit1 = new QLineEdit(this);
    m_sEdit1->setObjectName(QStringLiteral("sEdit1"));
    m_sEdit1->setAccessibleName(QStringLiteral("Değer"));
    m_sEdit1->setGeometry(olc(16, 28, 250, 101));
    m_sEdit1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont ef = m_sEdit1->font();
    ef.setPointSizeF(ef.pointSizeF() * 2.6);
    ef.setBold(true);
    m_sEdit1->setFont(ef);
    TusFiltresi::kur(m_sEdit1, TusFiltresi::Tur::Ondalik);

    const QColor kirmizi(200, 30, 30), mavi(30, 90, 170), gri(90, 90, 90);
    auto *tamam = new Karo(this, "sPanel3", "Label3", QStringLiteral("TAMAM"), kirmizi);
    tamam->setGeometry(olc(270, 28, 120, 60));
    connect(tamam, &Karo::tiklandi, this, &TFormTUTARGIR::TamamClick);
    auto *vazgec = new Karo(this, "sPanel7", "Label7", QStringLiteral("VAZGEÇ"), kirmizi);
    vazgec->setGeometry(olc(270, 84, 120, 45));
    connect(vazgec, &Karo::tiklandi, this, &TFormTUTARGIR::VazgecClick);

    struct Tanim {
        const char *panel;
        const char *label;
        const char *caption;
    };
    const Tanim karolar[4][3] = {
        {{"sPanel0", "Label426", "1"}, {"sPanel1", "Label1", "2"}, {"sPanel2", "Label2", "3"}},
        {{"sPanel4", "Label4", "4"}, {"sPanel5", "Label5", "5"}, {"sPanel6", "Label6", "6"}},
        {{"sPanel8", "Label8", "7"}, {"sPanel9", "Label9", "8"}, {"sPanel10", "Label10", "9"}},
        {{"sPanel12", "Label12", ","}, {"sPanel13", "Label13", "0"}, {"sPanel14", "Label14", "SİL"}},
    };
    const int xs[3] = {15, 142, 270};
    const int ys[4] = {135, 240, 345, 451};
    // Without skins the tiles get rounded corners of their own.
    const bool yuvarla = AyarDeposu::okuMetin(Ayar::TEMA) == tema::Kapali;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            const Tanim &t = karolar[r][c];
            const QString caption = QString::fromUtf8(t.caption);
            auto *karo = new Karo(this, t.panel, t.label, caption, r == 3 && c == 2 ? gri : mavi);
            karo->setGeometry(olc(xs[c], ys[r], 120, 100));
            // The label is placed at once, without waiting for the tile's resizeEvent, so the
            // caption covers the tile from the start.
            karo->etiket()->setGeometry(karo->rect());
            if (yuvarla)
                karo->setMask(yuvarlakBolge(karo->size(), 27));
            if (caption == QString::fromUtf8("SİL"))
                connect(karo, &Karo::tiklandi, this, &TFormTUTARGIR::SilClick);
            else
                connect(karo, &Karo::tiklandi, this, [this, caption] { karakterEkle(caption); });
        }
    for (Karo *karo : {tamam, vazgec}) {
        karo->etiket()->setGeometry(karo->rect());
        if (yuvarla)
            karo->setMask(yuvarlakBolge(karo->size(), 27));
    }
    if (yuvarla)
        m_sEdit1->setMask(yuvarlakBolge(m_sEdit1->size(), 7));

    // Centred on the screen.
    if (QScreen *s = screen())
        move(s->geometry().center() - rect().center());
    m_sEdit1->setFocus();
}

void TFormTUTARGIR::karakterEkle(const QString &c) { m_sEdit1->setText(m_sEdit1->text() + c); }

void TFormTUTARGIR::SilClick()
{
    QString t = m_sEdit1->text();
    // Chopping an empty text leaves it empty, so SİL on an empty box does nothing.
    t.chop(1);
    m_sEdit1->setText(t);
}

void TFormTUTARGIR::TamamClick()
{
    // An empty value shows a warning and keeps the keypad open.
    if (m_sEdit1->text().isEmpty()) {
        Diyaloglar::instance().mesaj(this, kBosDeger, Diyaloglar::Simge::Uyari);
        return;
    }
    // The session drops the thousands dots; a value it cannot read keeps the keypad open.
    if (m_oturum && (m_fiyattan->isChecked() || m_miktardan->isChecked())) {
        // When there is no session or no box is ticked, TAMAM only closes the window and the typed
        // value goes nowhere.
        if (!goster(this, m_oturum->tutarGirisiUygula(m_sEdit1->text())))
            return;
    }
    close();
}

void TFormTUTARGIR::VazgecClick() { close(); }

void TFormTUTARGIR::closeEvent(QCloseEvent *e)
{
    // Closed in any way: the line no longer waits (its opener is enabled again as the window goes).
    if (m_oturum)
        m_oturum->tutarGirisiKapat();
    QWidget::closeEvent(e);
    emit kapandi();
}

} // namespace kasa
