/*
 * Lays out a banded layout over named, bound datasets into prepared pages, either all at once or
 * page by page as a stream. Hazirlayici copies the layout and the bindings and splits the bands
 * into report header, page header, page footer and body. Each sayfaUret call fills one page with
 * body bands until one no longer fits, then marks that band as pending for the next page.
 * Hazirlayici also answers the expression evaluator's field, variable and SUM lookups from its
 * current row per dataset. For a stream, Rapor::Akis keeps the saved starting state of each page
 * and a few recent pages, and lays out a page again when it is asked for after being let go. Any
 * change to the bindings or the layout drops the open stream.
 */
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
#include <QSet>
#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>

namespace kasa::rapor {

Rapor::Rapor() = default;
Rapor::Rapor(QString ad, Yerlesim yerlesim) : m_ad(std::move(ad)), m_yerlesim(std::move(yerlesim)) {}

void Rapor::bagla(const QString &veriAdi, std::shared_ptr<const VeriKaynagi> kaynak, int gecerliSatir)
{
    // Keyed by the lower-case name so later lookups ignore case; the spelling as given stays in
    // Baglanti::ad, and binding the same name again replaces the earlier binding.
    m_veriler.insert(veriAdi.toLower(), Baglanti{veriAdi, std::move(kaynak), gecerliSatir});
    // A stream laid out from the old bindings is dropped. Pages prepared whole by hazirla() stay
    // as they are until the next preparation.
    akisiBirak();
}

void Rapor::bagla(const QString &veriAdi, VeriTablosu tablo, int gecerliSatir)
{
    // The table is moved into a shared const source, so it is used through the same path as any
    // other VeriKaynagi.
    bagla(veriAdi, std::make_shared<const VeriTablosu>(std::move(tablo)), gecerliSatir);
}

void Rapor::setGecerliSatir(const QString &veriAdi, int satir)
{
    auto it = m_veriler.find(veriAdi.toLower());
    // An unknown name is ignored, but the stream is still dropped.
    if (it != m_veriler.end())
        it->gecerliSatir = satir;
    akisiBirak();
}

void Rapor::baglantiyiKaldir(const QString &veriAdi)
{
    m_veriler.remove(veriAdi.toLower());
    akisiBirak();
}

const Rapor::Baglanti *Rapor::baglanti(const QString &veriAdi) const
{
    auto it = m_veriler.constFind(veriAdi.toLower());
    // A binding whose source is null counts as not bound, so callers only need to test for
    // nullptr.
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
    // sablonYolu reports failure as an empty path and a message in hata, which becomes an
    // AdGecersiz result.
    QString hata;
    const QString yol = sablonYolu(dosyaAdi, &hata);
    if (yol.isEmpty())
        return {SablonSonucu::Durum::AdGecersiz, hata};
    return dosyadanYukle(yol);
}

SablonSonucu Rapor::dosyadanYukle(const QString &yol)
{
    // The template is read straight into m_yerlesim. Only a successful load resets the stream and
    // the ready flag, and it does so even when no stream is open, so a whole preparation is also
    // redone.
    const SablonSonucu s = sablonDosyasiOku(yol, &m_yerlesim);
    if (s.yuklendi()) {
        m_akis.reset();
        m_hazir = false;
    }
    return s;
}

bool Rapor::dosyayaKaydet(const QString &yol, QString *hata) const
{
    return sablonDosyasiYaz(m_yerlesim, yol, hata);
}

// ---------------------------------------------------------------------------------------------
// Preparation
//
// The body bands are laid out one page at a time. Where a page starts is kept as a small
// state (which band and row comes next, the current row of each dataset, the page number),
// so that a page can be laid out again from there with the very same result.

class Hazirlayici final : public IfadeOrtami {
public:
    // Everything a page starts from. Restoring a copy with durumaDon and calling sayfaUret gives
    // the same page again.
    struct Durum {
        int bant = 0;              // body band that comes next
        int satir = 0;             // its next row, for a data band
        bool bekleyen = false;     // that band did not fit on the page before
        int sayfaNo = 0;           // pages laid out before
        // The value of the "line" variable: the 1-based number of the data row being laid out.
        int satirNo = 0;
        // Current row of each dataset, keyed by lower-case name. Fields and sums read and set it.
        QHash<QString, int> satirlar;
    };

