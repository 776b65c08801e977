// Output: PDF files read back with poppler's tools, printing through QPrinter, printer names,
// and the recording printer that window tests use.
#include "core/clock.h"
#include "report/rapor.h"
#include "report/yazici.h"
#include "report/yerlesik.h"

#include "ornekveri.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

using namespace kasa;
using namespace kasa::rapor;

namespace {

// Runs the program and waits up to 30 seconds. A timeout, a failed start or a non-zero exit code
// all give an empty string, so callers see a failed tool as text with nothing in it rather than as
// an error.
QString calistir(const QString &program, const QStringList &argumanlar)
{
    QProcess p;
    p.start(program, argumanlar);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Page count and the size of the first page in millimetres, from pdfinfo.
struct PdfBilgi {
    int sayfa = 0;
    QSizeF boyut;
};

// Reads pdfinfo's "Pages:" and "Page size:" lines. pdfinfo reports points, so multiplying by
// 25.4/72 gives millimetres: 595.28 x 419.53 pts becomes about 210 x 148 mm. If pdfinfo fails,
// both regular expressions miss, the captures are empty, and the page count and size come out as
// 0.
PdfBilgi pdfBilgi(const QString &yol)
{
    PdfBilgi b;
    const QString cikti = calistir(QStringLiteral("pdfinfo"), {yol});
    const auto s = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(cikti);
    b.sayfa = s.captured(1).toInt();
    const auto boyut = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(cikti);
    b.boyut = QSizeF(boyut.captured(1).toDouble(), boyut.captured(2).toDouble()) * (25.4 / 72.0);
    return b;
}

// Allows half a millimetre on each side, enough to absorb the rounding in pdfinfo's point sizes.
// For example, 209.8 matches 210 but 210.6 does not.
bool yakin(QSizeF a, QSizeF b)
{
    return qAbs(a.width() - b.width()) < 0.5 && qAbs(a.height() - b.height()) < 0.5;
}

// Builds the built-in layout and binds sample rows to the two datasets named here. Each test calls
// it afresh, so one test's preparation never carries into another's report.
Rapor siparisFormu()
{
    Rapor r = yerlesik::rapor(QStringLiteral("frxUretimHizmetFormu"));
    r.bagla(QStringLiteral("TABLO3"), test::ornekTablo3());
    r.bagla(QStringLiteral("frxDBDatasetureticiler"), test::ornekUretici());
    return r;
}

} // namespace

class TstCikti : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Every test function runs against the fixed clock, so printed dates and times are known in
    // advance; cleanup removes the clock after each function.
    void init() { Clock::install(&m_saat); }
    void cleanup() { Clock::install(nullptr); }

    void siparisFormuPdf();
    void cokSayfaliVeRuloPdf();
    void pdfYazilamayincaHata();
    void kopyalarTekIsteBasilir();
    void yaziciAdlari();
    void bilinmeyenYaziciyaBasilmaz();
    void kayitYazici();

private:
    // The instant that siparisFormuPdf expects to find in the PDF text as 15.03.2024 and 14:05.
    FixedClock m_saat{QDateTime(QDate(2024, 3, 15), QTime(14, 5, 30))};
    // All output files go here. The directory is shared by every test function in this object.
    QTemporaryDir m_dizin;
};

void TstCikti::initTestCase()
{
    // A QSKIP in initTestCase skips every function in the class, because the PDF checks can only
    // read output back through these two tools.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("poppler-utils (pdftotext, pdfinfo) is not installed");
    QVERIFY(m_dizin.isValid());
}

