// The update check's request and answer, the percentage, the signature check and the
// replacement script.
#include "core/ayarlar.h"
#include "core/surum.h"
#include "services/update/guncelleme.h"
#include "services/update/imza.h"
#include "services/update/indirici.h"
#include "support/httpsunucu.h"
#include "support/imzalayici.h"
#include "support/programlar.h"
#include "support/testsupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

using namespace kasa;
using namespace kasa::guncelleme;
using Tur = Yanit::Tur;

class TestGuncelleme : public QObject {
    Q_OBJECT
private slots:
    void yanit_data();
    void yanit();
    void istekKodlamasiVeYonlendirme();
    void yerelKimlikAyarlardan();
    void sunucuHatalari();
    void yuzdeYarimCifte_data();
    void yuzdeYarimCifte();
    void baslangicKosullari();
    void indirmeYollari();
    void windowsBetigi();
    void manifesto_data();
    void manifesto();
    void dosyaDogrulama();
    void yayinBetigi();
    void yanitSiniri_data();
    void yanitSiniri();
    void indiriciAkisVeYonlendirme();
    void indirmeSiniri_data();
    void indirmeSiniri();
    void unixBetigiProgramiDegistirir();
};

// Each row gives a server body, the expected kind of answer and the expected message. All rows are
// interpreted against the installed version 5.7.1.0.2.
void TestGuncelleme::yanit_data()
{
    QTest::addColumn<QByteArray>("govde");
    QTest::addColumn<int>("tur");
    QTest::addColumn<QString>("mesaj");

    // Builds a successful answer in which only the version varies; the other fields are checked in
    // yanit.
    const auto v = [](const char *surum) -> QByteArray {
        return QByteArray(R"({"success":true,"version":")") + surum
            + R"(","download_url":"http://x/KASAVERO.exe","manifest":"surum=1\n","signature":"c2ln"})";
    };
    // The expected kinds follow plain text ordering of the version strings. "5.8" sorts after
    // "5.7.1.0.2", so it is newer.
    QTest::newRow("esit") << v("5.7.1.0.2") << int(Tur::Guncel) << QString();
    QTest::newRow("daha yeni") << v("5.7.1.0.3") << int(Tur::YeniSurum) << QString();
    QTest::newRow("kisa ama buyuk") << v("5.8") << int(Tur::YeniSurum) << QString();
    // Text ordering at work: "5.7.1.0.10" sorts before "5.7.1.0.2" because '1' < '2', so it counts
    // as current.
    QTest::newRow("metin sirasi") << v("5.7.1.0.10") << int(Tur::Guncel) << QString();
    QTest::newRow("onek kucuk") << v("5.7.1.0") << int(Tur::Guncel) << QString();
    QTest::newRow("eski") << v("5.6.9") << int(Tur::Guncel) << QString();
    // success false yields Ret, carrying the server's own message unchanged.
    QTest::newRow("ret") << QByteArray(R"({"success":false,"message":"x"})") << int(Tur::Ret) << QStringLiteral("x");
    // Parse errors are reported in Turkish with a 1-based character position. "<html>" fails at
    // its first character.
    QTest::newRow("json degil") << QByteArray("<html>bakım</html>") << int(Tur::Hata)
                                << QString::fromUtf8("Sunucunun yanıtı okunamadı: geçersiz bir değer var (1. karakterde).");
    // In {"success" true} the brace is character 1, "success" covers characters 2–10 and the blank
    // is 11, so the missing ":" is reported at character 12.
    QTest::newRow("iki nokta yok") << QByteArray(R"({"success" true})") << int(Tur::Hata)
                                   << QString::fromUtf8("Sunucunun yanıtı okunamadı: bir addan sonra \":\" eksik (12. karakterde).");
    // A valid JSON value that is not an object gets its own message.
    QTest::newRow("dizi") << QByteArray("[1,2]") << int(Tur::Hata) << Mesaj::YanitNesneDegil;
    QTest::newRow("success yok") << QByteArray(R"({"version":"9"})") << int(Tur::Hata)
                                 << Mesaj::alanYok(QStringLiteral("success"));
    // Field types are checked as well as presence: success must be a boolean and version a string.
    QTest::newRow("success metin") << QByteArray(R"({"success":"true","version":"9","download_url":"u"})")
                                   << int(Tur::Hata) << Mesaj::alanMantiksalDegil(QStringLiteral("success"));
    QTest::newRow("version yok") << QByteArray(R"({"success":true,"download_url":"u"})") << int(Tur::Hata)
                                 << Mesaj::alanYok(QStringLiteral("version"));
    QTest::newRow("download_url yok") << QByteArray(R"({"success":true,"version":"9"})") << int(Tur::Hata)
                                      << Mesaj::alanYok(QStringLiteral("download_url"));
    QTest::newRow("version sayi") << QByteArray(R"({"success":true,"version":9,"download_url":"u"})")
                                  << int(Tur::Hata) << Mesaj::alanMetinDegil(QStringLiteral("version"));
    // When success is false, a message field is required.
    QTest::newRow("message yok") << QByteArray(R"({"success":false})") << int(Tur::Hata)
                                 << Mesaj::alanYok(QStringLiteral("message"));
}

