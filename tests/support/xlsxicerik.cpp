/*
 * Turns the first sheet of an .xlsx archive into an XlsxIcerik of cell values, number formats and
 * column widths. zipGirdileri inflates every entry of the archive by name. paylasilanMetinler and
 * bicimKodlari build the lookup lists from sharedStrings.xml and styles.xml. xlsxIcerikOku then
 * walks sheet1.xml against those lists. Any failure leaves ok false and puts the reason in hata.
 */
#include "support/xlsxicerik.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>
#include <zlib.h>

namespace kasa::test {
namespace {

// Reads four bytes at i, low byte first; i through i+3 must be inside b.
quint32 oku32(const QByteArray &b, qsizetype i)
{
    return quint32(quint8(b[i])) | quint32(quint8(b[i + 1])) << 8 | quint32(quint8(b[i + 2])) << 16
        | quint32(quint8(b[i + 3])) << 24;
}
quint16 oku16(const QByteArray &b, qsizetype i) { return quint16(quint8(b[i]) | quint8(b[i + 1]) << 8); }

// The entries of a zip archive, inflated, by name.
QMap<QString, QByteArray> zipGirdileri(const QByteArray &z, QString *hata)
{
    QMap<QString, QByteArray> out;
    qsizetype son = -1;
    // The end-of-central-directory record is found by searching backward from size − 22, so the
    // signature nearest the end is used; a file under 22 bytes reports "not a zip archive".
    for (qsizetype i = z.size() - 22; i >= 0; --i)
        if (oku32(z, i) == 0x06054b50) {
            son = i;
            break;
        }
    if (son < 0) {
        *hata = QStringLiteral("not a zip archive");
        return out;
    }
    // Entry count at +10, central directory offset at +16 of the end record.
    const int adet = oku16(z, son + 10);
    qsizetype p = oku32(z, son + 16);
    for (int n = 0; n < adet; ++n) {
        // A central header shorter than 46 bytes, or one with the wrong signature, discards every
        // entry read so far.
        if (p + 46 > z.size() || oku32(z, p) != 0x02014b50) {
            *hata = QStringLiteral("bad central directory");
            return {};
        }
        const int yontem = oku16(z, p + 10);
        const quint32 sikisik = oku32(z, p + 20), acik = oku32(z, p + 24);
        const int adUz = oku16(z, p + 28), ekUz = oku16(z, p + 30), notUz = oku16(z, p + 32);
        const quint32 yerel = oku32(z, p + 42);
        const QString ad = QString::fromUtf8(z.mid(p + 46, adUz));
        // The local header has its own name and extra lengths, and the data starts after them and
        // its 30 fixed bytes.
        const qsizetype veri = yerel + 30 + oku16(z, yerel + 26) + oku16(z, yerel + 28);
        const QByteArray ham = z.mid(veri, sikisik);
        // Method 0 is copied; anything else is treated as raw deflate (negative window bits)
        // inflated into exactly the declared uncompressed size.
        if (yontem == 0) {
            out.insert(ad, ham);
        } else {
            QByteArray a(qsizetype(acik), Qt::Uninitialized);
            z_stream zs{};
            inflateInit2(&zs, -MAX_WBITS);
            zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(ham.constData()));
            zs.avail_in = uInt(ham.size());
            zs.next_out = reinterpret_cast<Bytef *>(a.data());
            zs.avail_out = uInt(a.size());
            const int r = inflate(&zs, Z_FINISH);
            inflateEnd(&zs);
            // Anything short of Z_STREAM_END (truncated input, or output larger than declared)
            // fails the whole archive.
            if (r != Z_STREAM_END) {
                *hata = QStringLiteral("cannot inflate ") + ad;
                return {};
            }
            out.insert(ad, a);
        }
        // Skips the name, extra field and comment to reach the next central header.
        p += 46 + adUz + ekUz + notUz;
    }
    return out;
}

// Concatenates every <t> within an <si>, so a string stored as several formatted runs comes back
// whole; position in the list is the shared-string index.
QStringList paylasilanMetinler(const QByteArray &xml)
{
    QStringList l;
    QXmlStreamReader r(xml);
    QString cari;
    bool icinde = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("si")) {
            icinde = true;
            cari.clear();
        } else if (r.isStartElement() && r.name() == QLatin1String("t") && icinde) {
            cari += r.readElementText();
        } else if (r.isEndElement() && r.name() == QLatin1String("si")) {
            icinde = false;
            l << cari;
        }
    }
    return l;
}

