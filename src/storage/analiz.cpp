#include "storage/analiz.h"
#include "core/turkce.h"
#include "storage/ozet.h"
#include "storage/sorgu.h"
#include "storage/tarih.h"

#include <QSet>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace kasa::analiz {
namespace {

const QString *const kTipler[] = {&TipNakit, &TipKart, &TipHavaleEft, &TipDiger};

// The form TR_BUYUK gives a text: what stored payment types are compared in.
QString buyuk(const QString &s) { return TurkceBuyukHarf(s).toUpper(); }

// "Is of payment type i", without regard to case.  The stored texts are almost always the
// four exact spellings, so those are matched directly and only any other spelling goes
// through the case-folding function.
QString tipKosulu(QVariantList *degerler, int i)
{
    *degerler << *kTipler[i] << TipNakit << TipKart << TipHavaleEft << TipDiger << buyuk(*kTipler[i]);
    return QStringLiteral("(IslemTipi = ? OR (IslemTipi NOT IN (?, ?, ?, ?) AND TR_BUYUK(IslemTipi) = ?))");
}

// Four conditional sums, one per payment type, of the summary column `deger`.
QString tureGoreToplamlar(QVariantList *degerler, const QString &deger)
{
    QStringList out;
    for (int i = 0; i < 4; ++i)
        out << QStringLiteral("sum(CASE WHEN %1 THEN %2 ELSE 0 END)").arg(tipKosulu(degerler, i), deger);
    return out.join(QStringLiteral(", "));
}

TureGore tureGoreOku(const Sorgu &q, int ilk)
{
    return {paraOku(q.value(ilk)), paraOku(q.value(ilk + 1)), paraOku(q.value(ilk + 2)), paraOku(q.value(ilk + 3))};
}

Sorgu calistirDegerlerle(const QSqlDatabase &db, const QString &sql, const QVariantList &degerler)
{
    Sorgu q(db, sql);
    for (const auto &v : degerler)
        q.bind(v);
    q.exec();
    return q;
}

} // namespace

SiparisOzeti siparisler(const QSqlDatabase &db, const Aralik &a)
{
    Sorgu q(db, QStringLiteral("SELECT sum(Adet), sum(Tutar), sum(Indirim) FROM ozet_siparis WHERE Gun >= ? AND Gun < ?"));
    q.bindAll({ozet::gun(a.bas), ozet::gunSonrasi(a.bit)}).exec();
    SiparisOzeti o;
    if (q.next())
        o = {q.value(0).toLongLong(), paraOku(q.value(1)), paraOku(q.value(2))};
    return o;
}

HareketOzeti hareketler(const QSqlDatabase &db, const Aralik &a)
{
    QVariantList d;
    const QString tahsilat = tureGoreToplamlar(&d, QStringLiteral("Tahsilat"));
    const QString odeme = tureGoreToplamlar(&d, QStringLiteral("Odeme"));
    const QString kaynak = ozet::donemKaynagi(db, QStringLiteral("ozet_hareket"), QStringLiteral("IslemTipi, Tahsilat, Odeme, Ciro"), a.bas, a.bit, &d);
    Sorgu q = calistirDegerlerle(db, QStringLiteral("SELECT %1, %2, sum(Ciro) FROM %3").arg(tahsilat, odeme, kaynak), d);
    HareketOzeti o;
    if (q.next())
        o = {tureGoreOku(q, 0), tureGoreOku(q, 4), paraOku(q.value(8))};
    return o;
}

FinansOzeti finans(const QSqlDatabase &db, const Aralik &a)
{
    QVariantList d;
    const QString tahsilat = tureGoreToplamlar(&d, QStringLiteral("Tahsilat"));
    const QString kaynak = ozet::donemKaynagi(db, QStringLiteral("ozet_finans"), QStringLiteral("IslemTipi, Tahsilat, Indirim"), a.bas, a.bit, &d);
    Sorgu q = calistirDegerlerle(db, QStringLiteral("SELECT %1, sum(Indirim) FROM %2").arg(tahsilat, kaynak), d);
    FinansOzeti o;
    if (q.next())
        o = {tureGoreOku(q, 0), paraOku(q.value(4))};
    return o;
}

