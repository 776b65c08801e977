#pragma once
// The start-up password screen: digit buttons only; the main window stays minimised and
// disabled until the right password is entered.
#include <QPointer>
#include <QSqlDatabase>
#include <QWidget>
#include <functional>

class QLineEdit;

namespace kasa {

class TFormGUVENLIK : public QWidget {
    Q_OBJECT
public:
    // `mainWindow` is disabled now and enabled and maximised again when the password is
    // accepted; `kabulde` then runs (the opener's own sizing after the maximise).
    TFormGUVENLIK(const QSqlDatabase &db, QWidget *mainWindow, std::function<void()> kabulde = {});
    ~TFormGUVENLIK() override;

    void BitBtn11Click();   // "GİRİŞ"
    void BitBtn12Click();   // "ÇIKIŞ"
    bool kabulEdildi() const { return m_kabul; }

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    QSqlDatabase m_db;
    QPointer<QWidget> m_main;
    std::function<void()> m_kabulde;
    QLineEdit *m_tsifre = nullptr;
    bool m_kabul = false;
    bool m_cikis = false;
};

} // namespace kasa
