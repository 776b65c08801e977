#pragma once
// The file chooser of the program's dialogs: Qt's own, naming the files it lists without
// reading them.  The stock icon provider reads the first bytes of every file in the folder
// shown to guess its type; opening and closing the open database file that way drops the
// program's POSIX locks on it, and another program reading the database (sqlite3) then
// believes it is alone and deletes the write-ahead log the program writes to.  A desktop's
// native chooser runs in this process too and may read the files it lists, so it is not used.
#include <QString>

class QFileDialog;
class QWidget;

namespace kasa {

QFileDialog *dosyaSecici(QWidget *parent, const QString &caption, const QString &yol, const QString &filter,
                         bool kaydet);

} // namespace kasa
