// The download window and the start-up check as the user meets them: questions, messages,
// progress, cancel, signature refusal, the replacement script.
#include "core/ayarlar.h"
#include "services/update/guncelleme.h"
#include "services/update/imza.h"
#include "services/update/indirici.h"
#include "support/httpsunucu.h"
#include "support/imzalayici.h"
#include "support/pencereler.h"
#include "support/testsupport.h"
#include "ui/pencere.h"
#include "ui/sale/TMdiForm.h"
#include "ui/update/TFormUpdate.h"
#include "ui/update/guncellemekontrol.h"
#include "ui/baslangic.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using namespace kasa;
namespace gm = kasa::guncelleme::Mesaj;

namespace {

// Fills the buffer with fixed bytes from (i*31) ^ (i>>8), keeping the low byte: for i = 256 this
// is 7936 ^ 1 = 0x1F01, stored as 0x01. The same size always gives the same bytes, so the manifest
// and the served file agree.
QByteArray programIcerigi(int boyut)
{
    QByteArray b(boyut, '\0');
    for (int i = 0; i < boyut; ++i)
        b[i] = char((i * 31) ^ (i >> 8));
    return b;
}

// An unreadable or missing file gives an empty array, so a comparison with expected content fails
// instead of stopping the test.
QByteArray dosyaOku(const QString &yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One update installation in a temporary folder: settings, key, the old program file, and the
// restart recorded instead of run.
struct Kurulum {
    // Temporary settings: the update key and server written below go here and not into real
    // settings.
    test::GeciciAyarlar ayar;
    // Signs the test manifests; its public half is stored as the update key, so the program
    // accepts only what this key signs.
    test::TestAnahtari anahtar;
    QTemporaryDir dir;
    // Path of the fake old program, whose content "eski program" must survive every test.
    QString program;
    // The script paths the restart hook received, in place of really restarting.
    QStringList yenidenBaslatmalar;

    Kurulum()
    {
        program = dir.filePath(QStringLiteral("KASAVERO.exe"));
        QFile f(program);
        f.open(QIODevice::WriteOnly);
        f.write("eski program");
        f.close();
        AyarDeposu::yazMetin(Ayar::GuncellemeAnahtari, anahtar.acikBase64());
        // The restart hook records the script; the destructor resets the hook and the exit
        // request, so the next test starts clean.
        guncelleme::yenidenBaslaticiKur([this](const QString &betik) { yenidenBaslatmalar << betik; });
    }
    ~Kurulum()
    {
        guncelleme::yenidenBaslaticiKur({});
        guncelleme::cikisIsteginiSifirla();
    }
    // The download path is derived from the program path, so each Kurulum downloads into its own
    // folder.
    QString indirilen() const { return guncelleme::indirmeYolu(program); }
    // The signed manifest of `dosya` as `surum`: its text and the signature.
    QPair<QByteArray, QString> manifesto(const QByteArray &dosya, const QString &surum = QStringLiteral("5.8")) const
    {
        // The manifest binds the application, version, byte size and SHA-256 of the file; its text
        // is then signed with the test key.
        guncelleme::Manifesto m;
        m.uygulama = QStringLiteral("KASAVERO");
        m.surum = surum;
        m.boyut = dosya.size();
        m.sha256 = QCryptographicHash::hash(dosya, QCryptographicHash::Sha256);
        const QByteArray metin = guncelleme::manifestoMetni(m);
        return {metin, anahtar.imzala(metin)};
    }
    // The members "manifest" and "signature" of an answer, as JSON text.
    QByteArray yanitUyeleri(const QByteArray &dosya, const QString &surum = QStringLiteral("5.8")) const
    {
        const auto [metin, imza] = manifesto(dosya, surum);
        QJsonObject o{{"manifest", QString::fromUtf8(metin)}, {"signature", imza}};
        const QByteArray j = QJsonDocument(o).toJson(QJsonDocument::Compact);
        // Strips the outer braces of the compact JSON so the members can be spliced into another
        // object: {"a":1} becomes "a":1.
        return j.mid(1, j.size() - 2);
    }
    QString betik() const { return guncelleme::betikYolu(program); }
};

// parca is the piece size and aralik the milliseconds between pieces; uzunlukYok leaves out the
// length, so the client cannot know the total.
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
    void iptal_data();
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
    void kabuldenSonraProgramBiter();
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
    // On each progress report, records the bytes received and the label shown; when the length is
    // known, the bar value must equal the bytes.
    connect(w->findChild<guncelleme::Indirici *>(), &guncelleme::Indirici::ilerledi, this, [&](qint64 a) {
        alinanlar << a;
        yuzdeler << yuzde->text();
        if (!uzunlukYok)
            QCOMPARE(bar->value(), int(a));
    });

    const auto [mt, imza] = k.manifesto(yeni);
    // StartDownload returns true only once the file is downloaded, verified and handed to the
    // script.
    QVERIFY(w->StartDownload(sunucu.adres() + QStringLiteral("KASAVERO.exe"), k.indirilen(), mt, imza, QStringLiteral("5.8")));
    QCOMPARE(w->findChild<QLabel *>("LabelStatus")->text(),
             QStringLiteral("Güncelleme başarıyla indirildi. Eski dosya değiştiriliyor..."));
    QCOMPARE(dosyaOku(k.indirilen()), yeni);
    QCOMPARE(dosyaOku(k.program), QByteArray("eski program"));   // the script replaces it, not us
    // The restart hook got exactly the script beside the program.
    QCOMPARE(k.yenidenBaslatmalar, QStringList{k.betik()});

    if (uzunlukYok) {
        QCOMPARE(yuzde->text(), QStringLiteral("0%"));   // no size: no percentage
    } else {
        QCOMPARE(bar->maximum(), yeni.size());
        QCOMPARE(bar->value(), yeni.size());
        QCOMPARE(yuzde->text(), QStringLiteral("100%"));
        // At least two reports, the first of them partial, so progress is really shown stepwise;
        // the failure text lists the labels seen.
        QVERIFY2(alinanlar.size() >= 2, qPrintable(yuzdeler.join(QLatin1Char(' '))));
        QVERIFY(alinanlar.first() < yeni.size());
        for (int i = 0; i < alinanlar.size(); ++i)
            QCOMPARE(yuzdeler[i], QStringLiteral("%1%").arg(guncelleme::yuzde(alinanlar[i], yeni.size())));
    }

#ifndef Q_OS_WIN
    const QByteArray betik = dosyaOku(k.betik());
    // The script waits for this process to end by itself; it kills nothing.
    QVERIFY(betik.startsWith("#!/bin/sh\n"));
    // The script polls this process ID with kill -0 until the process has ended.
    QVERIFY(betik.contains(QByteArray("while kill -0 " + QByteArray::number(QCoreApplication::applicationPid()) + " ")));
    QVERIFY(!betik.contains("kill -9"));
    // The move uses single-quoted paths, from the download path to the program path.
    QVERIFY(betik.contains(QByteArray("mv -f '" + k.indirilen().toUtf8() + "' '" + k.program.toUtf8() + "'")));
#endif
    delete w;
    // Deleting the window enables its parent again.
    QVERIFY(ana.isEnabled());
}

void TestGuncellemePenceresi::iptal_data()
{
    QTest::addColumn<int>("yol");   // 0 "İptal Et", 1 Escape, 2 the window manager's close
    QTest::newRow("iptal dugmesi") << 0;
    QTest::newRow("escape") << 1;
    QTest::newRow("pencere kapatma") << 2;
}

void TestGuncellemePenceresi::iptal()
{
    QFETCH(int, yol);
    Kurulum k;
    // 800000 bytes in pieces of 16000 every 20 ms make 50 pieces over about a second, leaving time
    // to cancel partway.
    const QByteArray yeni = programIcerigi(800000);
    test::HttpSunucu sunucu([&](const QByteArray &) { return dosyaCevabi(yeni, 16000, 20); });

    QWidget ana;
    TFormUpdate w(&ana);
    w.setProgramYolu(k.program);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *bar = w.findChild<QProgressBar *>("ProgressBar");
    auto *durum = w.findChild<QLabel *>("LabelStatus");
    QString iptaldenSonra;
    bool kapatildi = false;
    // On the first positive bar value, cancels once along the chosen path; kapatildi keeps later
    // values from repeating it.
    connect(bar, &QProgressBar::valueChanged, this, [&](int v) {
        if (v <= 0 || kapatildi)
            return;
        kapatildi = true;
        if (yol == 0)
            w.findChild<QPushButton *>("ButtonCancel")->click();
        else if (yol == 1)
            QTest::keyClick(&w, Qt::Key_Escape);
        else
            w.close();
        iptaldenSonra = durum->text();
    });
    const auto [mt, imza] = k.manifesto(yeni);
    // A cancelled download makes StartDownload return false.
    QVERIFY(!w.StartDownload(sunucu.adres() + QStringLiteral("KASAVERO.exe"), k.indirilen(), mt, imza, QStringLiteral("5.8")));
    QVERIFY(kapatildi);
    // The cancel button leaves the window visible with its status; Escape and closing hide it and
    // enable the parent.
    if (yol == 0) {
        QCOMPARE(iptaldenSonra, QStringLiteral("İndirme iptal edildi."));
        QVERIFY(w.isVisible());
    } else {
        QVERIFY(!w.isVisible());
        QVERIFY(ana.isEnabled());
    }
    // Whichever path was taken, the final status carries the "Hata: " prefix.
    QCOMPARE(durum->text(), QStringLiteral("Hata: İndirme iptal edildi."));
    QVERIFY(w.FDownloadCancelled);
    QVERIFY(k.yenidenBaslatmalar.isEmpty());
    QVERIFY(!guncelleme::cikisIstendi());
    QVERIFY(!QFile::exists(k.betik()));
    // The partly written file stays; the next download replaces it.
    QVERIFY(QFile::exists(k.indirilen()));
    QVERIFY(QFileInfo(k.indirilen()).size() < yeni.size());
    QCOMPARE(dosyaOku(k.program), QByteArray("eski program"));
}

void TestGuncellemePenceresi::imzaReddi_data()
{
    QTest::addColumn<int>("tur");
    QTest::addColumn<QString>("durum");
    QTest::addColumn<bool>("istekYapilir");
    const QString h = QStringLiteral("Hata: ");
    // Types 0–4 are refused before any request; types 5 and 6 only after the file has come down,
    // which is why one request is made for them.
    QTest::newRow("baska anahtar") << 0 << h + gm::ImzaGecersiz << false;
    QTest::newRow("baska manifesto") << 1 << h + gm::ImzaGecersiz << false;
    QTest::newRow("imza yok") << 2 << h + gm::ImzaYok << false;
    QTest::newRow("okunamayan imza") << 3 << h + gm::ImzaOkunamadi << false;
    QTest::newRow("eski surum yeni diye") << 4
        << h + gm::surumDuyurulandanFarkli(QStringLiteral("5.7.1.0.1"), QStringLiteral("5.8")) << false;
    QTest::newRow("imzalanandan baska dosya") << 5 << h + gm::OzetFarkli << true;
    QTest::newRow("imzalanandan uzun dosya") << 6 << h + gm::boyutSiniri(50000) << true;
}

void TestGuncellemePenceresi::imzaReddi()
{
    QFETCH(int, tur);
    QFETCH(QString, durum);
    QFETCH(bool, istekYapilir);
    Kurulum k;
    test::TestAnahtari yabanci;
    const QByteArray yeni = programIcerigi(50000);
    QByteArray sunulan = yeni;
    if (tur == 5)
        sunulan[25000] = char(sunulan[25000] ^ 1);
    else if (tur == 6)
        sunulan += "fazla";
    test::HttpSunucu sunucu([&](const QByteArray &) { return dosyaCevabi(sunulan, 0, 0); });
    // Type 4 validly signs a 40000-byte file as version 5.7.1.0.1 while the caller announces 5.8,
    // so the versions disagree.
    auto [mt, imza] = k.manifesto(tur == 4 ? programIcerigi(40000) : yeni, tur == 4 ? QStringLiteral("5.7.1.0.1")
                                                                                    : QStringLiteral("5.8"));
    if (tur == 0)
        imza = yabanci.imzala(mt);
    else if (tur == 1)
        mt.replace("boyut=50000", "boyut=50001");
    else if (tur == 2)
        imza.clear();
    else if (tur == 3)
        imza = QStringLiteral("%%%");

    TFormUpdate w;
    w.setProgramYolu(k.program);
    QVERIFY(!w.StartDownload(sunucu.adres() + QStringLiteral("KASAVERO.exe"), k.indirilen(), mt, imza, QStringLiteral("5.8")));
    QCOMPARE(w.findChild<QLabel *>("LabelStatus")->text(), durum);
    QCOMPARE(sunucu.istekler.size(), istekYapilir ? 1 : 0);
    // No downloaded file is left, even for types 5 and 6, whose file was fetched before it was
    // refused.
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
        // Every request is answered with status 404.
        c.durum = 404;
        return c;
    });
    TFormUpdate w;
    w.setProgramYolu(k.program);
    const auto [mt, imza] = k.manifesto("x");
    QVERIFY(!w.StartDownload(sunucu.adres() + QStringLiteral("yok.exe"), k.indirilen(), mt, imza, QStringLiteral("5.8")));
    const QString durum = w.findChild<QLabel *>("LabelStatus")->text();
    // The status starts with the not-found text, with the HTTP code in the parentheses.
    QVERIFY2(durum.startsWith(QString::fromUtf8("Hata: İstenen dosya sunucuda bulunamadı (HTTP 404")), qPrintable(durum));
    QVERIFY(k.yenidenBaslatmalar.isEmpty());
}

