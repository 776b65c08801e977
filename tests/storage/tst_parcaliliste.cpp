// Every long list is read a chunk at a time and, read to its end, holds exactly the rows of
// its plain query in the same order: ties in the sort key and empty sort keys across chunk
// boundaries, ascending and descending orders, keys of one to three fields.  On the server,
// also rows written between two chunks.
#include "storage/cari.h"
#include "storage/gecmis.h"
#include "storage/hata.h"
#include "storage/iptal.h"
#include "storage/musteriler.h"
#include "storage/sorgu.h"
#include "storage/sutunlu_model.h"
#include "storage/teslim.h"
#include "support/sunucu_destek.h"
#include "support/testsupport.h"

#include <QSqlError>
#include <QtTest>

#include <limits>

using namespace kasa;

namespace {

// Rows enough for several chunks; every sort key repeats hundreds of times and is empty in
// about a fifth of the rows, so that chunk boundaries fall inside ties and inside the empty.
constexpr int kSatir = 1500;

void doldur(const QSqlDatabase &db)
{
    const QString s = QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %1) ").arg(kSatir);
    const QString siparisAlanlari = QStringLiteral(
        "HizmetNo, MusteriAdi, MusteriTelefon, Tutar, ParaAlindi, Hazir, Teslimat, VerilisTarihi, TeslimatTarihi");
    const QString siparisDegerleri = QStringLiteral(
        "CASE WHEN i % 7 = 0 THEN NULL ELSE 7000000 + i END, "
        "CASE WHEN i % 5 = 0 THEN NULL ELSE 'AD ' || (i % 3) END, "
        "CASE WHEN i % 6 = 0 THEN NULL ELSE '0532' || (i % 2) END, "
        "10000, i % 2, 0, 0, "
        "CASE WHEN i % 4 = 0 THEN NULL ELSE '2025-06-0' || (i % 3 + 1) || ' 10:00:00' END, "
        "'2025-06-1' || (i % 2) || ' 00:00:00'");
    calistir(db, s + QStringLiteral("INSERT INTO uretim_hizmet (%1) SELECT %2 FROM s").arg(siparisAlanlari, siparisDegerleri));
    calistir(db, s + QStringLiteral("INSERT INTO uretim_hizmet_iptal (%1, \"İptal_Tarihi\") SELECT %2, "
                                    "CASE WHEN i % 3 = 0 THEN NULL ELSE '2025-06-2' || (i % 2) || ' 00:00:00' END FROM s")
                         .arg(siparisAlanlari, siparisDegerleri));
    calistir(db, s + QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi, ToplamBorc) SELECT "
                                    "CASE WHEN i % 5 = 0 THEN NULL ELSE 'AD ' || (i % 3) END, "
                                    "CASE WHEN i % 6 = 0 THEN NULL ELSE '0532' || (i % 2) END, 0 FROM s"));
    // One customer's movements: the day repeats and is sometimes empty, the moment too.
    calistir(db, s + QStringLiteral("INSERT INTO cariHareketleri (MusteriNo, HareketTipi, Borc, Alacak, Bakiye, HizmetTutar, "
                                    "Tarih, DetayliTarih) SELECT '1', 'SATIŞ İŞLEM', 0, 0, 0, 0, "
                                    "CASE WHEN i % 9 = 0 THEN NULL ELSE '2025-06-0' || (i % 2 + 1) || ' 00:00:00' END, "
                                    "CASE WHEN i % 4 = 0 THEN NULL ELSE '2025-06-01 1' || (i % 3) || ':00:00' END FROM s"));
}

// The first column of a plain statement, every row.
QList<qint64> duz(const QSqlDatabase &db, const QString &sql, const QVariantList &degerler = {})
{
    Sorgu q(db, sql);
    for (const QVariant &v : degerler)
        q.bind(v);
    q.exec();
    QList<qint64> out;
    while (q.next())
        out << q.value(0).toLongLong();
    return out;
}

