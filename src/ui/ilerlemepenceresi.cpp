#include "ui/ilerlemepenceresi.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace kasa {
namespace {
int g_gecikme = 700;
constexpr int kAralik = 30;   // ms between two looks at the window's events
constexpr int kOlcek = 1000;  // the bar counts in thousandths
} // namespace

void IlerlemePenceresi::gecikmeyiKur(int ms) { g_gecikme = ms; }

IlerlemePenceresi::IlerlemePenceresi(QWidget *parent, const QString &metin, bool durdurulabilir)
    : m_durdurulabilir(durdurulabilir)
{
    m_pencere = new QProgressDialog(parent);
    m_pencere->setObjectName(QStringLiteral("Ilerleme"));
    m_pencere->setWindowTitle(QStringLiteral("KASAVERO"));
    m_pencere->setLabelText(metin);
    m_pencere->setAccessibleName(metin);
    m_pencere->setWindowModality(Qt::ApplicationModal);
    m_pencere->setAutoReset(false);
    m_pencere->setAutoClose(false);
    // Shown by bildir() itself; the dialog's own timer would need the event loop.
    m_pencere->setMinimumDuration(1 << 30);
    if (durdurulabilir)
        m_pencere->setCancelButtonText(QStringLiteral("İptal"));
    else
        m_pencere->setCancelButton(nullptr);
    m_pencere->setRange(0, kOlcek);
    m_pencere->setValue(0);
    m_sure.start();
    m_sonOlay.start();
}

IlerlemePenceresi::~IlerlemePenceresi() { delete m_pencere.data(); }

Ilerleme IlerlemePenceresi::bildirim()
{
    return [this](qint64 yapilan, qint64 toplam) { return bildir(yapilan, toplam); };
}

bool IlerlemePenceresi::bildir(qint64 yapilan, qint64 toplam)
{
    if (!m_pencere)
        return !m_durdu;
    if (toplam > 0) {
        if (m_pencere->maximum() == 0)
            m_pencere->setRange(0, kOlcek);
        const int deger = int(qBound<qint64>(0, yapilan * kOlcek / toplam, qint64(kOlcek)));
        if (deger != m_pencere->value())
            m_pencere->setValue(deger);
    } else if (m_pencere->maximum() != 0) {
        m_pencere->setRange(0, 0);   // an amount not known: a moving bar
    }
    if (!m_gosterildi && m_sure.elapsed() >= g_gecikme && (toplam <= 0 || yapilan < toplam)) {
        QMetaObject::invokeMethod(m_pencere.data(), "forceShow", Qt::DirectConnection);
        m_gosterildi = true;
    }
    // Shown, the window takes its clicks; before that the user's input waits, so nothing else
    // starts while the work runs.
    if (m_gosterildi && m_sonOlay.elapsed() >= kAralik) {
        QCoreApplication::processEvents();
        m_sonOlay.restart();
    }
    if (m_durdurulabilir && m_pencere->wasCanceled())
        m_durdu = true;
    return !m_durdu;
}

} // namespace kasa
