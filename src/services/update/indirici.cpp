/*
 * Downloads a URL into a file while a local QEventLoop runs. Each readyRead piece is written
 * straight to disk, and a byte limit is enforced both from Content-Length and from the count
 * written. durdur can be called from a slot on basladi or ilerledi while indir is blocked, because
 * it aborts the reply held in m_cevap. After the loop, any remaining bytes are written and
 * flushed. The result is then chosen in a fixed priority: size limit, stop, write error, time-out,
 * other network error.
 */
#include "services/update/indirici.h"

#include "services/update/guncelleme.h"
#include "services/update/hatametinleri.h"
#include "services/update/imza.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace kasa::guncelleme {

// The time-out stays at IndirmeZamanAsimiMs until setZamanAsimi changes it.
Indirici::Indirici(QObject *parent) : QObject(parent), m_zamanAsimi(IndirmeZamanAsimiMs) {}

void Indirici::durdur()
{
    // The flag is set before the abort, so indir reports IptalEdildi rather than a time-out.
    m_durduruldu = true;
    if (m_cevap)
        m_cevap->abort();
}

QString Indirici::indir(const QUrl &adres, const QString &hedef, qint64 enFazla)
{
    // Reset on each call, so a stop from an earlier download does not mark this one.
    m_durduruldu = false;
    QFile dosya(hedef);
    if (!dosya.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return dosya.errorString();
    if (!adres.isValid() || (adres.scheme() != QLatin1String("http") && adres.scheme() != QLatin1String("https")))
        return QStringLiteral("Geçersiz indirme adresi: ") + adres.toString();

    QNetworkAccessManager nam;
    QNetworkRequest istek(adres);
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    istek.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    istek.setTransferTimeout(m_zamanAsimi);

    QNetworkReply *cevap = nam.get(istek);
    m_cevap = cevap;
    // The body goes to the file as it comes; only this much waits in memory.
    cevap->setReadBufferSize(qint64(1) << 20);
    QString yazmaHatasi;
    bool basladiBildirildi = false;
    bool cokBuyuk = false;
    qint64 yazilan = 0;
    QEventLoop dongu;
    // A 3xx status means the current headers and progress belong to a redirect response, not to
    // the file.
    const auto yonlendirme = [cevap] {
        return cevap->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() / 100 == 3;
    };

    connect(cevap, &QNetworkReply::metaDataChanged, &dongu, [&] {
        const QVariant uzunluk = cevap->header(QNetworkRequest::ContentLengthHeader);
        // An announced Content-Length over enFazla aborts before any body byte is written, for
        // example 300000000 against 268435456.
        if (!yonlendirme() && uzunluk.isValid() && uzunluk.toLongLong() > enFazla) {
            cokBuyuk = true;
            cevap->abort();
        }
    });
    connect(cevap, &QNetworkReply::readyRead, &dongu, [&] {
        // The data is read even when it will be discarded, so the 1 MiB read buffer keeps
        // draining.
        const QByteArray parca = cevap->readAll();
        if (!yazmaHatasi.isEmpty() || cokBuyuk)
            return;
        // The check comes before the write, so the file never holds more than enFazla bytes.
        if (yazilan + parca.size() > enFazla) {
            cokBuyuk = true;
            cevap->abort();
            return;
        }
        if (dosya.write(parca) != parca.size()) {
            yazmaHatasi = dosya.errorString();
            cevap->abort();
            return;
        }
        yazilan += parca.size();
    });
    connect(cevap, &QNetworkReply::downloadProgress, &dongu, [&](qint64 alinan, qint64 toplam) {
        // Progress of a redirect's own body is not the file's.
        if (yonlendirme())
            return;
        if (!basladiBildirildi) {
            basladiBildirildi = true;
            // Emitted once. QNetworkReply gives -1 when the size is unknown, and that is sent as
            // 0.
            emit basladi(toplam > 0 ? toplam : 0);
        }
        if (!m_durduruldu && yazmaHatasi.isEmpty() && !cokBuyuk)
            emit ilerledi(alinan);
    });
    connect(cevap, &QNetworkReply::finished, &dongu, &QEventLoop::quit);
    // If the reply has already finished, finished was emitted before the connection existed, so
    // exec would never return.
    if (!cevap->isFinished())
        dongu.exec();
    // Cleared so that a durdur after the loop no longer touches this reply.
    m_cevap = nullptr;

    // What is left after the last readyRead.
    if (yazmaHatasi.isEmpty() && !cokBuyuk && cevap->error() == QNetworkReply::NoError) {
        const QByteArray kalan = cevap->readAll();
        if (yazilan + kalan.size() > enFazla)
            cokBuyuk = true;
        else if (!kalan.isEmpty() && dosya.write(kalan) != kalan.size())
            yazmaHatasi = dosya.errorString();
    }
    if (yazmaHatasi.isEmpty() && !dosya.flush())
        yazmaHatasi = dosya.errorString();
    dosya.close();

    QString sonuc;
    // The size limit wins over every other outcome, because the file is deleted in that case.
    if (cokBuyuk) {
        dosya.remove();
        sonuc = Mesaj::boyutSiniri(enFazla);
    } else if (m_durduruldu)
        sonuc = Mesaj::IptalEdildi;
    else if (!yazmaHatasi.isEmpty())
        sonuc = yazmaHatasi;
    else if (cevap->error() == QNetworkReply::OperationCanceledError || cevap->error() == QNetworkReply::TimeoutError)
        sonuc = Mesaj::ZamanAsimi;   // nothing else cancels it: the transfer time-out fired
    else if (cevap->error() != QNetworkReply::NoError)
        sonuc = agHatasiMetni(*cevap);
    cevap->deleteLater();
    return sonuc;
}

} // namespace kasa::guncelleme
