/*
 * Date checks for the statement's pickers, the cancelling of a collection or payment, and the
 * workbook export with its file name. The date checks return a Sonuc carrying the refusal and the
 * picker it names instead of throwing. hareketIptal and excelYaz throw Ret.
 */
#include "services/customers/ekstre.h"

#include "core/clock.h"

#include <QDir>
#include <QFileInfo>
#include "services/exchange/xlsx_yazici.h"
#include "services/sonuc.h"
#include "storage/finans.h"
#include "storage/hata.h"
#include "storage/kilit.h"
#include "storage/musteriler.h"
#include "storage/sorgu.h"

namespace kasa::ekstre {

Sonuc<void> tarihleriDenetle(const QDate &bas, const QDate &bit, const QDate &bugun)
{
    using S = Sonuc<void>;
    // Tomorrow is still accepted; only later days are refused. With bugun 10.03, a start of 11.03
    // passes and 12.03 is refused.
    const QDate yarin = bugun.addDays(1);
    if (bas > yarin)
        return S::ret(Mesaj::BaslangicGelecek, Alan::Tarih1);
    if (bit > yarin)
        return S::ret(Mesaj::BitisGelecek, Alan::Tarih2);
    // Checked last: with both dates in range, a start after the end is reported on the end picker.
    if (bas > bit)
        return S::ret(Mesaj::BaslangicSonra, Alan::Tarih2);
    return S();
}

Sonuc<std::optional<cari::Aralik>> raporAraligi(bool basSecili, bool bitSecili, const QDate &bas, const QDate &bit,
                                                const QDate &bugun)
{
    using S = Sonuc<std::optional<cari::Aralik>>;
    if (basSecili && !bitSecili)
        return S::ret(Mesaj::BitisBos);
    if (!basSecili && bitSecili)
        return S::ret(Mesaj::BaslangicBos);
    // Neither date chosen gives no range, meaning the whole account.
    if (!basSecili)
        return S(std::nullopt);
    // A failed date check is passed on unchanged, with its message and picker.
    if (const auto d = tarihleriDenetle(bas, bit, bugun); !d)
        return d.basarisizlik();
    return S(cari::Aralik{bas, bit});
}

qint64 hareketIptal(const QSqlDatabase &db, qint64 hareketNo)
{
    return kilit::yenidenDene([&] {
        Transaction t(db);
        // Another till taking back the same movement waits here, then finds it gone.
        kilit::satir(db, QStringLiteral("cariHareketleri"), QStringLiteral("no"), hareketNo);
        const auto h = cari::oku(db, hareketNo);
        if (!h)
            throw Ret(QStringLiteral("Hareket bulunamadı."));
        const bool tahsilat = h->HareketTipi == cari::Tip::Tahsilat;
        if (!tahsilat && h->HareketTipi != cari::Tip::Odeme)
            throw Ret(Mesaj::SilmeTipi);
        const qint64 musteriNo = h->MusteriNo.toLongLong();
        // The customer row is locked before its balance is read and changed below.
        kilit::musteri(db, musteriNo);

        bool ok = false;
        // SatisNo is parsed as the Finans number. A non-numeric value skips the Finans update, and
        // so does a number with no Finans row; the balance and the movement are still handled.
        const qint64 finansNo = h->SatisNo.toLongLong(&ok);
        if (ok) {
            if (const auto f = finans::oku(db, finansNo)) {
                const QString an = Clock::instance().now().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
                // The field holds 255 characters: the note is cut, never the cancel mark.
                const QString not_ = QString(an + Mesaj::IptalNotu + f->Aciklama).left(255);
                // The balance stored is read before bakiyeyeEkle runs below, so it is the one from
                // before this cancel.
                finans::iptalIsle(db, finansNo, not_, musteriler::bakiye(db, musteriNo).value_or(Money()));
            }
        }
        // A collection with Alacak 100 adds 100 to the balance; a payment with Borc 50 adds -50.
        musteriler::bakiyeyeEkle(db, musteriNo, tahsilat ? h->Alacak : -h->Borc);
        cari::sil(db, hareketNo);
        t.commit();
        return musteriNo;
    });
}

QString yeniDosyaAdi(const QString &klasor, qint64 musteriNo, const QDateTime &an)
{
    const QString kok = QStringLiteral("Cari Hesap Ekstresi %1 ").arg(musteriNo)
                        + an.toString(QStringLiteral("dd.MM.yyyy HH.mm.ss"));
    const QDir d(klasor);
    QString ad = d.filePath(kok + QStringLiteral(".xlsx"));
    // The suffix starts at 2: if the plain name exists, " (2).xlsx" is tried, then " (3).xlsx",
    // until a name is free.
    for (int i = 2; QFileInfo::exists(ad); ++i)
        ad = d.filePath(kok + QStringLiteral(" (%1).xlsx").arg(i));
    return ad;
}

void excelYaz(const QSqlDatabase &db, qint64 musteriNo, const std::optional<cari::Aralik> &aralik, const QString &yol)
{
    // Newest first. The name written next is taken from the last row, and an empty list leaves it
    // blank.
    const QList<cari::Hareket> liste = cari::liste(db, musteriNo, aralik, cari::Sira::TarihYeniIlk);
    XlsxYazici x(yol);
    x.metin(1, 3, QStringLiteral("Müşteri Adı :"));
    if (!liste.isEmpty())
        x.metin(1, 4, liste.last().MusteriAdi);
    const char *basliklar[] = {"Detaylı Tarih", "Hareket Tipi", "İşlem Tipi", "Açıklama",
                               "Alınan(Borç)", "Verilen(Alacak)", "İşlem Tutarı", "Güncel Bakiye"};
    for (int c = 0; c < 8; ++c)
        x.metin(2, c + 1, QString::fromUtf8(basliklar[c]));
    Money alacak, borc, hizmet;
    // Row 3 stays blank and movements start at row 4. The totals go in the row after the last
    // movement, which is row 4 when the list is empty.
    int satir = 4;
    for (const cari::Hareket &h : liste) {
        x.tarihSaat(satir, 1, h.DetayliTarih);
        x.metin(satir, 2, h.HareketTipi);
        x.metin(satir, 3, h.islemTipi);
        x.metin(satir, 4, h.Aciklama);
        x.para(satir, 5, h.Alacak);
        x.para(satir, 6, h.Borc);
        // A missing service amount leaves its cell empty but counts as zero in the total.
        if (h.HizmetTutar)
            x.para(satir, 7, *h.HizmetTutar);
        x.para(satir, 8, h.Bakiye);
        alacak += h.Alacak;
        borc += h.Borc;
        hizmet += h.HizmetTutar.value_or(Money());
        ++satir;
    }
    x.metin(satir, 4, QStringLiteral("TOPLAM :"));
    x.para(satir, 5, alacak);
    x.para(satir, 6, borc);
    x.para(satir, 7, hizmet);
    x.sutunlariSigdir();
    if (QString hata; !x.kapat(&hata))
        throw Ret(hata);
}

} // namespace kasa::ekstre
