#pragma once
// "Genel Ayarlar": the business profile, the two order receipt forms' printing, the skin, the
// on-screen keyboard.
#include <QSqlDatabase>
#include <QWidget>
#include <functional>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace kasa {

class TFormIsYeriAyari : public QWidget {
    Q_OBJECT
public:
    // `profilDegisti` runs after the profile was saved (the main window's caption follows it).
    explicit TFormIsYeriAyari(const QSqlDatabase &db, std::function<void()> profilDegisti = {}, QWidget *parent = nullptr);

    void sSpeedButton1Click();   // profile "KAYDET"
    void temaSec(const QString &name);   // "0" for the plain look

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QWidget *formGrubu(int form);
    QWidget *temaSecici();
    QWidget *klavyeAyari();   // "DokunmatikKlavye" on or off

    QSqlDatabase m_db;
    std::function<void()> m_profilDegisti;
    QList<QLineEdit *> m_profil;
    QString m_uygulananTema;   // the look applied from this window last
};

} // namespace kasa
