/*
 * Builds collections on top of the shared core. It adds the discount checks, writes the discount
 * into the stored note, and books the discount together with the amount taken off the balance.
 * duzenlemeYukle reverses this to show a booked collection, reading the discount back from its
 * Finans row. sil undoes a collection: it locks the movement and then the customer, gives the
 * stored Alacak back to the balance and deletes both rows.
 */
#include "services/money/tahsilat.h"

#include "core/tutarsiniri.h"
#include "storage/finans.h"
#include "storage/kilit.h"
#include "services/sonuc.h"
#include "storage/hata.h"
#include "storage/musteriler.h"
#include "storage/sorgu.h"

namespace kasa::tahsilat {

namespace Alan = parahareketi::Alan;
using parahareketi::Girdi;

namespace {
const QString kIndirimOnEki = QStringLiteral("İndirim:");
const parahareketi::Mesajlar kMesajlar{Mesaj::TutarBos, Mesaj::TipSeciniz, Mesaj::TutarSifir};

// The discount as typed: empty is none; nullopt when it cannot be read.
std::optional<Money> indirimOku(const Girdi &g)
{
    // Blank or whitespace-only means a zero discount; any other text must parse, or the result is
    // nullopt.
    return g.indirim.trimmed().isEmpty() ? std::optional<Money>(Money()) : Money::parse(g.indirim);
}

// A discount that cannot be read counts as zero here.
Money indirimTutari(const Girdi &g) { return indirimOku(g).value_or(Money()); }
} // namespace

Sonuc<void> denetle(const Girdi &g)
{
    using S = Sonuc<void>;
    // The shared checks come first, so an amount error wins over a discount error.
    if (S d = parahareketi::denetle(g, kMesajlar); !d)
        return d;
    const auto indirim = indirimOku(g);
    if (!indirim)
        return S::ret(Mesaj::IndirimGecersiz, Alan::Indirim);
    // A zero discount is allowed; only values below zero are refused.
    if (*indirim < Money())
        return S::ret(Mesaj::IndirimEksi, Alan::Indirim);
    if (!sinir::sinirda(*indirim))
        return S::ret(sinir::tavanMesaji(QStringLiteral("İndirim")), Alan::Indirim);
    return S();
}

QString aciklamaMetni(const Girdi &g)
{
    if (g.indirim.trimmed().isEmpty())
        return g.aciklama;
    // With discount 5 and the note "peşin", the note is stored as "İndirim:", the currency text of
    // 5, then "TL peşin".
    return kIndirimOnEki + indirimTutari(g).toCurrency() + QStringLiteral("TL ") + g.aciklama;
}

parahareketi::Sonuc kaydet(const QSqlDatabase &db, const Girdi &g)
{
    denetle(g).gecmezseFirlat();
    // The discount goes to the shared booking as a separate value, which adds it to the amount
    // taken off the balance.
    return parahareketi::kaydet(db, g, parahareketi::Yon::Tahsilat, kMesajlar, indirimTutari(g), aciklamaMetni(g));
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
    // Alacak holds the amount plus the discount, so Alacak 105 with discount 5 shows an amount of
    // "100".
    d.tutar = (indirim > Money() ? h->Alacak - indirim : h->Alacak).toPlain();
    // Only the prefix written with a discount is taken off: a note of its own may say "TL".
    d.aciklama = h->Aciklama;
    // The cut is made after the first "TL", so "İndirim:…TL peşin" becomes "peşin". A note without
    // the prefix is kept whole.
    const qsizetype tl = d.aciklama.indexOf(QLatin1String("TL"));
    if (d.aciklama.startsWith(kIndirimOnEki) && tl >= 0)
        d.aciklama = d.aciklama.mid(tl + 2).trimmed();
    return d;
}

qint64 sil(const QSqlDatabase &db, qint64 hareketNo)
{
    return kilit::yenidenDene([&] {
        Transaction t(db);
        // Another till deleting the same collection waits here, then finds it gone.
        kilit::satir(db, QStringLiteral("cariHareketleri"), QStringLiteral("no"), hareketNo);
        const auto h = cari::oku(db, hareketNo);
        if (!h || h->HareketTipi != cari::Tip::Tahsilat)
            throw Ret(QStringLiteral("Tahsilat kaydı bulunamadı."));
        const qint64 musteriNo = h->MusteriNo.toLongLong();
        kilit::musteri(db, musteriNo);
        // What the movement took off the balance goes back: amount and discount as stored.
        musteriler::bakiyeyeEkle(db, musteriNo, h->Alacak);
        cari::sil(db, hareketNo);
        bool ok = false;
        // The Finans row is deleted only when SatisNo reads as a number.
        const qint64 finansNo = h->SatisNo.toLongLong(&ok);
        if (ok)
            finans::sil(db, finansNo);
        t.commit();
        return musteriNo;
    });
}

} // namespace kasa::tahsilat
