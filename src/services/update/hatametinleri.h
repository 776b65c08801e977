#pragma once
// The network's and the JSON parser's errors in Turkish, for the messages of the update check
// and the download.  Each text keeps its detail: the address, the server's status and reason,
// or the place in the answer where reading stopped.
#include <QJsonParseError>
#include <QNetworkReply>
#include <QString>
#include <QUrl>

namespace kasa::guncelleme {

// `httpDurum` 0 when the server gave no status; the address is shown without its query and
// user information.
QString agHatasiMetni(QNetworkReply::NetworkError kod, const QUrl &adres, int httpDurum = 0,
                      const QString &httpNeden = QString());
// The same, read from a finished reply.
QString agHatasiMetni(const QNetworkReply &cevap);

// "Sunucunun yanıtı okunamadı: <what>, <where>".
QString jsonHatasiMetni(const QJsonParseError &hata);

} // namespace kasa::guncelleme
