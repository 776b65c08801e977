#include "ui/calistir.h"

#include "ui/diyalog.h"

#include <QWidget>

namespace kasa {

// A refusal and a fault both stop what the user asked for and are shown in the same box: the
// difference is in what the text says, which is each one's own.
void basarisizligiGoster(QWidget *pencere, const Basarisizlik &b)
{
    Diyaloglar::instance().mesaj(pencere, b.mesaj, Diyaloglar::Simge::Hata);
}

void basarisizligiGoster(QWidget *pencere, const Basarisizlik &b, const Alanlar &alanlar)
{
    if (b.tur != Basarisizlik::Tur::Ret) {
        basarisizligiGoster(pencere, b);
        return;
    }
    Diyaloglar::instance().mesaj(pencere, b.mesaj, Diyaloglar::Simge::Uyari);
    for (const auto &[anahtar, alan] : alanlar) {
        if (alan && !b.alan.isEmpty() && anahtar == b.alan) {
            alan->setFocus();
            break;
        }
    }
}

} // namespace kasa
