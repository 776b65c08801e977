/*
 * Checks the catalogue window's inputs and writes them through the katalog storage, throwing Ret
 * with a message before any write when a text cannot be read or a price is past the amount limit.
 * Order and price texts go through the same readers for adding and for grid edits, so both accept
 * empty text as no value. The quick-button layout is kept as two integers in the settings store,
 * read with fallbacks and written only after the key is prepared.
 */
#include "services/sale/islemkatalogu.h"

#include "core/ayarlar.h"
#include "core/tutarsiniri.h"
#include "services/sale/siparisgirisi.h"
#include "services/sonuc.h"

namespace kasa::islemkatalogu {
namespace {

// An empty text is stored empty; anything else must read as the field's type.
bool siraOku(const QString &metin, std::optional<int> *out)
{
    // Surrounding spaces are dropped, so " 12 " reads as 12; "12a" fails and leaves *out
    // untouched.
    const QString t = metin.trimmed();
    if (t.isEmpty()) {
        out->reset();
        return true;
    }
    bool ok = false;
    const int n = t.toInt(&ok);
    if (ok)
        *out = n;
    return ok;
}

bool fiyatOku(const QString &metin, std::optional<Money> *out)
{
    // Only the emptiness test trims; the untrimmed text is what Money::parse receives.
    if (metin.trimmed().isEmpty()) {
        out->reset();
        return true;
    }
    *out = Money::parse(metin);
    // False when the parse yields no value; *out is then empty as well.
    return out->has_value();
}

// A price the catalogue may hold: within the amount limit.
void fiyatSiniri(const std::optional<Money> &fiyat)
{
    // An empty price passes: only a stored amount is held to the limit.
    if (fiyat && !sinir::sinirda(*fiyat))
        throw Ret(sinir::tavanMesaji(QStringLiteral("Fiyat")));
}

} // namespace

void ekle(const QSqlDatabase &db, const QString &ad, const QString &siraMetni, const QString &fiyatMetni, bool dusme)
{
    std::optional<int> sira;
    std::optional<Money> fiyat;
    if (!siraOku(siraMetni, &sira))
        throw Ret(siparisgirisi::Mesaj::gecersizSayi(siraMetni));
    if (!fiyatOku(fiyatMetni, &fiyat))
        throw Ret(siparisgirisi::Mesaj::gecersizSayi(fiyatMetni));
    fiyatSiniri(fiyat);
    // Every check above has run by now, so a refused input writes nothing to the catalogue.
    katalog::ekle(db, ad, sira, fiyat, Money::fromUnits(dusme ? 0 : 1));
}

void sil(const QSqlDatabase &db, qint64 no) { katalog::sil(db, no); }

void hucreDegistir(const QSqlDatabase &db, qint64 no, katalog::KatalogModeli::Sutun sutun, const QString &metin)
{
    switch (sutun) {
    case katalog::KatalogModeli::Sira: {
        std::optional<int> sira;
        if (!siraOku(metin, &sira))
            throw Ret(siparisgirisi::Mesaj::gecersizSayi(metin));
        // An empty text clears the order rather than being refused.
        katalog::siraYaz(db, no, sira);
        break;
    }
    case katalog::KatalogModeli::Ad:
        katalog::adYaz(db, no, metin);
        break;
    case katalog::KatalogModeli::Fiyat: {
        std::optional<Money> fiyat;
        if (!fiyatOku(metin, &fiyat))
            throw Ret(siparisgirisi::Mesaj::gecersizSayi(metin));
        fiyatSiniri(fiyat);
        katalog::fiyatYaz(db, no, fiyat);
        break;
    }
    default:
        // Other columns are ignored without a message.
        break;
    }
}

Yerlesim yerlesimOku()
{
    const AyarTamsayi s = AyarDeposu::okuTamsayi(Ayar::HizliButonlarSutunSayisi, Ayar::VarsayilanSutunSayisi);
    const AyarTamsayi y = AyarDeposu::okuTamsayi(Ayar::HizliButonlarYaziBoyutu, Ayar::VarsayilanYaziBoyutu);
    // A value the store reports as not ok falls back to the default even though it was read.
    return {s.ok() ? s.value : Ayar::VarsayilanSutunSayisi, y.ok() ? y.value : Ayar::VarsayilanYaziBoyutu};
}

// Example: 0 or -3 gives 1, so the division by the column count never divides by zero or a
// negative.
int etkinSutunSayisi(int sutun) { return sutun < 1 ? 1 : sutun; }

void yerlesimKaydet(const QString &sutunMetni, const QString &yaziMetni)
{
    bool ok = false;
    // " 4 " stores 4; "abc" or an empty text stores the default.
    int sutun = sutunMetni.trimmed().toInt(&ok);
    if (!ok)
        sutun = Ayar::VarsayilanSutunSayisi;
    int yazi = yaziMetni.trimmed().toInt(&ok);
    if (!ok)
        yazi = Ayar::VarsayilanYaziBoyutu;

    QString hata;
    // Short-circuit order: a key that cannot be prepared writes nothing; if the column write fails
    // the size is not tried, and if the size write fails the column count is already stored.
    if (!AyarDeposu::anahtariHazirla(&hata) || !AyarDeposu::yazTamsayi(Ayar::HizliButonlarSutunSayisi, sutun, &hata)
        || !AyarDeposu::yazTamsayi(Ayar::HizliButonlarYaziBoyutu, yazi, &hata))
        throw Ret(Mesaj::AnahtarAcilamadi + hata);
}

} // namespace kasa::islemkatalogu
