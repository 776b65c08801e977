/*
 * Converts a report layout (Yerlesim) to and from XML template text, and reads and writes it as
 * files. sablonMetni walks the layout with a QXmlStreamWriter and uses nesneYaz and the name
 * helpers for each object. sablonOku hands the text to a one-shot Okuyucu. Its attribute helpers
 * record only the first problem in m_hata, and once that is set every read loop stops. The file
 * functions wrap these with existence, size and error checks, and sablonYolu turns a bare template
 * name into a path in the current directory. The names written here must match the lists the
 * reader accepts.
 */
#include "report/sablon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace kasa::rapor {
namespace {

// Format number written into the root's surum attribute; the reader accepts 1 up to this value and
// refuses anything newer.
constexpr int Surum = 1;
// A receipt template is a few kilobytes; anything this large is not one of ours.
constexpr qint64 EnBuyukDosya = 16 * 1024 * 1024;

QString sayi(double d)
{
    return QString::number(d, 'g', 10);
}

// Opaque colours are written as #rrggbb and others as #aarrggbb, so the alpha survives; the reader
// parses both forms back with QColor::fromString.
QString renkMetni(const QColor &c)
{
    return c.alpha() == 255 ? c.name(QColor::HexRgb) : c.name(QColor::HexArgb);
}

// The returned names are the strings bantOku matches; the fallback after the switch covers values
// outside the enum and gives the reader's default band type.
const char *bantTuruAdi(BantTuru t)
{
    switch (t) {
    case BantTuru::RaporBasligi: return "raporBasligi";
    case BantTuru::SayfaBasligi: return "sayfaBasligi";
    case BantTuru::AnaVeri: return "anaVeri";
    case BantTuru::Altlik: return "altlik";
    case BantTuru::SayfaAltligi: return "sayfaAltligi";
    }
    return "anaVeri";
}

// Names are paired with the list in nesneOku; an out-of-range value falls back to the reader's
// default.
const char *yatayAdi(YatayHiza h)
{
    switch (h) {
    case YatayHiza::Sol: return "sol";
    case YatayHiza::Orta: return "orta";
    case YatayHiza::Sag: return "sag";
    }
    return "sol";
}

const char *dikeyAdi(DikeyHiza h)
{
    switch (h) {
    case DikeyHiza::Ust: return "ust";
    case DikeyHiza::Orta: return "orta";
    case DikeyHiza::Alt: return "alt";
    }
    return "ust";
}

// The stored names differ from the enumerator names ("metin" for MetneGore, "bant" for BantaGore);
// the reader's list uses the same pairs.
const char *uzamaAdi(Uzama u)
{
    switch (u) {
    case Uzama::Yok: return "yok";
    case Uzama::MetneGore: return "metin";
    case Uzama::BantaGore: return "bant";
    }
    return "yok";
}

// Frame bits become space-separated edge names in a fixed order, so left plus bottom gives "sol
// alt"; nesneOku splits on spaces and rebuilds the bits.
QString cerceveMetni(int c)
{
    QStringList s;
    if (c & CerceveSol) s << QStringLiteral("sol");
    if (c & CerceveUst) s << QStringLiteral("ust");
    if (c & CerceveSag) s << QStringLiteral("sag");
    if (c & CerceveAlt) s << QStringLiteral("alt");
    return s.join(u' ');
}

// Writes one object as an element named after its type. Every type gets a name, rectangle, colour
// and line thickness, and a line stops there. Images and text also get fill and frame. An image
// then ends with its bytes as base64 character data. Only text gets font, alignment, format,
// stretch and wrap attributes, with its text as the content.
void nesneYaz(QXmlStreamWriter &w, const Nesne &n)
{
    // Any type other than text or line is written as an image.
    const char *etiket = n.tur == NesneTuru::Metin ? "metin" : n.tur == NesneTuru::Cizgi ? "cizgi" : "resim";
    w.writeStartElement(QLatin1String(etiket));
    w.writeAttribute(QStringLiteral("ad"), n.ad);
    w.writeAttribute(QStringLiteral("x"), sayi(n.alan.x()));
    w.writeAttribute(QStringLiteral("y"), sayi(n.alan.y()));
    w.writeAttribute(QStringLiteral("genislik"), sayi(n.alan.width()));
    w.writeAttribute(QStringLiteral("yukseklik"), sayi(n.alan.height()));
    w.writeAttribute(QStringLiteral("renk"), renkMetni(n.renk));
    w.writeAttribute(QStringLiteral("kalinlik"), sayi(n.cizgiKalinligi));
    if (n.tur == NesneTuru::Cizgi) {
        w.writeEndElement();
        return;
    }
    // An invalid fill is left out, and the reader's default for a missing fill is an invalid
    // colour, so "no fill" survives the round trip.
    if (n.dolgu.isValid())
        w.writeAttribute(QStringLiteral("dolgu"), renkMetni(n.dolgu));
    // The frame colour is written only together with a frame; without one the reader falls back to
    // black.
    if (n.cerceve != CerceveYok) {
        w.writeAttribute(QStringLiteral("cerceve"), cerceveMetni(n.cerceve));
        w.writeAttribute(QStringLiteral("cerceveRengi"), renkMetni(n.cerceveRengi));
    }
    if (n.tur == NesneTuru::Resim) {
        w.writeCharacters(QString::fromLatin1(n.resim.toBase64()));
        w.writeEndElement();
        return;
    }
    w.writeAttribute(QStringLiteral("yaziTipi"), n.yaziTipi);
    w.writeAttribute(QStringLiteral("punto"), sayi(n.punto));
    w.writeAttribute(QStringLiteral("kalin"), n.kalin ? QStringLiteral("1") : QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("yatay"), QLatin1String(yatayAdi(n.yatay)));
    w.writeAttribute(QStringLiteral("dikey"), QLatin1String(dikeyAdi(n.dikey)));
    // An empty format is omitted, and the reader reads the missing attribute back as an empty
    // string.
    if (!n.bicim.isEmpty())
        w.writeAttribute(QStringLiteral("bicim"), n.bicim);
    w.writeAttribute(QStringLiteral("uzama"), QLatin1String(uzamaAdi(n.uzama)));
    w.writeAttribute(QStringLiteral("kaydir"), n.kaydir ? QStringLiteral("1") : QStringLiteral("0"));
    // Text goes out as character data, escaped by the writer, and the reader keeps it verbatim,
    // whitespace included.
    w.writeCharacters(n.metin);
    w.writeEndElement();
}

// Reading: every problem stops the read with a message naming the line.
class Okuyucu {
public:
    // A reader serves one oku call, because m_hata is never reset.
    explicit Okuyucu(const QByteArray &metin) : r(metin) {}

