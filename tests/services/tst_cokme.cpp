// A till killed at any moment loses nothing it reported as saved and leaves nothing half
// written.  The test binary, started again with "--yuk", books random orders, collections,
// payments and cancellations through the real services on a database in a temporary folder
// until it is killed with SIGKILL at a random moment; after each kill the file is opened and
// every rule of the stored bookings is checked, together with every booking the child reported
// done.  The rounds and their kill moments come from one seed (KASAVERO_COKME_TUR and
// KASAVERO_COKME_TOHUM change them for a longer run by hand; a run of hundreds of rounds also
// needs QTEST_FUNCTION_TIMEOUT raised above its five minutes).
#include "core/ayarlar.h"
#include "storage/sorgu.h"
#include "storage/veritabani.h"
#include "support/rastgele_yuk.h"
#include "support/testsupport.h"
#include "support/tutarlilik.h"

#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <chrono>
#include <csignal>
#include <random>
#include <thread>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

using namespace kasa;
using namespace kasa::test;

namespace {

const QString kVeritabani = QStringLiteral("veritabani.db");
const QString kAyarlar = QStringLiteral("TARVEN.ini");

// A fresh database with the catalogue, and settings that fill the receipt buffer with each
// order, in `klasor`.
void hazirla(const QString &klasor)
{
    AyarDeposu::useFile(klasor + QLatin1Char('/') + kAyarlar);
    AyarDeposu::yazMetin(Ayar::TamamlaSatisFisi, QStringLiteral("1"));
    QString hata;
    auto vt = Veritabani::ac(klasor + QLatin1Char('/') + kVeritabani, &hata);
    if (!vt)
        qFatal("database: %s", qPrintable(hata));
    RastgeleYuk::katalogHazirla(vt->db());
    AyarDeposu::useFile(QString());
}

void yaz(const QByteArray &satir)
{
    // Straight to the pipe, unbuffered: a line the parent reads was written after the commit.
    const QByteArray b = satir + '\n';
    qsizetype n = 0;
    while (n < b.size()) {
        const ssize_t r = ::write(STDOUT_FILENO, b.constData() + n, size_t(b.size() - n));
        if (r <= 0)
            _exit(4);
        n += r;
    }
}

// The child: books until it is killed (or, should the parent be gone, a few thousand times).
int yukCalistir(const QString &klasor, quint32 tohum)
{
#ifdef Q_OS_LINUX
    prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    AyarDeposu::useFile(klasor + QLatin1Char('/') + kAyarlar);
    QString hata;
    auto vt = Veritabani::ac(klasor + QLatin1Char('/') + kVeritabani, &hata);
    if (!vt) {
        yaz("hata " + hata.toUtf8());
        return 2;
    }
    RastgeleYuk yuk(vt->db(), tohum);
    yuk.niyet = [](const QString &s) { yaz(s.toUtf8()); };
    yaz("hazir");
    for (int i = 0; i < 5000; ++i) {
        try {
            const QString s = yuk.birIslem();
            if (!s.isEmpty())
                yaz(s.toUtf8());
        } catch (const std::exception &e) {
            yaz(QByteArray("hata ") + e.what());
            return 3;
        }
    }
    return 0;
}

int ortamSayisi(const char *ad, int varsayilan)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(ad, &ok);
    return ok && n > 0 ? n : varsayilan;
}

// A copy of the sample database, opened for one test.
struct OrnekKopya {
    QTemporaryDir klasor;
    std::unique_ptr<Veritabani> vt;
    explicit OrnekKopya(const QString &ornek)
    {
        const QString yol = klasor.filePath(kVeritabani);
        QString hata;
        if (!QFile::copy(ornek, yol) || !(vt = Veritabani::ac(yol, &hata)))
            qFatal("sample copy: %s", qPrintable(hata));
    }
    QSqlDatabase db() const { return vt->db(); }
};

QStringList kurallar(const QList<Ihlal> &l)
{
    QStringList out;
    for (const auto &i : l)
        if (!out.contains(i.kural))
            out << i.kural;
    return out;
}

} // namespace

