#include "report/rapor.h"

#include "core/clock.h"
#include "report/bicim.h"
#include "report/cizici.h"
#include "report/ifade.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <limits>
#include <numeric>

namespace kasa::rapor {

Rapor::Rapor(QString ad, Yerlesim yerlesim) : m_ad(std::move(ad)), m_yerlesim(std::move(yerlesim)) {}

void Rapor::bagla(const QString &veriAdi, std::shared_ptr<const VeriKaynagi> kaynak, int gecerliSatir)
{
    m_veriler.insert(veriAdi.toLower(), Baglanti{veriAdi, std::move(kaynak), gecerliSatir});
}

void Rapor::bagla(const QString &veriAdi, VeriTablosu tablo, int gecerliSatir)
{
    bagla(veriAdi, std::make_shared<const VeriTablosu>(std::move(tablo)), gecerliSatir);
}

void Rapor::setGecerliSatir(const QString &veriAdi, int satir)
{
    auto it = m_veriler.find(veriAdi.toLower());
    if (it != m_veriler.end())
        it->gecerliSatir = satir;
}

void Rapor::baglantiyiKaldir(const QString &veriAdi)
{
    m_veriler.remove(veriAdi.toLower());
}

const Rapor::Baglanti *Rapor::baglanti(const QString &veriAdi) const
{
    auto it = m_veriler.constFind(veriAdi.toLower());
    return it == m_veriler.constEnd() || !it->kaynak ? nullptr : &*it;
}

const VeriKaynagi *Rapor::veri(const QString &veriAdi) const
{
    const Baglanti *b = baglanti(veriAdi);
    return b ? b->kaynak.get() : nullptr;
}

SablonSonucu Rapor::sablonYukle(const QString &dosyaAdi)
{
    // An empty setting means the built-in layout stays in use.
    if (dosyaAdi.isEmpty())
        return {SablonSonucu::Durum::DosyaYok, QString()};
    QString hata;
    const QString yol = sablonYolu(dosyaAdi, &hata);
    if (yol.isEmpty())
        return {SablonSonucu::Durum::AdGecersiz, hata};
    return dosyadanYukle(yol);
}

SablonSonucu Rapor::dosyadanYukle(const QString &yol)
{
    const SablonSonucu s = sablonDosyasiOku(yol, &m_yerlesim);
    if (s.yuklendi())
        m_hazir = false;
    return s;
}

bool Rapor::dosyayaKaydet(const QString &yol, QString *hata) const
{
    return sablonDosyasiYaz(m_yerlesim, yol, hata);
}

// ---------------------------------------------------------------------------------------------
// Preparation

class Hazirlayici final : public IfadeOrtami {
public:
    explicit Hazirlayici(Rapor &r) : m_r(r), m_y(r.m_yerlesim), m_simdi(Clock::instance().now()) {}

    void calistir()
    {
        const SayfaAyari &s = m_y.sayfa;
        for (const Bant &b : m_y.bantlar) {
            switch (b.tur) {
            case BantTuru::RaporBasligi:
                if (!m_baslik) m_baslik = &b;
                break;
            case BantTuru::SayfaBasligi:
                if (!m_sayfaBasligi) m_sayfaBasligi = &b;
                break;
            case BantTuru::SayfaAltligi:
                if (!m_sayfaAltligi) m_sayfaAltligi = &b;
                break;
            default:
                m_govde.append(&b);
            }
        }
        for (auto it = m_r.m_veriler.cbegin(); it != m_r.m_veriler.cend(); ++it)
            m_satirlar.insert(it.key(), it->gecerliSatir);

        sayfaAc();
        for (const Bant *b : std::as_const(m_govde)) {
            if (b->tur != BantTuru::AnaVeri) {
                yerlestir(bantiHazirla(*b));
                continue;
            }
            const Rapor::Baglanti *bag = bantVerisi(*b);
            if (!bag)
                continue;
            const int n = bag->kaynak->satirSayisi();
            const QString anahtar = bag->ad.toLower();
            for (int i = 0; i < n; ++i) {
                m_satirlar[anahtar] = i;
                m_satirNo = i + 1;
                yerlestir(bantiHazirla(*b));
            }
            if (n > 0)
                m_satirlar[anahtar] = n - 1;
        }
        sayfaKapat();
        Q_UNUSED(s);
    }

