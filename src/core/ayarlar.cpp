/*
 * Reads and writes the program's settings through QSettings, opening a fresh QSettings on each
 * call, either on the INI file set by useFile() or on the platform's default store. Reads return
 * defaults or messages instead of failing. Every write goes through durumIyi, which syncs to disk
 * and turns the store's status into a message. On non-Windows systems, durumIyi also creates or
 * narrows the file to owner-only rights around that sync.
 */
#include "core/ayarlar.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QSettings>
#include <memory>

namespace kasa {
namespace {
// Empty means the platform's default store; ac() reads it on every call.
QString g_overrideFile;

std::unique_ptr<QSettings> ac()
{
    if (!g_overrideFile.isEmpty())
        return std::make_unique<QSettings>(g_overrideFile, QSettings::IniFormat);
    return std::make_unique<QSettings>(QStringLiteral("POS"), QStringLiteral("TARVEN"));
}

constexpr auto kSahipYalniz = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The settings hold the shop's printers, templates and counter: like the database, readable
// by its owner only.  The file is created empty with those rights before the first write
// (the settings rewrite it keeping them), and an older file is narrowed at its next write.
void sahipYalnizYap(const QSettings &s)
{
    // Only file-based formats are handled; any other format returns at once.
    if (s.format() != QSettings::IniFormat && s.format() != QSettings::NativeFormat)
        return;
#ifndef Q_OS_WIN
    const QString yol = s.fileName();
    if (!QFileInfo::exists(yol)) {
        QDir().mkpath(QFileInfo(yol).absolutePath());
        QFile f(yol);
        // NewOnly fails if the file already exists, so an existing file is never truncated here.
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly, kSahipYalniz))
            f.close();
    }
    constexpr auto baskalari = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                               | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // For example, a file with mode 0644 has group and other read bits set, so it is reset to
    // 0600.
    if (QFileInfo::exists(yol) && (QFile::permissions(yol) & baskalari))
        QFile::setPermissions(yol, kSahipYalniz);
#endif
}

bool durumIyi(QSettings &s, QString *error)
{
    sahipYalnizYap(s);
    s.sync();
    // Checked again after the sync so the file as left on disk carries owner-only rights.
    sahipYalnizYap(s);
    if (s.status() == QSettings::NoError)
        return true;
    if (error)
        *error = s.status() == QSettings::AccessError
                     ? QStringLiteral("Ayar deposuna yazılamadı: %1").arg(s.fileName())
                     : QStringLiteral("Ayar deposu bozuk: %1").arg(s.fileName());
    return false;
}
} // namespace

QString AyarDeposu::okuMetin(const QString &name)
{
    auto s = ac();
    const QVariant v = s->value(name);
    return v.isValid() ? v.toString() : QString();
}

AyarTamsayi AyarDeposu::okuTamsayi(const QString &name, int defaultValue)
{
    auto s = ac();
    const QVariant v = s->value(name);
    // A missing key gives the default with no message; " 12 " is trimmed and read as 12, while
    // "abc" gives the default plus a message.
    if (!v.isValid())
        return {defaultValue, {}};
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    if (!ok)
        return {defaultValue, QStringLiteral("\"%1\" ayarı tamsayı değil: \"%2\"").arg(name, v.toString())};
    return {n, {}};
}

int AyarDeposu::okuMetinSayi(const QString &name, int fallback)
{
    bool ok = false;
    // Missing or non-numeric values fall back silently, with no message.
    const int n = okuMetin(name).trimmed().toInt(&ok);
    return ok ? n : fallback;
}

bool AyarDeposu::yazMetin(const QString &name, const QString &value, QString *error)
{
    auto s = ac();
    s->setValue(name, value);
    return durumIyi(*s, error);
}

bool AyarDeposu::yazTamsayi(const QString &name, int value, QString *error)
{
    auto s = ac();
    s->setValue(name, value);
    return durumIyi(*s, error);
}

bool AyarDeposu::anahtariHazirla(QString *error)
{
    auto s = ac();
    const QFileInfo fi(s->fileName());
    if (!QDir().mkpath(fi.absolutePath())) {
        if (error)
            *error = QStringLiteral("Yeni anahtar açılamadı veya oluşturulamadı: %1").arg(s->fileName());
        return false;
    }
    return durumIyi(*s, error);
}

QString AyarDeposu::location() { return ac()->fileName(); }

// Calls made before this go to the default store; only later calls use the INI file.
void AyarDeposu::useFile(const QString &iniPath) { g_overrideFile = iniPath; }

} // namespace kasa
