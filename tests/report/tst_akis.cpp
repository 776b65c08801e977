// Streaming preparation: a report laid out a page at a time, from rows read in chunks, gives
// exactly the pages of the whole preparation, whichever order its pages are asked for, while
// holding only a few pages and chunks.
#include "core/clock.h"
#include "report/rapor.h"
#include "report/yerlesik.h"

#include "ornekveri.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace kasa;
using namespace kasa::rapor;
using kasa::test::para;

namespace {

// Everything a page shows: size, and every object's text, place, band and style.
QString farki(const HazirSayfa &a, const HazirSayfa &b)
{
    if (a.boyut != b.boyut)
        return QStringLiteral("boyut");
    if (a.nesneler.size() != b.nesneler.size())
        return QStringLiteral("nesne sayısı %1 / %2").arg(a.nesneler.size()).arg(b.nesneler.size());
    for (qsizetype i = 0; i < a.nesneler.size(); ++i) {
        const HazirNesne &x = a.nesneler.at(i), &y = b.nesneler.at(i);
        if (x.metin != y.metin || x.alan != y.alan || x.bant != y.bant || !(x.stil == y.stil))
            return QStringLiteral("nesne %1: \"%2\" / \"%3\"").arg(i).arg(x.metin, y.metin);
    }
    return {};
}

// Rows of a table served a chunk at a time by their position, as the documents read a store.
std::shared_ptr<ParcaliKaynak> parcali(const VeriTablosu &t, int parcaBoyu, int tutulan, int *okuma = nullptr)
{
    auto kaynak = std::make_shared<const VeriTablosu>(t);
    return std::make_shared<ParcaliKaynak>(
        t.alanlar(), t.satirSayisi(),
        [kaynak, okuma](const QVariant &son, int adet) {
            ParcaliKaynak::Parca p;
            const int bas = son.isValid() ? son.toInt() + 1 : 0;
            for (int i = bas; i < qMin(bas + adet, kaynak->satirSayisi()); ++i) {
                QVariantList satir;
                for (int a = 0; a < kaynak->alanlar().size(); ++a)
                    satir << kaynak->deger(i, a);
                p.satirlar << satir;
            }
            p.sonAnahtar = bas + int(p.satirlar.size()) - 1;
            if (okuma)
                ++*okuma;
            return p;
        },
        parcaBoyu, tutulan);
}

VeriTablosu musteriler(int n)
{
    VeriTablosu t({QStringLiteral("MusteriNo"), QStringLiteral("AdiSoyadi"), QStringLiteral("TelefonNumarasi"),
                   QStringLiteral("FaturaAdresi"), QStringLiteral("ToplamBorc")});
    for (int i = 1; i <= n; ++i)
        // Every seventh address runs over three lines: rows of different heights.
        t.satirEkle({i, QStringLiteral("Müşteri %1").arg(i), QStringLiteral("0532 %1").arg(i),
                     i % 7 == 0 ? QStringLiteral("Çok uzun bir adres satırı, mahalle, cadde, sokak, kapı %1, ilçe, il").arg(i)
                                : QStringLiteral("Giresun"),
                     i % 11 == 0 ? QVariant() : para(i * 1.25 - 300)});
    return t;
}

// A list whose rows print the page they are on, with a footer band taller than what is left of
// most pages: the band that moves to the next page is evaluated where it did not fit.
Yerlesim sayfaNumarali()
{
    Yerlesim y;
    y.ad = QStringLiteral("SAYFA NUMARALI");
    y.sayfa.yukseklik = 120;
    Bant v;
    v.tur = BantTuru::AnaVeri;
    v.ad = QStringLiteral("MasterData1");
    v.yukseklik = 6;
    v.veriKumesi = QStringLiteral("D");
    Nesne n;
    n.alan = QRectF(0, 0, 60, 6);
    n.metin = QStringLiteral("[Line]. [D.\"AdiSoyadi\"] s.[Page]");
    v.nesneler << n;
    n.alan = QRectF(60, 0, 100, 6);
    n.metin = QStringLiteral("[D.\"FaturaAdresi\"]");
    n.uzama = Uzama::BantaGore;
    v.nesneler << n;
    Bant alt;
    alt.tur = BantTuru::Altlik;
    alt.ad = QStringLiteral("Footer1");
    alt.yukseklik = 40;
    n = Nesne();
    n.alan = QRectF(0, 0, 100, 6);
    n.metin = QStringLiteral("[SUM(<D.\"ToplamBorc\">,MasterData1)] s.[Page] son [D.\"AdiSoyadi\"]");
    n.bicim = QString();
    alt.nesneler << n;
    Bant sayfaAlti;
    sayfaAlti.tur = BantTuru::SayfaAltligi;
    sayfaAlti.ad = QStringLiteral("PageFooter1");
    sayfaAlti.yukseklik = 6;
    n = Nesne();
    n.alan = QRectF(0, 0, 100, 6);
    n.metin = QStringLiteral("Sayfa [Page#] - [D.\"MusteriNo\"]");
    sayfaAlti.nesneler << n;
    y.bantlar << v << alt << sayfaAlti;
    return y;
}

} // namespace

