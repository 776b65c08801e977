#pragma once
// How windows print: through the Yazici interface, so that window tests can record what would
// have printed (KayitYazici) while the program prints on paper (QtYazici in ui/report).
#include "report/rapor.h"

#include <QObject>
#include <functional>

class QPrinter;

namespace kasa::rapor {

class Yazici {
public:
    virtual ~Yazici() = default;

    // Prepares the report and prints it without a dialog. An empty `yaziciAdi` uses the printer
    // the layout names; "", "Varsayılan" and "Default" there mean the system default printer.
    // `kopya` < 1 prints the copies the report object holds. False with a message when the
    // printer is unknown or printing fails.
    virtual bool yazdir(Rapor &rapor, const QString &yaziciAdi, int kopya, QString *hata) = 0;

    // Prepares the report and shows the modal preview (pages, zoom, find, print, PDF); returns
    // when it is closed. `sahip` is the window it belongs to (a QWidget in the program).
    virtual void onizle(Rapor &rapor, QObject *sahip) = 0;

    // Opens the designer modally on the layout the report holds; true when the layout changed.
    virtual bool tasarla(Rapor &rapor, QObject *sahip) = 0;
};

// Printer names as the system knows them (for the workplace settings).
QStringList kuruluYazicilar();

// The printer a print goes to: `istenen` if given, else the layout's; "Varsayılan"/"Default"/""
// mean the system default. Empty with a message when there is no such printer.
QString yaziciAdiniCoz(const QString &istenen, const QString &yerlesimdeki, QString *hata);

// Sends the prepared pages (hazirla() or baslat()) to a printer that is set up (name, output)
// but not begun; a streaming report is laid out as it prints, never held whole. Copies
// are left to the printer where it can make them; otherwise the pages go out `kopya` times.
bool sayfalariBas(Rapor &rapor, QPrinter &yazici, int kopya, QString *hata);

// Resolves the printer, prepares and prints: what QtYazici::yazdir does.
bool yaziciyaGonder(Rapor &rapor, const QString &yaziciAdi, int kopya, QString *hata);

// One recorded use of the printer.
struct YaziciKaydi {
    enum class Islem { Yazdir, Onizle, Tasarla };
    Islem islem = Islem::Yazdir;
    QString belge;            // Rapor::ad()
    QString yazici;           // the printer asked for, after the layout's default ("" = system)
    int kopya = 1;
    QString sablon;           // the layout's title at the time
    QList<HazirSayfa> sayfalar;
    QStringList metinler;     // every printed text, in reading order
    QStringList hatalar;      // the preparation's problems
    bool basarili = true;
    QString hata;
};

// Records instead of printing; for tests of any window that prints.
class KayitYazici final : public Yazici {
public:
    QList<YaziciKaydi> kayitlar;
    // When non-empty, a printer name outside this list fails as an unknown printer would.
    QStringList kuruluYazicilar;
    // When non-empty, every print fails with this message.
    QString zorunluHata;
    // Run by tasarla(), in place of a person at the designer; returns whether it changed anything.
    std::function<bool(Rapor &)> tasarimci;
    // Run by onizle() while the "preview" is open.
    std::function<void(Rapor &)> onizlemede;

    bool yazdir(Rapor &rapor, const QString &yaziciAdi, int kopya, QString *hata) override;
    void onizle(Rapor &rapor, QObject *sahip) override;
    bool tasarla(Rapor &rapor, QObject *sahip) override;

    int sayi(YaziciKaydi::Islem islem) const;
    const YaziciKaydi *son() const { return kayitlar.isEmpty() ? nullptr : &kayitlar.last(); }
};

} // namespace kasa::rapor
