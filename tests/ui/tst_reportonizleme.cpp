// The report preview: pages, navigation, zoom, find, print and PDF through its buttons.
#include "core/clock.h"
#include "report/yazici.h"
#include "report/yerlesik.h"
#include "ui/report/raporonizleme.h"

#include "../report/ornekveri.h"
#include "raportestyardimi.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QtTest>

using namespace kasa;
using namespace kasa::rapor;

namespace {

// Builds the built-in expense report over a table of identical rows titled "Gider 1" to "Gider N"
// and lays out every page at once with hazirla.
Rapor giderListesi(int satir)
{
    Rapor r = yerlesik::rapor(QStringLiteral("frxReportMASRAFGIDERLER"));
    VeriTablosu t({QStringLiteral("Tarih"), QStringLiteral("GiderAdi"), QStringLiteral("GiderAciklamasi"),
                   QStringLiteral("Miktar")});
    for (int i = 0; i < satir; ++i)
        t.satirEkle({QDate(2024, 3, 1), QStringLiteral("Gider %1").arg(i + 1), QString(), test::para(1)});
    // The table is bound under the dataset name the report's layout refers to.
    r.bagla(QStringLiteral("frxDBMASRAFGIDERLERI"), t);
    r.hazirla();
    return r;
}

// The same list streamed from rows served a few at a time, as the long documents are.
Rapor akisliGiderListesi(int satir)
{
    Rapor r = yerlesik::rapor(QStringLiteral("frxReportMASRAFGIDERLER"));
    const QStringList alanlar = {QStringLiteral("Tarih"), QStringLiteral("GiderAdi"), QStringLiteral("GiderAciklamasi"),
                                 QStringLiteral("Miktar")};
    // Given the last key (invalid on the first call), returns up to adet rows starting at that
    // index and the index after the last one; with satir 5 and adet 2 the calls return rows 0–1
    // with key 2, 2–3 with key 4, then 4 with key 5.
    auto oku = [satir](const QVariant &son, int adet) {
        ParcaliKaynak::Parca p;
        int i = son.isValid() ? son.toInt() : 0;
        for (; i < satir && p.satirlar.size() < adet; ++i)
            p.satirlar.append({QDate(2024, 3, 1), QStringLiteral("Gider %1").arg(i + 1), QString(), test::para(1)});
        p.sonAnahtar = i;
        return p;
    };
    r.bagla(QStringLiteral("frxDBMASRAFGIDERLERI"), std::make_shared<ParcaliKaynak>(alanlar, satir, oku, 20, 2));
    // Unlike giderListesi, hazirla is not called; the streaming tests below show pages laid out
    // only as they are asked for.
    r.setAkisli(true);
    return r;
}

// Unlike a fatal lookup, this only warns and returns null, so callers that care check the result.
template <typename T>
T *bul(QWidget *w, const char *ad)
{
    T *c = w->findChild<T *>(QLatin1String(ad));
    if (!c)
        qWarning("no control %s", ad);
    return c;
}

} // namespace

class TstReportOnizleme : public QObject {
    Q_OBJECT
private slots:
    // init and cleanup run around each test function, installing the fixed clock and removing it
    // again.
    void init() { Clock::install(&m_saat); }
    void cleanup() { Clock::install(nullptr); }

    void denetimlerAdlariyla();
    void sayfalarArasinda();
    void yakinlastirma();
    void metinBulur();
    void yazdirir();
    void pdfKaydeder();
    void hatalariGosterir();
    void akisliRaporIlkSayfaylaAcilir();
    void uzunRapordaAramaBoslukta();

private:
    FixedClock m_saat{QDateTime(QDate(2024, 3, 15), QTime(14, 5, 30))};
};

