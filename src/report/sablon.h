#pragma once
// Template files (".fr3"): a layout saved as XML in our own format, described in SABLON.md
// beside this header. Templates named in settings are bare file names in the current directory.
#include "report/yerlesim.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace kasa::rapor {

inline const QString SablonUzantisi = QStringLiteral(".fr3");

struct SablonSonucu {
    enum class Durum {
        Yuklendi,     // the layout was replaced by the file's
        DosyaYok,     // no such file: nothing happens, the layout in memory stays
        AdGecersiz,   // the name is not a bare file name; nothing was read
        Okunamadi,    // the file could not be read or is not a valid template; layout kept
    };
    Durum durum = Durum::DosyaYok;
    QString mesaj;    // why, for AdGecersiz and Okunamadi

    bool yuklendi() const { return durum == Durum::Yuklendi; }
    // Missing files are silently skipped; the other failures deserve a message.
    bool hataVar() const { return durum == Durum::AdGecersiz || durum == Durum::Okunamadi; }
};

// A layout as template text, and back. sablonOku gives nullopt with the reason on error.
QByteArray sablonMetni(const Yerlesim &yerlesim);
std::optional<Yerlesim> sablonOku(const QByteArray &metin, QString *hata);

// Files. Writing goes through a temporary file that replaces the target only when complete.
SablonSonucu sablonDosyasiOku(const QString &yol, Yerlesim *hedef);
bool sablonDosyasiYaz(const Yerlesim &yerlesim, const QString &yol, QString *hata);

// The path of a template named in settings: the current directory and the bare name. A name
// holding "/", "\" or ".." is refused: an empty result with the reason in `hata`.
QString sablonYolu(const QString &dosyaAdi, QString *hata);

} // namespace kasa::rapor
