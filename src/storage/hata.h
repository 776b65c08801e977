#pragma once
#include <QString>
#include <exception>

namespace kasa {

// An error of the database engine, carrying a message fit to show the user.
class VeritabaniHatasi : public std::exception {
public:
    explicit VeritabaniHatasi(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &mesaj() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }
private:
    QString m_message;
    QByteArray m_utf8;
};

} // namespace kasa
