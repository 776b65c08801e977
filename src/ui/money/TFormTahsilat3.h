#pragma once
// The collection window "PARA ALIYORUM": money received from a customer, with an optional
// discount; opened from the sale screen, the finance screen, or the statement to show and
// delete a booked collection.
#include <QSqlDatabase>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kasa {

class TFormTahsilat3 : public QWidget {
    Q_OBJECT
public:
    struct Secenekler {
        bool olcekle = true;
    };
    explicit TFormTahsilat3(const QSqlDatabase &db, Secenekler opts, QWidget *parent = nullptr);
    explicit TFormTahsilat3(const QSqlDatabase &db, QWidget *parent = nullptr) : TFormTahsilat3(db, Secenekler{}, parent) {}
    ~TFormTahsilat3() override;

    // The user the booked movement carries (the opener's).
    void setKullanici(const QString &ad, const QString &tip);
    // What the opener opens it for: a collection from the customer picked on the sale screen,
    // from the finance screen's customer, or showing a booked collection from the statement
    // ("Sil" instead of "Kaydet").
    enum class Mod { Yok, Ana, Finans, Duzenleme };
    void anaModdaAc(qint64 musteriNo);
    void finansModundaAc(qint64 musteriNo);
    void duzenlemeModundaAc(qint64 hareketNo);
    Mod mod() const { return m_mod; }
    // The customer the window books for (0 until opened in a mode).
    qint64 musteriNo() const { return m_musteriNo; }

    void kaydetClick();    // "Kaydet"
    void BitBtn2Click();   // "Sil"

signals:
    void kaydedildi(qint64 musteriNo);
    void silindi(qint64 musteriNo);

private:
    void ac(Mod mod, qint64 musteriNo);

    QSqlDatabase m_db;
    QLabel *m_label5 = nullptr;
    QLineEdit *m_tutar = nullptr;
    QComboBox *m_tip = nullptr;
    QLineEdit *m_indirim = nullptr;
    QPlainTextEdit *m_aciklama = nullptr;
    QLabel *m_label1 = nullptr;
    QPushButton *m_kaydet = nullptr;
    QPushButton *m_sil = nullptr;
    Mod m_mod = Mod::Yok;
    qint64 m_musteriNo = 0;
    qint64 m_hareketNo = 0;
    QString m_kullaniciAdi;
    QString m_kullaniciTipi;
};

} // namespace kasa
