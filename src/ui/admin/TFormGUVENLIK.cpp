/*
 * A frameless, always-on-top password window made of ten digit buttons, a masked read-only field,
 * and GİRİŞ and ÇIKIŞ buttons. While it is open, the main window is disabled, its central widget
 * hidden and, once this window shows, minimised; digits typed or pressed only append to the field.
 * GİRİŞ passes the text to guvenlik::girisKontrol through calistir, and on Kabul sets m_kabul so
 * that closeEvent lets the window close, then restores and maximises the main window and runs the
 * callback. ÇIKIŞ sets m_cikis, closes both windows and quits; any other close is ignored.
 */
#include "ui/admin/TFormGUVENLIK.h"

#include "core/olcek.h"
#include "services/admin/guvenlik.h"
#include "ui/calistir.h"
#include "ui/diyalog.h"
#include "ui/pencere.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QVBoxLayout>

namespace kasa {
namespace {
// `ellipse` is the corner's full diameter, so the radii are half of it: 52 gives 26-pixel corners.
// The path is flattened to an integer polygon, so the mask's edge is stepped, not smoothed.
QRegion yuvarlak(const QRect &r, int ellipse)
{
    QPainterPath p;
    p.addRoundedRect(QRectF(r), ellipse / 2.0, ellipse / 2.0);
    return QRegion(p.toFillPolygon().toPolygon());
}
} // namespace

TFormGUVENLIK::TFormGUVENLIK(const QSqlDatabase &db, QWidget *mainWindow, std::function<void()> kabulde)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_db(db)
    , m_main(mainWindow)
    , m_kabulde(std::move(kabulde))
{
    setObjectName(QStringLiteral("TFormGUVENLIK"));
    setWindowTitle(QStringLiteral("KULLANICI ŞİFRE"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(24, 20, 24, 20);
    auto *baslik = new QLabel(QStringLiteral("KULLANICI ŞİFRE"), this);
    baslik->setObjectName(QStringLiteral("sLabelFX1"));
    baslik->setAlignment(Qt::AlignCenter);
    QFont f = baslik->font();
    f.setPointSizeF(f.pointSizeF() * 1.8);
    f.setBold(true);
    baslik->setFont(f);
    v->addWidget(baslik);

    auto *not_ = new QLabel(guvenlik::Mesaj::VarsayilanNotu, this);
    not_->setObjectName(QStringLiteral("Label1"));
    not_->setAlignment(Qt::AlignCenter);
    v->addWidget(not_);

    m_tsifre = new QLineEdit(this);
    m_tsifre->setObjectName(QStringLiteral("tsifre"));
    m_tsifre->setAccessibleName(QStringLiteral("Şifre"));
    m_tsifre->setEchoMode(QLineEdit::Password);
    // Read-only with no focus: the text changes only through the buttons and keyPressEvent, so the
    // keys reach this widget instead of the line edit.
    m_tsifre->setReadOnly(true);
    m_tsifre->setFocusPolicy(Qt::NoFocus);
    m_tsifre->setAlignment(Qt::AlignCenter);
    m_tsifre->setMinimumHeight(40);
    v->addWidget(m_tsifre);

    auto *g = new QGridLayout;
    g->setSpacing(6);
    // d runs 1 to 10 and d % 10 is the label, so the tenth button reads "0". Buttons 1 to 9 fill a
    // 3x3 grid row by row ((d-1)/3, (d-1)%3: 5 lands at row 1, column 1), and 0 goes under the
    // middle column.
    for (int d = 1; d <= 10; ++d) {
        const QString rakam = QString::number(d % 10);
        auto *b = new QPushButton(rakam, this);
        b->setObjectName(QStringLiteral("BitBtn%1").arg(d));
        b->setAccessibleName(rakam);
        b->setMinimumSize(72, 64);
        b->setFocusPolicy(Qt::NoFocus);
        QFont bf = b->font();
        bf.setPointSizeF(bf.pointSizeF() * 1.8);
        bf.setBold(true);
        b->setFont(bf);
        // The digit is captured by value, so each button appends its own.
        connect(b, &QPushButton::clicked, this, [this, rakam] { m_tsifre->setText(m_tsifre->text() + rakam); });
        if (d <= 9)
            g->addWidget(b, (d - 1) / 3, (d - 1) % 3);
        else
            g->addWidget(b, 3, 1);
    }
    auto *giris = new QPushButton(QStringLiteral("GİRİŞ"), this);
    giris->setObjectName(QStringLiteral("BitBtn11"));
    giris->setAccessibleName(QStringLiteral("GİRİŞ"));
    giris->setMinimumSize(72, 64);
    auto *cikis = new QPushButton(QStringLiteral("ÇIKIŞ"), this);
    cikis->setObjectName(QStringLiteral("BitBtn12"));
    cikis->setAccessibleName(QStringLiteral("ÇIKIŞ"));
    cikis->setMinimumSize(72, 64);
    g->addWidget(cikis, 3, 0);
    g->addWidget(giris, 3, 2);
    v->addLayout(g);
    connect(giris, &QPushButton::clicked, this, &TFormGUVENLIK::BitBtn11Click);
    connect(cikis, &QPushButton::clicked, this, &TFormGUVENLIK::BitBtn12Click);

    pencereyiOlcekle(this, QSize(330, 430), ekranOlcegi(ekranGenisligi(), ReferansGenislik::Guvenlik));
    ortala(this);
    // m_main is a QPointer, so a main window already destroyed is skipped here and in the other
    // handlers.
    if (m_main) {
        m_main->setEnabled(false);
        // Nothing of the shop shows behind the password: a window manager may leave the main
        // window on the screen however it is asked to minimise it.
        if (auto *mw = qobject_cast<QMainWindow *>(m_main.data()); mw && mw->centralWidget())
            mw->centralWidget()->hide();
    }
}

TFormGUVENLIK::~TFormGUVENLIK() = default;

void TFormGUVENLIK::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_main)
        m_main->showMinimized();
    // Raised and activated after the main window is minimised, so this window stays in front and
    // gets the keys.
    setMask(yuvarlak(rect(), 52));
    raise();
    activateWindow();
}

void TFormGUVENLIK::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    setMask(yuvarlak(rect(), 52));
    // Every button gets a rounded mask inset 2 pixels on each side, recomputed at each resize
    // because it depends on the button's size.
    for (auto *b : findChildren<QPushButton *>())
        b->setMask(yuvarlak(b->rect().adjusted(2, 2, -2, -2), 15));
}

