/*
 * Writes test rows straight into the database the fixture was built on, and reads single values
 * back. siparis() books an order in the sale screen's order: the uretim_hizmet row, then one
 * uretim_hizmette_islemler row per line, then the raised Musteriler.ToplamBorc, and last a
 * cariHareketleri row whose Bakiye is read after the raise. hareket() writes one movement with
 * Bakiye 0 and changes no balance. deger() is the single-value reader behind bakiye(), sayi() and
 * the name lookups. Order numbers come from m_sonSiparis, so they are unique only within one
 * fixture object.
 */
#include "support/cari_fixture.h"

#include "storage/sorgu.h"
#include "storage/tarih.h"

#include <QSqlQuery>

namespace kasa::test {

// A text that does not parse trips the assert in debug builds; otherwise it yields a default
// Money.
Money tl(const char *metin)
{
    const auto m = Money::parse(QString::fromUtf8(metin));
    Q_ASSERT(m);
    return m.value_or(Money());
}

qint64 CariFixture::musteri(const QString &ad, const QString &telefon, const char *bakiye, const QString &babaAdi,
                            const QString &aciklama)
{
    Sorgu q(m_db, QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi, ToplamBorc, BabaAdi, Aciklama) "
                                 "VALUES (?, ?, ?, ?, ?)"));
    // A null `bakiye` binds a typed SQL NULL rather than zero. Null babaAdi and aciklama likewise
    // bind NULL, not an empty string.
    q.bindAll({ad, telefon, bakiye ? para(tl(bakiye)) : QVariant(QMetaType(QMetaType::LongLong)),
               babaAdi.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(babaAdi),
               aciklama.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(aciklama)});
    q.exec();
    // Returns the id that the insert produced.
    return q.lastInsertId();
}