    // Reads the root <rapor> and checks its version, then takes its children in any order: sayfa,
    // veri and bant, refusing anything else. It returns the layout only if no problem was found,
    // the document is well formed to its end and a page element appeared.
    std::optional<Yerlesim> oku(QString *hata)
    {
        Yerlesim y;
        // Cleared so that the result holds only the bands read from the file.
        y.bantlar.clear();
        if (!r.readNextStartElement())
            return hataVer(hata, QStringLiteral("boş ya da XML olmayan dosya"));
        if (r.name() != QStringLiteral("rapor"))
            return hataVer(hata, QStringLiteral("<rapor> öğesi bekleniyordu, <%1> bulundu").arg(r.name()));
        // toInt gives 0 for a missing or non-numeric attribute, so both fail the range check
        // below; surum="2" is refused while Surum is 1.
        const int surum = r.attributes().value(QStringLiteral("surum")).toInt();
        if (surum < 1 || surum > Surum)
            return hataVer(hata, QStringLiteral("desteklenmeyen şablon sürümü \"%1\"")
                                     .arg(r.attributes().value(QStringLiteral("surum"))));
        y.ad = r.attributes().value(QStringLiteral("ad")).toString();
        bool sayfaVar = false;
        // Each helper that finds a problem sets m_hata, which ends this loop after the current
        // child; readNextStartElement returns false at </rapor> or on a reader error.
        while (m_hata.isEmpty() && r.readNextStartElement()) {
            if (r.name() == QStringLiteral("sayfa")) {
                // A second <sayfa> overwrites the settings of the first.
                sayfaOku(y.sayfa);
                sayfaVar = true;
            } else if (r.name() == QStringLiteral("veri")) {
                // A dataset entry needs only its name, and anything inside the element is skipped.
                // Duplicate names are kept as separate entries.
                y.veriKumeleri.append(metinOzellik(QStringLiteral("ad"), true));
                r.skipCurrentElement();
            } else if (r.name() == QStringLiteral("bant")) {
                y.bantlar.append(bantOku());
            } else {
                m_hata = QStringLiteral("bilinmeyen öğe <%1>").arg(r.name());
            }
        }
        // Stream errors such as malformed XML are reported only if no earlier problem was
        // recorded.
        if (m_hata.isEmpty() && r.hasError())
            m_hata = r.errorString();
        if (m_hata.isEmpty()) {
            // Nothing may follow the root element.
            while (!r.atEnd() && !r.hasError())
                r.readNext();
            // Reading on to the end lets the stream report extra content after the root; a
            // premature-end error is not counted as a problem here.
            if (r.hasError() && r.error() != QXmlStreamReader::PrematureEndOfDocumentError)
                m_hata = r.errorString();
        }
        // Bands and datasets are optional, but the page is not.
        if (m_hata.isEmpty() && !sayfaVar)
            m_hata = QStringLiteral("<sayfa> öğesi yok");
        if (!m_hata.isEmpty())
            return hataVer(hata, m_hata);
        return y;
    }

private:
    QXmlStreamReader r;
    QString m_hata;

