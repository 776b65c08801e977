#pragma once
// Helpers shared by the tests: temporary database, settings pointed at a temporary file,
// a fixed clock.
#include <QTemporaryDir>
#include <QString>

namespace kasa::test {

// Points the settings store at a fresh INI file inside `dir` for the life of the object.
class GeciciAyarlar {
public:
    GeciciAyarlar();
    ~GeciciAyarlar();
    QString path() const;
private:
    QTemporaryDir m_dir;
};

} // namespace kasa::test