void TestGuncelleme::yanit()
{
    QFETCH(QByteArray, govde);
    QFETCH(int, tur);
    QFETCH(QString, mesaj);
    const Yanit y = yanitiYorumla(govde, QStringLiteral("5.7.1.0.2"));
    QCOMPARE(int(y.tur), tur);
    QCOMPARE(y.mesaj, mesaj);
    // A current-version answer carries the download fields too, so the whole object is parsed even
    // when no update follows.
    if (y.tur == Tur::YeniSurum || y.tur == Tur::Guncel) {
        QCOMPARE(y.indirmeAdresi, QStringLiteral("http://x/KASAVERO.exe"));
        QCOMPARE(y.imza, QStringLiteral("c2ln"));
        QCOMPARE(y.manifesto, QByteArray("surum=1\n"));
    }
}

void TestGuncelleme::istekKodlamasiVeYonlendirme()
{
    // The first address answers with a redirect; the second one with the version.
    test::HttpSunucu sunucu([](const QByteArray &hedef) {
        // Redirects /eski/... to /yeni/...; mid(6) drops the six characters of "/eski/" and keeps
        // the rest, query included.
        if (hedef.startsWith("/eski/"))
            return test::HttpSunucu::yonlendir("/yeni/" + hedef.mid(6));
        return test::HttpSunucu::json(R"({"success":true,"version":"5.8","download_url":"http://h/k.exe"})");
    });
    QVERIFY(sunucu.dinliyor());

    Kimlik k;
    k.uygulamaAdi = QStringLiteral("KASAVERO");
    // The name holds every character with a meaning in a query string, plus a non-ASCII letter.
    // liss is left empty and is still sent as "liss=".
    k.kAdi = QStringLiteral("a&b=c+d/é?#");
    k.liss = QString();
    k.pc = QStringLiteral("KASA PC-Çağrı");
    k.user = QStringLiteral("Ayşe Öz");
    const QUrl adres = istekAdresi(sunucu.adres() + QStringLiteral("eski"), k);
    const Yanit y = sorgula(adres, QStringLiteral("5.7.1.0.2"), 5000);
    QCOMPARE(int(y.tur), int(Tur::YeniSurum));
    QCOMPARE(y.surum, QStringLiteral("5.8"));

    // Parameters go in a fixed order. & = + / ? # are percent-encoded, non-ASCII letters become
    // their UTF-8 bytes, and blanks become %20 rather than '+'.
    const QByteArray sorgu = "?uygulama_adi=KASAVERO&kAdi=a%26b%3Dc%2Bd%2F%C3%A9%3F%23&liss=&pc=KASA%20PC-%C3%87a%C4%9Fr%C4%B1"
                             "&user=Ay%C5%9Fe%20%C3%96z";
    // Two requests show that the redirect is followed. check_version.php is appended to the server
    // path, and the query survives the redirect.
    QCOMPARE(sunucu.istekler.size(), 2);
    QCOMPARE(sunucu.istekler[0], "/eski/check_version.php" + sorgu);
    QCOMPARE(sunucu.istekler[1], "/yeni/check_version.php" + sorgu);

    // A server given without a scheme or a closing slash.
    QCOMPARE(istekAdresi(QStringLiteral("guncelleme.ornek.com.tr"), k).toString(QUrl::FullyEncoded),
             QStringLiteral("http://guncelleme.ornek.com.tr/check_version.php") + QString::fromLatin1(sorgu));
}

void TestGuncelleme::yerelKimlikAyarlardan()
{
    test::GeciciAyarlar ayar;
    // GeciciAyarlar starts from an empty store, so kAdi is empty before any installation id is
    // written.
    QCOMPARE(yerelKimlik(QStringLiteral("KASAVERO")).kAdi, QString());   // none yet: sent empty
    AyarDeposu::yazMetin(Ayar::KurulumKimligi1, QStringLiteral("kurulum-1"));
    AyarDeposu::yazMetin(Ayar::KurulumKimligi2, QStringLiteral("lisans 2"));
    // USER is restored before the compares, because a failing QCOMPARE returns at once and would
    // otherwise leave the environment changed.
    const QByteArray eski = qgetenv("USER");
    qputenv("USER", "Çağla Şen");
    const Kimlik k = yerelKimlik(QStringLiteral("KASAVERO"));
    qputenv("USER", eski);
    QCOMPARE(k.uygulamaAdi, QStringLiteral("KASAVERO"));
    QCOMPARE(k.kAdi, QStringLiteral("kurulum-1"));
    QCOMPARE(k.liss, QStringLiteral("lisans 2"));
    QCOMPARE(k.pc, QSysInfo::machineHostName());
#ifndef Q_OS_WIN
    // The user check runs only outside Windows; USER is the only variable set here.
    QCOMPARE(k.user, QStringLiteral("Çağla Şen"));
#endif
    QCOMPARE(sunucu(), QString());
    // Surrounding blanks in the stored server address are trimmed away.
    AyarDeposu::yazMetin(Ayar::GuncellemeSunucusu, QStringLiteral("  http://g.example/  "));
    QCOMPARE(sunucu(), QStringLiteral("http://g.example/"));
}

void TestGuncelleme::sunucuHatalari()
{
    // Paths under /sessiz/ get no answer at all, paths under /bozuk/ get status 500, and any other
    // path gets a default Cevap.
    test::HttpSunucu sunucu([](const QByteArray &hedef) {
        test::HttpSunucu::Cevap c;
        if (hedef.startsWith("/sessiz/"))
            c.cevapVerme = true;
        else if (hedef.startsWith("/bozuk/"))
            c.durum = 500;
        return c;
    });
    const Kimlik k{QStringLiteral("KASAVERO"), {}, {}, QStringLiteral("pc"), QStringLiteral("u")};

    QElapsedTimer t;
    t.start();
    // The timeout is 300 ms against a server that never answers. The 5 s bound shows the timeout
    // itself ends the request.
    const Yanit sessiz = sorgula(istekAdresi(sunucu.adres() + QStringLiteral("sessiz"), k), SurumNo(), 300);
    QCOMPARE(int(sessiz.tur), int(Tur::Hata));
    QCOMPARE(sessiz.mesaj, Mesaj::ZamanAsimi);
    QVERIFY(t.elapsed() < 5000);

    const Yanit bozuk = sorgula(istekAdresi(sunucu.adres() + QStringLiteral("bozuk"), k), SurumNo(), 5000);
    QCOMPARE(int(bozuk.tur), int(Tur::Hata));
    // A server error names the status code, its reason phrase and the requested address, without
    // the query.
    QCOMPARE(bozuk.mesaj, QString::fromUtf8("Sunucuda bir iç hata oluştu (HTTP 500 Internal Server Error, %1bozuk/check_version.php).")
                              .arg(sunucu.adres()));

    // Nobody listening on the port.
    QTcpServer kapali;
    // Port 0 makes the system pick a free port. Closing the server right after leaves that port
    // with no listener, so the connection is refused.
    kapali.listen(QHostAddress::LocalHost, 0);
    const quint16 port = kapali.serverPort();
    kapali.close();
    const Yanit yok = sorgula(istekAdresi(QStringLiteral("http://127.0.0.1:%1/").arg(port), k), SurumNo(), 5000);
    QCOMPARE(int(yok.tur), int(Tur::Hata));
    // In Turkish, with the address but not the query that names the computer and its user.
    QCOMPARE(yok.mesaj, QString::fromUtf8("Sunucu bağlantıyı reddetti (http://127.0.0.1:%1/check_version.php).").arg(port));
}

// yuzde rounds halves to the even neighbour: 12.5 → 12, 37.5 → 38, 0.5 → 0, 1.5 → 2. A total of 0
// gives 0, and 3e9 of 6e9 still gives 50 although both exceed 32 bits.
void TestGuncelleme::yuzdeYarimCifte_data()
{
    QTest::addColumn<qint64>("alinan");
    QTest::addColumn<qint64>("toplam");
    QTest::addColumn<int>("yuzde");
    QTest::newRow("12,5") << qint64(1) << qint64(8) << 12;
    QTest::newRow("37,5") << qint64(3) << qint64(8) << 38;
    QTest::newRow("0,5") << qint64(1) << qint64(200) << 0;
    QTest::newRow("1,5") << qint64(3) << qint64(200) << 2;
    QTest::newRow("33,3") << qint64(1) << qint64(3) << 33;
    QTest::newRow("66,7") << qint64(2) << qint64(3) << 67;
    QTest::newRow("hepsi") << qint64(4096) << qint64(4096) << 100;
    QTest::newRow("boyut bilinmiyor") << qint64(500) << qint64(0) << 0;
    QTest::newRow("buyuk dosya") << qint64(3000000000LL) << qint64(6000000000LL) << 50;
}

void TestGuncelleme::yuzdeYarimCifte()
{
    QFETCH(qint64, alinan);
    QFETCH(qint64, toplam);
    QFETCH(int, yuzde);
    QCOMPARE(guncelleme::yuzde(alinan, toplam), yuzde);
}

void TestGuncelleme::baslangicKosullari()
{
    // The startup check runs only when the flag is true and the executable is not a ".temp" copy.
    // The extension match ignores case, and a ".temp" name without ".exe" is excluded too.
    QVERIFY(baslangictaKontrolEdilir(QStringLiteral("C:/KASAVERO/KASAVERO.exe"), true));
    QVERIFY(!baslangictaKontrolEdilir(QStringLiteral("C:/KASAVERO/KASAVERO.exe"), false));
    QVERIFY(!baslangictaKontrolEdilir(QStringLiteral("C:/KASAVERO/KASAVERO.temp.exe"), true));
    QVERIFY(!baslangictaKontrolEdilir(QStringLiteral("C:/KASAVERO/kasavero.TEMP.EXE"), true));
    QVERIFY(!baslangictaKontrolEdilir(QStringLiteral("/opt/kasavero/KASAVERO.temp"), true));
    QVERIFY(baslangictaKontrolEdilir(QStringLiteral("/opt/kasavero/kasavero"), true));
}

void TestGuncelleme::indirmeYollari()
{
    // "_update" goes before the extension, or at the end when there is none. The script sits in
    // the program's folder as update.bat or update.sh.
    QCOMPARE(indirmeYolu(QStringLiteral("C:/KASAVERO/KASAVERO.exe")), QStringLiteral("C:/KASAVERO/KASAVERO_update.exe"));
    QCOMPARE(indirmeYolu(QStringLiteral("/opt/kasavero/kasavero")), QStringLiteral("/opt/kasavero/kasavero_update"));
#ifdef Q_OS_WIN
    QCOMPARE(betikYolu(QStringLiteral("C:/KASAVERO/KASAVERO.exe")), QStringLiteral("C:/KASAVERO/update.bat"));
#else
    QCOMPARE(betikYolu(QStringLiteral("/opt/kasavero/kasavero")), QStringLiteral("/opt/kasavero/update.sh"));
#endif
}

void TestGuncelleme::windowsBetigi()
{
    // The batch file waits, forces the running program to end, waits again, deletes it, moves the
    // download into its place, starts it, and finally deletes itself through %~f0. Paths are
    // written with backslashes.
    const QStringList beklenen{
        QStringLiteral("@echo off"),
        QStringLiteral("timeout /t 2 > nul"),
        QStringLiteral("taskkill /im KASAVERO.exe /f"),
        QStringLiteral("timeout /t 1 > nul"),
        QStringLiteral(R"(del "C:\KASAVERO\KASAVERO.exe")"),
        QStringLiteral(R"(move "C:\KASAVERO\KASAVERO_update.exe" "C:\KASAVERO\KASAVERO.exe")"),
        QStringLiteral(R"(start "" "C:\KASAVERO\KASAVERO.exe")"),
        QStringLiteral(R"(del "%~f0")"),
    };
    QCOMPARE(windowsBetikSatirlari(QStringLiteral("C:/KASAVERO/KASAVERO_update.exe"), QStringLiteral("C:/KASAVERO/KASAVERO.exe")),
             beklenen);
    // A "%" in a folder name must not be read as a variable by the batch interpreter.
    QCOMPARE(windowsBetikSatirlari(QStringLiteral("D:/%100/KASAVERO_update.exe"), QStringLiteral("D:/%100/KASAVERO.exe"))[4],
             QStringLiteral(R"(del "D:\%%100\KASAVERO.exe")"));
#ifdef Q_OS_WIN
    // On Windows the script text uses CRLF line endings.
    QVERIFY(betikMetni(QStringLiteral("C:/KASAVERO/KASAVERO_update.exe"), QStringLiteral("C:/KASAVERO/KASAVERO.exe"), 1)
                .startsWith("@echo off\r\ntimeout /t 2 > nul\r\n"));
#endif
}

namespace {
// The reference manifest used by the rows below. The digest of "x" only provides a field of the
// 32-byte length SHA-256 has.
Manifesto ornekManifesto()
{
    Manifesto m;
    m.uygulama = QStringLiteral("KASAVERO");
    m.surum = QStringLiteral("5.8");
    m.boyut = 300000;
    m.sha256 = QCryptographicHash::hash("x", QCryptographicHash::Sha256);
    return m;
}
} // namespace

void TestGuncelleme::manifesto_data()
{
    // What is signed, what the signature is, the key, the announced version; then the verdict.
    QTest::addColumn<QByteArray>("metin");
    QTest::addColumn<int>("imza");        // 0 by the key, 1 by another key, 2 of other bytes, 3 not base64, 4 short, 5 none
    QTest::addColumn<int>("anahtar");     // 0 base64, 1 PEM, 2 broken
    QTest::addColumn<QString>("duyurulan");
    QTest::addColumn<QString>("neden");

    const Manifesto m = ornekManifesto();
    const QByteArray iyi = manifestoMetni(m);
    // ile rewrites one field of the serialized manifest: it finds "name=", takes the span up to
    // the next newline and replaces it. ile("surum", "5.7.1.0.1") turns "surum=5.8" into
    // "surum=5.7.1.0.1". manifesto() signs the edited text, so these rows reach the content checks
    // with a valid signature.
    const auto ile = [&](const char *anahtar, const QByteArray &deger) {
        QByteArray t = manifestoMetni(m);
        const QByteArray ad = QByteArray(anahtar) + '=';
        const qsizetype bas = t.indexOf(ad);
        const qsizetype son = t.indexOf('\n', bas);
        return t.replace(bas, son - bas, QByteArray(ad + deger));
    };
    const QString v58 = QStringLiteral("5.8");
    QTest::newRow("gecerli") << iyi << 0 << 0 << v58 << QString();
    QTest::newRow("PEM anahtar") << iyi << 0 << 1 << v58 << QString();
    QTest::newRow("baska anahtar") << iyi << 1 << 0 << v58 << Mesaj::ImzaGecersiz;
    QTest::newRow("baska metnin imzasi") << iyi << 2 << 0 << v58 << Mesaj::ImzaGecersiz;
    QTest::newRow("base64 degil") << iyi << 3 << 0 << v58 << Mesaj::ImzaOkunamadi;
    QTest::newRow("kisa imza") << iyi << 4 << 0 << v58 << Mesaj::ImzaOkunamadi;
    QTest::newRow("imza yok") << iyi << 5 << 0 << v58 << Mesaj::ImzaYok;
    QTest::newRow("manifesto yok") << QByteArray() << 0 << 0 << v58 << Mesaj::ImzaYok;
    QTest::newRow("anahtar bozuk") << iyi << 0 << 2 << v58 << Mesaj::AnahtarGecersiz;
    // An older build, validly signed, announced as a newer version: its own signed version
    // gives it away.
    QTest::newRow("eski surum yeni diye") << ile("surum", "5.7.1.0.1") << 0 << 0 << v58
                                          << Mesaj::surumDuyurulandanFarkli(QStringLiteral("5.7.1.0.1"), v58);
    // Even when the announcement matches, the signed version must be newer than the installed
    // 5.7.1.0.2; an older or equal one is refused.
    QTest::newRow("eski surum kendi adiyla") << ile("surum", "5.7.1.0.1") << 0 << 0 << QStringLiteral("5.7.1.0.1")
                                             << Mesaj::surumYeniDegil(QStringLiteral("5.7.1.0.1"), QStringLiteral("5.7.1.0.2"));
    QTest::newRow("ayni surum") << ile("surum", "5.7.1.0.2") << 0 << 0 << QStringLiteral("5.7.1.0.2")
                                << Mesaj::surumYeniDegil(QStringLiteral("5.7.1.0.2"), QStringLiteral("5.7.1.0.2"));
    QTest::newRow("baska program") << ile("uygulama", "BASKA") << 0 << 0 << v58 << Mesaj::BaskaUygulama;
    // A size over EnBuyukGuncelleme and a size of zero get the same size-limit message.
    QTest::newRow("boyut siniri asar") << ile("boyut", QByteArray::number(EnBuyukGuncelleme + 1)) << 0 << 0 << v58
                                       << Mesaj::boyutSiniri(EnBuyukGuncelleme);
    QTest::newRow("boyut sifir") << ile("boyut", "0") << 0 << 0 << v58 << Mesaj::boyutSiniri(EnBuyukGuncelleme);
    // Malformed content gives ManifestoOkunamadi: a non-numeric size, a digest of the wrong
    // length, a field given twice, or the sha256 field missing.
    QTest::newRow("boyut sayi degil") << ile("boyut", "12a") << 0 << 0 << v58 << Mesaj::ManifestoOkunamadi;
    QTest::newRow("ozet kisa") << ile("sha256", "abcd") << 0 << 0 << v58 << Mesaj::ManifestoOkunamadi;
    QTest::newRow("alan iki kez") << iyi + "surum=9\n" << 0 << 0 << v58 << Mesaj::ManifestoOkunamadi;
    QTest::newRow("alan eksik") << QByteArray("uygulama=KASAVERO\nsurum=5.8\nboyut=1\n") << 0 << 0 << v58
                                << Mesaj::ManifestoOkunamadi;
    // Unknown fields are skipped rather than refused.
    QTest::newRow("bilinmeyen alan yok sayilir") << iyi + "not=deneme\n" << 0 << 0 << v58 << QString();
}

void TestGuncelleme::manifesto()
{
    QFETCH(QByteArray, metin);
    QFETCH(int, imza);
    QFETCH(int, anahtar);
    QFETCH(QString, duyurulan);
    QFETCH(QString, neden);
    test::TestAnahtari k, baska;
    // Codes 1 and 2 are well-formed signatures that must not verify. Code 4 decodes to only 32
    // bytes, half of an Ed25519 signature. Code 5 is blanks only and counts as no signature.
    const QString imzaMetni = imza == 0 ? k.imzala(metin)
        : imza == 1                     ? baska.imzala(metin)
        : imza == 2                     ? k.imzala(metin + "x")
        : imza == 3                     ? QStringLiteral("bu*base64*değil")
        : imza == 4                     ? QString::fromLatin1(QByteArray(32, 'a').toBase64())
                                        : QStringLiteral("  ");
    // The public key is accepted as bare base64 or as PEM. "AAAA" decodes but is no key, giving
    // AnahtarGecersiz.
    const QString acik = anahtar == 0 ? k.acikBase64() : anahtar == 1 ? k.acikPem() : QStringLiteral("AAAA");
    Manifesto m;
    QCOMPARE(manifestoDogrula(metin, imzaMetni, acik, QStringLiteral("KASAVERO"), duyurulan,
                              QStringLiteral("5.7.1.0.2"), &m),
             neden);
    // The out-parameter is compared only when verification passes.
    if (neden.isEmpty()) {
        QCOMPARE(m.surum, QStringLiteral("5.8"));
        QCOMPARE(m.boyut, qint64(300000));
        QCOMPARE(m.sha256, ornekManifesto().sha256);
    }
}

void TestGuncelleme::dosyaDogrulama()
{
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("KASAVERO_update.exe"));
    // 300000 bytes of a repeating byte pattern stand in for a downloaded program.
    QByteArray icerik(300000, '\0');
    for (int i = 0; i < icerik.size(); ++i)
        icerik[i] = char(i * 7 + 3);
    const auto yaz = [&](const QByteArray &b) {
        QFile f(yol);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(b) == b.size();
    };
    Manifesto m = ornekManifesto();
    m.boyut = icerik.size();
    m.sha256 = QCryptographicHash::hash(icerik, QCryptographicHash::Sha256);

    QVERIFY(yaz(icerik));
    QCOMPARE(dosyaDogrula(yol, m), QString());
    QByteArray degisik = icerik;
    // Same size with one byte changed: the size check passes and the digest check catches it.
    degisik[150000] = 'X';
    QVERIFY(yaz(degisik));
    QCOMPARE(dosyaDogrula(yol, m), Mesaj::OzetFarkli);
    // One extra byte gives BoyutFarkli rather than OzetFarkli.
    QVERIFY(yaz(icerik + "y"));
    QCOMPARE(dosyaDogrula(yol, m), Mesaj::BoyutFarkli);
    // A missing file gives DosyaOkunamadi followed by detail, hence startsWith.
    QVERIFY(dosyaDogrula(dir.filePath(QStringLiteral("yok")), m).startsWith(Mesaj::DosyaOkunamadi));
}

