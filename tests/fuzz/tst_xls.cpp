// Mutated workbooks through the reader as the program uses it (the helper process): the program
// never crashes or hangs, and every workbook ends as rows or as one of the reader's messages.
// Workbooks that made the helper itself fail are kept under fixtures/fuzz/xls/ and replayed.
#include "services/exchange/xls_okuyucu.h"
#include "support/fuzz.h"
#include "support/programlar.h"
#include "support/testsupport.h"
#include "support/xlsuretici.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

using namespace kasa;

class TestXlsFuzz : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::xlsOkuyucuKur(); }
    void oku();
};

void TestXlsFuzz::oku()
{
    namespace M = xls::Mesaj;
    const auto s = [](const char *t) { return QString::fromUtf8(t); };
    QList<QByteArray> tohumlar;
    tohumlar << test::xlsUret({test::XlsSayfa{s("Sayfa1"), {{s("Adı Soyadı"), s("Telefon")},
                                                            {s("Ali Veli"), s("05321234567")},
                                                            {s("Ayşe Öz"), 5551112233.0},
                                                            {QVariant(), s("05001112233"), 3.25}}}});
    // Many rows: the shared string table runs over several records, where the library is weakest.
    test::XlsSayfa cok{s("Sayfa1"), {{s("Ad"), s("Tel"), s("Not")}}};
    for (int i = 0; i < 1500; ++i)
        cok.satirlar << QVariantList{s("MÜŞTERİ %1").arg(i), QStringLiteral("0532%1").arg(i, 7, 10, QLatin1Char('0')), 3.5 * i};
    tohumlar << test::xlsUret({cok});
    tohumlar << test::xlsUret({test::XlsSayfa{s("Liste"), {{s("x")}}},
                               test::XlsSayfa{s("Sayfa1"), {{s("Ad"), s("Tel")}, {s("ÇAĞRI"), s("05320000001")}}}});

    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("kitap.xls"));
    xls::Sinirlar lim = xls::sinirlar();
    lim.sureMs = 5000;
    xls::sinirlariKur(lim);
    // KASAVERO_FUZZ_KAYDET=<folder>: workbooks the helper failed on are copied there, to keep.
    const QString kayit = qEnvironmentVariable("KASAVERO_FUZZ_KAYDET");
    int cokme = 0, n = 0;

    const test::FuzzSonucu f = test::fuzzla(QStringLiteral("xls"), tohumlar, {}, [&](const QByteArray &g) -> QString {
        QFile dosya(yol);
        if (!dosya.open(QIODevice::WriteOnly | QIODevice::Truncate) || dosya.write(g) != g.size())
            return QStringLiteral("yazılamadı");
        dosya.close();
        QElapsedTimer t;
        t.start();
        const xls::Sonuc r = xls::sayfaOku(yol, QStringLiteral("Sayfa1"));
        ++n;
        if (t.elapsed() > lim.sureMs + 6000)
            return QStringLiteral("okuma %1 ms sürdü").arg(t.elapsed());
        if (r.ok()) {
            for (const QStringList &satir : r.tablo.satirlar)
                if (satir.size() != r.tablo.basliklar.size())
                    return QStringLiteral("başlıklardan farklı genişlikte satır");
            return QString();
        }
        const QStringList bilinen = {M::KitapDegil, M::Bozuk, M::Sifreli, M::sayfaYok(QStringLiteral("Sayfa1")),
                                     M::Coktu, M::BellekAsildi, M::CokBuyuk, M::sureAsildi(lim.sureMs / 1000)};
        if (!bilinen.contains(r.hata))
            return QStringLiteral("beklenmeyen ileti: ") + r.hata;
        if (r.tablo.satirSayisi() != 0)
            return QStringLiteral("hata ile birlikte satır döndü");
        if (r.hata == M::Coktu || r.hata == M::BellekAsildi || r.hata == M::sureAsildi(lim.sureMs / 1000)) {
            ++cokme;
            if (!kayit.isEmpty())
                QFile::copy(yol, QDir(kayit).filePath(QStringLiteral("yardimci-%1.xls").arg(n)));
        }
        return QString();
    }, 5000);
    qInfo("tekrar %d, deneme %d, okuyucunun durduğu %d", f.tekrar, f.deneme, cokme);
    QVERIFY2(f.hata.isEmpty(), qPrintable(f.hata));
    QVERIFY(f.deneme > 0);
}

QTEST_GUILESS_MAIN(TestXlsFuzz)
#include "tst_xls.moc"
