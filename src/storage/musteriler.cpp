#include "storage/musteriler.h"

#include <limits>

#include "core/turkce.h"
#include "storage/lehce.h"
#include "storage/ozet.h"
#include "storage/sorgu.h"

namespace kasa::musteriler {

std::optional<QString> adiSoyadi(const QSqlDatabase &db, const QString &musteriNo)
{
    bool ok = false;
    const qint64 no = musteriNo.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    Sorgu q(db, QStringLiteral("SELECT AdiSoyadi FROM Musteriler WHERE MusteriNo = ?"));
    q.bind(no).exec();
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

} // namespace kasa::musteriler

// ---- Customer accounts ----

namespace kasa::musteriler {

std::optional<Kayit> oku(const QSqlDatabase &db, qint64 musteriNo)
{
    Sorgu q(db, QStringLiteral("SELECT MusteriNo, AdiSoyadi, BabaAdi, TelefonNumarasi, Aciklama, ToplamBorc "
                               "FROM Musteriler WHERE MusteriNo = ?"));
    q.bind(musteriNo).exec();
    if (!q.next())
        return std::nullopt;
    Kayit k;
    k.MusteriNo = q.value(0).toLongLong();
    k.AdiSoyadi = q.value(1).toString();
    k.BabaAdi = q.value(2).toString();
    k.TelefonNumarasi = q.value(3).toString();
    k.Aciklama = q.value(4).toString();
    if (!q.value(5).isNull())
        k.ToplamBorc = paraOku(q.value(5));
    return k;
}

void bakiyeListesiniGez(const QSqlDatabase &db, const std::function<void(const BakiyeSatiri &)> &f)
{
    Sorgu q(db, QStringLiteral("SELECT MusteriNo, AdiSoyadi, TelefonNumarasi, FaturaAdresi, ToplamBorc FROM Musteriler "
                               "ORDER BY MusteriNo"));
    q.exec();
    while (q.next()) {
        BakiyeSatiri s{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), {}};
        if (!q.value(4).isNull())
            s.ToplamBorc = paraOku(q.value(4));
        f(s);
    }
}

QList<BakiyeSatiri> bakiyeListesiParcasi(const QSqlDatabase &db, std::optional<qint64> sonrakiNo, int adet)
{
    // Keyset paging on the primary key: each part starts where the last ended, at the same cost.
    Sorgu q(db, QStringLiteral("SELECT MusteriNo, AdiSoyadi, TelefonNumarasi, FaturaAdresi, ToplamBorc FROM Musteriler "
                               "WHERE MusteriNo > ? ORDER BY MusteriNo LIMIT ?"));
    q.bind(sonrakiNo.value_or(std::numeric_limits<qint64>::min())).bind(adet).exec();
    QList<BakiyeSatiri> out;
    while (q.next()) {
        BakiyeSatiri s{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), {}};
        if (!q.value(4).isNull())
            s.ToplamBorc = paraOku(q.value(4));
        out.append(std::move(s));
    }
    return out;
}

qint64 musteriSayisi(const QSqlDatabase &db)
{
    // Kept by triggers: counting 200,000 customers takes milliseconds, and grows with them.
    Sorgu q(db, QStringLiteral("SELECT coalesce((SELECT Adet FROM musteri_sayisi WHERE Tek = 1), "
                               "(SELECT count(*) FROM Musteriler))"));
    q.exec();
    return q.next() ? q.value(0).toLongLong() : 0;
}

std::optional<Money> bakiye(const QSqlDatabase &db, qint64 musteriNo)
{
    Sorgu q(db, QStringLiteral("SELECT coalesce(ToplamBorc, 0) FROM Musteriler WHERE MusteriNo = ?"));
    q.bind(musteriNo).exec();
    if (!q.next())
        return std::nullopt;
    return paraOku(q.value(0));
}

bool bakiyeyeEkle(const QSqlDatabase &db, qint64 musteriNo, Money fark)
{
    return calistir(db, QStringLiteral("UPDATE Musteriler SET ToplamBorc = coalesce(ToplamBorc, 0) + ? WHERE MusteriNo = ?"),
                    {para(fark), musteriNo})
           > 0;
}

