/*
 * Resolves a printer name and sends a report's laid-out pages to that printer, and records print,
 * preview and design requests in KayitYazici without printing anything. yaziciyaGonder runs four
 * steps in order. It resolves the name with yaziciAdiniCoz, starts the report, sets up a
 * high-resolution QPrinter, and then calls sayfalariBas. sayfalariBas draws each page with
 * sayfaCiz and decides whether copies are made by the printer or by repeating the pages. Each
 * KayitYazici method builds a YaziciKaydi from the report and appends it to kayitlar, and sayi and
 * son read those records back.
 */
#include "report/yazici.h"

#include "report/cizici.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace kasa::rapor {
namespace {

// True for a blank name or, ignoring case, "Varsayılan" or "Default", all meaning the system
// default printer; e.g. "  default " trims and matches.
bool varsayilanAdi(const QString &ad)
{
    const QString a = ad.trimmed();
    return a.isEmpty() || a.compare(QStringLiteral("Varsayılan"), Qt::CaseInsensitive) == 0
           || a.compare(QStringLiteral("Default"), Qt::CaseInsensitive) == 0;
}

} // namespace

QStringList kuruluYazicilar()
{
    return QPrinterInfo::availablePrinterNames();
}

QString yaziciAdiniCoz(const QString &istenen, const QString &yerlesimdeki, QString *hata)
{
    // A blank request falls back to the layout's printer name; a non-blank request is kept
    // untrimmed, so the lookups below compare it as given.
    const QString ad = istenen.trimmed().isEmpty() ? yerlesimdeki : istenen;
    if (varsayilanAdi(ad)) {
        // Empty when the system has no default printer; callers treat the empty result as failure.
        const QString v = QPrinterInfo::defaultPrinterName();
        if (v.isEmpty() && hata)
            *hata = QStringLiteral("Sistemde tanımlı bir varsayılan yazıcı yok.");
        return v;
    }
    // An exact match wins before a case-insensitive one, so with printers "Kasa" and "KASA" a
    // request for "KASA" gets "KASA", not the one listed first.
    const QStringList kurulu = kuruluYazicilar();
    for (const QString &k : kurulu)
        if (k == ad)
            return k;
    for (const QString &k : kurulu)
        if (k.compare(ad, Qt::CaseInsensitive) == 0)
            return k;
    // The empty return value is the failure signal; the message is only an extra for callers that
    // pass hata.
    if (hata)
        *hata = QStringLiteral("\"%1\" adlı yazıcı bulunamadı.").arg(ad);
    return QString();
}

bool sayfalariBas(Rapor &rapor, QPrinter &yazici, int kopya, QString *hata)
{
    // Page 0 is fetched before the printer is touched, so an unprepared or empty report fails
    // without opening a job; it is reused as page 0 in the loop rather than fetched twice.
    const HazirSayfa ilk = rapor.hazirMi() ? rapor.sayfa(0) : HazirSayfa();
    if (ilk.boyut.isEmpty()) {
        if (hata)
            *hata = QStringLiteral("Yazdırılacak sayfa yok.");
        return false;
    }
    // Zero or negative copy counts become one.
    kopya = qMax(1, kopya);
    // Full-page mode puts the painter origin at the paper corner, so page coordinates are not
    // shifted by the printer's margins.
    yazici.setFullPage(true);
    yazici.setDocName(rapor.yerlesim().ad.isEmpty() ? rapor.ad() : rapor.yerlesim().ad);
    // The first page's size is set before begin(); later pages set theirs just before newPage().
    yazici.setPageLayout(sayfaDuzeni(ilk.boyut));
    // A PDF has no copy count, and some print systems cannot make copies: then the pages go
    // out once per copy, collated.
    const bool yaziciCogaltir = yazici.outputFormat() == QPrinter::NativeFormat && yazici.supportsMultipleCopies();
    // Example: three copies to a PDF give copy count 1 and tekrar 3, so the page loop runs three
    // times; to a native printer that supports copies they give copy count 3 and tekrar 1.
    yazici.setCopyCount(yaziciCogaltir ? kopya : 1);
    const int tekrar = yaziciCogaltir ? 1 : kopya;
    QPainter p;
    if (!p.begin(&yazici)) {
        if (hata)
            *hata = QStringLiteral("\"%1\" yazıcısına yazdırılamadı.").arg(yazici.printerName());
        return false;
    }
    // Device dots per millimetre, e.g. 1200 dpi gives about 47.2; sayfaCiz uses it to scale the
    // page's millimetres.
    const double k = yazici.resolution() / 25.4;
    bool ilkSayfa = true;
    for (int t = 0; t < tekrar; ++t) {
        // Page after page: a streaming report is laid out as it prints, never held whole.
        for (int i = 0; i < rapor.sayfaSayisi() || !rapor.tamamMi(); ++i) {
            const HazirSayfa s = i == 0 ? ilk : rapor.sayfa(i);
            if (s.boyut.isEmpty())
                break;
            // newPage is called only between pages, never before the first, because begin()
            // already opened one; ilkSayfa stays false across copies, so each repeat starts on a
            // new sheet.
            if (!ilkSayfa) {
                yazici.setPageLayout(sayfaDuzeni(s.boyut));
                if (!yazici.newPage()) {
                    p.end();
                    if (hata)
                        *hata = QStringLiteral("Yazdırma yarıda kaldı.");
                    return false;
                }
            }
            ilkSayfa = false;
            sayfaCiz(p, s, k);
        }
    }
    // end() can still fail after every page was drawn, and that is reported as a failure.
    if (!p.end()) {
        if (hata)
            *hata = QStringLiteral("Yazdırma tamamlanamadı.");
        return false;
    }
    return true;
}

