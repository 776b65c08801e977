#pragma once
// The scenarios: what a person does on each screen, as steps the runner times.  The runner
// knows nothing of windows or services; a scenario knows nothing of timing or statements
// beyond marking, where the wait ends before its step returns, the moment the person sees the
// result (adimBitti).
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>

namespace kasa::olcum {

// The target a scenario is held to: interactive < 50 ms, list or report < 300 ms, bulk work
// (export, import, backup) only the ratio to the bare limit.
enum class Sinif { Etkilesim, Liste, Toplu };
// How its bare limit is found: the caught statements (reads, or writes taken back after each
// run), or a plain way of its own (Kopya: `ciplak`).
enum class Tur { Okuma, Yazma, Kopya };

double hedefMs(Sinif s);
const char *sinifAdi(Sinif s);

struct Adim {
    QString etiket;                   // the key typed, for a search per key
    std::function<void()> is;         // timed
    std::function<void()> hazirla;    // untimed, before each run of this step
};

struct Senaryo {
    QString kod;
    QString ad;
    Sinif sinif = Sinif::Liste;
    Tur tur = Tur::Okuma;
    QList<Adim> adimlar;
    std::function<void()> once;       // untimed, before every run (service and bare)
    std::function<void()> temizle;    // untimed, after every service run
    std::function<void()> ciplak;     // Kopya: the plain way, timed in place of the statements
    std::function<void()> ciplakSonra;
    bool baglantidan = false;         // opens its own connection: statements caught from the open
    QString not_;                     // what its bare figure is, where not the statements
    std::function<void()> dosyaIsi;   // file work of the plain way, timed with the bare statements
    bool pencere = false;             // opens a window or document: part of the memory walk
};

// Called by a step when what the person waits for is on the screen (a modal preview's first
// page painted): the run's time ends there, not when the step returns.
void adimBitti();
// Times `f` in milliseconds, up to its adimBitti() if it calls it.
double sureOlc(const std::function<void()> &f);

// What the scenarios need from the runner: the program's connection on the measured copy, and
// a scratch folder.
struct Ortam {
    QSqlDatabase db;
    QString yol;       // the database file
    QString gecici;    // a scratch folder that lives as long as the scenarios
};

// Builds the sale screen on `ortam` and lists every scenario (in report order).  With no
// database (`ortam.db` invalid) only the ids and names are usable, for --list.
class Senaryolar {
public:
    explicit Senaryolar(const Ortam &ortam);
    ~Senaryolar();
    const QList<Senaryo> &liste() const;
    // Tears down what a scenario kept open between its runs (lists, windows), so its
    // statements hold no read snapshot.
    void kapat();
    // For the memory walk: every preview is paged to its end and searched before it closes.
    void yuruyusIcin();

private:
    struct Ic;
    std::unique_ptr<Ic> d;
};

} // namespace kasa::olcum
