// The eight printed documents prepared from small fixtures: texts, their order, places and styles.
#include "core/clock.h"
#include "report/cizici.h"
#include "report/rapor.h"
#include "report/yazitipleri.h"
#include "report/yerlesik.h"

#include "ornekveri.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRawFont>
#include <QStandardItemModel>
#include <QtTest>

using namespace kasa;
using namespace kasa::rapor;
using kasa::test::para;

namespace {

// The texts of the objects whose left edge lies in [xMin, xMax), in reading order.
QStringList bolgeMetinleri(const HazirSayfa &s, double xMin, double xMax)
{
    // The matching objects are gathered into a scratch page so its metinler() returns their texts.
    // The 0.01 slack keeps an object whose left edge lands a hair under xMin by rounding, such as
    // 104.999 for xMin 105.
    HazirSayfa parca;
    for (const HazirNesne &n : s.nesneler)
        if (n.alan.left() >= xMin - 0.01 && n.alan.left() < xMax)
            parca.nesneler.append(n);
    return parca.metinler();
}

// Only text objects count, so pictures and lines are skipped. The text must match exactly and the
// left edge must lie in [xMin, xMax); the defaults cover any page. The result points into
// s.nesneler and is nullptr when nothing matches.
const HazirNesne *nesneBul(const HazirSayfa &s, const QString &metin, double xMin = -1, double xMax = 1e9)
{
    for (const HazirNesne &n : s.nesneler)
        if (n.stil.tur == NesneTuru::Metin && n.metin == metin && n.alan.left() >= xMin && n.alan.left() < xMax)
            return &n;
    return nullptr;
}

// Takes the largest bottom edge over all objects, starting from 0, so an empty page gives 0.
double enAlt(const HazirSayfa &s)
{
    double a = 0;
    for (const HazirNesne &n : s.nesneler)
        a = qMax(a, n.alan.bottom());
    return a;
}

// Tops within 0.05 mm count as the same line. A null on either side gives false, so a missing
// object makes the check fail instead of matching.
bool ayniSatir(const HazirNesne *a, const HazirNesne *b)
{
    return a && b && qAbs(a->alan.top() - b->alan.top()) < 0.05;
}

} // namespace

class TstBelgeler : public QObject {
    Q_OBJECT
private slots:
    // Each test runs with the fixed clock, so printed dates and times are known in advance;
    // cleanup uninstalls it so no test leaves it behind.
    void init() { Clock::install(&m_saat); }
    void cleanup() { Clock::install(nullptr); }

    void siparisFormu();
    void siparisFormuStilleri_data();
    void siparisFormuStilleri();
    void yaziTipleriKurulanDosyalardan_data();
    void yaziTipleriKurulanDosyalardan();
    void siparisNotuUzarKisalir_data();
    void siparisNotuUzarKisalir();
    void dekontlar_data();
    void dekontlar();
    void dekontIndirimsiz();
    void ruloKagidiIcerikleUzar();
    void gunSonu();
    void giderlerListesi();
    void giderlerSayfalara();
    void musteriBakiyeListesi();
    void cariHesapEkstresi();
    void bosEkstre();
    void cariFinans();
    void modeldenOkur();
    void bagliOlmayanVeriKumesi();
    void basliklarKutularinaSigar();

private:
    // 15.03.2024 14:05:30. Layouts that show hours and minutes print "14:05", and the expense list
    // footer prints the seconds too.
    FixedClock m_saat{QDateTime(QDate(2024, 3, 15), QTime(14, 5, 30))};
};

void TstBelgeler::siparisFormu()
{
    // Both order-form layouts must give exactly the same page from the same two bound tables.
    for (const QString &ad : {QStringLiteral("frxUretimHizmetFormu"), QStringLiteral("frxUretimHizmetFormu2")}) {
        Rapor r = yerlesik::rapor(ad);
        QCOMPARE(r.ad(), ad);
        r.bagla(QStringLiteral("TABLO3"), test::ornekTablo3());
        r.bagla(QStringLiteral("frxDBDatasetureticiler"), test::ornekUretici());
        r.hazirla();
        QVERIFY2(r.hatalar().isEmpty(), qPrintable(r.hatalar().join(u'\n')));
        QCOMPARE(r.sayfalar().size(), 1);
        const HazirSayfa &s = r.sayfalar().first();
        QCOMPARE(s.boyut, QSizeF(210, 148));
        QCOMPARE(r.yerlesim().sayfa.yon, Yon::Yatay);

        // One copy's texts in page order. "7000001" comes twice, in the bar and in its cell. The
        // empty string is the quantity cell, since Alan3 is empty in the fixture. The amount is
        // formatted, with "1250,5" becoming "1.250,50".
        const QStringList kopya = {
            QStringLiteral("FINDIKÇI AHMET"), QStringLiteral("SİPARİŞ FORMU"), QStringLiteral(" 15.03.2024"),
            QStringLiteral("7000001"), QStringLiteral(" 14:05"), QStringLiteral(" ADI SOYADI"),
            QStringLiteral(" Ayşe Yılmaz"), QStringLiteral("TELEFON"), QStringLiteral("FINDIK MİKTARI"),
            QStringLiteral("RANDIMAN"), QStringLiteral("0532 000 11 22"), QString(), QStringLiteral("7000001"),
            QStringLiteral("TOPLAM TUTAR  :"), QStringLiteral("1.250,50"), QStringLiteral("Kavrulmuş olsun"),
            QStringLiteral("Çarşı Mah. No: 12 Giresun"), QStringLiteral("0454 111 22 33"),
            QStringLiteral("info@ornek.com.tr"), QStringLiteral("www.ornek.com.tr"),
        };
        // Two identical copies side by side, each 95 mm wide, inside the 5 mm margins.
        QCOMPARE(bolgeMetinleri(s, 0, 105), kopya);
        // The right copy's objects start at or after 105 mm and must read the same as the left
        // copy's.
        QCOMPARE(bolgeMetinleri(s, 105, 210), kopya);
        // Every object stays inside the 5 mm margins of the 210×148 sheet. None crosses the gap
        // between the left copy (5 to 100 mm) and the right copy (110 to 205 mm).
        for (const HazirNesne &n : s.nesneler) {
            QVERIFY(n.alan.left() >= 5 - 0.01 && n.alan.right() <= 205 + 0.01);
            QVERIFY(n.alan.right() <= 100 + 0.01 || n.alan.left() >= 110 - 0.01);
            QVERIFY(n.alan.top() >= 5 - 0.01 && n.alan.bottom() <= 143 + 0.01);
        }
        // Each copy's title is looked up in its own half. Its 95 mm width and a 105 mm shift place
        // the right title at 110 mm.
        const HazirNesne *solBaslik = nesneBul(s, QStringLiteral("SİPARİŞ FORMU"), 0, 105);
        const HazirNesne *sagBaslik = nesneBul(s, QStringLiteral("SİPARİŞ FORMU"), 105, 210);
        QVERIFY(solBaslik && sagBaslik);
        QCOMPARE(solBaslik->alan.width(), 95.0);
        QCOMPARE(sagBaslik->alan.translated(-105, 0), solBaslik->alan);
        // The picture sits framed at the top left of each copy, beside the business name.
        int resim = 0;
        // Each picture must be framed on all sides and sit at the top margin. Its right edge must
        // meet the left edge of the business name found within 50 mm to its right.
        for (const HazirNesne &n : s.nesneler)
            if (n.stil.tur == NesneTuru::Resim) {
                ++resim;
                QCOMPARE(n.stil.cerceve, int(CerceveHepsi));
                QCOMPARE(n.alan.top(), 5.0);
                QVERIFY(qFuzzyCompare(n.alan.right(), nesneBul(s, QStringLiteral("FINDIKÇI AHMET"), n.alan.left() - 1,
                                                               n.alan.left() + 50)->alan.left()));
            }
        // One picture per copy.
        QCOMPARE(resim, 2);
        // The header starts at the top margin; the footer ends at the bottom margin: one full sheet.
        QCOMPARE(enAlt(s), 143.0);
        // The address block is the last row of the copy, ending at 143 mm, which is 148 less the 5
        // mm margin.
        const HazirNesne *adres = nesneBul(s, QStringLiteral("Çarşı Mah. No: 12 Giresun"), 0, 105);
        QCOMPARE(adres->alan.bottom(), 143.0);
        // Date and time at the bar's left edge, the order number at its right edge.
        const HazirNesne *tarih = nesneBul(s, QStringLiteral(" 15.03.2024"), 0, 105);
        // Both are looked up in the left copy only; the right copy repeats them 105 mm further on.
        const HazirNesne *no = nesneBul(s, QStringLiteral("7000001"), 0, 105);
        // The date starts where the title bar starts; the order number ends where the bar ends and
        // lies wholly inside it.
        QCOMPARE(tarih->alan.left(), solBaslik->alan.left());
        QCOMPARE(no->alan.right(), solBaslik->alan.right());
        QVERIFY(solBaslik->alan.contains(no->alan));
    }
}

