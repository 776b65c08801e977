/*
 * Parses bracketed expressions into immutable IfadeDugumu trees and evaluates them against an
 * IfadeOrtami that supplies fields, variables and band sums. Cozucu is a recursive-descent parser:
 * toplam handles + and -, carpim handles * and /, tekli handles signs and temel handles operands.
 * As a result * and / bind tighter, and each level is left-associative. hesapla does the
 * arithmetic in ten-thousandths through onBindeOku. metniHesapla splits an object's text into
 * parts and parses each bracket once, through a process-wide cache keyed by expression text and a
 * per-thread cache keyed by whole object text. It then evaluates the parsed parts for every row.
 */
#include "report/ifade.h"

#include "report/bicim.h"

#include <QHash>
#include <QMutex>

namespace kasa::rapor {
namespace {

using Tur = IfadeDugumu::Tur;

// Holds a reference to the source text, so that text must outlive the parser; ifadeCoz keeps both
// on its own stack. Every parsing method returns null once it fails, and its callers stop at that
// point.
class Cozucu {
public:
    explicit Cozucu(const QString &k) : m_k(k) {}

    // Text left over after a whole expression is an error. For example, "1 2" stops at "2" and
    // reports it. The message quotes the full source.
    IfadePtr coz(QString *hata)
    {
        IfadePtr d = toplam();
        bosluk();
        if (d && m_i < m_k.size())
            hataVer(QStringLiteral("beklenmeyen \"%1\"").arg(m_k.mid(m_i)));
        if (!m_hata.isEmpty()) {
            if (hata)
                *hata = QStringLiteral("İfade okunamadı: [%1]: %2").arg(m_k, m_hata);
            return nullptr;
        }
        return d;
    }

private:
    const QString &m_k;
    qsizetype m_i = 0;
    QString m_hata;

    // Only the first error is kept, so the reported cause is the earliest point where parsing
    // failed.
    void hataVer(const QString &h)
    {
        if (m_hata.isEmpty())
            m_hata = h;
    }
    void bosluk()
    {
        while (m_i < m_k.size() && m_k.at(m_i).isSpace())
            ++m_i;
    }
    // Skips spaces before looking, so operators and parentheses may have spaces around them. al
    // also consumes the character it finds.
    bool bak(QChar c)
    {
        bosluk();
        return m_i < m_k.size() && m_k.at(m_i) == c;
    }
    bool al(QChar c)
    {
        if (!bak(c))
            return false;
        ++m_i;
        return true;
    }
    static IfadePtr yeni(IfadeDugumu d) { return std::make_shared<const IfadeDugumu>(std::move(d)); }

    // "10 - 2 - 3" builds ((10 − 2) − 3) = 5, because each new operator takes the tree built so
    // far as its left side.
    IfadePtr toplam()
    {
        IfadePtr sol = carpim();
        while (sol && m_hata.isEmpty() && (bak(u'+') || bak(u'-'))) {
            const QChar op = m_k.at(m_i++);
            IfadePtr sag = carpim();
            if (!sag)
                return nullptr;
            IfadeDugumu d;
            d.tur = Tur::Ikili;
            d.islem = op;
            d.cocuklar = {sol, sag};
            sol = yeni(std::move(d));
        }
        return sol;
    }

    IfadePtr carpim()
    {
        IfadePtr sol = tekli();
        while (sol && m_hata.isEmpty() && (bak(u'*') || bak(u'/'))) {
            const QChar op = m_k.at(m_i++);
            IfadePtr sag = tekli();
            if (!sag)
                return nullptr;
            IfadeDugumu d;
            d.tur = Tur::Ikili;
            d.islem = op;
            d.cocuklar = {sol, sag};
            sol = yeni(std::move(d));
        }
        return sol;
    }

    // "-" builds an Eksi node and "+" is simply dropped. "--5" nests two Eksi nodes.
    IfadePtr tekli()
    {
        if (al(u'-')) {
            IfadePtr x = tekli();
            if (!x)
                return nullptr;
            IfadeDugumu d;
            d.tur = Tur::Eksi;
            d.cocuklar = {x};
            return yeni(std::move(d));
        }
        if (al(u'+'))
            return tekli();
        return temel();
    }

    // 'it''s' reads as it's. An unclosed quote sets an error and returns whatever was read.
    QString tirnakli(QChar t)
    {
        // At the opening quote; a doubled quote stands for itself.
        ++m_i;
        QString s;
        while (m_i < m_k.size()) {
            const QChar c = m_k.at(m_i++);
            if (c == t) {
                if (m_i < m_k.size() && m_k.at(m_i) == t) {
                    s.append(t);
                    ++m_i;
                    continue;
                }
                return s;
            }
            s.append(c);
        }
        hataVer(QStringLiteral("kapanmayan tırnak"));
        return s;
    }