QList<IslemMiktari> enCokIslem(const QSqlDatabase &db, const Aralik &a, int adet)
{
    QVariantList d;
    const QString kaynak = ozet::donemKaynagi(db, QStringLiteral("ozet_islem"), QStringLiteral("IslemAdi, Miktar"), a.bas, a.bit, &d);
    d << adet;
    Sorgu q = calistirDegerlerle(db, QStringLiteral("SELECT IslemAdi, sum(Miktar) AS toplam FROM %1 GROUP BY IslemAdi "
                                                    "ORDER BY toplam DESC NULLS LAST, IslemAdi NULLS FIRST LIMIT ?").arg(kaynak), d);
    QList<IslemMiktari> out;
    while (q.next())
        out.append({q.value(0).toString(), paraOku(q.value(1))});
    return out;
}

namespace {

// Whether the movements of the range (by DetayliTarih, [bas, bitSonrasi)) are exactly those the
// league summary sums from its first day on: none between the range's first day and the
// summary's, and none from the day after the range on.  Each is one look into the moment index:
// the first moment in order, which the server too reads off the index (for "EXISTS" over a
// range it expects to hold many rows it reads the table from its start instead).
bool ligOzetiKarsilar(const QSqlDatabase &db, const Aralik &a)
{
    const QString bas = tarih::gun(a.bas), lig = tarih::gun(ozet::LigBaslangici);
    const QString alt = std::min(bas, lig), ust = std::max(bas, lig);
    return tekDeger(db,
                    QStringLiteral("SELECT (SELECT DetayliTarih FROM cariHareketleri WHERE DetayliTarih >= ? AND DetayliTarih < ? "
                                   "ORDER BY DetayliTarih LIMIT 1) IS NULL "
                                   "AND (SELECT DetayliTarih FROM cariHareketleri WHERE DetayliTarih >= ? "
                                   "ORDER BY DetayliTarih LIMIT 1) IS NULL"),
                    {alt, ust, tarih::gunSonrasi(a.bit)})
               .toInt()
           == 1;
}

// A league row as the plain grouping orders it: larger sum first, then the name, NULL
// first and the rest by their UTF-8 bytes (SQLite's BINARY order).
struct LigSatiri {
    QVariant ad;
    qint64 toplam = 0;
    bool once(const LigSatiri &o) const
    {
        if (toplam != o.toplam)
            return toplam > o.toplam;
        if (ad.isNull() || o.ad.isNull())
            return ad.isNull() && !o.ad.isNull();
        return ad.toString().toUtf8() < o.ad.toString().toUtf8();
    }
};

// The best `adet` rows met so far, kept in the league's order.
class EnIyiler {
public:
    explicit EnIyiler(int adet) : m_adet(adet) {}
    void ekle(const LigSatiri &s)
    {
        m_satirlar.insert(std::find_if(m_satirlar.begin(), m_satirlar.end(), [&](const LigSatiri &o) { return s.once(o); }), s);
        if (m_satirlar.size() > m_adet)
            m_satirlar.removeLast();
    }
    bool dolu() const { return m_satirlar.size() == m_adet; }
    // Whether no name that can give at most `sinir` could still enter.
    bool kesin(qint64 sinir) const { return dolu() && m_satirlar.last().toplam > sinir; }
    QList<MusteriTutari> liste() const
    {
        QList<MusteriTutari> out;
        for (const LigSatiri &s : m_satirlar)
            out.append({s.ad.toString(), Money::fromRaw(s.toplam)});
        return out;
    }

private:
    qsizetype m_adet;
    QList<LigSatiri> m_satirlar;
};

// Whether every moment of the movements has its day in the daily league (none is kept under
// '?', which the plain grouping might count in another day's range).
bool herAnBirGunde(const QSqlDatabase &db)
{
    return !tekDeger(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM ozet_musteri_gun WHERE Gun = '?')")).toInt();
}

// The league of a period from the summary's first day on, without grouping the period's
// movements: names are taken in the order of their sums since that day, which bound what the
// period can give them when no amount is negative; each name's period sum is one look into
// the (name, moment, amount) index, and the walk stops once the next bound is below the
// last of the top `adet`.  Gives up (nullopt) after a few hundred names, or when the answer
// would need names whose period sum is NULL; the caller then groups the period.
std::optional<QList<MusteriTutari>> budanmisLig(const QSqlDatabase &db, const Aralik &a, int adet)
{
    constexpr int kEnCokAd = 300;
    if (adet <= 0 || a.bas < ozet::LigBaslangici || a.bit < a.bas
        || tekDeger(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM ozet_musteri WHERE Donem = 'S' AND Eksi > 0)")).toInt())
        return std::nullopt;
    Sorgu adlar(db, QStringLiteral("SELECT %1, Ciro FROM ozet_musteri WHERE Donem = 'S' ORDER BY %2 LIMIT ?")
                        .arg(ozet::ligAdi(), ozet::ligSirasi()));
    adlar.bind(kEnCokAd + 1).exec();
    Sorgu donem(db, QStringLiteral("SELECT sum(HizmetTutar) FROM cariHareketleri INDEXED BY ix_cariHareketleri_MusteriAdi "
                                   "WHERE MusteriAdi IS ? AND DetayliTarih >= ? AND DetayliTarih < ?"));
    const QString bas = tarih::gun(a.bas), son = tarih::gunSonrasi(a.bit);
    EnIyiler enIyi(adet);
    for (int n = 0; adlar.next(); ++n) {
        if (enIyi.kesin(adlar.value(1).toLongLong()))
            return enIyi.liste();
        if (n == kEnCokAd)
            return std::nullopt;
        const QVariant ad = adlar.value(0);
        donem.bindAt(0, ad).bindAt(1, bas).bindAt(2, son).exec();
        if (!donem.next() || donem.value(0).isNull())
            continue;
        enIyi.ekle({ad, donem.value(0).toLongLong()});
    }
    // Every name was looked at: the top is known only if it is full (else NULL sums would follow).
    if (!enIyi.dolu())
        return std::nullopt;
    return enIyi.liste();
}

// The league of any period, from the monthly league (ozet_musteri_ay) without grouping the
// period's movements: each month the period touches lists its names by their sum that month,
// largest first, and the lists are read side by side.  A name's period sum is at most the
// sum of its months, so a name not met yet can give at most the sum of the values the lists
// stand at; once the last of the top `adet` is above that, no later name can enter.  A met
// name's period sum is exact: its whole months from the summary and the days of a month the
// period covers only in part from the (name, moment, amount) index.  Gives up (nullopt) after
// a few hundred names, when an amount in those months is negative or a moment could not be
// placed in a month, or when the answer would need names whose period sum is NULL.
std::optional<QList<MusteriTutari>> aylikLig(const QSqlDatabase &db, const Aralik &a, int adet)
{
    constexpr int kEnCokAd = 300;
    if (adet <= 0 || !a.bas.isValid() || !a.bit.isValid() || a.bit < a.bas)
        return std::nullopt;
    QStringList aylar;
    for (QDate m(a.bas.year(), a.bas.month(), 1); m <= a.bit; m = m.addMonths(1))
        aylar << m.toString(QStringLiteral("yyyy-MM"));
    if (aylar.size() > 24)
        return std::nullopt;
    const QString ilkAy = aylar.first(), sonAy = aylar.last();
    // The partial index holds only the few shares with a negative amount; without "INDEXED BY"
    // (SQLite) the planner reads every share of the months by the key instead.
    if (tekDeger(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM ozet_musteri_ay WHERE Ay = ?) "
                                    "OR EXISTS (SELECT 1 FROM ozet_musteri_ay INDEXED BY ix_ozet_musteri_ay_eksi "
                                    "WHERE Ay >= ? AND Ay <= ? AND Eksi > 0)"),
                 {QStringLiteral("?"), ilkAy, sonAy})
            .toInt())
        return std::nullopt;