// One row per printed text, with its size in points, weight, horizontal alignment, frame and
// format string. The alignment is kept as an int so it fits a plain test column.
void TstBelgeler::siparisFormuStilleri_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<double>("punto");
    QTest::addColumn<bool>("kalin");
    QTest::addColumn<int>("yatay");
    QTest::addColumn<bool>("cerceveli");
    QTest::addColumn<QString>("bicim");
    const int sol = int(YatayHiza::Sol), orta = int(YatayHiza::Orta), sag = int(YatayHiza::Sag);
    QTest::newRow("işletme adı") << "FINDIKÇI AHMET" << 16.0 << true << orta << true << "";
    QTest::newRow("başlık") << "SİPARİŞ FORMU" << 16.0 << true << orta << false << "";
    QTest::newRow("tarih") << " 15.03.2024" << 8.0 << false << sol << false << "";
    QTest::newRow("saat") << " 14:05" << 8.0 << false << sol << false << "hh:mm";
    QTest::newRow("ad soyad başlığı") << " ADI SOYADI" << 10.0 << true << sol << true << "";
    QTest::newRow("ad soyad") << " Ayşe Yılmaz" << 11.0 << false << sol << true << "";
    QTest::newRow("telefon başlığı") << "TELEFON" << 10.0 << true << orta << true << "";
    QTest::newRow("fındık başlığı") << "FINDIK MİKTARI" << 10.0 << true << orta << true << "";
    QTest::newRow("randıman başlığı") << "RANDIMAN" << 10.0 << true << orta << true << "";
    QTest::newRow("telefon") << "0532 000 11 22" << 11.0 << false << orta << true << "";
    QTest::newRow("toplam başlığı") << "TOPLAM TUTAR  :" << 9.0 << true << sag << true << "";
    QTest::newRow("toplam") << "1.250,50" << 9.0 << true << sag << true << "%2.2n";
    QTest::newRow("not") << "Kavrulmuş olsun" << 12.0 << true << orta << false << "";
    QTest::newRow("adres") << "Çarşı Mah. No: 12 Giresun" << 10.0 << true << orta << true << "";
    QTest::newRow("işletme telefonu") << "0454 111 22 33" << 10.0 << true << orta << true << "";
    QTest::newRow("e-posta") << "info@ornek.com.tr" << 10.0 << true << orta << true << "";
    QTest::newRow("internet") << "www.ornek.com.tr" << 10.0 << true << orta << true << "";
}

// Each style is checked in both copies by searching the halves that start at 0 and at 105 mm.
void TstBelgeler::siparisFormuStilleri()
{
    QFETCH(QString, metin);
    QFETCH(double, punto);
    QFETCH(bool, kalin);
    QFETCH(int, yatay);
    QFETCH(bool, cerceveli);
    QFETCH(QString, bicim);
    Rapor r = yerlesik::rapor(QStringLiteral("frxUretimHizmetFormu"));
    r.bagla(QStringLiteral("TABLO3"), test::ornekTablo3());
    r.bagla(QStringLiteral("frxDBDatasetureticiler"), test::ornekUretici());
    r.hazirla();
    for (double x0 : {0.0, 105.0}) {
        const HazirNesne *n = nesneBul(r.sayfalar().first(), metin, x0, x0 + 105);
        QVERIFY(n);
        QCOMPARE(n->stil.punto, punto);
        QCOMPARE(n->stil.kalin, kalin);
        QCOMPARE(int(n->stil.yatay), yatay);
        QCOMPARE(n->stil.cerceve, cerceveli ? int(CerceveHepsi) : int(CerceveYok));
        QCOMPARE(n->stil.bicim, bicim);
    }
    // The silver bar carries white text.
    const HazirNesne *bar = nesneBul(r.sayfalar().first(), QStringLiteral("SİPARİŞ FORMU"));
    // The title bar's text colour and fill colour, which the bar's white text relies on.
    QCOMPARE(bar->stil.renk, QColor(Qt::white));
    QCOMPARE(bar->stil.dolgu, QColor(0xC0, 0xC0, 0xC0));
    // The quantity under "FINDIK MİKTARI" prints empty: no caller fills Alan3.
    const HazirNesne *baslik = nesneBul(r.sayfalar().first(), QStringLiteral("FINDIK MİKTARI"));
    // The quantity cell is the object whose left edge equals the caption's and whose top sits on
    // the caption's bottom. stil.metin keeps the layout expression, while metin is the evaluated,
    // empty result.
    bool bulundu = false;
    for (const HazirNesne &n : r.sayfalar().first().nesneler)
        if (n.alan.left() == baslik->alan.left() && qFuzzyCompare(n.alan.top(), baslik->alan.bottom())) {
            QCOMPARE(n.stil.metin, QStringLiteral("[TABLO3.\"Alan3\"]"));
            QCOMPARE(n.metin, QString());
            QCOMPARE(n.stil.punto, 12.0);
            QCOMPARE(n.stil.bicim, QStringLiteral("%2.2n"));
            bulundu = true;
        }
    // Fails if no object stood directly under the caption, so a moved cell cannot pass unnoticed.
    QVERIFY(bulundu);
}

// The layouts' font names are drawn with the Liberation files the program installs, not with
// what the machine would substitute for them (another version, a look-alike, a wider font).
void TstBelgeler::yaziTipleriKurulanDosyalardan_data()
{
    // Each row gives the font name a layout names, the weight asked for, and the installed file
    // expected to draw it. Lower-case "arial" must resolve like "Arial". An empty or unknown name
    // falls back to the regular sans file.
    QTest::addColumn<QString>("yerlesimdeki");
    QTest::addColumn<bool>("kalin");
    QTest::addColumn<QString>("dosya");
    QTest::newRow("Arial") << "Arial" << false << "LiberationSans-Regular.ttf";
    QTest::newRow("Arial kalın") << "arial" << true << "LiberationSans-Bold.ttf";
    QTest::newRow("Times New Roman") << "Times New Roman" << false << "LiberationSerif-Regular.ttf";
    QTest::newRow("Courier New") << "Courier New" << true << "LiberationMono-Bold.ttf";
    QTest::newRow("boş") << "" << false << "LiberationSans-Regular.ttf";
    QTest::newRow("bilinmeyen") << "Böyle Bir Yazı Tipi Yok" << false << "LiberationSans-Regular.ttf";
}