    // Letters, digits and "_", plus at most one trailing "#" when the word is not empty, so
    // "Page#" is read as a single name.
    QString tanimlayici()
    {
        bosluk();
        const qsizetype bas = m_i;
        while (m_i < m_k.size() && (m_k.at(m_i).isLetterOrNumber() || m_k.at(m_i) == u'_'))
            ++m_i;
        if (m_i > bas && m_i < m_k.size() && m_k.at(m_i) == u'#')
            ++m_i;
        return m_k.mid(bas, m_i - bas);
    }

    IfadePtr temel()
    {
        bosluk();
        if (m_i >= m_k.size()) {
            hataVer(QStringLiteral("ifade eksik"));
            return nullptr;
        }
        const QChar c = m_k.at(m_i);
        if (c == u'(') {
            ++m_i;
            IfadePtr d = toplam();
            if (d && !al(u')'))
                hataVer(QStringLiteral("\")\" eksik"));
            return m_hata.isEmpty() ? d : nullptr;
        }
        // Only a field reference may sit between "<" and ">". The brackets leave no node of their
        // own, so <DS."F"> and DS."F" parse alike.
        if (c == u'<') {
            ++m_i;
            IfadePtr d = temel();
            if (d && d->tur != Tur::Alan)
                hataVer(QStringLiteral("\"<\" ile \">\" arasında bir veri alanı olmalı"));
            if (d && !al(u'>'))
                hataVer(QStringLiteral("\">\" eksik"));
            return m_hata.isEmpty() ? d : nullptr;
        }
        if (c == u'\'' || c == u'"') {
            IfadeDugumu d;
            d.sabit = tirnakli(c);
            return m_hata.isEmpty() ? yeni(std::move(d)) : nullptr;
        }
        // A number containing a dot is read as a double, otherwise as a 64-bit integer. Text such
        // as "1.2.3", or an integer too large for 64 bits, sets an error.
        if (c.isDigit()) {
            const qsizetype bas = m_i;
            while (m_i < m_k.size() && (m_k.at(m_i).isDigit() || m_k.at(m_i) == u'.'))
                ++m_i;
            const QString s = m_k.mid(bas, m_i - bas);
            IfadeDugumu d;
            bool ok = false;
            if (s.contains(u'.'))
                d.sabit = s.toDouble(&ok);
            else
                d.sabit = s.toLongLong(&ok);
            if (!ok) {
                hataVer(QStringLiteral("sayı okunamadı: %1").arg(s));
                return nullptr;
            }
            return yeni(std::move(d));
        }
        const QString ad = tanimlayici();
        if (ad.isEmpty()) {
            hataVer(QStringLiteral("beklenmeyen \"%1\"").arg(c));
            return nullptr;
        }
        // DS."Field" or DS.Field: a quoted field name may hold characters that a bare name cannot.
        if (al(u'.')) {
            IfadeDugumu d;
            d.tur = Tur::Alan;
            d.veri = ad;
            if (bak(u'"'))
                d.ad = tirnakli(u'"');
            else
                d.ad = tanimlayici();
            if (d.ad.isEmpty())
                hataVer(QStringLiteral("alan adı eksik"));
            return m_hata.isEmpty() ? yeni(std::move(d)) : nullptr;
        }
        // In SUM(<DS."Borc">, MasterData1), the first argument starts with "<", so tanimlayici
        // reads nothing and the cursor rewinds to parse a full expression. "MasterData1" is
        // followed by ")" and becomes a Degisken node that holds the band name.
        if (al(u'(')) {
            IfadeDugumu d;
            d.tur = Tur::Fonksiyon;
            d.ad = ad;
            if (!al(u')')) {
                do {
                    IfadePtr arg;
                    // A band name is a bare word: keep it as a name rather than a variable.
                    bosluk();
                    const qsizetype bas = m_i;
                    const QString kelime = tanimlayici();
                    if (!kelime.isEmpty() && (bak(u',') || bak(u')'))) {
                        IfadeDugumu a;
                        a.tur = Tur::Degisken;
                        a.ad = kelime;
                        arg = yeni(std::move(a));
                    } else {
                        m_i = bas;
                        arg = toplam();
                    }
                    if (!arg)
                        return nullptr;
                    d.cocuklar.push_back(arg);
                } while (al(u','));
                if (!al(u')')) {
                    hataVer(QStringLiteral("\")\" eksik"));
                    return nullptr;
                }
            }
            return yeni(std::move(d));
        }
        // Any other bare name is a variable, looked up only when the expression is evaluated.
        IfadeDugumu d;
        d.tur = Tur::Degisken;
        d.ad = ad;
        return yeni(std::move(d));
    }
};

// Only integer QVariant types count here. Doubles, money and text do not.
bool tamSayiMi(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// An invalid value, a null value, or text of only spaces is empty, and arithmetic reads it as
// zero.
bool bosMu(const QVariant &v)
{
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

QVariant hesapla(QChar op, const QVariant &a, const QVariant &b, QString *hata)
{
    const auto x = bosMu(a) ? std::optional<qint64>(0) : onBindeOku(a);
    const auto y = bosMu(b) ? std::optional<qint64>(0) : onBindeOku(b);
    if (!x || !y) {
        if (op == u'+')
            return QString(duzMetin(a) + duzMetin(b));
        if (hata)
            *hata = QStringLiteral("\"%1\" bir sayı değil").arg(duzMetin(!x ? a : b));
        return {};
    }
    if (op == u'+' || op == u'-') {
        const qint64 r = op == u'+' ? *x + *y : *x - *y;
        if (tamSayiMi(a) && tamSayiMi(b))
            return QVariant(qint64(r / 10000));
        return paraDegeri(r);
    }
    const double dx = double(*x) / 10000.0, dy = double(*y) / 10000.0;
    if (op == u'*')
        return dx * dy;
    if (dy == 0.0) {
        if (hata)
            *hata = QStringLiteral("sıfıra bölme");
        return {};
    }
    return dx / dy;
}

} // namespace

IfadePtr ifadeCoz(const QString &kaynak, QString *hata)
{
    Cozucu c(kaynak);
    return c.coz(hata);
}

// Errors are recognised by a non-empty message, not by an invalid value, because a variable may
// legitimately be invalid.
QVariant degerlendir(const IfadeDugumu &d, IfadeOrtami &ortam, QString *hata)
{
    switch (d.tur) {
    case Tur::Sabit:
        return d.sabit;
    case Tur::Alan: {
        QVariant v;
        if (!ortam.alan(d.veri, d.ad, &v, hata))
            return {};
        // A field with no value becomes empty text, which prints as empty and adds as zero.
        return v.isValid() ? v : QVariant(QString());
    }
    case Tur::Degisken: {
        QVariant v;
        if (!ortam.degisken(d.ad, &v)) {
            if (hata)
                *hata = QStringLiteral("bilinmeyen ad: %1").arg(d.ad);
            return {};
        }
        return v;
    }
    case Tur::Eksi: {
        QString h;
        const QVariant v = degerlendir(*d.cocuklar.front(), ortam, &h);
        if (!h.isEmpty()) {
            if (hata)
                *hata = h;
            return {};
        }
        // Computed as 0 − v, so negating an integer gives an integer and negating text fails.
        return hesapla(u'-', QVariant(qint64(0)), v, hata);
    }
    case Tur::Ikili: {
        QString h;
        const QVariant a = degerlendir(*d.cocuklar.at(0), ortam, &h);
        // The right side is evaluated only when the left side succeeded.
        const QVariant b = h.isEmpty() ? degerlendir(*d.cocuklar.at(1), ortam, &h) : QVariant();
        if (!h.isEmpty()) {
            if (hata)
                *hata = h;
            return {};
        }
        return hesapla(d.islem, a, b, hata);
    }
    // SUM is the only function, and its name may be in any case. It needs exactly two arguments,
    // the second a bare band name. The first argument is passed as an unevaluated tree, so the
    // environment can evaluate it once per row of the band.
    case Tur::Fonksiyon: {
        if (d.ad.compare(QStringLiteral("SUM"), Qt::CaseInsensitive) == 0) {
            if (d.cocuklar.size() != 2 || d.cocuklar.at(1)->tur != Tur::Degisken) {
                if (hata)
                    *hata = QStringLiteral("SUM(<veri.\"alan\">, bant adı) biçiminde yazılmalı");
                return {};
            }
            QVariant v;
            if (!ortam.topla(*d.cocuklar.at(0), d.cocuklar.at(1)->ad, &v, hata))
                return {};
            return v;
        }
        if (hata)
            *hata = QStringLiteral("bilinmeyen işlev: %1").arg(d.ad);
        return {};
    }
    }
    return {};
}

// "Toplam: [DS."A]"] TL" splits into "Toplam: ", the expression DS."A]" and " TL". Nested brackets
// are counted, so "[a[b]c]" is one expression, "a[b]c".
QList<MetinParcasi> metniBol(const QString &metin)
{
    QList<MetinParcasi> parcalar;
    QString duz;
    qsizetype i = 0;
    while (i < metin.size()) {
        const QChar c = metin.at(i);
        if (c != u'[') {
            duz.append(c);
            ++i;
            continue;
        }
        // Find the matching "]", stepping over quoted text and nested brackets.
        qsizetype j = i + 1;
        int derinlik = 1;
        QChar tirnak;
        for (; j < metin.size(); ++j) {
            const QChar k = metin.at(j);
            if (!tirnak.isNull()) {
                if (k == tirnak)
                    tirnak = QChar();
            } else if (k == u'"' || k == u'\'') {
                tirnak = k;
            } else if (k == u'[') {
                ++derinlik;
            } else if (k == u']' && --derinlik == 0) {
                break;
            }
        }
        // No matching "]" was found: the rest of the text, from this "[" onward, becomes literal
        // text.
        if (j >= metin.size()) {
            duz.append(metin.mid(i));
            break;
        }
        if (!duz.isEmpty())
            parcalar.append({false, duz});
        duz.clear();
        parcalar.append({true, metin.mid(i + 1, j - i - 1)});
        i = j + 1;
    }
    if (!duz.isEmpty())
        parcalar.append({false, duz});
    return parcalar;
}

namespace {
// Parsed expressions by their text: the same few texts are evaluated once per row.
IfadePtr onbellekliCoz(const QString &kaynak, QString *hata)
{
    // Shared by every thread, hence the mutex. A parse failure is cached with its message, so bad
    // text is not parsed again. Past 4096 entries the whole cache is dropped. Trees already handed
    // out stay alive through their shared pointers.
    static QMutex kilit;
    static QHash<QString, QPair<IfadePtr, QString>> onbellek;
    QMutexLocker l(&kilit);
    auto it = onbellek.constFind(kaynak);
    if (it == onbellek.constEnd()) {
        if (onbellek.size() > 4096)
            onbellek.clear();
        QString h;
        IfadePtr d = ifadeCoz(kaynak, &h);
        it = onbellek.insert(kaynak, {d, h});
    }
    if (hata)
        *hata = it->second;
    return it->first;
}

// Depth first, parent before children, duplicates kept. Fields inside SUM arguments are included.
void alanlariTopla(const IfadeDugumu &d, QList<QPair<QString, QString>> *liste)
{
    if (d.tur == Tur::Alan)
        liste->append({d.veri, d.ad});
    for (const auto &c : d.cocuklar)
        alanlariTopla(*c, liste);
}
} // namespace

QString metniHesapla(const QString &metin, const QString &bicim, IfadeOrtami &ortam,
                     QStringList *hatalar)
{
    // Text without "[" is returned unchanged and is never cached.
    if (!metin.contains(u'['))
        return metin;
    // The same few object texts come back for every row: split and parse each once.
    struct Parca {
        bool ifade;
        QString metin;
        IfadePtr d;
        QString cozumHatasi;
    };
    // Per thread, so no lock is needed. Parse errors are stored with the parts and reported again
    // on every call.
    thread_local QHash<QString, QList<Parca>> bolunmus;
    auto b = bolunmus.constFind(metin);
    if (b == bolunmus.constEnd()) {
        if (bolunmus.size() > 4096)
            bolunmus.clear();
        QList<Parca> parcalar;
        for (const MetinParcasi &p : metniBol(metin)) {
            Parca c{p.ifade, p.metin, nullptr, QString()};
            if (p.ifade)
                c.d = onbellekliCoz(p.metin, &c.cozumHatasi);
            parcalar.append(c);
        }
        b = bolunmus.insert(metin, parcalar);
    }
    QString sonuc;
    for (const Parca &p : *b) {
        if (!p.ifade) {
            sonuc += p.metin;
            continue;
        }
        QString hata = p.cozumHatasi;
        const IfadePtr &d = p.d;
        QVariant v;
        if (d)
            v = degerlendir(*d, ortam, &hata);
        // The error is shown inline in the text. Each distinct reason is added to `hatalar` only
        // once.
        if (!hata.isEmpty()) {
            sonuc += QStringLiteral("[HATA: %1]").arg(hata);
            if (hatalar && !hatalar->contains(hata))
                hatalar->append(hata);
            continue;
        }
        // Every expression in the object goes through the same display format.
        sonuc += bicimle(v, bicim);
    }
    return sonuc;
}

// Expressions that fail to parse add no references.
QList<QPair<QString, QString>> alanBasvurulari(const QString &metin)
{
    QList<QPair<QString, QString>> liste;
    for (const MetinParcasi &p : metniBol(metin)) {
        if (!p.ifade)
            continue;
        if (const IfadePtr d = onbellekliCoz(p.metin, nullptr))
            alanlariTopla(*d, &liste);
    }
    return liste;
}

} // namespace kasa::rapor
