/*
 * Builds the customer-account documents for the report engine: each function takes a built-in
 * layout by name, binds its data sets under the names that layout uses, and adds the business data
 * under frxDBDatasetureticiler. The three long documents bind a rapor::ParcaliKaynak. It gets the
 * total row count up front and a reader lambda; the lambda is called with the last key seen
 * (invalid on the first call) and a count, and returns rows in the declared field order plus the
 * key of its last row. Those reports are then marked streaming. The receipts instead copy a buffer
 * table's string rows into a VeriTablosu with fields Alan1..AlanN.
 */
#include "services/customers/cari_raporlari.h"

#include "core/ayarlar.h"
#include "report/yazici.h"
#include "services/admin/isyeri.h"
#include "services/sonuc.h"
#include "report/yerlesik.h"
#include "storage/finans.h"
#include "storage/fistamponu.h"
#include "storage/hata.h"
#include "storage/musteriler.h"

namespace kasa::carirapor {

using rapor::Rapor;
using rapor::VeriTablosu;

namespace {
QVariant paraDeger(Money m) { return QVariant::fromValue(m); }
// A missing amount becomes a null QVariant rather than a zero Money, so the field stays empty.
QVariant paraYaDaBos(const std::optional<Money> &m) { return m ? paraDeger(*m) : QVariant(); }

// Field names are the prefix numbered from 1: alanAdlari("Alan", 3) gives Alan1, Alan2, Alan3. An
// n of 0 or less gives an empty list.
QStringList alanAdlari(const char *onEk, int n)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << QString::fromLatin1(onEk) + QString::number(i);
    return out;
}
} // namespace

Rapor musteriBakiyeListesi(const QSqlDatabase &db)
{
    // Every customer, read a part at a time as the pages are laid out: the list is never
    // held whole, and its first page shows without waiting for the rest.
    const QSqlDatabase baglanti = db;
    // The lambda is kept by the report and called after this function returns, so it holds its own
    // copy of the connection handle rather than the caller's reference.
    auto oku = [baglanti](const QVariant &sonNo, int adet) {
        rapor::ParcaliKaynak::Parca p;
        // On the first call sonNo is invalid and std::nullopt is passed. After that, the previous
        // part's last customer number is passed as the point to continue after.
        const auto satirlar = musteriler::bakiyeListesiParcasi(
            baglanti, sonNo.isValid() ? std::optional<qint64>(sonNo.toLongLong()) : std::nullopt, adet);
        for (const musteriler::BakiyeSatiri &m : satirlar)
            p.satirlar.append({m.MusteriNo, m.AdiSoyadi, m.TelefonNumarasi, m.FaturaAdresi, paraYaDaBos(m.ToplamBorc)});
        // The next call continues after this part's last customer number; an empty part sets no
        // key.
        if (!satirlar.isEmpty())
            p.sonAnahtar = satirlar.last().MusteriNo;
        return p;
    };
    auto t = std::make_shared<const rapor::ParcaliKaynak>(
        QStringList{QStringLiteral("MusteriNo"), QStringLiteral("AdiSoyadi"), QStringLiteral("TelefonNumarasi"),
                    QStringLiteral("FaturaAdresi"), QStringLiteral("ToplamBorc")},
        int(musteriler::musteriSayisi(db)), oku);
    Rapor r = rapor::yerlesik::rapor(QStringLiteral("frxReportMusteriler"));
    r.bagla(QStringLiteral("frxDBDatasetMusteriler"), t);
    r.bagla(QStringLiteral("frxDBDatasetureticiler"), isyeri::isletmeVerisi(db));
    r.setAkisli(true);
    return r;
}

Rapor cariHesapEkstresi(const QSqlDatabase &db, qint64 musteriNo, const std::optional<cari::Aralik> &aralik)
{
    // The movements are read a part at a time as the pages are laid out, each part after the
    // last movement of the one before: the statement is never held whole.
    const QSqlDatabase baglanti = db;
    // The range is captured by value, so the caller's optional need not outlive the report.
    auto oku = [baglanti, musteriNo, aralik](const QVariant &sonNo, int adet) {
        rapor::ParcaliKaynak::Parca p;
        const QList<cari::Hareket> hareketler = cari::parca(
            baglanti, musteriNo, aralik, sonNo.isValid() ? std::optional<qint64>(sonNo.toLongLong()) : std::nullopt, adet);
        for (const cari::Hareket &h : hareketler)
            p.satirlar.append({h.Tarih, h.DetayliTarih, h.HareketTipi, h.islemTipi, h.Aciklama, paraDeger(h.Alacak),
                               paraDeger(h.Borc), paraYaDaBos(h.HizmetTutar), paraDeger(h.Bakiye), h.MusteriAdi,
                               h.MusteriNo, h.SatisNo});
        if (!hareketler.isEmpty())
            p.sonAnahtar = hareketler.last().no;
        return p;
    };
    auto t = std::make_shared<const rapor::ParcaliKaynak>(
        QStringList{QStringLiteral("Tarih"), QStringLiteral("DetayliTarih"), QStringLiteral("HareketTipi"),
                    QStringLiteral("islemTipi"), QStringLiteral("Aciklama"), QStringLiteral("Alacak"),
                    QStringLiteral("Borc"), QStringLiteral("HizmetTutar"), QStringLiteral("Bakiye"),
                    QStringLiteral("MusteriAdi"), QStringLiteral("MusteriNo"), QStringLiteral("SatisNo")},
        int(cari::sayi(db, musteriNo, aralik)), oku);
    Rapor r = rapor::yerlesik::rapor(QStringLiteral("frxCariHesapEkstresi"));
    r.bagla(QStringLiteral("frxDBDatasetcarihareketleri"), t);
    r.bagla(QStringLiteral("frxDBDatasetureticiler"), isyeri::isletmeVerisi(db));
    r.setAkisli(true);
    return r;
}

