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
#include "ui/sale/TMdiForm.h"
#include "ui/money/TFormTahsilat3.h"
#include "ui/money/TFormOdeme3.h"
#include "ui/money/TFormMasraflarGiderler.h"
#include <QAbstractItemView>
#include <QPointer>
#include <functional>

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

// The keyboard's window asks never to take the focus, and a desktop's window manager keeps to
// that; the offscreen platform hands the focus to every window it shows except a tooltip, which
// closed the keyboard again at once (the field lost the focus) at a moment that depended on how
// fast its QML loaded. Here the keyboard's window is shown as a tooltip, so that the tests meet
// the keyboard as a desktop shows it.
class KlavyeOdakAlmaz : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->isWindowType() && o->inherits("QQuickWindow")) {
            auto *w = static_cast<QWindow *>(o);
            if (w->type() != Qt::ToolTip)
                w->setFlags((w->flags() & ~Qt::WindowType_Mask) | Qt::ToolTip);
        }
        return false;
    }
};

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
    void kaymaHesabi_data();
    void kaymaHesabi();
    void alanKlavyeninUstundeKalir();
    void pencerelerdeAlanGorunur_data();
    void pencerelerdeAlanGorunur();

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

void TestEkranKlavyesi::kaymaHesabi_data()
{
    QTest::addColumn<QRect>("alan");
    QTest::addColumn<QRect>("pencere");
    QTest::addColumn<int>("simdiki");
    QTest::addColumn<int>("beklenen");
    const QRect pencere(0, 0, 1024, 768);   // keyboard from y 448 on
    QTest::newRow("klavyenin üstünde") << QRect(100, 300, 200, 36) << pencere << 0 << 0;
    // Lifted until the window's bottom is above the keyboard.
    QTest::newRow("altta") << QRect(100, 600, 200, 36) << pencere << 0 << 320;
    // Already lifted by 320: the same answer from where it is now.
    QTest::newRow("kaldırılmış") << QRect(100, 280, 200, 36) << pencere << 320 << 320;
    // A field near the window's top stays inside the window.
    QTest::newRow("pencerenin üstünde sınır") << QRect(100, 420, 200, 36) << QRect(0, 400, 1024, 368) << 0 << 12;
    // A short window: its bottom just above the keyboard.
    QTest::newRow("kısa pencere") << QRect(100, 450, 200, 36) << QRect(0, 100, 1024, 400) << 0 << 52;
}

void TestEkranKlavyesi::kaymaHesabi()
{
    QFETCH(QRect, alan);
    QFETCH(QRect, pencere);
    QFETCH(int, simdiki);
    QFETCH(int, beklenen);
    QCOMPARE(ek::gerekenKayma(alan, pencere, QRect(0, 448, 1024, 320), simdiki), beklenen);
}

// The fields at the bottom of the sale screen and of the collection window stay in sight above
// the keyboard while it is up, and go back when it goes.
void TestEkranKlavyesi::alanKlavyeninUstundeKalir()
{
    if (!klavyeVar())
        QSKIP("ekran klavyesi bu makinede kurulu değil");
    test::GeciciAyarlar ayarlar;
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    TMdiForm f(vt.db(), TMdiForm::Secenekler{false, true});
    f.showMaximized();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    const auto ekranda = [](QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
    for (const char *ad : {"SiparisNotu", "Edit26", "Edit2", "DateTimePicker1"}) {
        auto *alan = f.findChild<QWidget *>(ad);
        QVERIFY(alan);
        const QRect once = ekranda(alan);
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        alan->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), alan);
        im()->show();
        QTRY_VERIFY(!ek::klavyeAlani().isEmpty());
        const QRect klavye = ek::klavyeAlani();
        QVERIFY2(once.bottom() >= klavye.top(), "alan zaten klavyenin üstünde; deneme bir şey göstermez");
        QTRY_VERIFY2(ekranda(alan).bottom() < klavye.top(),
                     qPrintable(QStringLiteral("%1: %2, klavye %3").arg(ad, QDebug::toString(ekranda(alan)), QDebug::toString(klavye))));
        QVERIFY(ekranda(alan).top() >= f.mapToGlobal(QPoint(0, 0)).y());
        im()->hide();
        QTRY_COMPARE(ekranda(alan), once);
    }
}

