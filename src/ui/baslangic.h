#pragma once
// Program start: conventions, the single-instance lock, the options, the database, the main
// window.  Kept out of main() so that tests can drive the failure paths.
#include <QLockFile>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <memory>

namespace kasa {

// The per-user instance lock "KASAVERO.EXE".  A lock left by a run that crashed is taken over,
// since the lock records the process that holds it.
class TekKopyaKilidi {
public:
    explicit TekKopyaKilidi(const QString &dir = QString());
    bool al();             // false while another run holds it
    QString yol() const { return m_path; }
private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

struct BaslangicSecenekleri {
    QString veritabani;    // empty: the default place
    QString ayarlar;       // empty: the per-user settings store
    bool yardim = false;
    bool surum = false;
    QString aktarHedefi;   // --aktar-sunucuya: the server address the database is moved to
    QString hata;          // a bad command line
};

BaslangicSecenekleri secenekleriOku(const QStringList &args);

// Fixes the number and date conventions of the whole process.
void gelenekleriAyarla();

// Shows the main window over `db` and runs the event loop until the main window closes, even
// while other windows are open.  The window, and every window it owns, is freed only after the
// loop has ended: a close pressed while a message box runs its own loop frees nothing under it.
int anaPencereyiCalistir(const QSqlDatabase &db, bool sifreEkrani = true);

// Runs the program; returns the process exit status.  `dongu` false returns right after the
// main window is created (tests), instead of running the event loop.
int baslat(const QStringList &args, bool dongu = true);

} // namespace kasa
