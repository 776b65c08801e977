#include "ui/diyalog.h"

#include "services/sale/anaekran.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

namespace kasa {
namespace {
QtDiyaloglar g_real;
Diyaloglar *g_current = &g_real;
}

Diyaloglar &Diyaloglar::instance() { return *g_current; }
void Diyaloglar::install(Diyaloglar *d) { g_current = d ? d : &g_real; }

void QtDiyaloglar::mesaj(QWidget *parent, const QString &text, Simge icon, const QString &caption)
{
    QMessageBox box(parent);
    box.setWindowTitle(caption.isEmpty() ? anaekran::UygulamaBasligi : caption);
    box.setText(text);
    switch (icon) {
    case Simge::Bilgi: box.setIcon(QMessageBox::Information); break;
    case Simge::Uyari: box.setIcon(QMessageBox::Warning); break;
    case Simge::Hata: box.setIcon(QMessageBox::Critical); break;
    case Simge::Soru: box.setIcon(QMessageBox::Question); break;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Tamam"));
    box.exec();
}

bool QtDiyaloglar::soru(QWidget *parent, const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Evet"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Hayır"));
    return box.exec() == QMessageBox::Yes;
}

QString QtDiyaloglar::acilacakDosya(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString QtDiyaloglar::kaydedilecekDosya(QWidget *parent, const QString &caption, const QString &suggested,
                                        const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

bool QtDiyaloglar::dosyaAc(const QString &path)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        return false;
    if (fi.isExecutable() && !fi.isDir())
        return QProcess::startDetached(fi.absoluteFilePath(), {});
    return QDesktopServices::openUrl(QUrl::fromLocalFile(fi.absoluteFilePath()));
}

} // namespace kasa
