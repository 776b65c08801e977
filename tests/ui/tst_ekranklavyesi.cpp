// The on-screen keyboard: the setting picks the input method before QApplication is built, a
// "KLAVYE" button brings it up on the field being typed in, a tap on a text field does too, and
// the setting in "Genel Ayarlar" turns it off.  The program's own start order is repeated in
// main() below; on a machine without the keyboard installed the tests that need it are skipped.
#include "core/ayarlar.h"
#include "support/testsupport.h"
#include "ui/admin/TformSifreDegisimi.h"
#include "ui/baslangic.h"
#include "ui/customers/TFormCARI_LISTESI.h"
#include "ui/ekranklavyesi.h"
#include "ui/settings/TFormIsYeriAyari.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QInputMethod>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <cstdlib>

using namespace kasa;
namespace ek = kasa::ekranklavyesi;

class TestEkranKlavyesi : public QObject {
    Q_OBJECT
private slots:
    void init();
    void klavyeDugmesiOdaktakiAlanaAcar();
    void dokunulanAlanKlavyeyiAcar();
    void ayarKapaliykenAcilmaz();
    void ayarPenceresindenDegisir();
    void eklentiDenetimi_data();
    void eklentiDenetimi();
    void ayarModuluSecer_data();
    void ayarModuluSecer();

private:
    static bool klavyeVar() { return ek::durum() == ek::Durum::Acik; }
    static QInputMethod *im() { return QGuiApplication::inputMethod(); }
};

void TestEkranKlavyesi::init()
{
    im()->hide();
    QTRY_VERIFY(!im()->isVisible());
}

void TestEkranKlavyesi::klavyeDugmesiOdaktakiAlanaAcar()
{
    if (!klavyeVar())
        QSKIP("ekran klavyesi bu makinede kurulu değil");
    test::GeciciAyarlar ayarlar;
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;

    // The password change: the field keeps the focus; the button takes none.
    TformSifreDegisimi w(vt.db());
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto *yeni = w.findChild<QLineEdit *>("ysifrem");
    yeni->setFocus();
    QTest::mouseClick(w.findChild<QPushButton *>("BitBtn4"), Qt::LeftButton);
    QTRY_VERIFY(im()->isVisible());
    QCOMPARE(QApplication::focusWidget(), yeni);
    QVERIFY(d.mesajlar().isEmpty());
    w.close();
    im()->hide();
    QTRY_VERIFY(!im()->isVisible());

    // The customer list: its "KLAVYE" panel takes the focus when clicked, and the keyboard
    // still types into the telephone field used before it.
    auto *liste = new TFormCARI_LISTESI(vt.db());
    liste->setAttribute(Qt::WA_DeleteOnClose);
    liste->show();
    liste->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(liste));
    auto *tel = liste->findChild<QLineEdit *>("Edit2");
    tel->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), tel);
    auto *panel = liste->findChild<QWidget *>("sPanel3");
    QTest::mouseClick(panel, Qt::LeftButton);
    QTRY_VERIFY(im()->isVisible());
    QCOMPARE(QApplication::focusWidget(), tel);
    QVERIFY(d.mesajlar().isEmpty());
    liste->close();
}

void TestEkranKlavyesi::dokunulanAlanKlavyeyiAcar()
{
    if (!klavyeVar())
        QSKIP("ekran klavyesi bu makinede kurulu değil");
    test::GeciciAyarlar ayarlar;
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    TformSifreDegisimi w(vt.db());
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // A first tap on a field that has no focus yet is enough.
    auto *eski = w.findChild<QLineEdit *>("tsifre");
    auto *dogrula = w.findChild<QLineEdit *>("ysifred");
    dogrula->setFocus();
    QTest::mouseClick(eski, Qt::LeftButton);
    QTRY_VERIFY(im()->isVisible());
    QCOMPARE(QApplication::focusWidget(), eski);
    // A button is not a text field.
    im()->hide();
    QTRY_VERIFY(!im()->isVisible());
    QTest::mouseClick(w.findChild<QPushButton *>("BitBtn2"), Qt::LeftButton);
    QTest::qWait(50);
    QVERIFY(!im()->isVisible());
}

void TestEkranKlavyesi::ayarKapaliykenAcilmaz()
{
    test::GeciciAyarlar ayarlar;
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    QVERIFY(ek::ayarYaz(false));
    TformSifreDegisimi w(vt.db());
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(w.findChild<QLineEdit *>("tsifre"), Qt::LeftButton);
    QTest::qWait(50);
    QVERIFY(!im()->isVisible());
    // The button says why nothing appears: turned off here, or not installed at all.
    QTest::mouseClick(w.findChild<QPushButton *>("BitBtn4"), Qt::LeftButton);
    QVERIFY(!im()->isVisible());
    QCOMPARE(d.mesajlar(), QStringList{klavyeVar() ? ek::Mesaj::AyarKapali : ek::Mesaj::EklentiYok});
}

void TestEkranKlavyesi::ayarPenceresindenDegisir()
{
    test::GeciciAyarlar ayarlar;
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    {
        TFormIsYeriAyari w(vt.db());
        auto *secim = w.findChild<QCheckBox *>("DokunmatikKlavye");
        QVERIFY(secim);
        QVERIFY(secim->isChecked());   // on unless turned off
        secim->click();
        QCOMPARE(AyarDeposu::okuMetin(Ayar::DokunmatikKlavye), QStringLiteral("0"));
        QVERIFY(!ek::ayarAcik());
        QCOMPARE(d.sonMesaj(), ek::Mesaj::YenidenBaslat);
    }
    TFormIsYeriAyari w2(vt.db());
    auto *secim = w2.findChild<QCheckBox *>("DokunmatikKlavye");
    QVERIFY(!secim->isChecked());
    secim->click();
    QCOMPARE(AyarDeposu::okuMetin(Ayar::DokunmatikKlavye), QStringLiteral("1"));
    QVERIFY(ek::ayarAcik());
}

