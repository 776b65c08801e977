/*
 * Handles the workplace settings. The business profile passes straight through to the isletme
 * storage, and it is also turned into a one-row table for printed documents. Each receipt form
 * keeps its printer, template, mode and copy count under its own set of setting keys, chosen by
 * adlar(). Installed printers and the .fr3 templates of a folder are listed for choosing.
 */
#include "services/admin/isyeri.h"

#include "core/ayarlar.h"
#include "report/veri.h"
#include "storage/isletme.h"

#include <QPrinterInfo>

namespace kasa::isyeri {

isletme::Profil profil(const QSqlDatabase &db) { return isletme::oku(db); }

void profilKaydet(const QSqlDatabase &db, const isletme::Profil &p) { isletme::yaz(db, p); }

rapor::VeriTablosu isletmeVerisi(const QSqlDatabase &db)
{
    const isletme::Profil p = isletme::oku(db);
    // The six column names pair with the six values of the single row by position, so both lists
    // must keep the same order.
    return rapor::VeriTablosu({QStringLiteral("UreticiAdi"), QStringLiteral("KisiAdi"), QStringLiteral("Adres"),
                               QStringLiteral("TelefonNumarasi"), QStringLiteral("InternetAdresi"),
                               QStringLiteral("EpostaAdresi")},
                              {{p.UreticiAdi, p.KisiAdi, p.Adres, p.TelefonNumarasi, p.InternetAdresi, p.EpostaAdresi}});
}
namespace {
struct Adlar {
    QString yazici, tasarim, mod, adet;
};
Adlar adlar(Form f)
{
    // Any value other than Birinci takes the keys ending in 3.
    if (f == Form::Birinci)
        return {Ayar::FisYazicisi2, Ayar::FisTasarim2, Ayar::TamamlaSatisFisi, Ayar::YazdirmaAdedi};
    return {Ayar::FisYazicisi3, Ayar::FisTasarim3, Ayar::TamamlaSatisFisi3, Ayar::YazdirmaAdedi3};
}
} // namespace

FormAyari oku(Form f)
{
    AyarDeposu::anahtariHazirla();
    const Adlar a = adlar(f);
    return {AyarDeposu::okuMetin(a.yazici), AyarDeposu::okuMetin(a.tasarim), AyarDeposu::okuMetin(a.mod),
            AyarDeposu::okuMetin(a.adet)};
}

void yaziciVeTasarimKaydet(Form f, const QString &printer, const QString &templateName)
{
    const Adlar a = adlar(f);
    // Skipping empty values lets a caller save only the printer or only the template.
    if (!printer.isEmpty())
        AyarDeposu::yazMetin(a.yazici, printer);
    if (!templateName.isEmpty())
        AyarDeposu::yazMetin(a.tasarim, templateName);
}

void modKaydet(Form f, const QString &mode)
{
    if (!mode.isEmpty())
        AyarDeposu::yazMetin(adlar(f).mod, mode);
}

// Unlike the other setters, an empty count is written too, replacing the stored count with empty
// text.
void adetKaydet(Form f, const QString &copies) { AyarDeposu::yazMetin(adlar(f).adet, copies); }

QStringList yazicilar() { return QPrinterInfo::availablePrinterNames(); }

QStringList sablonlar(const QDir &dir)
{
    // Unsorted, so the names come in the file system's own order.
    return dir.entryList({QStringLiteral("*.fr3")}, QDir::Files, QDir::Unsorted);
}

} // namespace kasa::isyeri
