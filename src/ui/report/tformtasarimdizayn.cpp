/*
 * A small frameless, always-on-top window with a bold title and three buttons. The first two
 * buttons pass one of two Rapor objects to Yazici::tasarla, and the third closes the window. The
 * constructor disables the opener. Both closeEvent and the destructor enable it again through
 * acaniEtkinlestir. resizeEvent clips the window to a rounded outline, and paintEvent draws a 2 px
 * border just inside that outline.
 */
#include "ui/report/tformtasarimdizayn.h"

#include "core/olcek.h"
#include "ui/dugmeler.h"
#include "ui/pencere.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace kasa::rapor {

TFormTASARIMDIZAYN::TFormTASARIMDIZAYN(Rapor &form1, Rapor &form2, Yazici &tasarimci, QWidget *acan, QWidget *ust)
    : QWidget(ust, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_form1(form1), m_form2(form2), m_tasarimci(tasarimci), m_acan(acan)
{
    setObjectName(QStringLiteral("TFormTASARIMDIZAYN"));
    setWindowTitle(QStringLiteral("TASARIM DIZAYN"));
    setAccessibleName(windowTitle());
    // Closing deletes the window, so the destructor runs after closeEvent.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *baslik = new QLabel(QStringLiteral("TASARIM DIZAYN"), this);
    baslik->setObjectName(QStringLiteral("lblBaslik"));
    baslik->setAlignment(Qt::AlignCenter);
    QFont f = baslik->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    baslik->setFont(f);

    sSpeedButton17 = dugme(this, QStringLiteral("sSpeedButton17"), QStringLiteral("KAYDET FORM \nFİŞ TASARIMI"));
    sSpeedButton1 = dugme(this, QStringLiteral("sSpeedButton1"), QStringLiteral("KAYDET İKİNCİ\nFORM FİŞ TASARIMI"));
    sSpeedButton6 = dugme(this, QStringLiteral("sSpeedButton6"), QStringLiteral("KAPAT"));

    // The screen width over 1024 scales the window and its type.
    const QScreen *ekran = QGuiApplication::primaryScreen();
    // Example: a screen twice the reference width gives olcek 2, so the fixed size becomes 1040 ×
    // 340, the margins 36/28 px, the buttons at least 140 px high, and the button type twice its
    // point size.
    const double olcek = ekran ? ekran->geometry().width() / ReferansGenislik::TasarimDizayn : 1.0;
    for (QPushButton *b : {sSpeedButton17, sSpeedButton1, sSpeedButton6}) {
        QFont bf = b->font();
        bf.setBold(true);
        bf.setPointSizeF(bf.pointSizeF() * olcek);
        b->setFont(bf);
        b->setMinimumHeight(qRound(70 * olcek));
        b->setAutoDefault(false);
    }

    auto *dugmeler = new QHBoxLayout;
    dugmeler->addWidget(sSpeedButton17);
    dugmeler->addWidget(sSpeedButton1);
    dugmeler->addWidget(sSpeedButton6);
    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(qRound(18 * olcek), qRound(14 * olcek), qRound(14 * olcek), qRound(14 * olcek));
    duzen->addWidget(baslik);
    duzen->addLayout(dugmeler);
    // The size is fixed, so resizeEvent computes the mask once for this size.
    setFixedSize(qRound(520 * olcek), qRound(170 * olcek));

    // Each click opens the designer on its own form with this window as parent.
    connect(sSpeedButton17, &QPushButton::clicked, this, [this] { m_tasarimci.tasarla(m_form1, this); });
    connect(sSpeedButton1, &QPushButton::clicked, this, [this] { m_tasarimci.tasarla(m_form2, this); });
    connect(sSpeedButton6, &QPushButton::clicked, this, &QWidget::close);

    ortala(this);
    // The opener stays disabled until acaniEtkinlestir runs on close or destruction.
    if (m_acan)
        m_acan->setEnabled(false);
}

TFormTASARIMDIZAYN::~TFormTASARIMDIZAYN()
{
    // This covers deletion without a close event. Enabling twice after closeEvent does no harm.
    acaniEtkinlestir();
}

void TFormTASARIMDIZAYN::acaniEtkinlestir()
{
    // m_acan is a QPointer, so it reads null once the opener has been destroyed, and that case is
    // skipped.
    if (m_acan)
        m_acan->setEnabled(true);
}

void TFormTASARIMDIZAYN::closeEvent(QCloseEvent *e)
{
    acaniEtkinlestir();
    QWidget::closeEvent(e);
}

void TFormTASARIMDIZAYN::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Rounded outline: from (7, 7) to (width - 2, height - 2), corners on a 27 × 27 ellipse.
    QPainterPath yol;
    // For the 520 × 170 window the rectangle spans x 7..518 and y 7..168, with 13.5 px corner
    // radii.
    yol.addRoundedRect(QRectF(7, 7, width() - 2 - 7, height() - 2 - 7), 13.5, 13.5);
    // The curved path becomes a polygon with integer corners. Outside it nothing is drawn and no
    // mouse event arrives.
    setMask(QRegion(yol.toFillPolygon().toPolygon()));
}

void TFormTASARIMDIZAYN::paintEvent(QPaintEvent *e)
{
    QWidget::paintEvent(e);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette().color(QPalette::Mid), 2));
    // The rectangle starts one pixel further in than the mask. The 2 px pen is centred on the
    // path, so it reaches out exactly to the mask's edge and is not clipped.
    p.drawRoundedRect(QRectF(8, 8, width() - 2 - 9, height() - 2 - 9), 13.5, 13.5);
}

} // namespace kasa::rapor
