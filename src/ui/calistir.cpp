#include "ui/calistir.h"

#include "ui/diyalog.h"

namespace kasa {

// A refusal and a fault both stop what the user asked for and are shown in the same box: the
// difference is in what the text says, which is each one's own.
void basarisizligiGoster(QWidget *pencere, const Basarisizlik &b)
{
    Diyaloglar::instance().mesaj(pencere, b.mesaj, Diyaloglar::Simge::Hata);
}

} // namespace kasa
