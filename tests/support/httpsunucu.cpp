/*
 * Serves one request per connection on a loopback port the system chooses. yeniBaglanti() adopts
 * accepted sockets, and oku() buffers each socket's bytes until the header ends, records the
 * target and asks the handler. gonder() then writes the status line, headers and body, whole or in
 * timed pieces, and disconnects. A single-shot timer closes the listener and aborts open sockets
 * once the lifetime ends.
 */
#include "support/httpsunucu.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace kasa::test {
namespace {
// Connections beyond 64 over the server's life are aborted at once; the count never goes down.
constexpr int EnFazlaBaglanti = 64;

QByteArray durumMetni(int d)
{
    switch (d) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    // Any other code gets the generic reason text "Status".
    default: return "Status";
    }
}
} // namespace

HttpSunucu::HttpSunucu(Isleyici isleyici, int omurMs) : m_isleyici(std::move(isleyici)), m_sunucu(new QTcpServer(this))
{
    // Port 0 lets the system pick a free port, which adres() then reports. A failure to listen
    // shows only through dinliyor().
    m_sunucu->listen(QHostAddress::LocalHost, 0);
    connect(m_sunucu, &QTcpServer::newConnection, this, &HttpSunucu::yeniBaglanti);
    // Bounded: whatever a test does, the server closes itself and its connections.
    QTimer::singleShot(omurMs, this, [this] {
        m_sunucu->close();
        // Finds the accepted sockets, which yeniBaglanti() parented to this object.
        for (QTcpSocket *s : findChildren<QTcpSocket *>())
            s->abort();
    });
}

HttpSunucu::~HttpSunucu() { m_sunucu->close(); }

bool HttpSunucu::dinliyor() const { return m_sunucu->isListening(); }

QString HttpSunucu::adres() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_sunucu->serverPort()); }

HttpSunucu::Cevap HttpSunucu::json(const QByteArray &govde)
{
    Cevap c;
    c.govde = govde;
    c.basliklar << qMakePair(QByteArray("Content-Type"), QByteArray("application/json; charset=utf-8"));
    return c;
}

HttpSunucu::Cevap HttpSunucu::yonlendir(const QByteArray &yer, int durum)
{
    Cevap c;
    c.durum = durum;
    c.basliklar << qMakePair(QByteArray("Location"), yer);
    return c;
}

void HttpSunucu::yeniBaglanti()
{
    while (QTcpSocket *s = m_sunucu->nextPendingConnection()) {
        if (++m_baglanti > EnFazlaBaglanti) {
            s->abort();
            s->deleteLater();
            continue;
        }
        // Parenting ties the socket to the server's lifetime and lets the lifetime timer find it.
        s->setParent(this);
        connect(s, &QTcpSocket::readyRead, this, [this, s] { oku(s); });
        // Each socket is deleted once either side disconnects.
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }
}

void HttpSunucu::oku(QTcpSocket *s)
{
    // After the one answer, further bytes on the connection are ignored.
    if (s->property("cevaplandi").toBool())
        return;
    // The request head may arrive over several readyRead signals, so the bytes accumulate in a
    // property on the socket itself.
    QByteArray tampon = s->property("tampon").toByteArray() + s->readAll();
    s->setProperty("tampon", tampon);
    if (!tampon.contains("\r\n\r\n"))
        return;
    s->setProperty("cevaplandi", true);
    // The target is the second space-separated word of the request line: "GET /a?b=1 HTTP/1.1"
    // gives "/a?b=1". A line with fewer words gives an empty target. Anything after the header is
    // not read.
    const QList<QByteArray> ilk = tampon.left(tampon.indexOf("\r\n")).split(' ');
    const QByteArray hedef = ilk.size() >= 2 ? ilk[1] : QByteArray();
    istekler << hedef;
    gonder(s, m_isleyici(hedef));
}

void HttpSunucu::gonder(QTcpSocket *s, const Cevap &c)
{
    // Writes nothing and leaves the socket open until the client or the lifetime timer closes it.
    if (c.cevapVerme)
        return;
    QByteArray bas = "HTTP/1.1 " + QByteArray::number(c.durum) + ' ' + durumMetni(c.durum) + "\r\n";
    for (const auto &b : c.basliklar)
        bas += b.first + ": " + b.second + "\r\n";
    // Without Content-Length the client learns where the body ends only from the close that
    // follows.
    if (!c.uzunlukYok)
        bas += "Content-Length: " + QByteArray::number(c.govde.size()) + "\r\n";
    bas += "Connection: close\r\n\r\n";
    s->write(bas);
    if (c.parcaBoyutu <= 0) {
        s->write(c.govde);
        s->disconnectFromHost();
        return;
    }
    // The body in timed pieces, so that the client reports progress in between.
    QPointer<QTcpSocket> ps(s);
    // The timer is a child of the socket and goes with it, while the QPointer catches a socket
    // that is already gone.
    auto *zaman = new QTimer(s);
    auto kalan = std::make_shared<QByteArray>(c.govde);
    connect(zaman, &QTimer::timeout, s, [ps, zaman, kalan, n = c.parcaBoyutu] {
        if (!ps || ps->state() != QAbstractSocket::ConnectedState) {
            zaman->stop();
            return;
        }
        ps->write(kalan->left(n));
        // A 10-byte body with pieces of 4 goes out as 4, 4 and 2 bytes, then the connection
        // closes.
        kalan->remove(0, qMin<qsizetype>(n, kalan->size()));
        if (kalan->isEmpty()) {
            zaman->stop();
            ps->disconnectFromHost();
        }
    });
    // The first piece leaves one interval after the header.
    zaman->start(c.parcaAraligiMs);
}

} // namespace kasa::test
