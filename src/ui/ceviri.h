#pragma once
// Qt's own texts in Turkish: the standard dialogs (file choosers, colour and font pickers),
// standard buttons and the edit fields' context menus.
namespace kasa {

// Installs Qt's Turkish translations (qtbase_tr from Qt's translations folder) once for the
// process; false when they are not installed, and Qt's English texts stay.
bool qtCevirileriniYukle();

} // namespace kasa
