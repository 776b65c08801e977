#include "storage/satiscari.h"

#include "core/turkce.h"
#include "storage/lehce.h"
#include "storage/musteriler.h"
#include "storage/ozet.h"
#include "storage/sorgu.h"
#include "storage/tarih.h"

namespace kasa::satiscari {
namespace {
const QString kAlanlar = QStringLiteral("MusteriNo, AdiSoyadi, TelefonNumarasi, BabaAdi, Aciklama, ToplamBorc");

QList<Musteri> okuHepsi(Sorgu &q)
{
    QList<Musteri> out;
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                    q.value(4).toString(), paraOku(q.value(5))});
    return out;
}
} // namespace

QList<Musteri> adlaAra(const QSqlDatabase &db, const QString &ad, int enFazla)
{
    // Both sides upper-cased the Turkish way; the pattern is bound, so a quote is just a letter.
    // A name few customers carry is found through the name indexes and sorted ("|| ''" leaves
    // the name index out); otherwise the name index is walked and the first matches end it.
    const QString buyuk = TurkceBuyukHarf(ad).toUpper();
    const auto d = musteriler::adDaraltmasi(db, buyuk);
    Sorgu q(db, QStringLiteral("SELECT ") + kAlanlar
                    + QStringLiteral(" FROM Musteriler WHERE %1TR_BUYUK(AdiSoyadi) LIKE ? ESCAPE '\\' ORDER BY AdiSoyadi%2, MusteriNo LIMIT ?")
                          .arg(d ? d->kosul + QStringLiteral(" AND ") : QString(), d ? QStringLiteral(" || ''") : QString()));
    for (const QVariant &v : d ? d->degerler : QVariantList())
        q.bind(v);
    q.bind(likeIcerir(buyuk)).bind(enFazla).exec();
    return okuHepsi(q);
}

QList<Musteri> adlaIlkIki(const QSqlDatabase &db, const QString &ad)
{
    // The trigram index gives its rows as it finds them, so the first two matches end the
    // search; counting or sorting every customer of a common name is not needed to know that
    // there are several.  Without a piece of three letters to look up: the ordered search.
    const QString buyuk = TurkceBuyukHarf(ad).toUpper();
    const QString eslesme = ozet::adEslesmesi(buyuk);
    if (eslesme.isEmpty())
        return adlaAra(db, ad, 2);
    // On the server the LIKE itself finds its rows through the trigram index on its expression.
    if (lehce::sunucu(db)) {
        Sorgu q(db, QStringLiteral("SELECT ") + kAlanlar
                        + QStringLiteral(" FROM Musteriler WHERE TR_BUYUK(AdiSoyadi) LIKE ? ESCAPE '\\' LIMIT 2"));
        q.bind(likeIcerir(buyuk)).exec();
        return okuHepsi(q);
    }
    Sorgu q(db, QStringLiteral("SELECT m.MusteriNo, m.AdiSoyadi, m.TelefonNumarasi, m.BabaAdi, m.Aciklama, m.ToplamBorc "
                               "FROM ara_musteri_ad AS a CROSS JOIN Musteriler AS m WHERE ara_musteri_ad MATCH ? "
                               "AND m.MusteriNo = a.rowid AND TR_BUYUK(m.AdiSoyadi) LIKE ? ESCAPE '\\' LIMIT 2"));
    q.bind(eslesme).bind(likeIcerir(buyuk)).exec();
    return okuHepsi(q);
}

QList<Musteri> telefonlaAra(const QSqlDatabase &db, const QString &telefon, int enFazla)
{
    Sorgu q(db, QStringLiteral("SELECT ") + kAlanlar
                    + QStringLiteral(" FROM Musteriler WHERE TelefonNumarasi = ? ORDER BY AdiSoyadi LIMIT ?"));
    q.bindAll({telefon, enFazla}).exec();
    return okuHepsi(q);
}

std::optional<Musteri> bul(const QSqlDatabase &db, qint64 musteriNo)
{
    Sorgu q(db, QStringLiteral("SELECT ") + kAlanlar + QStringLiteral(" FROM Musteriler WHERE MusteriNo = ?"));
    q.bind(musteriNo).exec();
    const auto l = okuHepsi(q);
    if (l.isEmpty())
        return std::nullopt;
    return l.first();
}

Rakamlar rakamlar(const QSqlDatabase &db, qint64 musteriNo)
{
    // MusteriNo is a text field in this table.
    Sorgu q(db, QStringLiteral("SELECT count(*), coalesce(sum(HizmetTutar), 0) FROM cariHareketleri WHERE MusteriNo = ?"));
    q.bind(QString::number(musteriNo)).exec();
    Rakamlar r;
    if (q.next()) {
        r.hareketSayisi = q.value(0).toLongLong();
        r.satisToplami = paraOku(q.value(1));
    }
    return r;
}

std::optional<qint64> adVeTelefonlaBul(const QSqlDatabase &db, const QString &ad, const QString &telefon)
{
    const QVariant v = tekDeger(db,
                                QStringLiteral("SELECT MusteriNo FROM Musteriler WHERE AdiSoyadi = ? AND TelefonNumarasi = ? "
                                               "ORDER BY MusteriNo LIMIT 1"),
                                {ad, telefon});
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

Money borcEkle(const QSqlDatabase &db, qint64 musteriNo, Money tutar)
{
    calistir(db, QStringLiteral("UPDATE Musteriler SET ToplamBorc = coalesce(ToplamBorc, 0) + ? WHERE MusteriNo = ?"),
             {para(tutar), musteriNo});
    return paraOku(tekDeger(db, QStringLiteral("SELECT ToplamBorc FROM Musteriler WHERE MusteriNo = ?"), {musteriNo}));
}

qint64 ekle(const QSqlDatabase &db, const QString &ad, const QString &telefon, Money toplamBorc)
{
    Sorgu q(db, QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi, ToplamBorc) VALUES (?, ?, ?)"));
    q.bindAll({ad, telefon, para(toplamBorc)}).exec();
    return q.lastInsertId();
}

void satisHareketiEkle(const QSqlDatabase &db, const SatisHareketi &h)
{
    const QString no = QString::number(h.hizmetNo);
    calistir(db,
             QStringLiteral("INSERT INTO cariHareketleri (Tarih, DetayliTarih, SatisNo, Borc, HizmetTutar, Alacak, "
                            "islemTipi, HareketTipi, Aciklama, Bakiye, MusteriAdi, MusteriNo, KullaniciTuru, KullaniciAdi) "
                            "VALUES (?, ?, ?, 0, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {tarih::gunDegeri(h.tarih), tarih::anDegeri(h.detayliTarih), no, para(h.hizmetTutar),
              QStringLiteral("İŞLEM"), QStringLiteral("SATIŞ İŞLEM"), QString(no + QStringLiteral(" nolu Hizmet.")),
              para(h.bakiye), h.musteriAdi, QString::number(h.musteriNo), h.kullaniciTuru, h.kullaniciAdi});
}

} // namespace kasa::satiscari