void TstCikti::siparisFormuPdf()
{
    Rapor r = siparisFormu();
    const QString yol = m_dizin.filePath(QStringLiteral("siparis.pdf"));
    QString hata;
    // No hazirla call comes first, and hazirMi is true afterwards, so pdfAktar prepares the pages
    // itself when they are not ready.
    QVERIFY2(r.pdfAktar(yol, &hata), qPrintable(hata));
    QVERIFY(r.hazirMi());
    const PdfBilgi b = pdfBilgi(yol);
    QCOMPARE(b.sayfa, 1);
    // A5 landscape, 210 x 148 mm. The failure message prints the measured size.
    QVERIFY2(yakin(b.boyut, QSizeF(210, 148)), qPrintable(QStringLiteral("%1 x %2").arg(b.boyut.width()).arg(b.boyut.height())));
    const QString metin = calistir(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), yol, QStringLiteral("-")});
    // The order form prints a left and a right copy, so each heading, amount and label appears
    // twice. The number 7000001 appears twice within each copy, so it is counted four times.
    QCOMPARE(metin.count(QStringLiteral("SİPARİŞ FORMU")), 2);
    QCOMPARE(metin.count(QStringLiteral("1.250,50")), 2);
    QCOMPARE(metin.count(QStringLiteral("7000001")), 4);
    QCOMPARE(metin.count(QStringLiteral("FINDIK MİKTARI")), 2);
    QVERIFY(metin.contains(QStringLiteral("Ayşe Yılmaz")));
    QVERIFY(metin.contains(QStringLiteral("15.03.2024")));
    QVERIFY(metin.contains(QStringLiteral("14:05")));
    // Both copies share each line: the left and right copies print side by side.
    for (const QString &satir : metin.split(u'\n'))
        if (satir.contains(QStringLiteral("TOPLAM TUTAR")))
            QCOMPARE(satir.count(QStringLiteral("TOPLAM TUTAR")), 2);
}

void TstCikti::cokSayfaliVeRuloPdf()
{
    // 100 rows of 10 each overflow one A4 page and add up to 1.000,00. The text "Gider 100" shows
    // the last row reached the PDF.
    Rapor liste = yerlesik::rapor(QStringLiteral("frxReportMASRAFGIDERLER"));
    VeriTablosu t({QStringLiteral("Tarih"), QStringLiteral("GiderAdi"), QStringLiteral("GiderAciklamasi"),
                   QStringLiteral("Miktar")});
    for (int i = 0; i < 100; ++i)
        t.satirEkle({QDate(2024, 3, 1), QStringLiteral("Gider %1").arg(i + 1), QString(), test::para(10)});
    liste.bagla(QStringLiteral("frxDBMASRAFGIDERLERI"), t);
    const QString yol = m_dizin.filePath(QStringLiteral("liste.pdf"));
    QVERIFY(liste.pdfAktar(yol));
    // The number of prepared pages must equal the number of pages in the PDF, and the footer's
    // last page number (the pattern after the star) must equal that count too.
    const int sayfa = int(liste.sayfalar().size());
    QVERIFY(sayfa > 1);
    QCOMPARE(pdfBilgi(yol).sayfa, sayfa);
    QVERIFY(yakin(pdfBilgi(yol).boyut, QSizeF(210, 297)));
    const QString metin = calistir(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), yol, QStringLiteral("-")});
    QVERIFY(metin.contains(QStringLiteral("Gider 100")));
    QVERIFY(metin.contains(QStringLiteral("1.000,00")));
    // pdftotext may drop the blank after the star.
    QVERIFY(metin.contains(QRegularExpression(QStringLiteral("\\*\\s*%1\\b").arg(sayfa))));

    // A roll receipt taller than its nominal page comes out as one tall page.
    Rapor dekont = yerlesik::rapor(QStringLiteral("frxODEME"));
    // With this sample data the receipt must come out taller than an A4 page, as checked below,
    // while still being exported as a single page.
    dekont.bagla(QStringLiteral("YEDEK_1"), test::ornekYedek1(15));
    dekont.bagla(QStringLiteral("frxDBDatasetureticiler"), test::ornekUretici());
    const QString rulo = m_dizin.filePath(QStringLiteral("rulo.pdf"));
    QVERIFY(dekont.pdfAktar(rulo));
    const PdfBilgi b = pdfBilgi(rulo);
    QCOMPARE(b.sayfa, 1);
    // The PDF page takes the size of the prepared page, not a fixed paper size.
    QVERIFY(yakin(b.boyut, dekont.sayfalar().first().boyut));
    QVERIFY(b.boyut.height() > 297);
    QVERIFY(calistir(QStringLiteral("pdftotext"), {rulo, QStringLiteral("-")}).contains(QStringLiteral("ÖDEME DEKONTU")));
}

