// The program's watch over its database between user actions, the file chooser that leaves the
// open database alone, and "Yedekten Geri Yükle" on the main window.
#include "services/admin/yedekleme.h"
#include "storage/butunluk.h"
#include "storage/katalog.h"
#include "storage/koruma.h"
#include "storage/sepet.h"
#include "storage/sorgu.h"
#include "storage/veritabani.h"
#include "support/programlar.h"
#include "support/sunucu_destek.h"
#include "support/testsupport.h"
#include "support/veritabani_destek.h"
#include "support/xlsuretici.h"
#include "ui/diyalog.h"
#include "ui/dosyasecici.h"
#include "ui/exchange/TFormExceldenAktar.h"
#include "ui/sale/TMdiForm.h"
#include "ui/veritabanibekcisi.h"

#include <QAction>
#include <QFile>
#include <QEventLoop>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace kasa;

namespace {

int musteriSayisi(const QSqlDatabase &db)
{
    return tekDeger(db, QStringLiteral("SELECT count(*) FROM Musteriler")).toInt();
}

// POSIX locks this process holds on the file at `yol` (Linux: /proc/locks); -1 when unknown.
int kilitSayisi(const QString &yol)
{
    struct stat st;
    QFile f(QStringLiteral("/proc/locks"));
    if (::stat(QFile::encodeName(yol).constData(), &st) != 0 || !f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pid = " " + QByteArray::number(qint64(::getpid())) + " ";
    const QByteArray dugum = ":" + QByteArray::number(quint64(st.st_ino)) + " ";
    int n = 0;
    for (const QByteArray &satir : f.readAll().split('\n'))
        if (satir.contains(pid) && satir.contains(dugum))
            ++n;
    return n;
}

// Runs the event loop as the program does: it waits for events, and the watch runs each time
// before it waits (QTest::qWait only polls).
void donguyuCalistir(int ms)
{
    QEventLoop dongu;
    QTimer::singleShot(ms, &dongu, &QEventLoop::quit);
    dongu.exec();
}

// Another program opens the database, reads and closes it.
void disaridanOku(const QString &yol)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("sqlite3")), {yol, QStringLiteral("SELECT count(*) FROM Musteriler;")});
    QVERIFY(p.waitForFinished(30000) && p.exitCode() == 0);
}

} // namespace

class TestVeritabaniBekcisi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::xlsOkuyucuKur(); }
    void acikKalanIslemOlayDongusundeGeriAlinir();
    void arkaPlanDenetimiBozukluguBildirir();
    void sunucudaDosyaDenetimiYapilmaz();
    void silinenDosyaBirKezBildirilir();
    void dosyaSeciciVeritabaniKilitleriniBirakmaz();
    void basariylaAktarilanMusterilerDiskte();
    void menudenYedekGeriYuklenir();
    void geriYuklemeVazgecilinceHicbirSeyDegismez();
};

void TestVeritabaniBekcisi::acikKalanIslemOlayDongusundeGeriAlinir()
{
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    QWidget pencere;
    VeritabaniBekcisi bekci(vt.db(), &pencere);
    QVERIFY(bekci.denetle());

    // A handler that began a transaction and returned without closing it.
    QTimer::singleShot(0, [&] {
        QSqlQuery q(vt.db());
        q.exec(QStringLiteral("BEGIN"));
        q.exec(QStringLiteral("INSERT INTO Musteriler (AdiSoyadi) VALUES ('ASILI')"));
    });
    donguyuCalistir(50);
    QVERIFY(koruma::otomatikOnayda(vt.db()));
    QCOMPARE(d.mesajlar(), QStringList{VeritabaniBekcisi::acikIslemMesaji()});
    QCOMPARE(musteriSayisi(vt.db()), 0);
    // Later writes are committed as usual.
    calistir(vt.db(), QStringLiteral("INSERT INTO Musteriler (AdiSoyadi) VALUES ('SONRA')"));
    QVERIFY(bekci.denetle());
    QCOMPARE(d.mesajlar().size(), 1);
}

void TestVeritabaniBekcisi::arkaPlanDenetimiBozukluguBildirir()
{
    QTemporaryDir dir;
    const QString yol = dir.filePath("veritabani.db");
    QVERIFY(test::sonSayfalariBozukVeritabani(yol, 5));
    QString err;
    auto vt = Veritabani::ac(yol, &err);
    QVERIFY2(vt, qPrintable(err));
    test::SahteDiyaloglar d;
    QWidget pencere;
    VeritabaniBekcisi bekci(vt->db(), &pencere);
    bekci.butunlukDenetiminiBaslat(0);
    QTRY_VERIFY_WITH_TIMEOUT(!d.mesajlar().isEmpty(), 20000);
    QCOMPARE(d.mesajlar(), QStringList{koruma::Mesaj::bozuk(yol)});
    QVERIFY(koruma::hasarli(vt->db()));
    try {
        calistir(vt->db(), QStringLiteral("UPDATE Kullanicilar SET Sifre = 'x'"));
        QFAIL("a damaged file was written to");
    } catch (const VeritabaniHatasi &e) {
        QCOMPARE(e.mesaj(), koruma::Mesaj::bozuk(yol));
    }
    // Told once, however many events follow.
    donguyuCalistir(50);
    QCOMPARE(d.mesajlar().size(), 1);
}