    // Prefixes the reason with the reader's current line. Reading stops at the first error, so
    // that line is at or near the offending element. hata may be null. The function always returns
    // nullopt, so callers can return its result directly.
    std::optional<Yerlesim> hataVer(QString *hata, const QString &neden)
    {
        if (hata)
            *hata = QStringLiteral("satır %1: %2").arg(r.lineNumber()).arg(neden);
        return std::nullopt;
    }

    // Keeps only the first problem. Checks that still run after a failure, where the helpers
    // return defaults, do not overwrite the message.
    void hataKoy(const QString &h)
    {
        if (m_hata.isEmpty())
            m_hata = h;
    }

    // Returns the attribute text, or an empty string when it is missing; a missing attribute is a
    // problem only when gerekli is set.
    QString metinOzellik(const QString &ad, bool gerekli = false)
    {
        if (gerekli && !r.attributes().hasAttribute(ad))
            hataKoy(QStringLiteral("<%1> öğesinde \"%2\" eksik").arg(r.name(), ad));
        return r.attributes().value(ad).toString();
    }

    // A missing optional attribute gives the default. A present value must parse as a number
    // within [enAz, enCok]; the negated comparison also rejects NaN, which fails both tests. For
    // example, yukseklik="6000" on a page is outside 10..5000, so the problem is recorded and 297
    // is returned.
    double sayiOzellik(const QString &ad, double varsayilan, bool gerekli = false, double enAz = -1e6,
                       double enCok = 1e6)
    {
        if (!r.attributes().hasAttribute(ad)) {
            if (gerekli)
                hataKoy(QStringLiteral("<%1> öğesinde \"%2\" eksik").arg(r.name(), ad));
            return varsayilan;
        }
        bool ok = false;
        const double d = r.attributes().value(ad).toDouble(&ok);
        if (!ok || !(d >= enAz && d <= enCok)) {
            hataKoy(QStringLiteral("<%1> öğesinde \"%2\" geçersiz: \"%3\"")
                        .arg(r.name(), ad, r.attributes().value(ad)));
            return varsayilan;
        }
        return d;
    }