    // IfadeOrtami
    bool alan(const QString &veri, const QString &alan, QVariant *deger, QString *hata) override
    {
        // Dataset and field are found once per spelling per preparation: a long statement
        // reads the same few fields for every one of its rows.
        const std::pair<QString, QString> yazilis(veri, alan);
        auto it = m_alanlar.constFind(yazilis);
        if (it == m_alanlar.constEnd()) {
            AlanYeri y;
            y.bag = m_r.baglanti(veri);
            y.satirAnahtari = veri.toLower();
            if (y.bag)
                y.no = y.bag->kaynak->alanNo(alan);
            it = m_alanlar.insert(yazilis, y);
        }
        const AlanYeri &y = *it;
        if (!y.bag) {
            *hata = QStringLiteral("\"%1\" veri kümesi bağlı değil").arg(veri);
            return false;
        }
        if (y.no < 0) {
            *hata = QStringLiteral("\"%1\" veri kümesinde \"%2\" alanı yok").arg(veri, alan);
            return false;
        }
        const int satir = m_satirlar.value(y.satirAnahtari, 0);
        *deger = satir >= 0 && satir < y.bag->kaynak->satirSayisi() ? y.bag->kaynak->deger(satir, y.no) : QVariant();
        return true;
    }

    bool degisken(const QString &ad, QVariant *deger) override
    {
        const QString a = ad.toLower();
        if (a == u"date")
            *deger = m_simdi.date();
        else if (a == u"time")
            *deger = m_simdi.time();
        else if (a == u"page" || a == u"page#")
            *deger = m_sayfaNo;
        else if (a == u"line")
            *deger = m_satirNo;
        else
            return false;
        return true;
    }

