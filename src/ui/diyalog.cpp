/*
 * Implements the dialog interface with Qt message boxes and Qt's own, non-native file choosers.
 * The implementation in use is kept in a global that install swaps and instance returns. Every
 * dialog is made on the heap and run through calistir, which reads the result only if the dialog
 * still exists after exec, then frees it. dosyaAc starts executables directly and hands everything
 * else to the desktop.
 */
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
#include <QPointer>
#include <QProcess>
#include <QUrl>

namespace kasa {
namespace {
QtDiyaloglar g_real;
// Starts out pointing at the real dialogs, so instance() works before anything is installed.
Diyaloglar *g_current = &g_real;

// Icons and type names from the file name alone (see dosyasecici.h).
class IcerikOkumayanSimgeler final : public QFileIconProvider {
public:
    QIcon icon(IconType t) const override { return QFileIconProvider::icon(t); }
    // Folders get the folder icon and everything else the generic file icon; no file is opened to
    // choose one.
    QIcon icon(const QFileInfo &fi) const override { return QFileIconProvider::icon(fi.isDir() ? Folder : File); }
    QString type(const QFileInfo &fi) const override
    {
        if (fi.isDir())
            return QStringLiteral("Klasör");
        // The type name is taken from the file's extension only.
        return m_mime.mimeTypeForFile(fi, QMimeDatabase::MatchExtension).comment();
    }

private:
    QMimeDatabase m_mime;
};

} // namespace

QFileDialog *dosyaSecici(QWidget *parent, const QString &caption, const QString &yol, const QString &filter,
                         bool kaydet)
{
    // A single static provider is shared by every chooser, so it outlives each dialog that points
    // to it.
    static IcerikOkumayanSimgeler simgeler;
    auto *d = new QFileDialog(parent, caption, yol, filter);
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setIconProvider(&simgeler);
    d->setAcceptMode(kaydet ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving may name a new file; opening accepts only a file that already exists.
    d->setFileMode(kaydet ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    return d;
}

Diyaloglar &Diyaloglar::instance() { return *g_current; }
// A null argument falls back to the real dialogs, so g_current is never null.
void Diyaloglar::install(Diyaloglar *d) { g_current = d ? d : &g_real; }

namespace {
// Runs a dialog made on the heap.  Its parent may be freed while the dialog runs its own loop
// (the program closing under it): the parent then frees the dialog, and the dialog must not be
// freed a second time, as one on the stack would be.
template <class D, class Sonuc>
Sonuc calistir(D *d, Sonuc (*oku)(D &, int))
{
    QPointer<D> p(d);
    const int r = d->exec();
    // If the parent freed the dialog, the default value comes back: an empty string from the
    // choosers and false from soru.
    if (!p)
        return Sonuc();
    const Sonuc s = oku(*p, r);
    delete p.data();
    return s;
}

QString dosyaSec(QWidget *parent, const QString &caption, const QString &dir, const QString &filter, bool kaydet)
{
    QFileDialog *d = dosyaSecici(parent, caption, dir, filter, kaydet);
    return calistir<QFileDialog, QString>(d, [](QFileDialog &f, int r) {
        // A cancelled dialog or an empty selection gives an empty string, which callers read as a
        // cancel.
        return r == QDialog::Accepted && !f.selectedFiles().isEmpty() ? f.selectedFiles().constFirst() : QString();
    });
}
} // namespace

void QtDiyaloglar::mesaj(QWidget *parent, const QString &text, Simge icon, const QString &caption)
{
    auto *box = new QMessageBox(parent);
    box->setWindowTitle(caption.isEmpty() ? anaekran::UygulamaBasligi : caption);
    box->setText(text);
    switch (icon) {
    case Simge::Bilgi: box->setIcon(QMessageBox::Information); break;
    case Simge::Uyari: box->setIcon(QMessageBox::Warning); break;
    case Simge::Hata: box->setIcon(QMessageBox::Critical); break;
    case Simge::Soru: box->setIcon(QMessageBox::Question); break;
    }
    box->setStandardButtons(QMessageBox::Ok);
    box->button(QMessageBox::Ok)->setText(QStringLiteral("Tamam"));
    // The result is not used; the call only runs the box and frees it.
    calistir<QMessageBox, bool>(box, [](QMessageBox &, int) { return true; });
}

bool QtDiyaloglar::soru(QWidget *parent, const QString &caption, const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    box->button(QMessageBox::Yes)->setText(QStringLiteral("Evet"));
    box->button(QMessageBox::No)->setText(QStringLiteral("Hayır"));
    // Only Yes gives true; any other result is false.
    return calistir<QMessageBox, bool>(box, [](QMessageBox &, int r) { return r == QMessageBox::Yes; });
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
    // Folders can carry the executable bit, so a directory is not run as a program but opened
    // through the desktop.
    if (fi.isExecutable() && !fi.isDir())
        return QProcess::startDetached(fi.absoluteFilePath(), {});
    return QDesktopServices::openUrl(QUrl::fromLocalFile(fi.absoluteFilePath()));
}

} // namespace kasa