    // Only the exact texts "1" and "0" count; "true" or "yes" is a problem, and a missing
    // attribute gives the default.
    bool mantikOzellik(const QString &ad, bool varsayilan)
    {
        if (!r.attributes().hasAttribute(ad))
            return varsayilan;
        const auto v = r.attributes().value(ad);
        if (v == QStringLiteral("1"))
            return true;
        if (v == QStringLiteral("0"))
            return false;
        hataKoy(QStringLiteral("<%1> öğesinde \"%2\" 0 ya da 1 olmalı").arg(r.name(), ad));
        return varsayilan;
    }

    // A missing attribute gives the default; a present value must parse to a valid colour.
    QColor renkOzellik(const QString &ad, const QColor &varsayilan)
    {
        if (!r.attributes().hasAttribute(ad))
            return varsayilan;
        const QColor c = QColor::fromString(r.attributes().value(ad));
        if (!c.isValid()) {
            hataKoy(QStringLiteral("<%1> öğesinde \"%2\" geçersiz renk").arg(r.name(), ad));
            return varsayilan;
        }
        return c;
    }

    // Matches the attribute exactly and case-sensitively against the given name/value pairs. A
    // missing attribute gives the default, and an unmatched one is a problem.
    template <typename E>
    E secimOzellik(const QString &ad, E varsayilan, std::initializer_list<std::pair<const char *, E>> secenekler)
    {
        if (!r.attributes().hasAttribute(ad))
            return varsayilan;
        const auto v = r.attributes().value(ad);
        for (const auto &[metin, deger] : secenekler)
            if (v == QLatin1String(metin))
                return deger;
        hataKoy(QStringLiteral("<%1> öğesinde \"%2\" geçersiz: \"%3\"").arg(r.name(), ad, v));
        return varsayilan;
    }

    // Width and height are required and must lie in 10..5000; margins default to 10 and must lie
    // in 0..1000.
    void sayfaOku(SayfaAyari &s)
    {
        s.genislik = sayiOzellik(QStringLiteral("genislik"), 210, true, 10, 5000);
        s.yukseklik = sayiOzellik(QStringLiteral("yukseklik"), 297, true, 10, 5000);
        s.yon = secimOzellik<Yon>(QStringLiteral("yon"), Yon::Dikey, {{"dikey", Yon::Dikey}, {"yatay", Yon::Yatay}});
        s.sol = sayiOzellik(QStringLiteral("sol"), 10, false, 0, 1000);
        s.ust = sayiOzellik(QStringLiteral("ust"), 10, false, 0, 1000);
        s.sag = sayiOzellik(QStringLiteral("sag"), 10, false, 0, 1000);
        s.alt = sayiOzellik(QStringLiteral("alt"), 10, false, 0, 1000);
        s.sonsuzYukseklik = mantikOzellik(QStringLiteral("sonsuzYukseklik"), false);
        s.yazici = metinOzellik(QStringLiteral("yazici"));
        // Checked only when the numbers read are real, not defaults left by an earlier error.
        // Width 80 with left and right margins of 40 each leaves no printable width (80 >= 80) and
        // is refused.
        if (m_hata.isEmpty() && (s.sol + s.sag >= s.genislik || s.ust + s.alt >= s.yukseklik))
            hataKoy(QStringLiteral("kenar boşlukları sayfadan büyük"));
        // Anything inside <sayfa> is ignored.
        r.skipCurrentElement();
    }

