// Template files: round trip of every built-in layout, names from settings, missing and corrupt files.
#include "core/clock.h"
#include "report/rapor.h"
#include "report/sablon.h"
#include "report/yerlesik.h"

#include "ornekveri.h"

#include <QBuffer>
#include <QImage>
#include <QtTest>

using namespace kasa;
using namespace kasa::rapor;

namespace {

// Binds a row or two to every dataset the built-in layouts read.
void hepsiniBagla(Rapor &r)
{
    r.bagla(QStringLiteral("TABLO3"), test::ornekTablo3());
    r.bagla(QStringLiteral("YEDEK_1"), test::ornekYedek1(2));
    r.bagla(QStringLiteral("frxDBDatasetureticiler"), test::ornekUretici());
    // The remaining datasets are bound here even though this layout does not read them, so one
    // helper serves every built-in layout in the round trip. Amounts are built with test::para.
    r.bagla(QStringLiteral("frxDBDataset1"),
            VeriTablosu({QStringLiteral("KULLANICI"), QStringLiteral("CIRO"), QStringLiteral("SATISSAYISI"),
                         QStringLiteral("BORCLUSATIS"), QStringLiteral("INDIRIM"), QStringLiteral("MASRAFLAR"),
                         QStringLiteral("TAHSILATNAKIT"), QStringLiteral("TAHSILATKART"), QStringLiteral("TAHSILATCEK"),
                         QStringLiteral("ODEMENAKIT"), QStringLiteral("DETAYLITARIH")},
                        {{QStringLiteral("Mart"), test::para(10), 2, test::para(1), test::para(0), test::para(0),
                          test::para(5), test::para(4), test::para(1), test::para(0),
                          QDateTime(QDate(2024, 3, 1), QTime(9, 0))}}));
    r.bagla(QStringLiteral("frxDBMASRAFGIDERLERI"),
            VeriTablosu({QStringLiteral("Tarih"), QStringLiteral("GiderAdi"), QStringLiteral("GiderAciklamasi"),
                         QStringLiteral("Miktar")},
                        {{QDate(2024, 3, 1), QStringLiteral("Kira"), QStringLiteral("Mart"), test::para(1000)}}));
    r.bagla(QStringLiteral("frxDBDatasetMusteriler"),
            VeriTablosu({QStringLiteral("AdiSoyadi"), QStringLiteral("TelefonNumarasi"), QStringLiteral("FaturaAdresi"),
                         QStringLiteral("ToplamBorc")},
                        {{QStringLiteral("Ali"), QStringLiteral("1"), QStringLiteral("Ordu"), test::para(5)}}));
    r.bagla(QStringLiteral("frxDBDatasetcarihareketleri"),
            VeriTablosu({QStringLiteral("MusteriAdi"), QStringLiteral("DetayliTarih"), QStringLiteral("islemTipi"),
                         QStringLiteral("Aciklama"), QStringLiteral("Alacak"), QStringLiteral("Borc"),
                         QStringLiteral("HizmetTutar"), QStringLiteral("Bakiye")},
                        {{QStringLiteral("Ali"), QDateTime(QDate(2024, 3, 1), QTime(9, 0)), QStringLiteral("Satış"),
                          QStringLiteral("x"), test::para(0), test::para(7), test::para(7), test::para(7)}}));
    r.bagla(QStringLiteral("frxDBDatasetFinans"),
            VeriTablosu({QStringLiteral("Tarih"), QStringLiteral("islemTipi"), QStringLiteral("Aciklama"),
                         QStringLiteral("TahsilatMiktari"), QStringLiteral("OdemeMiktari"), QStringLiteral("bakiye")},
                        {{QDate(2024, 3, 1), QStringLiteral("Tahsilat"), QStringLiteral("y"), test::para(2),
                          test::para(0), test::para(5)}}));
}

// An 8 x 6 single-colour PNG encoded in memory, so picture objects carry real image bytes through
// the template file.
QByteArray kucukPng()
{
    QImage img(8, 6, QImage::Format_ARGB32);
    img.fill(QColor(200, 120, 40));
    QByteArray veri;
    QBuffer b(&veri);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return veri;
}

// Compares page sizes, object counts, and each object's text, rectangle and style. A failed
// QCOMPARE or QVERIFY returns from this helper only, but the calling test is still marked as
// failed.
void sayfalarAyni(const QList<HazirSayfa> &a, const QList<HazirSayfa> &b)
{
    QCOMPARE(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i) {
        QCOMPARE(a[i].boyut, b[i].boyut);
        QCOMPARE(a[i].nesneler.size(), b[i].nesneler.size());
        for (int j = 0; j < a[i].nesneler.size(); ++j) {
            QCOMPARE(a[i].nesneler[j].metin, b[i].nesneler[j].metin);
            QCOMPARE(a[i].nesneler[j].alan, b[i].nesneler[j].alan);
            QVERIFY(a[i].nesneler[j].stil == b[i].nesneler[j].stil);
        }
    }
}

} // namespace