std::optional<Rapor> cariFinans(const QSqlDatabase &db, qint64 musteriNo)
{
    // Counted first: a customer with no records gets nullopt and no report is built. Otherwise the
    // same count becomes the source's total.
    const qint64 sayi = finans::musteriKayitSayisi(db, musteriNo);
    if (sayi == 0)
        return std::nullopt;
    // Read a part at a time as the pages are laid out, like the statement.
    const QSqlDatabase baglanti = db;
    auto oku = [baglanti, musteriNo](const QVariant &sonNo, int adet) {
        rapor::ParcaliKaynak::Parca p;
        const QList<finans::Kayit> kayitlar = finans::musteriKayitParcasi(
            baglanti, musteriNo, sonNo.isValid() ? std::optional<qint64>(sonNo.toLongLong()) : std::nullopt, adet);
        for (const finans::Kayit &k : kayitlar)
            p.satirlar.append({k.FinansNo, k.Tarih, k.islemTipi, k.Aciklama, paraYaDaBos(k.TahsilatMiktari),
                               paraYaDaBos(k.OdemeMiktari), paraDeger(k.bakiye), paraYaDaBos(k.indirim), k.MusteriAdi,
                               k.saat});
        if (!kayitlar.isEmpty())
            p.sonAnahtar = kayitlar.last().FinansNo;
        return p;
    };
    auto t = std::make_shared<const rapor::ParcaliKaynak>(
        QStringList{QStringLiteral("FinansNo"), QStringLiteral("Tarih"), QStringLiteral("islemTipi"),
                    QStringLiteral("Aciklama"), QStringLiteral("TahsilatMiktari"), QStringLiteral("OdemeMiktari"),
                    QStringLiteral("bakiye"), QStringLiteral("indirim"), QStringLiteral("MusteriAdi"),
                    QStringLiteral("saat")},
        int(sayi), oku);
    VeriTablosu m({QStringLiteral("MusteriNo"), QStringLiteral("AdiSoyadi"), QStringLiteral("TelefonNumarasi")});
    // The customer header is a single row. An unknown customer number leaves that table empty, and
    // the report is still returned.
    if (const auto k = musteriler::oku(db, musteriNo))
        m.satirEkle({k->MusteriNo, k->AdiSoyadi, k->TelefonNumarasi});
    Rapor r = rapor::yerlesik::rapor(QStringLiteral("frxCariFinans"));
    r.bagla(QStringLiteral("frxDBDatasetFinans"), t);
    r.bagla(QStringLiteral("frxDBDatasetMusteriler"), std::move(m));
    r.bagla(QStringLiteral("frxDBDatasetureticiler"), isyeri::isletmeVerisi(db));
    r.setAkisli(true);
    return r;
}

void dekontYazdir(const QSqlDatabase &db, const QStringList &alanlar, bool tahsilat, rapor::Yazici &yazici)
{
    // The buffer is emptied however the print ends.  Should that fail too, the next receipt
    // empties it before it writes.
    struct Bosalt {
        const QSqlDatabase &db;
        ~Bosalt()
        {
            try {
                // A VeritabaniHatasi here is swallowed so that no exception leaves the destructor,
                // which may be running while another exception unwinds.
                yedek1::bosalt(db);
            } catch (const VeritabaniHatasi &) {
            }
        }
    } bosalt{db};

    yedek1::yaz(db, alanlar);
    // The receipt reads the buffer as it was written, fields by the names the layout uses.
    VeriTablosu t(alanAdlari("Alan", 12));
    for (const QStringList &satir : yedek1::oku(db)) {
        QVariantList v;
        for (const QString &s : satir)
            v << s;
        t.satirEkle(v);
    }
    Rapor r = rapor::yerlesik::rapor(tahsilat ? QStringLiteral("frxTAHSILAT") : QStringLiteral("frxODEME"));
    r.bagla(QStringLiteral("YEDEK_1"), std::move(t));
    r.bagla(QStringLiteral("frxDBDatasetureticiler"), isyeri::isletmeVerisi(db));
    // The printer name comes from the FisYazicisi setting, trimmed, and one copy is printed. On
    // failure the Ret carries the printer's reason, and the guard still empties the buffer.
    if (QString hata; !yazici.yazdir(r, AyarDeposu::okuMetin(Ayar::FisYazicisi).trimmed(), 1, &hata))
        throw Ret(hata);
}

Rapor siparisFormu(const QSqlDatabase &db, QString *sablonHatasi)
{
    // Ten fields, the same width as the ten-cell row that satisFisiHazirla writes to this buffer.
    VeriTablosu t(alanAdlari("Alan", 10));
    for (const QStringList &satir : fistamponu::satirlar(db)) {
        QVariantList v;
        for (const QString &s : satir)
            v << s;
        t.satirEkle(v);
    }
    Rapor r = rapor::yerlesik::rapor(QStringLiteral("frxUretimHizmetFormu"));
    const QString sablon = AyarDeposu::okuMetin(Ayar::FisTasarim2);
    // A template is loaded only when the setting holds one. A load error goes to sablonHatasi when
    // a pointer is given, and the report is returned either way.
    if (!sablon.isEmpty()) {
        const rapor::SablonSonucu s = r.sablonYukle(sablon);
        if (s.hataVar() && sablonHatasi)
            *sablonHatasi = s.mesaj;
    }
    r.bagla(QStringLiteral("TABLO3"), std::move(t));
    r.bagla(QStringLiteral("frxDBDatasetureticiler"), isyeri::isletmeVerisi(db));
    return r;
}

} // namespace kasa::carirapor