void TestGuncelleme::yayinBetigi()
{
    // The publisher's script signs what the program verifies.
    if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        QSKIP("openssl or python3 missing");
    QTemporaryDir dir;
    const QString anahtar = dir.filePath(QStringLiteral("anahtar.pem"));
    const QString program = dir.filePath(QStringLiteral("KASAVERO"));
    QProcess p;
    // A fresh Ed25519 key is generated, its public half is printed in PEM form, and that PEM is
    // passed as the verifying key.
    p.start(QStringLiteral("openssl"), {QStringLiteral("genpkey"), QStringLiteral("-algorithm"), QStringLiteral("ed25519"),
                                        QStringLiteral("-out"), anahtar});
    QVERIFY(p.waitForFinished(10000) && p.exitCode() == 0);
    p.start(QStringLiteral("openssl"), {QStringLiteral("pkey"), QStringLiteral("-in"), anahtar, QStringLiteral("-pubout")});
    QVERIFY(p.waitForFinished(10000) && p.exitCode() == 0);
    const QString acik = QString::fromLatin1(p.readAllStandardOutput());
    const QByteArray icerik = QByteArray("yeni program ").repeated(1000);
    QFile f(program);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(icerik);
    f.close();

    // The signing script takes the key, the program and the version, and prints JSON with
    // "manifest" and "signature". Those fields feed the same checks the update path uses.
    p.start(test::kaynakKlasoru() + QStringLiteral("/scripts/guncelleme-imzala"), {anahtar, program, QStringLiteral("5.8")});
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitCode(), 0);
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    Manifesto m;
    QCOMPARE(manifestoDogrula(o.value(QStringLiteral("manifest")).toString().toUtf8(),
                              o.value(QStringLiteral("signature")).toString(), acik, QStringLiteral("KASAVERO"),
                              QStringLiteral("5.8"), QStringLiteral("5.7.1.0.2"), &m),
             QString());
    QCOMPARE(dosyaDogrula(program, m), QString());
}

