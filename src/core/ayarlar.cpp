#include "core/ayarlar.h"

#include <QFileInfo>
#include <QDir>
#include <QSettings>
#include <memory>

namespace kasa {
namespace {
QString g_overrideFile;

std::unique_ptr<QSettings> ac()
{
    if (!g_overrideFile.isEmpty())
        return std::make_unique<QSettings>(g_overrideFile, QSettings::IniFormat);
    return std::make_unique<QSettings>(QStringLiteral("POS"), QStringLiteral("TARVEN"));
}

bool durumIyi(QSettings &s, QString *error)
{
    s.sync();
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

void AyarDeposu::useFile(const QString &iniPath) { g_overrideFile = iniPath; }

} // namespace kasa
