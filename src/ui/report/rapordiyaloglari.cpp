/*
 * Answers the preview's and designer's dialog requests with Qt's standard file, message and print
 * dialogs. varsayilan hands out one shared instance.
 */
#include "ui/report/rapordiyaloglari.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace kasa::rapor {
namespace {

class QtDiyaloglari final : public RaporDiyaloglari {
public:
    QString acilacakDosya(QWidget *ust, const QString &baslik, const QString &dizin, const QString &suzgec) override
    {
        return QFileDialog::getOpenFileName(ust, baslik, dizin, suzgec);
    }
    QString kaydedilecekDosya(QWidget *ust, const QString &baslik, const QString &onerilen,
                              const QString &suzgec) override
    {
        return QFileDialog::getSaveFileName(ust, baslik, onerilen, suzgec);
    }
    void uyari(QWidget *ust, const QString &baslik, const QString &metin) override
    {
        QMessageBox::warning(ust, baslik, metin);
    }
    bool yaziciSec(QWidget *ust, QString *yazici, int *kopya) override
    {
        QPrinter p;
        // A stored printer is preselected only when it is installed; otherwise the dialog opens on
        // QPrinter's default.
        if (yazici && !yazici->isEmpty() && QPrinterInfo::availablePrinterNames().contains(*yazici))
            p.setPrinterName(*yazici);
        // A copy count of zero or less is shown as 1.
        p.setCopyCount(kopya ? qMax(1, *kopya) : 1);
        QPrintDialog d(&p, ust);
        d.setOption(QAbstractPrintDialog::PrintPageRange, false);
        // On cancel the caller's printer and copy values are left untouched.
        if (d.exec() != QDialog::Accepted)
            return false;
        if (yazici)
            *yazici = p.printerName();
        if (kopya)
            *kopya = p.copyCount();
        return true;
    }
};

} // namespace

RaporDiyaloglari &RaporDiyaloglari::varsayilan()
{
    // Created on the first call and kept until the program exits, so every caller gets the same
    // object.
    static QtDiyaloglari d;
    return d;
}

} // namespace kasa::rapor
