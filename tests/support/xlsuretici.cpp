/*
 * Builds an Excel 97-2003 workbook in memory and wraps it in a compound file. calismaKitabi first
 * collects every text cell into a shared string table. It then writes each sheet's record stream,
 * and finally the globals stream, whose BOUNDSHEET8 records point at those sheets' byte offsets.
 * bilesikDosya lays that single stream out in 512-byte sectors, followed by a directory sector and
 * the FAT. Every record passes through kayit, and all integers are appended little-endian by
 * u8/u16/u32.
 */
#include "support/xlsuretici.h"

#include <QFile>
#include <QHash>
#include <QtEndian>

namespace kasa::test {
namespace {

// sst never lets a record's payload pass this size; a string that would cross it starts a CONTINUE
// record instead.
constexpr int EnBuyukKayit = 8224;          // payload limit of a BIFF8 record
constexpr quint32 SonZincir = 0xFFFFFFFE;   // ENDOFCHAIN
constexpr quint32 BosSektor = 0xFFFFFFFF;   // FREESECT / NOSTREAM
constexpr quint32 FatSektoru = 0xFFFFFFFD;  // FATSECT

void u8(QByteArray &b, quint8 v) { b.append(char(v)); }
// Low byte first, so u16(b, 0x0600) appends 00 then 06; u32 is two such halves, low half first.
void u16(QByteArray &b, quint16 v) { u8(b, v & 0xFF); u8(b, v >> 8); }
void u32(QByteArray &b, quint32 v) { u16(b, v & 0xFFFF); u16(b, v >> 16); }
void f64(QByteArray &b, double v)
{
    char ham[8];
    // qToLittleEndian stores the double's 8 bytes least significant first, the same order as the
    // integer writers.
    qToLittleEndian(v, ham);
    b.append(ham, 8);
}
void utf16(QByteArray &b, const QString &s)
{
    // Each QChar is one UTF-16 unit, so a character outside the BMP goes out as two surrogates and
    // counts twice in any length taken from size().
    for (QChar c : s)
        u16(b, c.unicode());
}

// A record is a 2-byte type, a 2-byte payload length that excludes this 4-byte header, then the
// payload.
void kayit(QByteArray &akis, quint16 tur, const QByteArray &veri)
{
    u16(akis, tur);
    u16(akis, quint16(veri.size()));
    akis.append(veri);
}

// The payload is 16 bytes: the BIFF version, the substream type, then fixed values these tests
// never vary.
QByteArray bof(quint16 tur)
{
    QByteArray b;
    u16(b, 0x0600);   // BIFF8
    u16(b, tur);      // 0x0005 workbook globals, 0x0010 worksheet
    u16(b, 0x0DBB);
    u16(b, 0x07CC);
    u32(b, 0);
    u32(b, 0x00000006);
    return b;
}

// XLUnicodeString, always stored as UTF-16.
QByteArray unicodeMetin(const QString &s)
{
    QByteArray b;
    // The count is in UTF-16 units, not bytes, and flag 0x01 marks two-byte characters, so
    // "KASAVERO" takes 2 + 1 + 16 = 19 bytes.
    u16(b, quint16(s.size()));
    u8(b, 0x01);
    utf16(b, s);
    return b;
}

// The shared string table; a CONTINUE record starts wherever the next string would not fit.
void sst(QByteArray &akis, const QStringList &metinler, int toplam)
{
    QByteArray veri;
    // The header holds toplam, the number of text cells, then the number of distinct strings:
    // cells "a", "b", "a" give 3 and 2.
    u32(veri, quint32(toplam));
    u32(veri, quint32(metinler.size()));
    quint16 tur = 0x00FC;
    for (const QString &m : metinler) {
        const QByteArray s = unicodeMetin(m);
        // A string is never split: when it does not fit, the current payload is flushed and the
        // whole string opens a CONTINUE record (0x003C) in place of the SST type (0x00FC).
        if (veri.size() + s.size() > EnBuyukKayit) {
            kayit(akis, tur, veri);
            veri.clear();
            tur = 0x003C;
        }
        veri.append(s);
    }
    kayit(akis, tur, veri);
}

QByteArray calismaKitabi(const QList<XlsSayfa> &sayfalar)
{
    // The strings first: every text cell points into the table.
    QStringList metinler;
    // sira maps each distinct text to its position in metinler, so repeated texts share one index;
    // only QString cells are counted, never numbers or invalid cells.
    QHash<QString, int> sira;
    int toplam = 0;
    for (const XlsSayfa &s : sayfalar)
        for (const QVariantList &satir : s.satirlar)
            for (const QVariant &h : satir)
                if (h.typeId() == QMetaType::QString) {
                    ++toplam;
                    if (!sira.contains(h.toString())) {
                        sira.insert(h.toString(), int(metinler.size()));
                        metinler << h.toString();
                    }
                }

    // The sheets' own streams.
    QList<QByteArray> sayfaAkislari;
    for (const XlsSayfa &s : sayfalar) {
        QByteArray a;
        kayit(a, 0x0809, bof(0x0010));
        // DIMENSIONS holds first row 0, the row count as the row after the last, first column 0,
        // and the widest row's length; rows of 3, 5 and 2 cells give 3 rows and 5 columns.
        int sutun = 0;
        for (const QVariantList &satir : s.satirlar)
            sutun = qMax(sutun, int(satir.size()));
        QByteArray dim;
        u32(dim, 0);
        u32(dim, quint32(s.satirlar.size()));
        u16(dim, 0);
        u16(dim, quint16(sutun));
        u16(dim, 0);
        kayit(a, 0x0200, dim);
        for (int r = 0; r < s.satirlar.size(); ++r)
            for (int c = 0; c < s.satirlar[r].size(); ++c) {
                const QVariant &h = s.satirlar[r][c];
                // An invalid QVariant writes no record at all, so that cell simply does not exist
                // in the sheet.
                if (!h.isValid())
                    continue;
                QByteArray v;
                u16(v, quint16(r));
                u16(v, quint16(c));
                // XF 15 is the all-zero cell XF that globaller writes after the fifteen style XFs
                // numbered 0 to 14.
                u16(v, 15);   // the default cell format
                if (h.typeId() == QMetaType::QString) {
                    u32(v, quint32(sira.value(h.toString())));
                    kayit(a, 0x00FD, v);   // LABELSST
                } else {
                    f64(v, h.toDouble());
                    kayit(a, 0x0203, v);   // NUMBER
                }
            }
        kayit(a, 0x000A, {});
        sayfaAkislari << a;
    }

    // Globals, built twice: the sheet offsets are known once their size is.
    const auto globaller = [&](const QList<quint32> &konumlar, int dolgu) {
        QByteArray g;
        kayit(g, 0x0809, bof(0x0005));
        QByteArray cp;
        u16(cp, 1200);
        kayit(g, 0x0042, cp);   // CODEPAGE: UTF-16
        // WRITEACCESS, padded so that the stream reaches the compound file's 4096-byte
        // limit and lives in ordinary sectors.
        kayit(g, 0x005C, unicodeMetin(QStringLiteral("KASAVERO")) + QByteArray(dolgu, ' '));
        QByteArray dm;
        u16(dm, 0);
        kayit(g, 0x0022, dm);   // DATEMODE 1900
        QByteArray xf(20, '\0');
        xf[4] = char(0xF5);     // style XF
        xf[5] = char(0xFF);
        for (int i = 0; i < 15; ++i)
            kayit(g, 0x00E0, xf);
        QByteArray hucreXf(20, '\0');
        kayit(g, 0x00E0, hucreXf);
        for (int i = 0; i < sayfalar.size(); ++i) {
            QByteArray bs;
            u32(bs, konumlar.value(i));
            u8(bs, 0);
            u8(bs, 0);
            // The name length is a single byte counted in UTF-16 units, followed by the same 0x01
            // two-byte flag as unicodeMetin.
            u8(bs, quint8(sayfalar[i].ad.size()));
            u8(bs, 0x01);
            utf16(bs, sayfalar[i].ad);
            kayit(g, 0x0085, bs);   // BOUNDSHEET8
        }
        sst(g, metinler, toplam);
        kayit(g, 0x000A, {});
        return g;
    };
    int govde = 0;
    for (const QByteArray &a : sayfaAkislari)
        govde += int(a.size());
    // This first build only measures size: offsets have fixed width, so their zero values do not
    // change it.
    const int ilk = int(globaller(QList<quint32>(sayfalar.size(), 0), 0).size());
    // Pads the globals plus sheets up to 4096 bytes. With ilk 900 and sheets of 1200, dolgu is
    // 1996 and the first sheet starts at 2896; when the streams already reach 4096, dolgu is 0.
    const int dolgu = qMax(0, 4096 - ilk - govde);
    QList<quint32> konumlar;
    quint32 k = quint32(ilk + dolgu);
    for (const QByteArray &a : sayfaAkislari) {
        konumlar << k;
        k += quint32(a.size());
    }
    // This build uses the real offsets; its size is ilk + dolgu, which is exactly what the offsets
    // assumed.
    QByteArray akis = globaller(konumlar, dolgu);
    for (const QByteArray &a : sayfaAkislari)
        akis.append(a);
    return akis;
}

// Builds one 128-byte directory entry: the UTF-16 name with a terminator padded to 64 bytes, the
// name's byte length including the terminator ("Workbook" gives 18), the type, the child, the
// start sector and the size. Type 0 leaves the name empty and its length 0.
QByteArray dizinGirdisi(const QString &ad, quint8 tur, quint32 cocuk, quint32 baslangic, quint32 boyut)
{
    QByteArray e;
    if (tur != 0) {
        utf16(e, ad);
        u16(e, 0);
    }
    e.append(QByteArray(64 - e.size(), '\0'));
    u16(e, tur != 0 ? quint16((ad.size() + 1) * 2) : 0);
    u8(e, tur);
    u8(e, 1);                 // black
    u32(e, BosSektor);        // left sibling
    u32(e, BosSektor);        // right sibling
    u32(e, cocuk);
    e.append(QByteArray(16 + 4 + 16, '\0'));   // CLSID, state, times
    u32(e, baslangic);
    u32(e, boyut);
    u32(e, 0);
    return e;
}

// A version 3 compound file holding one stream, "Workbook", in 512-byte sectors.
QByteArray bilesikDosya(QByteArray akis)
{
    constexpr int S = 512;
    // The stream is zero-padded to whole sectors, and boyut is taken after the padding, so the
    // recorded size includes those zeros.
    if (akis.size() % S)
        akis.append(QByteArray(S - akis.size() % S, '\0'));
    const quint32 boyut = quint32(akis.size());
    const int akisSektor = int(akis.size() / S);
    int fatSektor = 1;
    // The FAT must cover the stream sectors, one directory sector and its own sectors, at 128
    // entries per sector. For 8 stream sectors, 8 + 1 + 1 fits in one; for 127, 127 + 1 + 1 = 129
    // exceeds 128, so two are used.
    while ((akisSektor + 1 + fatSektor) > fatSektor * (S / 4))
        ++fatSektor;
    // Sectors follow the order of the final concatenation: the stream from 0, then the directory,
    // then the FAT sectors.
    const int dizinSektoru = akisSektor;
    const int ilkFat = akisSektor + 1;

    QByteArray fat;
    // Each stream sector chains to the next and the last ends the chain; the directory is a
    // one-sector chain, FAT sectors are marked FATSECT, and the rest of the last FAT sector stays
    // free.
    for (int i = 0; i < akisSektor; ++i)
        u32(fat, i + 1 < akisSektor ? quint32(i + 1) : SonZincir);
    u32(fat, SonZincir);
    for (int i = 0; i < fatSektor; ++i)
        u32(fat, FatSektoru);
    while (fat.size() < fatSektor * S)
        u32(fat, BosSektor);

    QByteArray dizin;
    // The root's child is entry 1, the Workbook stream; with no mini stream its start is
    // ENDOFCHAIN and its size 0. The two empty entries fill the sector, 4 × 128 = 512.
    dizin += dizinGirdisi(QStringLiteral("Root Entry"), 5, 1, SonZincir, 0);
    dizin += dizinGirdisi(QStringLiteral("Workbook"), 2, BosSektor, 0, boyut);
    dizin += dizinGirdisi(QString(), 0, BosSektor, 0, 0);
    dizin += dizinGirdisi(QString(), 0, BosSektor, 0, 0);

    QByteArray h;
    h.append(QByteArray::fromHex("D0CF11E0A1B11AE1"));
    h.append(QByteArray(16, '\0'));
    u16(h, 0x003E);
    u16(h, 0x0003);
    u16(h, 0xFFFE);
    // A sector shift of 9 gives the 512-byte sectors S assumes (2^9).
    u16(h, 9);
    u16(h, 6);
    h.append(QByteArray(6, '\0'));
    u32(h, 0);                          // directory sectors (0 in version 3)
    u32(h, quint32(fatSektor));
    u32(h, quint32(dizinSektoru));
    u32(h, 0);
    u32(h, 4096);                       // mini stream cutoff
    u32(h, SonZincir);                  // no mini FAT
    u32(h, 0);
    u32(h, SonZincir);                  // no DIFAT sectors
    u32(h, 0);
    // The header's 109 slots list the FAT sectors from ilkFat onward and mark the rest free; with
    // no DIFAT sectors, at most 109 FAT sectors can be listed.
    for (int i = 0; i < 109; ++i)
        u32(h, i < fatSektor ? quint32(ilkFat + i) : BosSektor);
    // The header must fill exactly one sector, so that sector n begins at byte 512·(n+1).
    Q_ASSERT(h.size() == S);
    return h + akis + dizin + fat;
}

} // namespace

QByteArray xlsUret(const QList<XlsSayfa> &sayfalar) { return bilesikDosya(calismaKitabi(sayfalar)); }

bool xlsYaz(const QString &yol, const QList<XlsSayfa> &sayfalar)
{
    QFile f(yol);
    const QByteArray b = xlsUret(sayfalar);
    // Returns false when the file cannot be opened or is not written in full.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(b) == b.size();
}

} // namespace kasa::test