void karaListeyeYaz(const QSqlDatabase &db, qint64 musteriNo, bool karaListede)
{
    calistir(db, QStringLiteral("UPDATE Musteriler SET BabaAdi = ? WHERE MusteriNo = ?"),
             {karaListede ? QStringLiteral("1") : QStringLiteral("0"), musteriNo});
}

bool sifirBakiyeliyiSil(const QSqlDatabase &db, qint64 musteriNo)
{
    return calistir(db, QStringLiteral("DELETE FROM Musteriler WHERE MusteriNo = ? AND coalesce(ToplamBorc, 0) = 0"),
                    {musteriNo})
           > 0;
}

namespace {
QList<SutunluModel::Sutun> gorunenSutunlar(MusteriListesi::Gorunum g)
{
    using B = SutunluModel::Bicim;
    const Qt::Alignment orta = Qt::AlignCenter;
    const Qt::Alignment sag = Qt::AlignRight | Qt::AlignVCenter;
    if (g == MusteriListesi::Gorunum::CariListesi)
        return {{QStringLiteral("MusteriNo"), QStringLiteral("CARİ NO"), B::Metin, orta},
                {QStringLiteral("AdiSoyadi"), QStringLiteral("ADI SOYADI")},
                {QStringLiteral("TelefonNumarasi"), QStringLiteral("TELEFON")},
                {QStringLiteral("ToplamBorc"), QStringLiteral("BORÇ/BAKİYE"), B::Para, sag}};
    return {{QStringLiteral("AdiSoyadi"), QStringLiteral("Adı Soyadı")},
            {QStringLiteral("ToplamBorc"), QStringLiteral("Bakiye"), B::Para, sag},
            {QStringLiteral("TelefonNumarasi"), QStringLiteral("Telefon")}};
}

QStringList gizliAlanlar(MusteriListesi::Gorunum g)
{
    QStringList out{QStringLiteral("BabaAdi"), QStringLiteral("Aciklama")};
    if (g != MusteriListesi::Gorunum::CariListesi)
        out.prepend(QStringLiteral("MusteriNo"));
    return out;
}
} // namespace

MusteriListesi::MusteriListesi(const QSqlDatabase &db, Gorunum g, QObject *parent)
    : SutunluModel(db, gorunenSutunlar(g), gizliAlanlar(g), parent)
{
}

// Ties on the sort field fall back to the customer number so that the order is stable.
void MusteriListesi::hepsiAdaGore()
{
    sorgula(QStringLiteral("FROM Musteriler"), {}, QStringLiteral("AdiSoyadi, MusteriNo"));
}

void MusteriListesi::hepsiYenidenEskiye() { sorgula(QStringLiteral("FROM Musteriler"), {}, QStringLiteral("MusteriNo DESC")); }

void MusteriListesi::hepsiTelefonaGore()
{
    sorgula(QStringLiteral("FROM Musteriler"), {}, QStringLiteral("TelefonNumarasi, MusteriNo"));
}

namespace {
// Up to how many rows a search index may name for a search to go through it; beyond that the
// search walks the list's own index, which then finds a screenful of matches at once.
constexpr int kAzAday = 2000;

// Whether the trigram index `dizin` names at most kAzAday rows for `eslesme`.
// On the server the plain LIKE finds its rows through the trigram index on its expression.
bool azAday(const QSqlDatabase &db, const QString &dizin, const QString &eslesme)
{
    return !eslesme.isEmpty() && !lehce::sunucu(db)
           && tekDeger(db, QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %1 MATCH ? LIMIT %2) AS aday")
                               .arg(dizin)
                               .arg(kAzAday + 1),
                       {eslesme})
                      .toLongLong()
                  <= kAzAday;
}

// The condition of a narrowing by the customers that `secim` (a SELECT of their numbers, a few
// thousand at most) names.  On the server the numbers are read first, then the customers by
// their key: as a join, the planner would rather test the caller's LIKE on every customer
// when its statistics make the LIKE look rarer than the index's range (a name search for a
// letter no name holds read all 100,000 customers that way).
QString musteriKosulu(const QSqlDatabase &db, const QString &secim)
{
    return lehce::sunucu(db) ? QStringLiteral("MusteriNo = ANY (ARRAY(%1))").arg(secim)
                             : QStringLiteral("MusteriNo IN (%1)").arg(secim);
}

