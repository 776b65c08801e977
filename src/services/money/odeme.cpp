#include "services/money/odeme.h"

#include "core/clock.h"
#include "storage/cari.h"
#include "storage/finans.h"
#include "storage/hata.h"
#include "storage/musteriler.h"
#include "storage/sorgu.h"

namespace kasa::odeme {

using parahareketi::Denetim;
using parahareketi::Girdi;
using parahareketi::Sonuc;

Denetim denetle(const Girdi &g)
{
    if (g.tutar.trimmed().isEmpty())
        return {Mesaj::TutarBos, Denetim::Odak::Tutar};
    if (!parahareketi::Tipler.contains(g.tip))
        return {Mesaj::TipSeciniz, Denetim::Odak::Tip};
    const auto t = Money::parse(g.tutar);
    if (!t || *t <= Money())
        return {Mesaj::TutarSifir, Denetim::Odak::Tutar};
    return {};
}

Sonuc kaydet(const QSqlDatabase &db, const Girdi &g)
{
    const Denetim d = denetle(g);
    if (!d.ok())
        throw VeritabaniHatasi(d.mesaj);
    const Money tutar = *Money::parse(g.tutar);
    const bool kullanici = !g.kullaniciAdi.isEmpty();
    const QDateTime an = Clock::instance().now();

    Transaction t(db);
    const auto m = musteriler::oku(db, g.musteriNo);
    if (!m)
        throw VeritabaniHatasi(QStringLiteral("Müşteri bulunamadı."));
    const Money once = m->bakiye();

    finans::Kayit f;
    f.MusteriNo = m->MusteriNo;
    f.Tarih = an.date();
    f.saat = an;
    f.MusteriAdi = m->AdiSoyadi;
    f.islemTipi = g.tip;
    f.OdemeMiktari = tutar;
    f.Aciklama = g.aciklama;
    f.bakiye = once;
    if (kullanici) {
        f.KullaniciAdi = g.kullaniciAdi;
        f.KullaniciTuru = g.kullaniciTuru;
    }
    f.FinansNo = finans::ekle(db, f);

    musteriler::bakiyeyeEkle(db, m->MusteriNo, tutar);

    cari::Hareket h;
    h.Tarih = an.date();
    h.DetayliTarih = an;
    h.HareketTipi = cari::Tip::Odeme;
    h.islemTipi = g.tip;
    h.MusteriAdi = m->AdiSoyadi;
    h.MusteriNo = QString::number(m->MusteriNo);
    h.Borc = tutar;
    h.Alacak = Money();
    h.Bakiye = once;
    h.Aciklama = g.aciklama;
    h.SatisNo = QString::number(f.FinansNo);
    h.KullaniciAdi = f.KullaniciAdi;
    h.KullaniciTuru = f.KullaniciTuru;
    const qint64 hareketNo = cari::ekle(db, h);
    t.commit();

    Sonuc s;
    s.finansNo = f.FinansNo;
    s.hareketNo = hareketNo;
    s.musteriNo = m->MusteriNo;
    s.musteriAdi = m->AdiSoyadi;
    s.oncekiBakiye = once;
    s.yeniBakiye = once + tutar;
    s.an = an;
    return s;
}

} // namespace kasa::odeme
