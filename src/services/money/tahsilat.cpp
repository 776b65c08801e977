#include "services/money/tahsilat.h"

#include "core/clock.h"
#include "storage/finans.h"
#include "storage/hata.h"
#include "storage/musteriler.h"
#include "storage/sorgu.h"

namespace kasa::tahsilat {

using parahareketi::Denetim;
using parahareketi::Girdi;
using parahareketi::Sonuc;

namespace {
const QString kIndirimOnEki = QStringLiteral("İndirim:");

Money indirimTutari(const Girdi &g)
{
    return g.indirim.isEmpty() ? Money() : Money::parse(g.indirim).value_or(Money());
}
} // namespace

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

QString aciklamaMetni(const Girdi &g)
{
    if (g.indirim.isEmpty())
        return g.aciklama;
    return kIndirimOnEki + indirimTutari(g).toCurrency() + QStringLiteral("TL ") + g.aciklama;
}

Sonuc kaydet(const QSqlDatabase &db, const Girdi &g)
{
    const Denetim d = denetle(g);
    if (!d.ok())
        throw VeritabaniHatasi(d.mesaj);
    const Money tutar = *Money::parse(g.tutar);
    const Money indirim = indirimTutari(g);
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
    f.TahsilatMiktari = tutar;
    f.Aciklama = aciklamaMetni(g);
    f.bakiye = once;
    f.indirim = indirim;
    if (kullanici) {
        f.KullaniciAdi = g.kullaniciAdi;
        f.KullaniciTuru = g.kullaniciTuru;
    }
    f.FinansNo = finans::ekle(db, f);

    musteriler::bakiyeyeEkle(db, m->MusteriNo, -(tutar + indirim));

    cari::Hareket h;
    h.Tarih = an.date();
    h.DetayliTarih = an;
    h.HareketTipi = cari::Tip::Tahsilat;
    h.islemTipi = g.tip;
    h.MusteriAdi = m->AdiSoyadi;
    h.MusteriNo = QString::number(m->MusteriNo);
    h.Alacak = tutar + indirim;
    h.Borc = Money();
    h.Bakiye = once;
    h.Aciklama = f.Aciklama;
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
    s.yeniBakiye = once - (tutar + indirim);
    s.an = an;
    return s;
}

std::optional<Duzenleme> duzenlemeYukle(const QSqlDatabase &db, qint64 hareketNo)
{
    const auto h = cari::oku(db, hareketNo);
    if (!h || h->HareketTipi != cari::Tip::Tahsilat)
        return std::nullopt;
    Duzenleme d;
    d.hareketNo = h->no;
    d.finansNo = h->SatisNo.toLongLong();
    d.musteriNo = h->MusteriNo.toLongLong();
    d.tip = h->islemTipi;
    Money indirim;
    if (const auto f = finans::oku(db, d.finansNo); f && f->indirim) {
        indirim = *f->indirim;
        d.indirim = indirim.toPlain();
    }
    d.tutar = (indirim > Money() ? h->Alacak - indirim : h->Alacak).toPlain();
    // Only the prefix written with a discount is taken off: a note of its own may say "TL".
    d.aciklama = h->Aciklama;
    const qsizetype tl = d.aciklama.indexOf(QLatin1String("TL"));
    if (d.aciklama.startsWith(kIndirimOnEki) && tl >= 0)
        d.aciklama = d.aciklama.mid(tl + 2).trimmed();
    return d;
}

qint64 sil(const QSqlDatabase &db, qint64 hareketNo)
{
    Transaction t(db);
    const auto h = cari::oku(db, hareketNo);
    if (!h || h->HareketTipi != cari::Tip::Tahsilat)
        throw VeritabaniHatasi(QStringLiteral("Tahsilat kaydı bulunamadı."));
    const qint64 musteriNo = h->MusteriNo.toLongLong();
    // What the movement took off the balance goes back: amount and discount as stored.
    musteriler::bakiyeyeEkle(db, musteriNo, h->Alacak);
    cari::sil(db, hareketNo);
    bool ok = false;
    const qint64 finansNo = h->SatisNo.toLongLong(&ok);
    if (ok)
        finans::sil(db, finansNo);
    t.commit();
    return musteriNo;
}

} // namespace kasa::tahsilat