void TstBelgeler::yaziTipleriKurulanDosyalardan()
{
    QFETCH(QString, yerlesimdeki);
    QFETCH(bool, kalin);
    QFETCH(QString, dosya);
    // yaziTipleriniKaydet must succeed; on failure the message lists the folders that were
    // searched.
    QVERIFY2(yaziTipleriniKaydet(), qPrintable(yaziTipiKlasorleri().join(", ")));
    // The first folder holding the file wins; the file must exist somewhere.
    QString yol;
    for (const QString &k : yaziTipiKlasorleri())
        if (yol.isEmpty() && QFile::exists(QDir(k).filePath(dosya)))
            yol = QDir(k).filePath(dosya);
    QVERIFY(!yol.isEmpty());

    Nesne n;
    n.yaziTipi = yerlesimdeki;
    n.kalin = kalin;
    n.punto = 10;
    // The image serves as the paint device at 23622 dots per metre, which is 600 dpi (23622 ×
    // 0.0254 ≈ 600). yaziTipi gets 600/25.4 device pixels per millimetre, so the font is sized as
    // for a 600 dpi printer.
    QImage aygit(10, 10, QImage::Format_RGB32);
    aygit.setDotsPerMeterX(23622);
    aygit.setDotsPerMeterY(23622);
    const QFont f = yaziTipi(n, 600 / 25.4, &aygit);
    // Measured as the installed file measures: the same line height and the same widths (a
    // machine may hold another version of the family, or map the name to a look-alike).
    const QRawFont kullanilan = QRawFont::fromFont(f);
    // The installed file is opened at the same pixel size without hinting, so only a difference in
    // the files themselves can change the measures.
    const QRawFont beklenen(yol, kullanilan.pixelSize(), QFont::PreferNoHinting);
    QVERIFY(kullanilan.isValid() && beklenen.isValid());
    QCOMPARE(kullanilan.familyName(), beklenen.familyName());
    // Sums the horizontal advances of a sample with Turkish letters and digits. A different font
    // version or look-alike changes this total by far more than the 0.01 px allowed.
    const auto genislik = [](const QRawFont &r) {
        const QString ornek = QStringLiteral("Kavrulmuş olsun, iki ayrı paket: ŞİĞÜÖÇ şığüöç 0123456789");
        double toplam = 0;
        for (const QPointF &a : r.advancesForGlyphIndexes(r.glyphIndexesForString(ornek)))
            toplam += a.x();
        return toplam;
    };
    QVERIFY2(qAbs(genislik(kullanilan) - genislik(beklenen)) < 0.01,
             qPrintable(QStringLiteral("%1 / %2").arg(genislik(kullanilan)).arg(genislik(beklenen))));
    // Line height is taken as ascent plus descent plus leading and must match within 0.01.
    QVERIFY(qAbs(kullanilan.ascent() + kullanilan.descent() + kullanilan.leading()
                 - beklenen.ascent() - beklenen.descent() - beklenen.leading()) < 0.01);
}

void TstBelgeler::siparisNotuUzarKisalir_data()
{
    // enAzSatir is a lower bound on how many lines the note's box must hold: one for an empty or
    // short note, three for the long one.
    QTest::addColumn<QString>("not_");
    QTest::addColumn<int>("enAzSatir");
    QTest::newRow("notsuz") << QString() << 1;
    QTest::newRow("kısa") << QStringLiteral("Kavrulmuş olsun") << 1;
    QTest::newRow("uzun") << QStringLiteral("Kavrulmuş olsun, iki ayrı paket halinde hazırlansın; biri akşam "
                                            "alınacak, diğeri yarın sabah kargoya verilecek. Kabuklar ayrı torbada.")
                          << 3;
}

void TstBelgeler::siparisNotuUzarKisalir()
{
    QFETCH(QString, not_);
    QFETCH(int, enAzSatir);
    Rapor r = yerlesik::rapor(QStringLiteral("frxUretimHizmetFormu"));
    r.bagla(QStringLiteral("TABLO3"), test::ornekTablo3(not_));
    r.bagla(QStringLiteral("frxDBDatasetureticiler"), test::ornekUretici());
    r.hazirla();
    const HazirSayfa &s = r.sayfalar().first();
    // A sample object in the note's style, 12 pt bold. Measuring empty text at the copy's 95 mm
    // width gives the height of one line.
    Nesne ornek;
    ornek.punto = 12;
    ornek.kalin = true;
    const double satir = metinYuksekligi(ornek, QString(), 95);
    for (double x0 : {0.0, 105.0}) {
        // The note cell is found by its layout expression within the copy's half; the loop keeps
        // the last match.
        const HazirNesne *notu = nullptr;
        for (const HazirNesne &n : s.nesneler)
            if (n.stil.metin == u"[TABLO3.\"Alan7\"]" && n.alan.left() >= x0 && n.alan.left() < x0 + 105)
                notu = &n;
        QVERIFY(notu);
        QCOMPARE(notu->metin, not_);
        // An empty note keeps one line; a long one is as high as its lines.
        QVERIFY(notu->alan.height() >= enAzSatir * (satir - 1.0));
        // An empty note still takes exactly one line, within 0.01 mm, rather than collapsing to
        // zero. Checking a height of at least enAzSatir × (line − 1 mm) allows 1 mm per line.
        if (not_.isEmpty())
            QVERIFY(qAbs(notu->alan.height() - satir) < 0.01);
        // The block below follows the note; the total row stays above it; the sheet stays full.
        const HazirNesne *adres = nesneBul(s, QStringLiteral("Çarşı Mah. No: 12 Giresun"), x0, x0 + 105);
        const HazirNesne *toplam = nesneBul(s, QStringLiteral("TOPLAM TUTAR  :"), x0, x0 + 105);
        // A 1 mm gap lies on each side of the note: address top = note bottom + 1 and note top =
        // total bottom + 1. The address still ends at 143 mm however long the note is.
        QVERIFY(qAbs(adres->alan.top() - notu->alan.bottom() - 1.0) < 0.01);
        QVERIFY(qAbs(notu->alan.top() - toplam->alan.bottom() - 1.0) < 0.01);
        QCOMPARE(adres->alan.bottom(), 143.0);
        // The total row stays below the phone cell, so a growing note never pushes it up over the
        // table.
        QVERIFY(toplam->alan.top() > nesneBul(s, QStringLiteral("0532 000 11 22"), x0, x0 + 105)->alan.bottom());
    }
}

void TstBelgeler::dekontlar_data()
{
    QTest::addColumn<QString>("rapor");
    QTest::addColumn<QString>("baslik");
    QTest::newRow("tahsilat") << "frxTAHSILAT" << "TAHSİLAT DEKONTU";
    QTest::newRow("ödeme") << "frxODEME" << "ÖDEME DEKONTU";
}