void TestEkranKlavyesi::eklentiDenetimi_data()
{
    QTest::addColumn<bool>("eklenti");
    QTest::addColumn<QStringList>("moduller");
    QTest::addColumn<bool>("beklenen");
    const QStringList hepsi{"QtQuick/VirtualKeyboard", "QtQuick/Layouts", "QtQuick/Window", "QtQml/WorkerScript",
                            "Qt/labs/folderlistmodel"};
    QTest::newRow("hepsi var") << true << hepsi << true;
    QTest::newRow("eklenti yok") << false << hepsi << false;
    QStringList eksik = hepsi;
    eksik.removeAll("QtQml/WorkerScript");
    QTest::newRow("bir QML modülü yok") << true << eksik << false;
    QTest::newRow("QML hiç yok") << true << QStringList() << false;
}

void TestEkranKlavyesi::eklentiDenetimi()
{
    QFETCH(bool, eklenti);
    QFETCH(QStringList, moduller);
    QFETCH(bool, beklenen);
    QTemporaryDir eklentiler, qml;
    if (eklenti) {
        QVERIFY(QDir(eklentiler.path()).mkpath("platforminputcontexts"));
        QFile f(eklentiler.filePath("platforminputcontexts/libqtvirtualkeyboardplugin.so"));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    for (const QString &m : moduller) {
        QVERIFY(QDir(qml.path()).mkpath(m));
        QFile f(qml.filePath(m + "/qmldir"));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // A second folder holding nothing changes nothing.
    QTemporaryDir bos;
    QCOMPARE(ek::eklentiVar({bos.path(), eklentiler.path()}, {qml.path(), bos.path()}), beklenen);
}

void TestEkranKlavyesi::ayarModuluSecer_data()
{
    QTest::addColumn<QString>("ayar");       // "-" for no value at all
    QTest::addColumn<QByteArray>("onceki");  // QT_IM_MODULE before
    QTest::addColumn<int>("durum");
    QTest::addColumn<QByteArray>("sonraki");
    const int acik = int(ek::Durum::Acik), kapali = int(ek::Durum::AyarKapali);
    QTest::newRow("ayar yok: açık") << "-" << QByteArray() << acik << QByteArray("qtvirtualkeyboard");
    QTest::newRow("1: açık, masaüstününkinin yerine") << "1" << QByteArray("ibus") << acik << QByteArray("qtvirtualkeyboard");
    QTest::newRow("0: kapalı") << "0" << QByteArray() << kapali << QByteArray();
    QTest::newRow("0: ortamdaki klavye kaldırılır") << "0" << QByteArray("qtvirtualkeyboard") << kapali << QByteArray();
    QTest::newRow("0: masaüstünün yöntemi kalır") << "0" << QByteArray("ibus") << kapali << QByteArray("ibus");
}

void TestEkranKlavyesi::ayarModuluSecer()
{
    QFETCH(QString, ayar);
    QFETCH(QByteArray, onceki);
    QFETCH(int, durum);
    QFETCH(QByteArray, sonraki);
    if (!ek::eklentiVar())
        QSKIP("ekran klavyesi bu makinede kurulu değil");
    const QByteArray eskiModul = qgetenv("QT_IM_MODULE");
    test::GeciciAyarlar ayarlar;
    if (ayar != "-")
        QVERIFY(AyarDeposu::yazMetin(Ayar::DokunmatikKlavye, ayar));
    if (onceki.isEmpty())
        qunsetenv("QT_IM_MODULE");
    else
        qputenv("QT_IM_MODULE", onceki);
    const ek::Durum d = ek::hazirla();
    const QByteArray simdi = qgetenv("QT_IM_MODULE");
    // Back to the state the other tests ran in.
    qputenv("QT_IM_MODULE", eskiModul);
    AyarDeposu::yazMetin(Ayar::DokunmatikKlavye, QStringLiteral("1"));
    ek::hazirla();
    QCOMPARE(int(d), durum);
    QCOMPARE(simdi, sonraki);
    if (d == ek::Durum::Acik)
        QCOMPARE(qgetenv("QT_QUICK_BACKEND").isEmpty(), false);
}

int main(int argc, char **argv)
{
    // As the program starts: a settings file without the value (the keyboard on), the Turkish
    // locale, the input method picked, then QApplication.
    QTemporaryDir ayarKlasoru;
    AyarDeposu::useFile(ayarKlasoru.filePath("baslangic.ini"));
    gelenekleriAyarla();
    ek::hazirla();
    QApplication app(argc, argv);
    ek::kur();
    TestEkranKlavyesi t;
    const int rc = QTest::qExec(&t, argc, argv);
    // The offscreen platform frees the keyboard's window after QGuiApplication is gone, which
    // Qt refuses with an abort; the real display (xcb) frees it in time, and the program exits
    // cleanly there.  The results are in: leave without that teardown.
    std::fflush(nullptr);
    std::_Exit(rc);
}

#include "tst_ekranklavyesi.moc"