class TestCokme : public QObject {
    Q_OBJECT
    QTemporaryDir m_ornekKlasor;
    QString m_ornek;   // a database booked through the services, closed
private slots:
    void initTestCase();
    void denetimBozukluguBulur_data();
    void denetimBozukluguBulur();
    void defterKaybiBulur();
    void oldurulenKasaTutarliKalir();
};

void TestCokme::initTestCase()
{
    GeciciAyarlar ayarlar;
    m_ornek = m_ornekKlasor.filePath(kVeritabani);
    QString hata;
    auto vt = Veritabani::ac(m_ornek, &hata);
    QVERIFY2(vt, qPrintable(hata));
    RastgeleYuk::katalogHazirla(vt->db());
    RastgeleYuk yuk(vt->db(), 7);
    // Enough bookings that every kind occurs and a few orders stay live.
    QHash<QChar, int> n;
    for (int i = 0; i < 400 && (n.size() < 7 || n.value(u'S') < 10); ++i)
        if (const QString s = yuk.birIslem(); !s.isEmpty())
            ++n[s[0]];
    QCOMPARE(n.size(), 7);
}

// The checker on bookings the services made finds nothing, and each kind of damage is named
// by its rule.
void TestCokme::denetimBozukluguBulur_data()
{
    QTest::addColumn<QString>("bozma");
    QTest::addColumn<QString>("kural");
    const QString ilkSiparis = QStringLiteral("(SELECT min(HizmetNo) FROM uretim_hizmet)");
    QTest::newRow("satır eksik") << QStringLiteral("DELETE FROM uretim_hizmette_islemler WHERE ID = (SELECT min(ID) FROM "
                                                   "uretim_hizmette_islemler WHERE HizmetNo = %1)").arg(ilkSiparis)
                                 << "siparis-satirlari";
    QTest::newRow("satırsız sipariş") << QStringLiteral("DELETE FROM uretim_hizmette_islemler WHERE HizmetNo = %1").arg(ilkSiparis)
                                      << "siparis-satirlari";
    QTest::newRow("sahipsiz satır") << QStringLiteral("INSERT INTO uretim_hizmette_islemler (HizmetNo, IslemAdi, miktar, "
                                                      "fiyat, tutar) VALUES (9999999, 'KIRMA', 10000, 10000, 10000)")
                                    << "sahipsiz-satir";
    QTest::newRow("satış hareketi yok") << QStringLiteral("DELETE FROM cariHareketleri WHERE HareketTipi = 'SATIŞ İŞLEM' "
                                                          "AND SatisNo = CAST(%1 AS TEXT)").arg(ilkSiparis)
                                        << "satis-hareketi";
    QTest::newRow("satış hareketi tutarı") << QStringLiteral("UPDATE cariHareketleri SET HizmetTutar = HizmetTutar + 100 "
                                                             "WHERE HareketTipi = 'SATIŞ İŞLEM' AND SatisNo = CAST(%1 AS TEXT)").arg(ilkSiparis)
                                           << "satis-hareketi";
    QTest::newRow("siparişsiz satış hareketi") << QStringLiteral("DELETE FROM uretim_hizmet WHERE HizmetNo = %1").arg(ilkSiparis)
                                               << "sahipsiz-satis-hareketi";
    QTest::newRow("numara iki kez") << QStringLiteral("INSERT INTO uretim_hizmet_iptal (HizmetNo, Tutar, indirim) "
                                                      "SELECT HizmetNo, Tutar, indirim FROM uretim_hizmet WHERE HizmetNo = %1").arg(ilkSiparis)
                                    << "numara-tekrari";
    QTest::newRow("tahsilat hareketi yok") << QStringLiteral("DELETE FROM cariHareketleri WHERE no = (SELECT min(no) FROM "
                                                             "cariHareketleri WHERE HareketTipi = 'Tahsilat')")
                                           << "finans-hareketi";
    QTest::newRow("ödeme tutarı") << QStringLiteral("UPDATE Finans SET OdemeMiktari = OdemeMiktari + 1 WHERE FinansNo = "
                                                    "(SELECT min(FinansNo) FROM Finans WHERE OdemeMiktari > 0 AND "
                                                    "instr(Aciklama, 'iptal') = 0)")
                                  << "finans-hareketi";
    QTest::newRow("finanssız hareket") << QStringLiteral("DELETE FROM Finans WHERE FinansNo = (SELECT min(CAST(SatisNo AS "
                                                         "INTEGER)) FROM cariHareketleri WHERE HareketTipi = 'Ödeme')")
                                       << "sahipsiz-para-hareketi";
    QTest::newRow("bakiye") << QStringLiteral("UPDATE Musteriler SET ToplamBorc = ToplamBorc + 1 WHERE MusteriNo = "
                                              "(SELECT min(MusteriNo) FROM Musteriler)")
                            << "bakiye";
    QTest::newRow("fiş tamponu") << QStringLiteral("INSERT INTO Tablo3 (Alan1) VALUES ('A'), ('B')") << "fis-tamponu";
    QTest::newRow("sepet") << QStringLiteral("INSERT INTO gecici_uretim_hizmet (IslemAdi, miktar, fiyat, tutar) "
                                             "VALUES ('KIRMA', 10000, 10000, 10000), ('KIRMA', 10000, 10000, 10000)")
                           << "sepet";
    QTest::newRow("özet") << QStringLiteral("UPDATE ozet_siparis SET Acik = Acik + 1 WHERE Gun = (SELECT min(Gun) FROM ozet_siparis)")
                          << "ozet";
    QTest::newRow("özet tahsilatı") << QStringLiteral("UPDATE ozet_finans SET Tahsilat = Tahsilat + 1 WHERE Gun = (SELECT "
                                                      "min(Gun) FROM ozet_finans)")
                                    << "ozet-tahsilat";
}

