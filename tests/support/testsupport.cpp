/*
 * Test fixtures that each redirect one piece of shared program state for their own lifetime and
 * reset it in the destructor: the settings file, the clock, the dialog provider, and a fresh
 * database. The database lives in a temporary file or, when sunucuTesti() says so, in a new server
 * database. Beside them are helpers that build a first-version database file, damage a database's
 * last pages, and fail the running test when a connection is left inside a transaction. The
 * fixtures install globals, so two live objects of one kind overwrite each other, and the first
 * destructor clears the install for both.
 */
#include "support/testsupport.h"
#include "support/sunucu_destek.h"
#include "support/veritabani_destek.h"

#include "core/ayarlar.h"
#include "storage/koruma.h"
#include "storage/sema.h"
#include "storage/sorgu.h"
#include "storage/veritabani.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace kasa::test {

// The settings file sits in the object's own temporary folder, which is removed along with m_dir.
GeciciAyarlar::GeciciAyarlar() { AyarDeposu::useFile(path()); }
// This runs before member m_dir is destroyed, so the store is repointed before the folder holding
// its file goes away.
GeciciAyarlar::~GeciciAyarlar() { AyarDeposu::useFile(QString()); }
QString GeciciAyarlar::path() const { return m_dir.filePath(QStringLiteral("TARVEN.ini")); }

GeciciVeritabani::GeciciVeritabani()
{
    // On a server run, yol() returns m_adres, so the address must be set before Veritabani::ac.
    // m_sunucuVeritabani keeps the name that the destructor drops.
    if (sunucuTesti())
        m_adres = yeniSunucuVeritabani(&m_sunucuVeritabani);
    QString err;
    m_vt = Veritabani::ac(yol(), &err);
    // A fixture without a database cannot go on, so a failure aborts the whole test process rather
    // than one test.
    if (!m_vt)
        qFatal("test database: %s", qPrintable(err));
}

GeciciVeritabani::~GeciciVeritabani()
{
    // This is checked while m_vt still holds the connection, since the check needs it.
    if (m_vt)
        islemAcikKalmadi(m_vt->db());
    // The Veritabani is destroyed before its server database is deleted.
    m_vt.reset();
    if (!m_sunucuVeritabani.isEmpty())
        sunucuVeritabaniniSil(m_sunucuVeritabani);
}

// Returns true when the connection is in autocommit mode. Otherwise it calls
// koruma::acikKalanIslemiGeriAl and then reports the leak.
bool islemAcikKalmadi(const QSqlDatabase &db)
{
    if (koruma::otomatikOnayda(db))
        return true;
    koruma::acikKalanIslemiGeriAl(db);
    const char *mesaj = "the connection was left inside a transaction (BEGIN without COMMIT or ROLLBACK)";
    // Inside a QTest function the failure goes to that test. Outside one, for example from a
    // destructor after the test returned, there is no test to fail, so the process aborts.
    if (QTest::currentTestFunction())
        QTest::qFail(mesaj, __FILE__, __LINE__);
    else
        qFatal("%s", mesaj);
    return false;
}
QSqlDatabase GeciciVeritabani::db() const { return m_vt->db(); }
QString GeciciVeritabani::yol() const
{
    // An empty m_adres means a local run, where the database is a file in the fixture's folder.
    return m_adres.isEmpty() ? m_dir.filePath(QStringLiteral("veritabani.db")) : m_adres;
}

// Builds a SQLite file at yol from sema::olusturmaKomutlari, stamps application_id and
// user_version 1, then runs ekler. The first failing statement fails the current test and stops
// the rest.
bool ilkSurumDosyasi(const QString &yol, const QStringList &ekler)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ilk-surum"));
        db.setDatabaseName(yol);
        ok = db.open();
        QSqlQuery q(db);
        QStringList komutlar = sema::olusturmaKomutlari();
        komutlar << QStringLiteral("PRAGMA application_id=%1").arg(sema::UygulamaKimligi)
                 << QStringLiteral("PRAGMA user_version=1") << ekler;
        for (const QString &sql : komutlar) {
            if (!ok)
                break;
            ok = q.exec(sql);
            if (!ok)
                QTest::qFail(qPrintable(QStringLiteral("%1: %2").arg(sql, q.lastError().text())), __FILE__, __LINE__);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ilk-surum"));
    return ok;
}

