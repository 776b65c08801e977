#pragma once
// The on-screen keyboard of touch screens (Qt Virtual Keyboard, Turkish layout).  Qt takes its
// input method from QT_IM_MODULE while QApplication is built, so hazirla() runs before that and
// kur() right after; the "KLAVYE" buttons call goster().
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace kasa::ekranklavyesi {

inline constexpr const char *Modul = "qtvirtualkeyboard";

enum class Durum {
    Acik,         // the keyboard's input method is loaded
    AyarKapali,   // "DokunmatikKlavye" = "0": a PC with a keyboard
    EklentiYok,   // the keyboard is not installed on this computer
};

namespace Mesaj {
inline const QString AyarKapali = QStringLiteral(
    "Ekran klavyesi ayarlardan kapatılmış. Açmak için Genel Ayarlar'da \"Dokunmatik ekran klavyesi\" seçeneğini "
    "işaretleyip programı yeniden başlatınız.");
inline const QString EklentiYok = QStringLiteral(
    "Ekran klavyesi bu bilgisayarda kurulu değil (qt6-virtualkeyboard-plugin paketi gerekir).");
inline const QString YenidenBaslat = QStringLiteral(
    "Ekran klavyesi ayarı kaydedildi. Değişiklik program yeniden başlatıldığında geçerli olur.");
}

// The setting: missing or anything but "0" is on.
bool ayarAcik();
bool ayarYaz(bool acik, QString *error = nullptr);

// The keyboard's input-method plugin in one of `eklentiKlasorleri` (Qt's plugin folders) and
// its QML module in one of `qmlKlasorleri`; without either the keyboard cannot appear.
bool eklentiVar(const QStringList &eklentiKlasorleri, const QStringList &qmlKlasorleri);
bool eklentiVar();   // in this Qt installation (and QT_PLUGIN_PATH, QML_IMPORT_PATH)

// Before QApplication: with the setting on and the keyboard installed, QT_IM_MODULE names the
// keyboard; with the setting off a QT_IM_MODULE naming it is removed (another input method of
// the desktop is left alone).  Also makes the Turkish layout the keyboard's first one.
Durum hazirla();
Durum durum();   // what hazirla() decided; EklentiYok before it ran

// After QApplication: a tap on a text field brings the keyboard up, while the setting is on.
void kur();

// While the keyboard is up, the field being typed in is kept in sight above it: its window's
// content is lifted as far as needed (never the field past the window's top) and let down again
// when the keyboard goes or the focus leaves the window.
QRect klavyeAlani();   // the keyboard on the screen; empty when it is not shown
// How far to lift the content of `pencere` (on the screen, its content now lifted by
// `simdikiKayma`) so that the field `alan` lies above `klavye`: 0 when it does unlifted, else up
// to the window's bottom above the keyboard, the field's top staying inside the window.
int gerekenKayma(const QRect &alan, const QRect &pencere, const QRect &klavye, int simdikiKayma);
void alaniGorunurYap();

// "KLAVYE": the keyboard for the text field that has (or last had) the focus in `pencere`, or
// its first text field.  When the keyboard is not there it says why and returns false.
bool goster(QWidget *pencere);

} // namespace kasa::ekranklavyesi
