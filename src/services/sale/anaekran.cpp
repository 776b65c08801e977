/*
 * Serves the sale screen's frame: today's order count and sum as text, the window caption, the
 * quick-button catalogue, and the customer check that throws Ret with a message the screen shows.
 */
#include "services/sale/anaekran.h"

#include "services/sonuc.h"
#include "storage/musteriler.h"
#include "storage/siparisler.h"

namespace kasa::anaekran {

QString gunlukToplamMetni(const QSqlDatabase &db, const QDate &day)
{
    const auto t = siparisler::gunToplami(db, day);
    return QString::number(t.adet) + QStringLiteral(" / ") + t.tutar.toCurrency();
}

QString pencereBasligi(const QString &isletmeAdi) { return isletmeAdi + QStringLiteral("  -  ") + UygulamaBasligi; }

void musteriKontrol(const QSqlDatabase &db, const QString &musteriNoGizli, const QString &adField)
{
    // A number of spaces only counts as no customer picked.
    if (musteriNoGizli.trimmed().isEmpty())
        throw Ret(Mesaj::MusteriSeciniz);
    const auto ad = musteriler::adiSoyadi(db, musteriNoGizli);
    // The name must equal the field's text exactly; a customer that is missing, or whose stored
    // name differs even in case, is refused.
    if (!ad || *ad != adField)
        throw Ret(Mesaj::MusteriyiDogruSeciniz);
}

QList<katalog::Islem> hizliButonlar(const QSqlDatabase &db) { return katalog::sirali(db); }

} // namespace kasa::anaekran
