/*
 * Holds an Ed25519 key pair generated through OpenSSL for one TestAnahtari object. It gives out
 * the public half as base64 of the raw bytes or as PEM, and signs arbitrary bytes. The key is made
 * in the constructor and freed in the destructor. Any OpenSSL failure ends the process through
 * qFatal instead of returning an error.
 */
#include "support/imzalayici.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace kasa::test {

// Keeps the OpenSSL key type out of the header.
struct TestAnahtari::Ic {
    EVP_PKEY *k = nullptr;
};

TestAnahtari::TestAnahtari() : m(std::make_unique<Ic>())
{
    // On success keygen stores the new key in m->k.
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    if (!ctx || EVP_PKEY_keygen_init(ctx) != 1 || EVP_PKEY_keygen(ctx, &m->k) != 1)
        qFatal("Ed25519 key generation failed");
    EVP_PKEY_CTX_free(ctx);
}

TestAnahtari::~TestAnahtari() { EVP_PKEY_free(m->k); }

QString TestAnahtari::acikBase64() const
{
    // An Ed25519 public key is 32 raw bytes.
    unsigned char ham[32];
    size_t n = sizeof ham;
    if (EVP_PKEY_get_raw_public_key(m->k, ham, &n) != 1)
        qFatal("Ed25519 public key");
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(ham), int(n)).toBase64());
}

QString TestAnahtari::acikPem() const
{
    BIO *bio = BIO_new(BIO_s_mem());
    // Writes the SubjectPublicKeyInfo PEM block. The text is copied out before BIO_free, because
    // `veri` points into the BIO's memory.
    PEM_write_bio_PUBKEY(bio, m->k);
    char *veri = nullptr;
    const long n = BIO_get_mem_data(bio, &veri);
    const QString pem = QString::fromLatin1(veri, int(n));
    BIO_free(bio);
    return pem;
}

QString TestAnahtari::imzala(const QByteArray &veri) const
{
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    // An Ed25519 signature is 64 bytes.
    unsigned char imza[64];
    size_t n = sizeof imza;
    // Ed25519 takes no digest, so the digest argument is null and the whole of `veri` is signed in
    // one call.
    if (EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, m->k) != 1
        || EVP_DigestSign(ctx, imza, &n, reinterpret_cast<const unsigned char *>(veri.constData()), size_t(veri.size())) != 1)
        qFatal("Ed25519 signing failed");
    EVP_MD_CTX_free(ctx);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(imza), int(n)).toBase64());
}

} // namespace kasa::test
