#pragma once
// A push button whose caption wraps onto several lines when the button is narrow, and is drawn
// smaller when even one word does not fit: a caption is never cut off.  text() stays the caption
// as given, so tests and screen readers see it unchanged.
#include <QPushButton>

namespace kasa {

class SarilanDugme : public QPushButton {
    Q_OBJECT
public:
    explicit SarilanDugme(const QString &text, QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    // The lines and the font the caption is drawn with at the present size, and the room they
    // are drawn in.
    struct Yerlesim {
        QStringList satirlar;
        QFont yazi;
        QRect alan;
    };
    Yerlesim yerlesim() const;

protected:
    void paintEvent(QPaintEvent *e) override;
};

// The caption broken into lines no wider than `genislik` with `fm`: at the blanks and where the
// caption has its own line breaks; a word wider than the room is broken between letters.
QStringList satirlaraBol(const QString &text, const QFontMetrics &fm, int genislik);

} // namespace kasa
