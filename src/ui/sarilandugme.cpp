/*
 * Wraps a button caption into lines that fit the button's content rect, shrinking the font in
 * half-point steps until the lines fit its height, then paints the bevel and those lines itself.
 * sarilmis does the greedy word wrap; yerlesim picks the font size by calling it repeatedly;
 * paintEvent draws what yerlesim chose; minimumSizeHint sizes the button from its widest word.
 */
#include "ui/sarilandugme.h"

#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace kasa {
namespace {

// Floor of the shrinking loop: once another half point would drop below 5 pt, that step breaks
// words between letters and is used whatever its height.
constexpr double kEnKucukPunto = 5.0;

// Splits at '\n' into paragraphs, then adds words to a line while its advance stays within
// genislik. An empty paragraph still yields one empty line. When harfle is off and a single word
// is wider than genislik, sigdi turns false and the word is kept whole on its own too-wide line.
QStringList sarilmis(const QString &text, const QFontMetrics &fm, int genislik, bool harfle, bool *sigdi)
{
    QStringList out;
    *sigdi = true;
    for (const QString &paragraf : text.split(QLatin1Char('\n'))) {
        QString satir;
        for (const QString &kelime : paragraf.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString aday = satir.isEmpty() ? kelime : satir + QLatin1Char(' ') + kelime;
            if (fm.horizontalAdvance(aday) <= genislik) {
                satir = aday;
                continue;
            }
            if (!satir.isEmpty())
                out << satir;
            satir = kelime;
            if (fm.horizontalAdvance(satir) > genislik) {
                if (!harfle) {
                    *sigdi = false;
                    continue;
                }
                // Letter by letter as a last resort.
                QString parca;
                // Cuts the word into the longest runs of letters that fit, each at least one
                // letter even if that letter alone is too wide; for example 10 px letters in 30 px
                // turn "ABCDEFG" into "ABC", "DEF", "G". The last piece stays open so the next
                // word can join it.
                for (const QChar c : std::as_const(satir)) {
                    if (!parca.isEmpty() && fm.horizontalAdvance(parca + c) > genislik) {
                        out << parca;
                        parca.clear();
                    }
                    parca += c;
                }
                satir = parca;
            }
        }
        out << satir;
    }
    return out;
}

} // namespace

QStringList satirlaraBol(const QString &text, const QFontMetrics &fm, int genislik)
{
    // With harfle on, sigdi never turns false, so it is ignored.
    bool sigdi;
    return sarilmis(text, fm, genislik, true, &sigdi);
}

SarilanDugme::SarilanDugme(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize SarilanDugme::sizeHint() const
{
    // The style's own hint is never smaller than the wrapped minimum, so a long caption gets
    // enough height.
    return QPushButton::sizeHint().expandedTo(minimumSizeHint());
}

// As narrow as the widest word, as tall as the lines that then follow.
QSize SarilanDugme::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    int enGenis = 0;
    for (const QString &kelime : text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        enGenis = qMax(enGenis, fm.horizontalAdvance(kelime));
    const QSize tam = QPushButton::sizeHint();
    // pay is the style's horizontal padding around the first caption line, and dikeyPay its
    // vertical padding beyond the caption's lines; they are floored at 12 and 8 px below. For
    // example, a 100 px style hint with a 70 px first line gives pay 30, so a 40 px widest word
    // makes the button 70 px wide.
    const int pay = qMax(0, tam.width() - fm.horizontalAdvance(text().section(QLatin1Char('\n'), 0, 0)));
    const int satir = satirlaraBol(text(), fm, qMax(1, enGenis)).size();
    const int dikeyPay = qMax(0, tam.height() - fm.lineSpacing() * qMax(1, int(text().count(QLatin1Char('\n')) + 1)));
    const QSize m(enGenis + qMax(pay, 12), satir * fm.lineSpacing() + qMax(dikeyPay, 8));
    return m.expandedTo(minimumSize());
}

SarilanDugme::Yerlesim SarilanDugme::yerlesim() const
{
    QStyleOptionButton opt;
    opt.initFrom(this);
    // One pixel off each side keeps the text off the bevel; a degenerate rect, as before layout,
    // falls back to the whole widget.
    QRect alan = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this).adjusted(1, 0, -1, 0);
    if (alan.width() < 1 || alan.height() < 1)
        alan = rect();
    QFont f = font();
    // A font set in pixels has no point size, so the loop returns after its first pass with
    // whatever wrapping results.
    const double ilk = f.pointSizeF() > 0 ? f.pointSizeF() : 9.0;
    // For a 9 pt font this tries 9, 8.5 and so on down to 5.5 without breaking words; at 5.0 son
    // is true and that result is returned.
    for (double pt = ilk;; pt -= 0.5) {
        const bool son = pt - 0.5 < kEnKucukPunto;
        if (f.pointSizeF() > 0)
            f.setPointSizeF(pt);
        const QFontMetrics fm(f);
        bool sigdi;
        const QStringList s = sarilmis(text(), fm, alan.width(), son, &sigdi);
        if (son || (sigdi && s.size() * fm.lineSpacing() <= alan.height()) || f.pointSizeF() <= 0)
            return {s, f, alan};
    }
}

void SarilanDugme::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    opt.initFrom(this);
    // The bevel is drawn alone; the caption follows in the shrunk font, centred in yerlesim's
    // rect, with '&' still marking a mnemonic.
    opt.features = QStyleOptionButton::None;
    if (isFlat())
        opt.features |= QStyleOptionButton::Flat;
    if (isDefault())
        opt.features |= QStyleOptionButton::DefaultButton;
    if (autoDefault())
        opt.features |= QStyleOptionButton::AutoDefaultButton;
    if (isDown())
        opt.state |= QStyle::State_Sunken;
    else if (!isFlat())
        opt.state |= QStyle::State_Raised;
    if (isChecked())
        opt.state |= QStyle::State_On;
    opt.icon = icon();
    opt.iconSize = iconSize();
    const Yerlesim y = yerlesim();
    opt.text = y.satirlar.join(QLatin1Char('\n'));
    p.drawControl(QStyle::CE_PushButtonBevel, opt);
    p.setFont(y.yazi);
    opt.rect = y.alan;
    p.drawItemText(y.alan, Qt::AlignCenter | Qt::TextShowMnemonic, opt.palette, isEnabled(), opt.text,
                   QPalette::ButtonText);
}

} // namespace kasa
