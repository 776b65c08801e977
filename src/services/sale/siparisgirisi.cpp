#include "services/sale/siparisgirisi.h"

#include "storage/katalog.h"

namespace kasa::siparisgirisi {
namespace {

// a / b to four decimals, half away from zero.
Money bol(Money a, Money b)
{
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

qint64 hizliButon(const QSqlDatabase &db, qint64 islemNo, const QString &islemAdi, const QString &miktarMetni)
{
    const auto islem = katalog::bul(db, islemNo);
    if (!islem)
        return 0;
    const Money q = Money::parse(miktarMetni).value_or(Money());
    if (auto s = sepet::adlaBul(db, islemAdi)) {
        const Money miktar = s->miktar + q;
        sepet::satirYaz(db, s->id, miktar, s->fiyat, s->fiyat.times(miktar));
        return s->id;
    }
    return sepet::satirEkle(db, islemAdi, q, islem->fiyat, q.times(islem->fiyat));
}

std::optional<QString> hucreDegistir(const QSqlDatabase &db, qint64 satirId, sepet::SepetModeli::Sutun sutun,
                                     const QString &metin)
{
    const auto deger = Money::parse(metin);
    if (!deger)
        return Mesaj::gecersizSayi(metin);
    auto s = sepet::satir(db, satirId);
    if (!s)
        return std::nullopt;
    switch (sutun) {
    case sepet::SepetModeli::Miktar:
        s->miktar = *deger;
        s->tutar = s->miktar.times(s->fiyat);
        break;
    case sepet::SepetModeli::Fiyat:
        s->fiyat = *deger;
        s->tutar = s->miktar.times(s->fiyat);
        break;
    case sepet::SepetModeli::Tutar:
        s->tutar = *deger;
        s->fiyat = s->miktar.isZero() ? Money() : bol(s->tutar, s->miktar);
        break;
    default:
        return std::nullopt;
    }
    sepet::satirYaz(db, s->id, s->miktar, s->fiyat, s->tutar);
    return std::nullopt;
}

std::optional<QString> fiyatDegistir(const QSqlDatabase &db, qint64 satirId, const QString &metin)
{
    const auto fiyat = Money::parse(metin);
    if (!fiyat)
        return Mesaj::gecersizSayi(metin);
    if (const auto s = sepet::satir(db, satirId))
        sepet::satirYaz(db, s->id, s->miktar, *fiyat, fiyat->times(s->miktar));
    return std::nullopt;
}

std::optional<QString> miktarDegistir(const QSqlDatabase &db, qint64 satirId, const QString &metin)
{
    const auto miktar = Money::parse(metin);
    if (!miktar)
        return Mesaj::gecersizSayi(metin);
    if (const auto s = sepet::satir(db, satirId))
        sepet::satirYaz(db, s->id, *miktar, s->fiyat, miktar->times(s->fiyat));
    return std::nullopt;
}

void satirSil(const QSqlDatabase &db, qint64 satirId) { sepet::satirSil(db, satirId); }

void belgeIptal(const QSqlDatabase &db) { sepet::bosalt(db); }

Money gosterilenToplam(Money sepetToplami, const QString &indirimMetni, bool *indirimOkunamadi)
{
    const QString t = indirimMetni.trimmed();
    const auto indirim = t.isEmpty() ? std::optional<Money>(Money()) : Money::parse(t);
    if (indirimOkunamadi)
        *indirimOkunamadi = !indirim.has_value();
    return sepetToplami - indirim.value_or(Money());
}

namespace {
Arama aramaSonucu(const QList<satiscari::Musteri> &l)
{
    Arama a;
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
    if (ad.isEmpty())
        return {};
    return aramaSonucu(satiscari::adlaAra(db, ad, 2));
}

Arama telefonlaAra(const QSqlDatabase &db, const QString &telefon)
{
    if (telefon.isEmpty())
        return {};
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
    if (!s.karaListe)
        s.rakamlar = satiscari::rakamlar(db, musteriNo);
    return s;
}

QString aramaIgnesi(const QString &text) { return asciiBuyuk(text.trimmed()); }

bool aramayaUyar(const QString &caption, const QString &igne)
{
    return igne.isEmpty() || asciiBuyuk(caption).contains(igne);
}

} // namespace kasa::siparisgirisi