class TstSablon : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void gidisDonus_data();
    void gidisDonus();
    void ozelKarakterlerKorunur();
    void ayardakiAdlaYuklenir();
    void eksikDosyaSessizce();
    void bozukDosya_data();
    void bozukDosya();
    void gecersizAd_data();
    void gecersizAd();
    void kaydetmeHatasi();

private:
    FixedClock m_saat{QDateTime(QDate(2024, 3, 15), QTime(14, 5, 30))};
    QTemporaryDir m_dizin;
    QString m_eskiDizin;
};

// Template names without a folder are resolved from the current directory, so each test runs
// inside the temporary directory. The previous directory is saved so cleanup can restore it. Files
// written by earlier functions stay in that directory.
void TstSablon::init()
{
    Clock::install(&m_saat);
    QVERIFY(m_dizin.isValid());
    m_eskiDizin = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dizin.path()));
}

void TstSablon::cleanup()
{
    QDir::setCurrent(m_eskiDizin);
    Clock::install(nullptr);
}

// One row per built-in layout name.
void TstSablon::gidisDonus_data()
{
    QTest::addColumn<QString>("ad");
    for (const QString &ad : yerlesik::adlar())
        QTest::newRow(qPrintable(ad)) << ad;
}

void TstSablon::gidisDonus()
{
    QFETCH(QString, ad);
    Rapor r = yerlesik::rapor(ad);
    // A picture with real image data goes through base64.
    for (Bant &b : r.yerlesim().bantlar)
        for (Nesne &n : b.nesneler)
            if (n.tur == NesneTuru::Resim)
                n.resim = kucukPng();
    r.setYaziciAdi(QStringLiteral("Fiş Yazıcısı"));
    hepsiniBagla(r);
    // The pages are prepared before saving so they can be compared after loading. Any expression
    // error here would make the comparison meaningless.
    const QList<HazirSayfa> once = r.hazirla();
    QVERIFY2(r.hatalar().isEmpty(), qPrintable(r.hatalar().join(u'\n')));

    const QString yol = m_dizin.filePath(ad + SablonUzantisi);
    QString hata;
    QVERIFY2(r.dosyayaKaydet(yol, &hata), qPrintable(hata));

    // The new report starts with an empty Yerlesim, so after loading, the layout, printer name and
    // pages can only have come from the file.
    Rapor yeni(ad, Yerlesim());
    hepsiniBagla(yeni);
    const SablonSonucu s = yeni.dosyadanYukle(yol);
    QVERIFY2(s.yuklendi(), qPrintable(s.mesaj));
    QVERIFY(yeni.yerlesim() == r.yerlesim());
    QCOMPARE(yeni.yaziciAdi(), QStringLiteral("Fiş Yazıcısı"));
    sayfalarAyni(once, yeni.hazirla());
    // Writing what was read gives the same file.
    QFile f(yol);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Writing the loaded layout again must give the file byte for byte, so the output is stable
    // across loads.
    QCOMPARE(sablonMetni(yeni.yerlesim()), f.readAll());
}

