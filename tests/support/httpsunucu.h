#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the tests' own requests.  It answers each request
// through a handler, can send a body in timed pieces or not answer at all, records the request
// targets, and shuts itself down after its lifetime.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <functional>

class QTcpServer;
class QTcpSocket;

namespace kasa::test {

class HttpSunucu : public QObject {
    Q_OBJECT
public:
    struct Cevap {
        int durum = 200;
        QByteArray govde;
        QList<QPair<QByteArray, QByteArray>> basliklar;
        bool cevapVerme = false;     // keep the connection open and never answer
        int parcaBoyutu = 0;         // > 0: the body goes out in pieces of this many bytes ...
        int parcaAraligiMs = 0;      // ... this far apart
        bool uzunlukYok = false;     // no Content-Length: the body ends when the connection closes
    };
    // Gets the request target ("/check_version.php?..."), returns the answer.
    using Isleyici = std::function<Cevap(const QByteArray &hedef)>;

    explicit HttpSunucu(Isleyici isleyici, int omurMs = 30000);
    ~HttpSunucu() override;

    bool dinliyor() const;
    // "http://127.0.0.1:<port>/"
    QString adres() const;
    QList<QByteArray> istekler;   // request targets, in order

    static Cevap json(const QByteArray &govde);
    static Cevap yonlendir(const QByteArray &yer, int durum = 302);

private:
    void yeniBaglanti();
    void oku(QTcpSocket *s);
    void gonder(QTcpSocket *s, const Cevap &c);

    Isleyici m_isleyici;
    QTcpServer *m_sunucu;
    int m_baglanti = 0;
};

} // namespace kasa::test
