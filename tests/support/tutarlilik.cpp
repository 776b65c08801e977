/*
 * Runs a fixed series of SQL checks over a bookings database and collects every broken rule as an
 * Ihlal. Each check reads rows through one Toplayici, which passes each statement through
 * lehce::uyarla for the connection's engine and turns every non-text value into qint64. A failing
 * statement becomes a "sorgu" violation instead of stopping the run; the check then skips whatever
 * depended on it. Toplayici also caps the messages per rule and, in bitir, adds one count of those
 * left out. The public entry points take or open a connection, run the checks in order and return
 * the list.
 */
#include "support/tutarlilik.h"

#include "core/money.h"
#include "services/customers/ekstre.h"
#include "services/sale/siparistamamla.h"
#include "storage/lehce.h"
#include "storage/ozet.h"

#include <QAtomicInt>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlField>
#include <QSqlRecord>
#include <QSet>
#include <QVariant>
#include <optional>

namespace kasa::test {
namespace {

using Satirlar = QList<QVariantList>;

// Formats a stored raw amount for messages. NULL shows as "(boş)" so it is told apart from zero.
QString para(const QVariant &v) { return v.isNull() ? QStringLiteral("(boş)") : Money::fromRaw(v.toLongLong()).toPlain(); }
// NULL becomes 0 here, so a caller that must spot NULL checks isNull first, as siparisSatirlari
// does for Tutar.
qint64 ham(const QVariant &v) { return v.toLongLong(); }

// Collects the messages, at most `enFazla` per rule, and says how many were left out.
class Toplayici {
public:
    Toplayici(const QSqlDatabase &db, int enFazla) : m_db(db), m_enFazla(enFazla) {}

    void ekle(const QString &kural, const QString &mesaj)
    {
        // The counter grows on every call, even past the cap, so bitir knows how many were
        // dropped. For example, with enFazla 10 and 13 reports, 10 are kept and bitir adds "...
        // and 3 more".
        const int n = ++m_sayac[kural];
        if (n <= m_enFazla)
            m_ihlaller.append({kural, mesaj});
    }

    // The rows of a statement (whole numbers as qint64, texts as text); nullopt and a
    // violation when it cannot run (a damaged file usually).
    std::optional<Satirlar> oku(const QString &sql)
    {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        // A statement that fails leaves no rows, and the caller sees nullopt with the error
        // already recorded.
        if (!q.exec(lehce::uyarla(lehce::motor(m_db), sql))) {
            ekle(QStringLiteral("sorgu"), q.lastError().text() + QStringLiteral(" -- ") + sql);
            return std::nullopt;
        }
        Satirlar out;
        while (q.next()) {
            QVariantList r;
            const int sutun = q.record().count();
            for (int i = 0; i < sutun; ++i) {
                const QVariant v = q.value(i);
                // The server's sums of whole numbers come as exact decimal text.
                const bool sayi = lehce::sunucu(m_db) && q.record().field(i).metaType().id() != QMetaType::QString;
                // Text stays text only when it came from a text column on the server, or from any
                // column on SQLite. Everything else, including the server's decimal text for sums,
                // becomes qint64, so rows from either engine compare equal.
                if (v.isNull() || (v.typeId() == QMetaType::QString && !sayi))
                    r << v;
                else
                    r << QVariant(v.toLongLong());
            }
            out << r;
        }
        return out;
    }

    const QSqlDatabase &db() const { return m_db; }

