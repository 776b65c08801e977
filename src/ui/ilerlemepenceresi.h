#pragma once
// A progress bar over a window while a long operation runs (a backup, an Excel export or
// import), with an "İptal" button where stopping is safe.  Shown only when the work lasts
// longer than a moment; while shown it is application-modal, so nothing else can be started
// meanwhile.
#include "core/ilerleme.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

namespace kasa {

class IlerlemePenceresi {
public:
    IlerlemePenceresi(QWidget *parent, const QString &metin, bool durdurulabilir = true);
    ~IlerlemePenceresi();

    // For the service: updates the bar and answers false once "İptal" was pressed.
    Ilerleme bildirim();
    bool durduruldu() const { return m_durdu; }

    // How long an operation runs before the bar appears (tests set 0).
    static void gecikmeyiKur(int ms);

    IlerlemePenceresi(const IlerlemePenceresi &) = delete;
    IlerlemePenceresi &operator=(const IlerlemePenceresi &) = delete;

private:
    bool bildir(qint64 yapilan, qint64 toplam);

    QPointer<QProgressDialog> m_pencere;
    QElapsedTimer m_sure, m_sonOlay;
    bool m_durdurulabilir;
    bool m_durdu = false;
    bool m_gosterildi = false;
};

} // namespace kasa