void TFormGUVENLIK::BitBtn11Click()
{
    // When calistir gives back no result, nothing else happens and the field keeps its text.
    const auto giris = calistir(this, [&] { return guvenlik::girisKontrol(m_db, m_tsifre->text()); });
    if (!giris)
        return;
    switch (*giris) {
    case guvenlik::Giris::BosGiris:
        Diyaloglar::instance().mesaj(this, guvenlik::Mesaj::OnceSifre, Diyaloglar::Simge::Uyari);
        return;
    case guvenlik::Giris::KullaniciYok:
        // No user to check against: the field is left as it is and no message is shown.
        return;
    case guvenlik::Giris::Red:
        m_tsifre->clear();
        Diyaloglar::instance().mesaj(this, guvenlik::Mesaj::SifreYanlis, Diyaloglar::Simge::Uyari);
        return;
    case guvenlik::Giris::Kabul:
        // m_kabul must be set before close(), or closeEvent would ignore the close.
        m_kabul = true;
        close();
        return;
    }
}

void TFormGUVENLIK::BitBtn12Click()
{
    // Set before close() for the same reason; with only m_cikis set, closeEvent does not restore
    // the main window.
    m_cikis = true;
    close();
    if (m_main)
        m_main->close();
    QCoreApplication::quit();
}

void TFormGUVENLIK::closeEvent(QCloseEvent *e)
{
    // Only the right password or "ÇIKIŞ" closes the screen.
    if (!m_kabul && !m_cikis) {
        // Ignoring the event keeps the window open against the window manager's close too.
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
    // The central widget is shown before the window is enabled and maximised, and m_kabulde runs
    // only after the maximise.
    if (m_kabul && m_main) {
        if (auto *mw = qobject_cast<QMainWindow *>(m_main.data()); mw && mw->centralWidget())
            mw->centralWidget()->show();
        m_main->setEnabled(true);
        m_main->showMaximized();
        if (m_kabulde)
            m_kabulde();
    }
}

void TFormGUVENLIK::keyPressEvent(QKeyEvent *e)
{
    // A keyboard beside the touch screen: digits, Backspace and Enter do what the buttons do.
    const QString t = e->text();
    // The check for below 128 keeps only ASCII 0-9, because isDigit also accepts digits of other
    // scripts.
    if (t.size() == 1 && t[0].isDigit() && t[0].unicode() < 128) {
        m_tsifre->setText(m_tsifre->text() + t);
        return;
    }
    if (e->key() == Qt::Key_Backspace) {
        m_tsifre->backspace();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter acts exactly as the GİRİŞ button.
        BitBtn11Click();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace kasa
