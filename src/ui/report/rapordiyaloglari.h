#pragma once
// The few dialogs the preview and the designer need (files, messages, printer choice), behind
// one interface so that tests can answer them.
#include <QString>

class QWidget;

namespace kasa::rapor {

class RaporDiyaloglari {
public:
    virtual ~RaporDiyaloglari() = default;
    // A file to open or to save to; empty when the user cancels.
    virtual QString acilacakDosya(QWidget *ust, const QString &baslik, const QString &dizin,
                                  const QString &suzgec) = 0;
    virtual QString kaydedilecekDosya(QWidget *ust, const QString &baslik, const QString &onerilen,
                                      const QString &suzgec) = 0;
    virtual void uyari(QWidget *ust, const QString &baslik, const QString &metin) = 0;
    // Printer and copies for a print started from the preview; false when cancelled.
    virtual bool yaziciSec(QWidget *ust, QString *yazici, int *kopya) = 0;

    // Qt's own dialogs.
    static RaporDiyaloglari &varsayilan();
};

} // namespace kasa::rapor