// The collection and payment receipts share one shape; only the title differs.
void TstBelgeler::dekontlar()
{
    QFETCH(QString, rapor);
    QFETCH(QString, baslik);
    Rapor r = yerlesik::rapor(rapor);
    r.bagla(QStringLiteral("YEDEK_1"), test::ornekYedek1());
    r.bagla(QStringLiteral("frxDBDatasetureticiler"), test::ornekUretici());
    r.hazirla();
    QVERIFY2(r.hatalar().isEmpty(), qPrintable(r.hatalar().join(u'\n')));
    QCOMPARE(r.sayfalar().size(), 1);
    const HazirSayfa &s = r.sayfalar().first();
    QCOMPARE(s.boyut, QSizeF(80, 297));
    // The full text order of one receipt on the 80×297 roll. "1500" prints as "1.500,00". The
    // balance text "-250,00" and the discount text pass through unchanged.
    QCOMPARE(s.metinler(),
             QStringList({QStringLiteral("FINDIKÇI AHMET"), baslik, QStringLiteral("Tarih : 15.03.2024  Saat : 14:05"),
                          QStringLiteral("Belge Kodu : 501"), QStringLiteral("Cari No : 42"), QStringLiteral("Sayın :"),
                          QStringLiteral("Ali Veli"), QStringLiteral("Tahsilat Tipi : Nakit"),
                          QStringLiteral("İNDİRİM : 10"), QStringLiteral("TAHSİLAT TUTAR : 1.500,00"),
                          QStringLiteral("GÜNCEL BAKİYE : -250,00"), QStringLiteral("0454 111 22 33"),
                          QStringLiteral("BİZİ TERCİH ETTİĞİNZ İÇİN TEŞEKKÜRLER"),
                          QStringLiteral("*** MALİ DEĞERİ YOKTUR ***"), QStringLiteral("POS"),
                          QStringLiteral("Hayatı Kolaylaştırır.."), QStringLiteral("www.kasavero.example")}));
    // The business name is printed at 21 pt.
    QCOMPARE(nesneBul(s, QStringLiteral("FINDIKÇI AHMET"))->stil.punto, 21.0);
    const HazirNesne *b = nesneBul(s, baslik);
    QVERIFY(b->stil.kalin && b->stil.yatay == YatayHiza::Orta && b->stil.punto == 10.0);
    // The three amounts are bold and right-aligned, and all end at the same right edge.
    for (const QString &t : {QStringLiteral("TAHSİLAT TUTAR : 1.500,00"), QStringLiteral("GÜNCEL BAKİYE : -250,00"),
                            QStringLiteral("İNDİRİM : 10")}) {
        const HazirNesne *n = nesneBul(s, t);
        QVERIFY2(n->stil.kalin && n->stil.yatay == YatayHiza::Sag, qPrintable(t));
        QCOMPARE(n->alan.right(), 75.0);   // 80 mm less the 5 mm right margin
    }
    QVERIFY(nesneBul(s, QStringLiteral("Ali Veli"))->stil.kalin);
    // The document code pairs with the account number on one line, and the payment type with the
    // discount.
    QVERIFY(ayniSatir(nesneBul(s, QStringLiteral("Belge Kodu : 501")), nesneBul(s, QStringLiteral("Cari No : 42"))));
    QVERIFY(ayniSatir(nesneBul(s, QStringLiteral("Tahsilat Tipi : Nakit")), nesneBul(s, QStringLiteral("İNDİRİM : 10"))));
    // The document code starts 1.5 mm from the roll's edge.
    QCOMPARE(nesneBul(s, QStringLiteral("Belge Kodu : 501"))->alan.left(), 1.5);
    // The page footer closes the roll at its bottom margin, the rule under the two lines.
    QCOMPARE(enAlt(s), 292.0);
    // Exactly one line object: a zero-height rule lying between the "no fiscal value" line and the
    // POS line.
    int cizgi = 0;
    for (const HazirNesne &n : s.nesneler)
        if (n.stil.tur == NesneTuru::Cizgi) {
            ++cizgi;
            QCOMPARE(n.alan.height(), 0.0);
            QVERIFY(n.alan.top() > nesneBul(s, QStringLiteral("*** MALİ DEĞERİ YOKTUR ***"))->alan.bottom());
            QVERIFY(n.alan.top() < nesneBul(s, QStringLiteral("POS"))->alan.top());
        }
    QCOMPARE(cizgi, 1);
}

void TstBelgeler::dekontIndirimsiz()
{
    // With an empty discount text, the cell beside the payment type is still laid out and prints
    // empty. Exactly one other object shares that line.
    Rapor r = yerlesik::rapor(QStringLiteral("frxTAHSILAT"));
    r.bagla(QStringLiteral("YEDEK_1"), test::ornekYedek1(1, QString()));
    r.bagla(QStringLiteral("frxDBDatasetureticiler"), test::ornekUretici());
    r.hazirla();
    const HazirSayfa &s = r.sayfalar().first();
    const HazirNesne *tip = nesneBul(s, QStringLiteral("Tahsilat Tipi : Nakit"));
    int yaninda = 0;
    for (const HazirNesne &n : s.nesneler)
        if (ayniSatir(&n, tip) && &n != tip) {
            ++yaninda;
            QCOMPARE(n.metin, QString());
        }
    QCOMPARE(yaninda, 1);
}

void TstBelgeler::ruloKagidiIcerikleUzar()
{
    // Each call binds a payment buffer with the given row count and prepares a fresh receipt.
    auto hazirla = [](int satir) {
        Rapor r = yerlesik::rapor(QStringLiteral("frxTAHSILAT"));
        r.bagla(QStringLiteral("YEDEK_1"), test::ornekYedek1(satir));
        r.bagla(QStringLiteral("frxDBDatasetureticiler"), test::ornekUretici());
        r.hazirla();
        return r;
    };
    // Roll paper keeps a single page and grows instead. One row stays at the 297 mm base; twenty
    // rows exceed it.
    const Rapor bir = hazirla(1), yirmi = hazirla(20), otuz = hazirla(30);
    for (const Rapor *r : {&bir, &yirmi, &otuz})
        QCOMPARE(r->sayfalar().size(), 1);   // roll paper never breaks
    QCOMPARE(bir.sayfalar().first().boyut.height(), 297.0);
    const double h20 = yirmi.sayfalar().first().boyut.height();
    const double h30 = otuz.sayfalar().first().boyut.height();
    QVERIFY(h20 > 297.0);
    // The row band's height is read from the built-in layout, so the check follows any change to
    // it. Ten extra rows must add ten band heights, within 0.2 mm.
    const double bantBoyu = yerlesik::TahsilatDekontu().bantAdli(QStringLiteral("MasterData1"))->yukseklik;
    QVERIFY(qAbs(h30 - h20 - 10 * bantBoyu) < 0.2);
    const HazirSayfa &s = otuz.sayfalar().first();
    QCOMPARE(s.boyut.width(), 80.0);
    for (int i = 0; i < 30; ++i)
        QVERIFY(nesneBul(s, QStringLiteral("Belge Kodu : %1").arg(501 + i)));
    // The footer follows the last row and ends at the bottom margin of the grown page.
    QVERIFY(qAbs(enAlt(s) - (h30 - 5)) < 0.01);
    // The profile phone in the footer starts no higher than the bottom of the last balance row, so
    // the footer follows the rows instead of overlapping them.
    QVERIFY(nesneBul(s, QStringLiteral("0454 111 22 33"))->alan.top()
            >= nesneBul(s, QStringLiteral("GÜNCEL BAKİYE : -250,00"))->alan.bottom() - 0.01);
}

