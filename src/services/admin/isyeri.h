#pragma once
// Workplace settings: the business profile, and the two order receipt forms' printer, template,
// print mode and copies.
#include "storage/isletme.h"

#include <QDir>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace kasa::rapor {
class VeriTablosu;
}

namespace kasa::isyeri {

namespace Mesaj {
inline const QString ProfilKaydedildi = QStringLiteral("Bilgileriniz Başarılı Bir Şekilde Güncellenmiştir.");
inline const QString YaziciKaydedildi = QStringLiteral("İşleminiz Başarılı Bir Şekilde Kaydedilmiştir.");
inline const QString ModKaydedildi = QStringLiteral("Tamamla Fiş Yazdırma Ayarlarınız Başarılı Bir Şekilde Kaydedilmiştir.");
inline const QString AdetKaydedildi = QStringLiteral("Otomatik Yazdırma Adediniz Başarılı Bir Şekilde Kaydedilmiştir.");
}

// Print modes as stored.
inline const QString ModOtomatik = QStringLiteral("1");
inline const QString ModOnizle = QStringLiteral("2");
inline const QString ModYok = QStringLiteral("4");

// The first ("KAYDET FORM FİŞİ") or the second ("KAYDET İKİNCİ FORM FİŞİ") order receipt form.
enum class Form { Birinci, Ikinci };

struct FormAyari {
    QString yazici, tasarim, mod, adet;
};
FormAyari oku(Form f);
// Empty names leave the stored values as they are.
void yaziciVeTasarimKaydet(Form f, const QString &printer, const QString &templateName);
// An empty mode writes nothing.
void modKaydet(Form f, const QString &mode);
// Stored exactly as typed.
void adetKaydet(Form f, const QString &copies);

// The business profile as the settings window edits it.
isletme::Profil profil(const QSqlDatabase &db);
void profilKaydet(const QSqlDatabase &db, const isletme::Profil &p);

// The business profile as the documents print it: dataset "frxDBDatasetureticiler".
rapor::VeriTablosu isletmeVerisi(const QSqlDatabase &db);

// Printers installed on the machine, and the templates of a folder (the current one by default).
QStringList yazicilar();
QStringList sablonlar(const QDir &dir = QDir::current());

} // namespace kasa::isyeri
