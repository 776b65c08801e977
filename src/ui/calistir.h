#pragma once
// The one place a window turns the outcome of an operation into a message: it runs the
// operation, shows a refusal or a database fault once in the window's standard error box
// (through Diyaloglar, so tests see it), shows nothing on success, and hands the outcome back
// so the window can go on with the value.
//
//     if (auto s = calistir(this, [&] { return tahsilat::kaydet(m_db, g); }))
//         emit kaydedildi(s->musteriNo);
#include "services/sonuc.h"

class QWidget;

namespace kasa {

// Shows a failure in `pencere`'s error box.
void basarisizligiGoster(QWidget *pencere, const Basarisizlik &b);

// Shows the outcome's failure, if any; true when it succeeded.
template <class T>
bool goster(QWidget *pencere, const Sonuc<T> &s)
{
    if (!s)
        basarisizligiGoster(pencere, s.basarisizlik());
    return s.tamam();
}

// Runs `islem` (see dene() in services/sonuc.h), shows its failure, returns its outcome.
template <class F>
SonucOf<F> calistir(QWidget *pencere, F &&islem)
{
    auto s = dene(std::forward<F>(islem));
    goster(pencere, s);
    return s;
}

} // namespace kasa
