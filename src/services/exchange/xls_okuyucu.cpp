#include "services/exchange/xls_okuyucu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <freexl.h>

namespace kasa::xls {

QString Mesaj::sayfaYok(const QString &sayfa)
{
    return QStringLiteral("Excel dosyasında \"%1\" adlı sayfa bulunamadı.").arg(sayfa);
}

namespace {

// Closes the workbook on every way out.
class Kitap {
public:
    ~Kitap()
    {
        if (h)
            freexl_close(h);
    }
    const void *h = nullptr;
};

QString hataMetni(int kod)
{
    switch (kod) {
    case FREEXL_FILE_NOT_FOUND:
        return QString();   // filled in by the caller with the path
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return Mesaj::KitapDegil;
    default:
        return Mesaj::Bozuk;
    }
}

QString hucreMetni(const FreeXL_CellValue &v)
{
    switch (v.type) {
    case FREEXL_CELL_INT:
        return QString::number(v.value.int_value);
    case FREEXL_CELL_DOUBLE: {
        const double d = v.value.double_value;
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return v.value.text_value ? QString::fromUtf8(v.value.text_value) : QString();
    default:
        return QString();
    }
}

} // namespace

Sonuc sayfaOku(const QString &yol, const QString &sayfaAdi)
{
    Sonuc s;
    if (!QFileInfo(yol).isFile()) {
        s.hata = Mesaj::Acilamadi + QDir::toNativeSeparators(yol);
        return s;
    }
    {
        // Anything not in a compound file (text, .xlsx, ...) is not a workbook of this kind at
        // all; the reader would only call it unreadable.
        QFile f(yol);
        if (!f.open(QIODevice::ReadOnly)) {
            s.hata = Mesaj::Acilamadi + QDir::toNativeSeparators(yol);
            return s;
        }
        if (f.read(8) != QByteArray::fromHex("D0CF11E0A1B11AE1")) {
            s.hata = Mesaj::KitapDegil;
            return s;
        }
    }
    // The reader takes a path in the local 8-bit encoding; a name that does not fit it is read
    // through a copy with a plain name.
    QString okunacak = yol;
    QTemporaryDir gecici;
    if (QFile::decodeName(QFile::encodeName(yol)) != yol) {
        okunacak = gecici.filePath(QStringLiteral("kitap.xls"));
        if (!gecici.isValid() || !QFile::copy(yol, okunacak)) {
            s.hata = Mesaj::Acilamadi + QDir::toNativeSeparators(yol);
            return s;
        }
    }

    Kitap k;
    const int acilis = freexl_open(QFile::encodeName(okunacak).constData(), &k.h);
    if (acilis != FREEXL_OK) {
        s.hata = hataMetni(acilis);
        if (s.hata.isEmpty())
            s.hata = Mesaj::Acilamadi + QDir::toNativeSeparators(yol);
        return s;
    }
    unsigned int bilgi = 0;
    if (freexl_get_info(k.h, FREEXL_BIFF_PASSWORD, &bilgi) == FREEXL_OK && bilgi == FREEXL_BIFF_OBFUSCATED) {
        s.hata = Mesaj::Sifreli;
        return s;
    }
    unsigned int sayfaSayisi = 0;
    if (freexl_get_info(k.h, FREEXL_BIFF_SHEET_COUNT, &sayfaSayisi) != FREEXL_OK) {
        s.hata = Mesaj::Bozuk;
        return s;
    }
    int bulunan = -1;
    for (unsigned int i = 0; i < sayfaSayisi && bulunan < 0; ++i) {
        const char *ad = nullptr;
        // Sheet names are matched without regard to case, as the spreadsheet itself does.
        if (freexl_get_worksheet_name(k.h, unsigned(i), &ad) == FREEXL_OK && ad
            && QString::fromUtf8(ad).compare(sayfaAdi, Qt::CaseInsensitive) == 0)
            bulunan = int(i);
    }
    if (bulunan < 0) {
        s.hata = Mesaj::sayfaYok(sayfaAdi);
        return s;
    }
    unsigned int satir = 0;
    unsigned short sutun = 0;
    if (freexl_select_active_worksheet(k.h, unsigned(bulunan)) != FREEXL_OK
        || freexl_worksheet_dimensions(k.h, &satir, &sutun) != FREEXL_OK) {
        s.hata = Mesaj::Bozuk;
        return s;
    }

    const auto hucre = [&](unsigned r, unsigned short c, QString *metin) {
        FreeXL_CellValue v;
        if (freexl_get_cell_value(k.h, r, c, &v) != FREEXL_OK)
            return false;
        *metin = hucreMetni(v);
        return true;
    };
    for (unsigned short c = 0; c < sutun; ++c) {
        QString baslik;
        if (satir > 0 && !hucre(0, c, &baslik)) {
            s.hata = Mesaj::Bozuk;
            return s;
        }
        s.tablo.basliklar << (baslik.isEmpty() ? QStringLiteral("F%1").arg(c + 1) : baslik);
    }
    int sonDolu = -1;
    for (unsigned r = 1; r < satir; ++r) {
        QStringList degerler;
        bool dolu = false;
        for (unsigned short c = 0; c < sutun; ++c) {
            QString m;
            if (!hucre(r, c, &m)) {
                s.tablo = Tablo();
                s.hata = Mesaj::Bozuk;
                return s;
            }
            dolu = dolu || !m.isEmpty();
            degerler << m;
        }
        s.tablo.satirlar << degerler;
        if (dolu)
            sonDolu = int(s.tablo.satirlar.size()) - 1;
    }
    s.tablo.satirlar.resize(sonDolu + 1);
    return s;
}

} // namespace kasa::xls
