/*
 * Holds the three password fields, the database the window works on, and the value read when it is
 * built, which BitBtn1Click passes along with the typed passwords.
 */
#pragma once
// Changing the start-up password.
#include <QSqlDatabase>
#include <QWidget>

class QLineEdit;

namespace kasa {

class TformSifreDegisimi : public QWidget {
    Q_OBJECT
public:
    explicit TformSifreDegisimi(const QSqlDatabase &db, QWidget *parent = nullptr);
    void BitBtn1Click();   // "Tamam"
    void BitBtn4Click();   // "Klavye"
protected:
    void keyPressEvent(QKeyEvent *e) override;
private:
    QSqlDatabase m_db;
    QString m_hatirlanan;
    QLineEdit *m_tsifre = nullptr;
    QLineEdit *m_ysifrem = nullptr;
    QLineEdit *m_ysifred = nullptr;
};

} // namespace kasa
