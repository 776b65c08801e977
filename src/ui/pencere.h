#pragma once
// Secondary windows: created on demand, owned by their opener, which stays disabled while they
// are open and is enabled again when they close.
#include <QWidget>

class QFont;
class QGroupBox;
class QLabel;

namespace kasa {

// Shows `w` as a window of its own owned by `opener`: the opener is disabled until `w` closes,
// `w` frees itself on close and goes with its opener.  (A Qt child window would be disabled
// together with its parent, so ownership is kept by connections instead.)
void ikincilPencereAc(QWidget *w, QWidget *opener);

// Scales a window made with layouts: its fonts and its design size by `factor`.
void pencereyiOlcekle(QWidget *w, QSize designSize, double factor);

// Centres a top-level window on the free area of its screen (the primary one before it is shown).
// The window is also kept on the screen from then on (ekranaSigdir).
void ortala(QWidget *w);

// Keeps a top-level window on its screen: its maximum size becomes the free area of the screen
// less the window frame, a larger size is cut down to it, and a window that sticks out is moved
// back in.  Applied again whenever the window is shown, resized or changes state.  Idempotent.
void ekranaSigdir(QWidget *w);

// Shows a value in a label and hands it to screen readers as the label's accessible
// description (the accessible name stays the caption).  A label made to fit (yaziyiSigdir)
// fits the new value.
void degerGoster(QLabel *l, const QString &text);

// The point size, at most that of `taban` and at least `enAz` of it, at which every line of
// `metin` is no wider than `yer` pixels (the least size when even that is wider).
double sigacakPunto(const QFont &taban, const QString &metin, double yer, double enAz);

// A label whose text must stay whole in the width its layout gives it: the text no longer
// widens the window (a large amount on a narrow screen), and is written smaller, down to
// `enAz` of the label's size, when it would not fit.  Followed on every resize and on every
// value degerGoster shows; a label given its text otherwise is fitted by calling this again.
void yaziyiSigdir(QLabel *l, double enAz = 0.6);

// A group box whose title would be cut at the width its layout gives it (a narrow screen)
// writes the title smaller, down to `enAz` of the window's size, so the caption stays whole.
// Followed on every resize.
void basligiSigdir(QGroupBox *g, double enAz = 0.7);

// Escape anywhere on the window closes it.
void escIleKapat(QWidget *w);

// The width of the screen a window will appear on (the primary screen before it is shown).
int ekranGenisligi(const QWidget *w = nullptr);

} // namespace kasa