void TestGuncelleme::yanitSiniri_data()
{
    // The row selects what the server sends.
    QTest::addColumn<int>("tur");   // 0 endless, no length; 1 a large length announced; 2 just within
    QTest::newRow("sonsuz yanit") << 0;
    QTest::newRow("buyuk uzunluk") << 1;
    QTest::newRow("sinirda") << 2;
}

void TestGuncelleme::yanitSiniri()
{
    QFETCH(int, tur);
    // The message field is filled so that the whole body, padded with trailing blanks, is exactly
    // EnBuyukYanit bytes. Trailing blanks are valid JSON, so an answer at the limit parses
    // normally as Ret.
    QByteArray dolgu = R"({"success":false,"message":")" + QByteArray(EnBuyukYanit - 64, 'a') + "\"}";
    dolgu = dolgu.leftJustified(EnBuyukYanit, ' ');
    test::HttpSunucu sunucu([&](const QByteArray &) {
        test::HttpSunucu::Cevap c;
        if (tur == 0) {
            // 8 MB in 16 KB pieces 30 ms apart: 15 s to read to its end, stopped at the limit.
            c.govde = QByteArray(8 << 20, ' ');
            c.parcaBoyutu = 16 * 1024;
            c.parcaAraligiMs = 30;
            c.uzunlukYok = true;
        } else if (tur == 1) {
            // A length of four times the limit is announced with the body.
            c.govde = QByteArray(EnBuyukYanit * 4, ' ');
        } else {
            c.govde = dolgu;
        }
        return c;
    });
    const Kimlik k{QStringLiteral("KASAVERO"), {}, {}, QStringLiteral("pc"), QStringLiteral("u")};
    QElapsedTimer t;
    t.start();
    // The request timeout of 20 s is longer than the endless answer takes, so only the size limit
    // can end it early.
    const Yanit y = sorgula(istekAdresi(sunucu.adres(), k), SurumNo(), 20000);
    if (tur == 2) {
        QCOMPARE(int(y.tur), int(Tur::Ret));
        return;
    }
    QCOMPARE(int(y.tur), int(Tur::Hata));
    QCOMPARE(y.mesaj, Mesaj::yanitCokBuyuk(EnBuyukYanit));
    // 7.5 s is about half the roughly 15 s the endless body would take, so reading must stop at
    // the limit rather than at the body's end or the timeout.
    QVERIFY2(t.elapsed() < 7500, qPrintable(QString::number(t.elapsed())));
}