    // Reads one band's attributes, then each child object up to </bant>.
    Bant bantOku()
    {
        Bant b;
        b.tur = secimOzellik<BantTuru>(QStringLiteral("tur"), BantTuru::AnaVeri,
                                       {{"raporBasligi", BantTuru::RaporBasligi},
                                        {"sayfaBasligi", BantTuru::SayfaBasligi},
                                        {"anaVeri", BantTuru::AnaVeri},
                                        {"altlik", BantTuru::Altlik},
                                        {"sayfaAltligi", BantTuru::SayfaAltligi}});
        // The type has a default above, but a band without a type is still refused.
        if (!r.attributes().hasAttribute(QStringLiteral("tur")))
            hataKoy(QStringLiteral("<bant> öğesinde \"tur\" eksik"));
        b.ad = metinOzellik(QStringLiteral("ad"));
        b.yukseklik = sayiOzellik(QStringLiteral("yukseklik"), 10, true, 0, 5000);
        b.veriKumesi = metinOzellik(QStringLiteral("veri"));
        // nesneOku consumes each object element through its end tag, so the next call lands on the
        // next sibling or returns false at </bant>.
        while (m_hata.isEmpty() && r.readNextStartElement()) {
            Nesne n;
            if (r.name() == QStringLiteral("metin"))
                n.tur = NesneTuru::Metin;
            else if (r.name() == QStringLiteral("cizgi"))
                n.tur = NesneTuru::Cizgi;
            else if (r.name() == QStringLiteral("resim"))
                n.tur = NesneTuru::Resim;
            else {
                hataKoy(QStringLiteral("bilinmeyen öğe <%1>").arg(r.name()));
                // Stops this band; the recorded error also ends the loop in oku.
                break;
            }
            nesneOku(n);
            b.nesneler.append(std::move(n));
        }
        return b;
    }

    // Reads the attributes shared by all types, then the text-only ones, then the element's
    // content. Line and image objects keep the struct's defaults for the text fields.
    void nesneOku(Nesne &n)
    {
        n.ad = metinOzellik(QStringLiteral("ad"));
        // Position is required and limited only to ±1e6; size is required and limited to 0..5000.
        n.alan = QRectF(sayiOzellik(QStringLiteral("x"), 0, true), sayiOzellik(QStringLiteral("y"), 0, true),
                        sayiOzellik(QStringLiteral("genislik"), 0, true, 0, 5000), sayiOzellik(QStringLiteral("yukseklik"), 0, true, 0, 5000));
        n.renk = renkOzellik(QStringLiteral("renk"), Qt::black);
        n.cizgiKalinligi = sayiOzellik(QStringLiteral("kalinlik"), 0.2, false, 0, 50);
        // A missing fill stays an invalid colour, meaning no fill, which is the case nesneYaz
        // omits.
        n.dolgu = renkOzellik(QStringLiteral("dolgu"), QColor());
        int c = CerceveYok;
        // A missing or empty frame attribute gives no edges. Each space-separated name sets one
        // bit, so duplicates are harmless.
        for (const auto &parca : r.attributes().value(QStringLiteral("cerceve")).split(u' ', Qt::SkipEmptyParts)) {
            if (parca == QStringLiteral("sol")) c |= CerceveSol;
            else if (parca == QStringLiteral("ust")) c |= CerceveUst;
            else if (parca == QStringLiteral("sag")) c |= CerceveSag;
            else if (parca == QStringLiteral("alt")) c |= CerceveAlt;
            else hataKoy(QStringLiteral("bilinmeyen çerçeve kenarı \"%1\"").arg(parca));
        }
        n.cerceve = c;
        n.cerceveRengi = renkOzellik(QStringLiteral("cerceveRengi"), Qt::black);
        if (n.tur == NesneTuru::Metin) {
            // Arial is used only when the attribute is absent; a present but empty font name stays
            // empty.
            n.yaziTipi = r.attributes().hasAttribute(QStringLiteral("yaziTipi")) ? metinOzellik(QStringLiteral("yaziTipi"))
                                                                    : QStringLiteral("Arial");
            n.punto = sayiOzellik(QStringLiteral("punto"), 10, false, 1, 500);
            n.kalin = mantikOzellik(QStringLiteral("kalin"), false);
            n.yatay = secimOzellik<YatayHiza>(QStringLiteral("yatay"), YatayHiza::Sol,
                                              {{"sol", YatayHiza::Sol}, {"orta", YatayHiza::Orta}, {"sag", YatayHiza::Sag}});
            n.dikey = secimOzellik<DikeyHiza>(QStringLiteral("dikey"), DikeyHiza::Ust,
                                              {{"ust", DikeyHiza::Ust}, {"orta", DikeyHiza::Orta}, {"alt", DikeyHiza::Alt}});
            n.bicim = metinOzellik(QStringLiteral("bicim"));
            n.uzama = secimOzellik<Uzama>(QStringLiteral("uzama"), Uzama::Yok,
                                          {{"yok", Uzama::Yok}, {"metin", Uzama::MetneGore}, {"bant", Uzama::BantaGore}});
            // Wrapping is on when the attribute is absent.
            n.kaydir = mantikOzellik(QStringLiteral("kaydir"), true);
        }
        // With an error already set, the element content is not consumed, since the enclosing
        // loops stop anyway.
        if (!m_hata.isEmpty())
            return;
        // Reads up to the element's end tag, so the next read starts after this object; a nested
        // element is an error.
        const QString icerik = r.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (r.hasError()) {
            hataKoy(r.errorString());
            return;
        }
        // The content is kept verbatim for text, decoded for images and discarded for lines.
        if (n.tur == NesneTuru::Metin) {
            n.metin = icerik;
        } else if (n.tur == NesneTuru::Resim) {
            // Whitespace around the data, such as indentation, is trimmed. Any other character
            // outside the base64 alphabet aborts decoding and fails the read.
            const auto sonuc = QByteArray::fromBase64Encoding(icerik.trimmed().toLatin1(),
                                                              QByteArray::AbortOnBase64DecodingErrors);
            if (!sonuc)
                hataKoy(QStringLiteral("resim verisi bozuk"));
            else
                n.resim = *sonuc;
        }
    }
};

} // namespace

