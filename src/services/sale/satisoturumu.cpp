/*
 * Keeps the counter's sale state and runs each counter operation on it through the siparisgirisi,
 * siparistamamla, siparisfisi and anaekran helpers, most of them wrapped in dene, whose Sonuc goes
 * back to the caller. The basket total is held twice, as the sum read from the table and as the
 * shown text after the discount, so every basket write is followed by sepetiOku or toplamiYaz to
 * keep them in step. Each change is announced through degisti with only the affected Bolum flags.
 * A sale ends in tamamla, which stores the order, prints its two receipts and resets the document
 * through belgeIptal.
 */
#include "services/sale/satisoturumu.h"

#include "core/clock.h"
#include "core/turkce.h"
#include "report/rapor.h"
#include "report/yazici.h"
#include "report/yerlesik.h"
#include "services/orders/siparistakip.h"
#include "services/sale/anaekran.h"
#include "services/sale/siparisfisi.h"
#include "services/sale/siparisgirisi.h"

namespace kasa::satis {

// The delivery date starts as today; the basket model is parented to this object, and the two
// receipt reports start from built-in templates named here.
SatisOturumu::SatisOturumu(const QSqlDatabase &db, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_teslim(Clock::instance().today())
    , m_sepet(new sepet::SepetModeli(db, this))
    , m_fis1(std::make_unique<rapor::Rapor>(rapor::yerlesik::rapor(QStringLiteral("frxUretimHizmetFormu"))))
    , m_fis2(std::make_unique<rapor::Rapor>(rapor::yerlesik::rapor(QStringLiteral("frxUretimHizmetFormu2"))))
{
}

SatisOturumu::~SatisOturumu() = default;

Sonuc<void> SatisOturumu::yukle()
{
    const Sonuc<void> r = dene([this] { sepetiOku(); });
    // The basket part is announced even when reading failed, so the view redraws what it has;
    // today's figure is read only after a successful read.
    emit degisti(Sepet);
    if (!r)
        return r;
    return gunlukToplamiGuncelle();
}

// ---- Fields ----

void SatisOturumu::setAd(const QString &ad)
{
    // Compared after upper-casing, so retyping the same name in lower case announces no change.
    const QString u = TurkceBuyukHarf(ad);
    if (u == m_ad)
        return;
    m_ad = u;
    emit degisti(Cari);
}

void SatisOturumu::setTelefon(const QString &telefon)
{
    if (telefon == m_telefon)
        return;
    m_telefon = telefon;
    emit degisti(Cari);
}

Sonuc<void> SatisOturumu::setIndirim(const QString &indirim)
{
    if (indirim == m_indirim)
        return {};
    m_indirim = indirim;
    bool okunamadi = false;
    // Called only for its flag; on a refusal toplamiYaz is skipped, so the shown total keeps its
    // previous value.
    siparisgirisi::gosterilenToplam(m_sepetToplami, m_indirim, &okunamadi);
    if (okunamadi) {
        emit degisti(Alanlar);
        return Sonuc<void>::ret(siparisgirisi::Mesaj::gecersizSayi(indirim));
    }
    toplamiYaz();
    emit degisti(Alanlar | Sepet);
    return {};
}

void SatisOturumu::setSiparisNotu(const QString &not_)
{
    const QString u = TurkceBuyukHarf(not_);
    if (u == m_not)
        return;
    m_not = u;
    emit degisti(Alanlar);
}

void SatisOturumu::setTeslimTarihi(const QDate &tarih)
{
    if (tarih == m_teslim)
        return;
    m_teslim = tarih;
    emit degisti(Alanlar);
}

void SatisOturumu::setMiktarMetni(const QString &miktar)
{
    if (miktar == m_miktar)
        return;
    m_miktar = miktar;
    emit degisti(Alanlar);
}

void SatisOturumu::setKullanici(const Kullanici &k)
{
    m_kullanici = k;
    emit degisti(Alanlar);
}

// ---- Basket ----

void SatisOturumu::sepetiOku()
{
    // The model is refreshed first, then the sum is read and the shown total rebuilt from it.
    m_sepet->yenile();
    m_sepetToplami = sepet::toplam(m_db);
    toplamiYaz();
}

// The shown total is the basket's sum less the discount; a discount that cannot be read
// subtracts nothing here (typed, it was refused by setIndirim).
void SatisOturumu::toplamiYaz()
{
    m_toplamMetni = siparisgirisi::gosterilenToplam(m_sepetToplami, m_indirim).toCurrency();
}

Sonuc<qint64> SatisOturumu::hizliButon(qint64 islemNo, const QString &islemAdi)
{
    const Sonuc<qint64> r = dene([&] {
        // The quantity goes as the typed text; the helper turns it into a number.
        const qint64 id = siparisgirisi::hizliButon(m_db, islemNo, islemAdi, m_miktar);
        sepetiOku();
        return id;
    });
    // The next press counts one again, whatever came of this one.
    m_miktar = QStringLiteral("1");
    emit degisti(Sepet | Alanlar);
    return r;
}

Sonuc<void> SatisOturumu::satirSil(qint64 satirId)
{
    // An empty basket, not a zero total: a line worth 0 can still be deleted.
    if (m_sepet->rowCount() == 0)
        return Sonuc<void>::ret(siparisgirisi::Mesaj::ListeBos);
    // An id of 0 means no line was chosen.
    if (satirId == 0)
        return {};
    const Sonuc<void> r = dene([&] {
        siparisgirisi::satirSil(m_db, satirId);
        sepetiOku();
    });
    emit degisti(Sepet);
    return r;
}

Sonuc<void> SatisOturumu::tutarGirisiAc(qint64 satirId, TutarGirisi::Tur tur)
{
    if (m_sepet->rowCount() == 0)
        return Sonuc<void>::ret(siparisgirisi::Mesaj::OnceIslemSeciniz);
    // No line chosen: the last one.
    int row = m_sepet->satirBul(satirId);
    if (row < 0)
        row = m_sepet->rowCount() - 1;
    const sepet::Satir &s = m_sepet->satirlar().at(row);
    // A snapshot of the line as it is now, with the total shown at this moment, for the keypad to
    // display.
    m_tutarGirisi = TutarGirisi{tur, s.id, s.fiyat, s.miktar, m_toplamMetni};
    emit degisti(Tus);
    return {};
}

Sonuc<void> SatisOturumu::tutarGirisiUygula(const QString &metin)
{
    if (!m_tutarGirisi)
        return {};
    // Dots are dropped before parsing, so "1.234,50" becomes "1234,50".
    const QString v = QString(metin).remove(QLatin1Char('.'));
    const TutarGirisi g = *m_tutarGirisi;
    const Sonuc<void> r = dene([&] {
        if (g.tur == TutarGirisi::Tur::Fiyat)
            siparisgirisi::fiyatDegistir(m_db, g.satirId, v);
        else
            siparisgirisi::miktarDegistir(m_db, g.satirId, v);
        sepetiOku();
    });
    // Refused: the line keeps waiting for a value that can be read.
    if (!r)
        return r;
    // Cleared only after a value was applied, so a failure keeps the keypad bound to the same
    // line.
    m_tutarGirisi.reset();
    emit degisti(Sepet | Tus);
    return r;
}

void SatisOturumu::tutarGirisiKapat()
{
    if (!m_tutarGirisi)
        return;
    m_tutarGirisi.reset();
    emit degisti(Tus);
}

Sonuc<void> SatisOturumu::hucreDegistir(qint64 satirId, sepet::SepetModeli::Sutun sutun, const QString &metin)
{
    const Sonuc<void> r = dene([&] {
        siparisgirisi::hucreDegistir(m_db, satirId, sutun, metin);
        // The grid model reads the line back itself; only the sum changes here.
        m_sepetToplami = sepet::toplam(m_db);
        toplamiYaz();
    });
    if (r)
        emit degisti(Sepet);
    return r;
}

// Emits nothing itself, and leaves the user, the last order and the basket table alone; callers
// clear the basket and announce the change.
void SatisOturumu::yeniBelge()
{
    m_ad.clear();
    m_telefon = QStringLiteral("05");
    m_secili.reset();
    m_indirim.clear();
    m_not.clear();
    m_teslim = Clock::instance().today();
    m_miktar = QStringLiteral("1");
    m_tutarGirisi.reset();
}

Sonuc<void> SatisOturumu::belgeIptal()
{
    Sonuc<void> r = dene([this] { siparisgirisi::belgeIptal(m_db); });
    // The fields are reset only after the database emptied the basket, so a failed cancel keeps
    // the document as it was.
    if (!r)
        return r;
    yeniBelge();
    r = dene([this] { sepetiOku(); });
    // All four parts are announced even when rereading the basket failed, since the fields have
    // already changed.
    emit degisti(Cari | Sepet | Alanlar | Tus);
    if (!r)
        return r;
    return gunlukToplamiGuncelle();
}

// ---- Customer ----

Sonuc<void> SatisOturumu::musteriSec(qint64 musteriNo, bool sabitBicim)
{
    const auto s = dene([&] { return siparisgirisi::musteriSec(m_db, musteriNo); });
    if (!s)
        return s.basarisizlik();
    // The customer was not found: an empty message, a refusal the screen does not show.
    if (!*s)
        return Sonuc<void>::ret(QString());
    const siparisgirisi::Secim &secim = **s;
    if (secim.karaListe) {
        // Only the name is cleared; the telephone and any earlier picked customer stay.
        m_ad.clear();
        emit degisti(Cari);
        return Sonuc<void>::ret(siparisgirisi::Mesaj::KaraListe);
    }
    m_ad = TurkceBuyukHarf(secim.musteri.adiSoyadi);
    m_telefon = secim.musteri.telefon;
    m_secili = SeciliMusteri{secim.musteri.no, secim.musteri.aciklama, secim.rakamlar, sabitBicim};
    emit degisti(Cari);
    return {};
}

Sonuc<void> SatisOturumu::adlaAra()
{
    if (m_ad.isEmpty())
        return {};
    const auto a = dene([&] { return siparisgirisi::adlaAra(m_db, m_ad); });
    if (!a)
        return a.basarisizlik();
    // A name match is picked with sabitBicim false, a telephone match with true; no match returns
    // success with nothing changed.
    if (a->sonuc == siparisgirisi::Arama::Sonuc::Cok)
        emit musteriListesiIstendi(m_ad, QString());
    else if (a->sonuc == siparisgirisi::Arama::Sonuc::Tek)
        return musteriSec(a->musteri.no, false);
    return {};
}

Sonuc<void> SatisOturumu::telefonlaAra()
{
    if (m_telefon.isEmpty())
        return {};
    const auto a = dene([&] { return siparisgirisi::telefonlaAra(m_db, m_telefon); });
    if (!a)
        return a.basarisizlik();
    if (a->sonuc == siparisgirisi::Arama::Sonuc::Cok)
        emit musteriListesiIstendi(QString(), m_telefon);
    else if (a->sonuc == siparisgirisi::Arama::Sonuc::Tek)
        return musteriSec(a->musteri.no, true);
    return {};
}

Sonuc<void> SatisOturumu::musteriKontrol() const
{
    return dene([this] {
        // With no customer picked an empty number goes in, which the check refuses with
        // Mesaj::MusteriSeciniz.
        anaekran::musteriKontrol(m_db, m_secili ? QString::number(m_secili->no) : QString(), m_ad);
    });
}

// ---- Completing ----

Sonuc<void> SatisOturumu::tamamla(QObject *onizlemeSahibi)
{
    siparistamamla::Girdi g;
    g.ad = m_ad;
    g.telefon = m_telefon;
    g.toplamMetni = m_toplamMetni;
    g.indirimMetni = m_indirim;
    g.siparisNotu = m_not;
    g.teslimTarihi = m_teslim;
    g.kullaniciAdi = m_kullanici.ad;
    g.kullaniciTipi = m_kullanici.tip;
    const auto r = siparistamamla::tamamla(m_db, g);
    // A refused check or a failed store returns here, before any state is changed.
    if (!r)
        return r.basarisizlik();
    m_sonSiparis = *r;
    // The order is stored: its receipts, then a new document.
    emit kaydedildi(m_sonSiparis.hizmetNo);
    fisleriBas(onizlemeSahibi);
    // The result of the whole operation is that of the reset, which also rereads today's figure.
    return belgeIptal();
}

// After an order: the first form, then the second, each per its own settings.
void SatisOturumu::fisleriBas(QObject *onizlemeSahibi)
{
    // Without a printer nothing is printed or previewed, and nothing is said.
    if (!m_yazici)
        return;
    QStringList mesajlar;
    // A template that cannot be read is said before its preview, which shows the built-in layout.
    const auto once = [this](const QString &m) { emit bildirim(m); };
    // A database fault in the first form skips the second; the messages gathered before it are
    // still announced below, after the template messages sent at once through `once`.
    try {
        mesajlar << siparisfisi::tamamlamaFisi(*m_yazici, *m_fis1, m_db, siparistamamla::birinciFisAyari(),
                                               onizlemeSahibi, once);
        mesajlar << siparisfisi::tamamlamaFisi(*m_yazici, *m_fis2, m_db, siparistamamla::ikinciFisAyari(),
                                               onizlemeSahibi, once);
    } catch (const VeritabaniHatasi &e) {
        mesajlar << siparistamamla::Mesaj::VeritabaniHatasi + e.mesaj();
    }
    for (const QString &m : std::as_const(mesajlar))
        emit bildirim(m);
}

Sonuc<void> SatisOturumu::sonFisiYazdir()
{
    if (!m_yazici)
        return {};
    const auto r = dene([this] { return siparisfisi::sonFis(*m_yazici, *m_fis1, *m_fis2, m_db); });
    // A database fault gets the completion screen's prefix; other failures go back as they are.
    if (r.veritabaniHatasi())
        return Sonuc<void>::veritabani(siparistamamla::Mesaj::VeritabaniHatasi + r.mesaj());
    if (!r)
        return r.basarisizlik();
    for (const QString &m : *r)
        emit bildirim(m);
    return {};
}

Sonuc<void> SatisOturumu::gunlukToplamiGuncelle(GunBicimi bicim)
{
    const QDate bugun = Clock::instance().today();
    const Sonuc<void> r = dene([&] {
        // Para gives "N / total" in currency format; Sabit uses the order history's closing
        // summary for the same day.
        m_gunluk = bicim == GunBicimi::Para ? anaekran::gunlukToplamMetni(m_db, bugun)
                                            : siparistakip::kapanisGunOzeti(m_db, bugun);
    });
    // The figure is announced only when it was read; on a failure the previous text stays.
    if (r)
        emit degisti(Gunluk);
    return r;
}

} // namespace kasa::satis
