// The update check's request and answer, the percentage, the signature check and the
// replacement script.
#include "core/ayarlar.h"
#include "core/surum.h"
#include "services/update/guncelleme.h"
#include "services/update/imza.h"
#include "services/update/indirici.h"
#include "support/httpsunucu.h"
#include "support/imzalayici.h"
#include "support/testsupport.h"

#include <QDir>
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
    void imza_data();
    void imza();
    void indiriciAkisVeYonlendirme();
    void unixBetigiProgramiDegistirir();
};

void TestGuncelleme::yanit_data()
{
    QTest::addColumn<QByteArray>("govde");
    QTest::addColumn<int>("tur");
    QTest::addColumn<QString>("mesaj");

    const auto v = [](const char *surum) -> QByteArray {
        return QByteArray(R"({"success":true,"version":")") + surum
            + R"(","download_url":"http://x/KASAVERO.exe","signature":"c2ln"})";
    };
    QTest::newRow("esit") << v("5.7.1.0.2") << int(Tur::Guncel) << QString();
    QTest::newRow("daha yeni") << v("5.7.1.0.3") << int(Tur::YeniSurum) << QString();
    QTest::newRow("kisa ama buyuk") << v("5.8") << int(Tur::YeniSurum) << QString();
    QTest::newRow("metin sirasi") << v("5.7.1.0.10") << int(Tur::Guncel) << QString();
    QTest::newRow("onek kucuk") << v("5.7.1.0") << int(Tur::Guncel) << QString();
    QTest::newRow("eski") << v("5.6.9") << int(Tur::Guncel) << QString();
    QTest::newRow("ret") << QByteArray(R"({"success":false,"message":"x"})") << int(Tur::Ret) << QStringLiteral("x");
    QTest::newRow("json degil") << QByteArray("<html>bakım</html>") << int(Tur::Hata)
                                << QString::fromUtf8("Sunucunun yanıtı okunamadı: geçersiz bir değer var (1. karakterde).");
    QTest::newRow("iki nokta yok") << QByteArray(R"({"success" true})") << int(Tur::Hata)
                                   << QString::fromUtf8("Sunucunun yanıtı okunamadı: bir addan sonra \":\" eksik (12. karakterde).");
    QTest::newRow("dizi") << QByteArray("[1,2]") << int(Tur::Hata) << Mesaj::YanitNesneDegil;
    QTest::newRow("success yok") << QByteArray(R"({"version":"9"})") << int(Tur::Hata)
                                 << Mesaj::alanYok(QStringLiteral("success"));
    QTest::newRow("success metin") << QByteArray(R"({"success":"true","version":"9","download_url":"u"})")
                                   << int(Tur::Hata) << Mesaj::alanMantiksalDegil(QStringLiteral("success"));
    QTest::newRow("version yok") << QByteArray(R"({"success":true,"download_url":"u"})") << int(Tur::Hata)
                                 << Mesaj::alanYok(QStringLiteral("version"));
    QTest::newRow("download_url yok") << QByteArray(R"({"success":true,"version":"9"})") << int(Tur::Hata)
                                      << Mesaj::alanYok(QStringLiteral("download_url"));
    QTest::newRow("version sayi") << QByteArray(R"({"success":true,"version":9,"download_url":"u"})")
                                  << int(Tur::Hata) << Mesaj::alanMetinDegil(QStringLiteral("version"));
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
    if (y.tur == Tur::YeniSurum || y.tur == Tur::Guncel) {
        QCOMPARE(y.indirmeAdresi, QStringLiteral("http://x/KASAVERO.exe"));
        QCOMPARE(y.imza, QStringLiteral("c2ln"));
    }
}

