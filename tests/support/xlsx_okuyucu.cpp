/*
 * Reads the first sheet of an .xlsx archive back into an XlsxSayfa. zipAc unpacks every archive
 * entry by name. paylasilanMetinler and bicimKodlari turn sharedStrings.xml and styles.xml into
 * lists indexed by shared-string index and style index. xlsxOku then walks sheet1.xml with those
 * lists, recording column widths, each cell's style, number format and value. Any failure leaves
 * ok false with the reason in hata.
 */
#include "support/xlsx_okuyucu.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>
#include <zlib.h>

namespace kasa::test {
namespace {

// Reads four bytes at i, least significant first; i through i+3 must lie inside b.
quint32 u32(const QByteArray &b, qsizetype i)
{
    return quint32(quint8(b[i])) | quint32(quint8(b[i + 1])) << 8 | quint32(quint8(b[i + 2])) << 16
           | quint32(quint8(b[i + 3])) << 24;
}
quint16 u16(const QByteArray &b, qsizetype i) { return quint16(quint8(b[i]) | quint8(b[i + 1]) << 8); }

// The entries of a zip archive by name, inflated.
QMap<QString, QByteArray> zipAc(const QByteArray &z, QString *hata)
{
    QMap<QString, QByteArray> out;
    qsizetype eocd = -1;
    // Searches backward from the last place a 22-byte end record can start, so the signature
    // nearest the end wins; an input under 22 bytes skips the loop and reports "zip değil".
    for (qsizetype i = z.size() - 22; i >= 0; --i)
        if (u32(z, i) == 0x06054b50) {
            eocd = i;
            break;
        }
    if (eocd < 0) {
        *hata = QStringLiteral("zip değil");
        return out;
    }
    // The end record holds the entry count at +10 and the central directory's offset at +16.
    const int adet = u16(z, eocd + 10);
    qsizetype p = u32(z, eocd + 16);
    for (int n = 0; n < adet; ++n) {
        // A central header is at least 46 bytes; one that runs past the data or lacks its
        // signature fails the whole read with an empty map.
        if (p + 46 > z.size() || u32(z, p) != 0x02014b50) {
            *hata = QStringLiteral("bozuk merkez dizini");
            return {};
        }
        const int yontem = u16(z, p + 10);
        const quint32 sikisik = u32(z, p + 20), acik = u32(z, p + 24);
        const int adUz = u16(z, p + 28), ekUz = u16(z, p + 30), notUz = u16(z, p + 32);
        const quint32 yerel = u32(z, p + 42);
        const QString ad = QString::fromUtf8(z.mid(p + 46, adUz));
        // Data begins after the 30-byte local header and that header's own name and extra lengths,
        // read from the local header because its extra field can differ from the central one.
        const qsizetype veri = yerel + 30 + u16(z, yerel + 26) + u16(z, yerel + 28);
        const QByteArray ham = z.mid(veri, sikisik);
        // Method 0 is stored and copied as is; any other method is inflated as raw deflate
        // (negative window bits, no zlib header) into a buffer of the declared uncompressed size.
        if (yontem == 0) {
            out.insert(ad, ham);
        } else {
            QByteArray a(qsizetype(acik), Qt::Uninitialized);
            z_stream s{};
            inflateInit2(&s, -MAX_WBITS);
            s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(ham.constData()));
            s.avail_in = uInt(ham.size());
            s.next_out = reinterpret_cast<Bytef *>(a.data());
            s.avail_out = uInt(a.size());
            const int r = inflate(&s, Z_FINISH);
            inflateEnd(&s);
            // Only Z_STREAM_END counts: truncated data, or data needing more room than declared,
            // fails the whole read.
            if (r != Z_STREAM_END) {
                *hata = QStringLiteral("açılamadı: ") + ad;
                return {};
            }
            out.insert(ad, a);
        }
        // The next central header follows this one's name, extra field and comment.
        p += 46 + adUz + ekUz + notUz;
    }
    return out;
}

// Joins every <t> inside one <si>, so text split into runs reads back as one string; the list
// index is the number a t="s" cell holds. An absent part gives an empty list.
QStringList paylasilanMetinler(const QByteArray &xml)
{
    QStringList l;
    QXmlStreamReader x(xml);
    QString si;
    bool icinde = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("si")) {
            icinde = true;
            si.clear();
        } else if (x.isStartElement() && x.name() == QLatin1String("t") && icinde) {
            si += x.readElementText();
        } else if (x.isEndElement() && x.name() == QLatin1String("si")) {
            l << si;
            icinde = false;
        }
    }
    return l;
}

