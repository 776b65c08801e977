/*
 * Turns what the sale screen types into basket rows. Text is parsed as Money, and each line's
 * total is checked against the sinir limits before anything is written. A refusal is thrown as
 * Ret, which leaves the row untouched. Quick buttons merge into an existing line by its name, and
 * cell and keypad edits recompute the dependent figure. Customer searches fetch at most two rows
 * to tell none, one or several apart, and the operation search compares ASCII upper-cased text.
 */
#include "services/sale/siparisgirisi.h"

#include "core/tutarsiniri.h"
#include "services/sonuc.h"
#include "storage/katalog.h"

#include <algorithm>
#include <limits>

namespace kasa::siparisgirisi {
namespace {

// a / b to four decimals, half away from zero.
Money bol(Money a, Money b)
{
    // The dividend is scaled by Money::Scale in 128 bits so the multiplication cannot overflow,
    // leaving the quotient in raw units. Rounding works on magnitudes: p = 7, q = 2 gives 3 with
    // remainder 1, and 1 × 2 >= 2 rounds it to 4. The sign is put back afterwards, so −3.5 becomes
    // −4.
    const __int128 pay = __int128(a.raw()) * Money::Scale;
    const __int128 payda = b.raw();
    const bool negatif = (pay < 0) != (payda < 0);
    const __int128 p = pay < 0 ? -pay : pay;
    const __int128 q = payda < 0 ? -payda : payda;
    __int128 r = p / q;
    if ((p % q) * 2 >= q)
        ++r;
    return Money::fromRaw(qint64(negatif ? -r : r));
}

// Only a–z are raised; letters outside that range, such as ç or ş, stay as typed.
QString asciiBuyuk(const QString &s)
{
    QString out = s;
    for (QChar &c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return out;
}

} // namespace

QString Mesaj::gecersizSayi(const QString &metin) { return QStringLiteral("'%1' geçerli bir sayı değil.").arg(metin); }

bool ondalikKarakterKabul(const QString &alanMetni, QChar c)
{
    const bool rakam = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (c == QLatin1Char(','))
        return !alanMetni.isEmpty() && !alanMetni.contains(QLatin1Char(','));
    return rakam;
}

bool rakamKarakterKabul(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

namespace {

// The total of a line of `miktar` at `fiyat`; the first limit broken is refused.
Money satirTutari(Money miktar, Money fiyat)
{
    // Checks run in the order quantity, price, then product, and an empty result from carp is
    // refused as the total passing its limit.
    if (!sinir::miktarSinirinda(miktar))
        throw Ret(sinir::miktarTavanMesaji());
    if (!sinir::sinirda(fiyat))
        throw Ret(sinir::tavanMesaji(QStringLiteral("Fiyat")));
    const auto t = sinir::carp(miktar, fiyat);
    if (!t)
        throw Ret(sinir::tavanMesaji(QStringLiteral("Tutar")));
    return *t;
}

// A text that is to be read as an amount.
Money sayiOku(const QString &metin)
{
    const auto deger = Money::parse(metin);
    if (!deger)
        throw Ret(Mesaj::gecersizSayi(metin));
    return *deger;
}

} // namespace

qint64 hizliButon(const QSqlDatabase &db, qint64 islemNo, const QString &islemAdi, const QString &miktarMetni)
{
    const auto islem = katalog::bul(db, islemNo);
    if (!islem)
        return 0;
    // Unreadable quantity text counts as zero, so the press still creates the line or rewrites it
    // with an unchanged quantity.
    const Money q = Money::parse(miktarMetni).value_or(Money());
    const auto s = sepet::adlaBul(db, islemAdi);
    const Money fiyat = s ? s->fiyat : islem->fiyat;
    // For an existing line the typed amount adds to its quantity, and an empty sum from topla
    // means the limit broke. For example, 2 on the line plus 3 typed gives 5, priced at the line's
    // own price.
    const std::optional<Money> miktar = s ? sinir::topla(s->miktar, q) : std::optional<Money>(q);
    if (!miktar)
        throw Ret(sinir::miktarTavanMesaji());
    const Money tutar = satirTutari(*miktar, fiyat);
    // Writing comes only after satirTutari passed, so a refused press changes nothing.
    if (s) {
        sepet::satirYaz(db, s->id, *miktar, s->fiyat, tutar);
        return s->id;
    }
    return sepet::satirEkle(db, islemAdi, *miktar, fiyat, tutar);
}

void hucreDegistir(const QSqlDatabase &db, qint64 satirId, sepet::SepetModeli::Sutun sutun, const QString &metin)
{
    // The text is parsed before the row is read, so bad text throws even for a line that is gone,
    // while a missing line is otherwise ignored.
    const Money deger = sayiOku(metin);
    auto s = sepet::satir(db, satirId);
    if (!s)
        return;
    switch (sutun) {
    case sepet::SepetModeli::Miktar:
        s->miktar = deger;
        break;
    case sepet::SepetModeli::Fiyat:
        s->fiyat = deger;
        break;
    case sepet::SepetModeli::Tutar:
        if (!sinir::sinirda(deger))
            throw Ret(sinir::tavanMesaji(QStringLiteral("Tutar")));
        s->tutar = deger;
        // A zero quantity gives a price of zero instead of dividing by zero. For example, a total
        // of 10 over a quantity of 3 gives a price of 3.3333.
        s->fiyat = s->miktar.isZero() ? Money() : bol(s->tutar, s->miktar);
        break;
    default:
        return;
    }
    if (sutun != sepet::SepetModeli::Tutar)
        s->tutar = satirTutari(s->miktar, s->fiyat);
    else if (!sinir::sinirda(s->fiyat))
        // A total spread over a fraction of one: the price would pass the limit.
        throw Ret(sinir::tavanMesaji(QStringLiteral("Fiyat")));
    sepet::satirYaz(db, s->id, s->miktar, s->fiyat, s->tutar);
}

void fiyatDegistir(const QSqlDatabase &db, qint64 satirId, const QString &metin)
{
    const Money fiyat = sayiOku(metin);
    if (const auto s = sepet::satir(db, satirId))
        sepet::satirYaz(db, s->id, s->miktar, fiyat, satirTutari(s->miktar, fiyat));
}

void miktarDegistir(const QSqlDatabase &db, qint64 satirId, const QString &metin)
{
    const Money miktar = sayiOku(metin);
    if (const auto s = sepet::satir(db, satirId))
        sepet::satirYaz(db, s->id, miktar, s->fiyat, satirTutari(miktar, s->fiyat));
}

void satirSil(const QSqlDatabase &db, qint64 satirId) { sepet::satirSil(db, satirId); }

void belgeIptal(const QSqlDatabase &db) { sepet::bosalt(db); }

Money gosterilenToplam(Money sepetToplami, const QString &indirimMetni, bool *indirimOkunamadi)
{
    const QString t = indirimMetni.trimmed();
    // An empty discount counts as zero and is not flagged; only non-empty text that does not parse
    // sets the flag.
    const auto indirim = t.isEmpty() ? std::optional<Money>(Money()) : Money::parse(t);
    if (indirimOkunamadi)
        *indirimOkunamadi = !indirim.has_value();
    // Shown only: a figure past the limit is shown as it is (held at the ends of 64 bits),
    // and "Kaydet" refuses it.
    const __int128 fark = __int128(sepetToplami.raw()) - indirim.value_or(Money()).raw();
    // A negative discount is not refused here, so it raises the shown figure; denetle refuses it
    // on Kaydet.
    return Money::fromRaw(qint64(std::clamp<__int128>(fark, std::numeric_limits<qint64>::min(),
                                                      std::numeric_limits<qint64>::max())));
}

namespace {
Arama aramaSonucu(const QList<satiscari::Musteri> &l)
{
    Arama a;
    // Only the count decides. Zero rows leave Yok with a default customer, and two or more give
    // Cok without keeping any of them.
    if (l.size() == 1) {
        a.sonuc = Arama::Sonuc::Tek;
        a.musteri = l.first();
    } else if (l.size() > 1) {
        a.sonuc = Arama::Sonuc::Cok;
    }
    return a;
}
} // namespace

// Two rows are enough to tell one customer from several.
Arama adlaAra(const QSqlDatabase &db, const QString &ad)
{
    // An empty name searches nothing and returns Yok.
    if (ad.isEmpty())
        return {};
    return aramaSonucu(satiscari::adlaIlkIki(db, ad));
}

Arama telefonlaAra(const QSqlDatabase &db, const QString &telefon)
{
    if (telefon.isEmpty())
        return {};
    // The 2 caps the rows fetched, as the name search does.
    return aramaSonucu(satiscari::telefonlaAra(db, telefon, 2));
}

std::optional<Secim> musteriSec(const QSqlDatabase &db, qint64 musteriNo)
{
    const auto m = satiscari::bul(db, musteriNo);
    if (!m)
        return std::nullopt;
    Secim s;
    s.musteri = *m;
    s.karaListe = m->karaListede();
    // A blacklisted customer gets no figures loaded, so rakamlar stays default.
    if (!s.karaListe)
        s.rakamlar = satiscari::rakamlar(db, musteriNo);
    return s;
}

QString aramaIgnesi(const QString &text) { return asciiBuyuk(text.trimmed()); }

bool aramayaUyar(const QString &caption, const QString &igne)
{
    // The needle must come from aramaIgnesi. The caption's a–z are raised, so a needle still
    // holding a–z letters cannot match.
    return igne.isEmpty() || asciiBuyuk(caption).contains(igne);
}

} // namespace kasa::siparisgirisi
