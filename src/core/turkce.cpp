#include "core/turkce.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <utility>

namespace kasa {
namespace {

// Tried in order; the first pair whose first character matches wins.
const std::array<std::pair<char16_t, char16_t>, 14> kBuyukHarf = {{
    {u'ı', u'I'}, {u'i', u'İ'}, {u'ş', u'Ş'}, {u'ç', u'Ç'}, {u'ö', u'Ö'}, {u'ü', u'Ü'}, {u'ğ', u'Ğ'},
    {u'I', u'I'}, {u'İ', u'İ'}, {u'Ş', u'Ş'}, {u'Ç', u'Ç'}, {u'Ö', u'Ö'}, {u'Ü', u'Ü'}, {u'Ğ', u'Ğ'},
}};

// Letter classes of the name search, keyed by the characters the (upper-case) name box
// delivers, plus the dotted and dotless small i.
struct HarfSinifi {
    char16_t key;
    const char16_t *members;
};
const std::array<HarfSinifi, 14> kSiniflar = {{
    {u'ı', u"iIİı"}, {u'i', u"iIİı"}, {u'I', u"iIİı"}, {u'İ', u"iIİı"},
    {u'Ö', u"oOöÖ"}, {u'O', u"oOöÖ"}, {u'Ü', u"uUüÜ"}, {u'U', u"uUüÜ"},
    {u'C', u"cCçÇ"}, {u'Ç', u"cCçÇ"}, {u'G', u"ğĞgG"}, {u'S', u"sSşŞ"},
    {u'Ş', u"sSşŞ"}, {u'Ğ', u"ğĞgG"},
}};

// Every member of a class folds to one representative, whatever the case.
struct Katlama {
    const char16_t *members;
    char16_t to;
};
const std::array<Katlama, 6> kKatlama = {{
    {u"iIİı", u'I'}, {u"oOöÖ", u'O'}, {u"uUüÜ", u'U'},
    {u"cCçÇ", u'C'}, {u"ğĞgG", u'G'}, {u"sSşŞ", u'S'},
}};

bool icinde(const char16_t *set, char16_t c)
{
    for (; *set; ++set)
        if (*set == c)
            return true;
    return false;
}

QString sinifDeseni(const QString &word)
{
    QString out;
    for (const QChar ch : word) {
        const HarfSinifi *hit = nullptr;
        for (const HarfSinifi &s : kSiniflar)
            if (s.key == ch.unicode()) {
                hit = &s;
                break;
            }
        if (hit)
            out += QLatin1Char('[') + QString::fromUtf16(hit->members) + QLatin1Char(']');
        else
            out += ch;
    }
    return out;
}

QString likeKacir(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += ch;
    }
    return out;
}

} // namespace

QString TurkceBuyukHarf(const QString &text)
{
    QString out = text;
    for (QChar &ch : out) {
        const char16_t c = ch.unicode();
        bool done = false;
        for (const auto &[from, to] : kBuyukHarf)
            if (from == c) {
                ch = QChar(to);
                done = true;
                break;
            }
        if (!done && c >= u'a' && c <= u'z')
            ch = QChar(char16_t(c - u'a' + u'A'));
    }
    return out;
}

QString turkceKatla(const QString &text)
{
    QString out = text;
    for (QChar &ch : out) {
        const char16_t c = ch.unicode();
        bool done = false;
        for (const Katlama &k : kKatlama)
            if (icinde(k.members, c)) {
                ch = QChar(k.to);
                done = true;
                break;
            }
        // Halves of a surrogate pair are left alone; toUpper on them would mean nothing.
        if (!done && !ch.isSurrogate())
            ch = ch.toUpper();
    }
    return out;
}

QString likeIcerir(const QString &text)
{
    return QLatin1Char('%') + likeKacir(text) + QLatin1Char('%');
}

AramaKosulu AramaKosuluGetir(const QString &text, const QString &column)
{
    AramaKosulu k;
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QString cond;
    QString shown;
    for (const QString &w : words) {
        if (!cond.isEmpty()) {
            cond += QStringLiteral(" AND ");
            shown += QStringLiteral(" AND ");
        }
        // Both sides are folded, so the letter classes and case compare equal; the word is a
        // bound value, so an apostrophe in it is just a character.
        cond += QStringLiteral("(TR_KATLA(") + column + QStringLiteral(") LIKE ? ESCAPE '\\')");
        k.values.append(likeIcerir(turkceKatla(w)));
        shown += QLatin1Char('(') + column + QStringLiteral(" LIKE '%") + sinifDeseni(w) + QStringLiteral("%')");
    }
    if (!cond.isEmpty()) {
        k.condition = QLatin1Char('(') + cond + QLatin1Char(')');
        k.likePattern = QLatin1Char('(') + shown + QLatin1Char(')');
    }
    return k;
}

} // namespace kasa