void TstReportOnizleme::denetimlerAdlariyla()
{
    Rapor r = giderListesi(3);
    KayitYazici y;
    test::SahteRaporDiyaloglari d;
    RaporOnizleme o(r, y, d);
    const QList<QPair<const char *, QString>> dugmeler = {
        {"btnYazdir", QStringLiteral("Yazdır")},          {"btnPdf", QStringLiteral("PDF Olarak Kaydet")},
        {"btnIlkSayfa", QStringLiteral("İlk Sayfa")},     {"btnOncekiSayfa", QStringLiteral("Önceki Sayfa")},
        {"btnSonrakiSayfa", QStringLiteral("Sonraki Sayfa")}, {"btnSonSayfa", QStringLiteral("Son Sayfa")},
        {"btnYakinlastir", QStringLiteral("Yakınlaştır")}, {"btnUzaklastir", QStringLiteral("Uzaklaştır")},
        {"btnBul", QStringLiteral("Bul")},                {"btnKapat", QStringLiteral("Kapat")},
    };
    // Each button's object name, visible text and accessible name are checked together.
    for (const auto &[ad, metin] : dugmeler) {
        QPushButton *b = bul<QPushButton>(&o, ad);
        QVERIFY(b);
        QCOMPARE(b->text(), metin);
        QCOMPARE(b->accessibleName(), metin);
    }
    QVERIFY(o.windowTitle().contains(QStringLiteral("GİDERLER LİSTESİ")));
    QVERIFY(o.isModal());
    // Closing is the dialog's accept.
    o.show();
    // Kapat hides the modal dialog with the Accepted result.
    QTest::mouseClick(bul<QPushButton>(&o, "btnKapat"), Qt::LeftButton);
    QVERIFY(!o.isVisible());
    QCOMPARE(o.result(), int(QDialog::Accepted));
}

void TstReportOnizleme::sayfalarArasinda()
{
    Rapor r = giderListesi(150);
    const int n = int(r.sayfalar().size());
    // 150 rows must fill at least three pages for the navigation checks to mean anything.
    QVERIFY(n >= 3);
    KayitYazici y;
    test::SahteRaporDiyaloglari d;
    RaporOnizleme o(r, y, d);
    o.show();
    QCOMPARE(o.sayfaSayisi(), n);
    QCOMPARE(o.sayfaNo(), 0);
    QCOMPARE(bul<QLabel>(&o, "lblSayfaSayisi")->text(), QStringLiteral("/ %1").arg(n));
    auto *ilk = bul<QPushButton>(&o, "btnIlkSayfa");
    auto *onceki = bul<QPushButton>(&o, "btnOncekiSayfa");
    auto *sonraki = bul<QPushButton>(&o, "btnSonrakiSayfa");
    auto *son = bul<QPushButton>(&o, "btnSonSayfa");
    auto *kutu = bul<QSpinBox>(&o, "spnSayfa");
    // On the first page the first and previous buttons are disabled while next is enabled.
    QVERIFY(!ilk->isEnabled() && !onceki->isEnabled() && sonraki->isEnabled());
    QTest::mouseClick(sonraki, Qt::LeftButton);
    QCOMPARE(o.sayfaNo(), 1);
    // The spin box counts pages from 1 while sayfaNo counts from 0, so page index 1 shows 2.
    QCOMPARE(kutu->value(), 2);
    QTest::mouseClick(son, Qt::LeftButton);
    QCOMPARE(o.sayfaNo(), n - 1);
    QVERIFY(!sonraki->isEnabled() && !son->isEnabled());
    QTest::mouseClick(onceki, Qt::LeftButton);
    QCOMPARE(o.sayfaNo(), n - 2);
    QTest::mouseClick(ilk, Qt::LeftButton);
    QCOMPARE(o.sayfaNo(), 0);
    // Setting the spin box to 3 moves to page index 2.
    kutu->setValue(3);
    QCOMPARE(o.sayfaNo(), 2);
    QTest::keyClick(&o, Qt::Key_PageDown);
    // PageDown moves one page on, capped at the last page.
    QCOMPARE(o.sayfaNo(), qMin(3, n - 1));
    // The page is drawn, with its rows: a grab shows dark text on white paper.
    auto *gorunum = o.findChild<OnizlemeSayfasi *>(QStringLiteral("sayfaGorunumu"));
    QVERIFY(gorunum);
    const QImage resim = gorunum->grab().toImage();
    // Every second pixel in each direction is sampled; more than 50 with gray below 60 shows text
    // was drawn.
    int koyu = 0;
    for (int yy = 0; yy < resim.height(); yy += 2)
        for (int xx = 0; xx < resim.width(); xx += 2)
            koyu += qGray(resim.pixel(xx, yy)) < 60;
    QVERIFY(koyu > 50);
}

