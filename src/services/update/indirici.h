#pragma once
// Streams a download into a file, with a report at the start and after every piece, and can be
// stopped from a report.  Blocks its caller (a local event loop) until it ends.
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkReply;

namespace kasa::guncelleme {

class Indirici : public QObject {
    Q_OBJECT
public:
    explicit Indirici(QObject *parent = nullptr);

    // No byte for this long ends the transfer with an error.
    void setZamanAsimi(int ms) { m_zamanAsimi = ms; }

    // GET `adres` (HTTP or HTTPS, redirects followed, never from HTTPS down to HTTP) into the
    // file `hedef`, created anew.  Returns "" on success, else the error's text; a stopped
    // transfer gives Mesaj::IptalEdildi.  The partly written file stays, except when the body
    // is longer than `enFazla` bytes (a larger announced size stops it before the first byte):
    // then the transfer stops, the file is removed and Mesaj::boyutSiniri() is returned.
    QString indir(const QUrl &adres, const QString &hedef, qint64 enFazla);

    // Ends the running transfer; meant to be called from a report.
    void durdur();

signals:
    // Once, when the transfer starts: the expected size in bytes, 0 when the server gave none.
    void basladi(qint64 beklenen);
    // After every piece received: the bytes so far.
    void ilerledi(qint64 alinan);

private:
    int m_zamanAsimi;
    QNetworkReply *m_cevap = nullptr;
    bool m_durduruldu = false;
};

} // namespace kasa::guncelleme
