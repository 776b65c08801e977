#include "services/sale/siparistamamla.h"

#include "core/ayarlar.h"
#include "core/clock.h"
#include "core/siparisno.h"
#include "core/tutarsiniri.h"
#include "storage/fistamponu.h"
#include "storage/girdihatasi.h"
#include "storage/kilit.h"
#include "storage/lehce.h"
#include "storage/satiscari.h"
#include "storage/sepet.h"
#include "storage/siparisler.h"
#include "storage/sorgu.h"

namespace kasa::siparistamamla {

Money kurusaYuvarla(Money m)
{
    const qint64 r = m.raw();
    const qint64 mag = r < 0 ? -r : r;
    qint64 yuz = mag / 100;
    if ((mag % 100) >= 50)
        ++yuz;
    return Money::fromRaw((r < 0 ? -yuz : yuz) * 100);
}

Sonuc<void> denetle(const Girdi &g)
{
    using S = Sonuc<void>;
    if (g.ad.trimmed().isEmpty())
        return S::ret(Mesaj::AdBos);
    if (g.telefon.isEmpty() || g.telefon == QLatin1String("05"))
        return S::ret(Mesaj::TelefonBos);
    if (g.telefon.size() != 11)
        return S::ret(Mesaj::Telefon11Hane);
    if (!g.telefon.startsWith(QLatin1String("05")))
        return S::ret(Mesaj::Telefon05);
    const auto toplam = Money::parse(g.toplamMetni);
    if (!toplam)
        return S::ret(Mesaj::ToplamGecersiz);
    const QString indirimMetni = g.indirimMetni.trimmed();
    const auto indirim = indirimMetni.isEmpty() ? std::optional<Money>(Money()) : Money::parse(indirimMetni);
    if (!indirim)
        return S::ret(Mesaj::IndirimGecersiz);
    if (*indirim < Money())
        return S::ret(Mesaj::IndirimEksi);
    if (!sinir::sinirda(*indirim))
        return S::ret(sinir::tavanMesaji(QStringLiteral("İndirim")));
    if (!sinir::sinirda(*toplam))
        return S::ret(sinir::tavanMesaji(QStringLiteral("Toplam")));
    return S();
}

namespace {
FisAyari fisAyari(const QString &mod, const QString &sablon, const QString &yazici, const QString &kopya)
{
    FisAyari f;
    f.mod = AyarDeposu::okuMetin(mod);
    f.sablon = AyarDeposu::okuMetin(sablon);
    f.yazici = AyarDeposu::okuMetin(yazici);
    f.kopya = AyarDeposu::okuMetinSayi(kopya, 1);
    return f;
}
} // namespace

FisAyari birinciFisAyari()
{
    return fisAyari(Ayar::TamamlaSatisFisi, Ayar::FisTasarim2, Ayar::FisYazicisi2, Ayar::YazdirmaAdedi);
}

FisAyari ikinciFisAyari()
{
    return fisAyari(Ayar::TamamlaSatisFisi3, Ayar::FisTasarim3, Ayar::FisYazicisi3, Ayar::YazdirmaAdedi3);
}

Sonuc<Siparis> tamamla(const QSqlDatabase &db, const Girdi &g)
{
    if (auto d = denetle(g); !d)
        return d.basarisizlik();
    Siparis s;
    const QString indirimMetni = g.indirimMetni.trimmed();
    s.indirim = indirimMetni.isEmpty() ? Money() : *Money::parse(indirimMetni);
    const bool fisVar = birinciFisAyari().etkin() || ikinciFisAyari().etkin();
    // On a server the number comes from the database alone: the counter of this PC's settings
    // knows nothing of the other tills' orders.
    const QString sayac = lehce::sunucu(db) ? QString() : AyarDeposu::okuMetin(Ayar::HizmetNo);
    const QDateTime simdi = Clock::instance().now();
    const QDate bugun = simdi.date();
    const Money indirim = s.indirim;

    try {
        // Run again whole when the server gave it up for another till's transaction.
        kilit::yenidenDene([&] {
            s = Siparis{};
            s.indirim = indirim;
            Transaction t(db);
            const QList<sepet::Satir> satirlar = sepet::satirlar(db);
            // Checked sums: a total past the limit is refused before anything is written.
            std::optional<Money> sepetToplami = Money();
            for (const auto &l : satirlar)
                if (sepetToplami)
                    sepetToplami = sinir::topla(*sepetToplami, l.tutar);
            const auto fark = sepetToplami ? sinir::cikar(*sepetToplami, s.indirim) : std::nullopt;
            if (!fark || !sinir::sinirda(kurusaYuvarla(*fark)))
                throw GirdiHatasi(sinir::tavanMesaji(QStringLiteral("Toplam")));
            s.tutar = kurusaYuvarla(*fark);

            // The order number: the rule, then past any number already taken.  One till at a time
            // takes a number and books its order (until the commit), so no two get the same.
            kilit::siparisNumarasi(db);
            qint64 n = siradakiSiparisNo(siparisler::siparisVar(db), sayac, siparisler::enBuyukHizmetNo(db));
            while (siparisler::numaraKullanimda(db, n))
                ++n;
            s.hizmetNo = n;

            if (const auto no = satiscari::adVeTelefonlaBul(db, g.ad, g.telefon)) {
                s.musteriNo = *no;
                s.bakiye = satiscari::borcEkle(db, *no, s.tutar);
            } else {
                s.musteriNo = satiscari::ekle(db, g.ad, g.telefon, s.tutar);
                s.bakiye = s.tutar;
                s.yeniMusteri = true;
            }

            siparisler::YeniSiparis o;
            o.siparisNotu = g.siparisNotu;
            o.hizmetNo = n;
            o.musteriNo = s.musteriNo;
            o.musteriAdi = g.ad;
            o.musteriTelefon = g.telefon;
            o.tutar = s.tutar;
            o.indirim = s.indirim;
            o.verilisTarihi = simdi;
            o.tarih = bugun;
            o.teslimatTarihi = g.teslimTarihi;
            o.tamamlamaTarihi = bugun.addDays(365);
            o.kullaniciAdi = g.kullaniciAdi;
            siparisler::ekle(db, o);

            satiscari::SatisHareketi h;
            h.tarih = bugun;
            h.detayliTarih = simdi;
            h.hizmetNo = n;
            h.hizmetTutar = s.tutar;
            h.bakiye = s.bakiye;
            h.musteriAdi = g.ad;
            h.musteriNo = s.musteriNo;
            h.kullaniciTuru = g.kullaniciTipi;
            h.kullaniciAdi = g.kullaniciAdi;
            satiscari::satisHareketiEkle(db, h);

            for (const auto &l : satirlar)
                siparisler::satirEkle(db, n, l.islemAdi, l.miktar, l.fiyat, l.tutar, bugun, simdi);
            sepet::bosalt(db);

            if (fisVar) {
                fistamponu::doldur(db, {g.ad, g.telefon, QString::number(n), g.siparisNotu, s.tutar.toCurrency(),
                                        fistamponu::anMetni(simdi)});
                s.fisDolduruldu = true;
            }

            // Advanced before the commit: should the commit fail, the number is only skipped.  A
            // store that cannot be written is not fatal either: the next order steps over the taken
            // number.
            AyarDeposu::yazMetin(Ayar::HizmetNo, QString::number(n));
            t.commit();
        });
    } catch (const VeritabaniHatasi &e) {
        // A refusal of what was typed (too long, too large) is said as it is.
        if (girdiHatasiMi(e))
            return Sonuc<Siparis>::ret(e.mesaj());
        return Sonuc<Siparis>::veritabani(Mesaj::VeritabaniHatasi + e.mesaj());
    } catch (const std::exception &e) {
        return Sonuc<Siparis>::veritabani(Mesaj::Hata + QString::fromUtf8(e.what()));
    }
    return s;
}

bool sonFisiDoldur(const QSqlDatabase &db)
{
    Transaction t(db);
    fistamponu::bosalt(db);
    const auto o = siparisler::sonSiparis(db);
    if (!o) {
        t.commit();
        return false;
    }
    fistamponu::doldur(db, {o->musteriAdi, o->musteriTelefon, QString::number(o->hizmetNo), o->siparisNotu,
                            o->tutar.toPlain(), fistamponu::anMetni(o->verilisTarihi)});
    t.commit();
    return true;
}

} // namespace kasa::siparistamamla