void TstReportOnizleme::yakinlastirma()
{
    Rapor r = giderListesi(3);
    KayitYazici y;
    test::SahteRaporDiyaloglari d;
    RaporOnizleme o(r, y, d);
    o.resize(900, 700);
    o.show();
    auto *gorunum = o.findChild<OnizlemeSayfasi *>(QStringLiteral("sayfaGorunumu"));
    QCOMPARE(o.yakinlastirma(), 1.0);
    const int genislik100 = gorunum->width();
    QTest::mouseClick(bul<QPushButton>(&o, "btnYakinlastir"), Qt::LeftButton);
    // Each zoom step is traced here: in once from 1.0 gives 1.25, then out twice gives 1.0 and
    // 0.8.
    QCOMPARE(o.yakinlastirma(), 1.25);
    QVERIFY(gorunum->width() > genislik100);
    QTest::mouseClick(bul<QPushButton>(&o, "btnUzaklastir"), Qt::LeftButton);
    QTest::mouseClick(bul<QPushButton>(&o, "btnUzaklastir"), Qt::LeftButton);
    QCOMPARE(o.yakinlastirma(), 0.8);
    auto *kutu = bul<QComboBox>(&o, "cmbYakinlastirma");
    const int i200 = kutu->findText(QStringLiteral("%200"));
    QVERIFY(i200 >= 0);
    kutu->setCurrentIndex(i200);
    // activated is emitted by hand because setCurrentIndex alone emits only currentIndexChanged.
    emit kutu->activated(i200);
    QCOMPARE(o.yakinlastirma(), 2.0);
    // Page width: the whole width of the page fits the view.
    const int iGenislik = kutu->findText(QStringLiteral("Sayfa Genişliği"));
    kutu->setCurrentIndex(iGenislik);
    emit kutu->activated(iGenislik);
    auto *kaydirma = bul<QScrollArea>(&o, "kaydirmaAlani");
    // Page width leaves the page no wider than the viewport and at most 30 px narrower.
    QVERIFY(gorunum->width() <= kaydirma->viewport()->width());
    QVERIFY(gorunum->width() >= kaydirma->viewport()->width() - 30);
    const int iTum = kutu->findText(QStringLiteral("Tüm Sayfa"));
    kutu->setCurrentIndex(iTum);
    emit kutu->activated(iTum);
    // Whole page fits the page's height inside the viewport.
    QVERIFY(gorunum->height() <= kaydirma->viewport()->height());
}

void TstReportOnizleme::metinBulur()
{
    Rapor r = giderListesi(150);
    KayitYazici y;
    test::SahteRaporDiyaloglari d;
    RaporOnizleme o(r, y, d);
    o.show();
    auto *arama = bul<QLineEdit>(&o, "edtBul");
    auto *dugme = bul<QPushButton>(&o, "btnBul");
    auto *sonuc = bul<QLabel>(&o, "lblBulunan");
    // "gider 12" (any case) is in "Gider 12" and "Gider 120".."Gider 129".
    arama->setText(QStringLiteral("gider 12"));
    QTest::mouseClick(dugme, Qt::LeftButton);
    // The count is 1 for "Gider 12" plus 10 for "Gider 120" to "Gider 129"; the match is
    // case-insensitive.
    QCOMPARE(o.bulunanSayisi(), 11);
    QCOMPARE(o.seciliBulunan(), 0);
    // The label shows the selected match counted from 1 over the total.
    QCOMPARE(sonuc->text(), QStringLiteral("1 / 11"));
    QCOMPARE(o.sayfaNo(), 0);
    // Each press goes on to the next match; "Gider 120" is on a later page.
    QTest::mouseClick(dugme, Qt::LeftButton);
    QCOMPARE(sonuc->text(), QStringLiteral("2 / 11"));
    QVERIFY(o.sayfaNo() > 0);
    const HazirSayfa &s = r.sayfalar().at(o.sayfaNo());
    // The page reached by the second press must really hold "Gider 120".
    QVERIFY(s.bul(QStringLiteral("Gider 120")));
    // Past the last match it starts again.
    for (int i = 0; i < 10; ++i)
        QTest::mouseClick(dugme, Qt::LeftButton);
    // Ten more presses from match 1 reach 11, which wraps to match 0 on page 0.
    QCOMPARE(o.seciliBulunan(), 0);
    QCOMPARE(o.sayfaNo(), 0);
    arama->setText(QStringLiteral("böyle bir şey yok"));
    // Return in the search field starts the search as the button does.
    QTest::keyClick(arama, Qt::Key_Return);
    QCOMPARE(o.bulunanSayisi(), 0);
    QCOMPARE(sonuc->text(), QStringLiteral("Bulunamadı"));
}

