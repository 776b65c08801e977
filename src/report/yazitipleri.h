#pragma once
// The fonts of the layouts.  Layouts name Windows fonts (Arial, Times New Roman, Courier New);
// they are drawn and measured with the Liberation families the program installs with itself
// (same widths and line heights as those), registered from their files so that they are there
// even where the machine would substitute another font for the Windows name.  So a text wraps
// and a band grows the same on every machine, whatever other fonts it has.
#include <QString>
#include <QStringList>

namespace kasa::rapor {

// The folders searched for the Liberation files, in order: $KASAVERO_YAZITIPLERI, "fonts"
// beside the program, the system's fonts-liberation folder.
QStringList yaziTipiKlasorleri();

// Registers the Liberation files once per process (later calls return the first answer);
// false when none was found, and the machine's own fonts are used.
bool yaziTipleriniKaydet();

// The family a layout's font name is drawn with: a Windows font or a generic name (empty,
// "Helvetica", "sans-serif"...) gives its Liberation counterpart; a font the machine has is kept;
// any other name gives Liberation Sans rather than whatever the machine would substitute.
// Names are kept unchanged when the Liberation files could not be registered.
QString yaziTipiAilesi(const QString &yerlesimdeki);

} // namespace kasa::rapor
