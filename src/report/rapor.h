#pragma once
// KASAVERO report engine: banded layouts bound to named datasets, prepared into pages,
// then previewed, printed or exported. No widgets here; the preview and the designer live in
// ui/report.
//
// Usage:
//
//   #include "report/rapor.h"
//   #include "report/yerlesik.h"
//   using namespace kasa::rapor;
//
//   Rapor form = yerlesik::rapor(QStringLiteral("frxUretimHizmetFormu"));  // built-in layout
//   form.bagla("TABLO3", VeriTablosu({"Alan1", "Alan2", "Alan5", "Alan7", "Alan9"},
//                                    {{ad, telefon, QString::number(no), not_, toplamMetni}}));
//   form.bagla("frxDBDatasetureticiler", VeriTablosu({"UreticiAdi", "Adres", ...}, {{...}}));
//   // a template named in settings (bare file name in the current directory); a missing file
//   // keeps the layout in memory, other failures come back with a message:
//   SablonSonucu s = form.sablonYukle(AyarDeposu::okuMetin(Ayar::FisTasarim2));
//   yazici.yazdir(form, AyarDeposu::okuMetin(Ayar::FisYazicisi2), kopya, &hata); // no dialog
//   yazici.onizle(form, this);                                                   // modal preview
//
// `yazici` is a kasa::rapor::Yazici (report/yazici.h): QtYazici (ui/report/qtyazici.h) in the
// program, KayitYazici in tests, which records what would have printed.
//
// Datasets (report/veri.h): VeriTablosu holds rows in memory; any VeriKaynagi (for instance
// ModelVeriKaynagi over a QSqlQueryModel) is read on demand. Outside a data band a field reads
// the dataset's current row (the first unless bagla() says otherwise). Money goes in as
// kasa::Money (or double); see report/bicim.h for how values print.
//
// Prepared pages (hazirla(), report/sayfa.h) list every printed object with its text, place
// (mm) and style, for tests and for the preview.
#include "report/sablon.h"
#include "report/sayfa.h"
#include "report/veri.h"
#include "report/yerlesim.h"

#include <QHash>
#include <QPointF>
#include <memory>

class QPainter;

namespace kasa::rapor {

class Rapor {
public:
    Rapor() = default;
    Rapor(QString ad, Yerlesim yerlesim);

    // The report object's name ("frxUretimHizmetFormu"): what recorded prints are known by.
    QString ad() const { return m_ad; }
    void setAd(const QString &ad) { m_ad = ad; }

    const Yerlesim &yerlesim() const { return m_yerlesim; }
    Yerlesim &yerlesim() { return m_yerlesim; }
    void setYerlesim(Yerlesim yerlesim) { m_yerlesim = std::move(yerlesim); }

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
    const QList<HazirSayfa> &sayfalar() const { return m_sayfalar; }
    // Problems met by the last preparation (unknown dataset or field, bad expression).
    const QStringList &hatalar() const { return m_hatalar; }
    // Every printed text of the prepared pages, page after page, in reading order.
    QStringList metinler() const;

    // Draws a prepared page with one millimetre as `pikselMm` device pixels.
    void ciz(QPainter &p, int sayfa, double pikselMm, QPointF koken = {}) const;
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

    QString m_ad;
    Yerlesim m_yerlesim;
    int m_kopya = 1;
    QHash<QString, Baglanti> m_veriler;     // by lower-case name
    QList<HazirSayfa> m_sayfalar;
    QStringList m_hatalar;
    bool m_hazir = false;
};

} // namespace kasa::rapor
