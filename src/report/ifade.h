#pragma once
// Expressions inside the text of a text object, between square brackets:
//   literal text [DS."Field"] more text [Date] [Time] [Page] [Page#] [Line]
//   [SUM(<DS."Field">,MasterData1)]   [SUM(<DS."Borc">,MasterData1) - SUM(<DS."Alacak">,MasterData1)]
// Inside the brackets: dataset fields (DS."Field", also written <DS."Field">; field names match
// without regard to case), the variables Date, Time, Page, Page# (both the current page number)
// and Line (row number within the data band), SUM(expression, data band name), numbers,
// 'text' literals, + - * / and parentheses.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace kasa::rapor {

struct IfadeDugumu {
    enum class Tur { Sabit, Alan, Degisken, Fonksiyon, Ikili, Eksi };
    Tur tur = Tur::Sabit;
    QVariant sabit;        // Sabit
    QString veri;          // Alan: dataset name
    QString ad;            // Alan: field; Degisken, Fonksiyon: name
    QChar islem;           // Ikili: + - * /
    std::vector<std::shared_ptr<const IfadeDugumu>> cocuklar;
};
using IfadePtr = std::shared_ptr<const IfadeDugumu>;

// What an expression reads while it is evaluated; the report implements it.
class IfadeOrtami {
public:
    virtual ~IfadeOrtami() = default;
    virtual bool alan(const QString &veri, const QString &alan, QVariant *deger, QString *hata) = 0;
    // Date, Time, Page, Page#, Line; false for a name it does not know.
    virtual bool degisken(const QString &ad, QVariant *deger) = 0;
    // Adds `ifade` up over every row of the data band named `bant`.
    virtual bool topla(const IfadeDugumu &ifade, const QString &bant, QVariant *deger, QString *hata) = 0;
};

// Parses the text between the brackets; null with a message on error.
IfadePtr ifadeCoz(const QString &kaynak, QString *hata);

// Evaluates a parsed expression; an invalid QVariant with a message on error.
QVariant degerlendir(const IfadeDugumu &ifade, IfadeOrtami &ortam, QString *hata);

struct MetinParcasi {
    bool ifade = false;    // true: `metin` is the text between the brackets
    QString metin;
};
// Splits an object's text into literal parts and bracketed expressions. Quotes inside a
// bracket may hold "]"; a "[" that is never closed is literal text.
QList<MetinParcasi> metniBol(const QString &metin);

// The printed text of an object: literal parts as they are, each expression's value through
// the display format. An expression that fails prints "[HATA: reason]" and adds the reason to
// `hatalar`.
QString metniHesapla(const QString &metin, const QString &bicim, IfadeOrtami &ortam,
                     QStringList *hatalar);

// Field references an object's text makes, as (dataset, field) pairs.
QList<QPair<QString, QString>> alanBasvurulari(const QString &metin);

} // namespace kasa::rapor