    bool topla(const IfadeDugumu &ifade, const QString &bantAdi, QVariant *deger, QString *hata) override
    {
        const Bant *bant = nullptr;
        for (const Bant &b : m_y.bantlar)
            if (b.tur == BantTuru::AnaVeri && b.ad.compare(bantAdi, Qt::CaseInsensitive) == 0)
                bant = &b;
        if (!bant) {
            *hata = QStringLiteral("\"%1\" adlı veri bandı yok").arg(bantAdi);
            return false;
        }
        const Rapor::Baglanti *bag = m_r.baglanti(bant->veriKumesi);
        if (!bag) {
            *hata = QStringLiteral("\"%1\" veri kümesi bağlı değil").arg(bant->veriKumesi);
            return false;
        }
        const QString anahtar = bag->ad.toLower();
        const int onceki = m_satirlar.value(anahtar);
        qint64 toplam = 0;
        const int n = bag->kaynak->satirSayisi();
        bool tamam = true;
        for (int i = 0; i < n && tamam; ++i) {
            m_satirlar[anahtar] = i;
            QString h;
            const QVariant v = degerlendir(ifade, *this, &h);
            if (!h.isEmpty()) {
                *hata = h;
                tamam = false;
                break;
            }
            if (!v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
                continue;
            const auto x = onBindeOku(v);
            if (!x) {
                *hata = QStringLiteral("SUM: \"%1\" bir sayı değil").arg(duzMetin(v));
                tamam = false;
                break;
            }
            toplam += *x;
        }
        m_satirlar[anahtar] = onceki;
        if (tamam)
            *deger = paraDegeri(toplam);
        return tamam;
    }

private:
    struct BantOrnegi {
        double yukseklik = 0;
        QList<HazirNesne> nesneler;   // places relative to the band's top left
    };

    Rapor &m_r;
    const Yerlesim &m_y;
    const QDateTime m_simdi;
    const Bant *m_baslik = nullptr;
    const Bant *m_sayfaBasligi = nullptr;
    const Bant *m_sayfaAltligi = nullptr;
    QList<const Bant *> m_govde;
    QHash<QString, int> m_satirlar;   // current row per dataset (lower-case name)
    struct AlanYeri {
        const Rapor::Baglanti *bag = nullptr;
        int no = -1;
        QString satirAnahtari;        // the dataset's key in m_satirlar
    };
    QHash<std::pair<QString, QString>, AlanYeri> m_alanlar; // per (dataset, field) as written in the layout
    int m_sayfaNo = 0;
    qsizetype m_oncekiNesneSayisi = 0;
    int m_satirNo = 0;
    HazirSayfa m_sayfa;
    double m_y0 = 0;          // where the next band goes
    double m_govdeBasi = 0;   // top of the page body, below the page header
    double m_sinir = 0;       // where the page footer starts

    void hata(const QString &h)
    {
        if (!m_r.m_hatalar.contains(h))
            m_r.m_hatalar.append(h);
    }

    const Rapor::Baglanti *bantVerisi(const Bant &b)
    {
        if (b.veriKumesi.isEmpty()) {
            hata(QStringLiteral("\"%1\" veri bandına veri kümesi seçilmemiş").arg(b.ad));
            return nullptr;
        }
        const Rapor::Baglanti *bag = m_r.baglanti(b.veriKumesi);
        if (!bag)
            hata(QStringLiteral("\"%1\" veri kümesi bağlı değil").arg(b.veriKumesi));
        return bag;
    }

    BantOrnegi bantiHazirla(const Bant &b)
    {
        constexpr double eps = 0.01;
        struct Is {
            const Nesne *n;
            QString metin;
            double yukseklik;
            double ust = 0;
        };
        QList<Is> isler;
        isler.reserve(b.nesneler.size());
        for (const Nesne &n : b.nesneler) {
            Is is{&n, QString(), n.alan.height()};
            if (n.tur == NesneTuru::Metin) {
                is.metin = metniHesapla(n.metin, n.bicim, *this, &m_r.m_hatalar);
                if (n.uzama == Uzama::MetneGore)
                    is.yukseklik = metinYuksekligi(n, is.metin, n.alan.width());
                else if (n.uzama == Uzama::BantaGore)
                    is.yukseklik = qMax(n.alan.height(), metinYuksekligi(n, is.metin, n.alan.width()));
            }
            isler.append(is);
        }
        // Objects below one that grew or shrank move with it.
        QList<int> sira(isler.size());
        std::iota(sira.begin(), sira.end(), 0);
        std::stable_sort(sira.begin(), sira.end(), [&](int a, int c) {
            return isler[a].n->alan.top() < isler[c].n->alan.top();
        });
        auto fark = [&](const Is &is) { return is.ust + is.yukseklik - is.n->alan.bottom(); };
        for (int idx = 0; idx < sira.size(); ++idx) {
            Is &o = isler[sira[idx]];
            bool ustteVar = false;
            double kayma = 0;
            for (int j = 0; j < idx; ++j) {
                const Is &p = isler[sira[j]];
                const QRectF &pa = p.n->alan, &oa = o.n->alan;
                if (pa.bottom() <= oa.top() + eps && pa.left() < oa.right() - eps && oa.left() < pa.right() - eps) {
                    kayma = ustteVar ? qMax(kayma, fark(p)) : fark(p);
                    ustteVar = true;
                }
            }
            o.ust = o.n->alan.top() + kayma;
        }
        double yukseklik = b.yukseklik;
        if (!isler.isEmpty()) {
            double enBuyukFark = -std::numeric_limits<double>::max();
            double enAlt = 0;
            for (const Is &is : std::as_const(isler)) {
                enBuyukFark = qMax(enBuyukFark, fark(is));
                enAlt = qMax(enAlt, is.ust + is.yukseklik);
            }
            yukseklik = qMax(qMax(b.yukseklik + enBuyukFark, enAlt), 0.0);
        }
        BantOrnegi ornek;
        ornek.yukseklik = yukseklik;
        ornek.nesneler.reserve(isler.size());
        for (Is &is : isler) {
            if (is.n->uzama == Uzama::BantaGore)
                is.yukseklik = qMax(is.yukseklik, yukseklik - is.ust);
            ornek.nesneler.append(HazirNesne{*is.n, QRectF(is.n->alan.left(), is.ust, is.n->alan.width(), is.yukseklik),
                                             std::move(is.metin), b.ad});
        }
        return ornek;
    }

    void koy(BantOrnegi &&o, double ust)
    {
        for (HazirNesne &hn : o.nesneler)
            hn.alan.translate(m_y.sayfa.sol, ust);
        m_sayfa.nesneler.append(std::move(o.nesneler));
    }

    void sayfaAc()
    {
        const SayfaAyari &s = m_y.sayfa;
        ++m_sayfaNo;
        m_sayfa = HazirSayfa();
        m_sayfa.boyut = QSizeF(s.genislik, s.yukseklik);
        // A page of a long list holds about as many objects as the one before.
        m_sayfa.nesneler.reserve(m_oncekiNesneSayisi);
        m_y0 = s.ust;
        if (m_sayfaNo == 1 && m_baslik) {
            BantOrnegi o = bantiHazirla(*m_baslik);
            const double h = o.yukseklik;
            koy(std::move(o), m_y0);
            m_y0 += h;
        }
        if (m_sayfaBasligi) {
            BantOrnegi o = bantiHazirla(*m_sayfaBasligi);
            const double h = o.yukseklik;
            koy(std::move(o), m_y0);
            m_y0 += h;
        }
        m_govdeBasi = m_y0;
        if (s.sonsuzYukseklik) {
            m_sinir = std::numeric_limits<double>::max();
        } else {
            // The page footer is laid out again when the page closes; this reserves its room.
            const double alt = m_sayfaAltligi ? bantiHazirla(*m_sayfaAltligi).yukseklik : 0.0;
            m_sinir = s.yukseklik - s.alt - alt;
        }
    }

    void sayfaKapat()
    {
        const SayfaAyari &s = m_y.sayfa;
        BantOrnegi alt;
        if (m_sayfaAltligi)
            alt = bantiHazirla(*m_sayfaAltligi);
        double yukseklik = s.yukseklik;
        if (s.sonsuzYukseklik)
            yukseklik = qMax(yukseklik, m_y0 + alt.yukseklik + s.alt);
        m_sayfa.boyut.setHeight(yukseklik);
        if (m_sayfaAltligi) {
            const double ust = yukseklik - s.alt - alt.yukseklik;
            koy(std::move(alt), ust);
        }
        m_oncekiNesneSayisi = m_sayfa.nesneler.size();
        m_r.m_sayfalar.append(std::move(m_sayfa));
    }

    void yerlestir(BantOrnegi &&o)
    {
        constexpr double eps = 0.001;
        if (m_y0 + o.yukseklik > m_sinir + eps && m_y0 > m_govdeBasi + eps) {
            sayfaKapat();
            sayfaAc();
        }
        const double h = o.yukseklik;
        koy(std::move(o), m_y0);
        m_y0 += h;
    }
};

const QList<HazirSayfa> &Rapor::hazirla()
{
    m_sayfalar.clear();
    m_hatalar.clear();
    Hazirlayici(*this).calistir();
    m_hazir = true;
    return m_sayfalar;
}

QStringList Rapor::metinler() const
{
    QStringList hepsi;
    for (const HazirSayfa &s : m_sayfalar)
        hepsi += s.metinler();
    return hepsi;
}

void Rapor::ciz(QPainter &p, int sayfa, double pikselMm, QPointF koken) const
{
    if (sayfa >= 0 && sayfa < m_sayfalar.size())
        sayfaCiz(p, m_sayfalar.at(sayfa), pikselMm, koken);
}

bool Rapor::pdfAktar(const QString &yol, QString *hata)
{
    if (!m_hazir)
        hazirla();
    QSaveFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly)) {
        if (hata)
            *hata = QStringLiteral("\"%1\" yazılamadı: %2").arg(yol, dosya.errorString());
        return false;
    }
    {
        QPdfWriter pdf(&dosya);
        pdf.setResolution(600);
        pdf.setTitle(m_yerlesim.ad.isEmpty() ? m_ad : m_yerlesim.ad);
        pdf.setCreator(QStringLiteral("KASAVERO"));
        const double k = pdf.resolution() / 25.4;
        if (!m_sayfalar.isEmpty())
            pdf.setPageLayout(sayfaDuzeni(m_sayfalar.first().boyut));
        QPainter p;
        if (!p.begin(&pdf)) {
            dosya.cancelWriting();
            if (hata)
                *hata = QStringLiteral("PDF oluşturulamadı: %1").arg(yol);
            return false;
        }
        for (int i = 0; i < m_sayfalar.size(); ++i) {
            if (i > 0) {
                pdf.setPageLayout(sayfaDuzeni(m_sayfalar.at(i).boyut));
                pdf.newPage();
            }
            sayfaCiz(p, m_sayfalar.at(i), k);
        }
        p.end();
    }
    if (!dosya.commit()) {
        if (hata)
            *hata = QStringLiteral("\"%1\" yazılamadı: %2").arg(yol, dosya.errorString());
        return false;
    }
    return true;
}

} // namespace kasa::rapor
