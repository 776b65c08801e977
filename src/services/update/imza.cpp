/*
 * Decides whether an update may be trusted. The manifest text is first checked with Ed25519
 * against a base64 or PEM public key. Only then is it parsed into a Manifesto and compared with
 * the expected program, the announced version, the running version and the size cap. Finally the
 * downloaded file is matched against the manifest's size and SHA-256. An empty returned string
 * means success; anything else is the reason for refusal. OpenSSL objects are held in unique_ptrs
 * with custom deleters, so every early return frees them.
 */
#include "services/update/imza.h"

#include "core/ayarlar.h"
#include "core/surum.h"

#include <QCryptographicHash>
#include <QFile>
#include <QList>

#include <memory>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace kasa::guncelleme {

QString Mesaj::surumDuyurulandanFarkli(const QString &imzali, const QString &duyurulan)
{
    return QStringLiteral("İmzalı güncelleme bilgisindeki sürüm (%1) sunucunun bildirdiği sürüm (%2) değil; "
                          "güncelleme yapılmadı.")
        .arg(imzali, duyurulan);
}

QString Mesaj::surumYeniDegil(const QString &imzali, const QString &mevcut)
{
    return QStringLiteral("İmzalı güncelleme bilgisindeki sürüm (%1) kullanılan sürümden (%2) yeni değil; "
                          "güncelleme yapılmadı.")
        .arg(imzali, mevcut);
}

// For EnBuyukGuncelleme (256 << 20) the text reads 268435456 bytes.
QString Mesaj::boyutSiniri(qint64 sinir)
{
    return QStringLiteral("Güncelleme dosyası izin verilen boyutu (%1 bayt) aşıyor; indirme durduruldu, dosya "
                          "silindi.")
        .arg(sinir);
}

