#pragma once
// Push buttons as the windows make them: the object name tests find a button by, its caption,
// the name a screen reader says (the caption on one line) and the minimum height it asks for.
#include <QLayout>
#include <QPushButton>
#include <QString>

namespace kasa {

// Captions are written with Windows line breaks ("\r\n"); Qt breaks a caption at "\n".
QString dugmeYazisi(const QString &yazi);
// What a screen reader says for a caption: its lines joined by single blanks.
QString dugmeAdi(const QString &yazi);

// A button `ad` showing `yazi`.  `enAzYukseklik` > 0 sets its minimum height; `yer`, when
// given, receives it.  `Dugme` is QPushButton or a subclass taking (caption, parent).
template <typename Dugme = QPushButton>
Dugme *dugme(QWidget *ust, const QString &ad, const QString &yazi, int enAzYukseklik = 0, QLayout *yer = nullptr)
{
    auto *b = new Dugme(dugmeYazisi(yazi), ust);
    b->setObjectName(ad);
    b->setAccessibleName(dugmeAdi(yazi));
    b->setFocusPolicy(Qt::StrongFocus);   // focus by Tab and by a click, on every style
    if (enAzYukseklik > 0)
        b->setMinimumHeight(enAzYukseklik);
    if (yer)
        yer->addWidget(b);
    return b;
}

} // namespace kasa