void TstBelgeler::gunSonu()
{
    // The day-end report's field names as the layout references them; the last field is a
    // date-time, not Money.
    QStringList alanlar{QStringLiteral("GunSonuNo"), QStringLiteral("KULLANICI"), QStringLiteral("CIRO"),
                        QStringLiteral("SATISSAYISI"), QStringLiteral("BORCLUSATIS"), QStringLiteral("INDIRIM"),
                        QStringLiteral("MASRAFLAR"), QStringLiteral("TAHSILATNAKIT"), QStringLiteral("TAHSILATKART"),
                        QStringLiteral("TAHSILATCEK"), QStringLiteral("ODEMENAKIT"), QStringLiteral("DETAYLITARIH")};
    VeriTablosu t(alanlar);
    // The first row holds ones everywhere, so any value read from it instead of the selected row
    // shows up at once.
    t.satirEkle({1, QStringLiteral("01.03.2024 - 07.03.2024"), para(1), 1, para(1), para(1), para(1), para(1), para(1),
                 para(1), para(1), QDateTime(QDate(2024, 3, 7), QTime(18, 0))});
    t.satirEkle({2, QStringLiteral("08.03.2024 - 15.03.2024"), para(12345.5), 17, para(2500), para(10.25), para(300),
                 para(5000), para(1200), para(300), para(0), QDateTime(QDate(2024, 3, 15), QTime(18, 30))});
    Rapor r = yerlesik::rapor(QStringLiteral("frxReportGUNSONU"));
    // The list's selected row is the second.
    r.bagla(QStringLiteral("frxDBDataset1"), t, 1);
    // Only the row selected in bagla (index 1, the second) is printed; the first row's ones must
    // not appear.
    r.hazirla();
    QVERIFY2(r.hatalar().isEmpty(), qPrintable(r.hatalar().join(u'\n')));
    QCOMPARE(r.sayfalar().size(), 1);
    const HazirSayfa &s = r.sayfalar().first();
    QCOMPARE(s.boyut, QSizeF(80, 140));
    const HazirNesne *donem = nesneBul(s, QStringLiteral("08.03.2024 - 15.03.2024"));
    QVERIFY(donem);
    QCOMPARE(donem->stil.punto, 14.0);
    QVERIFY(donem->stil.kalin && donem->stil.yatay == YatayHiza::Orta);
    // Each caption paired with its value's printed form. Money uses thousands dots and two
    // decimals, and 0 prints as "0,00". The sale count 17 is a plain integer.
    const QList<QPair<QString, QString>> satirlar = {
        {QStringLiteral("TOPLAM İŞLEM TUTARI (CİRO) :"), QStringLiteral("12.345,50")},
        {QStringLiteral("TOP. FİŞ (İŞLEM) SAYISI :"), QStringLiteral("17")},
        {QStringLiteral("TOPLAM AÇIK HESAP :"), QStringLiteral("2.500,00")},
        {QStringLiteral("Toplam İndirim :"), QStringLiteral("10,25")},
        {QStringLiteral("Toplam Masraf/Gider :"), QStringLiteral("300,00")},
        {QStringLiteral("Toplam Nakit :"), QStringLiteral("5.000,00")},
        {QStringLiteral("Toplam Kredi Kartı :"), QStringLiteral("1.200,00")},
        {QStringLiteral("Toplam Havale/EFT :"), QStringLiteral("300,00")},
        {QStringLiteral("Toplam Diğer :"), QStringLiteral("0,00")},
    };
    QStringList beklenen{donem->metin};
    // onceki starts just above the period's bottom. Each caption's top must be at or below the
    // previous caption's bottom (0.01 slack), so the captions run down the slip in order.
    double onceki = donem->alan.bottom() - 0.01;
    for (const auto &[baslik, deger] : satirlar) {
        beklenen << baslik << deger;
        const HazirNesne *b = nesneBul(s, baslik);
        QVERIFY2(b, qPrintable(baslik));
        QVERIFY(b->stil.kalin && b->stil.punto == 8.0 && b->stil.yatay == YatayHiza::Sag);
        QVERIFY(b->alan.top() >= onceki);
        onceki = b->alan.bottom() - 0.01;
        // Its value stands on the same line, to its right, 7 pt bold.
        const HazirNesne *d = nullptr;
        // The value is an object on the caption's line that starts at or to the right of the
        // caption's right edge; the last such object is kept.
        for (const HazirNesne &n : s.nesneler)
            if (ayniSatir(&n, b) && n.alan.left() >= b->alan.right() - 0.01)
                d = &n;
        QVERIFY(d);
        QCOMPARE(d->metin, deger);
        QVERIFY(d->stil.kalin && d->stil.punto == 7.0);
    }
    // The detailed date-time closes the slip. Its bottom at 135 mm is 140 less the 5 mm margin.
    beklenen << QStringLiteral("15.03.2024 18:30:00");
    QCOMPARE(s.metinler(), beklenen);
    const HazirNesne *tarih = nesneBul(s, QStringLiteral("15.03.2024 18:30:00"));
    QVERIFY(tarih->stil.yatay == YatayHiza::Sag && tarih->stil.kalin && tarih->stil.punto == 7.0);
    QCOMPARE(tarih->alan.bottom(), 135.0);
    // The period text starts 3 mm from the edge.
    QCOMPARE(donem->alan.left(), 3.0);
}

static VeriTablosu giderler(int n)
{
    // Dates cycle through the first 28 days of March from the 1st. The amounts are 1000.25, then
    // 250, then 0.5 per row, so n rows total 1250.25 + (n − 2) × 0.5 when n ≥ 2.
    VeriTablosu t({QStringLiteral("MasrafNo"), QStringLiteral("Tarih"), QStringLiteral("GiderAdi"),
                   QStringLiteral("GiderAciklamasi"), QStringLiteral("Miktar")});
    for (int i = 0; i < n; ++i)
        t.satirEkle({i + 1, QDate(2024, 3, 1).addDays(i % 28), QStringLiteral("Gider %1").arg(i + 1),
                     QStringLiteral("Not %1").arg(i + 1), para(i == 0 ? 1000.25 : i == 1 ? 250 : 0.5)});
    return t;
}

void TstBelgeler::giderlerListesi()
{
    Rapor r = yerlesik::rapor(QStringLiteral("frxReportMASRAFGIDERLER"));
    // Three ordinary rows plus a fourth whose long note wraps.
    VeriTablosu t = giderler(3);
    // A long note makes its row taller; every cell of the row follows.
    t.satirEkle({4, QDate(2024, 3, 9), QStringLiteral("Kira"),
                 QStringLiteral("Mart ayı dükkan kirası, aidat ve ortak alan giderleri ile birlikte elden ödendi"),
                 para(0)});
    r.bagla(QStringLiteral("frxDBMASRAFGIDERLERI"), t);
    r.hazirla();
    QVERIFY2(r.hatalar().isEmpty(), qPrintable(r.hatalar().join(u'\n')));
    QCOMPARE(r.sayfalar().size(), 1);
    const HazirSayfa &s = r.sayfalar().first();
    QCOMPARE(s.boyut, QSizeF(210, 297));
    // The total is 1000.25 + 250 + 0.5 + 0 = 1250.75. The footer prints the clock's time with
    // seconds and the page number as "* 1". The long note is compared with the bound value itself.
    QCOMPARE(s.metinler(),
             QStringList({QStringLiteral("GİDERLER LİSTESİ"), QString(), QStringLiteral("GİDER\nTARİH"),
                          QStringLiteral("GİDERİN NE OLDUĞU"), QStringLiteral("GİDER NOTU"), QStringLiteral("TUTAR"),
                          QStringLiteral("01.03.2024"), QStringLiteral("Gider 1"), QStringLiteral("Not 1"),
                          QStringLiteral("1.000,25"), QStringLiteral("02.03.2024"), QStringLiteral("Gider 2"),
                          QStringLiteral("Not 2"), QStringLiteral("250,00"), QStringLiteral("03.03.2024"),
                          QStringLiteral("Gider 3"), QStringLiteral("Not 3"), QStringLiteral("0,50"),
                          QStringLiteral("09.03.2024"), QStringLiteral("Kira"), t.deger(3, 3).toString(),
                          QStringLiteral("0,00"), QStringLiteral("TOPLAM TUTAR:"), QStringLiteral("1.250,75"),
                          QStringLiteral("15.03.2024 14:05:30"), QStringLiteral("* 1")}));
    const HazirNesne *baslik = nesneBul(s, QStringLiteral("GİDERLER LİSTESİ"));
    // The title spans the 190 mm between the 10 mm margins of the A4 page, 8 mm high.
    QCOMPARE(baslik->alan, QRectF(10, 10, 190, 8));
    QCOMPARE(baslik->stil.renk, QColor(Qt::white));
    QVERIFY(baslik->stil.dolgu.isValid() && baslik->stil.kalin && baslik->stil.punto == 12.0);
    // The amount caption uses dark red text.
    QCOMPARE(nesneBul(s, QStringLiteral("TUTAR"))->stil.renk, QColor(0x80, 0, 0));
    const HazirNesne *kira = nesneBul(s, QStringLiteral("Kira"));
    const HazirNesne *uzunNot = nesneBul(s, t.deger(3, 3).toString());
    const HazirNesne *sifir = nesneBul(s, QStringLiteral("0,00"));
    // The wrapped note is taller than 5 mm. Every cell of its row, including the name and the zero
    // amount, takes the same height.
    QVERIFY(uzunNot->alan.height() > 5.0);
    QCOMPARE(kira->alan.height(), uzunNot->alan.height());
    QCOMPARE(sifir->alan.height(), uzunNot->alan.height());
    QCOMPARE(sifir->stil.yatay, YatayHiza::Sag);
    QCOMPARE(uzunNot->stil.yatay, YatayHiza::Orta);
    QCOMPARE(kira->stil.cerceve, int(CerceveHepsi));
    QCOMPARE(kira->stil.punto, 7.0);
    const HazirNesne *toplam = nesneBul(s, QStringLiteral("1.250,75"));
    QVERIFY(toplam->stil.kalin && toplam->stil.punto == 8.0);
    // The total starts below the last row and shares the amount column's right edge.
    QVERIFY(toplam->alan.top() >= sifir->alan.bottom() - 0.01);
    QCOMPARE(toplam->alan.right(), sifir->alan.right());
    // Page footer at the bottom margin: date and time on the left, the page number on the right.
    QCOMPARE(nesneBul(s, QStringLiteral("15.03.2024 14:05:30"))->alan.left(), 10.0);
    // The page number ends at 200 mm, the right margin.
    QCOMPARE(nesneBul(s, QStringLiteral("* 1"))->alan.right(), 200.0);
    // The footer band (7 mm, its rule on top) ends at the bottom margin.
    const HazirNesne *cizgi = nullptr;
    for (const HazirNesne &n : s.nesneler)
        if (n.stil.tur == NesneTuru::Cizgi && n.bant == u"PageFooter1")
            cizgi = &n;
    QVERIFY(cizgi);
    // The footer's rule lies on top of its 7 mm band: 280 + 7 = 287, which is 297 less the 10 mm
    // margin.
    QCOMPARE(cizgi->alan, QRectF(10, 280, 190, 0));
}

