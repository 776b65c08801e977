// Several tills booking at once on one database: two and then four processes (the test driver
// kasa_surucusu) each book hundreds of random orders, collections, payments, cancellations and
// statement corrections for the same few customers at the same moment.  Afterwards:
//   - every order number was given once (no two tills got the same number);
//   - every booking a till reported is in the database, and nothing else is: each order saved
//     is live or cancelled, each cancellation was done by one till only, each collection or
//     payment is there unless one till reported deleting or cancelling it;
//   - every rule of the stored bookings holds (each ToplamBorc equals the sum of its
//     customer's movements; the summaries equal their recomputation; see tutarlilik.h);
//   - no till saw a booking refused (a transaction the server gave up is run again);
//   - with only orders, collections and payments, each customer's movements in their order
//     make one unbroken chain: every balance a movement stored is the one its booking saw.
// Only on the test server (ctest's services_kasalar_pg): a SQLite file belongs to one program
// (the single-instance lock), whose basket and receipt buffers live in the file itself.
#include "core/ayarlar.h"
#include "services/customers/ekstre.h"
#include "storage/sorgu.h"
#include "storage/veritabani.h"
#include "support/rastgele_yuk.h"
#include "support/sunucu_destek.h"
#include "support/testsupport.h"
#include "support/tutarlilik.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QtTest>
#include <memory>

using namespace kasa;
using namespace kasa::test;

namespace {

struct Kasa {
    std::unique_ptr<QProcess> p;
    QStringList satirlar;
};

} // namespace