namespace {

// These deleters let unique_ptr release each OpenSSL object on every return path, including the
// failure branches of anahtarOku and imzaDogrula.
struct PkeySil { void operator()(EVP_PKEY *p) const { EVP_PKEY_free(p); } };
struct MdCtxSil { void operator()(EVP_MD_CTX *c) const { EVP_MD_CTX_free(c); } };
struct BioSil { void operator()(BIO *b) const { BIO_free(b); } };
using Pkey = std::unique_ptr<EVP_PKEY, PkeySil>;

// Strict base64: any character outside the alphabet makes the text unreadable.
std::optional<QByteArray> base64Coz(const QString &metin)
{
    // With AbortOnBase64DecodingErrors the decode fails instead of skipping bad characters.
    // Non-Latin-1 characters become '?' in toLatin1, which is outside the alphabet, so they are
    // rejected too.
    const auto r = QByteArray::fromBase64Encoding(metin.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!r)
        return std::nullopt;
    return *r;
}

// Accepts two key forms. Text starting with "-----BEGIN" is read by OpenSSL as a PEM public key,
// and only an Ed25519 key is kept. Anything else must be base64 that decodes to exactly 32 raw
// bytes. Returns null on any failure.
Pkey anahtarOku(const QString &metin)
{
    const QString t = metin.trimmed();
    if (t.startsWith(QStringLiteral("-----BEGIN"))) {
        const QByteArray pem = t.toLatin1();
        std::unique_ptr<BIO, BioSil> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
        Pkey k(bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr);
        // A PEM key of another algorithm is refused here rather than handed to the verifier.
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

// Allows 1 to 18 ASCII digits. Eighteen digits stay below qint64's maximum (about 9.22e18), so
// toLongLong cannot overflow. A sign, a space or a 19-digit value is rejected.
bool yalnizRakam(const QByteArray &s)
{
    if (s.isEmpty() || s.size() > 18)
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

std::optional<Manifesto> manifestoOku(const QByteArray &metin)
{
    Manifesto m;
    bool uygulama = false, surum = false, boyut = false, ozet = false;
    // Lines are split on LF only, so a CR before the LF stays part of that line's value.
    const QList<QByteArray> satirlar = metin.split('\n');
    for (const QByteArray &satir : satirlar) {
        // Empty lines are skipped, including the one after the final LF that manifestoMetni
        // writes.
        if (satir.isEmpty())
            continue;
        const qsizetype esit = satir.indexOf('=');
        // An index of -1 (no '=') or 0 (empty key) rejects the text. Only the first '=' splits, so
        // a value may contain more '=' characters.
        if (esit <= 0)
            return std::nullopt;
        const QByteArray ad = satir.left(esit);
        const QByteArray deger = satir.mid(esit + 1);
        // Points at the seen-flag of a known key, so a single check catches a repeat of any of the
        // four.
        bool *gorulen = ad == "uygulama" ? &uygulama
            : ad == "surum"              ? &surum
            : ad == "boyut"              ? &boyut
            : ad == "sha256"             ? &ozet
                                         : nullptr;
        if (!gorulen)
            continue;
        if (*gorulen)
            return std::nullopt;   // a key twice: which one was meant is not for us to guess
        *gorulen = true;
        if (ad == "uygulama" || ad == "surum") {
            const QString t = QString::fromUtf8(deger);
            // fromUtf8 replaces invalid sequences, so re-encoding differs from the raw bytes
            // whenever they were not valid UTF-8. An empty value is refused as well.
            if (t.isEmpty() || t.toUtf8() != deger)
                return std::nullopt;
            (ad == "uygulama" ? m.uygulama : m.surum) = t;
        } else if (ad == "boyut") {
            if (!yalnizRakam(deger))
                return std::nullopt;
            m.boyut = deger.toLongLong();
        } else {
            const QByteArray ham = QByteArray::fromHex(deger);
            // fromHex silently skips non-hex characters. Comparing its re-encoded lowercase hex
            // with the lowercased input catches them. Uppercase digits pass: "AB…" lowercases to
            // "ab…", which equals toHex.
            if (deger.size() != 64 || ham.size() != 32 || ham.toHex() != deger.toLower())
                return std::nullopt;
            m.sha256 = ham;
        }
    }
    if (!uygulama || !surum || !boyut || !ozet)
        return std::nullopt;
    return m;
}

// Writes the keys in a fixed order with lowercase hex and a trailing LF. For valid values,
// manifestoOku reads the result back to the same Manifesto.
QByteArray manifestoMetni(const Manifesto &m)
{
    return "uygulama=" + m.uygulama.toUtf8() + "\nsurum=" + m.surum.toUtf8() + "\nboyut=" + QByteArray::number(m.boyut)
        + "\nsha256=" + m.sha256.toHex() + '\n';
}

QString varsayilanAnahtar() { return QStringLiteral("BV47OtUKqdRoekDCYRBCJ5N2RHF6E2HDk2ZX61q7GO0="); }

QString acikAnahtar()
{
    const QString ayar = AyarDeposu::okuMetin(Ayar::GuncellemeAnahtari).trimmed();
    // A setting that is blank after trimming falls back to the built-in key.
    return ayar.isEmpty() ? varsayilanAnahtar() : ayar;
}

// Checks run in this order: a missing signature, then one that does not decode to 64 bytes, then
// an unusable key, then the verification itself.
QString imzaDogrula(const QByteArray &veri, const QString &imzaBase64, const QString &anahtar)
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
    std::unique_ptr<EVP_MD_CTX, MdCtxSil> ctx(EVP_MD_CTX_new());
    // Ed25519 is verified one-shot with EVP_DigestVerify and a null digest. Any call that does not
    // return 1 makes the signature count as invalid.
    const bool gecerli = ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, k.get()) == 1
        && EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(imza->constData()), size_t(imza->size()),
                            reinterpret_cast<const unsigned char *>(veri.constData()), size_t(veri.size())) == 1;
    ERR_clear_error();   // a failed check leaves entries that would confuse later TLS errors
    return gecerli ? QString() : Mesaj::ImzaGecersiz;
}

QString manifestoDogrula(const QByteArray &metin, const QString &imzaBase64, const QString &anahtar,
                         const QString &uygulama, const QString &duyurulanSurum, const QString &mevcutSurum,
                         Manifesto *m)
{
    // An empty manifest is refused like a missing signature, before any verification.
    if (metin.isEmpty() || imzaBase64.trimmed().isEmpty())
        return Mesaj::ImzaYok;
    // Nothing of an unsigned text is read: the signature first.
    if (const QString sorun = imzaDogrula(metin, imzaBase64, anahtar); !sorun.isEmpty())
        return sorun;
    const std::optional<Manifesto> okunan = manifestoOku(metin);
    if (!okunan)
        return Mesaj::ManifestoOkunamadi;
    if (okunan->uygulama != uygulama)
        return Mesaj::BaskaUygulama;
    if (okunan->surum != duyurulanSurum)
        return Mesaj::surumDuyurulandanFarkli(okunan->surum, duyurulanSurum);
    // A signed version is refused unless surumDahaYeni reports it as newer than the running one.
    if (!surumDahaYeni(okunan->surum, mevcutSurum))
        return Mesaj::surumYeniDegil(okunan->surum, mevcutSurum);
    // A size of 0 or less is refused with the same limit message as an oversized one.
    if (okunan->boyut <= 0 || okunan->boyut > EnBuyukGuncelleme)
        return Mesaj::boyutSiniri(EnBuyukGuncelleme);
    // `m` may be null when the caller only needs the verdict. It is written only after every check
    // has passed.
    if (m)
        *m = *okunan;
    return QString();
}

QString dosyaDogrula(const QString &dosya, const Manifesto &m)
{
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly))
        return Mesaj::DosyaOkunamadi + f.errorString();
    // The size is compared first, so a wrong file is caught without reading it. addData then reads
    // the open file in pieces for the hash.
    if (f.size() != m.boyut)
        return Mesaj::BoyutFarkli;
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f))
        return Mesaj::DosyaOkunamadi + f.errorString();
    return h.result() == m.sha256 ? QString() : Mesaj::OzetFarkli;
}

} // namespace kasa::guncelleme