void TstSablon::ozelKarakterlerKorunur()
{
    Yerlesim y = yerlesik::SiparisFormu();
    Nesne *n = y.nesne(QStringLiteral("Memo1"));
    QVERIFY(n);
    // Leading and trailing blanks, a line break, markup-like characters, quotes, "]]" and a
    // bracketed field must survive writing and reading unchanged. So must the non-default colour
    // with alpha, border flags, wrapping, stretch, alignment, line width and margin.
    n->metin = QStringLiteral("  İki satır\n<b>&amp; \"tırnak\" 'tek' ]] [TABLO3.\"Alan1\"]  ");
    n->dolgu = QColor(10, 20, 30, 40);
    n->bicim = QStringLiteral("dd.MM.yyyy hh:mm");
    n->cerceve = CerceveSol | CerceveAlt;
    n->kaydir = false;
    n->uzama = Uzama::BantaGore;
    n->dikey = DikeyHiza::Alt;
    n->cizgiKalinligi = 0.35;
    y.sayfa.sol = 7.25;
    QString hata;
    // The result is tested as a truth value and dereferenced, so a failed read gives an empty
    // result and fills hata.
    const auto geri = sablonOku(sablonMetni(y), &hata);
    QVERIFY2(geri, qPrintable(hata));
    QVERIFY(*geri == y);
}

void TstSablon::ayardakiAdlaYuklenir()
{
    // Saved in the current directory, loaded back by its bare name as the settings hold it.
    Yerlesim tasarim = yerlesik::SiparisFormu();
    for (Bant &b : tasarim.bantlar)
        for (Nesne &n : b.nesneler)
            if (n.metin == u"RANDIMAN")
                n.metin = QStringLiteral("VERİM");
    QString hata;
    QVERIFY2(sablonDosyasiYaz(tasarim, QDir::current().filePath(QStringLiteral("benim fişim.fr3")), &hata),
             qPrintable(hata));
    Rapor r = yerlesik::rapor(QStringLiteral("frxUretimHizmetFormu"));
    hepsiniBagla(r);
    // Before loading, the built-in text "RANDIMAN" is on the page, so its absence afterwards
    // proves the file replaced the layout.
    QVERIFY(r.hazirla().first().bul(QStringLiteral("RANDIMAN")));
    // The bare name, with a blank and a non-ASCII letter, is resolved against the current
    // directory.
    const SablonSonucu s = r.sablonYukle(QStringLiteral("benim fişim.fr3"));
    QVERIFY2(s.yuklendi(), qPrintable(s.mesaj));
    r.hazirla();
    QVERIFY(!r.sayfalar().first().bul(QStringLiteral("RANDIMAN")));
    QVERIFY(r.sayfalar().first().bul(QStringLiteral("VERİM")));
    // An empty setting leaves the layout as it is.
    QCOMPARE(r.sablonYukle(QString()).durum, SablonSonucu::Durum::DosyaYok);
    QVERIFY(r.yerlesim() == tasarim);
}

void TstSablon::eksikDosyaSessizce()
{
    // This name also yields the SiparisFormu layout. A missing file is reported as DosyaYok, with
    // no error and no message, and the layout is left unchanged.
    Rapor r = yerlesik::rapor(QStringLiteral("frxUretimHizmetFormu2"));
    const SablonSonucu s = r.sablonYukle(QStringLiteral("olmayan.fr3"));
    QCOMPARE(s.durum, SablonSonucu::Durum::DosyaYok);
    QVERIFY(!s.hataVar());
    QVERIFY(s.mesaj.isEmpty());
    QVERIFY(r.yerlesim() == yerlesik::SiparisFormu());
}