    // The months the period covers whole, and the days of the months it covers in part.
    const ozet::AyBolumu b = ozet::ayBolumu(a.bas, a.bit);
    QStringList tamAylar;
    for (const QString &ay : aylar)
        if (!b.ayBas.isEmpty() && ay >= b.ayBas && ay < b.aySon)
            tamAylar << ay;
    QList<std::pair<QDate, QDate>> gunler; // [first, last] day of each part-covered stretch
    if (tamAylar.isEmpty()) {
        gunler.append({a.bas, a.bit});
    } else {
        const QDate ilkTam = QDate::fromString(b.ayBas + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
        const QDate sonrasi = QDate::fromString(b.aySon + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
        if (a.bas < ilkTam)
            gunler.append({a.bas, ilkTam.addDays(-1)});
        if (sonrasi <= a.bit)
            gunler.append({sonrasi, a.bit});
    }
    // The days are read off the daily league (a name's share of a day is one look) unless a
    // moment could not be placed in a day; then off the (name, moment, amount) index, with the
    // bounds at midnight as the plain grouping has them.  The daily league keeps a name's
    // movements of a day however many there are, the index walks each of them.
    const bool gunluk = !gunler.isEmpty() && herAnBirGunde(db);
    QStringList gunListesi;
    if (gunluk)
        for (const auto &[ilk, son] : gunler)
            for (QDate g = ilk; g <= son; g = g.addDays(1))
                gunListesi << ozet::gun(g);

    // A name's period sum in one statement, each part NULL when it holds no amount: its whole
    // months from the monthly league, the part-covered days from the daily league or the index.
    // "INDEXED BY" (SQLite) holds the planner to the (name, moment, amount) index, which answers
    // from the index alone; "IS ?" matches a missing name too.
    auto yerler = [](qsizetype n) { return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", ")); };
    QStringList parcalar;
    if (!tamAylar.isEmpty())
        parcalar << QStringLiteral("(SELECT CASE WHEN sum(Dolu) > 0 THEN sum(Ciro) END FROM ozet_musteri_ay "
                                   "WHERE Ad = ? AND AdYok = ? AND Ay IN (%1))")
                        .arg(yerler(tamAylar.size()));
    if (gunluk)
        parcalar << QStringLiteral("(SELECT CASE WHEN sum(Dolu) > 0 THEN sum(Ciro) END FROM ozet_musteri_gun "
                                   "WHERE Ad = ? AND AdYok = ? AND Gun IN (%1))")
                        .arg(yerler(gunListesi.size()));
    else
        for (int i = 0; i < gunler.size(); ++i)
            parcalar << QStringLiteral("(SELECT sum(HizmetTutar) FROM cariHareketleri INDEXED BY ix_cariHareketleri_MusteriAdi "
                                       "WHERE MusteriAdi IS ? AND DetayliTarih >= ? AND DetayliTarih < ?)");
    Sorgu toplamlar(db, QStringLiteral("SELECT %1").arg(parcalar.join(QStringLiteral(", "))));
    // A name's period sum, or nothing when it has no amount in the period.
    auto donemToplami = [&](const QString &ad, const QString &adYok) -> std::optional<qint64> {
        QVariantList degerler;
        if (!tamAylar.isEmpty()) {
            degerler << ad << adYok;
            for (const QString &ay : tamAylar)
                degerler << ay;
        }
        if (gunluk) {
            degerler << ad << adYok;
            for (const QString &g : gunListesi)
                degerler << g;
        } else {
            const QVariant adDegeri = adYok == QLatin1String("1") ? QVariant() : QVariant(ad);
            for (const auto &[ilk, son] : gunler)
                degerler << adDegeri << tarih::gun(ilk) << tarih::gunSonrasi(son);
        }
        for (int i = 0; i < degerler.size(); ++i)
            toplamlar.bindAt(i, degerler[i]);
        toplamlar.exec();
        if (!toplamlar.next())
            return std::nullopt;
        qint64 toplam = 0;
        bool dolu = false;
        for (int p = 0; p < parcalar.size(); ++p)
            if (const QVariant v = toplamlar.value(p); !v.isNull()) {
                toplam += v.toLongLong();
                dolu = true;
            }
        return dolu ? std::optional<qint64>(toplam) : std::nullopt;
    };

