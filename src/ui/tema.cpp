/*
 * Builds an application-wide style sheet for each named look from a fixed table of colour sets,
 * and applies it. adlar and varMi read the table's names, stil finds a name and fills one sheet
 * template with that set's colours, and uygula installs the result on the running QApplication.
 * baslangicTemasi reads the stored TEMA and, when it is empty, writes the default back so that
 * later reads see it.
 */
#include "ui/tema.h"

#include "core/ayarlar.h"

#include <QApplication>

namespace kasa::tema {
namespace {

// One look: a name and seven colours, each put into the sheet as written; zemin and alan are also
// parsed by QColor to choose text colours.
struct Renkler {
    const char *ad;
    const char *zemin;      // window background
    const char *panel;      // panels and group boxes
    const char *dugme;      // buttons
    const char *dugmeUst;   // button gradient top
    const char *yazi;       // text on buttons
    const char *vurgu;      // hover / selection
    const char *alan;       // edit fields
};

// Lookup is by exact name, so a stored TEMA must match one of these names character for character.
const Renkler kTemalar[] = {
    {"POS (9) (internal)", "#1f2a36", "#2b3a4a", "#2f6fa8", "#4a8fcb", "#ffffff", "#f0a020", "#ffffff"},
    {"Gece (internal)", "#121212", "#1e1e1e", "#333a44", "#4a5260", "#e8e8e8", "#3d9be9", "#262626"},
    {"Deniz (internal)", "#dcebf5", "#c4dced", "#1b75bb", "#3b96d8", "#ffffff", "#ff8c00", "#ffffff"},
    {"Orman (internal)", "#e4eedd", "#cfe0c3", "#3f7d3a", "#5fa257", "#ffffff", "#d0a020", "#ffffff"},
    {"Klasik (internal)", "#ece9d8", "#dcd8c0", "#d6d2c2", "#f4f2e8", "#000000", "#316ac5", "#ffffff"},
};

QString olustur(const Renkler &r)
{
    const QString zemin = QString::fromLatin1(r.zemin), panel = QString::fromLatin1(r.panel),
                  dugme = QString::fromLatin1(r.dugme), ust = QString::fromLatin1(r.dugmeUst),
                  yazi = QString::fromLatin1(r.yazi), vurgu = QString::fromLatin1(r.vurgu),
                  alan = QString::fromLatin1(r.alan);
    // QColor lightness runs from 0 to 255, so a background below 128 gets near-white text. Edit
    // fields get the same test on their own colour, so a dark window can hold light fields with
    // dark text.
    const bool koyu = QColor(zemin).lightness() < 128;
    const QString metin = koyu ? QStringLiteral("#f0f0f0") : QStringLiteral("#1a1a1a");
    const QString alanMetin = QColor(alan).lightness() < 128 ? QStringLiteral("#f0f0f0") : QStringLiteral("#101010");
    // The placeholders follow the arg order below, from %1 background to %9 field text; reordering
    // the arguments moves colours to other widgets.
    return QStringLiteral(
               "QWidget { background-color: %1; color: %8; }"
               "QGroupBox, QFrame[panel=\"true\"] { background-color: %2; border: 1px solid %6; border-radius: 6px; }"
               "QGroupBox { margin-top: 1.4em; font-weight: bold; }"
               "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; }"
               "QPushButton, QToolButton { color: %5; border: 1px solid %3; border-radius: 6px; padding: 4px;"
               "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %4, stop:1 %3); }"
               "QPushButton:hover, QToolButton:hover { border: 2px solid %6; }"
               "QPushButton:pressed, QToolButton:pressed { background: %6; }"
               "QPushButton:disabled, QToolButton:disabled { color: #888888; background: %2; }"
               "QLineEdit, QComboBox, QDateEdit, QSpinBox, QTextEdit, QPlainTextEdit { background-color: %7; color: %9;"
               "  border: 1px solid %3; border-radius: 4px; padding: 2px; }"
               "QTableView { background-color: %7; color: %9; gridline-color: %2; selection-background-color: %6; }"
               "QHeaderView::section { background-color: %3; color: %5; padding: 3px; border: 0px; }"
               "QMenu { background-color: %2; color: %8; } QMenu::item:selected { background-color: %6; }"
               "QScrollArea { border: 0px; }")
        .arg(zemin, panel, dugme, ust, yazi, vurgu, alan, metin, alanMetin);
}

} // namespace

QStringList adlar()
{
    QStringList out;
    for (const auto &t : kTemalar)
        out << QString::fromUtf8(t.ad);
    return out;
}

bool varMi(const QString &name) { return adlar().contains(name); }

QString stil(const QString &name)
{
    for (const auto &t : kTemalar)
        if (name == QString::fromUtf8(t.ad))
            return olustur(t);
    return {};
}

// An empty sheet is installed too, so "0" or an unknown name clears any earlier look. Without a
// QApplication nothing is installed, but the result is still returned.
bool uygula(const QString &name)
{
    const QString s = stil(name);
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        app->setStyleSheet(s);
    return name == Kapali || !s.isEmpty();
}

// A stored "0" or unknown name comes back unchanged; only an empty value is replaced.
QString baslangicTemasi()
{
    QString t = AyarDeposu::okuMetin(Ayar::TEMA);
    if (t.isEmpty()) {
        t = Ayar::VarsayilanTema;
        AyarDeposu::yazMetin(Ayar::TEMA, t);
    }
    return t;
}

} // namespace kasa::tema