void TestGuncellemePenceresi::kontrol_data()
{
    QTest::addColumn<QByteArray>("govde");     // empty: the server never answers
    QTest::addColumn<bool>("soruSorulur");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QString>("imzaliSurum");  // set: the answer carries a manifest signed for this version

    // v builds a successful check answer with the given version and a download link.
    const auto v = [](const char *surum) -> QByteArray {
        return QByteArray(R"({"success":true,"version":")") + surum + R"(","download_url":"http://h/k.exe"})";
    };
    QTest::newRow("esit") << v("5.7.1.0.2") << false << QString() << QString();
    QTest::newRow("daha yeni") << v("5.7.1.0.3") << true << QString() << QStringLiteral("5.7.1.0.3");
    QTest::newRow("imzasiz daha yeni") << v("5.7.1.0.3") << false << QStringLiteral("Hata: ") + gm::ImzaYok << QString();
    // An older build, validly signed, announced as newer: refused before the user is asked.
    QTest::newRow("eski ama imzali") << v("5.8") << false
        << QStringLiteral("Hata: ") + gm::surumDuyurulandanFarkli(QStringLiteral("5.7.1.0.1"), QStringLiteral("5.8"))
        << QStringLiteral("5.7.1.0.1");
    QTest::newRow("5.7.1.0.10") << v("5.7.1.0.10") << false << QString() << QString();
    QTest::newRow("ret") << QByteArray(R"({"success":false,"message":"x"})") << false << QStringLiteral("x") << QString();
    QTest::newRow("json degil") << QByteArray("Bakımdayız") << false
                                << QString::fromUtf8("Hata: Sunucunun yanıtı okunamadı: geçersiz bir değer var (1. karakterde).") << QString();
    QTest::newRow("eksik alan") << QByteArray(R"({"success":true,"version":"6"})") << false
                                << QStringLiteral("Hata: ") + gm::alanYok(QStringLiteral("download_url")) << QString();
    QTest::newRow("yanit yok") << QByteArray() << false << QStringLiteral("Hata: ") + gm::ZamanAsimi << QString();
}

void TestGuncellemePenceresi::kontrol()
{
    QFETCH(QByteArray, govde);
    QFETCH(bool, soruSorulur);
    QFETCH(QString, mesaj);
    QFETCH(QString, imzaliSurum);
    Kurulum k;
    if (!imzaliSurum.isEmpty())
        govde.insert(govde.lastIndexOf('}'), "," + k.yanitUyeleri("program", imzaliSurum));
    test::SahteDiyaloglar d;
    // A queued "no" answers the update question when one comes; otherwise it stays unused.
    d.cevaplar.enqueue(false);   // "No" to a newer version
    test::HttpSunucu sunucu([&](const QByteArray &) {
        test::HttpSunucu::Cevap c = test::HttpSunucu::json(govde);
        // An empty body means the server never answers, which ends in the time-out message.
        c.cevapVerme = govde.isEmpty();
        return c;
    });
    AyarDeposu::yazMetin(Ayar::GuncellemeSunucusu, sunucu.adres());

    QWidget ana;
    guncellemeKontrolEt(&ana, QStringLiteral("KASAVERO"), k.program, 400);
    // Every case makes exactly one check request, whatever its outcome.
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
    // No update window is left open and the parent is enabled.
    QVERIFY(!acikPencere<TFormUpdate>());
    QVERIFY(ana.isEnabled());
}

void TestGuncellemePenceresi::sunucuYoksaIstekYok()
{
    Kurulum k;
    test::SahteDiyaloglar d;
    // No server address is written into the settings, so the check makes no request at all, even
    // though a server is running.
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
    // The check answer points download_url at this same server's /dosya/KASAVERO.exe, with a
    // signed manifest; any other path serves the file itself.
    test::HttpSunucu sunucu([&](const QByteArray &hedef) {
        if (hedef.startsWith("/check_version.php"))
            return test::HttpSunucu::json(QByteArray(R"({"success":true,"version":"5.8","download_url":")")
                                          + sunucu.adres().toUtf8() + R"(dosya/KASAVERO.exe",)" + k.yanitUyeleri(yeni)
                                          + "}");
        return dosyaCevabi(yeni, 0, 0);
    });
    AyarDeposu::yazMetin(Ayar::GuncellemeSunucusu, sunucu.adres());

    QWidget ana;
    guncellemeKontrolEt(&ana, QStringLiteral("KASAVERO"), k.program, 2000);
    // Two requests: the version check, then the file.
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
                                          + sunucu.adres().toUtf8() + R"(yok.exe",)" + k.yanitUyeleri("yok") + "}");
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
    // The main window was disabled while the modal update window was waiting.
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
    // The installation identity goes into the query: kAdi percent-encoded as UTF-8, liss as
    // written.
    AyarDeposu::yazMetin(Ayar::KurulumKimligi1, QStringLiteral("Çınar Kuruyemiş"));
    AyarDeposu::yazMetin(Ayar::KurulumKimligi2, QStringLiteral("L-42"));
    ana.GuncellemeKontrol(QStringLiteral("KASAVERO"));
    QCOMPARE(sunucu.istekler.size(), 1);
    QVERIFY2(sunucu.istekler[0].startsWith("/check_version.php?uygulama_adi=KASAVERO&kAdi=%C3%87%C4%B1nar%20Kuruyemi%C5%9F"
                                           "&liss=L-42&pc="),
             sunucu.istekler[0].constData());
    // The server's refusal text is shown to the user unchanged.
    QCOMPARE(d.mesajlar(), QStringList{QStringLiteral("Lisans süreniz dolmuştur.")});
}

