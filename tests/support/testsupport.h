#pragma once
// Helpers shared by the tests: a database in a temporary folder, settings pointed at a
// temporary file, scripted dialogs, a fixed clock.
#include "core/clock.h"
#include "ui/diyalog.h"

#include <QList>
#include <QQueue>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace kasa {
class Veritabani;
}

namespace kasa::test {

// Points the settings store at a fresh INI file for the life of the object.
class GeciciAyarlar {
public:
    GeciciAyarlar();
    ~GeciciAyarlar();
    QString path() const;
private:
    QTemporaryDir m_dir;
};

// A new database file, made through the real schema, in its own temporary folder; a new
// database on the test server instead when the tests run there (support/sunucu_destek.h).
class GeciciVeritabani {
public:
    GeciciVeritabani();
    ~GeciciVeritabani();
    QSqlDatabase db() const;
    Veritabani &vt() { return *m_vt; }
    QString klasor() const { return m_dir.path(); }
    // The file's path, or the server database's address.
    QString yol() const;
private:
    QTemporaryDir m_dir;
    QString m_sunucuVeritabani;
    QString m_adres;
    std::unique_ptr<Veritabani> m_vt;
};

// Installs a fixed clock for the life of the object.
class SabitSaat {
public:
    explicit SabitSaat(const QDateTime &at);
    ~SabitSaat();
    FixedClock &saat() { return m_clock; }
private:
    FixedClock m_clock;
};

// Dialogs that record what they were asked and answer from scripts.
class SahteDiyaloglar : public Diyaloglar {
public:
    struct Kayit {
        QString tur;      // "mesaj", "soru", "ac", "kaydet", "dosyaAc"
        QString metin;
        QString baslik;
        Simge simge = Simge::Bilgi;
    };
    SahteDiyaloglar();
    ~SahteDiyaloglar() override;

    void mesaj(QWidget *, const QString &text, Simge icon, const QString &caption) override;
    bool soru(QWidget *, const QString &caption, const QString &text) override;
    QString acilacakDosya(QWidget *, const QString &caption, const QString &, const QString &) override;
    QString kaydedilecekDosya(QWidget *, const QString &caption, const QString &suggested, const QString &) override;
    bool dosyaAc(const QString &path) override;

    QList<Kayit> kayitlar;
    QQueue<bool> cevaplar;          // answers to soru(); empty queue answers No
    QQueue<QString> dosyalar;       // answers to the file choosers; empty queue cancels
    bool dosyaAcSonucu = false;

    QStringList mesajlar() const;   // texts of the messages, in order
    QString sonMesaj() const;
    void temizle() { kayitlar.clear(); }
};

} // namespace kasa::test