    // Works on its own copies of the layout and the bindings (both shared, not deep copies),
    // so the report may change or move while a stream is open.
    Hazirlayici(const Yerlesim &y, const QHash<QString, Rapor::Baglanti> &veriler)
        : m_y(y), m_veriler(veriler), m_simdi(Clock::instance().now())
    {
        // Only the first band of each header or footer kind is used, and a later band of that kind
        // is ignored. Every other band joins the body in layout order.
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
        // Each dataset starts on the row its binding names. That is the row fields read outside a
        // data band.
        for (auto it = m_veriler.cbegin(); it != m_veriler.cend(); ++it)
            m_durum.satirlar.insert(it.key(), it->gecerliSatir);
    }

    const QStringList &hatalar() const { return m_hatalar; }
    bool bittiMi() const { return m_bitti; }
    const Durum &durum() const { return m_durum; }
    // Only the position is restored. Cached fields and sums and the collected errors are kept,
    // since they do not depend on the page.
    void durumaDon(const Durum &d)
    {
        m_durum = d;
        m_bitti = false;
    }

    // Lays out the next page.
    HazirSayfa sayfaUret()
    {
        Durum &d = m_durum;
        // A band that did not fit on the page before was evaluated there (with that page's
        // number) and goes first on this one.
        BantOrnegi bekleyen;
        if (d.bekleyen)
            bekleyen = bantiHazirla(*m_govde.at(d.bant));
        sayfaAc();
        if (d.bekleyen) {
            const double h = bekleyen.yukseklik;
            // Placed without the fit test: as the first body band it cannot be pushed to another
            // page again, so the loop always moves on.
            koy(std::move(bekleyen), m_y0);
            m_y0 += h;
            d.bekleyen = false;
            ilerle();
        }
        // Each pass places one band instance, or one row of a data band, or moves past a finished
        // data band.
        while (d.bant < m_govde.size()) {
            const Bant &b = *m_govde.at(d.bant);
            if (b.tur != BantTuru::AnaVeri) {
                if (!yerlestir(bantiHazirla(b)))
                    return sayfaKapat();
                ilerle();
                continue;
            }
            const Rapor::Baglanti *bag = bantVerisi(b);
            // An unbound data band gets zero rows, so it is skipped; bantVerisi has already
            // recorded why.
            const int n = bag ? bag->kaynak->satirSayisi() : 0;
            if (d.satir >= n) {
                // After the last row the dataset stays on that row, so later bands read it. With 3
                // rows, the current row is left at 2.
                if (n > 0)
                    d.satirlar[bag->ad.toLower()] = n - 1;
                ++d.bant;
                d.satir = 0;
                continue;
            }
            d.satirlar[bag->ad.toLower()] = d.satir;
            d.satirNo = d.satir + 1;
            if (!yerlestir(bantiHazirla(b)))
                return sayfaKapat();
            ilerle();
        }
        // Finished only once every body band is consumed. The last page still closes with its
        // footer.
        m_bitti = true;
        return sayfaKapat();
    }