void TestGuncellemePenceresi::kabuldenSonraProgramBiter()
{
    // The whole start-up with an accepted update: the program ends by itself before any window
    // (and so before the password screen) shows, and the script restarts it with the same
    // database and settings.
    Kurulum k;
    test::SahteDiyaloglar d;
    d.cevaplar.enqueue(true);
    const QByteArray yeni = programIcerigi(30000);
    test::HttpSunucu sunucu([&](const QByteArray &hedef) {
        if (hedef.startsWith("/check_version.php"))
            return test::HttpSunucu::json(QByteArray(R"({"success":true,"version":"5.8","download_url":")")
                                          + sunucu.adres().toUtf8() + R"(KASAVERO.exe",)" + k.yanitUyeleri(yeni) + "}");
        return dosyaCevabi(yeni, 0, 0);
    });
    AyarDeposu::yazMetin(Ayar::GuncellemeSunucusu, sunucu.adres());
    // The online query is replaced by one that answers true; the guard below resets it.
    guncelleme::cevrimiciSorgusuKur([] { return true; });

    // The program file is this test program here: what the download leaves beside it goes.
    const QString program = QCoreApplication::applicationFilePath();
    // Because the program path is this test executable, the guard removes the download and the
    // script that are left beside it.
    const auto temizle = qScopeGuard([&] {
        guncelleme::cevrimiciSorgusuKur({});
        QFile::remove(guncelleme::indirmeYolu(program));
        QFile::remove(guncelleme::betikYolu(program));
    });
    // A lock folder made per process ID, with owner-only permissions, is set as XDG_RUNTIME_DIR
    // before start-up.
    const QString kilitDizini = QDir::temp().filePath(QStringLiteral("kasavero-test-%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(kilitDizini);
    QFile::setPermissions(kilitDizini, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", kilitDizini.toUtf8());

    const QString db = k.dir.filePath(QStringLiteral("dükkan.db"));
    const QStringList argumanlar{QStringLiteral("--database"), db, QStringLiteral("--settings"), k.ayar.path()};
    // The full start-up ends with code 0, having only asked to exit.
    const int rc = baslat(QStringList{QStringLiteral("kasavero")} + argumanlar, false);
    QCOMPARE(rc, 0);
    QVERIFY(guncelleme::cikisIstendi());
    // The restart hook got the script beside the test executable.
    QCOMPARE(k.yenidenBaslatmalar, QStringList{guncelleme::betikYolu(program)});
    QCOMPARE(dosyaOku(guncelleme::indirmeYolu(program)), yeni);
    // No window is left, none was ever shown: nobody could log in before the replacement.
    QVERIFY(!acikPencere<TMdiForm>());
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    QVERIFY(d.mesajlar().isEmpty());
#ifndef Q_OS_WIN
    const QByteArray betik = dosyaOku(guncelleme::betikYolu(program));
    // The script restarts the program under nohup with the same --database and --settings
    // arguments, each single-quoted.
    QVERIFY2(betik.contains(QByteArray("nohup '" + program.toUtf8() + "' '--database' '" + db.toUtf8()
                                       + "' '--settings' '" + k.ayar.path().toUtf8() + "'")),
             betik.constData());
    QVERIFY(!betik.contains("kill -9"));
#endif
}

QTEST_MAIN(TestGuncellemePenceresi)
#include "tst_guncellemepenceresi.moc"
