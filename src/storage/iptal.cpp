#include "storage/iptal.h"

#include "core/turkce.h"
#include "storage/lehce.h"
#include "storage/ozet.h"
#include "storage/sorgu.h"
#include "storage/tarih.h"

namespace kasa::iptal {

std::optional<qint64> siparistenKopyala(const QSqlDatabase &db, qint64 islemID, const QDate &iptalGunu)
{
    Sorgu q(db, QStringLiteral(
                    "INSERT INTO uretim_hizmet_iptal (MusteriAdi, MusteriTelefon, TeslimatTarihi, HizmetNo, ParaAlindi, "
                    "Tutar, indirim, Hazir, Teslimat, VerilisTarihi, TamamlamaTarihi, KullaniciAdi, SMS, MusteriNo, "
                    "islemTipi, Tarih, nakit, kart, borc, \"İptal_Tarihi\") "
                    "SELECT MusteriAdi, MusteriTelefon, TeslimatTarihi, HizmetNo, ParaAlindi, Tutar, indirim, Hazir, "
                    "Teslimat, VerilisTarihi, TamamlamaTarihi, KullaniciAdi, SMS, MusteriNo, islemTipi, Tarih, nakit, "
                    "kart, borc, ? FROM uretim_hizmet WHERE islemID = ?"));
    q.bindAll({tarih::gun(iptalGunu), islemID}).exec();
    // On the server the INSERT returns the new row's number (and the driver, reading rows one
    // at a time, counts no affected rows): a number means a row was copied.
    if (lehce::sunucu(db) ? q.lastInsertId() <= 0 : q.rowsAffected() <= 0)
        return std::nullopt;
    return q.lastInsertId();
}

IptalModeli::IptalModeli(const QSqlDatabase &db, QObject *parent)
    : ListeModeli(db, QStringLiteral("uretim_hizmet_iptal"),
                  {{QStringLiteral("VerilisTarihi"), QStringLiteral("Tarih"), Bicim::TarihSaat},
                   {QStringLiteral("MusteriAdi"), QStringLiteral("Müşteri Adı")},
                   {QStringLiteral("MusteriTelefon"), QStringLiteral("Telefon")},
                   {QStringLiteral("SiparisNotu"), QStringLiteral("Siparis Notu")}},
                  {QStringLiteral("islemID"), QStringLiteral("HizmetNo"), QStringLiteral("İptal_Tarihi")}, QString(),
                  parent)
{
}

void IptalModeli::goster(const Arama &arama, const std::optional<TarihAraligi> &aralik)
{
    QStringList parts;
    QVariantList values;
    QString orderBy;
    switch (arama.alan) {
    case Arama::Alan::Hepsi:
        orderBy = QStringLiteral("\"İptal_Tarihi\" DESC, islemID DESC");
        break;
    case Arama::Alan::FisNo:
        parts << QStringLiteral("CAST(HizmetNo AS TEXT) LIKE ? ESCAPE '\\'");
        values << likeIcerir(arama.metin);
        orderBy = QStringLiteral("HizmetNo, islemID");
        break;
    case Arama::Alan::Telefon:
        parts << QStringLiteral("MusteriTelefon LIKE ? ESCAPE '\\'");
        values << likeIcerir(arama.metin);
        orderBy = QStringLiteral("MusteriTelefon, islemID");
        break;
    case Arama::Alan::MusteriAdi: {
        // Each word is a bound value; a text of blanks only gives no condition and lists all.
        // On SQLite the few names holding the words' pieces (their own trigram index), each
        // tested by the words' LIKEs; else every distinct name of the cancelled orders.  Then
        // the orders found by index.
        const QString eslesme = lehce::sunucu(db()) ? QString() : ozet::iptalAdEslesmesi(arama.metin);
        if (!eslesme.isEmpty()) {
            const AramaKosulu n = AramaKosuluGetir(arama.metin, QStringLiteral("n.Ad"));
            parts << QStringLiteral("MusteriAdi IN (SELECT n.Ad FROM iptal_ad_no AS n WHERE n.No IN "
                                    "(SELECT rowid FROM ara_iptal_adlari WHERE ara_iptal_adlari MATCH ?) AND %1)")
                         .arg(n.condition);
            values << eslesme << n.values;
        } else if (const AramaKosulu k = AramaKosuluGetir(arama.metin, QStringLiteral("MusteriAdi")); !k.isEmpty()) {
            parts << QStringLiteral("MusteriAdi IN (SELECT MusteriAdi FROM ozet_iptal_ad WHERE AdYok = '0' AND %1)").arg(k.condition);
            values << k.values;
        }
        orderBy = QStringLiteral("MusteriAdi ASC, islemID");
        break;
    }
    }
    if (aralik) {
        parts << QStringLiteral("\"İptal_Tarihi\" >= ? AND \"İptal_Tarihi\" < ?");
        values << tarih::gun(aralik->bas) << tarih::gunSonrasi(aralik->bit);
    }
    sorgula(parts.join(QStringLiteral(" AND ")), values, orderBy);
    m_arama = arama;
    m_aralik = aralik;
}

} // namespace kasa::iptal
