#pragma once
// Downloaded program files run only when they carry the publisher's Ed25519 signature.
#include <QString>

namespace kasa::guncelleme {

namespace Mesaj {
inline const QString ImzaYok = QStringLiteral("Güncelleme imzasız geldi; dosya kullanılmadı.");
inline const QString ImzaOkunamadi = QStringLiteral("Güncelleme imzası okunamadı; dosya kullanılmadı.");
inline const QString ImzaGecersiz = QStringLiteral("Güncelleme imzası doğrulanamadı; dosya kullanılmadı.");
inline const QString AnahtarGecersiz = QStringLiteral("Güncelleme anahtarı geçersiz; dosya kullanılmadı.");
inline const QString DosyaOkunamadi = QStringLiteral("İndirilen dosya okunamadı: ");
}

// The publisher's public key built into the program (base64 of the 32 raw key bytes).
QString varsayilanAnahtar();
// The key in use: the setting GuncellemeAnahtari when set, else the built-in one.
QString acikAnahtar();

// Checks the Ed25519 signature (base64 of 64 bytes) of the whole file against the public key
// (base64 of the 32 raw bytes, or a PEM "PUBLIC KEY").  Returns "" when it verifies, else the
// reason to show.
QString imzaDogrula(const QString &dosya, const QString &imzaBase64, const QString &anahtar);

} // namespace kasa::guncelleme