using Yapici = std::function<QWidget *(const QSqlDatabase &)>;
Q_DECLARE_METATYPE(Yapici)

void TestEkranKlavyesi::pencerelerdeAlanGorunur_data()
{
    QTest::addColumn<Yapici>("yap");
    QTest::newRow("TFormTahsilat3") << Yapici([](auto db) { return new TFormTahsilat3(db); });
    QTest::newRow("TFormOdeme3") << Yapici([](auto db) { return new TFormOdeme3(db); });
    QTest::newRow("TFormMasraflarGiderler") << Yapici([](auto db) { return new TFormMasraflarGiderler(db); });
    QTest::newRow("TFormIsYeriAyari") << Yapici([](auto db) { return new TFormIsYeriAyari(db); });
    QTest::newRow("TformSifreDegisimi") << Yapici([](auto db) { return new TformSifreDegisimi(db); });
    QTest::newRow("TFormCARI_LISTESI") << Yapici([](auto db) { return new TFormCARI_LISTESI(db); });
}

// Every text field of the windows with fields low down: tapped with the keyboard up, it lies
// above the keyboard and inside its window.
void TestEkranKlavyesi::pencerelerdeAlanGorunur()
{
    if (!klavyeVar())
        QSKIP("ekran klavyesi bu makinede kurulu değil");
    QFETCH(Yapici, yap);
    test::GeciciAyarlar ayarlar;
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    QPointer<QWidget> w = yap(vt.db());
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    const auto ekranda = [](QWidget *x) { return QRect(x->mapToGlobal(QPoint(0, 0)), x->size()); };
    QStringList sorunlar;
    int denenen = 0;
    for (QWidget *alan : w->findChildren<QWidget *>()) {
        if (!alan->isVisible() || !alan->isEnabled() || !alan->testAttribute(Qt::WA_InputMethodEnabled)
            || qobject_cast<QAbstractItemView *>(alan) || alan->focusPolicy() == Qt::NoFocus || alan->focusProxy())
            continue;
        if (auto *le = qobject_cast<QLineEdit *>(alan); le && le->isReadOnly())
            continue;
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        alan->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), alan);
        im()->show();
        // Once it has slid in whole.
        QTRY_VERIFY(!ek::klavyeAlani().isEmpty() && ek::klavyeAlani().bottom() < w->screen()->geometry().bottom() + 1);
        ++denenen;
        const QRect klavye = ek::klavyeAlani();
        QTest::qWait(20);
        const QRect g = ekranda(alan);
        if (g.bottom() >= klavye.top() || g.top() < w->mapToGlobal(QPoint(0, 0)).y())
            sorunlar << QStringLiteral("%1: %2, klavye %3, pencere %4").arg(alan->objectName(), QDebug::toString(g), QDebug::toString(klavye), QDebug::toString(w->geometry()));
        im()->hide();
        QTRY_VERIFY(!im()->isVisible());
    }
    QVERIFY(denenen > 0);
    QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(QLatin1Char('\n'))));
    w->close();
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
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        app.installEventFilter(new KlavyeOdakAlmaz(&app));
    TestEkranKlavyesi t;
    const int rc = QTest::qExec(&t, argc, argv);
    // The offscreen platform frees the keyboard's window after QGuiApplication is gone, which
    // Qt refuses with an abort; the real display (xcb) frees it in time, and the program exits
    // cleanly there.  The results are in: leave without that teardown.
    std::fflush(nullptr);
    std::_Exit(rc);
}

#include "tst_ekranklavyesi.moc"
