#pragma once
// The one place a window turns the outcome of an operation into a message: it runs the
// operation, shows a refusal or a database fault once in the window's standard error box
// (through Diyaloglar, so tests see it), shows nothing on success, and hands the outcome back
// so the window can go on with the value.
//
//     if (auto s = calistir(this, [&] { return tahsilat::kaydet(m_db, g); }))
//         emit kaydedildi(s->musteriNo);
//
// A window whose entry the operation checks also passes its fields by the service's keys:
// a refusal is then a warning about what was typed, and the field it names gets the focus.
//
//     calistir(this, [&] { ... }, {{masraf::Alan::Tutar, m_tutar}, {masraf::Alan::Baslik, m_baslik}});
#include "services/sonuc.h"

#include <QList>
#include <QPair>
#include <QString>

class QWidget;

namespace kasa {

// The fields of a window by the keys its services' refusals name.
using Alanlar = QList<QPair<QString, QWidget *>>;
// For an operation whose refusals are warnings about the state of things (nothing to export,
// already marked) and name no field.
inline const Alanlar UyariOlarak{};

// Shows a failure in `pencere`'s error box.
void basarisizligiGoster(QWidget *pencere, const Basarisizlik &b);
// Shows a failure of an entry check: a refusal as a warning, then the focus on the field it
// names (when `alanlar` has it); a fault as in basarisizligiGoster().
void basarisizligiGoster(QWidget *pencere, const Basarisizlik &b, const Alanlar &alanlar);

// Shows the outcome's failure, if any; true when it succeeded.
template <class T>
bool goster(QWidget *pencere, const Sonuc<T> &s)
{
    if (!s)
        basarisizligiGoster(pencere, s.basarisizlik());
    return s.tamam();
}
template <class T>
bool goster(QWidget *pencere, const Sonuc<T> &s, const Alanlar &alanlar)
{
    if (!s)
        basarisizligiGoster(pencere, s.basarisizlik(), alanlar);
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
template <class F>
SonucOf<F> calistir(QWidget *pencere, F &&islem, const Alanlar &alanlar)
{
    auto s = dene(std::forward<F>(islem));
    goster(pencere, s, alanlar);
    return s;
}

} // namespace kasa
