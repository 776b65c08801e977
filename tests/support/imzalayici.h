#pragma once
// An Ed25519 key pair made for one test, to sign update files.
#include <QByteArray>
#include <QString>
#include <memory>

namespace kasa::test {

class TestAnahtari {
public:
    TestAnahtari();
    ~TestAnahtari();
    // The public key as the program takes it: base64 of the 32 raw bytes, or PEM.
    QString acikBase64() const;
    QString acikPem() const;
    // Base64 of the 64-byte signature of `veri`.
    QString imzala(const QByteArray &veri) const;
private:
    struct Ic;
    std::unique_ptr<Ic> m;
};

} // namespace kasa::test
