#include "storage/gecmis.h"

#include "core/turkce.h"
#include "storage/lehce.h"
#include "storage/ozet.h"
#include "storage/sorgu.h"
#include "storage/tarih.h"

#include <algorithm>

namespace kasa::gecmis {
namespace {

struct Kosul {
    QString where;
    QVariantList values;
    QString orderBy;
};

// Receipt numbers not stored as a whole number of zero or more (negative, a fraction, text):
// the few the number ranges below cannot find, kept in an index of their own.
const QString kDigerFisNolari = QStringLiteral("NOT (typeof(HizmetNo) IN ('integer', 'null') AND coalesce(HizmetNo >= 0, 1))");

// The whole numbers whose digits hold `metin` (digits only), as ranges [alt, ust) of the
// number index: the digits with up to two more before them and after them, within the length
// of the longest number there is.  A receipt number typed whole is one range.  Null when the
// text is not digits or would need more ranges than that; the trigram index serves it then.
// Every piece of three digits names tens of thousands of a shop's orders, so the trigram
// index reads more of itself the more orders there are; a range of the number index does not.
std::optional<QList<std::pair<qint64, qint64>>> fisNoAraliklari(const QSqlDatabase &db, const QString &metin)
{
    const int L = int(metin.size());
    if (L == 0 || L > 17 || !std::all_of(metin.cbegin(), metin.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    // The largest number (text sorts after every number); a fraction there, or a number of
    // more than 18 digits, leaves the search to the trigram index.
    const QVariant enBuyuk = tekDeger(db, QStringLiteral("SELECT HizmetNo FROM uretim_hizmet WHERE HizmetNo >= 0 AND "
                                                         "HizmetNo <= 9223372036854775807 ORDER BY HizmetNo DESC LIMIT 1"));
    int D = 0;
    if (enBuyuk.isValid() && !enBuyuk.isNull()) {
        if (enBuyuk.typeId() != QMetaType::LongLong && enBuyuk.typeId() != QMetaType::Int)
            return std::nullopt;
        D = int(QString::number(enBuyuk.toLongLong()).size());
        if (D > 18)
            return std::nullopt;
    }
    const int fazla = D - L;
    QList<std::pair<qint64, qint64>> out;
    if (fazla < 0)
        return out;
    if (fazla > 2)
        return std::nullopt;
    const auto us = [](int n) {
        qint64 v = 1;
        while (n-- > 0)
            v *= 10;
        return v;
    };
    const qint64 T = metin.toLongLong();
    for (int once = 0; once <= fazla; ++once)
        for (int sonra = 0; once + sonra <= fazla; ++sonra) {
            if (once == 0) {
                out.append({T * us(sonra), (T + 1) * us(sonra)});
                continue;
            }
            for (qint64 p = us(once - 1); p < us(once); ++p) {
                const qint64 alt = (p * us(L) + T) * us(sonra);
                out.append({alt, alt + us(sonra)});
            }
        }
    return out;
}

// The search condition and sort of a list, narrowed by the date filter when there is one.
// The typed text is always a bound value.
Kosul kosul(const QSqlDatabase &db, const Arama &a, const std::optional<TarihSuzgeci> &s)
{
    Kosul k;
    QStringList parts;
    switch (a.alan) {
    case Arama::Alan::Hepsi:
        k.orderBy = QStringLiteral("VerilisTarihi ASC, islemID ASC");
        break;
    case Arama::Alan::FisNo:
        if (lehce::sunucu(db)) {
            // On the server the LIKE below finds its rows through its own trigram index.
        } else if (const auto aralik = fisNoAraliklari(db, a.metin)) {
            QStringList ya;
            for (const auto &[alt, ust] : *aralik) {
                ya << QStringLiteral("(HizmetNo >= ? AND HizmetNo < ?)");
                k.values << alt << ust;
            }
            ya << QStringLiteral("islemID IN (SELECT islemID FROM uretim_hizmet WHERE ") + kDigerFisNolari + QLatin1Char(')');
            parts << QLatin1Char('(') + ya.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        } else if (const QString eslesme = ozet::fisNoEslesmesi(a.metin); !eslesme.isEmpty()) {
            parts << QStringLiteral("islemID IN (SELECT rowid FROM ara_fisno WHERE ara_fisno MATCH ?)");
            k.values << eslesme;
        }
        parts << QStringLiteral("CAST(HizmetNo AS TEXT) LIKE ? ESCAPE '\\'");
        k.values << likeIcerir(a.metin);
        k.orderBy = QStringLiteral("HizmetNo, islemID");
        break;
    case Arama::Alan::Telefon:
        // The numbers holding the text found through their suffixes when that names a few
        // thousand at most; otherwise matched among the distinct numbers.  Then the orders are
        // found by index.
        if (const auto r = ozet::telefonSonekAraligi(a.metin);
            r && tekDeger(db, QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM sonek_telefon WHERE Parca >= ? AND Parca < ? LIMIT 2001) AS aday"),
                          {r->alt, r->ust})
                        .toLongLong()
                    <= 2000) {
            parts << QStringLiteral("MusteriTelefon IN (SELECT Anahtar FROM sonek_telefon WHERE Parca >= ? AND Parca < ?) "
                                    "AND MusteriTelefon LIKE ? ESCAPE '\\'");
            k.values << r->alt << r->ust;
        } else {
            parts << QStringLiteral("MusteriTelefon IN (SELECT MusteriTelefon FROM ozet_telefon "
                                    "WHERE MusteriTelefon LIKE ? ESCAPE '\\')");
        }
        k.values << likeIcerir(a.metin);
        k.orderBy = QStringLiteral("MusteriTelefon, islemID");
        break;
    case Arama::Alan::MusteriAdi:
        // Upper-cased the Turkish way on both sides, so ışık finds IŞIK as the name box types it.
        // Matched among the distinct names, then the orders found by index.
        parts << QStringLiteral("MusteriAdi IN (SELECT MusteriAdi FROM ozet_ad "
                                "WHERE TR_BUYUK(MusteriAdi) LIKE TR_BUYUK(?) ESCAPE '\\')");
        k.values << likeIcerir(a.metin);
        k.orderBy = QStringLiteral("MusteriAdi ASC, islemID");
        break;
    }
    if (s) {
        // Day ranges are half-open: the whole of the last day is in.
        parts << QStringLiteral("VerilisTarihi >= ? AND VerilisTarihi < ? AND Teslimat = 0 AND Hazir = 0");
        k.values << tarih::gun(s->bas) << tarih::gunSonrasi(s->bit);
    }
    k.where = parts.join(QStringLiteral(" AND "));
    return k;
}


} // namespace

Ozet ozet(const QSqlDatabase &db, const Arama &arama, const std::optional<TarihSuzgeci> &suzgec)
{
    // A name search alone, and the date filter alone, are summed from the summaries by name
    // and by the day taken in: a few thousand names, a row or two per day (unless an order
    // carries a moment the days could not place).
    const auto ozettenOku = [&db](const QString &sql, const QVariantList &d) {
        Sorgu q(db, sql);
        for (const QVariant &v : d)
            q.bind(v);
        q.exec();
        Ozet o;
        if (q.next())
            o = {q.value(0).toLongLong(), paraOku(q.value(1)), paraOku(q.value(2))};
        return o;
    };
    if (arama.alan == Arama::Alan::MusteriAdi && !suzgec)
        return ozettenOku(QStringLiteral("SELECT coalesce(sum(Adet), 0), coalesce(sum(Acik), 0), coalesce(sum(Odenen), 0) "
                                         "FROM ozet_siparis_ad WHERE AdYok = '0' AND TR_BUYUK(MusteriAdi) LIKE TR_BUYUK(?) ESCAPE '\\'"),
                          {likeIcerir(arama.metin)});
    if (arama.alan == Arama::Alan::Hepsi && suzgec
        && !tekDeger(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM ozet_verilis WHERE Gun = ?)"), {QStringLiteral("?")}).toInt())
        return ozettenOku(QStringLiteral("SELECT coalesce(sum(Adet), 0), coalesce(sum(Acik), 0), coalesce(sum(Odenen), 0) "
                                         "FROM ozet_verilis WHERE Gun >= ? AND Gun < ? AND Bekliyor = '1'"),
                          {ozet::gun(suzgec->bas), ozet::gunSonrasi(suzgec->bit)});
    const Kosul k = kosul(db, arama, suzgec);
    // The whole table's figures come from the daily summary: ten years of orders are a few
    // thousand rows there.
    QString sql = k.where.isEmpty() ? QStringLiteral("SELECT coalesce(sum(Adet), 0), coalesce(sum(Acik), 0), "
                                                     "coalesce(sum(Odenen), 0) FROM ozet_siparis")
                                    : QStringLiteral("SELECT count(*), "
                                 "coalesce(sum(CASE WHEN ParaAlindi = 0 THEN Tutar END), 0), "
                                 "coalesce(sum(CASE WHEN ParaAlindi = 1 THEN Tutar END), 0) "
                                 "FROM uretim_hizmet");
    if (!k.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + k.where;
    Sorgu q(db, sql);
    for (const QVariant &v : k.values)
        q.bind(v);
    q.exec();
    Ozet o;
    if (q.next()) {
        o.fisSayisi = q.value(0).toLongLong();
        o.odenmeyen = paraOku(q.value(1));
        o.odenen = paraOku(q.value(2));
    }
    return o;
}

GecmisModeli::GecmisModeli(const QSqlDatabase &db, QObject *parent)
    : ListeModeli(db, QStringLiteral("uretim_hizmet"),
                  {{QStringLiteral("VerilisTarihi"), QStringLiteral("İşlemTarihi"), Bicim::TarihSaat},
                   {QStringLiteral("MusteriAdi"), QStringLiteral("MusteriAdi")},
                   {QStringLiteral("MusteriTelefon"), QStringLiteral("Telefon")},
                   {QStringLiteral("HizmetNo"), QStringLiteral("Fiş No"), Bicim::Sayi, true},
                   {QStringLiteral("Tutar"), QStringLiteral("Tutar"), Bicim::Para},
                   {QStringLiteral("SiparisNotu"), QStringLiteral("Siparis Notu")}},
                  {QStringLiteral("islemID"), QStringLiteral("ParaAlindi")}, QStringLiteral("Teslimat"), parent)
{
}

void GecmisModeli::goster(const Arama &arama, const std::optional<TarihSuzgeci> &suzgec)
{
    const Kosul k = kosul(db(), arama, suzgec);
    sorgula(k.where, k.values, k.orderBy);
    m_arama = arama;
    m_suzgec = suzgec;
}

std::optional<Siparis> siparis(const QSqlDatabase &db, qint64 islemID)
{
    Sorgu q(db, QStringLiteral("SELECT islemID, HizmetNo, MusteriNo, MusteriAdi, MusteriTelefon, Tutar, ParaAlindi, "
                               "Teslimat, SiparisNotu, VerilisTarihi FROM uretim_hizmet WHERE islemID = ?"));
    q.bind(islemID).exec();
    if (!q.next())
        return std::nullopt;
    Siparis s;
    s.islemID = q.value(0).toLongLong();
    s.hizmetNo = q.value(1).toLongLong();
    s.musteriNo = q.value(2);
    s.musteriAdi = q.value(3).toString();
    s.musteriTelefon = q.value(4).toString();
    s.tutar = paraOku(q.value(5));
    s.paraAlindi = q.value(6).toInt();
    s.teslimat = q.value(7).toInt();
    s.siparisNotu = q.value(8).toString();
    s.verilisTarihi = tarih::oku(q.value(9));
    return s;
}

bool odendiYap(const QSqlDatabase &db, qint64 islemID)
{
    return calistir(db, QStringLiteral("UPDATE uretim_hizmet SET ParaAlindi = 1 WHERE islemID = ?"), {islemID}) > 0;
}

bool teslimEdildiYap(const QSqlDatabase &db, qint64 islemID)
{
    return calistir(db, QStringLiteral("UPDATE uretim_hizmet SET Teslimat = 1 WHERE islemID = ?"), {islemID}) > 0;
}

bool siparisiSil(const QSqlDatabase &db, qint64 islemID)
{
    return calistir(db, QStringLiteral("DELETE FROM uretim_hizmet WHERE islemID = ?"), {islemID}) > 0;
}

bool musteriBorcunuDus(const QSqlDatabase &db, qint64 musteriNo, Money tutar)
{
    return calistir(db,
                    QStringLiteral("UPDATE Musteriler SET ToplamBorc = coalesce(ToplamBorc, 0) - ? WHERE MusteriNo = ?"),
                    {para(tutar), musteriNo})
           > 0;
}

bool satisHareketiniSil(const QSqlDatabase &db, qint64 hizmetNo)
{
    // SatisNo also holds collection numbers; only the order's own sale movement goes.
    return calistir(db,
                    QStringLiteral("DELETE FROM cariHareketleri WHERE no = (SELECT no FROM cariHareketleri "
                                   "WHERE SatisNo = ? AND HareketTipi = ? ORDER BY no LIMIT 1)"),
                    {QString::number(hizmetNo), QStringLiteral("SATIŞ İŞLEM")})
           > 0;
}

} // namespace kasa::gecmis