    // IfadeOrtami
    bool alan(const QString &veri, const QString &alan, QVariant *deger, QString *hata) override
    {
        // Dataset and field are found once per spelling per preparation: a long statement
        // reads the same few fields for every one of its rows.
        const std::pair<QString, QString> yazilis(veri, alan);
        // The cache is keyed by the spelling as written, but the lookup itself ignores case.
        auto it = m_alanlar.constFind(yazilis);
        if (it == m_alanlar.constEnd()) {
            AlanYeri y;
            y.bag = baglanti(veri);
            y.satirAnahtari = veri.toLower();
            if (y.bag)
                y.no = y.bag->kaynak->alanNo(alan);
            it = m_alanlar.insert(yazilis, y);
        }
        const AlanYeri &y = *it;
        // Unbound datasets and missing fields fail with a message for the evaluator. A field whose
        // row is out of range succeeds with an empty QVariant instead, as for an empty dataset.
        if (!y.bag) {
            *hata = QStringLiteral("\"%1\" veri kümesi bağlı değil").arg(veri);
            return false;
        }
        if (y.no < 0) {
            *hata = QStringLiteral("\"%1\" veri kümesinde \"%2\" alanı yok").arg(veri, alan);
            return false;
        }
        // A dataset missing from satirlar reads row 0.
        const int satir = m_durum.satirlar.value(y.satirAnahtari, 0);
        *deger = satir >= 0 && satir < y.bag->kaynak->satirSayisi() ? y.bag->kaynak->deger(satir, y.no) : QVariant();
        return true;
    }

    bool degisken(const QString &ad, QVariant *deger) override
    {
        // Variable names ignore case. An unknown name returns false and leaves deger untouched, so
        // the evaluator can treat it in its own way.
        const QString a = ad.toLower();
        if (a == u"date")
            *deger = m_simdi.date();
        else if (a == u"time")
            *deger = m_simdi.time();
        else if (a == u"page" || a == u"page#")
            *deger = m_durum.sayfaNo;
        else if (a == u"line")
            *deger = m_durum.satirNo;
        else
            return false;
        return true;
    }

    bool topla(const IfadeDugumu &ifade, const QString &bantAdi, QVariant *deger, QString *hata) override
    {
        // A sum reads every row of its dataset: once per preparation is enough (a page with
        // totals may be laid out again, and one band may sum several columns of a long list).
        const QString anahtarMetni = bantAdi.toLower() + u'\x1f' + yazili(ifade);
        if (const auto it = m_toplamlar.constFind(anahtarMetni); it != m_toplamlar.constEnd()) {
            *deger = *it;
            return true;
        }
        // Every sum over this band in one pass: each pass reads the whole list again.
        birlikteTopla(bantAdi);
        if (const auto it = m_toplamlar.constFind(anahtarMetni); it != m_toplamlar.constEnd()) {
            *deger = *it;
            return true;
        }
        if (!toplamHesapla(ifade, bantAdi, deger, hata))
            return false;
        // Only a successful single sum is cached. A failing one is tried again, and reported
        // again, each time it is asked for.
        m_toplamlar.insert(anahtarMetni, *deger);
        return true;
    }

private:
    // The expressions the layout sums over the data band `bantAdi`.
    QList<IfadePtr> toplananlar(const QString &bantAdi) const
    {
        QList<IfadePtr> out;
        // Walks the whole tree, so a SUM nested in another expression, or inside another SUM, is
        // found too. The second argument must name this band, ignoring case.
        std::function<void(const IfadePtr &)> gez = [&](const IfadePtr &d) {
            if (!d)
                return;
            if (d->tur == IfadeDugumu::Tur::Fonksiyon && d->ad.compare(u"SUM", Qt::CaseInsensitive) == 0
                && d->cocuklar.size() == 2 && d->cocuklar.at(1)
                && d->cocuklar.at(1)->ad.compare(bantAdi, Qt::CaseInsensitive) == 0)
                out.append(d->cocuklar.at(0));
            for (const IfadePtr &c : d->cocuklar)
                gez(c);
        };
        for (const Bant &b : m_y.bantlar)
            for (const Nesne &n : b.nesneler)
                if (n.tur == NesneTuru::Metin && n.metin.contains(u"SUM", Qt::CaseInsensitive))
                    for (const MetinParcasi &p : metniBol(n.metin))
                        if (p.ifade) {
                            QString h;
                            gez(ifadeCoz(p.metin, &h));
                        }
        return out;
    }