void TstReportOnizleme::yazdirir()
{
    Rapor r = yerlesik::rapor(QStringLiteral("frxUretimHizmetFormu"));
    r.bagla(QStringLiteral("TABLO3"), test::ornekTablo3());
    r.bagla(QStringLiteral("frxDBDatasetureticiler"), test::ornekUretici());
    r.hazirla();
    KayitYazici y;
    test::SahteRaporDiyaloglari d;
    RaporOnizleme o(r, y, d);
    o.show();
    auto *yazdir = bul<QPushButton>(&o, "btnYazdir");
    // The fake dialog picks this printer and copy count, and the printer record carries both.
    d.secilenYazici = QStringLiteral("Kasa Yazıcısı");
    d.secilenKopya = 2;
    QTest::mouseClick(yazdir, Qt::LeftButton);
    QCOMPARE(y.kayitlar.size(), 1);
    QCOMPARE(y.kayitlar[0].islem, YaziciKaydi::Islem::Yazdir);
    QCOMPARE(y.kayitlar[0].belge, QStringLiteral("frxUretimHizmetFormu"));
    QCOMPARE(y.kayitlar[0].yazici, QStringLiteral("Kasa Yazıcısı"));
    QCOMPARE(y.kayitlar[0].kopya, 2);
    QVERIFY(y.kayitlar[0].metinler.contains(QStringLiteral("SİPARİŞ FORMU")));
    // A cancelled printer choice prints nothing.
    d.yaziciSecilsin = false;
    // With the printer choice cancelled the record count stays at one.
    QTest::mouseClick(yazdir, Qt::LeftButton);
    QCOMPARE(y.kayitlar.size(), 1);
    // A failed print is reported, the preview stays.
    d.yaziciSecilsin = true;
    y.kuruluYazicilar = {QStringLiteral("Başka")};
    QTest::mouseClick(yazdir, Qt::LeftButton);
    // When the chosen printer is not among the installed ones, a single warning names it and the
    // preview stays open.
    QCOMPARE(d.uyarilar, QStringList({QStringLiteral("\"Kasa Yazıcısı\" adlı yazıcı bulunamadı.")}));
    QVERIFY(o.isVisible());
}