// Builds the whole template in memory, indented one space per level. The root carries the current
// Surum, and its children come in the order page, datasets, bands. Every page attribute is
// written, so the reader never falls back to its page defaults for a saved file.
QByteArray sablonMetni(const Yerlesim &y)
{
    QByteArray metin;
    QXmlStreamWriter w(&metin);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeComment(QStringLiteral(" KASAVERO rapor şablonu; biçimi SABLON.md anlatır "));
    w.writeStartElement(QStringLiteral("rapor"));
    w.writeAttribute(QStringLiteral("surum"), QString::number(Surum));
    w.writeAttribute(QStringLiteral("ad"), y.ad);
    const SayfaAyari &s = y.sayfa;
    w.writeStartElement(QStringLiteral("sayfa"));
    w.writeAttribute(QStringLiteral("genislik"), sayi(s.genislik));
    w.writeAttribute(QStringLiteral("yukseklik"), sayi(s.yukseklik));
    w.writeAttribute(QStringLiteral("yon"), s.yon == Yon::Yatay ? QStringLiteral("yatay") : QStringLiteral("dikey"));
    w.writeAttribute(QStringLiteral("sol"), sayi(s.sol));
    w.writeAttribute(QStringLiteral("ust"), sayi(s.ust));
    w.writeAttribute(QStringLiteral("sag"), sayi(s.sag));
    w.writeAttribute(QStringLiteral("alt"), sayi(s.alt));
    w.writeAttribute(QStringLiteral("sonsuzYukseklik"), s.sonsuzYukseklik ? QStringLiteral("1") : QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("yazici"), s.yazici);
    w.writeEndElement();
    for (const QString &v : y.veriKumeleri) {
        w.writeStartElement(QStringLiteral("veri"));
        w.writeAttribute(QStringLiteral("ad"), v);
        w.writeEndElement();
    }
    for (const Bant &b : y.bantlar) {
        w.writeStartElement(QStringLiteral("bant"));
        w.writeAttribute(QStringLiteral("tur"), QLatin1String(bantTuruAdi(b.tur)));
        w.writeAttribute(QStringLiteral("ad"), b.ad);
        w.writeAttribute(QStringLiteral("yukseklik"), sayi(b.yukseklik));
        // An empty dataset name is omitted, and the reader reads it back as empty.
        if (!b.veriKumesi.isEmpty())
            w.writeAttribute(QStringLiteral("veri"), b.veriKumesi);
        for (const Nesne &n : b.nesneler)
            nesneYaz(w, n);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return metin;
}

// Each call uses a fresh Okuyucu, because its first-error state is never reset.
std::optional<Yerlesim> sablonOku(const QByteArray &metin, QString *hata)
{
    return Okuyucu(metin).oku(hata);
}

// Never returns AdGecersiz; that outcome belongs to callers that resolve names with sablonYolu.
// hedef is written only on success, and it may be null to just check a file.
SablonSonucu sablonDosyasiOku(const QString &yol, Yerlesim *hedef)
{
    const QFileInfo bilgi(yol);
    // A missing file gets no message, since DosyaYok is the quiet case.
    if (!bilgi.exists())
        return {SablonSonucu::Durum::DosyaYok, QString()};
    auto okunamadi = [&](const QString &neden) {
        return SablonSonucu{SablonSonucu::Durum::Okunamadi,
                            QStringLiteral("Şablon okunamadı (%1): %2").arg(yol, neden)};
    };
    if (!bilgi.isFile())
        return okunamadi(QStringLiteral("bir dosya değil"));
    // Checked before opening, so an oversized file is never loaded.
    if (bilgi.size() > EnBuyukDosya)
        return okunamadi(QStringLiteral("dosya çok büyük"));
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return okunamadi(f.errorString());
    const QByteArray icerik = f.readAll();
    // readAll can stop partway on an I/O error, and the device error reveals that.
    if (f.error() != QFileDevice::NoError)
        return okunamadi(f.errorString());
    QString neden;
    std::optional<Yerlesim> y = sablonOku(icerik, &neden);
    if (!y)
        return okunamadi(neden);
    // Moved in only after a complete, successful parse, so a failed read leaves the caller's
    // layout as it was.
    if (hedef)
        *hedef = std::move(*y);
    return {SablonSonucu::Durum::Yuklendi, QString()};
}

bool sablonDosyasiYaz(const Yerlesim &yerlesim, const QString &yol, QString *hata)
{
    // QSaveFile writes to a temporary file, and commit replaces the target only when every step
    // succeeded.
    QSaveFile f(yol);
    // Built before opening, so producing the text never touches the target.
    const QByteArray metin = sablonMetni(yerlesim);
    // A short write also counts as a failure; the message comes from the file's errorString at the
    // step that failed.
    if (!f.open(QIODevice::WriteOnly) || f.write(metin) != metin.size() || !f.commit()) {
        if (hata)
            *hata = QStringLiteral("Şablon kaydedilemedi (%1): %2").arg(yol, f.errorString());
        f.cancelWriting();
        return false;
    }
    return true;
}

// Refuses empty or blank names and any name holding a slash, a backslash or "..", which also rules
// out names such as "a..b.fr3". Otherwise it joins the name to the working directory as it is at
// call time. No extension is added.
QString sablonYolu(const QString &dosyaAdi, QString *hata)
{
    const QString &ad = dosyaAdi;
    if (ad.trimmed().isEmpty() || ad.contains(u'/') || ad.contains(u'\\') || ad.contains(QStringLiteral(".."))) {
        if (hata)
            *hata = QStringLiteral("Şablon adı geçersiz: \"%1\". Şablon, programın çalıştığı klasördeki "
                                   "bir dosyanın yalnızca adıyla belirtilmelidir.")
                        .arg(dosyaAdi);
        return QString();
    }
    return QDir::current().filePath(ad);
}

} // namespace kasa::rapor