    // Works out every sum over the band in one pass over its rows and keeps those that
    // succeed; one that fails is left to be worked out (and reported) on its own.
    void birlikteTopla(const QString &bantAdi)
    {
        const QString bantAnahtari = bantAdi.toLower();
        // Runs once per band per preparation, even when nothing could be summed together.
        if (m_birlikteToplanan.contains(bantAnahtari))
            return;
        m_birlikteToplanan.insert(bantAnahtari);
        const QList<IfadePtr> ifadeler = toplananlar(bantAdi);
        const Bant *bant = nullptr;
        for (const Bant &b : m_y.bantlar)
            if (b.tur == BantTuru::AnaVeri && b.ad.compare(bantAdi, Qt::CaseInsensitive) == 0)
                bant = &b;
        const Rapor::Baglanti *bag = bant ? baglanti(bant->veriKumesi) : nullptr;
        // With fewer than two sums, or no bound data, one pass each in toplamHesapla costs no
        // more, so nothing is done.
        if (ifadeler.size() < 2 || !bag)
            return;
        const QString anahtar = bag->ad.toLower();
        // The current row is saved and restored afterwards, so the band being laid out keeps
        // reading its own row.
        const int onceki = m_durum.satirlar.value(anahtar);
        QList<qint64> toplam(ifadeler.size(), 0);
        QList<bool> tamam(ifadeler.size(), true);
        const int n = bag->kaynak->satirSayisi();
        for (int i = 0; i < n; ++i) {
            m_durum.satirlar[anahtar] = i;
            for (qsizetype k = 0; k < ifadeler.size(); ++k) {
                if (!tamam[k])
                    continue;
                QString h;
                const QVariant v = degerlendir(*ifadeler.at(k), *this, &h);
                if (!h.isEmpty()) {
                    tamam[k] = false;
                    continue;
                }
                // Invalid, null and blank-text values add nothing. A value onBindeOku cannot read
                // drops only that sum from the batch.
                if (!v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
                    continue;
                const auto x = onBindeOku(v);
                if (x)
                    toplam[k] += *x;
                else
                    tamam[k] = false;
            }
        }
        // This must be restored before returning: the page in progress continues from this row.
        m_durum.satirlar[anahtar] = onceki;
        for (qsizetype k = 0; k < ifadeler.size(); ++k)
            if (tamam[k])
                m_toplamlar.insert(bantAnahtari + u'\x1f' + yazili(*ifadeler.at(k)), paraDegeri(toplam[k]));
    }

    bool toplamHesapla(const IfadeDugumu &ifade, const QString &bantAdi, QVariant *deger, QString *hata)
    {
        const Bant *bant = nullptr;
        // The last data band with a matching name is the one used.
        for (const Bant &b : m_y.bantlar)
            if (b.tur == BantTuru::AnaVeri && b.ad.compare(bantAdi, Qt::CaseInsensitive) == 0)
                bant = &b;
        if (!bant) {
            *hata = QStringLiteral("\"%1\" adlı veri bandı yok").arg(bantAdi);
            return false;
        }
        const Rapor::Baglanti *bag = baglanti(bant->veriKumesi);
        if (!bag) {
            *hata = QStringLiteral("\"%1\" veri kümesi bağlı değil").arg(bant->veriKumesi);
            return false;
        }
        const QString anahtar = bag->ad.toLower();
        const int onceki = m_durum.satirlar.value(anahtar);
        qint64 toplam = 0;
        const int n = bag->kaynak->satirSayisi();
        bool tamam = true;
        // Stops at the first row whose expression fails or is not a number, and keeps that row's
        // message.
        for (int i = 0; i < n && tamam; ++i) {
            m_durum.satirlar[anahtar] = i;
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
        // The dataset's row is restored on every path, including errors, before the result is
        // given.
        m_durum.satirlar[anahtar] = onceki;
        if (tamam)
            *deger = paraDegeri(toplam);
        return tamam;
    }

    // An expression written out whole, to know a sum again.
    static QString yazili(const IfadeDugumu &d)
    {
        // The constant's type id is included, so a number 1 and a text "1" give different keys. A
        // null child is written as an empty part.
        QString s = QString::number(int(d.tur)) + u'(' + QString::number(d.sabit.typeId()) + u':' + d.sabit.toString() + u'|' + d.veri + u'|' + d.ad + u'|'
                    + d.islem;
        for (const auto &c : d.cocuklar)
            s += u',' + (c ? yazili(*c) : QString());
        return s + u')';
    }

    // One laid-out instance of a band: its grown or shrunk height and its objects, before being
    // put on a page.
    struct BantOrnegi {
        double yukseklik = 0;
        QList<HazirNesne> nesneler;   // places relative to the band's top left
    };

    const Yerlesim m_y;
    const QHash<QString, Rapor::Baglanti> m_veriler;   // by lower-case name
    const QDateTime m_simdi;
    const Bant *m_baslik = nullptr;
    const Bant *m_sayfaBasligi = nullptr;
    const Bant *m_sayfaAltligi = nullptr;
    QList<const Bant *> m_govde;
    Durum m_durum;
    bool m_bitti = false;
    QStringList m_hatalar;
    QHash<QString, QVariant> m_toplamlar;   // sums worked out, by band and expression
    QSet<QString> m_birlikteToplanan;       // bands whose sums were worked out together
    struct AlanYeri {
        const Rapor::Baglanti *bag = nullptr;
        int no = -1;
        QString satirAnahtari;        // the dataset's key in Durum::satirlar
    };
    QHash<std::pair<QString, QString>, AlanYeri> m_alanlar; // per (dataset, field) as written in the layout
    // The object count of the last closed page, used to reserve room on the next page.
    qsizetype m_oncekiNesneSayisi = 0;
    HazirSayfa m_sayfa;
    double m_y0 = 0;          // where the next band goes
    double m_govdeBasi = 0;   // top of the page body, below the page header
    double m_sinir = 0;       // where the page footer starts

    const Rapor::Baglanti *baglanti(const QString &veriAdi) const
    {
        auto it = m_veriler.constFind(veriAdi.toLower());
        return it == m_veriler.constEnd() || !it->kaynak ? nullptr : &*it;
    }

    // The same problem met on every row is listed once.
    void hata(const QString &h)
    {
        if (!m_hatalar.contains(h))
            m_hatalar.append(h);
    }

    // Past the band that was just placed.
    void ilerle()
    {
        // A data band stays current and moves to its next row; the data-band branch of sayfaUret
        // ends it when the rows run out. Any other band is placed once.
        if (m_govde.at(m_durum.bant)->tur == BantTuru::AnaVeri) {
            ++m_durum.satir;
        } else {
            ++m_durum.bant;
            m_durum.satir = 0;
        }
    }

    const Rapor::Baglanti *bantVerisi(const Bant &b)
    {
        // Called on every visit to a data band, including rows, so the message deduplication in
        // hata() matters.
        if (b.veriKumesi.isEmpty()) {
            hata(QStringLiteral("\"%1\" veri bandına veri kümesi seçilmemiş").arg(b.ad));
            return nullptr;
        }
        const Rapor::Baglanti *bag = baglanti(b.veriKumesi);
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
            // Objects other than text keep their layout height.
            Is is{&n, QString(), n.alan.height()};
            if (n.tur == NesneTuru::Metin) {
                is.metin = metniHesapla(n.metin, n.bicim, *this, &m_hatalar);
                // MetneGore follows the text, so it may shrink. BantaGore is never shorter than
                // its layout height and may be stretched further once the band's height is known.
                if (n.uzama == Uzama::MetneGore)
                    is.yukseklik = metinYuksekligi(n, is.metin, n.alan.width());
                else if (n.uzama == Uzama::BantaGore)
                    is.yukseklik = qMax(n.alan.height(), metinYuksekligi(n, is.metin, n.alan.width()));
            }
            isler.append(is);
        }
        // Objects below one that grew or shrank move with it.
        QList<int> sira(isler.size());
        // Sorted by layout top; the stable sort keeps objects with equal tops in layout order.
        std::iota(sira.begin(), sira.end(), 0);
        std::stable_sort(sira.begin(), sira.end(), [&](int a, int c) {
            return isler[a].n->alan.top() < isler[c].n->alan.top();
        });
        // How far an object's bottom moved. An object with top 10 and height 5 (bottom 15) that
        // grows to height 12 has moved 7.
        auto fark = [&](const Is &is) { return is.ust + is.yukseklik - is.n->alan.bottom(); };
        for (int idx = 0; idx < sira.size(); ++idx) {
            Is &o = isler[sira[idx]];
            bool ustteVar = false;
            double kayma = 0;
            for (int j = 0; j < idx; ++j) {
                const Is &p = isler[sira[j]];
                const QRectF &pa = p.n->alan, &oa = o.n->alan;
                // An earlier object counts as above when its layout bottom is at or above this
                // one's top and the two overlap sideways by more than eps. The shift is the
                // largest move among them. It starts from the first such object rather than 0,
                // because a shrunk object moves those below it up.
                if (pa.bottom() <= oa.top() + eps && pa.left() < oa.right() - eps && oa.left() < pa.right() - eps) {
                    kayma = ustteVar ? qMax(kayma, fark(p)) : fark(p);
                    ustteVar = true;
                }
            }
            // fark uses the object's already moved top, so shifts add up down a chain. If A (top
            // 0, height 5) grows to 12 and B starts at 6 below it, B moves to 13.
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
            // The band grows or shrinks by the largest move, but still reaches its lowest object
            // and is never negative. A 20 mm band whose largest move is 7 becomes 27 mm.
            yukseklik = qMax(qMax(b.yukseklik + enBuyukFark, enAlt), 0.0);
        }
        BantOrnegi ornek;
        ornek.yukseklik = yukseklik;
        ornek.nesneler.reserve(isler.size());
        for (Is &is : isler) {
            if (is.n->uzama == Uzama::BantaGore)
                is.yukseklik = qMax(is.yukseklik, yukseklik - is.ust);
            // Left and width come from the layout, the top is the moved one, and all are relative
            // to the band.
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
        // The page number goes up before the headers are evaluated, so they show this page's
        // number.
        ++m_durum.sayfaNo;
        m_sayfa = HazirSayfa();
        m_sayfa.boyut = QSizeF(s.genislik, s.yukseklik);
        // A page of a long list holds about as many objects as the one before.
        m_sayfa.nesneler.reserve(m_oncekiNesneSayisi);
        m_y0 = s.ust;
        // The report header is placed only on the first page and goes above the page header.
        if (m_durum.sayfaNo == 1 && m_baslik) {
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
            // A 297 mm page with a 10 mm bottom margin and a 15 mm footer lets the body reach 272
            // mm.
            m_sinir = s.yukseklik - s.alt - alt;
        }
    }

    HazirSayfa sayfaKapat()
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
            // The footer sits at the bottom of the page, whatever height the body reached.
            const double ust = yukseklik - s.alt - alt.yukseklik;
            koy(std::move(alt), ust);
        }
        m_oncekiNesneSayisi = m_sayfa.nesneler.size();
        // Hands the page over and leaves an empty one behind.
        return std::exchange(m_sayfa, HazirSayfa());
    }