void TstReportOnizleme::pdfKaydeder()
{
    QTemporaryDir dizin;
    Rapor r = giderListesi(5);
    KayitYazici y;
    test::SahteRaporDiyaloglari d;
    RaporOnizleme o(r, y, d);
    o.show();
    auto *pdf = bul<QPushButton>(&o, "btnPdf");
    // Cancelled: nothing written.
    QTest::mouseClick(pdf, Qt::LeftButton);
    // With nothing chosen to save, only the suggested name is recorded, ending in the report title
    // plus ".pdf", and the directory stays empty.
    QVERIFY(d.sonOnerilen.endsWith(QStringLiteral("GİDERLER LİSTESİ.pdf")));
    QVERIFY(QDir(dizin.path()).isEmpty());
    // The extension is added when the name lacks it.
    d.kaydedilecek = dizin.filePath(QStringLiteral("giderler"));
    QTest::mouseClick(pdf, Qt::LeftButton);
    QFile f(dizin.filePath(QStringLiteral("giderler.pdf")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The written file starts with the "%PDF-" header, and the status label names it.
    QVERIFY(f.read(5) == "%PDF-");
    QVERIFY(bul<QLabel>(&o, "lblDurum")->text().contains(QStringLiteral("giderler.pdf")));
    // A place that cannot be written is reported.
    d.kaydedilecek = dizin.filePath(QStringLiteral("yok/giderler.pdf"));
    // A path under a missing directory gives exactly one warning mentioning that it could not be
    // written.
    QTest::mouseClick(pdf, Qt::LeftButton);
    QCOMPARE(d.uyarilar.size(), 1);
    QVERIFY(d.uyarilar.first().contains(QStringLiteral("yazılamadı")));
}

void TstReportOnizleme::hatalariGosterir()
{
    Rapor r = yerlesik::rapor(QStringLiteral("frxCariHesapEkstresi"));
    // Only the producer dataset is bound, so the statement report reports its unbound movements
    // dataset in lblHatalar while still producing one page.
    r.bagla(QStringLiteral("frxDBDatasetureticiler"), test::ornekUretici());
    r.hazirla();
    KayitYazici y;
    test::SahteRaporDiyaloglari d;
    RaporOnizleme o(r, y, d);
    o.show();
    auto *hatalar = bul<QLabel>(&o, "lblHatalar");
    QVERIFY(hatalar->isVisible());
    QVERIFY(hatalar->text().contains(QStringLiteral("\"frxDBDatasetcarihareketleri\" veri kümesi bağlı değil")));
    QCOMPARE(o.sayfaSayisi(), 1);

    // A report without problems shows no such bar.
    Rapor iyi = giderListesi(1);
    // A clean report reuses the same printer and dialogs and keeps the error bar hidden.
    RaporOnizleme o2(iyi, y, d);
    o2.show();
    QVERIFY(!bul<QLabel>(&o2, "lblHatalar")->isVisible());
}

void TstReportOnizleme::akisliRaporIlkSayfaylaAcilir()
{
    // The eagerly laid-out copy is the reference the streamed pages are compared against.
    Rapor butun = giderListesi(1200);
    const int n = int(butun.sayfalar().size());
    QVERIFY(n > 20);
    Rapor r = akisliGiderListesi(1200);
    KayitYazici y;
    test::SahteRaporDiyaloglari d;
    RaporOnizleme o(r, y, d);
    // Opens on the first page alone; the count says more are coming.
    QCOMPARE(o.sayfaSayisi(), 1);
    QCOMPARE(bul<QLabel>(&o, "lblSayfaSayisi")->text(), QStringLiteral("/ 1+"));
    auto *sonraki = bul<QPushButton>(&o, "btnSonrakiSayfa");
    QVERIFY(sonraki->isEnabled() && bul<QPushButton>(&o, "btnSonSayfa")->isEnabled());
    // A page further on is laid out when asked for.
    QTest::mouseClick(sonraki, Qt::LeftButton);
    QCOMPARE(o.sayfaNo(), 1);
    // A page laid out on request has the same texts as the eager copy's page.
    QCOMPARE(r.sayfa(1).metinler(), butun.sayfalar().at(1).metinler());
    // The rest follows while the window idles, holding only a few pages.
    QTRY_VERIFY_WITH_TIMEOUT(r.tamamMi(), 10000);
    QCOMPARE(o.sayfaSayisi(), n);
    QCOMPARE(bul<QLabel>(&o, "lblSayfaSayisi")->text(), QStringLiteral("/ %1").arg(n));
    // Fewer pages are held than exist, so pages already laid out are let go.
    QVERIFY(r.tutulanSayfa() < n);
    QTest::mouseClick(bul<QPushButton>(&o, "btnSonSayfa"), Qt::LeftButton);
    QCOMPARE(o.sayfaNo(), n - 1);
    QCOMPARE(r.sayfa(n - 1).metinler(), butun.sayfalar().last().metinler());
    // Find walks every page, laying out again those let go.
    bul<QLineEdit>(&o, "edtBul")->setText(QStringLiteral("Gider 12"));
    QTest::mouseClick(bul<QPushButton>(&o, "btnBul"), Qt::LeftButton);
    // Twelve matches: "Gider 12", the ten from 120 to 129, and 1200.
    QCOMPARE(o.bulunanSayisi(), 12);   // 12, 120-129, 1200
    QCOMPARE(o.sayfaNo(), 0);

    // "Son Sayfa" before the background is done lays out the rest at once.
    Rapor r2 = akisliGiderListesi(1200);
    RaporOnizleme o2(r2, y, d);
    // Without waiting, the last-page button lays out all remaining pages before moving.
    QTest::mouseClick(bul<QPushButton>(&o2, "btnSonSayfa"), Qt::LeftButton);
    QVERIFY(r2.tamamMi());
    QCOMPARE(o2.sayfaNo(), n - 1);
}

void TstReportOnizleme::uzunRapordaAramaBoslukta()
{
    // Over a hundred pages: a press of "Bul" searches a few dozen of them, the rest are
    // searched while the window idles, and the matches end as those of the whole report.
    const int satir = 9000;
    // 9000 rows must make more than 128 pages for the search to span several idle rounds.
    Rapor butun = giderListesi(satir);
    const int n = int(butun.sayfalar().size());
    QVERIFY(n > 128);
    KayitYazici y;
    test::SahteRaporDiyaloglari d;
    RaporOnizleme tam(butun, y, d);
    Rapor r = akisliGiderListesi(satir);
    RaporOnizleme o(r, y, d);
    o.show();
    QVERIFY(QTest::qWaitForWindowExposed(&o));
    auto *sonuc = bul<QLabel>(&o, "lblBulunan");

    // Matches on the first pages and on the last ones: 89, 890-899 and 8900-8999.
    const auto ara = [](RaporOnizleme &p, const QString &metin) {
        bul<QLineEdit>(&p, "edtBul")->setText(metin);
        QTest::mouseClick(bul<QPushButton>(&p, "btnBul"), Qt::LeftButton);
    };
    ara(tam, QStringLiteral("Gider 89"));
    // 111 matches: "Gider 89", the ten from 890 to 899 and the hundred from 8900 to 8999.
    QCOMPARE(tam.bulunanSayisi(), 111);
    QVERIFY(tam.aramaTamamMi());
    ara(o, QStringLiteral("Gider 89"));
    // One press on the streamed report searches only part of it, so the label shows the matches
    // found so far with a "+".
    QVERIFY(!o.aramaTamamMi());
    QCOMPARE(sonuc->text(), QStringLiteral("1 / %1+").arg(o.bulunanSayisi()));
    QCOMPARE(o.sayfaNo(), tam.sayfaNo());
    // Fewer pages are known than the whole report has, so the first press did not lay out
    // everything.
    QVERIFY(r.sayfaSayisi() < n);
    // Idle searching is given up to 20 seconds to cover every page.
    QTRY_VERIFY_WITH_TIMEOUT(o.aramaTamamMi(), 20000);
    QCOMPARE(sonuc->text(), QStringLiteral("1 / 111"));
    // Each further press lands where the whole report's does.
    for (int i = 1; i <= 111; ++i) {
        QTest::mouseClick(bul<QPushButton>(&tam, "btnBul"), Qt::LeftButton);
        QTest::mouseClick(bul<QPushButton>(&o, "btnBul"), Qt::LeftButton);
        QCOMPARE(o.seciliBulunan(), tam.seciliBulunan());
        QCOMPARE(o.sayfaNo(), tam.sayfaNo());
    }
    // After the full walk at most 12 pages remain laid out.
    QVERIFY(r.tutulanSayfa() <= 12);

    // A text only on the last pages: the press waits for the search to reach it.
    ara(tam, QStringLiteral("Gider 8998"));
    // The only match is near the end, so the press shows "Aranıyor..." until idle searching
    // reaches it.
    ara(o, QStringLiteral("Gider 8998"));
    QCOMPARE(sonuc->text(), QStringLiteral("Aranıyor..."));
    QTRY_COMPARE_WITH_TIMEOUT(sonuc->text(), QStringLiteral("1 / 1"), 20000);
    QCOMPARE(o.sayfaNo(), tam.sayfaNo());
    // The match lies beyond page 64.
    QVERIFY(o.sayfaNo() > 64);

    // None at all: "Bulunamadı" once every page has been searched.
    ara(o, QStringLiteral("böyle bir gider yok"));
    // With no match, "Aranıyor..." stays until every page is searched, then becomes "Bulunamadı".
    QCOMPARE(sonuc->text(), QStringLiteral("Aranıyor..."));
    QTRY_COMPARE_WITH_TIMEOUT(sonuc->text(), QStringLiteral("Bulunamadı"), 20000);
    QCOMPARE(o.bulunanSayisi(), 0);
}

// QTEST_MAIN runs every slot, calling init before each test function and cleanup after it.
QTEST_MAIN(TstReportOnizleme)
#include "tst_reportonizleme.moc"