class TestKasalar : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!sunucuTesti())
            QSKIP("needs the test server (ctest runs this as services_kasalar_pg)");
        AyarDeposu::useFile(m_ayar.filePath(QStringLiteral("TARVEN.ini")));
    }

    void ayniAnda_data()
    {
        QTest::addColumn<int>("kasa");
        QTest::addColumn<int>("adet");
        QTest::addColumn<bool>("ekleme");
        QTest::newRow("iki kasa") << 2 << 300 << false;
        QTest::newRow("dört kasa") << 4 << 200 << false;
        QTest::newRow("dört kasa, yalnız ekleme") << 4 << 150 << true;
    }

    void ayniAnda()
    {
        QFETCH(int, kasa);
        QFETCH(int, adet);
        QFETCH(bool, ekleme);
        GeciciVeritabani t;
        RastgeleYuk::katalogHazirla(t.db());

        std::vector<Kasa> kasalar(kasa);
        QElapsedTimer sure;
        sure.start();
        for (int i = 0; i < kasa; ++i) {
            kasalar[i].p = std::make_unique<QProcess>();
            kasalar[i].p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            kasalar[i].p->start(QStringLiteral(KASAVERO_KASA_SURUCUSU),
                                {t.yol(), QString::number(1000 * kasa + i + (ekleme ? 500 : 0)), QString::number(adet),
                                 t.klasor() + QStringLiteral("/kasa%1.ini").arg(i),
                                 ekleme ? QStringLiteral("ekleme") : QString()});
        }
        // All of them end (or are ended) before anything is judged.
        for (auto &k : kasalar) {
            if (!k.p->waitForFinished(240000)) {
                k.p->kill();
                k.p->waitForFinished(10000);
            }
            k.satirlar = QString::fromUtf8(k.p->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        }
        for (auto &k : kasalar) {
            QVERIFY2(k.p->exitStatus() == QProcess::NormalExit && k.p->exitCode() == 0,
                     qPrintable(k.satirlar.filter(QStringLiteral("hata")).join(QLatin1Char('\n'))));
            QCOMPARE(k.satirlar.value(k.satirlar.size() - 1), QStringLiteral("bitti"));
        }
        const qint64 ms = sure.elapsed();

        // What the tills reported, all together.
        QList<qint64> siparis, iptal, finans, kaldirilan;
        qint64 tekrar = 0, enUzun = 0;
        int odendi = 0;
        for (const auto &k : kasalar)
            for (const QString &l : k.satirlar) {
                const QStringList p = l.split(QLatin1Char(' '));
                const qint64 no = p.value(1).toLongLong();
                if (p[0] == QLatin1String("S"))
                    siparis << no;
                else if (p[0] == QLatin1String("I"))
                    iptal << no;
                else if (p[0] == QLatin1String("T") || p[0] == QLatin1String("O"))
                    finans << no;
                else if (p[0] == QLatin1String("D") || p[0] == QLatin1String("X"))
                    kaldirilan << no;
                else if (p[0] == QLatin1String("P"))
                    ++odendi;
                else if (p[0] == QLatin1String("tekrar"))
                    tekrar += no;
                else if (p[0] == QLatin1String("enuzun"))
                    enUzun = std::max(enUzun, no);
            }
        qInfo("%d tills, %lld orders, %lld cancellations, %lld collections/payments, %lld deleted/cancelled from the "
              "statement, %d marked paid in %lld ms (%.1f orders/s); %lld transactions run again; longest booking %lld ms",
              kasa, qint64(siparis.size()), qint64(iptal.size()), qint64(finans.size()), qint64(kaldirilan.size()), odendi,
              ms, ms > 0 ? siparis.size() * 1000.0 / ms : 0.0, tekrar, enUzun / 1000);
        // Enough of each kind for the test to mean something.
        QVERIFY(siparis.size() > kasa * adet / 4);
        QVERIFY(ekleme || iptal.size() > 10);
        QVERIFY(finans.size() > 20);

        const QSqlDatabase db = t.db();
        auto kume = [&](const QString &sql, const QVariant &deger = QVariant()) {
            QSet<qint64> s;
            Sorgu q(db, sql);
            if (deger.isValid())
                q.bind(deger);
            q.exec();
            while (q.next())
                s.insert(q.value(0).toLongLong());
            return s;
        };
        auto tekli = [](const QList<qint64> &l) { return QSet<qint64>(l.cbegin(), l.cend()).size() == l.size(); };
        // Each number given once, each order cancelled by one till only, each money movement
        // taken back once.
        QVERIFY2(tekli(siparis), "two tills reported the same order number");
        QVERIFY2(tekli(iptal), "two tills both cancelled the same order");
        QVERIFY2(tekli(finans), "two tills reported the same collection number");
        QVERIFY2(tekli(kaldirilan), "two tills both took back the same collection or payment");

        const QSet<qint64> canli = kume(QStringLiteral("SELECT HizmetNo FROM uretim_hizmet"));
        const QSet<qint64> iptalEdilen = kume(QStringLiteral("SELECT HizmetNo FROM uretim_hizmet_iptal"));
        QCOMPARE(canli + iptalEdilen, QSet<qint64>(siparis.cbegin(), siparis.cend()));
        QCOMPARE(iptalEdilen, QSet<qint64>(iptal.cbegin(), iptal.cend()));
        QVERIFY((canli & iptalEdilen).isEmpty());

        const QSet<qint64> finansta = kume(QStringLiteral("SELECT FinansNo FROM Finans"));
        const QSet<qint64> iptalli = kume(QStringLiteral("SELECT FinansNo FROM Finans WHERE Aciklama LIKE ?"),
                                          QString(QLatin1Char('%') + ekstre::Mesaj::IptalNotu.trimmed() + QLatin1Char('%')));
        const QSet<qint64> geriAlinan(kaldirilan.cbegin(), kaldirilan.cend());
        for (qint64 f : finans) {
            const bool duruyor = finansta.contains(f) && !iptalli.contains(f);
            QVERIFY2(duruyor != geriAlinan.contains(f),
                     qPrintable(QStringLiteral("Finans %1: %2").arg(f).arg(duruyor ? QStringLiteral("taken back yet still booked")
                                                                                    : QStringLiteral("gone without being taken back"))));
        }
        QCOMPARE(tekDeger(db, QStringLiteral("SELECT count(*) FROM cariHareketleri WHERE HareketTipi IN ('Tahsilat', 'Ödeme')"))
                     .toLongLong(),
                 qint64(finans.size() - kaldirilan.size()));

        const QList<Ihlal> ihlaller = tutarlilikDenetle(db);
        QVERIFY2(ihlaller.isEmpty(), qPrintable(metin(ihlaller)));

        if (ekleme) {
            // Each customer's movements in the order they were booked: a sale stores the balance
            // after it, a collection or payment the balance before it.
            Sorgu q(db, QStringLiteral("SELECT MusteriNo, HareketTipi, HizmetTutar, Alacak, Borc, Bakiye, no FROM cariHareketleri "
                                       "ORDER BY CAST(MusteriNo AS INTEGER), no"));
            q.exec();
            QString musteri;
            qint64 bakiye = 0;
            int zincir = 0;
            while (q.next()) {
                if (q.value(0).toString() != musteri) {
                    musteri = q.value(0).toString();
                    bakiye = 0;
                    ++zincir;
                }
                const QString tip = q.value(1).toString();
                const qint64 kayitli = q.value(5).toLongLong();
                const QString yer = QStringLiteral("customer %1, movement no %2 (%3)").arg(musteri, q.value(6).toString(), tip);
                if (tip == QStringLiteral("SATIŞ İŞLEM")) {
                    bakiye += q.value(2).toLongLong();
                    QVERIFY2(kayitli == bakiye, qPrintable(yer + QStringLiteral(": stored %1, the chain gives %2").arg(kayitli).arg(bakiye)));
                } else {
                    QVERIFY2(kayitli == bakiye, qPrintable(yer + QStringLiteral(": stored %1, the chain gives %2").arg(kayitli).arg(bakiye)));
                    bakiye += tip == QLatin1String("Tahsilat") ? -q.value(3).toLongLong() : q.value(4).toLongLong();
                }
            }
            QVERIFY(zincir >= 6);
        }
    }

private:
    QTemporaryDir m_ayar;
};

QTEST_MAIN(TestKasalar)
#include "tst_kasalar.moc"
