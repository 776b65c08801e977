#pragma once
// The payment window "PARA VERİYORUM": money given to a customer; opened from the sale
// screen, the finance screen and the statement.
#include <QSqlDatabase>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kasa {

class TFormOdeme3 : public QWidget {
    Q_OBJECT
public:
    struct Secenekler {
        bool olcekle = true;
    };
    explicit TFormOdeme3(const QSqlDatabase &db, Secenekler opts, QWidget *parent = nullptr);
    explicit TFormOdeme3(const QSqlDatabase &db, QWidget *parent = nullptr) : TFormOdeme3(db, Secenekler{}, parent) {}
    ~TFormOdeme3() override;

    // The user the booked movement carries (the opener's).
    void setKullanici(const QString &ad, const QString &tip);
    // What the opener opens it for: a payment to the customer picked on the sale screen or to
    // the finance screen's customer.
    enum class Mod { Yok, Ana, Finans };
    void anaModdaAc(qint64 musteriNo);
    void finansModundaAc(qint64 musteriNo);
    Mod mod() const { return m_mod; }
    // The customer the window books for (0 until opened in a mode).
    qint64 musteriNo() const { return m_musteriNo; }

    void BitBtn1Click();   // "Kaydet"

signals:
    void kaydedildi(qint64 musteriNo);

private:
    void ac(Mod mod, qint64 musteriNo);

    QSqlDatabase m_db;
    QLabel *m_label5 = nullptr;
    QLineEdit *m_tutar = nullptr;
    QComboBox *m_tip = nullptr;
    QPlainTextEdit *m_aciklama = nullptr;
    QLabel *m_label1 = nullptr;
    Mod m_mod = Mod::Yok;
    qint64 m_musteriNo = 0;
    QString m_kullaniciAdi;
    QString m_kullaniciTipi;
};

} // namespace kasa
