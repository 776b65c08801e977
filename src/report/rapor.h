#pragma once
// KASAVERO report engine: banded layouts bound to named datasets, prepared into pages,
// then previewed, printed or exported. No widgets here; the preview and the designer live in
// ui/report.
//
// Usage:
//
//   #include "report/rapor.h"
//   #include "report/yerlesik.h"
//   #include "report/yazici.h"
//   using namespace kasa::rapor;
//
//   // A report object with its built-in layout (report/yerlesik.h lists the names).
//   Rapor form = yerlesik::rapor(QStringLiteral("frxUretimHizmetFormu"));
//
//   // Rows the caller already has, bound by dataset name (names and fields without regard to
//   // case). Receipt buffers hold text; lists pass typed values, money as kasa::Money.
//   form.bagla("TABLO3", VeriTablosu({"Alan1", "Alan2", "Alan5", "Alan7", "Alan9", "Alan10"},
//                                    {{ad, telefon, QString::number(no), not_, toplamMetni, an}}));
//   form.bagla("frxDBDatasetureticiler", VeriTablosu({"UreticiAdi", "Adres", ...}, {{...}}));
//   // A long list need not be copied: any VeriKaynagi, e.g. ModelVeriKaynagi over a query model.
//
//   // Order receipt, print mode "1": template, printer and copies from the settings.
//   SablonSonucu s = form.sablonYukle(AyarDeposu::okuMetin(Ayar::FisTasarim2)); // "": built-in stays
//   if (s.hataVar())                      // a missing file is skipped silently; others say why
//       dialogs.warn(s.mesaj);
//   form.setKopyaSayisi(AyarDeposu::okuMetinSayi(Ayar::YazdirmaAdedi, 1));
//   QString hata;
//   if (!yazici.yazdir(form, AyarDeposu::okuMetin(Ayar::FisYazicisi2), form.kopyaSayisi(), &hata))
//       dialogs.warn(hata);               // unknown printer, print failure
//   // Print mode "2", reprints and lists: the modal preview (prepares first).
//   yazici.onizle(form, this);
//
// `yazici` is a kasa::rapor::Yazici (report/yazici.h): QtYazici (ui/report/qtyazici.h) in the
// program, KayitYazici in tests, which records what would have printed. The designer window is
// ui/report/tformtasarimdizayn.h; installed printers for the settings: kuruluYazicilar().
//
// Outside a data band a field reads the dataset's current row (the first unless bagla() names
// another). See report/bicim.h for how values print and report/SABLON.md for the ".fr3" files.
//
// Prepared pages (hazirla(), report/sayfa.h) list every printed object with its text, place
// (mm) and style, for tests and for the preview.
//
// Long documents are laid out as a stream: setAkisli(true) on the report, then baslat() lays
// out the first page only; sayfa(i) lays out as far as page i, ilerle() lays out more in the
// background. Only the first row of each page's state and a few pages are kept: a page that
// was let go is laid out again from where it started, the same as before. Preview, printing
// and PDF go through baslat()/sayfa(), so they stream such a report and prepare others whole.
#include "report/sablon.h"
#include "report/sayfa.h"
#include "report/veri.h"
#include "report/yerlesim.h"

#include <QHash>
#include <QPointF>
#include <memory>

class QPainter;

namespace kasa::rapor {

class Hazirlayici;

class Rapor {
public:
    Rapor();
    Rapor(QString ad, Yerlesim yerlesim);
    ~Rapor();
    // A copy holds the layout and the bound data, not the pages (it prepares anew).
    Rapor(const Rapor &o);
    Rapor &operator=(const Rapor &o);
    Rapor(Rapor &&o) noexcept;
    Rapor &operator=(Rapor &&o) noexcept;

    // The report object's name ("frxUretimHizmetFormu"): what recorded prints are known by.
    QString ad() const { return m_ad; }
    void setAd(const QString &ad) { m_ad = ad; }