void TestVeritabaniBekcisi::sunucudaDosyaDenetimiYapilmaz()
{
    // The watch over the server's connection, as the program starts it after the sale screen:
    // no file is read, nothing is reported, and the till goes on writing.
    if (!test::sunucuTesti())
        QSKIP("only with a server");
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    QWidget pencere;
    VeritabaniBekcisi bekci(vt.db(), &pencere);
    bekci.butunlukDenetiminiBaslat(0);
    donguyuCalistir(1500);
    QVERIFY(bekci.denetle());
    QCOMPARE(d.mesajlar(), QStringList());
    QVERIFY(!koruma::hasarli(vt.db()));
    calistir(vt.db(), QStringLiteral("INSERT INTO Musteriler (AdiSoyadi) VALUES ('SONRA')"));
    QCOMPARE(musteriSayisi(vt.db()), 1);
}

void TestVeritabaniBekcisi::silinenDosyaBirKezBildirilir()
{
    if (test::sunucuTesti())
        QSKIP("the server's files are not this program's to watch");
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    QWidget pencere;
    VeritabaniBekcisi bekci(vt.db(), &pencere);
    for (const char *ek : {"", "-wal", "-shm"})
        QFile::remove(vt.yol() + QLatin1String(ek));
    donguyuCalistir(50);
    QCOMPARE(d.mesajlar(), QStringList{koruma::Mesaj::dosyaDegisti(vt.yol())});
    donguyuCalistir(50);
    QCOMPARE(d.mesajlar().size(), 1);
}

void TestVeritabaniBekcisi::dosyaSeciciVeritabaniKilitleriniBirakmaz()
{
    // Qt's stock file chooser reads the first bytes of each file it lists to pick an icon;
    // closing that read of the open database dropped the program's locks on it.
    test::GeciciVeritabani vt;
    if (kilitSayisi(vt.yol()) <= 0)
        QSKIP("kilitler okunamıyor");
    const int once = kilitSayisi(vt.yol());
    std::unique_ptr<QFileDialog> secici(
        dosyaSecici(nullptr, QStringLiteral("Seç"), vt.klasor(), QStringLiteral("Excel (*.xls)"), false));
    secici->show();
    QTest::qWait(1500);
    secici->hide();
    QCOMPARE(kilitSayisi(vt.yol()), once);
}

void TestVeritabaniBekcisi::basariylaAktarilanMusterilerDiskte()
{
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        QSKIP("sqlite3 komutu yok");
    // A refused workbook, then a good one whose two rows share a telephone, with another
    // program reading the file between the steps: what "İşleminiz Başarılı" announced is in the
    // file once the program's connection is closed.
    QTemporaryDir dir;
    const QString yol = dir.filePath("veritabani.db");
    auto kitap = [&](const QString &ad, const QList<QVariantList> &satirlar) {
        test::XlsSayfa x{QStringLiteral("Sayfa1"), {{QStringLiteral("Adı Soyadı"), QStringLiteral("Telefon")}}};
        x.satirlar += satirlar;
        const QString k = dir.filePath(ad);
        if (!test::xlsYaz(k, {x}))
            qFatal("workbook not written");
        return k;
    };
    QList<QVariantList> reddedilen;
    for (int i = 0; i < 500; ++i)
        reddedilen << QVariantList{QStringLiteral("MÜŞTERİ %1").arg(i), QStringLiteral("0532%1").arg(i, 7, 10, QLatin1Char('0'))};
    reddedilen << QVariantList{QStringLiteral("HATALI"), QStringLiteral("12345")};
    const QString kotu = kitap("kotu.xls", reddedilen);
    const QString iyi = kitap("iyi.xls", {{QStringLiteral("ALİ VELİ"), QStringLiteral("05321112233")},
                                          {QStringLiteral("ALİ VELİ YENİ"), QStringLiteral("05321112233")}});
    {
        QString err;
        auto vt = Veritabani::ac(yol, &err);
        QVERIFY2(vt, qPrintable(err));
        test::SahteDiyaloglar d;
        QWidget ana;
        VeritabaniBekcisi bekci(vt->db(), &ana);

        QPointer<TFormExceldenAktar> w = new TFormExceldenAktar(vt->db());
        d.dosyalar.enqueue(kotu);
        w->BitBtn18Click();
        QVERIFY(!w->yuklu());
        delete w;
        QVERIFY(koruma::otomatikOnayda(vt->db()));
        disaridanOku(yol);

        w = new TFormExceldenAktar(vt->db());
        d.dosyalar.enqueue(iyi);
        w->BitBtn18Click();
        QVERIFY(w->yuklu());
        disaridanOku(yol);
        d.temizle();
        w->BitBtn16Click();
        QCOMPARE(d.mesajlar().size(), 1);
        QVERIFY2(d.sonMesaj().startsWith(QStringLiteral("İşleminiz Başarılı")), qPrintable(d.sonMesaj()));
        delete w;
        QVERIFY(koruma::otomatikOnayda(vt->db()));
        QVERIFY(bekci.denetle());
        disaridanOku(yol);
    }
    QString err;
    auto yeniden = Veritabani::ac(yol, &err);
    QVERIFY2(yeniden, qPrintable(err));
    QCOMPARE(tekDeger(yeniden->db(), QStringLiteral("SELECT group_concat(AdiSoyadi || '/' || TelefonNumarasi) FROM Musteriler")).toString(),
             QStringLiteral("ALİ VELİ YENİ/05321112233"));
}