    // Places a band below the last; false when it belongs on the next page (a band taller
    // than the whole body still goes at the top of one).
    bool yerlestir(BantOrnegi &&o)
    {
        constexpr double eps = 0.001;
        // A band goes to the next page only when it overflows and something is already in the
        // body. A band at the body's top is placed even if taller than the body, so a page never
        // stays empty forever. eps absorbs rounding.
        if (m_y0 + o.yukseklik > m_sinir + eps && m_y0 > m_govdeBasi + eps) {
            m_durum.bekleyen = true;
            return false;
        }
        const double h = o.yukseklik;
        koy(std::move(o), m_y0);
        m_y0 += h;
        return true;
    }
};

// A report being laid out as a stream: where every page known so far starts, and the few
// pages last asked for.
struct Rapor::Akis {
    // At most this many laid-out pages are kept in the cache.
    static constexpr int TutulanSayfa = 12;

    Hazirlayici h;
    // Entry 0 is the initial state. A start is added after each new page that is not the last.
    QList<Hazirlayici::Durum> baslangiclar;   // page k starts at baslangiclar[k]
    int uretilen = 0;                          // pages laid out in order so far
    bool bitti = false;
    // When the page asked for is the next one in order, the state needs no restoring.
    int konum = 0;                             // the page h is at the start of
    QList<std::pair<int, HazirSayfa>> onbellek; // most recently used first