void TestGuncelleme::istekKodlamasiVeYonlendirme()
{
    // The first address answers with a redirect; the second one with the version.
    test::HttpSunucu sunucu([](const QByteArray &hedef) {
        if (hedef.startsWith("/eski/"))
            return test::HttpSunucu::yonlendir("/yeni/" + hedef.mid(6));
        return test::HttpSunucu::json(R"({"success":true,"version":"5.8","download_url":"http://h/k.exe"})");
    });
    QVERIFY(sunucu.dinliyor());

    Kimlik k;
    k.uygulamaAdi = QStringLiteral("KASAVERO");
    k.kAdi = QStringLiteral("a&b=c+d/é?#");
    k.liss = QString();
    k.pc = QStringLiteral("KASA PC-Çağrı");
    k.user = QStringLiteral("Ayşe Öz");
    const QUrl adres = istekAdresi(sunucu.adres() + QStringLiteral("eski"), k);
    const Yanit y = sorgula(adres, QStringLiteral("5.7.1.0.2"), 5000);
    QCOMPARE(int(y.tur), int(Tur::YeniSurum));
    QCOMPARE(y.surum, QStringLiteral("5.8"));

    const QByteArray sorgu = "?uygulama_adi=KASAVERO&kAdi=a%26b%3Dc%2Bd%2F%C3%A9%3F%23&liss=&pc=KASA%20PC-%C3%87a%C4%9Fr%C4%B1"
                             "&user=Ay%C5%9Fe%20%C3%96z";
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
    QCOMPARE(yerelKimlik(QStringLiteral("KASAVERO")).kAdi, QString());   // none yet: sent empty
    AyarDeposu::yazMetin(Ayar::KurulumKimligi1, QStringLiteral("kurulum-1"));
    AyarDeposu::yazMetin(Ayar::KurulumKimligi2, QStringLiteral("lisans 2"));
    const QByteArray eski = qgetenv("USER");
    qputenv("USER", "Çağla Şen");
    const Kimlik k = yerelKimlik(QStringLiteral("KASAVERO"));
    qputenv("USER", eski);
    QCOMPARE(k.uygulamaAdi, QStringLiteral("KASAVERO"));
    QCOMPARE(k.kAdi, QStringLiteral("kurulum-1"));
    QCOMPARE(k.liss, QStringLiteral("lisans 2"));
    QCOMPARE(k.pc, QSysInfo::machineHostName());
#ifndef Q_OS_WIN
    QCOMPARE(k.user, QStringLiteral("Çağla Şen"));
#endif
    QCOMPARE(sunucu(), QString());
    AyarDeposu::yazMetin(Ayar::GuncellemeSunucusu, QStringLiteral("  http://g.example/  "));
    QCOMPARE(sunucu(), QStringLiteral("http://g.example/"));
}

void TestGuncelleme::sunucuHatalari()
{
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
    const Yanit sessiz = sorgula(istekAdresi(sunucu.adres() + QStringLiteral("sessiz"), k), SurumNo(), 300);
    QCOMPARE(int(sessiz.tur), int(Tur::Hata));
    QCOMPARE(sessiz.mesaj, Mesaj::ZamanAsimi);
    QVERIFY(t.elapsed() < 5000);

    const Yanit bozuk = sorgula(istekAdresi(sunucu.adres() + QStringLiteral("bozuk"), k), SurumNo(), 5000);
    QCOMPARE(int(bozuk.tur), int(Tur::Hata));
    QCOMPARE(bozuk.mesaj, QString::fromUtf8("Sunucuda bir iç hata oluştu (HTTP 500 Internal Server Error, %1bozuk/check_version.php).")
                              .arg(sunucu.adres()));

    // Nobody listening on the port.
    QTcpServer kapali;
    kapali.listen(QHostAddress::LocalHost, 0);
    const quint16 port = kapali.serverPort();
    kapali.close();
    const Yanit yok = sorgula(istekAdresi(QStringLiteral("http://127.0.0.1:%1/").arg(port), k), SurumNo(), 5000);
    QCOMPARE(int(yok.tur), int(Tur::Hata));
    // In Turkish, with the address but not the query that names the computer and its user.
    QCOMPARE(yok.mesaj, QString::fromUtf8("Sunucu bağlantıyı reddetti (http://127.0.0.1:%1/check_version.php).").arg(port));
}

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
    QVERIFY(baslangictaKontrolEdilir(QStringLiteral("C:/KASAVERO/KASAVERO.exe"), true));
    QVERIFY(!baslangictaKontrolEdilir(QStringLiteral("C:/KASAVERO/KASAVERO.exe"), false));
    QVERIFY(!baslangictaKontrolEdilir(QStringLiteral("C:/KASAVERO/KASAVERO.temp.exe"), true));
    QVERIFY(!baslangictaKontrolEdilir(QStringLiteral("C:/KASAVERO/kasavero.TEMP.EXE"), true));
    QVERIFY(!baslangictaKontrolEdilir(QStringLiteral("/opt/kasavero/KASAVERO.temp"), true));
    QVERIFY(baslangictaKontrolEdilir(QStringLiteral("/opt/kasavero/kasavero"), true));
}

void TestGuncelleme::indirmeYollari()
{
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
    QVERIFY(betikMetni(QStringLiteral("C:/KASAVERO/KASAVERO_update.exe"), QStringLiteral("C:/KASAVERO/KASAVERO.exe"), 1)
                .startsWith("@echo off\r\ntimeout /t 2 > nul\r\n"));
#endif
}