void TstBelgeler::giderlerSayfalara()
{
    // 120 rows fill at least three A4 pages.
    Rapor r = yerlesik::rapor(QStringLiteral("frxReportMASRAFGIDERLER"));
    r.bagla(QStringLiteral("frxDBMASRAFGIDERLERI"), giderler(120));
    r.hazirla();
    const int n = int(r.sayfalar().size());
    QVERIFY(n >= 3);
    int satir = 0;
    for (int i = 0; i < n; ++i) {
        const HazirSayfa &s = r.sayfalar().at(i);
        // The title only on the first page; the captions and the page footer on every page.
        QCOMPARE(bool(nesneBul(s, QStringLiteral("GİDERLER LİSTESİ"))), i == 0);
        QVERIFY(nesneBul(s, QStringLiteral("GİDERİN NE OLDUĞU")));
        const HazirNesne *no = nesneBul(s, QStringLiteral("* %1").arg(i + 1));
        QVERIFY(no);
        QCOMPARE(bool(nesneBul(s, QStringLiteral("TOPLAM TUTAR:"))), i == n - 1);
        // Rows never run into the page footer.
        for (const HazirNesne &o : s.nesneler)
            if (o.bant == u"MasterData1" || o.bant == u"Footer1")
                QVERIFY(o.alan.bottom() <= no->alan.top());
        // Names are counted across pages in order, so a row dropped or repeated at a page break
        // breaks the "Gider N" sequence or the final count of 120.
        for (const HazirNesne &o : s.nesneler)
            if (o.bant == u"MasterData1" && o.stil.metin.contains(u"GiderAdi"))
                QCOMPARE(o.metin, QStringLiteral("Gider %1").arg(++satir));
    }
    QCOMPARE(satir, 120);
    QVERIFY(nesneBul(r.sayfalar().last(), QStringLiteral("1.309,25")));   // 1000,25 + 250 + 118 × 0,50
}

void TstBelgeler::musteriBakiyeListesi()
{
    // The second customer has an empty address and a negative balance. The total is 150.5 − 20 +
    // 1000 = 1130.5.
    VeriTablosu m({QStringLiteral("MusteriNo"), QStringLiteral("AdiSoyadi"), QStringLiteral("TelefonNumarasi"),
                   QStringLiteral("FaturaAdresi"), QStringLiteral("ToplamBorc")},
                  {{1, QStringLiteral("Ali Veli"), QStringLiteral("0532 1"), QStringLiteral("Giresun"), para(150.5)},
                   {2, QStringLiteral("Ayşe Yılmaz"), QStringLiteral("0532 2"), QString(), para(-20)},
                   {3, QStringLiteral("Can Demir"), QStringLiteral("0532 3"), QStringLiteral("Ordu"), para(1000)}});
    Rapor r = yerlesik::rapor(QStringLiteral("frxReportMusteriler"));
    r.bagla(QStringLiteral("frxDBDatasetMusteriler"), m);
    r.bagla(QStringLiteral("frxDBDatasetureticiler"), test::ornekUretici());
    r.hazirla();
    QVERIFY2(r.hatalar().isEmpty(), qPrintable(r.hatalar().join(u'\n')));
    const HazirSayfa &s = r.sayfalar().first();
    // The empty address still prints as an empty cell. The last "1" is the page number.
    QCOMPARE(s.metinler(),
             QStringList({QStringLiteral("FINDIKÇI AHMET"), QStringLiteral("15.03.2024"), QStringLiteral("14:05"),
                          QStringLiteral("GENEL CARİ/MÜŞTERİ BAKİYE"), QStringLiteral("S.N"),
                          QStringLiteral("Cari / Müşteri Adı"), QStringLiteral("Telefon Numarası"),
                          QStringLiteral("Adres"), QStringLiteral("Güncel Bakiye"), QStringLiteral("1"),
                          QStringLiteral("Ali Veli"), QStringLiteral("0532 1"), QStringLiteral("Giresun"),
                          QStringLiteral("150,50"), QStringLiteral("2"), QStringLiteral("Ayşe Yılmaz"),
                          QStringLiteral("0532 2"), QString(), QStringLiteral("-20,00"), QStringLiteral("3"),
                          QStringLiteral("Can Demir"), QStringLiteral("0532 3"), QStringLiteral("Ordu"),
                          QStringLiteral("1.000,00"), QStringLiteral("TOPLAM CARİ/MÜŞTERİ GÜNCEL BAKİYE"),
                          QStringLiteral(":"), QStringLiteral("1.130,50"), QStringLiteral("1")}));
    // The business name and the report title are both printed at 22 pt.
    QCOMPARE(nesneBul(s, QStringLiteral("FINDIKÇI AHMET"))->stil.punto, 22.0);
    QCOMPARE(nesneBul(s, QStringLiteral("GENEL CARİ/MÜŞTERİ BAKİYE"))->stil.punto, 22.0);
    QCOMPARE(nesneBul(s, QStringLiteral("Giresun"))->stil.yatay, YatayHiza::Orta);
    QCOMPARE(nesneBul(s, QStringLiteral("150,50"))->stil.yatay, YatayHiza::Sag);
    const HazirNesne *toplam = nesneBul(s, QStringLiteral("1.130,50"));
    QVERIFY(toplam->stil.kalin);
    // The bold total shares its right edge with the amount column.
    QCOMPARE(toplam->alan.right(), nesneBul(s, QStringLiteral("150,50"))->alan.right());
    // The date sits at the top left of the grey title.
    QVERIFY(nesneBul(s, QStringLiteral("FINDIKÇI AHMET"))->alan.contains(nesneBul(s, QStringLiteral("15.03.2024"))->alan));
}

static VeriTablosu hareketler(const QList<QVariantList> &satirlar)
{
    // Builds the account movement table with its nine fields, from the rows given; an empty list
    // gives an empty table.
    return VeriTablosu({QStringLiteral("MusteriNo"), QStringLiteral("MusteriAdi"), QStringLiteral("DetayliTarih"),
                        QStringLiteral("islemTipi"), QStringLiteral("Aciklama"), QStringLiteral("Alacak"),
                        QStringLiteral("Borc"), QStringLiteral("HizmetTutar"), QStringLiteral("Bakiye")},
                       satirlar);
}

