#include "ui/admin/TformSifreDegisimi.h"

#include "core/olcek.h"
#include "services/admin/guvenlik.h"
#include "storage/hata.h"
#include "ui/diyalog.h"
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
    auto dugme = [this, h](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAccessibleName(QString::fromUtf8(caption));
        b->setMinimumHeight(44);
        h->addWidget(b);
        return b;
    };
    // Left to right: Klavye, Kapat, Tamam, each gap about 1 % of the screen width.
    h->setSpacing(qRound(ekranGenisligi() * 0.0099));
    auto *klavye = dugme("BitBtn4", "Klavye");
    klavye->setFocusPolicy(Qt::NoFocus);   // the password field keeps the focus the keyboard types into
    auto *kapat = dugme("BitBtn2", "Kapat");
    auto *tamam = dugme("BitBtn1", "Tamam");
    tamam->setDefault(true);
    tamam->setAutoDefault(true);
    v->addLayout(h);

    connect(tamam, &QPushButton::clicked, this, &TformSifreDegisimi::BitBtn1Click);
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);
    connect(klavye, &QPushButton::clicked, this, &TformSifreDegisimi::BitBtn4Click);

    const double k = ekranGenisligi() > 0 ? ekranGenisligi() / ReferansGenislik::SifreDegisimi : 1.0;
    pencereyiOlcekle(this, QSize(360, 240), k);

    try {
        m_hatirlanan = guvenlik::hatirlananOzet(m_db);
    } catch (const VeritabaniHatasi &e) {
        Diyaloglar::instance().mesaj(this, e.mesaj(), Diyaloglar::Simge::Hata);
    }
}

void TformSifreDegisimi::BitBtn1Click()
{
    try {
        const auto r = guvenlik::sifreDegistir(m_db, m_tsifre->text(), m_ysifrem->text(), m_ysifred->text(), m_hatirlanan);
        Diyaloglar::instance().mesaj(this, r.mesaj, r.ok ? Diyaloglar::Simge::Bilgi : Diyaloglar::Simge::Uyari);
        if (r.odak == guvenlik::Degisim::Odak::Dogrulama)
            m_ysifred->setFocus();
        else if (r.odak == guvenlik::Degisim::Odak::EskiSifre)
            m_tsifre->setFocus();
        if (r.ok)
            close();
    } catch (const VeritabaniHatasi &e) {
        Diyaloglar::instance().mesaj(this, e.mesaj(), Diyaloglar::Simge::Hata);
    }
}

void TformSifreDegisimi::BitBtn4Click()
{
    ekranklavyesi::goster(this);
}

void TformSifreDegisimi::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace kasa