void TestCokme::denetimBozukluguBulur()
{
    QFETCH(QString, bozma);
    QFETCH(QString, kural);
    OrnekKopya v(m_ornek);
    const auto once = tutarlilikDenetle(v.db());
    QVERIFY2(once.isEmpty(), qPrintable(metin(once)));

    QSqlQuery q(v.db());
    QVERIFY2(q.exec(bozma), qPrintable(q.lastError().text()));
    QVERIFY(q.numRowsAffected() > 0);
    const auto sonra = tutarlilikDenetle(v.db());
    QVERIFY2(kurallar(sonra).contains(kural), qPrintable(metin(sonra)));
    // The message names what is wrong.
    for (const auto &i : sonra)
        QVERIFY(!i.mesaj.isEmpty());
}

// The ledger notices a reported booking that the file lost, and one that should be gone.
void TestCokme::defterKaybiBulur()
{
    OrnekKopya v(m_ornek);
    YukDefteri d;
    const qint64 siparis = tekDeger(v.db(), QStringLiteral("SELECT max(HizmetNo) FROM uretim_hizmet")).toLongLong();
    const qint64 finans = tekDeger(v.db(), QStringLiteral("SELECT max(FinansNo) FROM Finans WHERE instr(Aciklama, 'iptal') = 0"))
                              .toLongLong();
    QVERIFY(d.isle(QStringLiteral("S %1").arg(siparis)));
    QVERIFY(d.isle(QStringLiteral("T %1").arg(finans)));
    QVERIFY(!d.isle(QStringLiteral("hazir")));
    QCOMPARE(d.eksikler(v.db()), QStringList());

    QVERIFY(d.isle(QStringLiteral("S 9999999")));
    QVERIFY(d.isle(QStringLiteral("D %1").arg(finans)));
    const QStringList e = d.eksikler(v.db());
    QCOMPARE(e.size(), 2);
    QVERIFY2(e.join(u'\n').contains(QStringLiteral("order 9999999 was reported saved")), qPrintable(e.join(u'\n')));
    QVERIFY2(e.join(u'\n').contains(QStringLiteral("Finans %1 was reported deleted").arg(finans)), qPrintable(e.join(u'\n')));
}

