#pragma once
// Reads one sheet of an Excel 97-2003 workbook (.xls): the first row as column headings, the
// rest as rows of text.  Workbooks come from outside and the reader library can crash on a
// hostile one, so the reading runs in a helper process (this program started with
// YardimciSecenegi) under a time and a memory limit; only its rows come back.
#include "core/ilerleme.h"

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
// The helper's own failures.  Nothing has been written when they are shown.
inline const QString Coktu = QStringLiteral(
    "Excel dosyası okunamadı: okuyucu dosyayı işlerken beklenmedik biçimde durdu. Dosya bozuk ya da zararlı "
    "olabilir; hiçbir kayıt yapılmadı.");
inline const QString BellekAsildi = QStringLiteral(
    "Excel dosyası okunamadı: okuyucu izin verilen belleği aştı. Dosya bozuk ya da çok büyük olabilir; hiçbir "
    "kayıt yapılmadı.");
inline const QString CokBuyuk = QStringLiteral(
    "Excel dosyası okunamadı: dosyadaki veri bu program için çok büyük; hiçbir kayıt yapılmadı.");
inline const QString Anlasilamadi = QStringLiteral(
    "Excel dosyası okunamadı: okuyucunun yanıtı anlaşılamadı; hiçbir kayıt yapılmadı.");
inline const QString Baslatilamadi = QStringLiteral("Excel okuyucu başlatılamadı: ");
QString sureAsildi(int saniye);
inline const QString Durduruldu = QStringLiteral("Excel dosyasının okunması durduruldu; hiçbir kayıt yapılmadı.");
}

struct Sonuc {
    QString hata;    // empty on success
    bool durduruldu = false;   // the user stopped the reading (hata says so)
    Tablo tablo;
    bool ok() const { return hata.isEmpty(); }
};

// Cells as text: a number without a fraction as its digits ("5321234567" -- a telephone kept
// as a number has lost its leading zero), other numbers with up to 15 significant digits,
// dates and times as the reader gives them ("2024-05-01").  Rows after the last one holding
// anything are not part of the sheet.
// While the helper reads, `ilerleme` is asked every few hundredths of a second whether to go
// on (the amount of work is not known: 0 of 0); asked to stop, the helper is ended.
Sonuc sayfaOku(const QString &yol, const QString &sayfaAdi, const Ilerleme &ilerleme = {});

// The same reading in this process, with the reader library.  Only the helper calls it.
Sonuc sayfaOkuDogrudan(const QString &yol, const QString &sayfaAdi);

// The helper: `program --xls-oku <path> <sheet>` writes the sheet (or the reason it could not
// be read) as one JSON object to its standard output.  Handled by main() before anything else.
inline constexpr const char *YardimciSecenegi = "--xls-oku";
int yardimciAna(int argc, char **argv);

// The program started as the helper: the running one unless set (tests set the built program).
void yardimciProgramiKur(const QString &program);
QString yardimciProgrami();

// Limits of one reading: wall time, address space and CPU time of the helper, and the size of
// its answer.
struct Sinirlar {
    int sureMs = 30000;
    qint64 bellek = qint64(1) << 30;
    qint64 cikti = qint64(64) << 20;
};
void sinirlariKur(const Sinirlar &s);
Sinirlar sinirlar();

// The helper's answer read back: the rows, or the message for an error code, or Anlasilamadi
// for anything else.  Exposed for the tests that feed it garbage.
Sonuc yanitiCoz(const QByteArray &json, const QString &yol, const QString &sayfaAdi);

} // namespace kasa::xls