void TstSablon::bozukDosya_data()
{
    QTest::addColumn<QByteArray>("icerik");
    QTest::addColumn<QString>("neden");
    // Most rows edit attributes in this file's text. Each replace only takes effect if the text
    // contains that exact attribute; otherwise the file stays valid and the row fails.
    const QByteArray iyi = sablonMetni(yerlesik::TahsilatDekontu());
    QTest::newRow("boş") << QByteArray() << "boş ya da XML olmayan dosya";
    QTest::newRow("XML değil") << QByteArray("PK\x03\x04 bir zip dosyası") << "satır 1";
    QTest::newRow("yarıda kesik") << iyi.left(iyi.size() / 2) << "satır";
    QTest::newRow("başka kök") << QByteArray("<?xml version=\"1.0\"?><html><body/></html>") << "<rapor> öğesi bekleniyordu";
    QTest::newRow("yeni sürüm") << QByteArray(iyi).replace("surum=\"1\"", "surum=\"9\"") << "desteklenmeyen şablon sürümü";
    QTest::newRow("bozuk sayı") << QByteArray(iyi).replace("genislik=\"80\"", "genislik=\"seksen\"")
                                << "\"genislik\" geçersiz: \"seksen\"";
    QTest::newRow("bilinmeyen bant") << QByteArray(iyi).replace("tur=\"anaVeri\"", "tur=\"yanBant\"")
                                     << "\"tur\" geçersiz: \"yanBant\"";
    QTest::newRow("bilinmeyen öğe") << QByteArray(iyi).replace("<cizgi ", "<daire ") << "bilinmeyen öğe <daire>";
    QTest::newRow("sayfa yok") << QByteArray("<rapor surum=\"1\"><bant tur=\"anaVeri\" yukseklik=\"5\"/></rapor>")
                               << "<sayfa> öğesi yok";
    // A left margin of 90 on a page 80 wide.
    QTest::newRow("kenarlar sayfadan büyük") << QByteArray(iyi).replace("sol=\"1.5\"", "sol=\"90\"")
                                             << "kenar boşlukları sayfadan büyük";
    QTest::newRow("bozuk resim") << QByteArray("<rapor surum=\"1\"><sayfa genislik=\"80\" yukseklik=\"90\"/>"
                                               "<bant tur=\"anaVeri\" yukseklik=\"5\"><resim x=\"0\" y=\"0\" "
                                               "genislik=\"5\" yukseklik=\"5\">@@@</resim></bant></rapor>")
                                 << "resim verisi bozuk";
    // Any content after the root element is rejected, with a line number in the message.
    QTest::newRow("kökten sonra çöp") << QByteArray(iyi + "<rapor/>") << "satır";
}

void TstSablon::bozukDosya()
{
    QFETCH(QByteArray, icerik);
    QFETCH(QString, neden);
    const QString yol = QDir::current().filePath(QStringLiteral("bozuk.fr3"));
    QFile f(yol);
    // The same file is truncated and rewritten for each row, so no content is left over from an
    // earlier case.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(icerik);
    f.close();
    Rapor r = yerlesik::rapor(QStringLiteral("frxUretimHizmetFormu"));
    const SablonSonucu s = r.sablonYukle(QStringLiteral("bozuk.fr3"));
    QCOMPARE(s.durum, SablonSonucu::Durum::Okunamadi);
    QVERIFY(s.hataVar());
    // The message must name both the full path and the reason.
    QVERIFY2(s.mesaj.contains(yol) && s.mesaj.contains(neden), qPrintable(s.mesaj));
    // The layout in memory is kept whole.
    QVERIFY(r.yerlesim() == yerlesik::SiparisFormu());
}

