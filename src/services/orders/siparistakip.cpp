/*
 * Handles orders after they are taken, over the gecmis storage. It covers summary texts, searches,
 * marking an order paid or delivered, cancelling, reprinting a receipt and the day figure.
 * Questions to the user come in through the Onay callback. Cancelling runs in a retried, locked
 * transaction. Reprinting fills a temporary buffer that is emptied again after the preview.
 */
#include "services/orders/siparistakip.h"

#include "core/ayarlar.h"
#include "core/clock.h"
#include "services/sonuc.h"
#include "storage/fistamponu.h"
#include "storage/iptal.h"
#include "storage/kilit.h"
#include "storage/siparisler.h"
#include "storage/sorgu.h"


namespace kasa::siparistakip {

QString fisSayisiMetni(qint64 n) { return QStringLiteral("Fiş Sayısı : ") + QString::number(n); }
QString odenmeyenMetni(Money m) { return QStringLiteral("Ödenmeyen Toplam Tutar : ") + m.toCurrency(); }
QString odenenMetni(Money m) { return QStringLiteral("Ödenen Toplam Tutar : ") + m.toCurrency(); }

std::optional<gecmis::Ozet> ara(const QSqlDatabase &db, const gecmis::Arama &arama)
{
    const gecmis::Ozet o = gecmis::ozet(db, arama);
    // Only receipt-number and telephone searches report "nothing found"; other fields return a
    // summary of zeros.
    const bool bosDurur = arama.alan == gecmis::Arama::Alan::FisNo || arama.alan == gecmis::Arama::Alan::Telefon;
    if (bosDurur && o.fisSayisi == 0)
        return std::nullopt;
    return o;
}

namespace {

bool isaretle(const QSqlDatabase &db, qint64 islemID, const Onay &onay, bool odeme)
{
    const auto s = gecmis::siparis(db, islemID);
    if (!s)
        return false;
    // The flag is checked before asking, so the user is never asked to confirm something already
    // done.
    if ((odeme ? s->paraAlindi : s->teslimat) == 1)
        throw Ret(odeme ? Mesaj::OdemesiZatenYapilmis : Mesaj::TeslimatZatenYapilmis);
    if (!onay(Mesaj::IsaretBasligi, odeme ? Mesaj::OdemeSorusu : Mesaj::TeslimSorusu))
        return false;
    return odeme ? gecmis::odendiYap(db, islemID) : gecmis::teslimEdildiYap(db, islemID);
}

} // namespace

bool odemeYapildi(const QSqlDatabase &db, qint64 islemID, const Onay &onay)
{
    return isaretle(db, islemID, onay, true);
}

bool teslimEdildi(const QSqlDatabase &db, qint64 islemID, const Onay &onay)
{
    return isaretle(db, islemID, onay, false);
}

IptalSonucu iptalEt(const QSqlDatabase &db, qint64 islemID, const Onay &onay)
{
    IptalSonucu r;
    // The question is asked once, before any transaction, so a retry does not ask again.
    if (!onay(Mesaj::IptalBasligi, Mesaj::IptalSorusu))
        return r;
    return kilit::yenidenDene([&] {
        // The result is reset so that a retried attempt does not carry flags over from the failed
        // one.
        r = IptalSonucu{};
        Transaction t(db);
        // Another till cancelling the same order waits here, then finds it gone.
        if (!kilit::satir(db, QStringLiteral("uretim_hizmet"), QStringLiteral("islemID"), islemID))
            return r;
        const auto s = gecmis::siparis(db, islemID);
        if (!s)
            return r;
        bool ok = false;
        const qint64 musteriNo = s->musteriNo.toLongLong(&ok);
        // The customer is locked only when the number is present and numeric. A null or
        // non-numeric musteriNo skips both the lock and the balance step.
        if (ok && !s->musteriNo.isNull())
            kilit::musteri(db, musteriNo);
        // If the copy fails, nothing is committed and iptalEdildi stays false.
        if (!iptal::siparistenKopyala(db, islemID, Clock::instance().today()))
            return r;
        // A customer deleted since the order was taken: the balance step has nothing to lower.
        r.musteriBulundu = ok && !s->musteriNo.isNull() && gecmis::musteriBorcunuDus(db, musteriNo, s->tutar);
        r.hareketSilindi = gecmis::satisHareketiniSil(db, s->hizmetNo);
        gecmis::siparisiSil(db, islemID);
        t.commit();
        // iptalEdildi is set only after the commit has gone through.
        r.iptalEdildi = true;
        return r;
    });
}

bool fisiTekrarYazdir(const QSqlDatabase &db, qint64 islemID, const std::function<void(const FisAyari &)> &onizle)
{
    const auto s = gecmis::siparis(db, islemID);
    if (!s)
        return false;
    {
        // The buffer is filled and committed in its own transaction before the preview reads it.
        Transaction t(db);
        fistamponu::doldur(db, {s->musteriAdi, s->musteriTelefon, QString::number(s->hizmetNo), s->siparisNotu,
                                s->tutar.toPlain(), fistamponu::anMetni(s->verilisTarihi)});
        t.commit();
    }
    // The buffer is emptied again however the preview ends.
    struct Bosalt {
        const QSqlDatabase &db;
        ~Bosalt()
        {
            // A destructor must not let an exception escape, since doing so during unwinding from
            // onizle would terminate the program.
            try {
                fistamponu::bosalt(db);
            } catch (const VeritabaniHatasi &) {
                // The next fill empties it anyway.
            }
        }
    } bosalt{db};
    FisAyari ayar;
    // Both settings are read again on every reprint, so a change takes effect without a restart.
    ayar.sablon = AyarDeposu::okuMetin(Ayar::FisTasarim2);
    ayar.yazici = AyarDeposu::okuMetin(Ayar::FisYazicisi2);
    onizle(ayar);
    return true;
}

QString kapanisGunOzeti(const QSqlDatabase &db, const QDate &gun)
{
    const auto t = siparisler::gunToplami(db, gun);
    // The count comes first, then the sum through toFixed.
    return QString::number(t.adet) + QStringLiteral(" / ") + t.tutar.toFixed();
}

} // namespace kasa::siparistakip
