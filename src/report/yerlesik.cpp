/*
 * Builds the fixed, code-defined layouts for the program's named reports and looks them up by
 * report name. Each public builder fills a Yerlesim with page settings, data set names and bands
 * of text, line and picture objects placed in millimetres. It then passes the layout through
 * adlandir so each unnamed object gets a designer-style name. Anonymous-namespace helpers share
 * the repeated parts: M chains text attributes, alan and toplam build field and sum expressions,
 * and cariTablo lays out a framed table with a summed footer. yerlesim maps report names to
 * builders, and rapor wraps the result in a Rapor.
 */
#include "report/yerlesik.h"

namespace kasa::rapor::yerlesik {
namespace {

// Fill and text colours used by the layouts, as 8-bit RGB components.
const QColor Gumus(0xC0, 0xC0, 0xC0);
const QColor Gri(0x80, 0x80, 0x80);
const QColor AcikGri(0xD3, 0xD3, 0xD3);
const QColor Bordo(0x80, 0x00, 0x00);

// Data set holding the producer's details, used by several layouts.
const QString Uretici = QStringLiteral("frxDBDatasetureticiler");

// A text object, built up by chained calls.
class M {
public:
    // Rectangle in millimetres relative to its band: x, y, width g, height h. All other attributes
    // keep Nesne's defaults until a chained call sets them.
    M(double x, double y, double g, double h, const QString &metin)
    {
        n.alan = QRectF(x, y, g, h);
        n.metin = metin;
    }
    M &punto(double p) { n.punto = p; return *this; }
    M &kalin() { n.kalin = true; return *this; }
    M &orta() { n.yatay = YatayHiza::Orta; return *this; }
    M &sag() { n.yatay = YatayHiza::Sag; return *this; }
    M &dikeyOrta() { n.dikey = DikeyHiza::Orta; return *this; }
    M &cerceveli() { n.cerceve = CerceveHepsi; return *this; }
    M &dolgu(const QColor &c) { n.dolgu = c; return *this; }
    M &renk(const QColor &c) { n.renk = c; return *this; }
    M &bicim(const QString &b) { n.bicim = b; return *this; }
    M &uzar() { n.uzama = Uzama::MetneGore; return *this; }
    M &bantaUzar() { n.uzama = Uzama::BantaGore; return *this; }
    // Implicit conversion lets a chain be streamed straight into a band's object list; it returns
    // a copy of n.
    operator Nesne() const { return n; }

private:
    Nesne n;
};

// A line from (x, y) spanning g by h; horizontal rules pass h = 0.
Nesne cizgi(double x, double y, double g, double h, double kalinlik = 0.2)
{
    Nesne n;
    n.tur = NesneTuru::Cizgi;
    n.alan = QRectF(x, y, g, h);
    n.cizgiKalinligi = kalinlik;
    return n;
}

// An empty veri leaves the band bound to no data set, as for title, header and footer bands here.
Bant bant(BantTuru tur, const QString &ad, double yukseklik, const QString &veri = QString())
{
    Bant b;
    b.tur = tur;
    b.ad = ad;
    b.yukseklik = yukseklik;
    b.veriKumesi = veri;
    return b;
}

QString alan(const QString &veri, const QString &ad)
{
    // E.g. alan("TABLO3", "Alan1") gives [TABLO3."Alan1"].
    return QStringLiteral("[%1.\"%2\"]").arg(veri, ad);
}

QString toplam(const QString &veri, const QString &ad)
{
    // E.g. toplam(V, "Miktar") gives SUM(<V."Miktar">,MasterData1); callers wrap it in brackets.
    // It names MasterData1, which every data band in this file is called.
    return QStringLiteral("SUM(<%1.\"%2\">,MasterData1)").arg(veri, ad);
}

// Names objects the way a designer would: Memo1, Line1, Picture1...
Yerlesim adlandir(Yerlesim y)
{
    // Only empty names are filled, so a name already set is kept; text objects get the Memo
    // prefix, lines Line, and every other type Picture.
    for (Bant &b : y.bantlar)
        for (Nesne &n : b.nesneler)
            if (n.ad.isEmpty())
                n.ad = y.yeniNesneAdi(n.tur == NesneTuru::Metin   ? QStringLiteral("Memo")
                                      : n.tur == NesneTuru::Cizgi ? QStringLiteral("Line")
                                                                  : QStringLiteral("Picture"));
    return y;
}

SayfaAyari a4()
{
    // 10 mm margins on each side leave the 190 mm inner width that the A4 layouts below use.
    SayfaAyari s;
    s.genislik = 210;
    s.yukseklik = 297;
    s.sol = s.ust = s.sag = s.alt = 10;
    return s;
}

// One copy of the order receipt, its left edge at x0 (mm from the left margin).
void siparisKopyasi(double x0, Bant &ust, Bant &alt)
{
    // Each copy is 95 mm wide: logo 20 plus producer name 75, then rows whose cells add to 95,
    // e.g. 30 + 38 + 27. The Date, Time and Alan5 texts are drawn in white over the left and right
    // ends of the silver title bar.
    const QString T = QStringLiteral("TABLO3");
    Nesne logo;
    logo.tur = NesneTuru::Resim;
    logo.alan = QRectF(x0, 0, 20, 16);
    logo.cerceve = CerceveHepsi;
    ust.nesneler << logo
                 << M(x0 + 20, 0, 75, 16, alan(Uretici, QStringLiteral("UreticiAdi"))).punto(16).kalin().orta().dikeyOrta().cerceveli()
                 << M(x0, 17, 95, 10, QStringLiteral("SİPARİŞ FORMU")).punto(16).kalin().renk(Qt::white).dolgu(Gumus).orta().dikeyOrta()
                 << M(x0, 17, 24, 5, QStringLiteral(" [Date]")).punto(8).renk(Qt::white).dikeyOrta()
                 << M(x0, 22, 24, 5, QStringLiteral(" [Time]")).punto(8).renk(Qt::white).dikeyOrta().bicim(QStringLiteral("hh:mm"))
                 << M(x0 + 68, 17, 27, 10, alan(T, QStringLiteral("Alan5"))).punto(16).kalin().renk(Qt::white).sag().dikeyOrta()
                 << M(x0, 28, 28, 8, QStringLiteral(" ADI SOYADI")).punto(10).kalin().dikeyOrta().cerceveli()
                 << M(x0 + 28, 28, 67, 8, QStringLiteral(" ") + alan(T, QStringLiteral("Alan1"))).punto(11).dikeyOrta().cerceveli()
                 << M(x0, 37, 30, 7, QStringLiteral("TELEFON")).punto(10).kalin().orta().dikeyOrta().cerceveli()
                 << M(x0 + 30, 37, 38, 7, QStringLiteral("FINDIK MİKTARI")).punto(10).kalin().orta().dikeyOrta().cerceveli()
                 << M(x0 + 68, 37, 27, 7, QStringLiteral("RANDIMAN")).punto(10).kalin().orta().dikeyOrta().cerceveli()
                 << M(x0, 44, 30, 9, alan(T, QStringLiteral("Alan2"))).punto(11).orta().dikeyOrta().cerceveli()
                 << M(x0 + 30, 44, 38, 9, alan(T, QStringLiteral("Alan3"))).punto(12).orta().dikeyOrta().cerceveli().bicim(QStringLiteral("%2.2n"))
                 << M(x0 + 68, 44, 27, 9, alan(T, QStringLiteral("Alan5"))).punto(12).orta().dikeyOrta().cerceveli();
    // Footer rows: total at 0–7, note from 8, address block from 14 to 32, which fills the 32 mm
    // footer band.
    alt.nesneler << M(x0, 0, 71, 7, QStringLiteral("TOPLAM TUTAR  :")).punto(9).kalin().sag().dikeyOrta().cerceveli()
                 << M(x0 + 71, 0, 24, 7, alan(T, QStringLiteral("Alan9"))).punto(9).kalin().sag().dikeyOrta().cerceveli().bicim(QStringLiteral("%2.2n"))
                 // The note is as high as its text: its design height is below one line, so it
                 // only ever grows, and the block below moves down with it.
                 << M(x0, 8, 95, 5, alan(T, QStringLiteral("Alan7"))).punto(12).kalin().orta().uzar()
                 << M(x0, 14, 45, 18, alan(Uretici, QStringLiteral("Adres"))).punto(10).kalin().orta().dikeyOrta().cerceveli()
                 << M(x0 + 45, 14, 50, 6, alan(Uretici, QStringLiteral("TelefonNumarasi"))).punto(10).kalin().orta().dikeyOrta().cerceveli()
                 << M(x0 + 45, 20, 50, 6, alan(Uretici, QStringLiteral("EpostaAdresi"))).punto(10).kalin().orta().dikeyOrta().cerceveli()
                 << M(x0 + 45, 26, 50, 6, alan(Uretici, QStringLiteral("InternetAdresi"))).punto(10).kalin().orta().dikeyOrta().cerceveli();
}

// Receipt on an 80 mm wide page with sonsuzYukseklik set; baslik is both the layout's name and the
// caption in its title band.
Yerlesim dekont(const QString &baslik)
{
    const QString Y = QStringLiteral("YEDEK_1");
    Yerlesim y;
    y.ad = baslik;
    y.sayfa.genislik = 80;
    y.sayfa.yukseklik = 297;
    y.sayfa.sol = 1.5;
    y.sayfa.sag = y.sayfa.ust = y.sayfa.alt = 5;
    y.sayfa.sonsuzYukseklik = true;
    y.veriKumeleri = {Uretici, Y};
    const double g = y.sayfa.icGenislik();   // 73.5

    Bant b = bant(BantTuru::RaporBasligi, QStringLiteral("ReportTitle1"), 22);
    b.nesneler << M(0, 0, g, 10, alan(Uretici, QStringLiteral("UreticiAdi"))).punto(21).orta().dikeyOrta().uzar()
               << M(0, 10, g, 6, baslik).punto(10).kalin().orta().dikeyOrta()
               << M(0, 16, g, 5, QStringLiteral("Tarih : [Date]  Saat : [Time]")).punto(8).orta().dikeyOrta().bicim(QStringLiteral("hh:mm"));
    y.bantlar << b;

    // One band per YEDEK_1 record; rows at 0, 5, 10.5, 16 and 21.5 mm, each 5 mm high, end at
    // 26.5, inside the 27 mm band.
    b = bant(BantTuru::AnaVeri, QStringLiteral("MasterData1"), 27, Y);
    b.nesneler << M(0, 0, g / 2, 5, QStringLiteral("Belge Kodu : ") + alan(Y, QStringLiteral("ALAN1"))).punto(8).dikeyOrta()
               << M(g / 2, 0, g / 2, 5, QStringLiteral("Cari No : ") + alan(Y, QStringLiteral("ALAN3"))).punto(8).sag().dikeyOrta()
               << M(0, 5, 14, 5, QStringLiteral("Sayın :")).punto(8).dikeyOrta()
               << M(14, 5, g - 14, 5, alan(Y, QStringLiteral("ALAN2"))).punto(8).kalin().dikeyOrta().uzar()
               << M(0, 10.5, 40, 5, QStringLiteral("Tahsilat Tipi : ") + alan(Y, QStringLiteral("ALAN6"))).punto(8).dikeyOrta()
               << M(40, 10.5, g - 40, 5, alan(Y, QStringLiteral("ALAN9"))).punto(8).kalin().sag().dikeyOrta()
               << M(0, 16, g, 5, QStringLiteral("TAHSİLAT TUTAR : ") + alan(Y, QStringLiteral("ALAN5"))).punto(9).kalin().sag().dikeyOrta().bicim(QStringLiteral("%2.2n"))
               << M(0, 21.5, g, 5, QStringLiteral("GÜNCEL BAKİYE : ") + alan(Y, QStringLiteral("ALAN8"))).punto(9).kalin().sag().dikeyOrta().bicim(QStringLiteral("%2.2n"));
    y.bantlar << b;

    // Footer rows stack to 24.5 + 4 = 28.5 mm, the band's height; the rule at 15.5 separates the
    // contact lines from the small print.
    b = bant(BantTuru::SayfaAltligi, QStringLiteral("PageFooter1"), 28.5);
    b.nesneler << M(0, 0, g, 5, alan(Uretici, QStringLiteral("TelefonNumarasi"))).punto(9).orta().dikeyOrta()
               << M(0, 5, g, 5, QStringLiteral("BİZİ TERCİH ETTİĞİNZ İÇİN TEŞEKKÜRLER")).punto(8).orta().dikeyOrta().uzar()
               << M(0, 10, g, 5, QStringLiteral("*** MALİ DEĞERİ YOKTUR ***")).punto(8).orta().dikeyOrta().uzar()
               << cizgi(0, 15.5, g, 0)
               << M(0, 16.5, 45, 4, QStringLiteral("POS")).punto(6)
               << M(0, 20.5, 45, 4, QStringLiteral("Hayatı Kolaylaştırır..")).punto(6)
               << M(0, 24.5, 45, 4, QStringLiteral("www.kasavero.example")).punto(6);
    y.bantlar << b;
    return adlandir(y);
}

// Title band of the statement and of the collection-payment report.
Bant cariBaslik(const QString &baslik, const QString &musteriAlani)
{
    // 32 mm band: producer name 0–12, caption 12–22, customer row 24–31; the Date and Time texts
    // sit over the top-left corner of the silver bar.
    Bant b = bant(BantTuru::RaporBasligi, QStringLiteral("ReportTitle1"), 32);
    b.nesneler << M(0, 0, 190, 12, alan(Uretici, QStringLiteral("UreticiAdi"))).punto(22).orta().dikeyOrta().dolgu(Gumus)
               << M(0, 12, 190, 10, baslik).punto(17).orta().dikeyOrta().dolgu(AcikGri)
               << M(1, 0.5, 30, 4, QStringLiteral("[Date]")).punto(8)
               << M(1, 4.5, 30, 4, QStringLiteral("[Time]")).punto(8).bicim(QStringLiteral("hh:mm"))
               << M(0, 24, 38, 7, QStringLiteral("Müşteri Adı :")).punto(12).kalin().dikeyOrta()
               << M(38, 24, 152, 7, musteriAlani).punto(12).kalin().dikeyOrta();
    return b;
}

// One table column: width in mm, caption, field name, font size, whether it is an amount formatted
// with two decimals, and alignment.
struct Sutun {
    double genislik;
    QString baslik;
    QString alan;
    double punto;
    bool tutar;
    YatayHiza hiza;
};

// Captions, data cells and footer sums of a framed table; `sonToplam` is the expression under
// the last column.
void cariTablo(Yerlesim &y, const QString &veri, const QList<Sutun> &sutunlar, const QStringList &toplanacak,
               const QString &sonToplam)
{
    // Columns are laid left to right from x = 0. Each adds a caption to the page header and a cell
    // to the data band, and a sum cell to the footer when it is summed or is the last column.
    Bant ust = bant(BantTuru::SayfaBasligi, QStringLiteral("PageHeader1"), 16);
    Bant veriBandi = bant(BantTuru::AnaVeri, QStringLiteral("MasterData1"), 5, veri);
    Bant alt = bant(BantTuru::Altlik, QStringLiteral("Footer1"), 6);
    double x = 0;
    // -1 marks that the TOPLAM label has not been placed yet.
    double toplamBasi = -1;
    for (const Sutun &s : sutunlar) {
        ust.nesneler << M(x, 0, s.genislik, 16, s.baslik).punto(10).kalin().orta().dikeyOrta().cerceveli().dolgu(AcikGri);
        M hucre(x, 0, s.genislik, 5, alan(veri, s.alan));
        hucre.punto(s.punto).dikeyOrta().cerceveli().bantaUzar();
        if (s.hiza == YatayHiza::Orta)
            hucre.orta();
        else if (s.hiza == YatayHiza::Sag)
            hucre.sag();
        if (s.tutar)
            hucre.bicim(QStringLiteral("%2.2n"));
        veriBandi.nesneler << hucre;
        const qsizetype t = toplanacak.indexOf(s.alan);
        // The last column is identified by its address in the list.
        const bool son = &s == &sutunlar.last();
        if (t >= 0 || son) {
            // The label spans every column before the first summed one, e.g. 30 + 21 + 29 = 80 mm
            // in the statement.
            if (toplamBasi < 0) {
                alt.nesneler << M(0, 0, x, 6, QStringLiteral("TOPLAM :")).punto(10).kalin().sag().dikeyOrta().cerceveli();
                toplamBasi = x;
            }
            // The last column gets sonToplam unless it is itself in toplanacak; e.g. the
            // statement's Bakiye column shows the Borc sum minus the Alacak sum.
            const QString ifade = son && t < 0 ? sonToplam : toplam(veri, s.alan);
            alt.nesneler << M(x, 0, s.genislik, 6, QLatin1Char('[') + ifade + QLatin1Char(']'))
                                .punto(9).kalin().sag().dikeyOrta().cerceveli().bicim(QStringLiteral("%2.2n"));
        }
        x += s.genislik;
    }
    Bant sayfaAlti = bant(BantTuru::SayfaAltligi, QStringLiteral("PageFooter1"), 7);
    // Page number right-aligned in 150–190 mm, the end of the A4 inner width.
    sayfaAlti.nesneler << M(150, 1, 40, 5, QStringLiteral("[Page]")).punto(9).sag().dikeyOrta();
    y.bantlar << ust << veriBandi << alt << sayfaAlti;
}

} // namespace

Yerlesim SiparisFormu()
{
    // A 210 × 148 mm page with 5 mm margins leaves 200 mm, so copies at x 0 and 105 each take 95
    // mm with a 10 mm gap between them.
    Yerlesim y;
    y.ad = QStringLiteral("SİPARİŞ FORMU");
    y.sayfa.genislik = 210;
    y.sayfa.yukseklik = 148;
    y.sayfa.yon = Yon::Yatay;
    y.sayfa.sol = y.sayfa.ust = y.sayfa.sag = y.sayfa.alt = 5;
    y.veriKumeleri = {QStringLiteral("TABLO3"), Uretici};
    // The 54 mm header fits the last row of each copy, which ends at 44 + 9 = 53 mm.
    Bant ust = bant(BantTuru::SayfaBasligi, QStringLiteral("PageHeader1"), 54);
    Bant alt = bant(BantTuru::SayfaAltligi, QStringLiteral("PageFooter1"), 32);
    // Two copies side by side on one sheet: one for the shop, one for the customer.
    siparisKopyasi(0, ust, alt);
    siparisKopyasi(105, ust, alt);
    y.bantlar << ust << alt;
    return adlandir(y);
}

Yerlesim TahsilatDekontu()
{
    return dekont(QStringLiteral("TAHSİLAT DEKONTU"));
}

Yerlesim OdemeDekontu()
{
    return dekont(QStringLiteral("ÖDEME DEKONTU"));
}

Yerlesim GunSonu()
{
    const QString G = QStringLiteral("frxDBDataset1");
    Yerlesim y;
    y.ad = QStringLiteral("GÜN SONU RAPORU");
    y.sayfa.genislik = 80;
    y.sayfa.yukseklik = 140;
    y.sayfa.sol = 3;
    y.sayfa.sag = y.sayfa.ust = y.sayfa.alt = 5;
    y.sayfa.sonsuzYukseklik = true;
    y.veriKumeleri = {G};
    const double g = y.sayfa.icGenislik();   // 72
    Bant ust = bant(BantTuru::SayfaBasligi, QStringLiteral("PageHeader1"), 56);
    ust.nesneler << M(0, 0, g, 8, alan(G, QStringLiteral("KULLANICI"))).punto(14).kalin().orta().dikeyOrta().uzar();
    const QList<QPair<QString, QString>> satirlar = {
        {QStringLiteral("TOPLAM İŞLEM TUTARI (CİRO) :"), QStringLiteral("CIRO")},
        {QStringLiteral("TOP. FİŞ (İŞLEM) SAYISI :"), QStringLiteral("SATISSAYISI")},
        {QStringLiteral("TOPLAM AÇIK HESAP :"), QStringLiteral("BORCLUSATIS")},
        {QStringLiteral("Toplam İndirim :"), QStringLiteral("INDIRIM")},
        {QStringLiteral("Toplam Masraf/Gider :"), QStringLiteral("MASRAFLAR")},
        {QStringLiteral("Toplam Nakit :"), QStringLiteral("TAHSILATNAKIT")},
        {QStringLiteral("Toplam Kredi Kartı :"), QStringLiteral("TAHSILATKART")},
        {QStringLiteral("Toplam Havale/EFT :"), QStringLiteral("TAHSILATCEK")},
        {QStringLiteral("Toplam Diğer :"), QStringLiteral("ODEMENAKIT")},
    };
    // Rows start below the 8 mm user line and step 5 mm, so nine rows end at 9 + 45 = 54 mm,
    // inside the 56 mm header; the label takes 0–53 and the value 53–72.
    double yy = 9;
    for (const auto &[baslik, alanAdi] : satirlar) {
        M deger(53, yy, g - 53, 5, alan(G, alanAdi));
        deger.punto(7).kalin().sag().dikeyOrta();
        // Every value except the sale count gets money formatting.
        if (alanAdi != u"SATISSAYISI")
            deger.bicim(QStringLiteral("%2.2n"));
        ust.nesneler << M(0, yy, 53, 5, baslik).punto(8).kalin().sag().dikeyOrta() << deger;
        yy += 5;
    }
    Bant alt = bant(BantTuru::SayfaAltligi, QStringLiteral("PageFooter1"), 5);
    alt.nesneler << M(0, 0, g, 5, alan(G, QStringLiteral("DETAYLITARIH"))).punto(7).kalin().sag().dikeyOrta();
    y.bantlar << ust << alt;
    return adlandir(y);
}

Yerlesim GiderlerListesi()
{
    const QString V = QStringLiteral("frxDBMASRAFGIDERLERI");
    Yerlesim y;
    y.ad = QStringLiteral("GİDERLER LİSTESİ");
    y.sayfa = a4();
    y.veriKumeleri = {V};

    Bant b = bant(BantTuru::RaporBasligi, QStringLiteral("ReportTitle1"), 10);
    b.nesneler << M(0, 0, 190, 8, QStringLiteral("GİDERLER LİSTESİ")).punto(12).kalin().renk(Qt::white).dolgu(Gri).orta().dikeyOrta();
    y.bantlar << b;

    b = bant(BantTuru::SayfaBasligi, QStringLiteral("PageHeader1"), 11);
    // An empty grey memo lies behind the captions to shade the whole header row.
    b.nesneler << M(0, 0, 190, 10, QString()).dolgu(AcikGri);
    // Widths 30 + 60 + 70 + 30 = 190 fill the inner width; the data cells below use the same x
    // positions.
    const QList<QPair<double, QString>> basliklar = {
        {30, QStringLiteral("GİDER\nTARİH")},
        {60, QStringLiteral("GİDERİN NE OLDUĞU")},
        {70, QStringLiteral("GİDER NOTU")},
        {30, QStringLiteral("TUTAR")},
    };
    double x = 0;
    for (const auto &[g, metin] : basliklar) {
        b.nesneler << M(x, 0, g, 10, metin).punto(9).kalin().renk(Bordo).orta().dikeyOrta();
        x += g;
    }
    b.nesneler << cizgi(0, 10, 190, 0, 0.4);
    y.bantlar << b;

    b = bant(BantTuru::AnaVeri, QStringLiteral("MasterData1"), 5, V);
    b.nesneler << M(0, 0, 30, 5, alan(V, QStringLiteral("Tarih"))).punto(7).dikeyOrta().cerceveli().bantaUzar()
               << M(30, 0, 60, 5, alan(V, QStringLiteral("GiderAdi"))).punto(7).dikeyOrta().cerceveli().bantaUzar()
               << M(90, 0, 70, 5, alan(V, QStringLiteral("GiderAciklamasi"))).punto(7).orta().dikeyOrta().cerceveli().bantaUzar()
               << M(160, 0, 30, 5, alan(V, QStringLiteral("Miktar"))).punto(7).sag().dikeyOrta().cerceveli().bantaUzar().bicim(QStringLiteral("%2.2n"));
    y.bantlar << b;

    b = bant(BantTuru::Altlik, QStringLiteral("Footer1"), 7);
    // The total label sits over the note column, right-aligned, just left of the sum under TUTAR.
    b.nesneler << M(90, 0.5, 70, 6, QStringLiteral("TOPLAM TUTAR:")).punto(9).kalin().sag().dikeyOrta()
               << M(160, 0.5, 30, 6, QLatin1Char('[') + toplam(V, QStringLiteral("Miktar")) + QLatin1Char(']'))
                      .punto(8).kalin().sag().dikeyOrta().bicim(QStringLiteral("%2.2n"));
    y.bantlar << b;

    b = bant(BantTuru::SayfaAltligi, QStringLiteral("PageFooter1"), 7);
    b.nesneler << cizgi(0, 0, 190, 0)
               << M(0, 1, 80, 5, QStringLiteral("[Date] [Time]")).punto(8).dikeyOrta()
               << M(110, 1, 80, 5, QStringLiteral("* [Page#]")).punto(8).sag().dikeyOrta();
    y.bantlar << b;
    return adlandir(y);
}

Yerlesim MusteriBakiyeListesi()
{
    const QString V = QStringLiteral("frxDBDatasetMusteriler");
    Yerlesim y;
    y.ad = QStringLiteral("GENEL CARİ/MÜŞTERİ BAKİYE");
    y.sayfa = a4();
    y.veriKumeleri = {V, Uretici};

    Bant b = bant(BantTuru::RaporBasligi, QStringLiteral("ReportTitle1"), 25);
    b.nesneler << M(0, 0, 190, 12, alan(Uretici, QStringLiteral("UreticiAdi"))).punto(22).orta().dikeyOrta().dolgu(Gumus)
               << M(1, 0.5, 30, 4, QStringLiteral("[Date]")).punto(8)
               << M(1, 4.5, 30, 4, QStringLiteral("[Time]")).punto(8).bicim(QStringLiteral("hh:mm"))
               << M(0, 12, 190, 12, QStringLiteral("GENEL CARİ/MÜŞTERİ BAKİYE")).punto(22).orta().dikeyOrta().dolgu(AcikGri);
    y.bantlar << b;

    // Each entry carries its own x and builds both the header caption and the data cell.
    struct S { double x, g; QString baslik, alanAdi; YatayHiza hiza; };
    const QList<S> sutunlar = {
        {0, 12, QStringLiteral("S.N"), QString(), YatayHiza::Orta},
        {12, 55, QStringLiteral("Cari / Müşteri Adı"), QStringLiteral("AdiSoyadi"), YatayHiza::Sol},
        {67, 35, QStringLiteral("Telefon Numarası"), QStringLiteral("TelefonNumarasi"), YatayHiza::Sol},
        {102, 53, QStringLiteral("Adres"), QStringLiteral("FaturaAdresi"), YatayHiza::Orta},
        {155, 35, QStringLiteral("Güncel Bakiye"), QStringLiteral("ToplamBorc"), YatayHiza::Sag},
    };
    b = bant(BantTuru::SayfaBasligi, QStringLiteral("PageHeader1"), 8);
    Bant v = bant(BantTuru::AnaVeri, QStringLiteral("MasterData1"), 5.5, V);
    for (const S &s : sutunlar) {
        M baslik(s.x, 0, s.g, 7, s.baslik);
        baslik.punto(10).kalin().dikeyOrta().dolgu(AcikGri);
        // A column with no field shows [Line], as the S.N column does here.
        M hucre(s.x, 0, s.g, 5.5, s.alanAdi.isEmpty() ? QStringLiteral("[Line]") : alan(V, s.alanAdi));
        hucre.punto(9).dikeyOrta().bantaUzar();
        if (s.hiza == YatayHiza::Orta) {
            baslik.orta();
            hucre.orta();
        } else if (s.hiza == YatayHiza::Sag) {
            baslik.sag();
            // Only the right-aligned column, Güncel Bakiye, gets two-decimal formatting.
            hucre.sag().bicim(QStringLiteral("%2.2n"));
        }
        b.nesneler << baslik;
        v.nesneler << hucre;
    }
    b.nesneler << cizgi(0, 7.5, 190, 0, 0.4);
    y.bantlar << b << v;

    b = bant(BantTuru::Altlik, QStringLiteral("Footer1"), 8);
    b.nesneler << cizgi(0, 0.5, 190, 0, 0.4)
               << M(30, 1.5, 120, 6, QStringLiteral("TOPLAM CARİ/MÜŞTERİ GÜNCEL BAKİYE")).punto(10).kalin().sag().dikeyOrta()
               << M(150, 1.5, 5, 6, QStringLiteral(":")).punto(10).kalin().orta().dikeyOrta()
               << M(155, 1.5, 35, 6, QLatin1Char('[') + toplam(V, QStringLiteral("ToplamBorc")) + QLatin1Char(']'))
                      .punto(10).kalin().sag().dikeyOrta().bicim(QStringLiteral("%2.2n"));
    y.bantlar << b;

    b = bant(BantTuru::SayfaAltligi, QStringLiteral("PageFooter1"), 7);
    b.nesneler << M(150, 1, 40, 5, QStringLiteral("[Page#]")).punto(9).sag().dikeyOrta();
    y.bantlar << b;
    return adlandir(y);
}

Yerlesim CariHesapEkstresi()
{
    const QString V = QStringLiteral("frxDBDatasetcarihareketleri");
    Yerlesim y;
    y.ad = QStringLiteral("CARİ/MÜŞTERİ HESAP EKSTRESİ");
    y.sayfa = a4();
    y.veriKumeleri = {V, Uretici};
    y.bantlar << cariBaslik(y.ad, alan(V, QStringLiteral("MusteriAdi")));
    // Widths 30 + 21 + 29 + 28 + 31 + 23 + 28 = 190; three amount columns are summed, and Bakiye
    // shows the Borc sum minus the Alacak sum.
    cariTablo(y, V,
              {
                  {30, QStringLiteral("Tarih"), QStringLiteral("DetayliTarih"), 8, false, YatayHiza::Orta},
                  {21, QStringLiteral("İşlem Tipi"), QStringLiteral("islemTipi"), 8, false, YatayHiza::Sol},
                  {29, QStringLiteral("Açıklama"), QStringLiteral("Aciklama"), 7, false, YatayHiza::Sol},
                  {28, QStringLiteral("Tahsilat\n(Alınan Borç) \nTutar"), QStringLiteral("Alacak"), 8, true, YatayHiza::Sag},
                  {31, QStringLiteral("Ödeme \n(Verilen Alacak)\nTutar"), QStringLiteral("Borc"), 8, true, YatayHiza::Sag},
                  {23, QStringLiteral("İşlem\nTutar"), QStringLiteral("HizmetTutar"), 8, true, YatayHiza::Sag},
                  {28, QStringLiteral("Güncel Bakiye"), QStringLiteral("Bakiye"), 8, true, YatayHiza::Sag},
              },
              {QStringLiteral("Alacak"), QStringLiteral("Borc"), QStringLiteral("HizmetTutar")},
              toplam(V, QStringLiteral("Borc")) + QStringLiteral(" - ") + toplam(V, QStringLiteral("Alacak")));
    return adlandir(y);
}

Yerlesim CariFinans()
{
    const QString V = QStringLiteral("frxDBDatasetFinans");
    const QString Mu = QStringLiteral("frxDBDatasetMusteriler");
    Yerlesim y;
    y.ad = QStringLiteral("CARİ/MÜŞTERİ TAHSİLAT-ÖDEME RAPORU");
    y.sayfa = a4();
    y.veriKumeleri = {V, Mu, Uretici};
    // The customer name comes from the customer data set, while the table rows come from V; widths
    // 30 + 24 + 45 + 30 + 31 + 30 = 190.
    y.bantlar << cariBaslik(y.ad, alan(Mu, QStringLiteral("AdiSoyadi")));
    cariTablo(y, V,
              {
                  {30, QStringLiteral("Tarih"), QStringLiteral("Tarih"), 8, false, YatayHiza::Orta},
                  {24, QStringLiteral("İşlem Tipi"), QStringLiteral("islemTipi"), 8, false, YatayHiza::Sol},
                  {45, QStringLiteral("Açıklama"), QStringLiteral("Aciklama"), 7, false, YatayHiza::Sol},
                  {30, QStringLiteral("Tahsilat\n(Alınan Borç) \nTutar"), QStringLiteral("TahsilatMiktari"), 8, true, YatayHiza::Sag},
                  {31, QStringLiteral("Ödeme \n(Verilen Alacak)\nTutar"), QStringLiteral("OdemeMiktari"), 8, true, YatayHiza::Sag},
                  {30, QStringLiteral("Güncel Bakiye"), QStringLiteral("bakiye"), 8, true, YatayHiza::Sag},
              },
              {QStringLiteral("TahsilatMiktari"), QStringLiteral("OdemeMiktari")},
              toplam(V, QStringLiteral("OdemeMiktari")) + QStringLiteral(" - ") + toplam(V, QStringLiteral("TahsilatMiktari")));
    return adlandir(y);
}

QStringList adlar()
{
    // The names yerlesim accepts, in the order it tests them.
    return {QStringLiteral("frxUretimHizmetFormu"), QStringLiteral("frxUretimHizmetFormu2"),
            QStringLiteral("frxTAHSILAT"),          QStringLiteral("frxODEME"),
            QStringLiteral("frxReportGUNSONU"),     QStringLiteral("frxReportMASRAFGIDERLER"),
            QStringLiteral("frxReportMusteriler"),  QStringLiteral("frxCariHesapEkstresi"),
            QStringLiteral("frxCariFinans")};
}

// Exact, case-sensitive comparison; both order-form names give the same layout, and an unknown
// name gives nullopt.
std::optional<Yerlesim> yerlesim(const QString &raporAdi)
{
    if (raporAdi == u"frxUretimHizmetFormu" || raporAdi == u"frxUretimHizmetFormu2")
        return SiparisFormu();
    if (raporAdi == u"frxTAHSILAT")
        return TahsilatDekontu();
    if (raporAdi == u"frxODEME")
        return OdemeDekontu();
    if (raporAdi == u"frxReportGUNSONU")
        return GunSonu();
    if (raporAdi == u"frxReportMASRAFGIDERLER")
        return GiderlerListesi();
    if (raporAdi == u"frxReportMusteriler")
        return MusteriBakiyeListesi();
    if (raporAdi == u"frxCariHesapEkstresi")
        return CariHesapEkstresi();
    if (raporAdi == u"frxCariFinans")
        return CariFinans();
    return std::nullopt;
}

Rapor rapor(const QString &raporAdi)
{
    // An unknown name still yields a Rapor, over a default-constructed Yerlesim.
    return Rapor(raporAdi, yerlesim(raporAdi).value_or(Yerlesim()));
}

} // namespace kasa::rapor::yerlesik