void TstBelgeler::cariHesapEkstresi()
{
    const QString V = QStringLiteral("frxDBDatasetcarihareketleri");
    const QString ad = QStringLiteral("Ayşe Yılmaz");
    Rapor r = yerlesik::rapor(QStringLiteral("frxCariHesapEkstresi"));
    r.bagla(V, hareketler({
                   {7, ad, QDateTime(QDate(2024, 3, 1), QTime(10, 0)), QStringLiteral("Satış"),
                    QStringLiteral("Sipariş 7000001"), para(0), para(1200), para(1200), para(1200)},
                   {7, ad, QDateTime(QDate(2024, 3, 2), QTime(11, 30)), QStringLiteral("Tahsilat"),
                    QStringLiteral("Nakit"), para(500), para(0), para(0), para(700)},
                   {7, ad, QDateTime(QDate(2024, 3, 3), QTime(9, 15)), QStringLiteral("Ödeme"),
                    QStringLiteral("İade"), para(0), para(50.25), para(0), para(750.25)},
               }));
    r.bagla(QStringLiteral("frxDBDatasetureticiler"), test::ornekUretici());
    r.hazirla();
    QVERIFY2(r.hatalar().isEmpty(), qPrintable(r.hatalar().join(u'\n')));
    const HazirSayfa &s = r.sayfalar().first();
    const QStringList basliklar = {QStringLiteral("Tarih"), QStringLiteral("İşlem Tipi"), QStringLiteral("Açıklama"),
                                   QStringLiteral("Tahsilat\n(Alınan Borç) \nTutar"),
                                   QStringLiteral("Ödeme \n(Verilen Alacak)\nTutar"), QStringLiteral("İşlem\nTutar"),
                                   QStringLiteral("Güncel Bakiye")};
    // The customer's name in the header comes from the bound movement rows.
    QStringList beklenen = {QStringLiteral("FINDIKÇI AHMET"), QStringLiteral("15.03.2024"), QStringLiteral("14:05"),
                            QStringLiteral("CARİ/MÜŞTERİ HESAP EKSTRESİ"), QStringLiteral("Müşteri Adı :"), ad};
    beklenen << basliklar;
    beklenen << QStringList{QStringLiteral("01.03.2024 10:00:00"), QStringLiteral("Satış"), QStringLiteral("Sipariş 7000001"),
                            QStringLiteral("0,00"), QStringLiteral("1.200,00"), QStringLiteral("1.200,00"),
                            QStringLiteral("1.200,00")};
    beklenen << QStringList{QStringLiteral("02.03.2024 11:30:00"), QStringLiteral("Tahsilat"), QStringLiteral("Nakit"),
                            QStringLiteral("500,00"), QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("700,00")};
    beklenen << QStringList{QStringLiteral("03.03.2024 09:15:00"), QStringLiteral("Ödeme"), QStringLiteral("İade"),
                            QStringLiteral("0,00"), QStringLiteral("50,25"), QStringLiteral("0,00"), QStringLiteral("750,25")};
    // Sums of Alacak, Borc, HizmetTutar, then Borc less Alacak.
    beklenen << QStringList{QStringLiteral("TOPLAM :"), QStringLiteral("500,00"), QStringLiteral("1.250,25"),
                            QStringLiteral("1.200,00"), QStringLiteral("750,25"), QStringLiteral("1")};
    // The sums are Alacak 0 + 500 + 0 = 500 and Borc 1200 + 0 + 50.25 = 1250.25. HizmetTutar sums
    // to 1200, and Borc less Alacak is 1250.25 − 500 = 750.25. The last "1" is the page number.
    QCOMPARE(s.metinler(), beklenen);

    // Captions, cells and sums share their columns, left to right.
    QList<const HazirNesne *> baslikNesneleri, toplamNesneleri;
    // Captions and sums are split out by the band that produced them.
    for (const HazirNesne &n : s.nesneler) {
        if (n.bant == u"PageHeader1")
            baslikNesneleri << &n;
        if (n.bant == u"Footer1")
            toplamNesneleri << &n;
    }
    // Seven captions; five footer objects, the "TOPLAM :" label and four sums.
    QCOMPARE(baslikNesneleri.size(), 7);
    QCOMPARE(toplamNesneleri.size(), 5);
    for (const HazirNesne *b : baslikNesneleri) {
        QVERIFY(b->stil.kalin && b->stil.punto == 10.0 && b->stil.yatay == YatayHiza::Orta);
        QCOMPARE(b->stil.cerceve, int(CerceveHepsi));
        QVERIFY(b->stil.dolgu.isValid());
    }
    // Sums 1 to 4 sit under captions 3 to 6 (the two amount columns, the transaction amount and
    // the balance), with the same left edge and width, bold and with the money format.
    for (int i = 1; i < 5; ++i) {
        QCOMPARE(toplamNesneleri[i]->alan.left(), baslikNesneleri[i + 2]->alan.left());
        QCOMPARE(toplamNesneleri[i]->alan.width(), baslikNesneleri[i + 2]->alan.width());
        QVERIFY(toplamNesneleri[i]->stil.kalin);
        QCOMPARE(toplamNesneleri[i]->stil.bicim, QStringLiteral("%2.2n"));
    }
    // The "TOPLAM :" label ends where the first amount column begins.
    QCOMPARE(toplamNesneleri[0]->alan.right(), baslikNesneleri[3]->alan.left());
    // The description, date-time, title and customer-name cells keep their own point sizes.
    QCOMPARE(nesneBul(s, QStringLiteral("Sipariş 7000001"))->stil.punto, 7.0);
    QCOMPARE(nesneBul(s, QStringLiteral("01.03.2024 10:00:00"))->stil.punto, 8.0);
    QCOMPARE(nesneBul(s, QStringLiteral("01.03.2024 10:00:00"))->stil.yatay, YatayHiza::Orta);
    QCOMPARE(nesneBul(s, QStringLiteral("CARİ/MÜŞTERİ HESAP EKSTRESİ"))->stil.punto, 17.0);
    QCOMPARE(nesneBul(s, ad)->stil.punto, 12.0);
    QVERIFY(nesneBul(s, ad)->stil.kalin);
}

void TstBelgeler::bosEkstre()
{
    // No movement rows at all: the customer name prints empty. Every sum is "0,00" and the caption
    // row still appears on the one page.
    Rapor r = yerlesik::rapor(QStringLiteral("frxCariHesapEkstresi"));
    r.bagla(QStringLiteral("frxDBDatasetcarihareketleri"), hareketler({}));
    r.bagla(QStringLiteral("frxDBDatasetureticiler"), test::ornekUretici());
    r.hazirla();
    QVERIFY2(r.hatalar().isEmpty(), qPrintable(r.hatalar().join(u'\n')));
    QCOMPARE(r.sayfalar().size(), 1);
    QCOMPARE(r.sayfalar().first().metinler(),
             QStringList({QStringLiteral("FINDIKÇI AHMET"), QStringLiteral("15.03.2024"), QStringLiteral("14:05"),
                          QStringLiteral("CARİ/MÜŞTERİ HESAP EKSTRESİ"), QStringLiteral("Müşteri Adı :"), QString(),
                          QStringLiteral("Tarih"), QStringLiteral("İşlem Tipi"), QStringLiteral("Açıklama"),
                          QStringLiteral("Tahsilat\n(Alınan Borç) \nTutar"),
                          QStringLiteral("Ödeme \n(Verilen Alacak)\nTutar"), QStringLiteral("İşlem\nTutar"),
                          QStringLiteral("Güncel Bakiye"), QStringLiteral("TOPLAM :"), QStringLiteral("0,00"),
                          QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("1")}));
}

