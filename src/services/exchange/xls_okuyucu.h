#pragma once
// Reads one sheet of an Excel 97-2003 workbook (.xls): the first row as column headings, the
// rest as rows of text.
#include <QList>
#include <QString>
#include <QStringList>

namespace kasa::xls {

struct Tablo {
    QStringList basliklar;         // a heading cell left empty is named "F1", "F2", ...
    QList<QStringList> satirlar;   // every row as wide as the headings; empty cells are ""
    int satirSayisi() const { return int(satirlar.size()); }
};

namespace Mesaj {
inline const QString KitapDegil = QStringLiteral(
    "Seçilen dosya bir Excel 97-2003 çalışma kitabı (.xls) değil. Dosyayı Excel'de \"Excel 97-2003 Çalışma Kitabı\" "
    "olarak kaydedip tekrar deneyiniz.");
inline const QString Bozuk = QStringLiteral("Excel dosyası okunamadı; dosya bozuk olabilir.");
inline const QString Sifreli = QStringLiteral("Excel dosyası şifreli; şifresiz kaydedip tekrar deneyiniz.");
inline const QString Acilamadi = QStringLiteral("Excel dosyası açılamadı: ");
QString sayfaYok(const QString &sayfa);
}

struct Sonuc {
    QString hata;    // empty on success
    Tablo tablo;
    bool ok() const { return hata.isEmpty(); }
};

// Cells as text: a number without a fraction as its digits ("5321234567" -- a telephone kept
// as a number has lost its leading zero), other numbers with up to 15 significant digits,
// dates and times as the reader gives them ("2024-05-01").  Rows after the last one holding
// anything are not part of the sheet.
Sonuc sayfaOku(const QString &yol, const QString &sayfaAdi);

} // namespace kasa::xls
