#pragma once
// Time comes from a Clock so that tests can fix it.
#include <QDate>
#include <QDateTime>

namespace kasa {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }

    // The process-wide clock; the system clock unless a test installed another.
    static Clock &instance();
    static void install(Clock *clock);   // nullptr restores the system clock
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime at) : m_at(std::move(at)) {}
    QDateTime now() const override { return m_at; }
    void set(QDateTime at) { m_at = std::move(at); }
    void advanceSecs(qint64 s) { m_at = m_at.addSecs(s); }
private:
    QDateTime m_at;
};

} // namespace kasa