void TestCokme::oldurulenKasaTutarliKalir()
{
    const int turlar = ortamSayisi("KASAVERO_COKME_TUR", 40);
    const quint32 tohum = quint32(ortamSayisi("KASAVERO_COKME_TOHUM", 20261213));
    QTemporaryDir klasor;
    QVERIFY(klasor.isValid());
    hazirla(klasor.path());
    const QString dosya = klasor.filePath(kVeritabani);

    std::mt19937 r(tohum);
    YukDefteri defter;
    for (int tur = 1; tur <= turlar; ++tur) {
        const QString nerede = QStringLiteral("round %1 of %2, seed %3: ").arg(tur).arg(turlar).arg(tohum);
        QProcess p;
        p.setProgram(QCoreApplication::applicationFilePath());
        p.setArguments({QStringLiteral("--yuk"), klasor.path(), QString::number(r())});
        p.start();
        QVERIFY2(p.waitForStarted(10000), qPrintable(nerede + p.errorString()));
        QByteArray cikti;
        while (!cikti.contains("hazir\n") && !cikti.contains("hata ")) {
            if (!p.waitForReadyRead(20000))
                QFAIL(qPrintable(nerede + QStringLiteral("the child did not start: ") + QString::fromUtf8(p.readAllStandardError())));
            cikti += p.readAllStandardOutput();
        }
        // The kill lands anywhere from the first statement of a booking to deep in a run.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 250000)(r)));
        const bool calisiyordu = p.state() == QProcess::Running;
        if (calisiyordu)
            ::kill(pid_t(p.processId()), SIGKILL);
        QVERIFY2(p.waitForFinished(20000), qPrintable(nerede + QStringLiteral("the child did not end")));
        cikti += p.readAllStandardOutput();
        for (const QByteArray &satir : cikti.split('\n'))
            if (satir.startsWith("hata "))
                QFAIL(qPrintable(nerede + QStringLiteral("a booking failed: ") + QString::fromUtf8(satir.mid(5))));
        // The child books until it is killed: ending earlier is a crash of its own.
        QVERIFY2(calisiyordu, qPrintable(nerede + QStringLiteral("the child ended by itself (exit code %1): ").arg(p.exitCode())
                                         + QString::fromUtf8(p.readAllStandardError())));
        for (const QByteArray &satir : cikti.split('\n'))
            if (!satir.isEmpty() && satir != "hazir")
                QVERIFY2(defter.isle(QString::fromUtf8(satir)), qPrintable(nerede + QString::fromUtf8(satir)));

        const auto ihlaller = tutarlilikDenetle(dosya);
        QVERIFY2(ihlaller.isEmpty(), qPrintable(nerede + QLatin1Char('\n') + metin(ihlaller)));
        const QStringList eksik = defter.eksikler(dosya);
        QVERIFY2(eksik.isEmpty(), qPrintable(nerede + QLatin1Char('\n') + eksik.join(u'\n')));
    }

    QStringList ozet;
    for (const char c : {'S', 'T', 'O', 'I', 'P', 'D', 'X'})
        ozet << QStringLiteral("%1 %2").arg(QLatin1Char(c)).arg(defter.sayilar.value(QLatin1Char(c)));
    qInfo().noquote() << QStringLiteral("%1 rounds, each killed while booking; bookings: %2")
                             .arg(turlar)
                             .arg(ozet.join(QStringLiteral(", ")));
    // The run really booked.
    for (const char c : {'S', 'T', 'O', 'I'})
        QVERIFY2(defter.sayilar.value(QLatin1Char(c)) > 0, qPrintable(ozet.join(QStringLiteral(", "))));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--yuk") == 0)
        return yukCalistir(QString::fromLocal8Bit(argv[2]), quint32(QByteArray(argv[3]).toULong()));
    TestCokme t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_cokme.moc"