// Style index -> number format code.
QStringList bicimKodlari(const QByteArray &xml)
{
    // Each <xf> inside <cellXfs> adds one entry in order, so its position is a cell's s attribute.
    // Its numFmtId resolves to a <numFmt> seen earlier, else to built-in ids 0 to 4, else to "?"
    // plus the id, e.g. "?14".
    const QMap<int, QString> hazir{{0, QStringLiteral("General")}, {1, QStringLiteral("0")},
                                   {2, QStringLiteral("0.00")}, {3, QStringLiteral("#,##0")},
                                   {4, QStringLiteral("#,##0.00")}};
    QMap<int, QString> ozel;
    QStringList xf;
    QXmlStreamReader x(xml);
    bool hucreXf = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("numFmt"))
            ozel.insert(x.attributes().value(QLatin1String("numFmtId")).toInt(),
                        x.attributes().value(QLatin1String("formatCode")).toString());
        else if (x.isStartElement() && x.name() == QLatin1String("cellXfs"))
            hucreXf = true;
        else if (x.isEndElement() && x.name() == QLatin1String("cellXfs"))
            hucreXf = false;
        else if (x.isStartElement() && x.name() == QLatin1String("xf") && hucreXf) {
            const int id = x.attributes().value(QLatin1String("numFmtId")).toInt();
            xf << (ozel.contains(id) ? ozel.value(id) : hazir.value(id, QStringLiteral("?%1").arg(id)));
        }
    }
    return xf;
}

} // namespace

int XlsxSayfa::sonSatir() const
{
    int son = 0;
    // The row is the digits after the column letters, so "AB12" gives 12; a key of any other shape
    // counts as 0, and an empty sheet gives 0.
    static const QRegularExpression re(QStringLiteral("^[A-Z]+(\\d+)$"));
    for (auto it = hucreler.cbegin(); it != hucreler.cend(); ++it)
        son = qMax(son, re.match(it.key()).captured(1).toInt());
    return son;
}

XlsxSayfa xlsxOku(const QString &yol)
{
    XlsxSayfa s;
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) {
        s.hata = f.errorString();
        return s;
    }
    const auto girdiler = zipAc(f.readAll(), &s.hata);
    if (!s.hata.isEmpty())
        return s;
    // Only this part is read; when it is absent or empty, the read fails with "ilk sayfa yok".
    const QByteArray sayfa = girdiler.value(QStringLiteral("xl/worksheets/sheet1.xml"));
    if (sayfa.isEmpty()) {
        s.hata = QStringLiteral("ilk sayfa yok");
        return s;
    }
    // Absent shared strings or styles give empty lists, so shared text reads as empty and every
    // format as "General".
    const QStringList paylasilan = paylasilanMetinler(girdiler.value(QStringLiteral("xl/sharedStrings.xml")));
    const QStringList bicimler = bicimKodlari(girdiler.value(QStringLiteral("xl/styles.xml")));

    QXmlStreamReader x(sayfa);
    QString ref, tur;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == QLatin1String("col")) {
            // A <col> range gives the same width to every column from min to max, numbered from 1.
            const int min = x.attributes().value(QStringLiteral("min")).toInt();
            const int max = x.attributes().value(QStringLiteral("max")).toInt();
            const double w = x.attributes().value(QStringLiteral("width")).toDouble();
            for (int c = min; c <= max; ++c)
                s.genislikler.insert(c, w);
        } else if (x.name() == QLatin1String("c")) {
            // ref and tur hold until the next <c>, so the <v> or inline <t> that follows belongs
            // to this cell; a missing s means style 0, whose format is cellXfs entry 0.
            ref = x.attributes().value(QStringLiteral("r")).toString();
            tur = x.attributes().value(QStringLiteral("t")).toString();
            const int stil = x.attributes().value(QStringLiteral("s")).toInt();
            s.stiller.insert(ref, stil);
            s.bicimler.insert(ref, bicimler.value(stil, QStringLiteral("General")));
        } else if (x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            // t="s" looks up a shared string, t="str" keeps the text, and anything else, a missing
            // t or a boolean included, becomes a double.
            if (tur == QLatin1String("s"))
                s.hucreler.insert(ref, paylasilan.value(v.toInt()));
            else if (tur == QLatin1String("str"))
                s.hucreler.insert(ref, v);
            else
                s.hucreler.insert(ref, v.toDouble());
        } else if (x.name() == QLatin1String("t") && tur == QLatin1String("inlineStr")) {
            // Inline strings carry their text in <t>, not <v>, and only cells marked inlineStr
            // take it.
            s.hucreler.insert(ref, x.readElementText());
        }
    }
    // On an XML error the values read so far stay in s, but ok remains false.
    if (x.hasError()) {
        s.hata = x.errorString();
        return s;
    }
    s.ok = true;
    return s;
}

} // namespace kasa::test
