/*
 * Holds the core that collections and payments share: key filtering, customer loading, checks,
 * booking and receipt fields. kaydet runs the checks again, then works inside a retried
 * transaction. It locks the customer, reads the balance, writes the Finans row, changes the
 * balance and writes the account movement, and commits once at the end. The result carries both
 * new ids and the balances before and after, which fisAlanlari turns into receipt fields.
 */
#include "services/money/para_hareketi.h"

#include "core/clock.h"
#include "core/tutarsiniri.h"
#include "storage/cari.h"
#include "storage/finans.h"
#include "services/sonuc.h"
#include "storage/hata.h"
#include "storage/kilit.h"
#include "storage/musteriler.h"
#include "storage/sorgu.h"

namespace kasa::parahareketi {

bool tusKabul(const QString &mevcut, QChar c)
{
    // With mevcut "" a comma is refused, with "12" it is accepted, and with "12,5" it is refused.
    if (c == QLatin1Char(','))
        return !mevcut.isEmpty() && !mevcut.contains(QLatin1Char(','));
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

std::optional<Musteri> musteriYukle(const QSqlDatabase &db, qint64 musteriNo)
{
    const auto k = musteriler::oku(db, musteriNo);
    if (!k)
        return std::nullopt;
    return Musteri{k->MusteriNo, k->AdiSoyadi, k->bakiye()};
}

kasa::Sonuc<void> denetle(const Girdi &g, const Mesajlar &m)
{
    using S = kasa::Sonuc<void>;
    // Whitespace alone counts as blank. An empty or unknown tip fails the list lookup. Text that
    // does not parse, such as "abc", gets the same message as zero.
    if (g.tutar.trimmed().isEmpty())
        return S::ret(m.tutarBos, Alan::Tutar);
    if (!Tipler.contains(g.tip))
        return S::ret(m.tipSeciniz, Alan::Tip);
    const auto t = Money::parse(g.tutar);
    if (!t || *t <= Money())
        return S::ret(m.tutarSifir, Alan::Tutar);
    if (!sinir::sinirda(*t))
        return S::ret(sinir::tavanMesaji(QStringLiteral("Tutar")), Alan::Tutar);
    return S();
}

Sonuc kaydet(const QSqlDatabase &db, const Girdi &g, Yon yon, const Mesajlar &mesajlar, Money indirim,
             const QString &aciklama)
{
    // The checks run again here, so a caller that skipped denetle still cannot book a bad entry.
    denetle(g, mesajlar).gecmezseFirlat();
    const bool tahsilat = yon == Yon::Tahsilat;
    // The parse cannot come back empty here, because the checks just passed it.
    const Money tutar = *Money::parse(g.tutar);
    // What the booking takes off the balance (a collection) or adds to it (a payment).
    const auto toplam = sinir::topla(tutar, indirim);
    if (!toplam)
        throw Ret(sinir::tavanMesaji(QStringLiteral("Tutar")), Alan::Tutar);
    const Money hareket = tahsilat ? *toplam : tutar;
    // The time is taken once, outside the retry, so every attempt stamps the same moment.
    const QDateTime an = Clock::instance().now();

    // The lambda may run more than once. Everything it builds is local to it, so each attempt
    // starts fresh.
    return kilit::yenidenDene([&] {
        Transaction t(db);
        // The balance read next is the one this booking changes: no other till's in between.
        kilit::musteri(db, g.musteriNo);
        const auto m = musteriler::oku(db, g.musteriNo);
        if (!m)
            throw Ret(QStringLiteral("Müşteri bulunamadı."));
        const Money once = m->bakiye();

        finans::Kayit f;
        f.MusteriNo = m->MusteriNo;
        f.Tarih = an.date();
        f.saat = an;
        f.MusteriAdi = m->AdiSoyadi;
        f.islemTipi = g.tip;
        if (tahsilat) {
            f.TahsilatMiktari = tutar;
            f.indirim = indirim;
        } else {
            f.OdemeMiktari = tutar;
        }
        f.Aciklama = aciklama;
        // The Finans row records the balance as it stood before the change, not after.
        f.bakiye = once;
        if (!g.kullaniciAdi.isEmpty()) {
            f.KullaniciAdi = g.kullaniciAdi;
            f.KullaniciTuru = g.kullaniciTuru;
        }
        // The Finans row goes in first, so that its number can be stored as the movement's
        // SatisNo.
        f.FinansNo = finans::ekle(db, f);

        // The new balance is checked here; the column's own limit guards a balance changed since.
        const auto sonra = tahsilat ? sinir::cikar(once, hareket) : sinir::topla(once, hareket);
        if (!sonra)
            throw Ret(sinir::tavanMesaji(QStringLiteral("Bakiye")));
        // The sign sets the direction: a balance of 500 with a collection of 105 becomes 395,
        // while a payment of 105 makes it 605.
        musteriler::bakiyeyeEkle(db, m->MusteriNo, tahsilat ? -hareket : hareket);

        cari::Hareket h;
        h.Tarih = an.date();
        h.DetayliTarih = an;
        h.HareketTipi = tahsilat ? cari::Tip::Tahsilat : cari::Tip::Odeme;
        h.islemTipi = g.tip;
        h.MusteriAdi = m->AdiSoyadi;
        h.MusteriNo = QString::number(m->MusteriNo);
        h.Alacak = tahsilat ? hareket : Money();
        h.Borc = tahsilat ? Money() : hareket;
        h.Bakiye = once;
        h.Aciklama = aciklama;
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
        // yeniBakiye is the value computed above; the balance is not read back.
        s.yeniBakiye = *sonra;
        s.an = an;
        return s;
    });
}

QStringList fisAlanlari(const Sonuc &s, const Girdi &g, bool tahsilat)
{
    QStringList a{QString::number(s.finansNo),
                  s.musteriAdi,
                  QString::number(s.musteriNo),
                  s.an.toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                  g.tutar,
                  g.tip,
                  g.aciklama,
                  s.oncekiBakiye.toPlain()};
    // Only a collection with a typed discount gets the extra field, so the list holds 8 or 9
    // entries.
    if (tahsilat && !g.indirim.isEmpty())
        a << QStringLiteral("İNDİRİM : ") + g.indirim;
    return a;
}

} // namespace kasa::parahareketi
