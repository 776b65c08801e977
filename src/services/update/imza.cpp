#include "services/update/imza.h"

#include "core/ayarlar.h"

#include <QByteArray>
#include <QFile>

#include <memory>
#include <optional>
#include <openssl/err.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace kasa::guncelleme {
namespace {

struct PkeySil { void operator()(EVP_PKEY *p) const { EVP_PKEY_free(p); } };
struct MdCtxSil { void operator()(EVP_MD_CTX *c) const { EVP_MD_CTX_free(c); } };
struct BioSil { void operator()(BIO *b) const { BIO_free(b); } };
using Pkey = std::unique_ptr<EVP_PKEY, PkeySil>;

// Strict base64: any character outside the alphabet makes the text unreadable.
std::optional<QByteArray> base64Coz(const QString &metin)
{
    const auto r = QByteArray::fromBase64Encoding(metin.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!r)
        return std::nullopt;
    return *r;
}

Pkey anahtarOku(const QString &metin)
{
    const QString t = metin.trimmed();
    if (t.startsWith(QStringLiteral("-----BEGIN"))) {
        const QByteArray pem = t.toLatin1();
        std::unique_ptr<BIO, BioSil> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
        Pkey k(bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr);
        if (k && EVP_PKEY_get_id(k.get()) != EVP_PKEY_ED25519)
            return nullptr;
        return k;
    }
    const auto ham = base64Coz(t);
    if (!ham || ham->size() != 32)
        return nullptr;
    return Pkey(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                            reinterpret_cast<const unsigned char *>(ham->constData()), ham->size()));
}

} // namespace

QString varsayilanAnahtar() { return QStringLiteral("BV47OtUKqdRoekDCYRBCJ5N2RHF6E2HDk2ZX61q7GO0="); }

QString acikAnahtar()
{
    const QString ayar = AyarDeposu::okuMetin(Ayar::GuncellemeAnahtari).trimmed();
    return ayar.isEmpty() ? varsayilanAnahtar() : ayar;
}

QString imzaDogrula(const QString &dosya, const QString &imzaBase64, const QString &anahtar)
{
    if (imzaBase64.trimmed().isEmpty())
        return Mesaj::ImzaYok;
    const auto imza = base64Coz(imzaBase64);
    if (!imza || imza->size() != 64)
        return Mesaj::ImzaOkunamadi;
    const Pkey k = anahtarOku(anahtar);
    if (!k) {
        ERR_clear_error();
        return Mesaj::AnahtarGecersiz;
    }

    // Ed25519 signs the message in one piece: the file is mapped rather than read.
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly))
        return Mesaj::DosyaOkunamadi + f.errorString();
    const qint64 boyut = f.size();
    static const unsigned char bos = 0;
    const unsigned char *veri = &bos;
    if (boyut > 0) {
        veri = f.map(0, boyut);
        if (!veri)
            return Mesaj::DosyaOkunamadi + f.errorString();
    }

    std::unique_ptr<EVP_MD_CTX, MdCtxSil> ctx(EVP_MD_CTX_new());
    const bool gecerli = ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, k.get()) == 1
        && EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(imza->constData()), size_t(imza->size()),
                            veri, size_t(boyut)) == 1;
    ERR_clear_error();   // a failed check leaves entries that would confuse later TLS errors
    return gecerli ? QString() : Mesaj::ImzaGecersiz;
}

} // namespace kasa::guncelleme
