/*
 * Exports every customer to a fresh .xlsx file. The customers are counted first, a free name is
 * chosen in the folder, and a row-by-row XlsxYazici receives a title row, the headings, one row
 * per customer and a total row before kapat writes the file. Progress runs over the count plus one
 * step. A stop, a database error or a failed write leaves no workbook behind.
 */
#include "services/exchange/exceldisaaktar.h"

#include "services/exchange/xlsx_yazici.h"
#include "services/sonuc.h"
#include "storage/hata.h"
#include "storage/musteri_aktarim.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kasa::exceldisaaktar {

QString Mesaj::acilamadi(const QString &yol)
{
    return QStringLiteral("Excel dosyası kaydedildi ancak açılamadı: ") + QDir::toNativeSeparators(yol);
}

QString yeniDosyaAdi(const QString &klasor, const QDateTime &an)
{
    const QString kok = QStringLiteral("Müşteriler ") + an.toString(QStringLiteral("dd.MM.yyyy HH.mm.ss"));
    const QDir d(klasor);
    QString ad = d.filePath(kok + QStringLiteral(".xlsx"));
    for (int i = 2; QFileInfo::exists(ad); ++i)
        ad = d.filePath(kok + QStringLiteral(" (%1).xlsx").arg(i));
    return ad;
}

Cikti disaAktar(const QSqlDatabase &db, const QString &klasor, const QDateTime &an, const Ilerleme &ilerleme)
{
    Cikti s;
    // The count refuses an empty list before any folder or file is touched, and it also sizes the
    // progress.
    const qint64 sayi = musteri_aktarim::sayi(db);
    if (sayi == 0)
        throw Ret(Mesaj::MusteriEkleyin);
    if (!QDir().mkpath(klasor))
        throw Ret(Mesaj::Yazilamadi + QDir::toNativeSeparators(klasor));
    s.yol = yeniDosyaAdi(klasor, an);
    const qint64 adim = sayi + 1;   // the last step is writing the file

    bool tamam = false;
    QString hata;
    try {
        XlsxYazici k(s.yol, XlsxYazici::Secenekler{QString(), true});
        k.metin(1, 1, Mesaj::Baslik);
        k.metin(2, 1, Mesaj::MusteriNo);
        k.metin(2, 2, Mesaj::AdiSoyadi);
        k.metin(2, 3, Mesaj::Telefon);
        k.metin(2, 4, Mesaj::Bakiye);
        int satir = 2;
        const bool hepsi = musteri_aktarim::hepsiniGez(db, [&](const musteri_aktarim::Satir &m) {
            ++satir;
            // The shown width of a number is its digit count, for column fitting: 1234 gives 4.
            k.sayi(satir, 1, double(m.MusteriNo), int(QString::number(m.MusteriNo).size()));
            k.metin(satir, 2, m.AdiSoyadi);
            k.metin(satir, 3, m.TelefonNumarasi);
            k.paraBicimli(satir, 4, m.ToplamBorc);
            s.toplam += m.ToplamBorc;
            ++s.musteri;
            // Capped at sayi so progress never passes the count taken before the walk. A false
            // answer from ilerle ends the walk.
            return ilerle(ilerleme, qMin<qint64>(s.musteri, sayi), adim);
        });
        if (!hepsi) {
            // The workbook is dropped unwritten (XlsxYazici leaves no file when not closed).
            Cikti d;
            d.durduruldu = true;
            return d;
        }
        // The total sits right under the last customer. Three customers fill rows 3 to 5, so the
        // total goes on row 6.
        k.metin(satir + 1, 3, Mesaj::Toplam);
        k.paraBicimli(satir + 1, 4, s.toplam);
        k.sutunlariSigdir();
        QString nedeni;
        tamam = k.kapat(nullptr, &nedeni);
        if (!tamam)
            hata = Mesaj::Yazilamadi + QDir::toNativeSeparators(s.yol) + QStringLiteral(" (") + nedeni + QLatin1Char(')');
    } catch (const VeritabaniHatasi &) {
        QFile::remove(s.yol);
        throw;
    }
    if (!tamam) {
        QFile::remove(s.yol);   // no half-written workbook is left behind
        throw Ret(hata);
    }
    ilerle(ilerleme, adim, adim);
    return s;
}

} // namespace kasa::exceldisaaktar
