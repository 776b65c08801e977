#pragma once
// What an update is, is believed only when the publisher signed it: a small manifest naming the
// program, the version, the file's size and its SHA-256, signed with Ed25519.  A validly signed
// older build offered as a newer one fails the version check; a file other than the one signed
// fails the size or the hash.
#include <QByteArray>
#include <QString>
#include <optional>

namespace kasa::guncelleme {

namespace Mesaj {
inline const QString ImzaYok = QStringLiteral("Güncelleme imzasız geldi; dosya kullanılmadı.");
inline const QString ImzaOkunamadi = QStringLiteral("Güncelleme imzası okunamadı; dosya kullanılmadı.");
inline const QString ImzaGecersiz = QStringLiteral("Güncelleme imzası doğrulanamadı; dosya kullanılmadı.");
inline const QString AnahtarGecersiz = QStringLiteral("Güncelleme anahtarı geçersiz; dosya kullanılmadı.");
inline const QString DosyaOkunamadi = QStringLiteral("İndirilen dosya okunamadı: ");
inline const QString ManifestoOkunamadi = QStringLiteral(
    "İmzalı güncelleme bilgisi okunamadı; güncelleme yapılmadı.");
inline const QString BaskaUygulama = QStringLiteral(
    "İmzalı güncelleme bilgisi başka bir program için; güncelleme yapılmadı.");
inline const QString BoyutFarkli = QStringLiteral(
    "İndirilen dosyanın boyutu imzalı güncelleme bilgisindekiyle aynı değil; dosya kullanılmadı.");
inline const QString OzetFarkli = QStringLiteral(
    "İndirilen dosyanın SHA-256 özeti imzalı güncelleme bilgisindekiyle aynı değil; dosya kullanılmadı.");
QString surumDuyurulandanFarkli(const QString &imzali, const QString &duyurulan);
QString surumYeniDegil(const QString &imzali, const QString &mevcut);
QString boyutSiniri(qint64 sinir);
}

// The largest program file an update may bring.
inline constexpr qint64 EnBuyukGuncelleme = qint64(256) << 20;

// The manifest: UTF-8 lines "key=value" separated by LF, each of these keys exactly once
// (other keys are ignored):
//   uygulama=KASAVERO
//   surum=5.7.1.0.3
//   boyut=<file size in bytes>
//   sha256=<64 hex digits of the file's SHA-256>
struct Manifesto {
    QString uygulama;
    QString surum;
    qint64 boyut = -1;
    QByteArray sha256;   // 32 raw bytes
};
std::optional<Manifesto> manifestoOku(const QByteArray &metin);
QByteArray manifestoMetni(const Manifesto &m);

// The publisher's public key built into the program (base64 of the 32 raw key bytes).
QString varsayilanAnahtar();
// The key in use: the setting GuncellemeAnahtari when set, else the built-in one.
QString acikAnahtar();

// Checks the Ed25519 signature (base64 of 64 bytes) of `veri` against the public key (base64
// of the 32 raw bytes, or a PEM "PUBLIC KEY").  Returns "" when it verifies, else the reason.
QString imzaDogrula(const QByteArray &veri, const QString &imzaBase64, const QString &anahtar);

// The manifest as the update check must find it: signed by the key, for `uygulama`, its
// version equal to the one the server announced and newer than the running one, its size
// within EnBuyukGuncelleme.  Returns "" and fills `m` when it holds, else the reason.
QString manifestoDogrula(const QByteArray &metin, const QString &imzaBase64, const QString &anahtar,
                         const QString &uygulama, const QString &duyurulanSurum, const QString &mevcutSurum,
                         Manifesto *m);

// The downloaded file against the manifest: its size, then its SHA-256 (read in pieces).
QString dosyaDogrula(const QString &dosya, const Manifesto &m);

} // namespace kasa::guncelleme