bool yaziciyaGonder(Rapor &rapor, const QString &yaziciAdi, int kopya, QString *hata)
{
    // An unresolved name returns false with the message yaziciAdiniCoz already set.
    const QString ad = yaziciAdiniCoz(yaziciAdi, rapor.yaziciAdi(), hata);
    if (ad.isEmpty())
        return false;
    // The report is started only once the name is known, so a bad printer name returns before it.
    rapor.baslat();
    QPrinter yazici(QPrinter::HighResolution);
    yazici.setPrinterName(ad);
    if (!yazici.isValid()) {
        if (hata)
            *hata = QStringLiteral("\"%1\" yazıcısı kullanılamıyor.").arg(ad);
        return false;
    }
    // A kopya below 1 takes the report's own copy count.
    return sayfalariBas(rapor, yazici, kopya < 1 ? rapor.kopyaSayisi() : kopya, hata);
}

// ---------------------------------------------------------------------------------------------

namespace {
// Snapshot of the prepared report (name, layout title, pages, texts, problems) shared by yazdir
// and onizle.
YaziciKaydi kayit(YaziciKaydi::Islem islem, const Rapor &rapor)
{
    YaziciKaydi k;
    k.islem = islem;
    k.belge = rapor.ad();
    k.sablon = rapor.yerlesim().ad;
    k.sayfalar = rapor.sayfalar();
    k.metinler = rapor.metinler();
    k.hatalar = rapor.hatalar();
    return k;
}
} // namespace

bool KayitYazici::yazdir(Rapor &rapor, const QString &yaziciAdi, int kopya, QString *hata)
{
    // The whole report is prepared first, so the record holds its pages and texts.
    rapor.hazirla();
    YaziciKaydi k = kayit(YaziciKaydi::Islem::Yazdir, rapor);
    k.yazici = yaziciAdi.trimmed().isEmpty() ? rapor.yaziciAdi() : yaziciAdi;
    // Default aliases are stored as an empty name, meaning the system printer.
    if (varsayilanAdi(k.yazici))
        k.yazici.clear();
    k.kopya = kopya < 1 ? rapor.kopyaSayisi() : kopya;
    // A forced error takes precedence. The printer check uses the member list, which shadows the
    // free function of the same name. It runs only when that list is non-empty and a specific
    // printer was named, ignoring case: with the list {"A"}, the name "a" passes.
    if (!zorunluHata.isEmpty()) {
        k.basarili = false;
        k.hata = zorunluHata;
    } else if (!kuruluYazicilar.isEmpty() && !k.yazici.isEmpty() && !kuruluYazicilar.contains(k.yazici, Qt::CaseInsensitive)) {
        k.basarili = false;
        k.hata = QStringLiteral("\"%1\" adlı yazıcı bulunamadı.").arg(k.yazici);
    }
    if (!k.basarili && hata)
        *hata = k.hata;
    const bool sonuc = k.basarili;
    // The record is appended whether or not the print succeeded, so tests can check failed
    // attempts too.
    kayitlar.append(std::move(k));
    return sonuc;
}

void KayitYazici::onizle(Rapor &rapor, QObject *)
{
    rapor.hazirla();
    YaziciKaydi k = kayit(YaziciKaydi::Islem::Onizle, rapor);
    k.yazici = rapor.yaziciAdi();
    k.kopya = rapor.kopyaSayisi();
    kayitlar.append(std::move(k));
    // The callback runs after the record is appended, so it can already see it through son().
    if (onizlemede)
        onizlemede(rapor);
}

bool KayitYazici::tasarla(Rapor &rapor, QObject *)
{
    // Unlike yazdir and onizle, nothing is prepared and no pages or texts are recorded.
    YaziciKaydi k;
    k.islem = YaziciKaydi::Islem::Tasarla;
    k.belge = rapor.ad();
    k.sablon = rapor.yerlesim().ad;
    kayitlar.append(std::move(k));
    // Without a tasarimci callback the layout counts as unchanged.
    return tasarimci ? tasarimci(rapor) : false;
}

int KayitYazici::sayi(YaziciKaydi::Islem islem) const
{
    int n = 0;
    // Each matching record adds the bool's value, 1.
    for (const YaziciKaydi &k : kayitlar)
        n += k.islem == islem;
    return n;
}

} // namespace kasa::rapor