// The same for a range of a suffix index; `aday`, when given, receives how many rows the range
// names (counted up to one past kAzAday).
std::optional<Daraltma> sonekDaraltmasi(const QSqlDatabase &db, const QString &dizin, const std::optional<ozet::SonekAraligi> &r,
                                        qint64 *aday = nullptr)
{
    if (!r)
        return std::nullopt;
    const QString aralik = QStringLiteral("FROM %1 WHERE Parca >= ? AND Parca < ?").arg(dizin);
    const qint64 n =
        tekDeger(db, QStringLiteral("SELECT count(*) FROM (SELECT 1 %1 LIMIT %2) AS aday").arg(aralik).arg(kAzAday + 1), {r->alt, r->ust})
            .toLongLong();
    if (aday)
        *aday = n;
    if (n > kAzAday)
        return std::nullopt;
    return Daraltma{musteriKosulu(db, QStringLiteral("SELECT Anahtar %1").arg(aralik)), {r->alt, r->ust}};
}
} // namespace

namespace {
// Whether the text holds three letters or digits in a row: the server's trigram index finds
// a LIKE's rows by such runs, and cannot narrow one without any.
bool ucHarfArka(const QString &metin)
{
    int arka = 0;
    for (const QChar c : metin) {
        arka = c.isLetterOrNumber() ? arka + 1 : 0;
        if (arka >= 3)
            return true;
    }
    return false;
}
} // namespace

std::optional<Daraltma> adDaraltmasi(const QSqlDatabase &db, const QString &buyuk)
{
    // On the server the LIKE itself reads the trigram index on TR_BUYUK(AdiSoyadi) (every row
    // the index names is tested by the LIKE again), counting the matches up to one past
    // kAzAday: a name nobody carries is known after a look at the index.
    if (lehce::sunucu(db) && ucHarfArka(buyuk)) {
        const QString uyan = QStringLiteral("SELECT MusteriNo FROM Musteriler WHERE TR_BUYUK(AdiSoyadi) LIKE ? ESCAPE '\\'");
        const QVariantList degerler{likeIcerir(buyuk)};
        Sorgu q(db, QStringLiteral("SELECT count(*) FROM (%1 LIMIT %2) AS aday").arg(uyan).arg(kAzAday + 1));
        q.bind(degerler.first()).exec();
        if (q.next() && q.value(0).toLongLong() <= kAzAday)
            return Daraltma{musteriKosulu(db, uyan), degerler};
        return std::nullopt;
    }
    // Pieces of three letters or more through the trigram index; a search of one or two
    // letters through the names' suffixes.
    const QString eslesme = ozet::adEslesmesi(buyuk);
    if (azAday(db, QStringLiteral("ara_musteri_ad"), eslesme))
        return Daraltma{QStringLiteral("MusteriNo IN (SELECT rowid FROM ara_musteri_ad WHERE ara_musteri_ad MATCH ?)"), {eslesme}};
    if (!eslesme.isEmpty())
        return std::nullopt;
    return sonekDaraltmasi(db, QStringLiteral("sonek_musteri_ad"), ozet::adSonekAraligi(buyuk));
}

std::optional<Daraltma> telefonDaraltmasi(const QSqlDatabase &db, const QString &metin)
{
    return sonekDaraltmasi(db, QStringLiteral("sonek_musteri_tel"), ozet::telefonSonekAraligi(metin));
}

