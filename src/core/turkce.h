#pragma once
// Turkish text helpers used by the name and search fields.
#include <QString>
#include <QVariantList>

namespace kasa {

// Turkish upper-casing: ı→I, i→İ, ş→Ş, ç→Ç, ö→Ö, ü→Ü, ğ→Ğ (the seven capitals stay), then
// a–z upper-cased; every other character unchanged.
QString TurkceBuyukHarf(const QString &text);

// A search condition over one column: every blank-separated word of the text must occur in
// the column, each Turkish letter matching its whole letter class (I/İ/ı/i, O/Ö, U/Ü, C/Ç,
// G/Ğ, S/Ş), without regard to case.  The condition text holds only the column name and "?"
// placeholders; the word patterns go into `values`, to be bound in order.  The column name
// must be a fixed identifier of ours, never user text.
struct AramaKosulu {
    QString condition;      // "" when the text holds no word
    QVariantList values;    // one bound value per "?"
    QString likePattern;    // the word patterns as the classic LIKE condition would show them
    bool isEmpty() const { return condition.isEmpty(); }
};
AramaKosulu AramaKosuluGetir(const QString &text, const QString &column);

// Folds a text so that Turkish letter classes compare equal: used by the SQL function that
// AramaKosuluGetir's condition calls.  Each letter of a class maps to one representative.
QString turkceKatla(const QString &text);

// Escapes a user's text for a "contains" LIKE with ESCAPE '\': "_" and "\" become literal while
// "%" typed by the user keeps acting as a wildcard.  Returns "%text%".
QString likeIcerir(const QString &text);

} // namespace kasa