void TstBelgeler::cariFinans()
{
    const QString V = QStringLiteral("frxDBDatasetFinans");
    Rapor r = yerlesik::rapor(QStringLiteral("frxCariFinans"));
    // Two movements: 300 collected and 1000.5 paid.
    r.bagla(V, VeriTablosu({QStringLiteral("FinansNo"), QStringLiteral("Tarih"), QStringLiteral("islemTipi"),
                            QStringLiteral("Aciklama"), QStringLiteral("TahsilatMiktari"), QStringLiteral("OdemeMiktari"),
                            QStringLiteral("bakiye")},
                           {{1, QDate(2024, 3, 1), QStringLiteral("Tahsilat"), QStringLiteral("Nakit"), para(300),
                             para(0), para(700)},
                            {2, QDate(2024, 3, 4), QStringLiteral("Ödeme"), QStringLiteral("İade"), para(0),
                             para(1000.5), para(1700.5)}}));
    // The customer's name comes from a second data set bound beside the movements.
    r.bagla(QStringLiteral("frxDBDatasetMusteriler"),
            VeriTablosu({QStringLiteral("MusteriNo"), QStringLiteral("AdiSoyadi")}, {{7, QStringLiteral("Ayşe Yılmaz")}}));
    r.bagla(QStringLiteral("frxDBDatasetureticiler"), test::ornekUretici());
    r.hazirla();
    QVERIFY2(r.hatalar().isEmpty(), qPrintable(r.hatalar().join(u'\n')));
    // The balance sum "700,50" is 1000.5 − 300.
    QCOMPARE(r.sayfalar().first().metinler(),
             QStringList({QStringLiteral("FINDIKÇI AHMET"), QStringLiteral("15.03.2024"), QStringLiteral("14:05"),
                          QStringLiteral("CARİ/MÜŞTERİ TAHSİLAT-ÖDEME RAPORU"), QStringLiteral("Müşteri Adı :"),
                          QStringLiteral("Ayşe Yılmaz"), QStringLiteral("Tarih"), QStringLiteral("İşlem Tipi"),
                          QStringLiteral("Açıklama"), QStringLiteral("Tahsilat\n(Alınan Borç) \nTutar"),
                          QStringLiteral("Ödeme \n(Verilen Alacak)\nTutar"), QStringLiteral("Güncel Bakiye"),
                          QStringLiteral("01.03.2024"), QStringLiteral("Tahsilat"), QStringLiteral("Nakit"),
                          QStringLiteral("300,00"), QStringLiteral("0,00"), QStringLiteral("700,00"),
                          QStringLiteral("04.03.2024"), QStringLiteral("Ödeme"), QStringLiteral("İade"),
                          QStringLiteral("0,00"), QStringLiteral("1.000,50"), QStringLiteral("1.700,50"),
                          QStringLiteral("TOPLAM :"), QStringLiteral("300,00"), QStringLiteral("1.000,50"),
                          QStringLiteral("700,50"), QStringLiteral("1")}));
}

void TstBelgeler::modeldenOkur()
{
    // A list model read in place, money stored as ten-thousandths turned into Money on the way.
    QStandardItemModel model(0, 3);
    // Field names come from the model's header labels. The phone header is written in capitals and
    // still supplies the phone cells.
    model.setHorizontalHeaderLabels({QStringLiteral("AdiSoyadi"), QStringLiteral("TELEFONNUMARASI"),
                                     QStringLiteral("ToplamBorc")});
    // Balances are stored raw: 1505000 → 150,50 and −200000 → −20,00, together 130,50.
    for (const auto &[ad, borc] : QList<QPair<QString, qint64>>{{QStringLiteral("Ali"), 1505000},
                                                               {QStringLiteral("Can"), -200000}}) {
        // appendRow hands the items to the model, which owns them from then on.
        QList<QStandardItem *> satir{new QStandardItem(ad), new QStandardItem(QStringLiteral("0532")), new QStandardItem};
        satir[2]->setData(borc, Qt::EditRole);
        model.appendRow(satir);
    }
    Rapor r = yerlesik::rapor(QStringLiteral("frxReportMusteriler"));
    r.bagla(QStringLiteral("frxDBDatasetMusteriler"),
            std::make_shared<ModelVeriKaynagi>(&model, [](int alan, const QVariant &v) {
                return alan == 2 ? QVariant::fromValue(Money::fromRaw(v.toLongLong())) : v;
            }));
    r.bagla(QStringLiteral("frxDBDatasetureticiler"), test::ornekUretici());
    r.hazirla();
    // The model has no FaturaAdresi column. Preparation reports the missing field by name and
    // still prints the rows.
    QVERIFY2(r.hatalar().contains(QStringLiteral("\"frxDBDatasetMusteriler\" veri kümesinde \"FaturaAdresi\" alanı yok")),
             qPrintable(r.hatalar().join(u'\n')));
    const HazirSayfa &s = r.sayfalar().first();
    QVERIFY(s.bul(QStringLiteral("Ali")) && s.bul(QStringLiteral("Can")));
    // "0532" must appear in exactly two objects, one per model row.
    QCOMPARE(s.icerenler(QStringLiteral("0532")).size(), 2);
    QVERIFY(s.bul(QStringLiteral("150,50")));
    QVERIFY(s.bul(QStringLiteral("-20,00")));
    QVERIFY(s.bul(QStringLiteral("130,50")));
}

void TstBelgeler::bagliOlmayanVeriKumesi()
{
    // The statement without its rows and without the business profile: messages, no crash.
    Rapor r = yerlesik::rapor(QStringLiteral("frxCariHesapEkstresi"));
    // Nothing is bound, yet preparation still gives one page and names each unbound data set in
    // hatalar().
    r.hazirla();
    QCOMPARE(r.sayfalar().size(), 1);
    QVERIFY(r.hatalar().contains(QStringLiteral("\"frxDBDatasetureticiler\" veri kümesi bağlı değil")));
    QVERIFY(r.hatalar().contains(QStringLiteral("\"frxDBDatasetcarihareketleri\" veri kümesi bağlı değil")));
    // An expression on an unbound data set prints an inline "[HATA: ...]" text in its place. Fixed
    // texts such as the title still appear.
    QVERIFY(r.sayfalar().first().bul(QStringLiteral("[HATA: \"frxDBDatasetureticiler\" veri kümesi bağlı değil]")));
    QVERIFY(r.sayfalar().first().bul(QStringLiteral("CARİ/MÜŞTERİ HESAP EKSTRESİ")));

    // A field the rows do not have.
    Rapor f = yerlesik::rapor(QStringLiteral("frxUretimHizmetFormu"));
    // TABLO3 holds only Alan1, so every other field the form reads is reported missing. The check
    // names Alan5.
    f.bagla(QStringLiteral("TABLO3"), VeriTablosu({QStringLiteral("Alan1")}, {{QStringLiteral("Ali")}}));
    f.bagla(QStringLiteral("frxDBDatasetureticiler"), test::ornekUretici());
    f.hazirla();
    QVERIFY(f.hatalar().contains(QStringLiteral("\"TABLO3\" veri kümesinde \"Alan5\" alanı yok")));
    // The field that is present still prints, keeping the layout's leading space.
    QVERIFY(f.sayfalar().first().bul(QStringLiteral(" Ali")));
}

void TstBelgeler::basliklarKutularinaSigar()
{
    // Fixed captions must fit their boxes: a caption that wraps or is cut shows at once here.
    for (const QString &ad : yerlesik::adlar()) {
        // Each name from adlar() is dereferenced as a built-in layout.
        const Yerlesim y = *yerlesik::yerlesim(ad);
        for (const Bant &b : y.bantlar)
            for (const Nesne &n : b.nesneler) {
                // Only fixed captions are measured: text objects with no "[" expression, not empty
                // and not set to stretch.
                if (n.tur != NesneTuru::Metin || n.metin.contains(u'[') || n.metin.isEmpty()
                    || n.uzama != Uzama::Yok)
                    continue;
                // The height the caption needs at its box's width must not exceed the box height,
                // with 0.01 mm slack. The message names the layout, the object, the text and both
                // heights.
                const double h = metinYuksekligi(n, n.metin, n.alan.width());
                QVERIFY2(h <= n.alan.height() + 0.01,
                         qPrintable(QStringLiteral("%1 %2: \"%3\" %4 mm ister, %5 mm var")
                                        .arg(ad, n.ad, n.metin).arg(h).arg(n.alan.height())));
            }
    }
}

QTEST_MAIN(TstBelgeler)
#include "tst_belgeler.moc"