void TestGuncelleme::indiriciAkisVeYonlendirme()
{
    QByteArray dosya(100000, 'k');
    test::HttpSunucu sunucu([&](const QByteArray &hedef) {
        if (hedef == "/eski.exe")
            return test::HttpSunucu::yonlendir("/KASAVERO.exe");
        test::HttpSunucu::Cevap c;
        if (hedef == "/yok.exe") {
            c.durum = 404;
            return c;
        }
        c.govde = dosya;
        c.parcaBoyutu = 10000;
        c.parcaAraligiMs = 25;   // the client reports progress at most every 50 ms
        return c;
    });
    QTemporaryDir dir;
    const QString hedef = dir.filePath(QStringLiteral("KASAVERO_update.exe"));

    Indirici ind;
    QList<qint64> baslangic, ilerleme;
    connect(&ind, &Indirici::basladi, this, [&](qint64 b) { baslangic << b; });
    connect(&ind, &Indirici::ilerledi, this, [&](qint64 a) { ilerleme << a; });
    // An empty string means success. The download follows the redirect from eski.exe to
    // KASAVERO.exe.
    QCOMPARE(ind.indir(QUrl(sunucu.adres() + QStringLiteral("eski.exe")), hedef, dosya.size()), QString());
    // basladi fires exactly once, carrying 100000.
    QCOMPARE(baslangic, QList<qint64>{dosya.size()});
    // Ten pieces 25 ms apart take about 250 ms, so reports at most every 50 ms still come at least
    // three times.
    QVERIFY2(ilerleme.size() >= 3, qPrintable(QString::number(ilerleme.size())));
    QCOMPARE(ilerleme.last(), qint64(dosya.size()));
    // Progress never goes back, and the last report equals the full size.
    QVERIFY(std::is_sorted(ilerleme.begin(), ilerleme.end()));
    QFile f(hedef);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), dosya);
    f.close();

    // An HTTP error is reported in Turkish with the server's status.
    const QString hata = ind.indir(QUrl(sunucu.adres() + QStringLiteral("yok.exe")), hedef, dosya.size());
    // A 404 names the status, its reason phrase and the address.
    QCOMPARE(hata, QString::fromUtf8("İstenen dosya sunucuda bulunamadı (HTTP 404 Not Found, %1yok.exe).").arg(sunucu.adres()));
}

