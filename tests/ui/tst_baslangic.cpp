// Program start: the instance lock, the options and the database failures.
#include "storage/veritabani.h"
#include "support/testsupport.h"
#include "ui/baslangic.h"
#include "ui/ceviri.h"
#include "ui/sale/TMdiForm.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QFile>
#include <QProcess>
#include <QtTest>

using namespace kasa;

class TestBaslangic : public QObject {
    Q_OBJECT
private slots:
    void kilitTekKopya();
    void kilitOlenSureciBirakir();
    void secenekler();
    void acilamayanVeritabani();
    void ikinciKopyaYalnizUyari();
    void qtMetinleriTurkce();
};

void TestBaslangic::kilitTekKopya()
{
    QTemporaryDir d;
    TekKopyaKilidi a(d.path());
    QVERIFY(a.al());
    TekKopyaKilidi b(d.path());
    QVERIFY(!b.al());
}

void TestBaslangic::kilitOlenSureciBirakir()
{
    // A lock file left by a run that no longer exists does not keep the program from starting.
    QTemporaryDir d;
    QProcess p;
    p.start("sleep", {"0.1"});
    QVERIFY(p.waitForStarted());
    const qint64 deadPid = p.processId();
    QVERIFY(p.waitForFinished());
    {
        QFile f(d.filePath("KASAVERO.EXE.lock"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // QLockFile's own format: pid, application name, host name.
        f.write(QByteArray::number(deadPid) + "\nkasavero\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    TekKopyaKilidi k(d.path());
    QVERIFY(k.al());
}

void TestBaslangic::secenekler()
{
    auto s = secenekleriOku({"kasavero", "--database", "/tmp/x.db", "--settings", "/tmp/a.ini"});
    QCOMPARE(s.veritabani, QStringLiteral("/tmp/x.db"));
    QCOMPARE(s.ayarlar, QStringLiteral("/tmp/a.ini"));
    QVERIFY(s.hata.isEmpty());
    QVERIFY(!secenekleriOku({"kasavero", "--bilinmeyen"}).hata.isEmpty());
    QVERIFY(secenekleriOku({"kasavero", "--version"}).surum);
}

void TestBaslangic::acilamayanVeritabani()
{
    test::SahteDiyaloglar dlg;
    test::GeciciAyarlar ayar;
    QTemporaryDir d;
    const QString yol = d.filePath("bozuk.db");
    {
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a database at all");
    }
    // The program's lock lives for the rest of this test run, in a folder of its own.
    const QString kilitDizini = QDir::temp().filePath(QStringLiteral("kasavero-test-%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(kilitDizini);
    QFile::setPermissions(kilitDizini, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", kilitDizini.toUtf8());
    const int rc = baslat({"kasavero", "--database", yol}, false);
    QVERIFY(rc != 0);
    QCOMPARE(dlg.mesajlar().size(), 1);
    QVERIFY2(dlg.sonMesaj().contains(yol), qPrintable(dlg.sonMesaj()));
    QFile f(yol);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("not a database at all"));
}

void TestBaslangic::ikinciKopyaYalnizUyari()
{
    // The lock of the previous case is still held by this process: the second start is refused
    // with the warning alone and the database is not touched.
    test::SahteDiyaloglar dlg;
    test::GeciciAyarlar ayar;
    QTemporaryDir d;
    const QString yol = d.filePath("yeni.db");
    const int rc = baslat({"kasavero", "--database", yol}, false);
    QCOMPARE(rc, 1);
    QCOMPARE(dlg.mesajlar(), QStringList{"UYARI ! Program kullanımda... "});
    QVERIFY(!QFile::exists(yol));
}

// Qt's own windows and menus speak Turkish once the program has started: the standard
// buttons, the file chooser of the backup, an edit field's context menu.
void TestBaslangic::qtMetinleriTurkce()
{
    QVERIFY(qtCevirileriniYukle());
    QVERIFY(qtCevirileriniYukle());   // a second call adds nothing

    QDialogButtonBox kutu(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    QCOMPARE(kutu.button(QDialogButtonBox::Save)->text(), QStringLiteral("Kaydet"));
    QCOMPARE(kutu.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8("İptal"));

    QFileDialog secici;
    secici.setOption(QFileDialog::DontUseNativeDialog);
    secici.setAcceptMode(QFileDialog::AcceptSave);
    QCOMPARE(secici.windowTitle(), QString::fromUtf8("Farklı Kaydet"));
    QStringList etiketler;
    for (const QLabel *l : secici.findChildren<QLabel *>())
        etiketler << l->text();
    QVERIFY2(etiketler.contains(QStringLiteral("Arama konumu:")), qPrintable(etiketler.join(" | ")));

    QLineEdit alan;
    std::unique_ptr<QMenu> menu(alan.createStandardContextMenu());
    QStringList eylemler;
    for (const QAction *a : menu->actions())
        eylemler << a->text().section(u'\t', 0, 0);
    QVERIFY2(eylemler.contains(QStringLiteral("&Kopyala")) && eylemler.contains(QString::fromUtf8("Tümünü Seç")),
             qPrintable(eylemler.join(" | ")));
}

QTEST_MAIN(TestBaslangic)
#include "tst_baslangic.moc"
