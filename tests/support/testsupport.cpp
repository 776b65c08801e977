#include "support/testsupport.h"

#include "core/ayarlar.h"
#include "storage/veritabani.h"

#include <QtTest>

namespace kasa::test {

GeciciAyarlar::GeciciAyarlar() { AyarDeposu::useFile(path()); }
GeciciAyarlar::~GeciciAyarlar() { AyarDeposu::useFile(QString()); }
QString GeciciAyarlar::path() const { return m_dir.filePath(QStringLiteral("TARVEN.ini")); }

GeciciVeritabani::GeciciVeritabani()
{
    QString err;
    m_vt = Veritabani::ac(yol(), &err);
    if (!m_vt)
        qFatal("test database: %s", qPrintable(err));
}

GeciciVeritabani::~GeciciVeritabani() = default;
QSqlDatabase GeciciVeritabani::db() const { return m_vt->db(); }
QString GeciciVeritabani::yol() const { return m_dir.filePath(QStringLiteral("veritabani.db")); }

SabitSaat::SabitSaat(const QDateTime &at) : m_clock(at) { Clock::install(&m_clock); }
SabitSaat::~SabitSaat() { Clock::install(nullptr); }

SahteDiyaloglar::SahteDiyaloglar() { Diyaloglar::install(this); }
SahteDiyaloglar::~SahteDiyaloglar() { Diyaloglar::install(nullptr); }

void SahteDiyaloglar::mesaj(QWidget *, const QString &text, Simge icon, const QString &caption)
{
    kayitlar.append({QStringLiteral("mesaj"), text, caption, icon});
}

bool SahteDiyaloglar::soru(QWidget *, const QString &caption, const QString &text)
{
    kayitlar.append({QStringLiteral("soru"), text, caption, Simge::Soru});
    return cevaplar.isEmpty() ? false : cevaplar.dequeue();
}

QString SahteDiyaloglar::acilacakDosya(QWidget *, const QString &caption, const QString &, const QString &)
{
    kayitlar.append({QStringLiteral("ac"), QString(), caption, Simge::Bilgi});
    return dosyalar.isEmpty() ? QString() : dosyalar.dequeue();
}

QString SahteDiyaloglar::kaydedilecekDosya(QWidget *, const QString &caption, const QString &suggested, const QString &)
{
    kayitlar.append({QStringLiteral("kaydet"), suggested, caption, Simge::Bilgi});
    return dosyalar.isEmpty() ? QString() : dosyalar.dequeue();
}

bool SahteDiyaloglar::dosyaAc(const QString &path)
{
    kayitlar.append({QStringLiteral("dosyaAc"), path, QString(), Simge::Bilgi});
    return dosyaAcSonucu;
}

QStringList SahteDiyaloglar::mesajlar() const
{
    QStringList out;
    for (const auto &k : kayitlar)
        if (k.tur == QLatin1String("mesaj"))
            out << k.metin;
    return out;
}

QString SahteDiyaloglar::sonMesaj() const
{
    const QStringList m = mesajlar();
    return m.isEmpty() ? QString() : m.last();
}

} // namespace kasa::test
