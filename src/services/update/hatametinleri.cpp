/*
 * Turns Qt's network and JSON parse error codes into Turkish phrases and adds the detail that
 * locates each failure. agHatasiMetni joins the phrase with the HTTP status and reason and the
 * address without its query. Its reply overload reads these values from a finished QNetworkReply.
 * jsonHatasiMetni adds the character position where parsing stopped. Any code that has no case of
 * its own falls back to a generic text with its number.
 */
#include "services/update/hatametinleri.h"

#include <QNetworkRequest>

namespace kasa::guncelleme {
namespace {

// The switch has no default, so any value without a case reaches the numbered fallback; for
// example, a code of 999 gives "Ağ hatası (kod 999)".
QString agHatasi(QNetworkReply::NetworkError kod)
{
    using E = QNetworkReply::NetworkError;
    switch (kod) {
    case E::NoError: return QString();
    case E::ConnectionRefusedError: return QStringLiteral("Sunucu bağlantıyı reddetti");
    case E::RemoteHostClosedError: return QStringLiteral("Sunucu bağlantıyı beklenmedik biçimde kapattı");
    case E::HostNotFoundError: return QStringLiteral("Sunucu bulunamadı");
    case E::TimeoutError: return QStringLiteral("Sunucu zamanında yanıt vermedi");
    case E::OperationCanceledError: return QStringLiteral("İstek yarıda kesildi");
    case E::SslHandshakeFailedError: return QStringLiteral("Güvenli bağlantı (SSL/TLS) kurulamadı");
    case E::TemporaryNetworkFailureError: return QStringLiteral("Ağ bağlantısı geçici olarak kesildi");
    case E::NetworkSessionFailedError: return QStringLiteral("Ağ bağlantısı kurulamadı");
    case E::BackgroundRequestNotAllowedError: return QStringLiteral("Arka planda ağ isteğine izin verilmiyor");
    case E::TooManyRedirectsError: return QStringLiteral("Sunucu çok fazla yönlendirme yaptı");
    case E::InsecureRedirectError: return QStringLiteral("Güvenli olmayan bir adrese yönlendirme reddedildi");
    case E::UnknownNetworkError: return QStringLiteral("Bilinmeyen bir ağ hatası oluştu");
    case E::ProxyConnectionRefusedError: return QStringLiteral("Vekil sunucu bağlantıyı reddetti");
    case E::ProxyConnectionClosedError: return QStringLiteral("Vekil sunucu bağlantıyı beklenmedik biçimde kapattı");
    case E::ProxyNotFoundError: return QStringLiteral("Vekil sunucu bulunamadı");
    case E::ProxyTimeoutError: return QStringLiteral("Vekil sunucu zamanında yanıt vermedi");
    case E::ProxyAuthenticationRequiredError: return QStringLiteral("Vekil sunucu kimlik doğrulaması istiyor");
    case E::UnknownProxyError: return QStringLiteral("Vekil sunucuda bilinmeyen bir hata oluştu");
    case E::ContentAccessDenied: return QStringLiteral("Sunucu erişime izin vermedi");
    case E::ContentOperationNotPermittedError: return QStringLiteral("Sunucu bu işleme izin vermiyor");
    case E::ContentNotFoundError: return QStringLiteral("İstenen dosya sunucuda bulunamadı");
    case E::AuthenticationRequiredError: return QStringLiteral("Sunucu kimlik doğrulaması istiyor");
    case E::ContentReSendError: return QStringLiteral("İstek yeniden gönderilemedi");
    case E::ContentConflictError: return QStringLiteral("İstek sunucudaki durumla çakışıyor");
    case E::ContentGoneError: return QStringLiteral("İstenen dosya sunucudan kaldırılmış");
    case E::UnknownContentError: return QStringLiteral("Sunucu isteği kabul etmedi");
    case E::ProtocolUnknownError: return QStringLiteral("Adresin iletişim kuralı desteklenmiyor");
    case E::ProtocolInvalidOperationError: return QStringLiteral("İletişim kuralına aykırı bir istek");
    case E::ProtocolFailure: return QStringLiteral("Sunucunun yanıtı iletişim kuralına uymuyor");
    case E::InternalServerError: return QStringLiteral("Sunucuda bir iç hata oluştu");
    case E::OperationNotImplementedError: return QStringLiteral("Sunucu bu isteği desteklemiyor");
    case E::ServiceUnavailableError: return QStringLiteral("Sunucu şu anda hizmet veremiyor");
    case E::UnknownServerError: return QStringLiteral("Sunucuda bilinmeyen bir hata oluştu");
    }
    return QStringLiteral("Ağ hatası (kod %1)").arg(int(kod));
}

// The same pattern for parse errors: any value with no case gets "bilinmeyen bir biçim hatası (kod
// N)".
QString jsonHatasi(QJsonParseError::ParseError kod)
{
    using E = QJsonParseError;
    switch (kod) {
    case E::NoError: return QString();
    case E::UnterminatedObject: return QStringLiteral("bir nesne kapanmamış");
    case E::MissingNameSeparator: return QStringLiteral("bir addan sonra \":\" eksik");
    case E::UnterminatedArray: return QStringLiteral("bir dizi kapanmamış");
    case E::MissingValueSeparator: return QStringLiteral("değerlerin arasında \",\" eksik");
    case E::IllegalValue: return QStringLiteral("geçersiz bir değer var");
    case E::TerminationByNumber: return QStringLiteral("metin bir sayının ortasında bitiyor");
    case E::IllegalNumber: return QStringLiteral("geçersiz bir sayı var");
    case E::IllegalEscapeSequence: return QStringLiteral("geçersiz bir kaçış dizisi var");
    case E::IllegalUTF8String: return QStringLiteral("geçersiz UTF-8 karakter var");
    case E::UnterminatedString: return QStringLiteral("bir metin kapanmamış");
    case E::MissingObject: return QStringLiteral("bir nesne bekleniyordu");
    case E::DeepNesting: return QStringLiteral("iç içe yapı çok derin");
    case E::DocumentTooLarge: return QStringLiteral("yanıt çok büyük");
    case E::GarbageAtEnd: return QStringLiteral("yanıtın sonunda fazladan veri var");
    }
    return QStringLiteral("bilinmeyen bir biçim hatası (kod %1)").arg(int(kod));
}

} // namespace

QString agHatasiMetni(QNetworkReply::NetworkError kod, const QUrl &adres, int httpDurum, const QString &httpNeden)
{
    QStringList ayrinti;
    // trimmed drops the trailing space when the reason is empty, leaving "HTTP 404" on its own.
    if (httpDurum > 0)
        ayrinti << (QStringLiteral("HTTP %1 %2").arg(httpDurum).arg(httpNeden)).trimmed();
    // The query is removed because it carries the identity values sent with the check, and user
    // information is removed too; only scheme, host and path remain.
    const QString a = adres.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
    if (!a.isEmpty())
        ayrinti << a;
    QString metin = agHatasi(kod);
    if (!ayrinti.isEmpty())
        metin += QStringLiteral(" (") + ayrinti.join(QStringLiteral(", ")) + u')';
    return metin + u'.';
}

QString agHatasiMetni(const QNetworkReply &cevap)
{
    // An absent status attribute converts to 0, which the overload above treats as no status, so
    // no HTTP part is shown.
    return agHatasiMetni(cevap.error(), cevap.url(), cevap.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                         cevap.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
}

QString jsonHatasiMetni(const QJsonParseError &hata)
{
    // The position is shown as at least 1, so an error reported at offset 0 reads "1. karakterde".
    return QStringLiteral("Sunucunun yanıtı okunamadı: %1 (%2. karakterde).").arg(jsonHatasi(hata.error)).arg(qMax(1, hata.offset));
}

} // namespace kasa::guncelleme