void TestGuncelleme::indirmeSiniri_data()
{
    QTest::addColumn<bool>("uzunlukYok");
    QTest::newRow("uzunluk bildirilir") << false;
    QTest::newRow("uzunluk bilinmiyor") << true;
}

void TestGuncelleme::indirmeSiniri()
{
    QFETCH(bool, uzunlukYok);
    const qint64 sinir = 50000;
    test::HttpSunucu sunucu([&](const QByteArray &) {
        test::HttpSunucu::Cevap c;
        // 4 MB goes out in 16384-byte pieces against a limit of 50000, once with a length header
        // and once without.
        c.govde = QByteArray(4 << 20, 'k');   // far more than announced
        c.parcaBoyutu = 16384;
        c.parcaAraligiMs = 2;
        c.uzunlukYok = uzunlukYok;
        return c;
    });
    QTemporaryDir dir;
    const QString hedef = dir.filePath(QStringLiteral("KASAVERO_update.exe"));
    Indirici ind;
    qint64 enCok = 0;
    // Records the largest size the target file reached at any progress report.
    connect(&ind, &Indirici::ilerledi, this, [&](qint64 a) { enCok = qMax(enCok, QFileInfo(hedef).size()); });
    QElapsedTimer t;
    t.start();
    // Either way the download ends with the size-limit message.
    QCOMPARE(ind.indir(QUrl(sunucu.adres() + QStringLiteral("KASAVERO.exe")), hedef, sinir), Mesaj::boyutSiniri(sinir));
    // The partial file is removed, and its size never went past the limit at any report.
    QVERIFY(!QFile::exists(hedef));
    QVERIFY(enCok <= sinir);
    QVERIFY2(t.elapsed() < 5000, qPrintable(QString::number(t.elapsed())));
}