namespace {
// The main window over a database holding one customer and an empty basket, backed up; then a
// second customer and a basket line added.
struct GeriYuklemeEkrani {
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    QTemporaryDir dir;
    std::unique_ptr<TMdiForm> f;
    QString yedek;

    void hazirla()
    {
        calistir(vt.db(), QStringLiteral("INSERT INTO Musteriler (AdiSoyadi) VALUES ('YEDEKTE')"));
        katalog::ekle(vt.db(), QStringLiteral("YIKAMA"), 1, Money::fromUnits(25), Money::fromUnits(1));
        QVERIFY(yedekleme::yedekle(vt.db(), dir.filePath("kasa"), QDate(2026, 1, 2)).ok);
        yedek = dir.filePath("kasa02.01.2026.db");
        calistir(vt.db(), QStringLiteral("INSERT INTO Musteriler (AdiSoyadi) VALUES ('SONRADAN')"));
        f = std::make_unique<TMdiForm>(vt.db(), TMdiForm::Secenekler{false, false});
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QVERIFY(!f->hizliButonlar().isEmpty());
        f->hizliButonlar().first()->click();
        QCOMPARE(f->sepetModeli()->rowCount(), 1);
    }
    QAction *eylem() const { return f->findChild<QAction *>(QStringLiteral("YedektenGeriYukle1")); }
};
} // namespace

void TestVeritabaniBekcisi::menudenYedekGeriYuklenir()
{
    if (test::sunucuTesti())
        QSKIP("the server's backups are tested with the server's tools");
    GeriYuklemeEkrani e;
    e.hazirla();
    if (QTest::currentTestFailed())
        return;
    // Beside the backup item of the settings menu.
    QMenu *menu = e.f->findChild<QMenu *>(QStringLiteral("MenuAYARLAR"));
    QVERIFY(menu && e.eylem());
    QCOMPARE(e.eylem()->text(), QStringLiteral("Yedekten Geri Yükle"));
    const auto eylemler = menu->actions();
    QCOMPARE(eylemler.indexOf(e.eylem()), eylemler.indexOf(e.f->findChild<QAction *>(QStringLiteral("V2"))) + 1);

    test::SabitSaat saat(QDateTime(QDate(2026, 1, 5), QTime(14, 30, 15)));
    e.d.dosyalar.enqueue(e.yedek);
    e.d.cevaplar.enqueue(true);
    e.eylem()->trigger();
    const QString onceki = e.vt.yol() + QStringLiteral(".20260105-143015.onceki");
    QVERIFY(QFile::exists(onceki));
    QCOMPARE(e.d.sonMesaj(), yedekleme::Mesaj::geriYuklendi(onceki));
    // The question named both files before anything happened.
    QVERIFY(e.d.kayitlar.at(1).tur == QLatin1String("soru") && e.d.kayitlar.at(1).metin.contains(QDir::toNativeSeparators(onceki)));
    QCOMPARE(musteriSayisi(e.vt.db()), 1);
    // The screen shows the restored data: the basket was empty in the backup.
    QCOMPARE(e.f->sepetModeli()->rowCount(), 0);
    QCOMPARE(e.f->findChild<QLineEdit *>(QStringLiteral("Edit1"))->text(), QStringLiteral("0,00"));
    QVERIFY(koruma::otomatikOnayda(e.vt.db()));
}

void TestVeritabaniBekcisi::geriYuklemeVazgecilinceHicbirSeyDegismez()
{
    GeriYuklemeEkrani e;
    e.hazirla();
    if (QTest::currentTestFailed())
        return;
    // Cancelled at the file chooser, then at the question.
    e.eylem()->trigger();
    e.d.dosyalar.enqueue(e.yedek);
    e.d.cevaplar.enqueue(false);
    e.eylem()->trigger();
    QVERIFY(e.d.mesajlar().isEmpty());
    QCOMPARE(musteriSayisi(e.vt.db()), 2);
    QCOMPARE(e.f->sepetModeli()->rowCount(), 1);
    QCOMPARE(QDir(e.vt.klasor()).entryList({QStringLiteral("*.onceki")}, QDir::Files).size(), 0);
}

QTEST_MAIN(TestVeritabaniBekcisi)
#include "tst_veritabanibekcisi.moc"