void TstCikti::pdfYazilamayincaHata()
{
    Rapor r = siparisFormu();
    QString hata;
    // The folder "yok" does not exist. Export must fail, give a reason containing "yazılamadı" and
    // leave no file behind.
    QVERIFY(!r.pdfAktar(m_dizin.filePath(QStringLiteral("yok/siparis.pdf")), &hata));
    QVERIFY(hata.contains(QStringLiteral("yazılamadı")));
    QVERIFY(!QFile::exists(m_dizin.filePath(QStringLiteral("yok/siparis.pdf"))));
}

void TstCikti::kopyalarTekIsteBasilir()
{
    // A PDF cannot carry a copy count, so the copies go out as repeated pages, collated.
    Rapor r = siparisFormu();
    // Prepared once; both copy counts below print the same prepared pages.
    r.hazirla();
    // With 1 and then 3 copies, the PDF must have 1 and then 3 pages, with the heading appearing 2
    // and then 6 times.
    for (int kopya : {1, 3}) {
        QPrinter yazici(QPrinter::HighResolution);
        yazici.setOutputFormat(QPrinter::PdfFormat);
        const QString yol = m_dizin.filePath(QStringLiteral("kopya%1.pdf").arg(kopya));
        yazici.setOutputFileName(yol);
        QString hata;
        QVERIFY2(sayfalariBas(r, yazici, kopya, &hata), qPrintable(hata));
        const PdfBilgi b = pdfBilgi(yol);
        QCOMPARE(b.sayfa, kopya);
        QVERIFY(yakin(b.boyut, QSizeF(210, 148)));
        QCOMPARE(calistir(QStringLiteral("pdftotext"), {yol, QStringLiteral("-")}).count(QStringLiteral("SİPARİŞ FORMU")),
                 2 * kopya);
    }
    // Nothing prepared: nothing to print, and it says so.
    Rapor bos = siparisFormu();
    QPrinter yazici;
    yazici.setOutputFormat(QPrinter::PdfFormat);
    yazici.setOutputFileName(m_dizin.filePath(QStringLiteral("bos.pdf")));
    QString hata;
    QVERIFY(!sayfalariBas(bos, yazici, 1, &hata));
    QVERIFY(!hata.isEmpty());
}

void TstCikti::yaziciAdlari()
{
    QString hata;
    const QString varsayilan = QPrinterInfo::defaultPrinterName();
    // An empty name, "Varsayılan", "Default" and a lone blank all resolve to the system default
    // printer. The error is set only when there is no default printer and the result is empty.
    for (const QString &ad : {QString(), QStringLiteral("Varsayılan"), QStringLiteral("Default"), QStringLiteral(" ")}) {
        hata.clear();
        QCOMPARE(yaziciAdiniCoz(ad, QString(), &hata), varsayilan);
        QCOMPARE(hata.isEmpty(), !varsayilan.isEmpty());
    }
    // The layout's printer applies when the caller names none.
    hata.clear();
    // With no name from the caller, the second argument (the layout's printer) is looked up. It is
    // not installed, so the result is empty and the message names it.
    QVERIFY(yaziciAdiniCoz(QString(), QStringLiteral("Mutfak Yazıcısı"), &hata).isEmpty());
    QCOMPARE(hata, QStringLiteral("\"Mutfak Yazıcısı\" adlı yazıcı bulunamadı."));
    // The lookup ignores case: an upper-cased installed name comes back in its installed spelling.
    // A null error pointer is accepted.
    for (const QString &kurulu : kuruluYazicilar())
        QCOMPARE(yaziciAdiniCoz(kurulu.toUpper(), QString(), nullptr), kurulu);
}

