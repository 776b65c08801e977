#pragma once
// The start-up password and its change.
#include "services/sonuc.h"

#include <QSqlDatabase>
#include <QString>

namespace kasa::guvenlik {

namespace Mesaj {
inline const QString OnceSifre = QStringLiteral("Lütfen Önce Şifreyi Giriniz.");
inline const QString SifreYanlis = QStringLiteral("Şifreniz doğru değildir.");
inline const QString SifrelerFarkli = QStringLiteral("Girdiğiniz Şifreler Farklı. Lütfen Kontrol Edin !");
inline const QString EskiSifreGiriniz = QStringLiteral("Lütfen Eski Şifreyi Giriniz.");
inline const QString YeniSifreGiriniz = QStringLiteral("Lütfen Yeni Şifreyi Giriniz.");
inline const QString DogrulamaGiriniz = QStringLiteral("Lütfen Doğrulama Şifreyi Giriniz.");
inline const QString EskiSifreYanlis = QStringLiteral("Eski Sifrenizi Yanlış Girdiniz. Lütfen Kontrol Edin !");
inline const QString Guncellendi = QStringLiteral("Güvenlik Bilgileri Güncellenmiştir.");
inline const QString VarsayilanNotu = QStringLiteral("Yeni kurulumda şifre: 1");
}

enum class Giris { BosGiris, Kabul, Red, KullaniciYok };

// Checks the digits typed on the password screen against every stored digest.
Giris girisKontrol(const QSqlDatabase &db, const QString &entry);

// The fields a refusal of the change names (Ret::alan()).
namespace Alan {
inline const QString EskiSifre = QStringLiteral("eskiSifre");
inline const QString Dogrulama = QStringLiteral("dogrulama");
}

// The digest of row 1 as it stands when the change window opens.
QString hatirlananOzet(const QSqlDatabase &db);

// Checks in order and, when all pass, writes the new digest and the moment to row 1.
// `remembered` is the digest read when the window opened.  A failed check throws Ret (naming
// the field to correct, where there is one); on success the window says Mesaj::Guncellendi.
void sifreDegistir(const QSqlDatabase &db, const QString &eski, const QString &yeni, const QString &dogrula,
                   const QString &remembered);

} // namespace kasa::guvenlik