// Fills Musteriler with musteri rows carrying five 250-character texts so the file grows, then
// overwrites its last sayfa 4096-byte blocks with 0xA5 bytes. Returns false if the database won't
// open or the file is shorter than sayfa + 20 blocks; for example, sayfa 3 needs at least 23 *
// 4096 = 94208 bytes.
bool sonSayfalariBozukVeritabani(const QString &yol, int sayfa, int musteri)
{
    {
        QString err;
        auto vt = Veritabani::ac(yol, &err, QStringLiteral("bozulacak"));
        if (!vt)
            return false;
        const QString uzun(250, QLatin1Char('x'));
        // All inserts run in one transaction, committed before the scope ends.
        Transaction t(vt->db());
        for (int i = 0; i < musteri; ++i)
            calistir(vt->db(),
                     QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi, FaturaAdresi, Aciklama, "
                                    "FirmaAdi, VergiDairesi, MusteriTipi) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {QStringLiteral("M%1").arg(i), QStringLiteral("05%1").arg(100000000 + i), uzun, uzun, uzun, uzun,
                      uzun});
        t.commit();
    }
    QFile f(yol);
    if (!f.open(QIODevice::ReadWrite) || f.size() < qint64(sayfa + 20) * 4096)
        return false;
    // Seeks to size − sayfa·4096, so the write covers exactly the file's tail; success means every
    // byte was written.
    f.seek(f.size() - qint64(sayfa) * 4096);
    return f.write(QByteArray(sayfa * 4096, '\xA5')) == sayfa * 4096;
}

// The destructor installs nullptr, so the object must outlive every read of the clock.
SabitSaat::SabitSaat(const QDateTime &at) : m_clock(at) { Clock::install(&m_clock); }
SabitSaat::~SabitSaat() { Clock::install(nullptr); }

// Every dialog call made while this object lives comes here. The destructor uninstalls it, so
// scripted answers must be queued before the code under test runs.
SahteDiyaloglar::SahteDiyaloglar() { Diyaloglar::install(this); }
SahteDiyaloglar::~SahteDiyaloglar() { Diyaloglar::install(nullptr); }

void SahteDiyaloglar::mesaj(QWidget *, const QString &text, Simge icon, const QString &caption)
{
    // Every call is recorded in order, so tests can check both what was shown and the sequence.
    kayitlar.append({QStringLiteral("mesaj"), text, caption, icon});
}

bool SahteDiyaloglar::soru(QWidget *, const QString &caption, const QString &text)
{
    kayitlar.append({QStringLiteral("soru"), text, caption, Simge::Soru});
    // Scripted answers are used one per question. Once none are left, the answer is false.
    return cevaplar.isEmpty() ? false : cevaplar.dequeue();
}

QString SahteDiyaloglar::acilacakDosya(QWidget *, const QString &caption, const QString &, const QString &)
{
    kayitlar.append({QStringLiteral("ac"), QString(), caption, Simge::Bilgi});
    // acilacakDosya and kaydedilecekDosya share the dosyalar queue, so answers are used in call
    // order across both. An empty queue answers with an empty string.
    return dosyalar.isEmpty() ? QString() : dosyalar.dequeue();
}

QString SahteDiyaloglar::kaydedilecekDosya(QWidget *, const QString &caption, const QString &suggested, const QString &)
{
    // The suggested name is recorded as metin.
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
    // Only "mesaj" records count; questions and file records are skipped.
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
