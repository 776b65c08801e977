/*
 * Writes test customers and orders straight into the tables and reads back balances and row
 * counts. siparisEkle finds or makes the customer by name and telephone and raises their
 * ToplamBorc. In one transaction it then writes the order row, optionally its sale movement
 * carrying the new balance, and its lines.
 */
#include "support/siparis_fixture.h"

#include "storage/sorgu.h"
#include "storage/tarih.h"

namespace kasa::test {

qint64 musteriEkle(const QSqlDatabase &db, const QString &ad, const QString &telefon, Money borc)
{
    Sorgu q(db, QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi, ToplamBorc) VALUES (?, ?, ?)"));
    q.bindAll({ad, telefon, para(borc)}).exec();
    return q.lastInsertId();
}

std::optional<Money> musteriBorcu(const QSqlDatabase &db, qint64 musteriNo)
{
    Sorgu q(db, QStringLiteral("SELECT ToplamBorc FROM Musteriler WHERE MusteriNo = ?"));
    q.bind(musteriNo).exec();
    if (!q.next())
        return std::nullopt;
    return paraOku(q.value(0));
}

qint64 say(const QSqlDatabase &db, const QString &fromWhere, std::initializer_list<QVariant> binds)
{
    return tekDeger(db, QStringLiteral("SELECT count(*) ") + fromWhere, binds).toLongLong();
}

EklenenSiparis siparisEkle(const QSqlDatabase &db, const SiparisOrnegi &o)
{
    const QDateTime verilis = o.verilis.isValid() ? o.verilis : QDateTime(QDate(2025, 6, 12), QTime(10, 0));
    const QDate teslim = o.teslimatTarihi.isValid() ? o.teslimatTarihi : verilis.date().addDays(1);
    EklenenSiparis e;
    e.hizmetNo = o.hizmetNo;
    if (!e.hizmetNo) {
        const QVariant enBuyuk = tekDeger(db, QStringLiteral("SELECT max(HizmetNo) FROM uretim_hizmet"));
        // The next number after the largest one, e.g. 7000004 gives 7000005, or 7000001 on an
        // empty table.
        e.hizmetNo = enBuyuk.isNull() ? 7000001 : enBuyuk.toLongLong() + 1;
    }

    // The commit is reached only after every write below.
    Transaction t(db);
    // With a given musteriNo, Musteriler is untouched and the movement's Bakiye is just the order
    // amount.
    Money bakiye = o.tutar;
    if (o.musteriNo) {
        e.musteriNo = *o.musteriNo;
    } else {
        Sorgu bul(db, QStringLiteral("SELECT MusteriNo, ToplamBorc FROM Musteriler WHERE AdiSoyadi = ? "
                                     "AND TelefonNumarasi = ? ORDER BY MusteriNo LIMIT 1"));
        bul.bindAll({o.ad, o.telefon}).exec();
        if (bul.next()) {
            e.musteriNo = bul.value(0).toLongLong();
            // The lowest-numbered match takes the amount on top of its debt, e.g. 250 + 100 = 350,
            // and the movement's Bakiye shows it.
            bakiye = paraOku(bul.value(1)) + o.tutar;
            calistir(db, QStringLiteral("UPDATE Musteriler SET ToplamBorc = ? WHERE MusteriNo = ?"),
                     {para(bakiye), e.musteriNo});
        } else {
            // A new customer starts with the order amount as debt.
            e.musteriNo = musteriEkle(db, o.ad, o.telefon, o.tutar);
        }
    }

    Sorgu s(db, QStringLiteral("INSERT INTO uretim_hizmet (SiparisNotu, HizmetNo, MusteriNo, MusteriAdi, MusteriTelefon, "
                               "Tutar, indirim, ParaAlindi, islemTipi, Hazir, Teslimat, VerilisTarihi, Tarih, "
                               "TeslimatTarihi, TamamlamaTarihi, KullaniciAdi, SMS) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // TamamlamaTarihi is set one year after the order day.
    s.bindAll({o.not_, e.hizmetNo, e.musteriNo, o.ad, o.telefon, para(o.tutar), para(o.indirim), o.paraAlindi,
               QStringLiteral("İŞLEM"), o.hazir, o.teslimat, tarih::an(verilis), tarih::gun(verilis.date()),
               tarih::gun(teslim), tarih::gun(verilis.date().addDays(365)), QString(), 0})
        .exec();
    e.islemID = s.lastInsertId();

    if (o.hareket)
        calistir(db,
                 QStringLiteral("INSERT INTO cariHareketleri (Tarih, DetayliTarih, SatisNo, Borc, HizmetTutar, Alacak, "
                                "islemTipi, HareketTipi, Aciklama, Bakiye, MusteriAdi, MusteriNo, KullaniciTuru, "
                                "KullaniciAdi) VALUES (?, ?, ?, 0, ?, 0, ?, ?, ?, ?, ?, ?, '', '')"),
                 {tarih::gun(verilis.date()), tarih::an(verilis), QString::number(e.hizmetNo), para(o.tutar),
                  QStringLiteral("İŞLEM"), QStringLiteral("SATIŞ İŞLEM"),
                  QString(QString::number(e.hizmetNo) + QStringLiteral(" nolu Hizmet.")), para(bakiye), o.ad,
                  QString::number(e.musteriNo)});

    for (const SiparisSatiri &l : o.satirlar)
        calistir(db,
                 QStringLiteral("INSERT INTO uretim_hizmette_islemler (HizmetNo, IslemAdi, fiyat, miktar, tutar, tarih, "
                                "DetayliTarih) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {e.hizmetNo, l.islemAdi, para(l.fiyat), para(l.miktar), para(l.miktar.times(l.fiyat)),
                  tarih::gun(verilis.date()), tarih::an(verilis)});
    t.commit();
    return e;
}

} // namespace kasa::test