class TstAkis : public QObject {
    Q_OBJECT
private slots:
    void init() { Clock::install(&m_saat); }
    void cleanup() { Clock::install(nullptr); }

    void parcaliKaynakOkur();
    void tumHazirlamaIleAyni_data();
    void tumHazirlamaIleAyni();
    void baglamaDegisinceYenidenBaslar();
    void akisliOlmayanButunHazirlanir();

private:
    FixedClock m_saat{QDateTime(QDate(2024, 3, 15), QTime(14, 5, 30))};
};

void TstAkis::parcaliKaynakOkur()
{
    const VeriTablosu t = musteriler(50);
    int okuma = 0;
    auto k = parcali(t, 8, 2, &okuma);
    QCOMPARE(k->satirSayisi(), 50);
    QCOMPARE(k->alanNo(QStringLiteral("toplamborc")), 4);
    // Forward, the rows come one chunk at a time; each chunk is read once.
    for (int i = 0; i < 50; ++i)
        for (int a = 0; a < 5; ++a)
            QCOMPARE(k->deger(i, a), t.deger(i, a));
    QCOMPARE(okuma, 7);
    QVERIFY(k->tutulanSatir() <= 16);
    // A jump back reads that chunk again; out of range gives nothing and reads nothing.
    QCOMPARE(k->deger(3, 1), t.deger(3, 1));
    QCOMPARE(okuma, 8);
    QCOMPARE(k->deger(50, 0), QVariant());
    QCOMPARE(k->deger(-1, 0), QVariant());
    QCOMPARE(k->deger(0, 9), QVariant());
    QCOMPARE(okuma, 8);
    // A first jump far ahead reads the chunks in between to learn where the far one starts.
    okuma = 0;
    auto k2 = parcali(t, 8, 2, &okuma);
    QCOMPARE(k2->deger(45, 1), t.deger(45, 1));
    QCOMPARE(okuma, 6);
    QCOMPARE(k2->deger(17, 1), t.deger(17, 1));
    QCOMPARE(okuma, 7);
}

void TstAkis::tumHazirlamaIleAyni_data()
{
    QTest::addColumn<QString>("belge");
    QTest::addColumn<int>("satir");
    QTest::addColumn<int>("parca");
    QTest::addColumn<int>("tutulan");
    QTest::newRow("bakiye listesi, bir sayfa") << "frxReportMusteriler" << 3 << 4 << 2;
    QTest::newRow("bakiye listesi, boş") << "frxReportMusteriler" << 0 << 4 << 2;
    QTest::newRow("bakiye listesi, çok sayfa") << "frxReportMusteriler" << 700 << 37 << 3;
    QTest::newRow("sayfa numaralı, taşan altlık") << "sayfaNumarali" << 230 << 9 << 1;
}

