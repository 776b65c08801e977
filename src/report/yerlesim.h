#pragma once
// The layout model of a banded report: a page, its bands and the objects on them.
// Every length is in millimetres; an object's place is relative to the top left of its band,
// whose left edge is the page's left margin.
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace kasa::rapor {

// Frame sides of an object, combined as bits.
enum Cerceve : int {
    CerceveYok = 0,
    CerceveSol = 1,
    CerceveUst = 2,
    CerceveSag = 4,
    CerceveAlt = 8,
    CerceveHepsi = 15,
};

enum class NesneTuru { Metin, Cizgi, Resim };
enum class YatayHiza { Sol, Orta, Sag };
enum class DikeyHiza { Ust, Orta, Alt };

// How a text object's height follows its content.
enum class Uzama {
    Yok,        // keeps its height; text that does not fit is cut
    MetneGore,  // exactly as high as its wrapped text (one line at least); may shrink
    BantaGore,  // grows to its text, then to the bottom of its band: the cells of a row line up
};

struct Nesne {
    NesneTuru tur = NesneTuru::Metin;
    QString ad;                       // object name, unique within the layout
    QRectF alan;                      // mm, relative to the band
    QString metin;                    // literal text holding [expressions]
    QString yaziTipi = QStringLiteral("Arial");
    double punto = 10;
    bool kalin = false;
    QColor renk = QColor(Qt::black);  // text colour, or the colour of a line
    QColor dolgu;                     // invalid: transparent
    int cerceve = CerceveYok;         // Cerceve bits
    QColor cerceveRengi = QColor(Qt::black);
    double cizgiKalinligi = 0.2;      // mm: of the frame, or of a line object
    YatayHiza yatay = YatayHiza::Sol;
    DikeyHiza dikey = DikeyHiza::Ust;
    QString bicim;                    // display format: "", "%2.2n", "hh:mm", ...
    Uzama uzama = Uzama::Yok;
    bool kaydir = true;               // word wrap
    QByteArray resim;                 // encoded image (PNG, JPEG...) of a picture object

    bool operator==(const Nesne &) const = default;
};

enum class BantTuru {
    RaporBasligi,   // once, at the top of the first page
    SayfaBasligi,   // at the top of every page
    AnaVeri,        // once per row of its dataset
    Altlik,         // once, after the rows of the data band before it
    SayfaAltligi,   // at the bottom of every page
};

struct Bant {
    BantTuru tur = BantTuru::AnaVeri;
    QString ad;                 // "MasterData1": SUM(...) names the data band it adds up
    double yukseklik = 10;      // mm, as designed
    QString veriKumesi;         // data band only: the dataset it repeats over
    QList<Nesne> nesneler;      // drawn in this order

    bool operator==(const Bant &) const = default;
};

enum class Yon { Dikey, Yatay };   // portrait, landscape

struct SayfaAyari {
    double genislik = 210;      // mm, as printed (after orientation)
    double yukseklik = 297;
    Yon yon = Yon::Dikey;
    double sol = 10, ust = 10, sag = 10, alt = 10;
    // Roll paper: the page never breaks and grows taller than `yukseklik` with its content.
    bool sonsuzYukseklik = false;
    // Printer the layout names; "", "Varsayılan" or "Default" mean the system default.
    QString yazici;

    double icGenislik() const { return genislik - sol - sag; }
    bool operator==(const SayfaAyari &) const = default;
};

struct Yerlesim {
    QString ad;                 // a title for people ("SİPARİŞ FORMU")
    SayfaAyari sayfa;
    QStringList veriKumeleri;   // dataset names the layout reads
    QList<Bant> bantlar;        // in printing order

    // The first band of a kind, or null.
    Bant *bant(BantTuru tur);
    const Bant *bant(BantTuru tur) const;
    Bant *bantAdli(const QString &ad);
    // An object by name in any band, or null.
    Nesne *nesne(const QString &ad);
    const Nesne *nesne(const QString &ad) const;
    // A name not yet used by any object: prefix followed by the lowest free number.
    QString yeniNesneAdi(const QString &onek) const;

    bool operator==(const Yerlesim &) const = default;
};

} // namespace kasa::rapor
