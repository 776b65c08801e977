#include "ui/update/TFormUpdate.h"

#include "core/surum.h"
#include "services/update/guncelleme.h"
#include "services/update/imza.h"
#include "services/update/indirici.h"
#include "services/sonuc.h"
#include "ui/pencere.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <limits>

namespace kasa {

TFormUpdate::TFormUpdate(QWidget *anaPencere)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_ana(anaPencere)
    , m_programYolu(QCoreApplication::applicationFilePath())
    , m_argumanlar(guncelleme::argumanlar())
    , m_zamanAsimi(guncelleme::IndirmeZamanAsimiMs)
{
    setObjectName(QStringLiteral("TFormUpdate"));
    setWindowTitle(QStringLiteral("Güncelleme"));
    auto *v = new QVBoxLayout(this);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar"));
    m_progress->setAccessibleName(QStringLiteral("İlerleme"));
    m_progress->setTextVisible(false);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    v->addWidget(m_progress);

    m_status = new QLabel(guncelleme::Mesaj::Bekleniyor, this);
    m_status->setObjectName(QStringLiteral("LabelStatus"));
    m_status->setWordWrap(true);
    v->addWidget(m_status);

    m_yuzde = new QLabel(QStringLiteral("0%"), this);
    m_yuzde->setObjectName(QStringLiteral("LabelPercentage"));
    m_yuzde->setAlignment(Qt::AlignCenter);
    QFont f = m_yuzde->font();
    f.setPointSizeF(f.pointSizeF() * 2.5);
    f.setBold(true);
    m_yuzde->setFont(f);
    v->addWidget(m_yuzde, 1);

    m_iptal = new QPushButton(guncelleme::Mesaj::IptalEt, this);
    m_iptal->setObjectName(QStringLiteral("ButtonCancel"));
    m_iptal->setAccessibleName(guncelleme::Mesaj::IptalEt);
    m_iptal->setAutoDefault(false);
    v->addWidget(m_iptal, 0, Qt::AlignHCenter);
    connect(m_iptal, &QPushButton::clicked, this, &TFormUpdate::ButtonCancelClick);

    m_indirici = new guncelleme::Indirici(this);
    connect(m_indirici, &guncelleme::Indirici::basladi, this, &TFormUpdate::DownloadWorkBegin);
    connect(m_indirici, &guncelleme::Indirici::ilerledi, this, &TFormUpdate::DownloadWork);

    // Scaled by the screen width over 1177, centred on the screen.
    pencereyiOlcekle(this, QSize(420, 170), ekranGenisligi() / 1177.0);
    ortala(this);

    if (m_ana)
        m_ana->setEnabled(false);
}

TFormUpdate::~TFormUpdate() { anaPencereyiAc(); }

void TFormUpdate::anaPencereyiAc()
{
    if (m_ana)
        m_ana->setEnabled(true);
}

void TFormUpdate::closeEvent(QCloseEvent *e)
{
    // Closed while the download runs: the download stops at its next report.
    if (m_indiriliyor)
        FDownloadCancelled = true;
    anaPencereyiAc();
    QDialog::closeEvent(e);
}

void TFormUpdate::reject()
{
    // Escape hides the window without a close event; it must not leave the download running
    // towards a replacement the user can no longer stop.
    if (m_indiriliyor)
        ButtonCancelClick();
    anaPencereyiAc();
    QDialog::reject();
}

void TFormUpdate::ButtonCancelClick()
{
    FDownloadCancelled = true;
    m_status->setText(guncelleme::Mesaj::IptalEdildi);
}

void TFormUpdate::DownloadWorkBegin(qint64 beklenen)
{
    m_beklenen = beklenen;
    m_bolen = beklenen / std::numeric_limits<int>::max() + 1;
    m_progress->setRange(0, int(beklenen / m_bolen));
    m_progress->setValue(0);
}

void TFormUpdate::DownloadWork(qint64 alinan)
{
    if (FDownloadCancelled) {
        m_indirici->durdur();
        return;
    }
    // With no expected size the bar's range is empty and it shows a busy indicator instead.
    m_progress->setValue(int(qMin(alinan, m_beklenen > 0 ? m_beklenen : alinan) / m_bolen));
    if (m_beklenen > 0)
        m_yuzde->setText(QStringLiteral("%1%").arg(guncelleme::yuzde(alinan, m_beklenen)));
}

void TFormUpdate::hata(const QString &neden) { m_status->setText(guncelleme::Mesaj::HataOnEki + neden); }

bool TFormUpdate::StartDownload(const QString &url, const QString &SaveToPath, const QByteArray &manifesto,
                                const QString &imza, const QString &surum)
{
    FDownloadCancelled = false;
    // Nothing is fetched for an update the publisher has not signed as this newer version.
    guncelleme::Manifesto m;
    const QString manifestoSorunu = guncelleme::manifestoDogrula(manifesto, imza, guncelleme::acikAnahtar(),
                                                                 guncelleme::UygulamaAdi, surum, kasa::SurumNo(), &m);
    if (!manifestoSorunu.isEmpty()) {
        hata(manifestoSorunu);
        return false;
    }
    m_status->setText(guncelleme::Mesaj::Indiriliyor);
    m_indirici->setZamanAsimi(m_zamanAsimi);
    m_indiriliyor = true;
    QString sorun = m_indirici->indir(QUrl(url), SaveToPath, m.boyut);
    m_indiriliyor = false;
    // A cancel pressed after the last piece arrived still stops the replacement.
    if (sorun.isEmpty() && FDownloadCancelled)
        sorun = guncelleme::Mesaj::IptalEdildi;
    if (!sorun.isEmpty()) {
        hata(sorun);
        return false;
    }
    const QString dosyaSorunu = guncelleme::dosyaDogrula(SaveToPath, m);
    if (!dosyaSorunu.isEmpty()) {
        QFile::remove(SaveToPath);
        hata(dosyaSorunu);
        return false;
    }
    m_status->setText(guncelleme::Mesaj::Indirildi);
    return ReplaceAndRestart(SaveToPath, m_programYolu);
}

bool TFormUpdate::ReplaceAndRestart(const QString &indirilen, const QString &hedef)
{
    const QString betik = guncelleme::betikYolu(hedef);
    // The window tells a failure in its status line.
    const auto yazildi = dene([&] {
        guncelleme::betikYaz(betik,
                             guncelleme::betikMetni(indirilen, hedef, QCoreApplication::applicationPid(), m_argumanlar));
    });
    if (!yazildi) {
        hata(yazildi.mesaj());
        return false;
    }
    guncelleme::yenidenBaslat(betik);
    // Nothing is left to show; the program is ending.
    if (isVisible())
        accept();
    return true;
}

} // namespace kasa
