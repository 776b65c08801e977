// Speed of the customer screens: each keystroke of a customer search, the finance screen's
// movements of a customer, the statement opening, a collection.  Measured on the large database
// named by KASAVERO_BUYUK_VT (bench/kasavero_uret at scale 1: 100,000 customers, a million
// orders); without it, on a small shop the same generator makes here, so that the searches,
// lists and windows run on a shop of the same shape in every test run.
#include "services/money/tahsilat.h"
#include "storage/cari.h"
#include "storage/musteriler.h"
#include "storage/sorgu.h"
#include "storage/veritabani.h"
#include "support/testsupport.h"
#include "ui/customers/TFormCariHesapEkstresi3.h"
#include "ui/customers/TFormCARI_LISTESI.h"
#include "ui/customers/TformAylikOdemeler3.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <functional>

using namespace kasa;

namespace {
// What a person waits for after a key: a query and its first screenful.
constexpr qint64 kSinirMs = 250;

struct Olcum {
    qint64 ilk = 0;     // first run (typing: the mean)
    qint64 en = 0;      // best of three (typing: the worst key)
};

Olcum olc(const std::function<void()> &is)
{
    Olcum o;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        is();
        const qint64 ms = t.elapsed();
        if (i == 0)
            o.ilk = o.en = ms;
        else
            o.en = std::min(o.en, ms);
    }
    return o;
}
} // namespace

class TestCariHiz : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void aramaTuslari_data();
    void aramaTuslari();
    void penceredeYazmak();
    void hareketlerVeEkstre();
    void tahsilat();

private:
    std::unique_ptr<Veritabani> m_vt;
    std::unique_ptr<test::GeciciAyarlar> m_ayar;
    QTemporaryDir m_dizin;
    qint64 m_agir = 0;        // the customer with the most movements
    qint64 m_agirSayi = 0;
    qint64 m_olagan = 0;      // a customer with a usual number of them
    void yaz(const QString &ne, const Olcum &o)
    {
        qInfo().noquote() << QStringLiteral("%1: %2 ms, %3 ms").arg(ne, -48).arg(o.ilk, 4).arg(o.en, 4);
    }
};

void TestCariHiz::initTestCase()
{
    QString yol = qEnvironmentVariable("KASAVERO_BUYUK_VT");
    const bool buyuk = !yol.isEmpty();
    if (!buyuk) {
        // 500 customers and 5,000 orders: made in a few seconds, and still a shop with a few
        // heavy customers among many usual ones.
        yol = m_dizin.filePath(QStringLiteral("kucuk.db"));
        QProcess uret;
        uret.start(QStringLiteral(KASAVERO_URET),
                   {QStringLiteral("--database"), yol, QStringLiteral("--seed"), QStringLiteral("7"),
                    QStringLiteral("--scale"), QStringLiteral("0.005")});
        QVERIFY2(uret.waitForFinished(120000), qPrintable(uret.errorString()));
        QVERIFY2(uret.exitStatus() == QProcess::NormalExit && uret.exitCode() == 0,
                 uret.readAllStandardError().constData());
    }
    m_ayar = std::make_unique<test::GeciciAyarlar>();
    QString err;
    m_vt = Veritabani::ac(yol, &err, QStringLiteral("hiz"));
    QVERIFY2(m_vt, qPrintable(err));
    const QSqlDatabase db = m_vt->db();
    const qint64 musteri = tekDeger(db, "SELECT count(*) FROM Musteriler").toLongLong();
    const qint64 hareket = tekDeger(db, "SELECT count(*) FROM cariHareketleri").toLongLong();
    QVERIFY(musteri >= (buyuk ? 100000 : 500));
    QVERIFY(hareket >= (buyuk ? 1000000 : 5000));
    Sorgu q(db, "SELECT MusteriNo, count(*) FROM cariHareketleri GROUP BY MusteriNo ORDER BY 2 DESC LIMIT 1");
    q.exec();
    QVERIFY(q.next());
    m_agir = q.value(0).toLongLong();
    m_agirSayi = q.value(1).toLongLong();
    m_olagan = tekDeger(db, "SELECT MusteriNo FROM Musteriler ORDER BY MusteriNo LIMIT 1 OFFSET ?", {musteri / 2})
                   .toLongLong();
    QVERIFY(m_olagan > 0 && m_olagan != m_agir);
    qInfo() << musteri << "müşteri," << hareket << "hareket; en çok hareketli müşteri" << m_agir << "ile" << m_agirSayi
            << "hareket";
}

void TestCariHiz::cleanupTestCase() { m_vt.reset(); }

void TestCariHiz::aramaTuslari_data()
{
    QTest::addColumn<int>("tur");   // 0 name (list window), 1 name (finance), 2 telephone, 3 telephone by number
    QTest::addColumn<QString>("metin");
    for (const char *m : {"A", "AH", "AHM", "AHMET", "AHMET Y", "AHMET YILMAZ", "ÇİĞDEM IŞIK", "ZQX"})
        QTest::newRow(qPrintable(QStringLiteral("ad %1").arg(QString::fromUtf8(m)))) << 0 << QString::fromUtf8(m);
    for (const char *m : {"Ş", "ŞÜKRAN G", "ZQX"})
        QTest::newRow(qPrintable(QStringLiteral("finans ad %1").arg(QString::fromUtf8(m)))) << 1 << QString::fromUtf8(m);
    for (const char *m : {"5", "53", "534", "5341", "534123", "05341234", "999999"})
        QTest::newRow(qPrintable(QStringLiteral("telefon %1").arg(m))) << 2 << QString::fromLatin1(m);
    QTest::newRow("telefon sırasıyla 5") << 3 << QStringLiteral("5");
    QTest::newRow("telefon sırasıyla 999999") << 3 << QStringLiteral("999999");
}