// The model's key of every row, fetching to the end.
template <class Model>
QList<qint64> hepsi(Model &m, const QString &anahtar)
{
    m.satiraKadarGetir(std::numeric_limits<int>::max() - 1);
    QList<qint64> out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.alan(r, anahtar).toLongLong();
    return out;
}

// Opens the list, checks that it came in chunks, and compares it read to its end with the
// plain statement.
template <class Model, class Ac>
void karsilastir(const char *ad, const QSqlDatabase &db, Model &m, Ac ac, const QString &anahtar, const QString &sql)
{
    ac();
    const QList<qint64> beklenen = duz(db, sql);
    QVERIFY2(beklenen.size() > ParcaliModel::kParca, ad);
    // A screenful first, the rest as the view asks.
    QCOMPARE(m.rowCount(), ParcaliModel::kIlkParca);
    QVERIFY2(m.canFetchMore(), ad);
    QCOMPARE(hepsi(m, anahtar), beklenen);
    QVERIFY2(!m.canFetchMore(), ad);
    // Opened again, the list starts from its first row.
    ac();
    QCOMPARE(m.rowCount(), ParcaliModel::kIlkParca);
    QCOMPARE(m.alan(0, anahtar).toLongLong(), beklenen.first());
    // Run again as it stands (after a row was marked), the same list from its first row.
    m.satiraKadarGetir(ParcaliModel::kParca + 1);
    m.yenile();
    QCOMPARE(m.rowCount(), ParcaliModel::kIlkParca);
    QCOMPARE(hepsi(m, anahtar), beklenen);
}

} // namespace

class TestParcaliListe : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { m_vt.reset(); }
    void siparisListeleri();
    void iptalVeTeslimListeleri();
    void musteriListeleri();
    void hareketListeleri();
    void parcalarArasindaYazilanSatirlar();
    void okurkenHata();

private:
    std::unique_ptr<test::GeciciVeritabani> m_vt;
};

void TestParcaliListe::initTestCase()
{
    m_vt = std::make_unique<test::GeciciVeritabani>();
    doldur(m_vt->db());
}

void TestParcaliListe::siparisListeleri()
{
    const QSqlDatabase db = m_vt->db();
    gecmis::GecmisModeli m(db);
    const QString id = QStringLiteral("islemID");
    karsilastir("hepsi", db, m, [&] { m.goster(gecmis::Arama::hepsi()); }, id,
                QStringLiteral("SELECT islemID FROM uretim_hizmet ORDER BY VerilisTarihi, islemID"));
    karsilastir("fiş no", db, m, [&] { m.goster(gecmis::Arama::fisNo(QStringLiteral("700"))); }, id,
                QStringLiteral("SELECT islemID FROM uretim_hizmet WHERE CAST(HizmetNo AS TEXT) LIKE '%700%' ORDER BY HizmetNo, islemID"));
    karsilastir("telefon", db, m, [&] { m.goster(gecmis::Arama::telefon(QStringLiteral("0532"))); }, id,
                QStringLiteral("SELECT islemID FROM uretim_hizmet WHERE MusteriTelefon LIKE '%0532%' ORDER BY MusteriTelefon, islemID"));
    karsilastir("ad", db, m, [&] { m.goster(gecmis::Arama::musteriAdi(QStringLiteral("ad"))); }, id,
                QStringLiteral("SELECT islemID FROM uretim_hizmet WHERE MusteriAdi LIKE '%AD%' ORDER BY MusteriAdi, islemID"));
    karsilastir("tarih süzgeci", db, m,
                [&] { m.goster(gecmis::Arama::hepsi(), gecmis::TarihSuzgeci{QDate(2025, 6, 1), QDate(2025, 6, 2)}); }, id,
                QStringLiteral("SELECT islemID FROM uretim_hizmet WHERE VerilisTarihi >= '2025-06-01' AND VerilisTarihi < '2025-06-03' "
                               "AND Teslimat = 0 AND Hazir = 0 ORDER BY VerilisTarihi, islemID"));
}

