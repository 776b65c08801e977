#pragma once
// Reads every page of the database file in the background, on a connection of its own, so
// that damage is found without keeping the start waiting.
#include <QObject>
#include <QString>
#include <memory>

namespace kasa {

class ButunlukDenetimi : public QObject {
    Q_OBJECT
public:
    explicit ButunlukDenetimi(QString yol, QObject *parent = nullptr);
    // Stops a check still running (SQLite is interrupted) and waits for its thread.
    ~ButunlukDenetimi() override;

    void baslat();
    bool suruyor() const;

    // The same check, run where it is called: "" when the file reads back whole, otherwise
    // the engine's finding.
    static QString denetle(const QString &yol);

signals:
    // On the thread that owns the object.  `saglam` false with the finding in `ayrinti`; an
    // interrupted check reports nothing.
    void bitti(bool saglam, const QString &ayrinti);

private:
    struct Ic;
    QString m_yol;
    std::shared_ptr<Ic> m_ic;
};

} // namespace kasa