// Folder separators of both kinds, parent references, absolute and drive paths, a double dot
// anywhere in the name and a name of only blanks must all be refused.
void TstSablon::gecersizAd_data()
{
    QTest::addColumn<QString>("ad");
    QTest::newRow("üst klasör") << "../fis.fr3";
    QTest::newRow("alt klasör") << "barkod/fis.fr3";
    QTest::newRow("ters bölü") << "barkod\\fis.fr3";
    QTest::newRow("mutlak") << "/etc/passwd";
    QTest::newRow("sürücü") << "C:\\fis.fr3";
    QTest::newRow("iki nokta") << "..";
    QTest::newRow("ortada iki nokta") << "a..fr3";
    QTest::newRow("yalnız boşluk") << "   ";
}

void TstSablon::gecersizAd()
{
    QFETCH(QString, ad);
    // A file that a careless join would reach.
    QDir().mkpath(QStringLiteral("barkod"));
    QVERIFY(sablonDosyasiYaz(yerlesik::OdemeDekontu(), QStringLiteral("barkod/fis.fr3"), nullptr));
    Rapor r = yerlesik::rapor(QStringLiteral("frxUretimHizmetFormu"));
    const SablonSonucu s = r.sablonYukle(ad);
    QCOMPARE(s.durum, SablonSonucu::Durum::AdGecersiz);
    QVERIFY(s.mesaj.contains(QStringLiteral("Şablon adı geçersiz")));
    QVERIFY(r.yerlesim() == yerlesik::SiparisFormu());
    QString hata;
    // sablonYolu refuses the same names, giving an empty path and a reason.
    QVERIFY(sablonYolu(ad, &hata).isEmpty());
    QVERIFY(!hata.isEmpty());
}

void TstSablon::kaydetmeHatasi()
{
    // Working in a fresh subfolder keeps files from earlier functions out of the entryList check
    // at the end. cleanup restores the original directory.
    QVERIFY(QDir().mkpath(QStringLiteral("kayit")));
    QVERIFY(QDir::setCurrent(QStringLiteral("kayit")));
    // A folder in the way, and a folder that does not exist: no file, a reason.
    QVERIFY(QDir().mkpath(QStringLiteral("klasor.fr3")));
    QString hata;
    QVERIFY(!sablonDosyasiYaz(yerlesik::SiparisFormu(), QDir::current().filePath(QStringLiteral("klasor.fr3")), &hata));
    QVERIFY2(hata.contains(QStringLiteral("Şablon kaydedilemedi")), qPrintable(hata));
    hata.clear();
    QVERIFY(!sablonDosyasiYaz(yerlesik::SiparisFormu(), QDir::current().filePath(QStringLiteral("yok/fis.fr3")), &hata));
    QVERIFY(!hata.isEmpty());
    QVERIFY(!QFile::exists(QStringLiteral("yok/fis.fr3")));
    // Reading a folder reports it.
    Rapor r = yerlesik::rapor(QStringLiteral("frxUretimHizmetFormu"));
    // Loading a folder is reported as Okunamadi with "bir dosya değil", not as a missing file.
    const SablonSonucu s = r.sablonYukle(QStringLiteral("klasor.fr3"));
    QCOMPARE(s.durum, SablonSonucu::Durum::Okunamadi);
    QVERIFY(s.mesaj.contains(QStringLiteral("bir dosya değil")));
    // Saving over an existing template replaces it whole.
    QVERIFY(sablonDosyasiYaz(yerlesik::GiderlerListesi(), QStringLiteral("fis.fr3"), nullptr));
    QVERIFY(sablonDosyasiYaz(yerlesik::SiparisFormu(), QStringLiteral("fis.fr3"), nullptr));
    QFile f(QStringLiteral("fis.fr3"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), sablonMetni(yerlesik::SiparisFormu()));
    QCOMPARE(QDir::current().entryList(QDir::Files), QStringList({QStringLiteral("fis.fr3")}));
}

QTEST_MAIN(TstSablon)
#include "tst_sablon.moc"