void TestParcaliListe::iptalVeTeslimListeleri()
{
    const QSqlDatabase db = m_vt->db();
    const QString id = QStringLiteral("islemID");
    iptal::IptalModeli i(db);
    // Newest cancellation first: a descending key, its empty values first on the server and
    // last on SQLite, as each engine's plain query puts them.
    karsilastir("iptal, hepsi", db, i, [&] { i.goster(iptal::Arama::hepsi()); }, id,
                QStringLiteral("SELECT islemID FROM uretim_hizmet_iptal ORDER BY \"İptal_Tarihi\" DESC, islemID DESC"));
    karsilastir("iptal, ad", db, i, [&] { i.goster(iptal::Arama::musteriAdi(QStringLiteral("AD"))); }, id,
                QStringLiteral("SELECT islemID FROM uretim_hizmet_iptal WHERE MusteriAdi LIKE '%AD%' ORDER BY MusteriAdi, islemID"));
    teslim::TeslimModeli t(db);
    karsilastir("teslim aralığı", db, t, [&] { t.aralik(QDate(2025, 6, 10), QDate(2025, 6, 11)); }, id,
                QStringLiteral("SELECT islemID FROM uretim_hizmet WHERE TeslimatTarihi >= '2025-06-10' AND TeslimatTarihi < '2025-06-12' "
                               "ORDER BY TeslimatTarihi, islemID"));
}

void TestParcaliListe::musteriListeleri()
{
    const QString no = QStringLiteral("MusteriNo");
    const QSqlDatabase db = m_vt->db();
    musteriler::MusteriListesi m(db, musteriler::MusteriListesi::Gorunum::CariListesi);
    karsilastir("ada göre", db, m, [&] { m.hepsiAdaGore(); }, no,
                QStringLiteral("SELECT MusteriNo FROM Musteriler ORDER BY AdiSoyadi, MusteriNo"));
    karsilastir("yeniden eskiye", db, m, [&] { m.hepsiYenidenEskiye(); }, no,
                QStringLiteral("SELECT MusteriNo FROM Musteriler ORDER BY MusteriNo DESC"));
    karsilastir("telefona göre", db, m, [&] { m.hepsiTelefonaGore(); }, no,
                QStringLiteral("SELECT MusteriNo FROM Musteriler ORDER BY TelefonNumarasi, MusteriNo"));
    karsilastir("ad araması", db, m, [&] { m.adIle(QStringLiteral("ad")); }, no,
                QStringLiteral("SELECT MusteriNo FROM Musteriler WHERE AdiSoyadi LIKE '%AD%' ORDER BY AdiSoyadi, MusteriNo"));
    karsilastir("telefon araması", db, m, [&] { m.telefonIle(QStringLiteral("0532"), true); }, no,
                QStringLiteral("SELECT MusteriNo FROM Musteriler WHERE TelefonNumarasi LIKE '%0532%' ORDER BY TelefonNumarasi, MusteriNo"));
}

void TestParcaliListe::hareketListeleri()
{
    const QString no = QStringLiteral("no");
    // Three keys, all descending, the first two with ties and empty values.
    const QSqlDatabase db = m_vt->db();
    cari::HareketListesi e(db, cari::HareketListesi::Gorunum::Ekstre);
    karsilastir("ekstre", db, e, [&] { e.musteri(1); }, no,
                QStringLiteral("SELECT no FROM cariHareketleri WHERE MusteriNo = '1' ORDER BY Tarih DESC, DetayliTarih DESC, no DESC"));
    cari::HareketListesi f(db, cari::HareketListesi::Gorunum::Finans);
    karsilastir("finans", db, f, [&] { f.musteri(1); }, no,
                QStringLiteral("SELECT no FROM cariHareketleri WHERE MusteriNo = '1' ORDER BY DetayliTarih DESC, no DESC"));
}

