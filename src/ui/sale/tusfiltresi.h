#pragma once
// Key filters of the amount and number fields: a refused key is dropped without a message.
// Only keys that type a character are judged; editing keys (backspace, arrows) and shortcuts
// (paste included: pasted text is not filtered) pass.
#include <QObject>

class QLineEdit;

namespace kasa {

class TusFiltresi : public QObject {
    Q_OBJECT
public:
    enum class Tur {
        Ondalik,   // digits and one "," that may not come first
        Rakam,     // digits only
    };
    // Installs itself on `alan` and lives as long as it.
    static TusFiltresi *kur(QLineEdit *alan, Tur tur);

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    TusFiltresi(QLineEdit *alan, Tur tur);
    QLineEdit *m_alan;
    Tur m_tur;
};

} // namespace kasa