void MusteriListesi::adIle(const QString &metin)
{
    const QString buyuk = TurkceBuyukHarf(metin);
    const QString desen = likeIcerir(buyuk);
    // The names that match (each distinct name once, through its own trigram index), sorted,
    // and their customers read by the name index in the list's order: the list shows its
    // first screenful after reading that many customers, however many carry those names.
    // Every customer's name is among the names (kept by triggers), so the LIKE on the name
    // decides as it would on each customer.
    const QString eslesme = ozet::adEslesmesi(buyuk);
    if (azAday(db(), QStringLiteral("ara_musteri_adlari"), eslesme)) {
        sorgula(QStringLiteral("FROM Musteriler WHERE AdiSoyadi IN (SELECT n.Ad FROM arama_ad_no AS n WHERE n.No IN "
                               "(SELECT rowid FROM ara_musteri_adlari WHERE ara_musteri_adlari MATCH ?) "
                               "AND TR_BUYUK(n.Ad) LIKE ? ESCAPE '\\')"),
                {eslesme, desen}, QStringLiteral("AdiSoyadi, MusteriNo"));
        return;
    }
    // Few customers found through the indexes and sorted, instead of upper-casing every name in
    // the list; "|| ''" keeps the order and leaves the name index out.  On SQLite that is one or
    // two letters, through the names' suffixes (longer pieces that name thousands of names name
    // at least as many customers); on the server any search, through its trigram index.
    if (eslesme.isEmpty() || lehce::sunucu(db()))
        if (const auto d = adDaraltmasi(db(), buyuk)) {
            sorgula(QStringLiteral("FROM Musteriler WHERE %1 AND TR_BUYUK(AdiSoyadi) LIKE ? ESCAPE '\\'").arg(d->kosul),
                    d->degerler + QVariantList{desen}, QStringLiteral("AdiSoyadi || '', MusteriNo"));
            return;
        }
    // Many match: the distinct names are walked in order, each tested once, and the customers
    // of a matching name read by index in number order, so that the first screenful is found
    // after a few names instead of after every customer whose name sorts before them.
    sorgula(QStringLiteral("FROM arama_musteri_adlari CROSS JOIN Musteriler WHERE AdiSoyadi = Ad "
                           "AND TR_BUYUK(Ad) LIKE ? ESCAPE '\\'"),
            {desen}, QStringLiteral("Ad, MusteriNo"));
}

namespace {
// Up to how many rows of a piece a search in number order reads to find its matches.
constexpr int kSiraliAday = 4 * kAzAday;

// The piece `parca`'s character `i` on, at most ParcaTelefonUzunlugu of them.
QString kesit(const QList<uint> &parca, qsizetype i)
{
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(parca.constData() + i),
                             std::min<qsizetype>(parca.size() - i, ozet::ParcaTelefonUzunlugu));
}

// Of a piece longer than ParcaTelefonUzunlugu, the run of that many characters that the
// fewest rows of the pieces' table `tablo` hold, counted up to kSiraliAday (each count stops
// at the fewest so far); empty when every run is held by that many or more.
QString enAzTutulanKesit(const QSqlDatabase &db, const QString &tablo, const QList<uint> &parca)
{
    QString enAz;
    qint64 enAzAdet = kSiraliAday;
    QStringList sayilan;
    for (qsizetype i = parca.size() - ozet::ParcaTelefonUzunlugu; i >= 0 && enAzAdet > 0; --i) {
        const QString k = kesit(parca, i);
        if (sayilan.contains(k))
            continue;
        sayilan << k;
        const qint64 n = tekDeger(db, QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE Parca = ? LIMIT ?) AS aday").arg(tablo),
                                  {k, enAzAdet})
                             .toLongLong();
        if (n < enAzAdet) {
            enAzAdet = n;
            enAz = k;
        }
    }
    return enAz;
}

// The piece of the telephone pieces' table (parca_musteri_tel) whose rows a search in number
// order reads: every number the search matches contains the search's longest piece without
// wildcards, and so each of its runs of ParcaTelefonUzunlugu characters.  The rows of a piece
// are in number order, so the first screenful of matches is found among the first rows read.
// A piece that short is read as it is (each row a match); of a longer one, the run fewest
// numbers hold.  When every run is held by more than kSiraliAday, the matches are read through
// the suffix index and sorted if they are few (nullopt, as when the search has no such
// piece), else the first run is read.
std::optional<QString> siraliTelefonParcasi(const QSqlDatabase &db, const QString &metin)
{
    const QList<uint> parca = ozet::telefonParcasi(metin).toUcs4();
    if (parca.isEmpty())
        return std::nullopt;
    if (parca.size() <= ozet::ParcaTelefonUzunlugu)
        return kesit(parca, 0);
    const QString enAz = enAzTutulanKesit(db, QStringLiteral("parca_musteri_tel"), parca);
    if (!enAz.isEmpty())
        return enAz;
    if (telefonDaraltmasi(db, metin))
        return std::nullopt;
    return kesit(parca, 0);
}