void TestParcaliListe::parcalarArasindaYazilanSatirlar()
{
    // SQLite reads the list from the one statement it opened; what it sees of rows written on
    // the same connection meanwhile is the engine's own affair.
    if (!test::sunucuTesti())
        QSKIP("SQLite steps one open statement; rows written meanwhile are not this code's to define");
    test::GeciciVeritabani t;
    doldur(t.db());
    gecmis::GecmisModeli m(t.db());
    m.goster(gecmis::Arama::hepsi());
    QList<qint64> ilk;
    for (int r = 0; r < m.rowCount(); ++r)
        ilk << m.islemID(r);
    QCOMPARE(ilk.size(), ParcaliModel::kIlkParca);

    // Between two chunks: an order taken on the day being read (it sorts after the rows read),
    // one taken long before (it sorts before them), and the last row read deleted.
    const auto ekle = [&](const char *verilis) {
        calistir(t.db(), QStringLiteral("INSERT INTO uretim_hizmet (MusteriAdi, Tutar, ParaAlindi, Hazir, Teslimat, VerilisTarihi) "
                                        "VALUES ('YENİ', 10000, 0, 0, 0, ?)"),
                 {QString::fromLatin1(verilis)});
        return tekDeger(t.db(), QStringLiteral("SELECT max(islemID) FROM uretim_hizmet")).toLongLong();
    };
    const qint64 sonra = ekle("2025-06-01 10:00:00");
    const qint64 once = ekle("2020-01-01 00:00:00");
    calistir(t.db(), QStringLiteral("DELETE FROM uretim_hizmet WHERE islemID = ?"), {ilk.last()});

    // The rows read stay; the rest follow in the plain query's order, the new row behind the
    // read point among them, the one before it not, no row twice.
    const QList<qint64> simdi = duz(t.db(), QStringLiteral("SELECT islemID FROM uretim_hizmet ORDER BY VerilisTarihi, islemID"));
    QList<qint64> beklenen = ilk;
    for (qint64 id : simdi)
        if (!ilk.contains(id) && id != once)
            beklenen << id;
    QVERIFY(beklenen.contains(sonra));
    QCOMPARE(hepsi(m, QStringLiteral("islemID")), beklenen);
}

void TestParcaliListe::okurkenHata()
{
    // A statement that fails at a row past the first chunk (SQLite finds malformed JSON only
    // when it steps to that row): the list keeps every row before it, ends there with the
    // reason in lastError(), and the next statement reads normally again.  A statement that
    // fails within its first chunk is refused and leaves the list as it was.
    if (test::sunucuTesti())
        QSKIP("SQLite steps an open statement; the server's chunks are statements of their own");
    test::GeciciVeritabani t;
    doldur(t.db());
    SutunluModel m(t.db(), {{QStringLiteral("islemID"), QStringLiteral("No")}},
                   {QStringLiteral("json(CASE WHEN islemID = ? THEN '{' ELSE '1' END)")});
    const auto ac = [&](qint64 bozuk) {
        m.sorgula(QStringLiteral("FROM uretim_hizmet WHERE islemID <= 1000"), {bozuk}, QStringLiteral("islemID"));
    };
    const QList<qint64> sirali = duz(t.db(), QStringLiteral("SELECT islemID FROM uretim_hizmet WHERE islemID <= 1000 ORDER BY islemID"));
    const qint64 bozuk = sirali.at(ParcaliModel::kIlkParca + 100);
    ac(bozuk);
    QCOMPARE(m.rowCount(), ParcaliModel::kIlkParca);
    QVERIFY(!m.lastError().isValid());
    QCOMPARE(hepsi(m, QStringLiteral("islemID")), sirali.mid(0, ParcaliModel::kIlkParca + 100));
    QVERIFY(!m.canFetchMore());
    QVERIFY(m.lastError().isValid());

    ac(0);
    QVERIFY(!m.lastError().isValid());
    QCOMPARE(hepsi(m, QStringLiteral("islemID")), sirali);

    QVERIFY_THROWS_EXCEPTION(VeritabaniHatasi, ac(sirali.at(3)));
    QCOMPARE(m.rowCount(), int(sirali.size()));
    QCOMPARE(m.alan(5, QStringLiteral("islemID")).toLongLong(), sirali.at(5));
}

QTEST_GUILESS_MAIN(TestParcaliListe)
#include "tst_parcaliliste.moc"
