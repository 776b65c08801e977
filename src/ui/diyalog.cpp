#include "ui/diyalog.h"

#include "services/sale/anaekran.h"
#include "ui/dosyasecici.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QUrl>
#include <memory>

namespace kasa {
namespace {
QtDiyaloglar g_real;
Diyaloglar *g_current = &g_real;

// Icons and type names from the file name alone (see dosyasecici.h).
class IcerikOkumayanSimgeler final : public QFileIconProvider {
public:
    QIcon icon(IconType t) const override { return QFileIconProvider::icon(t); }
    QIcon icon(const QFileInfo &fi) const override { return QFileIconProvider::icon(fi.isDir() ? Folder : File); }
    QString type(const QFileInfo &fi) const override
    {
        if (fi.isDir())
            return QStringLiteral("Klasör");
        return m_mime.mimeTypeForFile(fi, QMimeDatabase::MatchExtension).comment();
    }

private:
    QMimeDatabase m_mime;
};

QString dosyaSec(QWidget *parent, const QString &caption, const QString &yol, const QString &filter, bool kaydet)
{
    std::unique_ptr<QFileDialog> d(dosyaSecici(parent, caption, yol, filter, kaydet));
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty())
        return QString();
    return d->selectedFiles().constFirst();
}
} // namespace

QFileDialog *dosyaSecici(QWidget *parent, const QString &caption, const QString &yol, const QString &filter,
                         bool kaydet)
{
    static IcerikOkumayanSimgeler simgeler;
    auto *d = new QFileDialog(parent, caption, yol, filter);
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setIconProvider(&simgeler);
    d->setAcceptMode(kaydet ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d->setFileMode(kaydet ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    return d;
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
    return dosyaSec(parent, caption, dir, filter, false);
}

QString QtDiyaloglar::kaydedilecekDosya(QWidget *parent, const QString &caption, const QString &suggested,
                                        const QString &filter)
{
    return dosyaSec(parent, caption, suggested, filter, true);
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