// Up to how many customers a telephone search in name order finds through the suffixes and
// sorts; the sort reads each of them, and a larger shop has more to each search.
constexpr int kAzSirala = 256;

// The run of ParcaTelefonUzunlugu characters of the search's longest piece that the fewest
// customers hold, for reading the customers that hold it in name order (parca_musteri_tel_ad);
// nullopt when the search has no piece that long.
std::optional<QString> adSiraliTelefonParcasi(const QSqlDatabase &db, const QString &metin)
{
    const QList<uint> parca = ozet::telefonParcasi(metin).toUcs4();
    if (parca.size() < ozet::ParcaTelefonUzunlugu)
        return std::nullopt;
    if (parca.size() == ozet::ParcaTelefonUzunlugu)
        return kesit(parca, 0);
    const QString enAz = enAzTutulanKesit(db, QStringLiteral("parca_musteri_tel_ad"), parca);
    return enAz.isEmpty() ? kesit(parca, parca.size() - ozet::ParcaTelefonUzunlugu) : enAz;
}
} // namespace

void MusteriListesi::telefonIle(const QString &metin, bool telefonaGore)
{
    const QString desen = likeIcerir(metin);
    if (telefonaGore) {
        // The LIKE is tested on the number the piece's row carries (the customer's own, kept
        // by triggers), so only the matches' customer rows are read.
        if (const auto parca = siraliTelefonParcasi(db(), metin)) {
            sorgula(QStringLiteral("FROM parca_musteri_tel AS p CROSS JOIN Musteriler WHERE p.Parca = ? "
                                   "AND p.Sira LIKE ? ESCAPE '\\' AND Musteriler.MusteriNo = p.Anahtar"),
                    {*parca, desen}, QStringLiteral("p.Sira, p.Anahtar"));
            return;
        }
    }
    // Few matches: found through the telephone suffixes and sorted.  Many: the list's index
    // is walked in its order, and the first screenful is among the first rows it reads.  In
    // name order, past a few hundred matches, the customers holding the search's rarest run of
    // four digits are read in the list's order through their own table instead, each tested
    // by the LIKE, so that the first screenful is found among the first rows read however
    // many customers match.
    qint64 aday = 0;
    const auto d = sonekDaraltmasi(db(), QStringLiteral("sonek_musteri_tel"), ozet::telefonSonekAraligi(metin), &aday);
    if (!telefonaGore && !(d && aday <= kAzSirala))
        if (const auto parca = adSiraliTelefonParcasi(db(), metin)) {
            sorgula(QStringLiteral("FROM parca_musteri_tel_ad AS p CROSS JOIN Musteriler WHERE p.Parca = ? "
                                   "AND Musteriler.MusteriNo = p.Anahtar AND TelefonNumarasi LIKE ? ESCAPE '\\'"),
                    {*parca, desen}, QStringLiteral("p.Sira, p.Anahtar"));
            return;
        }
    if (d) {
        sorgula(QStringLiteral("FROM Musteriler WHERE %1 AND TelefonNumarasi LIKE ? ESCAPE '\\'").arg(d->kosul),
                d->degerler + QVariantList{desen},
                telefonaGore ? QStringLiteral("TelefonNumarasi || '', MusteriNo") : QStringLiteral("AdiSoyadi || '', MusteriNo"));
        return;
    }
    sorgula(QStringLiteral("FROM Musteriler WHERE TelefonNumarasi LIKE ? ESCAPE '\\'"), {desen},
            telefonaGore ? QStringLiteral("TelefonNumarasi, MusteriNo") : QStringLiteral("AdiSoyadi, MusteriNo"));
}

void MusteriListesi::numarayla(qint64 musteriNo)
{
    sorgula(QStringLiteral("FROM Musteriler WHERE MusteriNo = ?"), {musteriNo}, QStringLiteral("MusteriNo"));
}

qint64 MusteriListesi::musteriNo(int satir) const
{
    return alan(satir, QStringLiteral("MusteriNo")).toLongLong();
}

bool MusteriListesi::karaListede(int satir) const
{
    return alan(satir, QStringLiteral("BabaAdi")).toString() == QLatin1String("1");
}

} // namespace kasa::musteriler