    const Yerlesim &yerlesim() const { return m_yerlesim; }
    Yerlesim &yerlesim() { return m_yerlesim; }
    void setYerlesim(Yerlesim yerlesim);

    // Binds rows to a dataset name (names match without regard to case). `gecerliSatir` is the
    // row fields read outside a data band.
    void bagla(const QString &veriAdi, std::shared_ptr<const VeriKaynagi> kaynak, int gecerliSatir = 0);
    void bagla(const QString &veriAdi, VeriTablosu tablo, int gecerliSatir = 0);
    void setGecerliSatir(const QString &veriAdi, int satir);
    void baglantiyiKaldir(const QString &veriAdi);
    const VeriKaynagi *veri(const QString &veriAdi) const;

    // Templates: a bare file name in the current directory (settings), or any path.
    SablonSonucu sablonYukle(const QString &dosyaAdi);
    SablonSonucu dosyadanYukle(const QString &yol);
    bool dosyayaKaydet(const QString &yol, QString *hata = nullptr) const;

    // The printer the layout names ("" or "Varsayılan": the system default), and the copies
    // the report object prints when a print does not say.
    QString yaziciAdi() const { return m_yerlesim.sayfa.yazici; }
    void setYaziciAdi(const QString &ad) { m_yerlesim.sayfa.yazici = ad; }
    int kopyaSayisi() const { return m_kopya; }
    void setKopyaSayisi(int kopya) { m_kopya = qMax(1, kopya); }

    // Builds the pages from the bound rows, discarding the previous result.
    const QList<HazirSayfa> &hazirla();
    bool hazirMi() const { return m_hazir; }
    // Every page of the last hazirla(); empty while the report streams.
    const QList<HazirSayfa> &sayfalar() const { return m_sayfalar; }

    // Whether baslat() streams this report (a long list) rather than preparing it whole.
    bool akisli() const { return m_akisli; }
    void setAkisli(bool akisli) { m_akisli = akisli; }
    // Starts a preparation, discarding the previous result: a streaming report lays out its
    // first page, another is prepared whole.
    void baslat();
    // Pages laid out so far (every page once tamamMi()).
    int sayfaSayisi() const;
    bool tamamMi() const;
    // Lays out up to `adet` more pages at the end; false once every page is laid out.
    bool ilerle(int adet = 1);
    // Page `i` (from 0), laid out as far as needed (starting if nothing is prepared); an empty
    // page of no size when the report has fewer pages.
    HazirSayfa sayfa(int i);
    // Pages held in memory at the moment (all of them unless the report streams).
    int tutulanSayfa() const;
    // Problems met by the last preparation (unknown dataset or field, bad expression).
    const QStringList &hatalar() const { return m_hatalar; }
    // Every printed text of the prepared pages, page after page, in reading order.
    QStringList metinler() const;

    // Draws a prepared page with one millimetre as `pikselMm` device pixels.
    void ciz(QPainter &p, int sayfa, double pikselMm, QPointF koken = {});
    // Writes the prepared pages (preparing first if needed) as a PDF file, completely or not at all.
    bool pdfAktar(const QString &yol, QString *hata = nullptr);

private:
    friend class Hazirlayici;
    struct Baglanti {
        QString ad;
        std::shared_ptr<const VeriKaynagi> kaynak;
        int gecerliSatir = 0;
    };
    const Baglanti *baglanti(const QString &veriAdi) const;
    void akisiBirak();   // drops the stream being laid out (the data or the layout changed)

    QString m_ad;
    Yerlesim m_yerlesim;
    int m_kopya = 1;
    QHash<QString, Baglanti> m_veriler;     // by lower-case name
    QList<HazirSayfa> m_sayfalar;
    QStringList m_hatalar;
    bool m_hazir = false;
    bool m_akisli = false;
    struct Akis;
    std::unique_ptr<Akis> m_akis;   // the stream being laid out, when the report streams
};

} // namespace kasa::rapor