    // One list per month, each read a row at a time, in turn.  A list is asked for a few rows
    // at a time (the walk seldom needs more than a handful): the server hands a statement's
    // whole result over at once, and a month of a large shop holds thousands of names.  The
    // order is total (the key follows the sum), so a later part starts where the last ended.
    struct Liste {
        std::unique_ptr<Sorgu> q;
        int okunan = 0;       // rows read from the list
        int parcada = 0;      // of them, from the part last asked for
        int parca = 16;       // rows that part asked for
        qint64 deger = 0;
        bool okundu = false;  // a row was read: `deger` bounds the names the list has left
        bool bitti = false;
        bool sonraki()
        {
            if (q->next()) {
                ++okunan;
                ++parcada;
                return true;
            }
            if (parcada < parca)
                return false;
            parca *= 4;
            parcada = 0;
            q->bindAt(1, parca).bindAt(2, okunan).exec();
            return sonraki();
        }
    };
    std::vector<Liste> listeler;
    for (const QString &ay : aylar) {
        Liste l;
        l.q = std::make_unique<Sorgu>(db, QStringLiteral("SELECT Ad, AdYok, Ciro FROM ozet_musteri_ay WHERE Ay = ? "
                                                         "ORDER BY Ciro DESC, Ad, AdYok LIMIT ? OFFSET ?"));
        l.q->bindAt(0, ay).bindAt(1, l.parca).bindAt(2, 0).exec();
        listeler.push_back(std::move(l));
    }
    QSet<QString> gorulen;
    EnIyiler enIyi(adet);
    // The sum of the values the lists stand at, once each has been read: what a name not met
    // yet can give at most.  It is checked after every row, so the walk stops at the row that
    // makes the top known rather than at the end of a turn over all the lists.
    qint64 sinir = 0;
    qsizetype okunmamis = qsizetype(listeler.size());
    for (;;) {
        bool ilerledi = false;
        for (Liste &l : listeler) {
            if (l.bitti)
                continue;
            const qint64 onceki = l.deger;
            if (!l.okundu) {
                l.okundu = true;
                --okunmamis;
            }
            if (!l.sonraki()) {
                l.bitti = true;
                l.deger = 0;
            } else {
                ilerledi = true;
                l.deger = l.q->value(2).toLongLong();
            }
            sinir += l.deger - onceki;
            if (!l.bitti) {
                const QString ad = l.q->value(0).toString(), adYok = l.q->value(1).toString();
                const QString anahtar = adYok + ad;
                if (!gorulen.contains(anahtar)) {
                    if (gorulen.size() == kEnCokAd)
                        return std::nullopt;
                    gorulen.insert(anahtar);
                    if (const auto toplam = donemToplami(ad, adYok))
                        enIyi.ekle({adYok == QLatin1String("1") ? QVariant() : QVariant(ad), *toplam});
                }
            }
            if (okunmamis == 0 && enIyi.kesin(sinir))
                return enIyi.liste();
        }
        if (!ilerledi)
            break;
    }
    // Every name was met: the top is known only if it is full (else NULL sums would follow).
    if (!enIyi.dolu())
        return std::nullopt;
    return enIyi.liste();
}

} // namespace