void TestCariHiz::aramaTuslari()
{
    QFETCH(int, tur);
    QFETCH(QString, metin);
    musteriler::MusteriListesi l(m_vt->db(), tur == 1 ? musteriler::MusteriListesi::Gorunum::Finans
                                                     : musteriler::MusteriListesi::Gorunum::CariListesi);
    const Olcum o = olc([&] {
        if (tur <= 1)
            l.adIle(metin);
        else
            l.telefonIle(metin, tur == 3);
        l.rowCount();
        l.index(0, 1).data();
    });
    yaz(QString::fromUtf8(QTest::currentDataTag()) + QStringLiteral(" (%1 satır yüklü)").arg(l.rowCount()), o);
    QVERIFY2(o.en < kSinirMs, qPrintable(QString::number(o.en)));
}

void TestCariHiz::penceredeYazmak()
{
    // Key by key in the windows themselves: the query, the list's reset and its repaint.
    TFormCARI_LISTESI liste(m_vt->db());
    TformAylikOdemeler3 finans(m_vt->db(), TformAylikOdemeler3::Secenekler{false});
    for (QWidget *w : {static_cast<QWidget *>(&liste), static_cast<QWidget *>(&finans)}) {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto *alan = w->findChild<QLineEdit *>(w == &liste ? "Edit1" : "musteriAdi");
        alan->setFocus();
        alan->clear();   // the finance screen shows the selected customer's name there
        qint64 enKotu = 0, toplam = 0;
        const QString metin = QStringLiteral("ÇİĞDEM IŞIK");
        for (const QChar c : metin) {
            QElapsedTimer t;
            t.start();
            QKeyEvent bas(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(alan, &bas);
            w->repaint();
            const qint64 ms = t.elapsed();
            enKotu = std::max(enKotu, ms);
            toplam += ms;
        }
        QCOMPARE(alan->text(), metin);
        yaz(QStringLiteral("%1, tuş başına (en kötü)").arg(w == &liste ? "cari listesi" : "finans ekranı"),
            Olcum{toplam / metin.size(), enKotu});
        QVERIFY2(enKotu < kSinirMs, qPrintable(QString::number(enKotu)));
    }
}

void TestCariHiz::hareketlerVeEkstre()
{
    const QSqlDatabase db = m_vt->db();
    for (qint64 no : {m_agir, m_olagan}) {
        const QString kim = no == m_agir ? QStringLiteral("en çok hareketli") : QStringLiteral("olağan");
        cari::HareketListesi l(db, cari::HareketListesi::Gorunum::Finans);
        const Olcum h = olc([&] {
            l.musteri(no);
            l.index(0, 0).data();
        });
        yaz(QStringLiteral("finans hareketleri, %1 müşteri").arg(kim), h);
        QVERIFY2(h.en < kSinirMs, qPrintable(QString::number(h.en)));

        const Olcum e = olc([&] {
            TFormCariHesapEkstresi3 w(db, no, QStringLiteral("X"));
            QVERIFY(w.liste()->rowCount() > 0);
        });
        yaz(QStringLiteral("ekstre açılışı, %1 müşteri").arg(kim), e);
        QVERIFY2(e.en < kSinirMs, qPrintable(QString::number(e.en)));
    }
    const Olcum f = olc([&] { TformAylikOdemeler3 w(db, TformAylikOdemeler3::Secenekler{false}); });
    yaz(QStringLiteral("finans ekranı açılışı"), f);
    QVERIFY2(f.en < kSinirMs, qPrintable(QString::number(f.en)));
    const Olcum c = olc([&] { TFormCARI_LISTESI w(db); });
    yaz(QStringLiteral("cari listesi açılışı"), c);
    QVERIFY2(c.en < kSinirMs, qPrintable(QString::number(c.en)));
}

void TestCariHiz::tahsilat()
{
    const QSqlDatabase db = m_vt->db();
    const Money once = *musteriler::bakiye(db, m_agir);
    parahareketi::Girdi g{m_agir, QStringLiteral("1"), QStringLiteral("Nakit"), QString(), QStringLiteral("hız"), {}, {}};
    QList<qint64> hareketler;
    const Olcum k = olc([&] { hareketler << tahsilat::kaydet(db, g).hareketNo; });
    yaz(QStringLiteral("tahsilat kaydı"), k);
    for (qint64 h : hareketler)
        tahsilat::sil(db, h);
    QCOMPARE(*musteriler::bakiye(db, m_agir), once);
    QVERIFY2(k.en < kSinirMs, qPrintable(QString::number(k.en)));
}

QTEST_MAIN(TestCariHiz)
#include "tst_cari_hiz.moc"
