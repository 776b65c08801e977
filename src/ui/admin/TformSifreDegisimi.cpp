/*
 * An always-on-top window where the start-up password is changed. It has three masked fields for
 * the old password, the new one and its confirmation, a note, and Klavye, Kapat and Tamam buttons.
 * While it is built, the value from guvenlik::hatirlananOzet is read once into m_hatirlanan. Tamam
 * hands that value and the three typed texts to guvenlik::sifreDegistir, and only a successful
 * change shows the confirmation and closes the window. Kapat and Escape close it without changing
 * anything.
 */
#include "ui/admin/TformSifreDegisimi.h"

#include "core/olcek.h"
#include "services/admin/guvenlik.h"
#include "ui/calistir.h"
#include "ui/diyalog.h"
#include "ui/dugmeler.h"
#include "ui/ekranklavyesi.h"
#include "ui/pencere.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kasa {

TformSifreDegisimi::TformSifreDegisimi(const QSqlDatabase &db, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_db(db)
{
    setObjectName(QStringLiteral("TformSifreDegisimi"));
    setWindowTitle(QStringLiteral("GÜVENLİK - KULLANICI"));

    auto *v = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    auto alanYap = [this, form](const char *name, const char *label) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setEchoMode(QLineEdit::Password);
        e->setMinimumHeight(36);
        const QString l = QString::fromUtf8(label);
        // The accessible name is the label without its last two characters, so "Eski Şifre :"
        // gives "Eski Şifre".
        e->setAccessibleName(l.chopped(2));
        form->addRow(l, e);
        return e;
    };
    m_tsifre = alanYap("tsifre", "Eski Şifre :");
    m_ysifrem = alanYap("ysifrem", "Yeni Şifre :");
    m_ysifred = alanYap("ysifred", "Şifre Doğrula :");
    v->addLayout(form);
    auto *not_ = new QLabel(guvenlik::Mesaj::VarsayilanNotu, this);
    not_->setObjectName(QStringLiteral("Label9"));
    v->addWidget(not_);

    auto *h = new QHBoxLayout;
    // Left to right: Klavye, Kapat, Tamam, each gap about 1 % of the screen width.
    h->setSpacing(qRound(ekranGenisligi() * 0.0099));
    auto *klavye = dugme(this, "BitBtn4", "Klavye", 44, h);
    klavye->setFocusPolicy(Qt::NoFocus);   // the password field keeps the focus the keyboard types into
    auto *kapat = dugme(this, "BitBtn2", "Kapat", 44, h);
    auto *tamam = dugme(this, "BitBtn1", "Tamam", 44, h);
    tamam->setDefault(true);
    tamam->setAutoDefault(true);
    v->addLayout(h);

    connect(tamam, &QPushButton::clicked, this, &TformSifreDegisimi::BitBtn1Click);
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);
    connect(klavye, &QPushButton::clicked, this, &TformSifreDegisimi::BitBtn4Click);

    // The factor is the screen width over this window's reference width, or 1.0 when the width is
    // zero or less, so the 360×240 base size is never scaled by a bad value.
    const double k = ekranGenisligi() > 0 ? ekranGenisligi() / ReferansGenislik::SifreDegisimi : 1.0;
    pencereyiOlcekle(this, QSize(360, 240), k);

    // A failure here is shown in the error box and m_hatirlanan stays empty, but the window still
    // opens.
    calistir(this, [&] { m_hatirlanan = guvenlik::hatirlananOzet(m_db); });
}

void TformSifreDegisimi::BitBtn1Click()
{
    // A refusal is a warning, and the field its key names gets the focus: the confirmation field
    // for Alan::Dogrulama, the old-password field for Alan::EskiSifre. A fault is an error box.
    // Either way the window stays open with what was typed.
    const auto s = calistir(
        this,
        [&] { guvenlik::sifreDegistir(m_db, m_tsifre->text(), m_ysifrem->text(), m_ysifred->text(), m_hatirlanan); },
        {{guvenlik::Alan::Dogrulama, m_ysifred}, {guvenlik::Alan::EskiSifre, m_tsifre}});
    if (!s)
        return;
    // Reached only after a successful change; the message shows before the window closes.
    Diyaloglar::instance().mesaj(this, guvenlik::Mesaj::Guncellendi, Diyaloglar::Simge::Bilgi);
    close();
}

void TformSifreDegisimi::BitBtn4Click()
{
    ekranklavyesi::goster(this);
}

void TformSifreDegisimi::keyPressEvent(QKeyEvent *e)
{
    // Escape closes like Kapat; every other key goes on to QWidget's own handling.
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace kasa