    // The summaries for capped rules come after the kept messages. QHash iteration leaves their
    // order among themselves unspecified.
    QList<Ihlal> bitir()
    {
        for (auto it = m_sayac.cbegin(); it != m_sayac.cend(); ++it)
            if (it.value() > m_enFazla)
                m_ihlaller.append({it.key(), QStringLiteral("... and %1 more of this rule").arg(it.value() - m_enFazla)});
        return m_ihlaller;
    }

private:
    QSqlDatabase m_db;
    int m_enFazla;
    QList<Ihlal> m_ihlaller;
    QHash<QString, int> m_sayac;
};

void butunluk(Toplayici &t, const QSqlDatabase &db)
{
    // The server keeps its own pages whole; this is SQLite's check of the file.
    if (lehce::sunucu(db))
        return;
    const auto r = t.oku(QStringLiteral("PRAGMA integrity_check"));
    if (!r)
        return;
    // A healthy file answers a single row "ok". Otherwise every row describes a problem and is
    // reported.
    if (r->size() == 1 && r->first().value(0).toString() == QLatin1String("ok"))
        return;
    for (const auto &s : *r)
        t.ekle(QStringLiteral("butunluk"), s.value(0).toString());
}

// Checks every live and cancelled order against its lines. The left join keeps orders without
// lines, giving a count of 0 and a NULL sum.
void siparisSatirlari(Toplayici &t, const TutarlilikSecenekleri &s)
{
    const auto r = t.oku(QStringLiteral(
        "SELECT o.tablo, o.HizmetNo, o.Tutar, o.indirim, count(l.ID), sum(l.tutar) "
        "FROM (SELECT 'uretim_hizmet' AS tablo, islemID, HizmetNo, Tutar, indirim FROM uretim_hizmet "
        "      UNION ALL SELECT 'uretim_hizmet_iptal', islemID, HizmetNo, Tutar, indirim FROM uretim_hizmet_iptal) o "
        "LEFT JOIN uretim_hizmette_islemler l ON l.HizmetNo = o.HizmetNo "
        "GROUP BY o.tablo, o.islemID, o.HizmetNo, o.Tutar, o.indirim ORDER BY o.HizmetNo, o.tablo"));
    if (!r)
        return;
    for (const auto &x : *r) {
        const QString siparis = QStringLiteral("order %1 in %2").arg(x[1].toString(), x[0].toString());
        const qint64 satirSayisi = x[4].toLongLong();
        // Lineless orders pass only when the options allow them. They then fall through with a
        // NULL sum, which ham turns into 0, so the expected total is the negated discount,
        // rounded.
        if (satirSayisi == 0 && !s.satirsizSiparisOlabilir) {
            t.ekle(QStringLiteral("siparis-satirlari"), siparis + QStringLiteral(" has no lines (Tutar %1)").arg(para(x[2])));
            continue;
        }
        const Money toplam = Money::fromRaw(ham(x[5]));
        // For example, lines summing to raw 1234567 (123.4567) with no discount round to 123.46,
        // so the stored Tutar must be 1234600.
        const Money beklenen = siparistamamla::kurusaYuvarla(toplam - Money::fromRaw(ham(x[3])));
        // A NULL Tutar never matches, even when the expected total is zero.
        if (x[2].isNull() || ham(x[2]) != beklenen.raw())
            t.ekle(QStringLiteral("siparis-satirlari"),
                   siparis + QStringLiteral(": Tutar %1, but its %2 lines sum to %3 and less the discount %4 give %5")
                                 .arg(para(x[2]))
                                 .arg(satirSayisi)
                                 .arg(toplam.toPlain(), para(x[3]), beklenen.toPlain()));
    }

    // Lines whose HizmetNo is in neither order table are reported under a rule of their own.
    const auto sahipsiz = t.oku(QStringLiteral(
        "SELECT l.ID, l.HizmetNo, l.IslemAdi FROM uretim_hizmette_islemler l "
        "WHERE NOT EXISTS (SELECT 1 FROM uretim_hizmet o WHERE o.HizmetNo = l.HizmetNo) "
        "AND NOT EXISTS (SELECT 1 FROM uretim_hizmet_iptal i WHERE i.HizmetNo = l.HizmetNo) ORDER BY l.ID"));
    if (sahipsiz)
        for (const auto &x : *sahipsiz)
            t.ekle(QStringLiteral("sahipsiz-satir"),
                   QStringLiteral("line ID %1 (%2) names order %3, which is neither live nor cancelled")
                       .arg(x[0].toString(), x[2].toString(), x[1].toString()));
}

// The join matches SatisNo against the order number cast to text, so only text-equal numbers pair
// up.
void satisHareketleri(Toplayici &t)
{
    const auto r = t.oku(QStringLiteral(
        "SELECT o.HizmetNo, o.MusteriNo, o.Tutar, count(h.no), min(h.HizmetTutar), max(h.HizmetTutar), "
        "       min(h.MusteriNo), max(h.MusteriNo) "
        "FROM uretim_hizmet o LEFT JOIN cariHareketleri h "
        "  ON h.HareketTipi = 'SATIŞ İŞLEM' AND h.SatisNo = CAST(o.HizmetNo AS TEXT) "
        "GROUP BY o.islemID ORDER BY o.HizmetNo"));
    if (r)
        for (const auto &x : *r) {
            const QString siparis = QStringLiteral("order %1").arg(x[0].toString());
            const qint64 n = x[3].toLongLong();
            // Zero or several movements are reported once, and the amount and customer checks are
            // skipped, since the min/max columns would not name one movement.
            if (n != 1) {
                t.ekle(QStringLiteral("satis-hareketi"),
                       siparis + QStringLiteral(" has %1 \"SATIŞ İŞLEM\" movements, not one").arg(n));
                continue;
            }
            // Both sides are qint64 after oku, so this is an exact comparison of raw amounts.
            if (x[4] != x[2])
                t.ekle(QStringLiteral("satis-hareketi"), siparis
                                                             + QStringLiteral(": Tutar %1, its movement's HizmetTutar %2")
                                                                   .arg(para(x[2]), para(x[4])));
            // Compared as strings, so a numeric and a text customer number with the same digits
            // match.
            if (x[6].toString() != x[1].toString())
                t.ekle(QStringLiteral("satis-hareketi"), siparis
                                                             + QStringLiteral(": customer %1, its movement's customer %2")
                                                                   .arg(x[1].toString(), x[6].toString()));
        }

    const auto sahipsiz = t.oku(QStringLiteral(
        "SELECT h.no, h.SatisNo, h.HizmetTutar FROM cariHareketleri h WHERE h.HareketTipi = 'SATIŞ İŞLEM' "
        "AND NOT EXISTS (SELECT 1 FROM uretim_hizmet o WHERE CAST(o.HizmetNo AS TEXT) = h.SatisNo) ORDER BY h.no"));
    if (sahipsiz)
        for (const auto &x : *sahipsiz)
            t.ekle(QStringLiteral("sahipsiz-satis-hareketi"),
                   QStringLiteral("\"SATIŞ İŞLEM\" movement no %1 (HizmetTutar %2) names order %3, which is not live")
                       .arg(x[0].toString(), para(x[2]), x[1].toString()));
}

// Counts each HizmetNo across the live and cancelled tables. A number that is live once and
// cancelled once sums to 1 and 1 and is reported as given 2 times.
void numaralar(Toplayici &t)
{
    const auto r = t.oku(QStringLiteral(
        "SELECT HizmetNo, sum(canli), sum(iptal) FROM ("
        "  SELECT HizmetNo, 1 AS canli, 0 AS iptal FROM uretim_hizmet "
        "  UNION ALL SELECT HizmetNo, 0, 1 FROM uretim_hizmet_iptal) x "
        "GROUP BY HizmetNo HAVING count(*) > 1 ORDER BY HizmetNo"));
    if (r)
        for (const auto &x : *r)
            t.ekle(QStringLiteral("numara-tekrari"),
                   QStringLiteral("order number %1 was given %2 times: %3 live, %4 cancelled")
                       .arg(x[0].toString())
                       .arg(x[1].toLongLong() + x[2].toLongLong())
                       .arg(x[1].toLongLong())
                       .arg(x[2].toLongLong()));
}

// Pairs Finans rows with their "Tahsilat"/"Ödeme" movements in memory, keyed by the FinansNo text
// each movement carries in SatisNo.
void paraHareketleri(Toplayici &t)
{
    // The collection and payment movements by the FinansNo they name.
    const auto h = t.oku(QStringLiteral("SELECT SatisNo, no, HareketTipi, Alacak, Borc, MusteriNo FROM cariHareketleri "
                                        "WHERE HareketTipi IN ('Tahsilat', 'Ödeme') ORDER BY no"));
    const auto f = t.oku(QStringLiteral(
        "SELECT FinansNo, MusteriNo, TahsilatMiktari, OdemeMiktari, indirim, Aciklama FROM Finans ORDER BY FinansNo"));
    // Both reads are needed. If either failed, its "sorgu" violation is already recorded.
    if (!h || !f)
        return;
    QHash<QString, QList<QVariantList>> hareketleri;
    for (const auto &x : *h)
        hareketleri[x[0].toString()].append(x);

    QSet<QString> finansNolari;
    for (const auto &x : *f) {
        const QString no = x[0].toString();
        finansNolari.insert(no);
        const QString kim = QStringLiteral("Finans %1").arg(no);
        const bool tahsilat = ham(x[2]) > 0;
        const bool odeme = ham(x[3]) > 0;
        // Exactly one of the two amounts must be positive. Both zero or both positive leave the
        // direction unknown, so the row's other checks are skipped.
        if (tahsilat == odeme) {
            t.ekle(QStringLiteral("finans-hareketi"), kim + QStringLiteral(": TahsilatMiktari %1 and OdemeMiktari %2, "
                                                                           "not exactly one of them above 0")
                                                          .arg(para(x[2]), para(x[3])));
            continue;
        }
        const QList<QVariantList> bagli = hareketleri.value(no);
        // The statement cancels a collection or payment by deleting its movement and marking
        // the Finans row, which stays.
        if (x[5].toString().contains(ekstre::Mesaj::IptalNotu)) {
            // A row whose Aciklama contains the cancel note must have no movements left.
            if (!bagli.isEmpty())
                t.ekle(QStringLiteral("finans-hareketi"),
                       kim + QStringLiteral(" is cancelled but still has %1 movement(s), the first no %2")
                                 .arg(bagli.size())
                                 .arg(bagli.first()[1].toString()));
            continue;
        }
        if (bagli.size() != 1) {
            t.ekle(QStringLiteral("finans-hareketi"),
                   kim + QStringLiteral(" (%1 %2) has %3 movements, not one")
                             .arg(tahsilat ? QStringLiteral("collection") : QStringLiteral("payment"),
                                  para(tahsilat ? x[2] : x[3]))
                             .arg(bagli.size()));
            continue;
        }
        const QVariantList &m = bagli.first();
        const QString hk = QStringLiteral("%1: movement no %2").arg(kim, m[1].toString());
        const QString tip = tahsilat ? QStringLiteral("Tahsilat") : QStringLiteral("Ödeme");
        if (m[2].toString() != tip)
            t.ekle(QStringLiteral("finans-hareketi"), hk + QStringLiteral(" is \"%1\", expected \"%2\"").arg(m[2].toString(), tip));
        // A collection's movement carries Alacak = TahsilatMiktari + indirim and no Borc. A
        // payment's movement carries Borc = OdemeMiktari and no Alacak. For example, collection
        // 500000 with discount 20000 expects Alacak 520000 and Borc 0.
        const qint64 alacak = tahsilat ? ham(x[2]) + ham(x[4]) : 0;
        const qint64 borc = tahsilat ? 0 : ham(x[3]);
        if (ham(m[3]) != alacak || ham(m[4]) != borc)
            t.ekle(QStringLiteral("finans-hareketi"),
                   hk + QStringLiteral(" has Alacak %1 and Borc %2, expected %3 and %4")
                            .arg(para(m[3]), para(m[4]), Money::fromRaw(alacak).toPlain(), Money::fromRaw(borc).toPlain()));
        if (m[5].toString() != x[1].toString())
            t.ekle(QStringLiteral("finans-hareketi"),
                   hk + QStringLiteral(" is for customer %1, the Finans row for %2").arg(m[5].toString(), x[1].toString()));
    }

    // Reports movements whose SatisNo names no Finans row at all. A cancelled Finans row still
    // counts as existing here.
    for (const auto &x : *h)
        if (!finansNolari.contains(x[0].toString()))
            t.ekle(QStringLiteral("sahipsiz-para-hareketi"),
                   QStringLiteral("\"%1\" movement no %2 names Finans %3, which does not exist")
                       .arg(x[2].toString(), x[1].toString(), x[0].toString()));
}

void bakiyeler(Toplayici &t)
{
    // Types outside the three known ones are reported first, because the balance sum below counts
    // them as 0.
    const auto bilinmeyen = t.oku(QStringLiteral(
        "SELECT no, HareketTipi FROM cariHareketleri "
        "WHERE HareketTipi IS NULL OR HareketTipi NOT IN ('SATIŞ İŞLEM', 'Tahsilat', 'Ödeme') ORDER BY no"));
    if (bilinmeyen)
        for (const auto &x : *bilinmeyen)
            t.ekle(QStringLiteral("bilinmeyen-hareket"),
                   QStringLiteral("movement no %1 has the type \"%2\"").arg(x[0].toString(), x[1].toString()));

    // For example, a sale of 1000000, a collection with Alacak 400000 and a payment with Borc
    // 50000 give 1000000 − 400000 + 50000 = 650000. That must equal ToplamBorc, where NULL counts
    // as 0.
    const auto r = t.oku(QStringLiteral(
        "SELECT m.MusteriNo, m.AdiSoyadi, coalesce(m.ToplamBorc, 0), "
        "  (SELECT coalesce(sum(CASE h.HareketTipi WHEN 'SATIŞ İŞLEM' THEN coalesce(h.HizmetTutar, 0) "
        "                                        WHEN 'Tahsilat' THEN -coalesce(h.Alacak, 0) "
        "                                        WHEN 'Ödeme' THEN coalesce(h.Borc, 0) ELSE 0 END), 0) "
        "   FROM cariHareketleri h WHERE h.MusteriNo = CAST(m.MusteriNo AS TEXT)) "
        "FROM Musteriler m ORDER BY m.MusteriNo"));
    if (!r)
        return;
    for (const auto &x : *r)
        if (ham(x[2]) != ham(x[3]))
            t.ekle(QStringLiteral("bakiye"), QStringLiteral("customer %1 (%2): ToplamBorc %3, its movements give %4")
                                                 .arg(x[0].toString(), x[1].toString(), para(x[2]), para(x[3])));
}

void tamponlar(Toplayici &t)
{
    // Tablo3 and YEDEK_1 may hold at most one row each. Below, gecici_uretim_hizmet may hold at
    // most one row per IslemAdi.
    const auto r = t.oku(QStringLiteral("SELECT 'Tablo3', count(*) FROM Tablo3 UNION ALL SELECT 'YEDEK_1', count(*) FROM YEDEK_1"));
    if (r)
        for (const auto &x : *r)
            if (x[1].toLongLong() > 1)
                t.ekle(QStringLiteral("fis-tamponu"),
                       QStringLiteral("the receipt buffer %1 holds %2 rows, not at most one").arg(x[0].toString()).arg(x[1].toLongLong()));
    const auto sepet = t.oku(QStringLiteral(
        "SELECT IslemAdi, count(*) FROM gecici_uretim_hizmet GROUP BY IslemAdi HAVING count(*) > 1 ORDER BY IslemAdi"));
    if (sepet)
        for (const auto &x : *sepet)
            t.ekle(QStringLiteral("sepet"),
                   QStringLiteral("the basket holds %1 lines of \"%2\", not one").arg(x[1].toLongLong()).arg(x[0].toString()));
}

// Compares two ordered row lists and reports the first difference (amounts as stored, in
// ten-thousandths).
void karsilastir(Toplayici &t, const QString &kural, const QString &ne, const Satirlar &ozetten, const Satirlar &kaynaktan)
{
    // This relies on oku having normalised both sides to qint64 and text, so equal data compares
    // equal whichever engine returned it.
    if (ozetten == kaynaktan)
        return;
    auto goster = [](const QVariantList &r) -> QString {
        QStringList p;
        for (const auto &v : r)
            p << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        return QLatin1Char('(') + p.join(QStringLiteral(", ")) + QLatin1Char(')');
    };
    // Only the first differing row among the common ones is reported. When those agree, the lists
    // differ in length and the first extra row is shown; for example, 5 summary rows against 4
    // recomputed shows summary row index 4.
    const qsizetype n = std::min(ozetten.size(), kaynaktan.size());
    for (qsizetype i = 0; i < n; ++i)
        if (ozetten[i] != kaynaktan[i]) {
            t.ekle(kural, QStringLiteral("%1: row %2 is %3, recomputed %4 (%5 rows, recomputed %6; amounts in ten-thousandths)")
                              .arg(ne)
                              .arg(i)
                              .arg(goster(ozetten[i]), goster(kaynaktan[i]))
                              .arg(ozetten.size())
                              .arg(kaynaktan.size()));
            return;
        }
    t.ekle(kural, QStringLiteral("%1: %2 rows, recomputed %3; first extra row %4")
                      .arg(ne)
                      .arg(ozetten.size())
                      .arg(kaynaktan.size())
                      .arg(goster(ozetten.size() > n ? ozetten[n] : kaynaktan[n])));
}

void ozetler(Toplayici &t)
{
    // ozet::denetimler gives, for the connection's engine, pairs of statements whose results are
    // compared row by row. If either statement fails, only that pair is skipped.
    for (const auto &d : ozet::denetimler(lehce::motor(t.db()))) {
        const auto ozetten = t.oku(d.ozettenSorgu);
        const auto kaynaktan = t.oku(d.kaynaktanSorgu);
        if (ozetten && kaynaktan)
            karsilastir(t, QStringLiteral("ozet"), d.tablo, *ozetten, *kaynaktan);
    }
}

// The number of customers and their names each with how many carry it, kept by triggers (on
// the server the number once per statement, or once for a whole import).
void musteriSayaclari(Toplayici &t)
{
    // The stored table must be exactly one row equal to the recomputed (1, count). A missing or
    // extra counter row shows as a difference in row count.
    const auto sayi = t.oku(QStringLiteral("SELECT Tek, Adet FROM musteri_sayisi ORDER BY Tek"));
    const auto sayiKaynak = t.oku(QStringLiteral("SELECT 1, count(*) FROM Musteriler"));
    if (sayi && sayiKaynak)
        karsilastir(t, QStringLiteral("musteri-sayisi"), QStringLiteral("musteri_sayisi (Tek, Adet)"), *sayi, *sayiKaynak);
    const auto adlar = t.oku(QStringLiteral("SELECT Ad, Adet FROM arama_musteri_adlari ORDER BY Ad"));
    // NULL names are left out of the recomputation, so a stored NULL Ad shows up as a difference.
    const auto adlarKaynak = t.oku(QStringLiteral("SELECT AdiSoyadi, count(*) FROM Musteriler WHERE AdiSoyadi IS NOT NULL "
                                                  "GROUP BY AdiSoyadi ORDER BY AdiSoyadi"));
    if (adlar && adlarKaynak)
        karsilastir(t, QStringLiteral("musteri-adlari"), QStringLiteral("arama_musteri_adlari (Ad, Adet)"), *adlar, *adlarKaynak);
}

// What the reports read from the summaries, recomputed by the meaning of the rows rather than
// by the summaries' own expressions: a day's collections are the TahsilatMiktari of its
// collection rows; its movement sums follow HareketTipi.
void ozetAnlami(Toplayici &t)
{
    const auto finans = t.oku(QStringLiteral("SELECT Gun, IslemTipi, Tahsilat FROM ozet_finans ORDER BY Gun, IslemTipi"));
    // A Finans row counts as a collection when its OdemeMiktari is 0 or NULL. Rows are grouped by
    // the first ten characters of Tarih and by islemTipi, with NULL read as ''.
    const auto finansKaynak = t.oku(QStringLiteral(
        "SELECT coalesce(substr(Tarih, 1, 10), '') AS g, coalesce(islemTipi, '') AS i, "
        "       coalesce(sum(CASE WHEN coalesce(OdemeMiktari, 0) = 0 THEN TahsilatMiktari END), 0) "
        "FROM Finans GROUP BY g, i ORDER BY g, i"));
    if (finans && finansKaynak)
        karsilastir(t, QStringLiteral("ozet-tahsilat"), QStringLiteral("ozet_finans (Gun, IslemTipi, Tahsilat)"), *finans,
                    *finansKaynak);

    const auto hareket = t.oku(QStringLiteral(
        "SELECT Gun, IslemTipi, Tahsilat, Odeme, Ciro FROM ozet_hareket ORDER BY Gun, IslemTipi"));
    // Each sum takes only the rows of its HareketTipi; a day with none gives 0, not NULL, through
    // coalesce.
    const auto hareketKaynak = t.oku(QStringLiteral(
        "SELECT coalesce(substr(Tarih, 1, 10), '') AS g, coalesce(islemTipi, '') AS i, "
        "       coalesce(sum(CASE WHEN HareketTipi = 'Tahsilat' THEN Alacak END), 0), "
        "       coalesce(sum(CASE WHEN HareketTipi = 'Ödeme' THEN Borc END), 0), "
        "       coalesce(sum(CASE WHEN HareketTipi = 'SATIŞ İŞLEM' THEN HizmetTutar END), 0) "
        "FROM cariHareketleri GROUP BY g, i ORDER BY g, i"));
    if (hareket && hareketKaynak)
        karsilastir(t, QStringLiteral("ozet-hareket"), QStringLiteral("ozet_hareket (Gun, IslemTipi, Tahsilat, Odeme, Ciro)"),
                    *hareket, *hareketKaynak);
}

} // namespace

QList<Ihlal> tutarlilikDenetle(const QSqlDatabase &db, const TutarlilikSecenekleri &s)
{
    // All checks share one collector, so messages come in this order, with the capped-rule
    // summaries last.
    Toplayici t(db, s.kuralBasinaEnFazla);
    butunluk(t, db);
    siparisSatirlari(t, s);
    satisHareketleri(t);
    numaralar(t);
    paraHareketleri(t);
    bakiyeler(t);
    tamponlar(t);
    ozetler(t);
    ozetAnlami(t);
    musteriSayaclari(t);
    return t.bitir();
}

QList<Ihlal> tutarlilikDenetle(const QString &yol, const TutarlilikSecenekleri &s)
{
    // A process-wide counter makes each connection name unique, so calls that overlap or nest
    // never share a connection.
    static QAtomicInt sayac;
    const QString ad = QStringLiteral("tutarlilik-%1").arg(sayac.fetchAndAddRelaxed(1));
    QList<Ihlal> out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad);
        db.setDatabaseName(yol);
        // An open failure is then the only violation returned.
        if (!db.open())
            out.append({QStringLiteral("acilis"), db.lastError().text()});
        else
            out = tutarlilikDenetle(db, s);
        db.close();
    }
    QSqlDatabase::removeDatabase(ad);
    return out;
}

QList<Ihlal> ozetDenetle(const QSqlDatabase &db)
{
    // With a cap of one, if three summary tables differ, the first is kept and bitir adds "... and
    // 2 more of this rule".
    Toplayici t(db, 1);
    ozetler(t);
    return t.bitir();
}

QList<Ihlal> musteriSayaclariDenetle(const QSqlDatabase &db)
{
    Toplayici t(db, 1);
    musteriSayaclari(t);
    return t.bitir();
}

QString metin(const QList<Ihlal> &ihlaller)
{
    QStringList out;
    for (const auto &i : ihlaller)
        out << QStringLiteral("[%1] %2").arg(i.kural, i.mesaj);
    // An empty list gives an empty string.
    return out.join(QLatin1Char('\n'));
}

} // namespace kasa::test
