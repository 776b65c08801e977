#pragma once
// The download window of an update: progress, percentage, status and "İptal Et".
#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace kasa {
namespace guncelleme { class Indirici; }

class TFormUpdate : public QDialog {
    Q_OBJECT
public:
    // `anaPencere` (not the owner) stays disabled until this window closes.
    explicit TFormUpdate(QWidget *anaPencere = nullptr);
    ~TFormUpdate() override;

    // Checks the signed manifest (`manifesto`, `imza`) against the program's public key, the
    // announced version `surum` and the running one; then downloads `url` into `SaveToPath`,
    // no longer than the manifest's size, checks size and SHA-256 and, when they hold,
    // replaces the program (ReplaceAndRestart).  Every failure ends with "Hata: " and the
    // reason in LabelStatus and returns false; a file that fails a check is removed.
    bool StartDownload(const QString &url, const QString &SaveToPath, const QByteArray &manifesto, const QString &imza,
                       const QString &surum);

    // Writes the replacement script beside `hedef`, starts it and ends the program; the
    // program comes back with the arguments it was started with.
    bool ReplaceAndRestart(const QString &indirilen, const QString &hedef);

    // The program file that the download replaces; the running one unless set.
    void setProgramYolu(const QString &yol) { m_programYolu = yol; }
    QString programYolu() const { return m_programYolu; }
    void setZamanAsimi(int ms) { m_zamanAsimi = ms; }
    // The program's start-up arguments unless set.
    void setArgumanlar(const QStringList &a) { m_argumanlar = a; }

    bool indiriliyor() const { return m_indiriliyor; }
    bool FDownloadCancelled = false;

    // Escape: closes the window like any other way, and so cancels a running download.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void DownloadWorkBegin(qint64 beklenen);
    void DownloadWork(qint64 alinan);
    void ButtonCancelClick();
    void hata(const QString &neden);
    void anaPencereyiAc();

    QPointer<QWidget> m_ana;
    QProgressBar *m_progress = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_yuzde = nullptr;
    QPushButton *m_iptal = nullptr;
    guncelleme::Indirici *m_indirici = nullptr;
    QString m_programYolu;
    QStringList m_argumanlar;
    int m_zamanAsimi;
    bool m_indiriliyor = false;
    qint64 m_beklenen = 0;
    qint64 m_bolen = 1;      // the bar counts in steps of this many bytes (its range is an int)
};

} // namespace kasa