namespace {

// How many movements the period's days hold, from the daily summary (by month where the period
// covers whole months): what the league of the period would have to group.
qint64 donemHareketSayisi(const QSqlDatabase &db, const Aralik &a)
{
    QVariantList d;
    const QString kaynak = ozet::donemKaynagi(db, QStringLiteral("ozet_hareket"), QStringLiteral("Adet"), a.bas, a.bit, &d);
    Sorgu q = calistirDegerlerle(db, QStringLiteral("SELECT coalesce(sum(Adet), 0) FROM %1").arg(kaynak), d);
    return q.next() ? q.value(0).toLongLong() : 0;
}

// The plain grouping of the period's movements by name, through the moment index (a short
// period) or the (name, moment, amount) index, which is already in name order (a long one).
QList<MusteriTutari> gruplanmisLig(const QSqlDatabase &db, const Aralik &a, int adet, bool uzun)
{
    // DetayliTarih holds the moment: the range runs to the end of the last day.
    Sorgu q(db, QStringLiteral("SELECT MusteriAdi, sum(HizmetTutar) AS toplam FROM cariHareketleri INDEXED BY %1 "
                               "WHERE DetayliTarih >= ? AND DetayliTarih < ? GROUP BY MusteriAdi "
                               "ORDER BY toplam DESC NULLS LAST, MusteriAdi NULLS FIRST LIMIT ?")
                    .arg(uzun ? QStringLiteral("ix_cariHareketleri_MusteriAdi")
                              : QStringLiteral("ix_cariHareketleri_DetayliTarih")));
    q.bindAll({tarih::gun(a.bas), tarih::gunSonrasi(a.bit), adet}).exec();
    QList<MusteriTutari> out;
    while (q.next())
        out.append({q.value(0).toString(), paraOku(q.value(1))});
    return out;
}

} // namespace