void TestGuncelleme::unixBetigiProgramiDegistirir()
{
#ifdef Q_OS_WIN
    QSKIP("POSIX shell script");
#else
    // A folder name with a blank and a single quote checks the script's quoting.
    QTemporaryDir kok;
    // The folder name contains a blank, a single quote and a non-ASCII letter.
    const QString klasor = kok.filePath(QStringLiteral("eski 'kasa' klasörü"));
    QVERIFY(QDir().mkpath(klasor));
    const QString hedef = QDir(klasor).filePath(QStringLiteral("kasavero"));
    const QString indirilen = indirmeYolu(hedef);
    const QString isaret = QDir(klasor).filePath(QStringLiteral("isaret"));
    const auto yaz = [](const QString &yol, const QByteArray &icerik) {
        QFile f(yol);
        return f.open(QIODevice::WriteOnly) && f.write(icerik) == icerik.size();
    };
    // The new program writes its arguments, one a line.
    QVERIFY(yaz(hedef, "#!/bin/sh\necho eski > \"$(dirname \"$0\")/isaret\"\n"));
    // The new program writes "yeni" and then each argument on its own line. What the marker file
    // holds therefore shows which program ran and with what arguments.
    QVERIFY(yaz(indirilen, "#!/bin/sh\nprintf 'yeni\\n' > \"$(dirname \"$0\")/isaret\"\n"
                           "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$(dirname \"$0\")/isaret\"; done\n"));

    // The "old program": it ends by itself a moment after the script has started; the script
    // must wait for it and replace nothing before.
    QProcess eski;
    // A short sleep plays the old program. Its process id goes into the script, which must wait
    // for that process to end.
    eski.start(QStringLiteral("sleep"), {QStringLiteral("1.5")});
    QVERIFY(eski.waitForStarted());

    const QStringList argumanlar{QStringLiteral("--database"), QStringLiteral("/tmp/dükkan 'A'/veritabani.db"),
                                 QStringLiteral("--settings"), QStringLiteral("a $HOME `x` \"y\".ini")};
    const QString betik = betikYolu(hedef);
    // The arguments hold a blank, quotes, $HOME and backticks. The final compare shows they reach
    // the new program literally, without shell expansion.
    betikYaz(betik, betikMetni(indirilen, hedef, eski.processId(), argumanlar));
    QProcess sh;
    sh.start(QStringLiteral("/bin/sh"), {betik});
    QVERIFY(sh.waitForStarted());
    // At 700 ms the old process still runs and the download has not been moved, so the script is
    // waiting on the process id.
    QTest::qWait(700);
    QVERIFY(eski.state() == QProcess::Running);
    QVERIFY(QFile::exists(indirilen));   // not replaced while the old program runs
    // Waiting with the event loop running: that is where the ended old program is reaped (a
    // zombie would still count as running for the script).
    QTRY_VERIFY_WITH_TIMEOUT(sh.state() == QProcess::NotRunning, 15000);
    // The script ends normally with exit code 0.
    QCOMPARE(sh.exitStatus(), QProcess::NormalExit);
    QCOMPARE(sh.exitCode(), 0);
    QCOMPARE(eski.state(), QProcess::NotRunning);
    QCOMPARE(eski.exitStatus(), QProcess::NormalExit);   // it ended by itself, nobody killed it
    // After the script the download has been moved onto the target, the script file is gone, and
    // the target is executable.
    QVERIFY(!QFile::exists(indirilen));
    QVERIFY(!QFile::exists(betik));
    QVERIFY(QFileInfo(hedef).isExecutable());
    // The new program may still be running after the script ends, so the marker is awaited.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(isaret), 5000);
    const auto oku = [&] {
        QFile f(isaret);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QTRY_COMPARE_WITH_TIMEOUT(oku(), QByteArray("yeni\n--database\n/tmp/dükkan 'A'/veritabani.db\n--settings\n"
                                                "a $HOME `x` \"y\".ini\n"),
                              5000);
#endif
}

QTEST_GUILESS_MAIN(TestGuncelleme)
#include "tst_guncelleme.moc"