    Akis(const Yerlesim &y, const QHash<QString, Baglanti> &v) : h(y, v) { baslangiclar.append(h.durum()); }

    void sakla(int i, HazirSayfa s)
    {
        // The least recently used page, at the back, gives way to the new one at the front.
        if (onbellek.size() >= TutulanSayfa)
            onbellek.removeLast();
        onbellek.prepend({i, std::move(s)});
    }

    void sonrakiniUret()
    {
        const int i = uretilen;
        sakla(i, uret(i));
    }

    // Lays out page `i` (< uretilen, or the next one) from where it starts.
    HazirSayfa uret(int i)
    {
        // Jumping to another page restores its saved start. Sums and fields cached inside h carry
        // over.
        if (konum != i)
            h.durumaDon(baslangiclar.at(i));
        HazirSayfa s = h.sayfaUret();
        konum = i + 1;
        // Only laying out the next new page extends the known starts. Laying out an earlier page
        // again changes neither uretilen nor baslangiclar.
        if (i == uretilen) {
            ++uretilen;
            if (h.bittiMi())
                bitti = true;
            else
                baslangiclar.append(h.durum());
        }
        return s;
    }

    HazirSayfa sayfa(int i)
    {
        for (qsizetype k = 0; k < onbellek.size(); ++k) {
            // A cached page moves to the front, which marks it as most recently used.
            if (onbellek.at(k).first != i)
                continue;
            if (k > 0)
                onbellek.move(k, 0);
            return onbellek.first().second;
        }
        // Pages before i are laid out in order so their starts are known. Asking for page 5 when 2
        // are known lays out pages 2 to 4, then page 5 below as the next new one.
        while (!bitti && uretilen < i)
            sonrakiniUret();
        // Past the end an empty page of no size is returned, which callers use as the end marker.
        if (i > uretilen || (i == uretilen && bitti))
            return {};
        HazirSayfa s = uret(i);
        sakla(i, s);
        return s;
    }
};

Rapor::~Rapor() = default;

void Rapor::akisiBirak()
{
    // Ready becomes false only when a stream is dropped. Whole-prepared pages stay ready.
    if (m_akis) {
        m_akis.reset();
        m_hazir = false;
    }
}

void Rapor::setYerlesim(Yerlesim yerlesim)
{
    m_yerlesim = std::move(yerlesim);
    akisiBirak();
}

// The stream is not copied. A copy of a streaming report therefore starts unprepared, while
// whole-prepared pages are copied with their ready flag.
Rapor::Rapor(const Rapor &o)
    : m_ad(o.m_ad), m_yerlesim(o.m_yerlesim), m_kopya(o.m_kopya), m_veriler(o.m_veriler),
      m_sayfalar(o.m_sayfalar), m_hatalar(o.m_hatalar), m_hazir(o.m_hazir && !o.m_akis), m_akisli(o.m_akisli)
{
}

// Copy then move, as the unique_ptr member rules out a member-wise copy assignment.
Rapor &Rapor::operator=(const Rapor &o)
{
    if (this != &o) {
        Rapor kopya(o);
        *this = std::move(kopya);
    }
    return *this;
}

Rapor::Rapor(Rapor &&o) noexcept = default;
Rapor &Rapor::operator=(Rapor &&o) noexcept = default;

const QList<HazirSayfa> &Rapor::hazirla()
{
    // Always prepares whole, whatever akisli() says, and drops any stream.
    m_akis.reset();
    m_sayfalar.clear();
    Hazirlayici h(m_yerlesim, m_veriler);
    // do-while: there is at least one page, even with no body bands.
    do
        m_sayfalar.append(h.sayfaUret());
    while (!h.bittiMi());
    m_hatalar = h.hatalar();
    m_hazir = true;
    return m_sayfalar;
}

void Rapor::baslat()
{
    if (!m_akisli) {
        hazirla();
        return;
    }
    m_sayfalar.clear();
    m_akis = std::make_unique<Akis>(m_yerlesim, m_veriler);
    // Laying out page 0 right away gives a page count of at least one and the first page's errors.
    m_akis->sayfa(0);
    m_hatalar = m_akis->h.hatalar();
    m_hazir = true;
}

int Rapor::sayfaSayisi() const
{
    // While streaming, this is only the number of pages laid out so far, not the final count.
    return m_akis ? m_akis->uretilen : int(m_sayfalar.size());
}

bool Rapor::tamamMi() const
{
    return m_akis ? m_akis->bitti : m_hazir;
}

bool Rapor::ilerle(int adet)
{
    if (!m_hazir)
        baslat();
    // A report prepared whole has nothing more to lay out, so this returns false.
    if (!m_akis)
        return false;
    for (int k = 0; k < adet && !m_akis->bitti; ++k)
        m_akis->sonrakiniUret();
    m_hatalar = m_akis->h.hatalar();
    return !m_akis->bitti;
}

HazirSayfa Rapor::sayfa(int i)
{
    if (!m_hazir)
        baslat();
    if (!m_akis)
        return i >= 0 && i < m_sayfalar.size() ? m_sayfalar.at(i) : HazirSayfa();
    if (i < 0)
        return {};
    HazirSayfa s = m_akis->sayfa(i);
    // Errors are refreshed after each page, since laying out more pages can meet new problems.
    m_hatalar = m_akis->h.hatalar();
    return s;
}

int Rapor::tutulanSayfa() const
{
    return m_akis ? int(m_akis->onbellek.size()) : int(m_sayfalar.size());
}

QStringList Rapor::metinler() const
{
    QStringList hepsi;
    for (const HazirSayfa &s : m_sayfalar)
        hepsi += s.metinler();
    return hepsi;
}

void Rapor::ciz(QPainter &p, int sayfa, double pikselMm, QPointF koken)
{
    // An index past the current count is allowed while the stream is unfinished, because sayfa()
    // lays out as far as needed.
    if (sayfa >= 0 && (sayfa < sayfaSayisi() || !tamamMi()))
        sayfaCiz(p, this->sayfa(sayfa), pikselMm, koken);
}

bool Rapor::pdfAktar(const QString &yol, QString *hata)
{
    if (!m_hazir)
        baslat();
    // QSaveFile writes to a temporary and replaces the target only on commit, so a failed export
    // leaves any earlier file untouched.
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
        // Device pixels per millimetre: at 600 dpi, 600 / 25.4 ≈ 23.6.
        const double k = pdf.resolution() / 25.4;
        // The first page is fetched before painting begins, so the PDF's first page takes its
        // size.
        const HazirSayfa ilk = sayfa(0);
        if (!ilk.boyut.isEmpty())
            pdf.setPageLayout(sayfaDuzeni(ilk.boyut));
        QPainter p;
        if (!p.begin(&pdf)) {
            dosya.cancelWriting();
            if (hata)
                *hata = QStringLiteral("PDF oluşturulamadı: %1").arg(yol);
            return false;
        }
        // Page after page, so that a streaming report is never held whole.
        for (int i = 0; i < sayfaSayisi() || !tamamMi(); ++i) {
            const HazirSayfa s = i == 0 ? ilk : sayfa(i);
            if (s.boyut.isEmpty())
                break;
            if (i > 0) {
                // The layout is set before newPage so that each page gets its own size, as endless
                // pages differ.
                pdf.setPageLayout(sayfaDuzeni(s.boyut));
                pdf.newPage();
            }
            sayfaCiz(p, s, k);
        }
        // Painting ends, and the writer is destroyed at the closing brace, before the file is
        // committed.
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
