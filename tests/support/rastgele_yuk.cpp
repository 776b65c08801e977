/*
 * Makes random till bookings by calling the real services and keeps a ledger that checks them
 * against the database afterwards. Each booking of RastgeleYuk first moves the installed fixed
 * clock, then picks its kind by weight and, for a change, an existing row drawn by seeded offset.
 * It returns a one-letter line such as "S 7000012". Before a change, the same line with a leading
 * "~" goes to `niyet`. YukDefteri reads those lines. eksikler then reads the order and Finans
 * tables, settles announcements that never got a report by what it finds, and lists every reported
 * outcome the tables contradict.
 */
#include "support/rastgele_yuk.h"

#include "core/money.h"
#include "services/customers/ekstre.h"
#include "services/sonuc.h"
#include "services/money/odeme.h"
#include "services/money/tahsilat.h"
#include "services/orders/siparistakip.h"
#include "services/sale/islemkatalogu.h"
#include "services/sale/siparisgirisi.h"
#include "services/sale/siparistamamla.h"
#include "storage/katalog.h"
#include "storage/sepet.h"
#include "storage/sorgu.h"

#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

namespace kasa::test {
namespace {

// Turns a refusal into std::runtime_error "<ne>: <mesaj>". Being [[noreturn]] lets paraHareketi's
// catch blocks end without a return statement.
[[noreturn]] void reddedildi(const QString &ne, const QString &mesaj)
{
    throw std::runtime_error(QString(ne + QStringLiteral(": ") + mesaj).toStdString());
}

// The regular customers; a few new ones come now and then.
const char *const kAdlar[] = {"ALİ CAN", "AYŞE YILMAZ", "MEHMET ÖZ", "FATMA KAYA", "ZEYNEP ŞAHİN", "HASAN ÇELİK"};

} // namespace

RastgeleYuk::RastgeleYuk(const QSqlDatabase &db, quint32 tohum, const QDate &ilkGun)
    : m_db(db), m_r(tohum), m_ilkGun(ilkGun), m_saat(ilkGun.startOfDay())
{
    // Stays installed until the destructor, so every service that reads Clock during this object's
    // life sees m_saat.
    Clock::install(&m_saat);
}

RastgeleYuk::~RastgeleYuk() { Clock::install(nullptr); }

void RastgeleYuk::katalogHazirla(const QSqlDatabase &db)
{
    const struct {
        const char *ad, *fiyat;
    } islemler[] = {{"KIRMA", "40"}, {"ELEME", "75,50"}, {"KURUTMA", "120"}, {"İÇ AYIKLAMA", "12,25"}};
    // Operations get sequence numbers 1 to 4 in array order; a refused insert stops the set-up
    // with an exception.
    int sira = 1;
    for (const auto &i : islemler)
        if (const auto s = dene([&] {
                islemkatalogu::ekle(db, QString::fromUtf8(i.ad), QString::number(sira++), QString::fromUtf8(i.fiyat));
            });
            !s)
            reddedildi(QStringLiteral("katalog"), s.mesaj());
}

void RastgeleYuk::duyur(const QString &satir)
{
    if (niyet)
        niyet(QLatin1Char('~') + satir);
}

void RastgeleYuk::saatiKur()
{
    // Moves the clock to a random second of ilkGun or one of the three days after, between
    // 08:00:00 and 19:59:59; e.g. draws 2, 14, 5, 30 give ilkGun+2 at 14:05:30.
    m_saat.set(QDateTime(m_ilkGun.addDays(say(0, 3)), QTime(say(8, 19), say(0, 59), say(0, 59))));
}

// One row of `sql` (its first column, and its second into `ikinci`) picked at random; 0 when
// it gives none.  `sql` must order its rows.
qint64 RastgeleYuk::rastgeleSatir(const QString &sql, qint64 *ikinci)
{
    // Counts first so the offset can be drawn inside the result: with 5 rows the offset is 0..4.
    // The ORDER BY the caller must supply makes the same seed reach the same row.
    const qint64 n = tekDeger(m_db, QStringLiteral("SELECT count(*) FROM (%1) x").arg(sql)).toLongLong();
    if (n == 0)
        return 0;
    Sorgu q(m_db, sql + QStringLiteral(" LIMIT 1 OFFSET ?"));
    q.bind(qint64(std::uniform_int_distribution<qint64>(0, n - 1)(m_r))).exec();
    // Another till may remove rows between the count and this query, leaving the offset past the
    // end; that also gives 0.
    if (!q.next())
        return 0;
    if (ikinci)
        *ikinci = q.value(1).toLongLong();
    return q.value(0).toLongLong();
}

bool RastgeleYuk::gitti(const QString &tablo, const QString &anahtar, qint64 deger)
{
    // Always false without other tills, so a failed change is then refused rather than skipped.
    return baskaKasalar
           && !tekDeger(m_db, QStringLiteral("SELECT 1 FROM \"%1\" WHERE \"%2\" = ?").arg(tablo, anahtar), {deger}).isValid();
}

QString RastgeleYuk::birIslem()
{
    saatiKur();
    // Weights out of 100: order 40, collection 20, payment 10, cancel 10, mark paid 8, delete
    // collection 6, cancel from statement 6. With yalnizEkleme only orders (50), collections (30)
    // and payments (20) are drawn, e.g. z=65 gives a collection.
    const int z = say(0, 99);
    if (yalnizEkleme)
        return z < 50 ? siparis() : paraHareketi(z < 80);
    if (z < 40)
        return siparis();
    if (z < 60)
        return paraHareketi(true);
    if (z < 70)
        return paraHareketi(false);
    if (z < 80)
        return iptal();
    if (z < 88)
        return odendi();
    if (z < 94)
        return tahsilatSil();
    return ekstredenIptal();
}

QString RastgeleYuk::siparis()
{
    // Quick-button presses: a basket left over from an interrupted order simply grows.
    const QList<katalog::Islem> katalog = katalog::sirali(m_db);
    if (katalog.isEmpty())
        reddedildi(QStringLiteral("sipariş"), QStringLiteral("katalog boş"));
    static const char *const miktarlar[] = {"1", "1", "2", "3", "0,5"};
    // One to three presses, each of a random operation and amount; a basket left from an earlier
    // refused order is kept and added to.
    for (int i = say(1, 3); i > 0; --i) {
        const auto &islem = katalog[say(0, int(katalog.size()) - 1)];
        siparisgirisi::hizliButon(m_db, islem.no, islem.ad, QString::fromLatin1(miktarlar[say(0, 4)]));
    }

    siparistamamla::Girdi g;
    const int kim = say(0, 9);
    // Draws 0..5 pick a regular customer (six in ten), and the phone ends in the index padded to
    // two digits, e.g. 3 gives "05320000003". Draws 6..9 make a customer numbered 10..40, who
    // repeats when the number comes again.
    if (kim < 6) {
        g.ad = QString::fromUtf8(kAdlar[kim]);
        g.telefon = QStringLiteral("053200000%1").arg(kim, 2, 10, QLatin1Char('0'));
    } else {
        const int yeni = say(10, 40);
        g.ad = QStringLiteral("MÜŞTERİ %1").arg(yeni);
        g.telefon = QStringLiteral("054400000%1").arg(yeni, 2, 10, QLatin1Char('0'));
    }
    const Money sepetToplami = sepet::toplam(m_db);
    // Discount only on baskets above 50: "5" with chance 1/4, otherwise a second draw gives "2,5"
    // with chance 1/4, so 3/16 in all, else none.
    if (sepetToplami > Money::fromUnits(50))
        g.indirimMetni = QString::fromLatin1(say(0, 3) == 0 ? "5" : say(0, 3) == 0 ? "2,5" : "");
    g.toplamMetni = siparisgirisi::gosterilenToplam(sepetToplami, g.indirimMetni).toCurrency();
    g.siparisNotu = say(0, 2) == 0 ? QStringLiteral("ACELE") : QString();
    // Two days after the fixed clock's today, not the real date.
    g.teslimTarihi = Clock::instance().today().addDays(2);
    const auto s = siparistamamla::tamamla(m_db, g);
    if (!s)
        reddedildi(QStringLiteral("sipariş"), s.mesaj());
    return QStringLiteral("S %1").arg(s->hizmetNo);
}

QString RastgeleYuk::paraHareketi(bool tahsilat)
{
    const qint64 musteri = rastgeleSatir(QStringLiteral("SELECT MusteriNo FROM Musteriler ORDER BY MusteriNo"));
    if (!musteri)
        return {};
    parahareketi::Girdi g;
    g.musteriNo = musteri;
    // Either a whole 1..300 or lira with two-digit kuruş 01..99, e.g. draws 7 and 5 give "7,05".
    g.tutar = say(0, 1) ? QString::number(say(1, 300)) : QStringLiteral("%1,%2").arg(say(0, 99)).arg(say(1, 99), 2, 10, QLatin1Char('0'));
    g.tip = parahareketi::Tipler[say(0, int(parahareketi::Tipler.size()) - 1)];
    g.aciklama = QStringLiteral("not %1").arg(say(1, 999));
    try {
        if (tahsilat) {
            // One collection in five carries a discount of "3"; payments never do.
            g.indirim = say(0, 4) == 0 ? QStringLiteral("3") : QString();
            return QStringLiteral("T %1").arg(tahsilat::kaydet(m_db, g).finansNo);
        }
        return QStringLiteral("O %1").arg(odeme::kaydet(m_db, g).finansNo);
    } catch (const Ret &e) {
        reddedildi(tahsilat ? QStringLiteral("tahsilat") : QStringLiteral("ödeme"), e.mesaj());
    } catch (const VeritabaniHatasi &e) {
        reddedildi(tahsilat ? QStringLiteral("tahsilat") : QStringLiteral("ödeme"), e.mesaj());
    }
}

QString RastgeleYuk::iptal()
{
    qint64 hizmetNo = 0;
    const qint64 islemID = rastgeleSatir(QStringLiteral("SELECT islemID, HizmetNo FROM uretim_hizmet ORDER BY islemID"), &hizmetNo);
    if (!islemID)
        return {};
    // Announced before the service runs, so a kill inside it leaves "~I" in the ledger for
    // eksikler to settle.
    duyur(QStringLiteral("I %1").arg(hizmetNo));
    // The callback handed to the service answers true whatever it is given.
    const auto r = siparistakip::iptalEt(m_db, islemID, [](const QString &, const QString &) { return true; });
    // An order that vanished under another till makes an empty line; the announcement then stays
    // unanswered in the ledger until the next check.
    if (!r.iptalEdildi && gitti(QStringLiteral("uretim_hizmet"), QStringLiteral("islemID"), islemID))
        return {};
    if (!r.iptalEdildi)
        reddedildi(QStringLiteral("iptal"), QStringLiteral("sipariş %1 iptal edilmedi").arg(hizmetNo));
    return QStringLiteral("I %1").arg(hizmetNo);
}

QString RastgeleYuk::odendi()
{
    qint64 hizmetNo = 0;
    // Only orders with ParaAlindi 0 are drawn.
    const qint64 islemID = rastgeleSatir(
        QStringLiteral("SELECT islemID, HizmetNo FROM uretim_hizmet WHERE ParaAlindi = 0 ORDER BY islemID"), &hizmetNo);
    if (!islemID)
        return {};
    duyur(QStringLiteral("P %1").arg(hizmetNo));
    const auto m = dene([&] {
        return siparistakip::odemeYapildi(m_db, islemID, [](const QString &, const QString &) { return true; });
    });
    // Both a refused call and a false result count as not done.
    if (!m || !*m) {
        // Another till may have cancelled it meanwhile.
        if (gitti(QStringLiteral("uretim_hizmet"), QStringLiteral("islemID"), islemID))
            return {};
        reddedildi(QStringLiteral("ödeme yapıldı"), m.mesaj());
    }
    return QStringLiteral("P %1").arg(hizmetNo);
}

QString RastgeleYuk::tahsilatSil()
{
    qint64 finansNo = 0;
    // SatisNo of a collection movement is cast to an integer and used as the FinansNo for the
    // ledger line.
    const qint64 hareket = rastgeleSatir(
        QStringLiteral("SELECT no, CAST(SatisNo AS INTEGER) FROM cariHareketleri WHERE HareketTipi = 'Tahsilat' ORDER BY no"),
        &finansNo);
    if (!hareket)
        return {};
    duyur(QStringLiteral("D %1").arg(finansNo));
    try {
        tahsilat::sil(m_db, hareket);
    } catch (const Ret &e) {
        // Only a refusal of a row that is now gone is skipped; a database error is refused even
        // then.
        if (gitti(QStringLiteral("cariHareketleri"), QStringLiteral("no"), hareket))
            return {};
        reddedildi(QStringLiteral("tahsilat sil"), e.mesaj());
    } catch (const VeritabaniHatasi &e) {
        reddedildi(QStringLiteral("tahsilat sil"), e.mesaj());
    }
    return QStringLiteral("D %1").arg(finansNo);
}

QString RastgeleYuk::ekstredenIptal()
{
    qint64 finansNo = 0;
    // Collections and payments both qualify; the line reports the FinansNo the movement points to.
    const qint64 hareket = rastgeleSatir(QStringLiteral("SELECT no, CAST(SatisNo AS INTEGER) FROM cariHareketleri "
                                                        "WHERE HareketTipi IN ('Tahsilat', 'Ödeme') ORDER BY no"),
                                         &finansNo);
    if (!hareket)
        return {};
    duyur(QStringLiteral("X %1").arg(finansNo));
    try {
        ekstre::hareketIptal(m_db, hareket);
    } catch (const Ret &e) {
        if (gitti(QStringLiteral("cariHareketleri"), QStringLiteral("no"), hareket))
            return {};
        reddedildi(QStringLiteral("ekstre iptal"), e.mesaj());
    } catch (const VeritabaniHatasi &e) {
        reddedildi(QStringLiteral("ekstre iptal"), e.mesaj());
    }
    return QStringLiteral("X %1").arg(finansNo);
}

bool YukDefteri::isle(const QString &satir)
{
    // A line must be exactly a one-letter kind from "STOIPDX" and a number, e.g. "~P 7000004" or
    // "T 15"; anything else, empty included, gives false.
    QStringList p = satir.trimmed().split(QLatin1Char(' '));
    const bool duyuru = p.value(0).startsWith(QLatin1Char('~'));
    if (duyuru)
        p[0].remove(0, 1);
    bool ok = false;
    const qint64 no = p.value(1).toLongLong(&ok);
    if (p.size() != 2 || p[0].size() != 1 || !ok || !QStringLiteral("STOIPDX").contains(p[0][0]))
        return false;
    const QChar tur = p[0][0];
    if (duyuru) {
        // Announcements are held only as pending and are not counted in sayilar.
        m_belirsiz.append({tur, no});
        return true;
    }
    // The report settles the announcement of the same kind and number.
    m_belirsiz.removeAll(QPair<QChar, qint64>(tur, no));
    switch (tur.toLatin1()) {
    case 'S': m_siparisler[no] = Siparis::Canli; break;
    case 'I': m_siparisler[no] = Siparis::Iptal; break;
    case 'P': m_odendi[no] = true; break;
    case 'T':
    case 'O': m_finans[no] = Finans::Var; break;
    case 'D': m_finans[no] = Finans::Silindi; break;
    case 'X': m_finans[no] = Finans::Iptal; break;
    default: return false;
    }
    ++sayilar[tur];
    return true;
}

QStringList YukDefteri::eksikler(const QSqlDatabase &db)
{
    QStringList out;
    // A failing query adds its error text and statement to the output, and checking goes on with
    // that hash empty.
    auto oku = [&](const QString &sql, QHash<qint64, QVariant> *hedef) {
        QSqlQuery q(db);
        if (!q.exec(sql)) {
            out << q.lastError().text() + QStringLiteral(" -- ") + sql;
            return;
        }
        while (q.next())
            hedef->insert(q.value(0).toLongLong(), q.value(1));
    };
    QHash<qint64, QVariant> canli, iptal, finans;
    oku(QStringLiteral("SELECT HizmetNo, ParaAlindi FROM uretim_hizmet"), &canli);
    oku(QStringLiteral("SELECT HizmetNo, ParaAlindi FROM uretim_hizmet_iptal"), &iptal);
    oku(QStringLiteral("SELECT FinansNo, Aciklama FROM Finans"), &finans);

    // A change that was under way at the kill went whichever way the database shows.
    for (const auto &[tur, no] : std::as_const(m_belirsiz)) {
        const bool iptalli = finans.value(no).toString().contains(ekstre::Mesaj::IptalNotu);
        switch (tur.toLatin1()) {
        // An announced cancel counts as done only when the order is in the cancelled table and no
        // longer live.
        case 'I': m_siparisler[no] = iptal.contains(no) && !canli.contains(no) ? Siparis::Iptal : Siparis::Canli; break;
        // ParaAlindi is read from whichever table holds the order; found in neither, it reads as
        // 0, so not paid.
        case 'P': m_odendi[no] = (canli.contains(no) ? canli : iptal).value(no).toInt() == 1; break;
        case 'D': m_finans[no] = finans.contains(no) ? Finans::Var : Finans::Silindi; break;
        // A statement cancellation is recognised by the cancellation note in the Finans row's
        // Aciklama.
        case 'X': m_finans[no] = iptalli ? Finans::Iptal : Finans::Var; break;
        }
    }
    // Settled outcomes now stand like reported ones, so later checks hold the database to them.
    m_belirsiz.clear();

    for (auto it = m_siparisler.cbegin(); it != m_siparisler.cend(); ++it) {
        const bool c = canli.contains(it.key()), i = iptal.contains(it.key());
        if (it.value() == Siparis::Canli && !c)
            out << QStringLiteral("order %1 was reported saved but is not among the orders%2")
                       .arg(it.key())
                       .arg(i ? QStringLiteral(" (it is among the cancelled ones)") : QString());
        if (it.value() == Siparis::Iptal && (c || !i))
            out << QStringLiteral("order %1 was reported cancelled but is %2").arg(it.key()).arg(
                c ? QStringLiteral("still live") : QStringLiteral("not among the cancelled orders"));
        const QVariant paraAlindi = c ? canli.value(it.key()) : iptal.value(it.key());
        // The paid check applies only where the order is in one of the two tables; a missing order
        // is already reported above.
        if (m_odendi.value(it.key()) && (c || i) && paraAlindi.toInt() != 1)
            out << QStringLiteral("order %1 was reported marked paid but has ParaAlindi %2").arg(it.key()).arg(paraAlindi.toString());
    }
    for (auto it = m_finans.cbegin(); it != m_finans.cend(); ++it) {
        const bool var = finans.contains(it.key());
        const bool iptalli = var && finans.value(it.key()).toString().contains(ekstre::Mesaj::IptalNotu);
        switch (it.value()) {
        case Finans::Var:
            if (!var || iptalli)
                out << QStringLiteral("Finans %1 was reported booked but is %2")
                           .arg(it.key())
                           .arg(var ? QStringLiteral("marked cancelled") : QStringLiteral("gone"));
            break;
        case Finans::Silindi:
            if (var)
                out << QStringLiteral("Finans %1 was reported deleted but is still there").arg(it.key());
            break;
        case Finans::Iptal:
            if (!iptalli)
                out << QStringLiteral("Finans %1 was reported cancelled from the statement but is %2")
                           .arg(it.key())
                           .arg(var ? QStringLiteral("not marked cancelled") : QStringLiteral("gone"));
            break;
        }
    }
    return out;
}

QStringList YukDefteri::eksikler(const QString &yol)
{
    const QString ad = QStringLiteral("yukdefteri");
    QStringList out;
    {
        // The connection lives inside this block so no QSqlDatabase copy remains when
        // removeDatabase runs.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad);
        db.setDatabaseName(yol);
        out = db.open() ? eksikler(db) : QStringList{db.lastError().text()};
        db.close();
    }
    QSqlDatabase::removeDatabase(ad);
    return out;
}

} // namespace kasa::test