// Style index -> number format code.
QList<QString> bicimKodlari(const QByteArray &xml)
{
    // Each <xf> under <cellXfs> becomes one entry, indexed as cells' s attribute; its numFmtId
    // resolves to an earlier <numFmt>, then built-in ids 0 to 4, then "?" and the id (id 14
    // without a <numFmt> gives "?14").
    const QMap<int, QString> hazir{{0, QStringLiteral("General")}, {1, QStringLiteral("0")},
                                   {2, QStringLiteral("0.00")}, {3, QStringLiteral("#,##0")},
                                   {4, QStringLiteral("#,##0.00")}};
    QMap<int, QString> ozel;
    QList<QString> xf;
    QXmlStreamReader r(xml);
    bool hucreXf = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("numFmt"))
            ozel.insert(r.attributes().value(QLatin1String("numFmtId")).toInt(),
                        r.attributes().value(QLatin1String("formatCode")).toString());
        else if (r.isStartElement() && r.name() == QLatin1String("cellXfs"))
            hucreXf = true;
        else if (r.isEndElement() && r.name() == QLatin1String("cellXfs"))
            hucreXf = false;
        else if (r.isStartElement() && r.name() == QLatin1String("xf") && hucreXf) {
            const int id = r.attributes().value(QLatin1String("numFmtId")).toInt();
            xf << (ozel.contains(id) ? ozel.value(id) : hazir.value(id, QStringLiteral("?%1").arg(id)));
        }
    }
    return xf;
}

int satirNo(const QString &ref)
{
    // Takes the digits after the column letters: "C7" gives 7; anything else gives 0.
    static const QRegularExpression re(QStringLiteral("^[A-Z]+(\\d+)$"));
    return re.match(ref).captured(1).toInt();
}

} // namespace

int XlsxIcerik::sonSatir() const
{
    // The highest row among cells that hold a value; cells with only a format do not count, and an
    // empty sheet gives 0.
    int s = 0;
    for (auto it = hucreler.cbegin(); it != hucreler.cend(); ++it)
        s = qMax(s, satirNo(it.key()));
    return s;
}

XlsxIcerik xlsxIcerikOku(const QString &yol)
{
    XlsxIcerik x;
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) {
        x.hata = f.errorString();
        return x;
    }
    const auto girdiler = zipGirdileri(f.readAll(), &x.hata);
    if (!x.hata.isEmpty())
        return x;
    // Only sheet1.xml is read; an absent or empty part fails with "no first sheet".
    const QByteArray sayfa = girdiler.value(QStringLiteral("xl/worksheets/sheet1.xml"));
    if (sayfa.isEmpty()) {
        x.hata = QStringLiteral("no first sheet");
        return x;
    }
    // A workbook without these parts yields empty lists: shared text comes back empty and every
    // format "General".
    const QStringList metinler = paylasilanMetinler(girdiler.value(QStringLiteral("xl/sharedStrings.xml")));
    const QList<QString> bicimler = bicimKodlari(girdiler.value(QStringLiteral("xl/styles.xml")));

    QXmlStreamReader r(sayfa);
    QString ref, tur;
    int stil = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        if (r.name() == QLatin1String("col")) {
            const int bas = r.attributes().value(QLatin1String("min")).toInt();
            const int son = r.attributes().value(QLatin1String("max")).toInt();
            // Every column from min to max, 1-based, gets the range's width.
            for (int c = bas; c <= son; ++c)
                x.genislikler.insert(c, r.attributes().value(QLatin1String("width")).toDouble());
        } else if (r.name() == QLatin1String("c")) {
            // ref and tur stay set until the next <c>, tying the following <v> or inline <t> to
            // this cell; without s the style is 0 and its format comes from cellXfs entry 0.
            ref = r.attributes().value(QLatin1String("r")).toString();
            tur = r.attributes().value(QLatin1String("t")).toString();
            stil = r.attributes().value(QLatin1String("s")).toInt();
            x.bicimler.insert(ref, bicimler.value(stil, QStringLiteral("General")));
        } else if (r.name() == QLatin1String("v")) {
            const QString v = r.readElementText();
            // "s" indexes the shared strings, "str" keeps the text as is, and any other type, a
            // missing t included, is read as a double.
            if (tur == QLatin1String("s"))
                x.hucreler.insert(ref, metinler.value(v.toInt()));
            else if (tur == QLatin1String("str"))
                x.hucreler.insert(ref, v);
            else
                x.hucreler.insert(ref, v.toDouble());
        } else if (r.name() == QLatin1String("t") && tur == QLatin1String("inlineStr")) {
            // An inlineStr cell keeps its text in <t> rather than <v>.
            x.hucreler.insert(ref, r.readElementText());
        }
    }
    // A parse error keeps whatever was gathered but leaves ok false.
    if (r.hasError()) {
        x.hata = r.errorString();
        return x;
    }
    x.ok = true;
    return x;
}

} // namespace kasa::test