void TestGuncelleme::imza_data()
{
    QTest::addColumn<int>("durum");   // 0 good, 1 other key, 2 changed file, 3 not base64, 4 short, 5 empty, 6 bad key, 7 PEM key
    QTest::addColumn<QString>("neden");
    QTest::newRow("gecerli") << 0 << QString();
    QTest::newRow("baska anahtar") << 1 << Mesaj::ImzaGecersiz;
    QTest::newRow("degismis dosya") << 2 << Mesaj::ImzaGecersiz;
    QTest::newRow("base64 degil") << 3 << Mesaj::ImzaOkunamadi;
    QTest::newRow("kisa imza") << 4 << Mesaj::ImzaOkunamadi;
    QTest::newRow("imza yok") << 5 << Mesaj::ImzaYok;
    QTest::newRow("anahtar bozuk") << 6 << Mesaj::AnahtarGecersiz;
    QTest::newRow("PEM anahtar") << 7 << QString();
}

void TestGuncelleme::imza()
{
    QFETCH(int, durum);
    QFETCH(QString, neden);
    test::TestAnahtari anahtar, baska;
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("KASAVERO_update.exe"));
    QByteArray icerik(300000, '\0');
    for (int i = 0; i < icerik.size(); ++i)
        icerik[i] = char(i * 7 + 3);
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(icerik);
    f.close();

    QString imza = anahtar.imzala(icerik);
    QString acik = anahtar.acikBase64();
    switch (durum) {
    case 1: imza = baska.imzala(icerik); break;
    case 2: {
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.seek(150000);
        f.write("X");
        f.close();
        break;
    }
    case 3: imza = QStringLiteral("bu*base64*değil"); break;
    case 4: imza = QString::fromLatin1(QByteArray(32, 'a').toBase64()); break;
    case 5: imza = QStringLiteral("  "); break;
    case 6: acik = QStringLiteral("AAAA"); break;
    case 7: acik = anahtar.acikPem(); break;
    }
    QCOMPARE(imzaDogrula(yol, imza, acik), neden);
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
    QCOMPARE(ind.indir(QUrl(sunucu.adres() + QStringLiteral("eski.exe")), hedef), QString());
    QCOMPARE(baslangic, QList<qint64>{dosya.size()});
    QVERIFY2(ilerleme.size() >= 3, qPrintable(QString::number(ilerleme.size())));
    QCOMPARE(ilerleme.last(), qint64(dosya.size()));
    QVERIFY(std::is_sorted(ilerleme.begin(), ilerleme.end()));
    QFile f(hedef);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), dosya);
    f.close();

    // An HTTP error is reported in Turkish with the server's status.
    const QString hata = ind.indir(QUrl(sunucu.adres() + QStringLiteral("yok.exe")), hedef);
    QCOMPARE(hata, QString::fromUtf8("İstenen dosya sunucuda bulunamadı (HTTP 404 Not Found, %1yok.exe).").arg(sunucu.adres()));
}

void TestGuncelleme::unixBetigiProgramiDegistirir()
{
#ifdef Q_OS_WIN
    QSKIP("POSIX shell script");
#else
    // A folder name with a blank and a single quote checks the script's quoting.
    QTemporaryDir kok;
    const QString klasor = kok.filePath(QStringLiteral("eski 'kasa' klasörü"));
    QVERIFY(QDir().mkpath(klasor));
    const QString hedef = QDir(klasor).filePath(QStringLiteral("kasavero"));
    const QString indirilen = indirmeYolu(hedef);
    const QString isaret = QDir(klasor).filePath(QStringLiteral("isaret"));
    const auto yaz = [](const QString &yol, const QByteArray &icerik) {
        QFile f(yol);
        return f.open(QIODevice::WriteOnly) && f.write(icerik) == icerik.size();
    };
    QVERIFY(yaz(hedef, "#!/bin/sh\necho eski > \"$(dirname \"$0\")/isaret\"\n"));
    QVERIFY(yaz(indirilen, "#!/bin/sh\necho yeni > \"$(dirname \"$0\")/isaret\"\n"));

    // The "old program": a process the script must stop.
    QProcess eski;
    eski.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    QVERIFY(eski.waitForStarted());

    const QString betik = betikYolu(hedef);
    QString hata;
    QVERIFY(betikYaz(betik, betikMetni(indirilen, hedef, eski.processId()), &hata));
    QProcess sh;
    sh.start(QStringLiteral("/bin/sh"), {betik});
    QVERIFY(sh.waitForFinished(15000));
    QCOMPARE(sh.exitCode(), 0);

    QVERIFY(eski.waitForFinished(5000));
    QCOMPARE(eski.exitStatus(), QProcess::CrashExit);
    QVERIFY(!QFile::exists(indirilen));
    QVERIFY(!QFile::exists(betik));
    QVERIFY(QFileInfo(hedef).isExecutable());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(isaret), 5000);
    const auto oku = [&] {
        QFile f(isaret);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QTRY_COMPARE_WITH_TIMEOUT(oku(), QByteArray("yeni\n"), 5000);
#endif
}

QTEST_GUILESS_MAIN(TestGuncelleme)
#include "tst_guncelleme.moc"
