#pragma once
// Message boxes and file choosers go through this one interface, so tests can answer them.
#include <QString>
#include <QStringList>

class QWidget;

namespace kasa {

class Diyaloglar {
public:
    enum class Simge { Bilgi, Uyari, Hata, Soru };
    virtual ~Diyaloglar() = default;

    // A modal message with an OK button; caption defaults to the application title.
    virtual void mesaj(QWidget *parent, const QString &text, Simge icon = Simge::Bilgi,
                       const QString &caption = QString()) = 0;
    // A Yes/No question with a question icon; true for Yes.
    virtual bool soru(QWidget *parent, const QString &caption, const QString &text) = 0;
    // File choosers: an empty result means the user cancelled.
    virtual QString acilacakDosya(QWidget *parent, const QString &caption, const QString &dir,
                                  const QString &filter) = 0;
    virtual QString kaydedilecekDosya(QWidget *parent, const QString &caption, const QString &suggested,
                                      const QString &filter) = 0;
    // Starts a program or opens a document with the desktop ("open" of the shell); false when
    // nothing could be started.
    virtual bool dosyaAc(const QString &path) = 0;

    static Diyaloglar &instance();
    static void install(Diyaloglar *d);   // nullptr restores the real dialogs
};

// The real ones: QMessageBox and QFileDialog.
class QtDiyaloglar final : public Diyaloglar {
public:
    void mesaj(QWidget *parent, const QString &text, Simge icon, const QString &caption) override;
    bool soru(QWidget *parent, const QString &caption, const QString &text) override;
    QString acilacakDosya(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override;
    QString kaydedilecekDosya(QWidget *parent, const QString &caption, const QString &suggested,
                              const QString &filter) override;
    bool dosyaAc(const QString &path) override;
};

} // namespace kasa