namespace {
// The first `adet` entries of a league summary (`kaynak`: the table and its condition, with
// `degerler` bound) in the league's order, off its index.
QList<MusteriTutari> ozettenLig(const QSqlDatabase &db, const QString &kaynak, const QVariantList &degerler, int adet)
{
    QList<MusteriTutari> out;
    Sorgu q(db, QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %4 LIMIT ?")
                    .arg(ozet::ligAdi(), ozet::ligToplami(), kaynak, ozet::ligSirasi()));
    for (const QVariant &v : degerler)
        q.bind(v);
    q.bind(adet).exec();
    while (q.next())
        out.append({q.value(0).toString(), paraOku(q.value(1))});
    return out;
}
} // namespace

QList<MusteriTutari> enCokMusteri(const QSqlDatabase &db, const Aralik &a, int adet, qint64 kisaDonem)
{
    // "Tüm Zamanlar": the league summary's first entries in its index order.
    if (ligOzetiKarsilar(db, a))
        return ozettenLig(db, QStringLiteral("ozet_musteri WHERE Donem = 'S'"), {}, adet);
    // One day: the day's first entries in the daily league's index, unless some moment could
    // not be placed in a day (the plain grouping may count it in a day's range).
    if (a.bas.isValid() && a.bas == a.bit && herAnBirGunde(db))
        return ozettenLig(db, QStringLiteral("ozet_musteri_gun WHERE Gun = ?"), {ozet::gun(a.bas)}, adet);
    // A short period (a day or a few of even a busy shop) is grouped at once: reading its few
    // thousand movements by moment costs less than the walks below, which look up each name they
    // meet and may meet hundreds before they can stop.  The count is by the movements' day
    // (Tarih), the grouping by their moment: it only chooses the way, the answer is the same.
    const qint64 donemde = donemHareketSayisi(db, a);
    if (donemde <= kisaDonem)
        return gruplanmisLig(db, a, adet, false);
    if (auto aylik = aylikLig(db, a, adet))
        return *aylik;
    if (auto budanmis = budanmisLig(db, a, adet))
        return *budanmis;
    // Reading the movements of a long period by date and grouping them by name costs far more
    // than walking the (name, moment, amount) index once, which is already in name order.  The
    // monthly summary tells how many movements there are in all.
    const qint64 hepsi = tekDeger(db, QStringLiteral("SELECT coalesce(sum(Adet), 0) FROM ozet_hareket_ay")).toLongLong();
    return gruplanmisLig(db, a, adet, donemde * 4 > hepsi);
}

} // namespace kasa::analiz
