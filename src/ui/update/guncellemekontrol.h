#pragma once
// The update check the main window makes once at start-up.
#include <QString>

class QWidget;

namespace kasa {

// Asks the update server (the setting GuncellemeSunucusu; nothing happens without one) for
// the newest version of `uygulamaAdi`.  A newer one is offered in a Yes/No question; on Yes
// the download window fetches it beside `programYolu` (the running program unless given) and
// replaces the program.  Errors and the server's refusals are shown in message boxes.
void guncellemeKontrolEt(QWidget *anaPencere, const QString &uygulamaAdi, const QString &programYolu = QString(),
                         int zamanAsimiMs = -1);

// Whether the check is made at start-up: an update server is set, the system reports a
// connection and this is not the temporary program.
bool baslangictaGuncellemeKontrolu();

} // namespace kasa
