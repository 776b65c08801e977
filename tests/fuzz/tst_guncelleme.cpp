// The update server's answer and the signed manifest under mutated input: no crash, the answer
// is always one of its four kinds with what that kind needs, and only a manifest that verifies
// and names a newer version is ever accepted.
#include "core/surum.h"
#include "services/update/guncelleme.h"
#include "services/update/imza.h"
#include "support/fuzz.h"
#include "support/imzalayici.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace kasa;
using namespace kasa::guncelleme;
using Tur = Yanit::Tur;

class TestGuncellemeFuzz : public QObject {
    Q_OBJECT
private slots:
    void yanit();
    void manifesto();
};

namespace {
// The installed version every answer is classified against; the signed seed names 5.7.1.0.3, which
// is newer by its last part.
const QString Mevcut = QStringLiteral("5.7.1.0.2");

// Filled so that it passes the field checks of the manifest test: names set, a non-negative size
// and a 32-byte digest.
Manifesto ornek()
{
    Manifesto m;
    m.uygulama = QStringLiteral("KASAVERO");
    m.surum = QStringLiteral("5.7.1.0.3");
    m.boyut = 123456;
    m.sha256 = QByteArray(32, '\x5a');
    return m;
}
} // namespace

void TestGuncellemeFuzz::yanit()
{
    test::TestAnahtari anahtar;
    const QByteArray mt = manifestoMetni(ornek());
    QJsonObject o{{"success", true}, {"version", "5.7.1.0.3"}, {"download_url", "http://h/KASAVERO.exe"},
                  {"manifest", QString::fromUtf8(mt)}, {"signature", anahtar.imzala(mt)}};
    // The seeds cover a signed answer for a newer version, a refusal with its message, an answer
    // for the current version without a manifest, and empty or shapeless JSON.
    const QList<QByteArray> tohumlar = {
        QJsonDocument(o).toJson(QJsonDocument::Compact),
        R"({"success":false,"message":"Lisans süreniz dolmuştur."})",
        R"({"success":true,"version":"5.7.1.0.2","download_url":"u"})",
        "[]", "", "{}",
    };
    // Mutation pieces: the answer's keys and JSON punctuation, plus a NUL escape, a lone surrogate
    // escape and an exponent past the double range.
    const QList<QByteArray> sozluk = {"\"success\":", "true", "false", "null", "\"version\":", "\"download_url\":",
                                      "\"manifest\":", "\"signature\":", "\"message\":", "{", "}", "[", "]", ",",
                                      "\\u0000", "\\ud800", "1e999", "\"", ":"};
    // The callback returns an empty string when the input behaved and a description otherwise; the
    // result's hata must stay empty.
    const test::FuzzSonucu s = test::fuzzla(QStringLiteral("guncelleme-yanit"), tohumlar, sozluk, [&](const QByteArray &g) -> QString {
        const Yanit y = yanitiYorumla(g, Mevcut);
        switch (y.tur) {
        case Tur::Hata:
            return y.mesaj.isEmpty() ? QStringLiteral("hata, ama metni yok") : QString();
        case Tur::Ret:
            return QString();
        case Tur::Guncel:
        case Tur::YeniSurum:
            // Up to date and new version must follow surumDahaYeni for the version the answer
            // reports.
            if ((y.tur == Tur::YeniSurum) != surumDahaYeni(y.surum, Mevcut))
                return QStringLiteral("sürüm %1 yanlış sınıflandı").arg(y.surum);
            break;
        }
        // What the check does next with it: only a verifying manifest for this very version.
        Manifesto m;
        // An empty result means the manifest was accepted and m was filled from it.
        const QString sorun = manifestoDogrula(y.manifesto, y.imza, anahtar.acikBase64(), QStringLiteral("KASAVERO"),
                                               y.surum, Mevcut, &m);
        // Only mt was signed with this key, so accepting any other text, a different version, or
        // one not newer than Mevcut is a fault.
        if (sorun.isEmpty() && (m.surum != y.surum || !surumDahaYeni(m.surum, Mevcut) || y.manifesto != mt))
            return QStringLiteral("imzalanmamış ya da eski bir manifesto kabul edildi");
        return QString();
    });
    qInfo("tekrar %d, deneme %d", s.tekrar, s.deneme);
    QVERIFY2(s.hata.isEmpty(), qPrintable(s.hata));
    QVERIFY(s.deneme > 0);
}

void TestGuncellemeFuzz::manifesto()
{
    // The second seed is unsigned text in the same key=value line form, with a 64-character hex
    // digest.
    const QList<QByteArray> tohumlar = {manifestoMetni(ornek()), "uygulama=KASAVERO\nsurum=5.8\nboyut=1\nsha256="
                                                                 + QByteArray(64, 'f') + '\n'};
    const QList<QByteArray> sozluk = {"uygulama=", "surum=", "boyut=", "sha256=", "\n", "=", "\r", "99999999999999999999",
                                      "-1", "\xc3\xa7", "\xff"};
    const test::FuzzSonucu s = test::fuzzla(QStringLiteral("manifesto"), tohumlar, sozluk, [](const QByteArray &g) -> QString {
        const std::optional<Manifesto> m = manifestoOku(g);
        if (!m)
            return QString();
        // Any manifest the reader returns must carry every field, a non-negative size and a
        // 32-byte digest.
        if (m->uygulama.isEmpty() || m->surum.isEmpty() || m->boyut < 0 || m->sha256.size() != 32)
            return QStringLiteral("eksik bir manifesto kabul edildi");
        // Writing the read manifest and reading it again must give back the same four fields.
        const std::optional<Manifesto> geri = manifestoOku(manifestoMetni(*m));
        if (!geri || geri->uygulama != m->uygulama || geri->surum != m->surum || geri->boyut != m->boyut
            || geri->sha256 != m->sha256)
            return QStringLiteral("manifesto yazılıp okununca değişti");
        return QString();
    });
    qInfo("tekrar %d, deneme %d", s.tekrar, s.deneme);
    QVERIFY2(s.hata.isEmpty(), qPrintable(s.hata));
}

QTEST_GUILESS_MAIN(TestGuncellemeFuzz)
#include "tst_guncelleme.moc"