void TstCikti::bilinmeyenYaziciyaBasilmaz()
{
    Rapor r = siparisFormu();
    QString hata;
    // An unknown printer is refused before anything is sent, whatever the copy count.
    QVERIFY(!yaziciyaGonder(r, QStringLiteral("Olmayan Yazıcı"), 2, &hata));
    QCOMPARE(hata, QStringLiteral("\"Olmayan Yazıcı\" adlı yazıcı bulunamadı."));
    // The layout's own printer is used when none is given.
    r.setYaziciAdi(QStringLiteral("Fiş-80"));
    hata.clear();
    // An empty name falls back to the printer set on the layout, and that printer's name appears
    // in the error.
    QVERIFY(!yaziciyaGonder(r, QString(), 1, &hata));
    QCOMPARE(hata, QStringLiteral("\"Fiş-80\" adlı yazıcı bulunamadı."));
}

void TstCikti::kayitYazici()
{
    // Records each call instead of printing. The calls below are checked through kayitlar, son()
    // and sayi().
    KayitYazici y;
    Rapor r = siparisFormu();
    r.setKopyaSayisi(2);
    QString hata;
    QVERIFY(y.yazdir(r, QStringLiteral("Kasa"), 3, &hata));
    // An empty name and 0 copies take the layout's settings: the record holds an empty printer
    // name and the 2 copies set above.
    QVERIFY(y.yazdir(r, QString(), 0, &hata));   // the layout's printer and copies
    r.setYaziciAdi(QStringLiteral("Varsayılan"));
    // The layout's printer "Varsayılan" is recorded as an empty name, the same as naming none.
    QVERIFY(y.yazdir(r, QString(), 1, &hata));
    QCOMPARE(y.kayitlar.size(), 3);
    QCOMPARE(y.kayitlar[0].belge, QStringLiteral("frxUretimHizmetFormu"));
    QCOMPARE(y.kayitlar[0].yazici, QStringLiteral("Kasa"));
    QCOMPARE(y.kayitlar[0].kopya, 3);
    QCOMPARE(y.kayitlar[1].yazici, QString());
    QCOMPARE(y.kayitlar[1].kopya, 2);
    QCOMPARE(y.kayitlar[2].yazici, QString());
    // The leading blank is part of the laid-out text, so the match includes it.
    QVERIFY(y.kayitlar[0].metinler.contains(QStringLiteral(" Ayşe Yılmaz")));
    QCOMPARE(y.kayitlar[0].sayfalar.size(), 1);
    QCOMPARE(y.kayitlar[0].metinler, r.metinler());

    // Installed printers and forced failures.
    y.kuruluYazicilar = {QStringLiteral("Kasa")};
    QVERIFY(!y.yazdir(r, QStringLiteral("Mutfak"), 1, &hata));
    QCOMPARE(hata, QStringLiteral("\"Mutfak\" adlı yazıcı bulunamadı."));
    QVERIFY(!y.son()->basarili);
    // zorunluHata makes even an installed printer fail, and its text becomes the error.
    y.zorunluHata = QStringLiteral("Kağıt bitti");
    QVERIFY(!y.yazdir(r, QStringLiteral("Kasa"), 1, &hata));
    QCOMPARE(hata, QStringLiteral("Kağıt bitti"));

    // Preview and design are recorded too; the preview hook sees prepared pages.
    int onizlemedeSayfa = 0;
    // The hook sees one prepared page, so onizle prepares the report before calling it.
    y.onizlemede = [&](Rapor &rr) { onizlemedeSayfa = int(rr.sayfalar().size()); };
    y.onizle(r, nullptr);
    QCOMPARE(onizlemedeSayfa, 1);
    y.tasarimci = [](Rapor &rr) {
        rr.yerlesim().ad = QStringLiteral("değişti");
        return true;
    };
    QVERIFY(y.tasarla(r, nullptr));
    // The designer callback edits the report's own layout, and the change stays after tasarla
    // returns.
    QCOMPARE(r.yerlesim().ad, QStringLiteral("değişti"));
    // Five print records: three successful prints plus the two failed attempts, which are recorded
    // as well.
    QCOMPARE(y.sayi(YaziciKaydi::Islem::Yazdir), 5);
    QCOMPARE(y.sayi(YaziciKaydi::Islem::Onizle), 1);
    QCOMPARE(y.sayi(YaziciKaydi::Islem::Tasarla), 1);
}

QTEST_MAIN(TstCikti)
#include "tst_cikti.moc"