qint64 CariFixture::siparis(qint64 musteriNo, const char *tutar, const QDateTime &an, const QList<Satir> &satirlar,
                            const QString &not_, const char *indirim)
{
    // Pre-increment from 7000000, so the fixture's first order is 7000001 and the next is 7000002.
    const qint64 no = ++m_sonSiparis;
    const Money t = tl(tutar);
    // Name and phone are copied from the customer row, so the customer must already exist. For an
    // unknown number deger() returns an invalid QVariant and both become empty strings.
    const QString ad = deger(QStringLiteral("SELECT AdiSoyadi FROM Musteriler WHERE MusteriNo = ?"), {musteriNo}).toString();
    const QString tel = deger(QStringLiteral("SELECT TelefonNumarasi FROM Musteriler WHERE MusteriNo = ?"), {musteriNo}).toString();
    // VerilisTarihi takes date and time, while TeslimatTarihi and Tarih take only the day.
    // ParaAlindi, Hazir and Teslimat start at 0.
    calistir(m_db,
             QStringLiteral("INSERT INTO uretim_hizmet (MusteriAdi, MusteriTelefon, Tutar, indirim, ParaAlindi, Hazir, "
                            "Teslimat, VerilisTarihi, TeslimatTarihi, MusteriNo, islemTipi, Tarih, HizmetNo, SiparisNotu) "
                            "VALUES (?, ?, ?, ?, 0, 0, 0, ?, ?, ?, 'İŞLEM', ?, ?, ?)"),
             {ad, tel, para(t), para(tl(indirim)), tarih::an(an), tarih::gun(an.date()), musteriNo, tarih::gun(an.date()),
              no, not_});
    for (const Satir &s : satirlar) {
        // Each line's tutar is miktar times fiyat: miktar "2" and fiyat "150" give 300. The lines'
        // sum is not compared with `tutar`.
        const Money m = tl(s.miktar), f = tl(s.fiyat);
        calistir(m_db,
                 QStringLiteral("INSERT INTO uretim_hizmette_islemler (IslemAdi, miktar, fiyat, HizmetNo, tutar, tarih, "
                                "DetayliTarih) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {s.islem, para(m), para(f), no, para(m.times(f)), tarih::gun(an.date()), tarih::an(an)});
    }
    // coalesce lets a customer created with ToplamBorc NULL start from 0, so NULL plus 150 gives
    // 150.
    calistir(m_db, QStringLiteral("UPDATE Musteriler SET ToplamBorc = coalesce(ToplamBorc, 0) + ? WHERE MusteriNo = ?"),
             {para(t), musteriNo});
    // Runs after the UPDATE, so Bakiye includes this order: a customer at 100 with an order of 150
    // gets a movement with Bakiye 250. Borc and Alacak stay 0 and the total goes into HizmetTutar.
    calistir(m_db,
             QStringLiteral("INSERT INTO cariHareketleri (Tarih, HareketTipi, Aciklama, Borc, Alacak, Bakiye, islemTipi, "
                            "MusteriAdi, MusteriNo, SatisNo, DetayliTarih, HizmetTutar) "
                            "VALUES (?, 'SATIŞ İŞLEM', ?, 0, 0, ?, 'İŞLEM', ?, ?, ?, ?, ?)"),
             {tarih::gun(an.date()), QString(QString::number(no) + QStringLiteral(" nolu Hizmet.")), para(bakiye(musteriNo)), ad,
              QString::number(musteriNo), QString::number(no), tarih::an(an), para(t)});
    return no;
}

qint64 CariFixture::hareket(qint64 musteriNo, const QString &tip, const QDate &gun, const char *alacak, const char *borc,
                            const char *hizmetTutar, const QString &aciklama, const QString &satisNo,
                            const QString &musteriAdi)
{
    // Only a null musteriAdi triggers the lookup. An empty but non-null name is written as given,
    // even when it differs from the customer row.
    const QString ad = musteriAdi.isNull()
                           ? deger(QStringLiteral("SELECT AdiSoyadi FROM Musteriler WHERE MusteriNo = ?"), {musteriNo}).toString()
                           : musteriAdi;
    Sorgu q(m_db, QStringLiteral("INSERT INTO cariHareketleri (Tarih, HareketTipi, Aciklama, Borc, Alacak, Bakiye, "
                                 "islemTipi, MusteriAdi, MusteriNo, SatisNo, DetayliTarih, HizmetTutar) "
                                 "VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?)"));
    // islemTipi follows tip: "SATIŞ İŞLEM" gets "İŞLEM", any other type gets "Nakit". The Borc
    // column takes `borc` although it follows `alacak` among the parameters. DetayliTarih is the
    // day at 12:00, and a null hizmetTutar binds NULL.
    q.bindAll({tarih::gun(gun), tip, aciklama, para(tl(borc)), para(tl(alacak)),
               tip == QLatin1String("SATIŞ İŞLEM") ? QStringLiteral("İŞLEM") : QStringLiteral("Nakit"), ad,
               QString::number(musteriNo), satisNo, tarih::an(QDateTime(gun, QTime(12, 0))),
               hizmetTutar ? para(tl(hizmetTutar)) : QVariant(QMetaType(QMetaType::LongLong))});
    q.exec();
    return q.lastInsertId();
}

Money CariFixture::bakiye(qint64 musteriNo) const
{
    // A customer whose ToplamBorc is NULL reads as a balance of 0.
    return paraOku(deger(QStringLiteral("SELECT coalesce(ToplamBorc, 0) FROM Musteriler WHERE MusteriNo = ?"), {musteriNo}));
}

// Binds positionally in list order. Returns the first column of the first row, or an invalid
// QVariant when the query yields no row.
QVariant CariFixture::deger(const QString &sql, const QVariantList &degerler) const
{
    Sorgu q(m_db, sql);
    for (const QVariant &v : degerler)
        q.bind(v);
    q.exec();
    return q.next() ? q.value(0) : QVariant();
}

qint64 CariFixture::sayi(const QString &tablo) const
{
    // Table names come from the tests themselves.
    return deger(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(tablo)).toLongLong();
}

} // namespace kasa::test