void TstAkis::tumHazirlamaIleAyni()
{
    QFETCH(QString, belge);
    QFETCH(int, satir);
    QFETCH(int, parca);
    QFETCH(int, tutulan);
    const VeriTablosu t = musteriler(satir);
    const bool liste = belge == u"frxReportMusteriler";
    const QString veri = liste ? QStringLiteral("frxDBDatasetMusteriler") : QStringLiteral("D");
    auto yeni = [&] {
        Rapor r = liste ? yerlesik::rapor(belge) : Rapor(belge, sayfaNumarali());
        r.bagla(QStringLiteral("frxDBDatasetureticiler"), test::ornekUretici());
        return r;
    };
    // The whole preparation over rows held in memory: what the documents printed before.
    Rapor butun = yeni();
    butun.bagla(veri, t);
    const QList<HazirSayfa> beklenen = butun.hazirla();
    QVERIFY2(butun.hatalar().isEmpty(), qPrintable(butun.hatalar().join(u'\n')));
    const int n = int(beklenen.size());
    QVERIFY(n >= 1);
    if (satir > 500)
        QVERIFY(n > 15);

    // In order, then backwards, then at random: every page the same, few held at a time.
    Rapor r = yeni();
    auto kaynak = parcali(t, parca, tutulan);
    r.bagla(veri, kaynak);
    r.setAkisli(true);
    r.baslat();
    QCOMPARE(r.sayfaSayisi(), 1);
    QCOMPARE(r.tamamMi(), n == 1);
    QVERIFY(r.sayfalar().isEmpty());
    QList<int> sira;
    for (int i = 0; i < n; ++i)
        sira << i;
    for (int i = n - 1; i >= 0; --i)
        sira << i;
    QRandomGenerator rng(16);
    for (int i = 0; i < 40; ++i)
        sira << int(rng.bounded(n));
    for (int i : std::as_const(sira)) {
        const QString f = farki(r.sayfa(i), beklenen.at(i));
        QVERIFY2(f.isEmpty(), qPrintable(QStringLiteral("sayfa %1: %2").arg(i + 1).arg(f)));
        QVERIFY(r.tutulanSayfa() <= 12);
        QVERIFY(kaynak->tutulanSatir() <= parca * tutulan);
    }
    QVERIFY(r.tamamMi());
    QCOMPARE(r.sayfaSayisi(), n);
    QVERIFY(r.hatalar().isEmpty());
    QVERIFY(r.sayfa(n).nesneler.isEmpty());
    QVERIFY(r.sayfa(-1).nesneler.isEmpty());

    // Laid out ahead in steps (as the preview does while idle), a page far on is the same.
    Rapor ileri = yeni();
    ileri.bagla(veri, parcali(t, parca, tutulan));
    ileri.setAkisli(true);
    int adim = 0;
    while (ileri.ilerle(5))
        ++adim;
    QCOMPARE(adim, qMax(0, (n - 1 + 4) / 5 - 1));
    QCOMPARE(ileri.sayfaSayisi(), n);
    const QString f = farki(ileri.sayfa(n - 1), beklenen.last());
    QVERIFY2(f.isEmpty(), qPrintable(f));
}

void TstAkis::baglamaDegisinceYenidenBaslar()
{
    Rapor r = yerlesik::rapor(QStringLiteral("frxReportMusteriler"));
    r.bagla(QStringLiteral("frxDBDatasetureticiler"), test::ornekUretici());
    r.bagla(QStringLiteral("frxDBDatasetMusteriler"), parcali(musteriler(300), 16, 2));
    r.setAkisli(true);
    r.baslat();
    QVERIFY(r.sayfa(2).bul(QStringLiteral("Müşteri 120")));
    // Other rows: the stream starts again, from them.
    r.bagla(QStringLiteral("frxDBDatasetMusteriler"), parcali(musteriler(2), 16, 2));
    QVERIFY(!r.hazirMi());
    QVERIFY(r.sayfa(0).bul(QStringLiteral("Müşteri 2")));
    QVERIFY(r.tamamMi());
    QCOMPARE(r.sayfaSayisi(), 1);
    // A copy prepares on its own; the original keeps its pages.
    Rapor kopya = r;
    QVERIFY(!kopya.hazirMi());
    QCOMPARE(kopya.sayfa(0).metinler(), r.sayfa(0).metinler());
    // A new layout too.
    Yerlesim y = r.yerlesim();
    y.bantlar.removeLast();   // no page footer
    r.setYerlesim(y);
    QVERIFY(!r.hazirMi());
    QVERIFY(r.sayfa(0).metinler().size() < kopya.sayfa(0).metinler().size());
}

void TstAkis::akisliOlmayanButunHazirlanir()
{
    // Receipts and other short documents are prepared whole, as before, wherever they print.
    Rapor r = yerlesik::rapor(QStringLiteral("frxReportMusteriler"));
    r.bagla(QStringLiteral("frxDBDatasetureticiler"), test::ornekUretici());
    r.bagla(QStringLiteral("frxDBDatasetMusteriler"), musteriler(120));
    r.baslat();
    QVERIFY(r.tamamMi());
    QCOMPARE(r.sayfaSayisi(), int(r.sayfalar().size()));
    QVERIFY(r.sayfaSayisi() > 1);
    QCOMPARE(r.tutulanSayfa(), r.sayfaSayisi());
    QVERIFY(!r.ilerle());
    QCOMPARE(r.sayfa(1).metinler(), r.sayfalar().at(1).metinler());
}

QTEST_MAIN(TstAkis)
#include "tst_akis.moc"
