// The download window and the start-up check as the user meets them: questions, messages,
// progress, cancel, signature refusal, the replacement script.
#include "core/ayarlar.h"
#include "services/update/guncelleme.h"
#include "services/update/imza.h"
#include "services/update/indirici.h"
#include "support/httpsunucu.h"
#include "support/imzalayici.h"
#include "support/testsupport.h"
#include "ui/pencere.h"
#include "ui/sale/TMdiForm.h"
#include "ui/update/TFormUpdate.h"
#include "ui/update/guncellemekontrol.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace kasa;
namespace gm = kasa::guncelleme::Mesaj;

namespace {

QByteArray programIcerigi(int boyut)
{
    QByteArray b(boyut, '\0');
    for (int i = 0; i < boyut; ++i)
        b[i] = char((i * 31) ^ (i >> 8));
    return b;
}

QByteArray dosyaOku(const QString &yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One update installation in a temporary folder: settings, key, the old program file, and the
// restart recorded instead of run.
struct Kurulum {
    test::GeciciAyarlar ayar;
    test::TestAnahtari anahtar;
    QTemporaryDir dir;
    QString program;
    QStringList yenidenBaslatmalar;

    Kurulum()
    {
        program = dir.filePath(QStringLiteral("KASAVERO.exe"));
        QFile f(program);
        f.open(QIODevice::WriteOnly);
        f.write("eski program");
        f.close();
        AyarDeposu::yazMetin(Ayar::GuncellemeAnahtari, anahtar.acikBase64());
        guncelleme::yenidenBaslaticiKur([this](const QString &betik) { yenidenBaslatmalar << betik; });
    }
    ~Kurulum() { guncelleme::yenidenBaslaticiKur({}); }
    QString indirilen() const { return guncelleme::indirmeYolu(program); }
    QString betik() const { return guncelleme::betikYolu(program); }
};

test::HttpSunucu::Cevap dosyaCevabi(const QByteArray &govde, int parca, int aralik, bool uzunlukYok = false)
{
    test::HttpSunucu::Cevap c;
    c.govde = govde;
    c.parcaBoyutu = parca;
    c.parcaAraligiMs = aralik;
    c.uzunlukYok = uzunlukYok;
    return c;
}

} // namespace

class TestGuncellemePenceresi : public QObject {
    Q_OBJECT
private slots:
    void ilkGorunum();
    void indirmeVeDegistirme_data();
    void indirmeVeDegistirme();
    void iptal();
    void imzaReddi_data();
    void imzaReddi();
    void indirmeHatasi();
    void kontrol_data();
    void kontrol();
    void sunucuYoksaIstekYok();
    void kabulEdilenGuncelleme();
    void basarisizIndirmePencereyiAcikTutar();
    void anaPencereKontrolu();
};

void TestGuncellemePenceresi::ilkGorunum()
{
    QWidget ana;
    {
        TFormUpdate w(&ana);
        QVERIFY(!ana.isEnabled());
        QCOMPARE(w.findChild<QLabel *>("LabelStatus")->text(), QStringLiteral("Durum: Bekleniyor..."));
        QCOMPARE(w.findChild<QLabel *>("LabelPercentage")->text(), QStringLiteral("0%"));
        QCOMPARE(w.findChild<QPushButton *>("ButtonCancel")->text(), QStringLiteral("İptal Et"));
        QVERIFY(w.findChild<QProgressBar *>("ProgressBar"));
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
    }
    QVERIFY(ana.isEnabled());
}

void TestGuncellemePenceresi::indirmeVeDegistirme_data()
{
    QTest::addColumn<bool>("uzunlukYok");
    QTest::newRow("boyut bildirilir") << false;
    QTest::newRow("boyut bilinmiyor") << true;
}

void TestGuncellemePenceresi::indirmeVeDegistirme()
{
    QFETCH(bool, uzunlukYok);
    Kurulum k;
    const QByteArray yeni = programIcerigi(120000);
    // The client reports progress at most every 50 ms: 20 pieces 30 ms apart give several.
    test::HttpSunucu sunucu([&](const QByteArray &) { return dosyaCevabi(yeni, 6000, 30, uzunlukYok); });

    QWidget ana;
    auto *w = new TFormUpdate(&ana);
    w->setProgramYolu(k.program);
    auto *bar = w->findChild<QProgressBar *>("ProgressBar");
    auto *yuzde = w->findChild<QLabel *>("LabelPercentage");
    // After the window has handled each report: bytes so far, bar, label.
    QList<qint64> alinanlar;
    QStringList yuzdeler;
    connect(w->findChild<guncelleme::Indirici *>(), &guncelleme::Indirici::ilerledi, this, [&](qint64 a) {
        alinanlar << a;
        yuzdeler << yuzde->text();
        if (!uzunlukYok)
            QCOMPARE(bar->value(), int(a));
    });

    QVERIFY(w->StartDownload(sunucu.adres() + QStringLiteral("KASAVERO.exe"), k.indirilen(), k.anahtar.imzala(yeni)));
    QCOMPARE(w->findChild<QLabel *>("LabelStatus")->text(),
             QStringLiteral("Güncelleme başarıyla indirildi. Eski dosya değiştiriliyor..."));
    QCOMPARE(dosyaOku(k.indirilen()), yeni);
    QCOMPARE(dosyaOku(k.program), QByteArray("eski program"));   // the script replaces it, not us
    QCOMPARE(k.yenidenBaslatmalar, QStringList{k.betik()});

    if (uzunlukYok) {
        QCOMPARE(yuzde->text(), QStringLiteral("0%"));   // no size: no percentage
    } else {
        QCOMPARE(bar->maximum(), yeni.size());
        QCOMPARE(bar->value(), yeni.size());
        QCOMPARE(yuzde->text(), QStringLiteral("100%"));
        QVERIFY2(alinanlar.size() >= 2, qPrintable(yuzdeler.join(QLatin1Char(' '))));
        QVERIFY(alinanlar.first() < yeni.size());
        for (int i = 0; i < alinanlar.size(); ++i)
            QCOMPARE(yuzdeler[i], QStringLiteral("%1%").arg(guncelleme::yuzde(alinanlar[i], yeni.size())));
    }

#ifndef Q_OS_WIN
    const QByteArray betik = dosyaOku(k.betik());
    QVERIFY(betik.startsWith("#!/bin/sh\nsleep 2\n"));
    QVERIFY(betik.contains(QByteArray("kill -9 " + QByteArray::number(QCoreApplication::applicationPid()))));
    QVERIFY(betik.contains(QByteArray("mv -f '" + k.indirilen().toUtf8() + "' '" + k.program.toUtf8() + "'")));
#endif
    delete w;
    QVERIFY(ana.isEnabled());
}

void TestGuncellemePenceresi::iptal()
{
    Kurulum k;
    const QByteArray yeni = programIcerigi(800000);
    test::HttpSunucu sunucu([&](const QByteArray &) { return dosyaCevabi(yeni, 16000, 20); });

    TFormUpdate w;
    w.setProgramYolu(k.program);
    auto *bar = w.findChild<QProgressBar *>("ProgressBar");
    auto *durum = w.findChild<QLabel *>("LabelStatus");
    QString iptaldenSonra;
    connect(bar, &QProgressBar::valueChanged, this, [&](int v) {
        if (v > 0 && !w.FDownloadCancelled) {
            w.findChild<QPushButton *>("ButtonCancel")->click();
            iptaldenSonra = durum->text();
        }
    });
    QVERIFY(!w.StartDownload(sunucu.adres() + QStringLiteral("KASAVERO.exe"), k.indirilen(), k.anahtar.imzala(yeni)));
    QCOMPARE(iptaldenSonra, QStringLiteral("İndirme iptal edildi."));
    QCOMPARE(durum->text(), QStringLiteral("Hata: İndirme iptal edildi."));
    QVERIFY(k.yenidenBaslatmalar.isEmpty());
    QVERIFY(!QFile::exists(k.betik()));
    // The partly written file stays; the next download replaces it.
    QVERIFY(QFile::exists(k.indirilen()));
    QVERIFY(QFileInfo(k.indirilen()).size() < yeni.size());
    QCOMPARE(dosyaOku(k.program), QByteArray("eski program"));
}

void TestGuncellemePenceresi::imzaReddi_data()
{
    QTest::addColumn<int>("tur");   // 0 signed by another key, 1 signature of other bytes, 2 none, 3 not base64
    QTest::addColumn<QString>("durum");
    QTest::addColumn<bool>("istekYapilir");
    QTest::newRow("baska anahtar") << 0 << QStringLiteral("Hata: ") + gm::ImzaGecersiz << true;
    QTest::newRow("baska icerik") << 1 << QStringLiteral("Hata: ") + gm::ImzaGecersiz << true;
    QTest::newRow("imza yok") << 2 << QStringLiteral("Hata: ") + gm::ImzaYok << false;
    QTest::newRow("okunamayan imza") << 3 << QStringLiteral("Hata: ") + gm::ImzaOkunamadi << true;
}

void TestGuncellemePenceresi::imzaReddi()
{
    QFETCH(int, tur);
    QFETCH(QString, durum);
    QFETCH(bool, istekYapilir);
    Kurulum k;
    test::TestAnahtari yabanci;
    const QByteArray yeni = programIcerigi(50000);
    test::HttpSunucu sunucu([&](const QByteArray &) { return dosyaCevabi(yeni, 0, 0); });
    const QString imza = tur == 0 ? yabanci.imzala(yeni)
        : tur == 1 ? k.anahtar.imzala(programIcerigi(50001))
        : tur == 2 ? QString()
        : QStringLiteral("%%%");

    TFormUpdate w;
    w.setProgramYolu(k.program);
    QVERIFY(!w.StartDownload(sunucu.adres() + QStringLiteral("KASAVERO.exe"), k.indirilen(), imza));
    QCOMPARE(w.findChild<QLabel *>("LabelStatus")->text(), durum);
    QCOMPARE(sunucu.istekler.size(), istekYapilir ? 1 : 0);
    QVERIFY(!QFile::exists(k.indirilen()));
    QVERIFY(!QFile::exists(k.betik()));
    QVERIFY(k.yenidenBaslatmalar.isEmpty());
    QCOMPARE(dosyaOku(k.program), QByteArray("eski program"));
}

void TestGuncellemePenceresi::indirmeHatasi()
{
    Kurulum k;
    test::HttpSunucu sunucu([](const QByteArray &) {
        test::HttpSunucu::Cevap c;
        c.durum = 404;
        return c;
    });
    TFormUpdate w;
    w.setProgramYolu(k.program);
    QVERIFY(!w.StartDownload(sunucu.adres() + QStringLiteral("yok.exe"), k.indirilen(), k.anahtar.imzala("x")));
    const QString durum = w.findChild<QLabel *>("LabelStatus")->text();
    QVERIFY2(durum.startsWith(QString::fromUtf8("Hata: İstenen dosya sunucuda bulunamadı (HTTP 404")), qPrintable(durum));
    QVERIFY(k.yenidenBaslatmalar.isEmpty());
}

void TestGuncellemePenceresi::kontrol_data()
{
    QTest::addColumn<QByteArray>("govde");     // empty: the server never answers
    QTest::addColumn<bool>("soruSorulur");
    QTest::addColumn<QString>("mesaj");

    const auto v = [](const char *surum) -> QByteArray {
        return QByteArray(R"({"success":true,"version":")") + surum + R"(","download_url":"http://h/k.exe"})";
    };
    QTest::newRow("esit") << v("5.7.1.0.2") << false << QString();
    QTest::newRow("daha yeni") << v("5.7.1.0.3") << true << QString();
    QTest::newRow("5.7.1.0.10") << v("5.7.1.0.10") << false << QString();
    QTest::newRow("ret") << QByteArray(R"({"success":false,"message":"x"})") << false << QStringLiteral("x");
    QTest::newRow("json degil") << QByteArray("Bakımdayız") << false
                                << QString::fromUtf8("Hata: Sunucunun yanıtı okunamadı: geçersiz bir değer var (1. karakterde).");
    QTest::newRow("eksik alan") << QByteArray(R"({"success":true,"version":"6"})") << false
                                << QStringLiteral("Hata: ") + gm::alanYok(QStringLiteral("download_url"));
    QTest::newRow("yanit yok") << QByteArray() << false << QStringLiteral("Hata: ") + gm::ZamanAsimi;
}

void TestGuncellemePenceresi::kontrol()
{
    QFETCH(QByteArray, govde);
    QFETCH(bool, soruSorulur);
    QFETCH(QString, mesaj);
    Kurulum k;
    test::SahteDiyaloglar d;
    d.cevaplar.enqueue(false);   // "No" to a newer version
    test::HttpSunucu sunucu([&](const QByteArray &) {
        test::HttpSunucu::Cevap c = test::HttpSunucu::json(govde);
        c.cevapVerme = govde.isEmpty();
        return c;
    });
    AyarDeposu::yazMetin(Ayar::GuncellemeSunucusu, sunucu.adres());

    QWidget ana;
    guncellemeKontrolEt(&ana, QStringLiteral("KASAVERO"), k.program, 400);
    QCOMPARE(sunucu.istekler.size(), 1);
    if (soruSorulur) {
        QCOMPARE(d.kayitlar.size(), 1);
        QCOMPARE(d.kayitlar[0].tur, QStringLiteral("soru"));
        QCOMPARE(d.kayitlar[0].baslik, QStringLiteral("Güncelleme Mevcut !"));
        QCOMPARE(d.kayitlar[0].metin, QStringLiteral("Yeni bir güncelleme mevcut! Güncellemek ister misiniz?"));
    } else if (mesaj.isEmpty()) {
        QVERIFY(d.kayitlar.isEmpty());
    } else {
        QCOMPARE(d.mesajlar(), QStringList{mesaj});
    }
    // Declined or failed: nothing downloaded, no window left.
    QVERIFY(!QFile::exists(k.indirilen()));
    QVERIFY(!acikPencere<TFormUpdate>());
    QVERIFY(ana.isEnabled());
}

void TestGuncellemePenceresi::sunucuYoksaIstekYok()
{
    Kurulum k;
    test::SahteDiyaloglar d;
    test::HttpSunucu sunucu([](const QByteArray &) { return test::HttpSunucu::json("{}"); });
    guncellemeKontrolEt(nullptr, QStringLiteral("KASAVERO"), k.program, 400);
    QVERIFY(sunucu.istekler.isEmpty());
    QVERIFY(d.kayitlar.isEmpty());
}

void TestGuncellemePenceresi::kabulEdilenGuncelleme()
{
    Kurulum k;
    test::SahteDiyaloglar d;
    d.cevaplar.enqueue(true);
    const QByteArray yeni = programIcerigi(60000);
    test::HttpSunucu sunucu([&](const QByteArray &hedef) {
        if (hedef.startsWith("/check_version.php"))
            return test::HttpSunucu::json(QByteArray(R"({"success":true,"version":"5.8","download_url":")")
                                          + sunucu.adres().toUtf8() + R"(dosya/KASAVERO.exe","signature":")"
                                          + k.anahtar.imzala(yeni).toLatin1() + "\"}");
        return dosyaCevabi(yeni, 0, 0);
    });
    AyarDeposu::yazMetin(Ayar::GuncellemeSunucusu, sunucu.adres());

    QWidget ana;
    guncellemeKontrolEt(&ana, QStringLiteral("KASAVERO"), k.program, 2000);
    QCOMPARE(sunucu.istekler.size(), 2);
    QCOMPARE(sunucu.istekler[1], QByteArray("/dosya/KASAVERO.exe"));
    QCOMPARE(dosyaOku(k.indirilen()), yeni);
    QCOMPARE(k.yenidenBaslatmalar, QStringList{k.betik()});
    QVERIFY(QFile::exists(k.betik()));
    QVERIFY(!acikPencere<TFormUpdate>());
    QVERIFY(ana.isEnabled());
}

void TestGuncellemePenceresi::basarisizIndirmePencereyiAcikTutar()
{
    Kurulum k;
    test::SahteDiyaloglar d;
    d.cevaplar.enqueue(true);
    test::HttpSunucu sunucu([&](const QByteArray &hedef) {
        if (hedef.startsWith("/check_version.php"))
            return test::HttpSunucu::json(QByteArray(R"({"success":true,"version":"5.8","download_url":")")
                                          + sunucu.adres().toUtf8() + R"(yok.exe","signature":"eA=="})");
        test::HttpSunucu::Cevap c;
        c.durum = 404;
        return c;
    });
    AyarDeposu::yazMetin(Ayar::GuncellemeSunucusu, sunucu.adres());

    QWidget ana;
    QString gorulen;
    bool anaKapaliydi = false;
    // After the failure the window waits, modal, for the user; the test looks at it and closes it
    // (and closes it anyway after a while, so that a fault cannot hang the run).
    QTimer bakici;
    QElapsedTimer sure;
    sure.start();
    connect(&bakici, &QTimer::timeout, this, [&] {
        TFormUpdate *w = acikPencere<TFormUpdate>();
        if (!w)
            return;
        const QString durum = w->findChild<QLabel *>("LabelStatus")->text();
        if (!durum.startsWith(QStringLiteral("Hata: ")) && sure.elapsed() < 10000)
            return;
        gorulen = durum;
        anaKapaliydi = !ana.isEnabled();
        w->close();
    });
    bakici.start(20);
    guncellemeKontrolEt(&ana, QStringLiteral("KASAVERO"), k.program, 2000);
    bakici.stop();
    QVERIFY2(gorulen.startsWith(QString::fromUtf8("Hata: İstenen dosya sunucuda bulunamadı (HTTP 404")),
             qPrintable(gorulen));
    QVERIFY(anaKapaliydi);
    QVERIFY(ana.isEnabled());
    QVERIFY(k.yenidenBaslatmalar.isEmpty());
    QVERIFY(!acikPencere<TFormUpdate>());
}

void TestGuncellemePenceresi::anaPencereKontrolu()
{
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    TMdiForm ana(vt.db(), TMdiForm::Secenekler{false, false});
    test::HttpSunucu sunucu([](const QByteArray &) {
        return test::HttpSunucu::json(R"({"success":false,"message":"Lisans süreniz dolmuştur."})");
    });
    AyarDeposu::yazMetin(Ayar::GuncellemeSunucusu, sunucu.adres());
    AyarDeposu::yazMetin(Ayar::KurulumKimligi1, QStringLiteral("Çınar Kuruyemiş"));
    AyarDeposu::yazMetin(Ayar::KurulumKimligi2, QStringLiteral("L-42"));
    ana.GuncellemeKontrol(QStringLiteral("KASAVERO"));
    QCOMPARE(sunucu.istekler.size(), 1);
    QVERIFY2(sunucu.istekler[0].startsWith("/check_version.php?uygulama_adi=KASAVERO&kAdi=%C3%87%C4%B1nar%20Kuruyemi%C5%9F"
                                           "&liss=L-42&pc="),
             sunucu.istekler[0].constData());
    QCOMPARE(d.mesajlar(), QStringList{QStringLiteral("Lisans süreniz dolmuştur.")});
}

QTEST_MAIN(TestGuncellemePenceresi)
#include "tst_guncellemepenceresi.moc"
