// The start-up password screen and the password change window.
#include "core/sifre.h"
#include "services/admin/guvenlik.h"
#include "storage/sorgu.h"
#include "support/pencereler.h"
#include "support/testsupport.h"
#include "ui/admin/TFormGUVENLIK.h"
#include "ui/admin/TformSifreDegisimi.h"
#include "ui/ekranklavyesi.h"
#include "ui/pencere.h"
#include "ui/sale/TMdiForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace kasa;

namespace {
// Presses one on-screen digit button per character, in order. The buttons are named BitBtn plus
// the digit's value, except '0', which maps to BitBtn10. So "10" clicks BitBtn1 and then BitBtn10.
void bas(QWidget *w, const QString &digits)
{
    for (QChar c : digits)
        w->findChild<QPushButton *>(QStringLiteral("BitBtn%1").arg(c == QLatin1Char('0') ? 10 : c.digitValue()))->click();
}
} // namespace

// Each slot builds its own GeciciVeritabani and SahteDiyaloglar. Messages the windows would show
// are read back from the latter through sonMesaj, mesajlar or kayitlar, not from real dialogs.
class TestGuvenlik : public QObject {
    Q_OBJECT
private slots:
    void girisEkrani();
    void girisEkraniKlavyeyleYalnizRakam();
    void bosKullaniciTablosuHicbirSeyYapmaz();
    void anaPencereIleAcilir();
    void sifreDegisimiKontrolSirasi_data();
    void sifreDegisimiKontrolSirasi();
    void sifreDegisimiYazarVeHatirlananOzetKullanilir();
    void klavyeYoksaSoyler();
};

// Runs one login window through an empty entry, a wrong entry, a refused close and finally the
// accepted password "1".
void TestGuvenlik::girisEkrani()
{
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    QWidget ana;
    ana.show();
    // The QPointer turns null once the window is deleted, which lets the end of the test see that
    // a successful login frees it.
    QPointer<TFormGUVENLIK> g = new TFormGUVENLIK(vt.db(), &ana);
    g->show();
    // While the password window is shown, its parent stays disabled.
    QVERIFY(!ana.isEnabled());
    QCOMPARE(g->findChild<QLabel *>("sLabelFX1")->text(), QString::fromUtf8("KULLANICI ŞİFRE"));
    QVERIFY(g->findChild<QLabel *>("Label1")->text().contains("1"));
    auto *tsifre = g->findChild<QLineEdit *>("tsifre");
    QCOMPARE(tsifre->echoMode(), QLineEdit::Password);

    // Empty entry: the table is not consulted.
    g->BitBtn11Click();
    QCOMPARE(d.sonMesaj(), QString::fromUtf8("Lütfen Önce Şifreyi Giriniz."));

    // A wrong entry is cleared.
    bas(g, "1234567890");
    QCOMPARE(tsifre->text(), QStringLiteral("1234567890"));
    g->findChild<QPushButton *>("BitBtn11")->click();
    QCOMPARE(d.sonMesaj(), QString::fromUtf8("Şifreniz doğru değildir."));
    QCOMPARE(tsifre->text(), QString());
    // A wrong password neither closes the window nor re-enables the parent.
    QVERIFY(g);
    QVERIFY(!ana.isEnabled());

    // The window cannot be closed any other way.
    g->close();
    // After close() the pointer still holds the window.
    QVERIFY(g);

    bas(g, "1");
    g->findChild<QPushButton *>("BitBtn11")->click();
    QVERIFY(ana.isEnabled());
    // QTRY_VERIFY polls, so the deletion may happen after control returns to the event loop rather
    // than inside the click.
    QTRY_VERIFY(!g);   // freed
    // Two messages in all: the empty-entry one and the wrong-password one. The accepted password
    // adds none.
    QCOMPARE(d.mesajlar().size(), 2);
}

// Typed keys "1a2-" leave only "12" in the field. Backspace then leaves "1", and Return submits
// it, which re-enables the parent.
void TestGuvenlik::girisEkraniKlavyeyleYalnizRakam()
{
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    QWidget ana;
    auto *g = new TFormGUVENLIK(vt.db(), &ana);
    g->show();
    QTest::keyClicks(g, "1a2-");
    QCOMPARE(g->findChild<QLineEdit *>("tsifre")->text(), QStringLiteral("12"));
    QTest::keyClick(g, Qt::Key_Backspace);
    QTest::keyClick(g, Qt::Key_Return);
    QVERIFY(ana.isEnabled());
}

// With the Kullanicilar table emptied, submitting "1" shows no message and keeps the window open
// with its parent disabled. The test deletes the window itself because the login never frees it.
void TestGuvenlik::bosKullaniciTablosuHicbirSeyYapmaz()
{
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    calistir(vt.db(), "DELETE FROM Kullanicilar");
    QWidget ana;
    QPointer<TFormGUVENLIK> g = new TFormGUVENLIK(vt.db(), &ana);
    g->show();
    bas(g, "1");
    g->BitBtn11Click();
    QVERIFY(d.mesajlar().isEmpty());
    QVERIFY(g);
    QVERIFY(!ana.isEnabled());
    delete g;
}

void TestGuvenlik::anaPencereIleAcilir()
{
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    // With these options the sale window opens the password window on its own, and acikPencere
    // finds it.
    TMdiForm f(vt.db(), TMdiForm::Secenekler{true, false});
    f.show();
    auto *g = acikPencere<TFormGUVENLIK>();
    QVERIFY(g);
    QVERIFY(!f.isEnabled());
    // Nothing of the shop behind the password: the sale screen's contents are hidden.
    QVERIFY(f.centralWidget()->isHidden());
    bas(g, "1");
    g->BitBtn11Click();
    QVERIFY(f.isEnabled());
    QVERIFY(f.centralWidget()->isVisible());
    QVERIFY(f.windowState() & Qt::WindowMaximized);
    // The seven bottom buttons: bar width / 7 less 2 or 3.
    const int bar = f.findChild<QWidget *>("Panel7")->width();
    // Worked example: if Panel7 is 700 wide, Button2 is qRound(100 - 2) = 98 and Button26 is 97.
    QCOMPARE(f.findChild<QPushButton *>("Button2")->width(), qRound(bar / 7.0 - 2));
    QCOMPARE(f.findChild<QPushButton *>("Button26")->width(), qRound(bar / 7.0 - 3));
}

void TestGuvenlik::sifreDegisimiKontrolSirasi_data()
{
    QTest::addColumn<QString>("eski");
    QTest::addColumn<QString>("yeni");
    QTest::addColumn<QString>("dogrula");
    QTest::addColumn<QString>("mesaj");
    // odak names the field expected to hold focus after the message. An empty value skips the
    // focus check.
    QTest::addColumn<QString>("odak");
    // This row has an empty old password, yet the mismatch message wins, so the new and confirm
    // fields are compared before any emptiness check.
    QTest::newRow("farkli once") << "" << "12" << "13" << "Girdiğiniz Şifreler Farklı. Lütfen Kontrol Edin !" << "ysifred";
    QTest::newRow("eski bos") << "" << "12" << "12" << "Lütfen Eski Şifreyi Giriniz." << "";
    QTest::newRow("yeni bos") << "1" << "" << "" << "Lütfen Yeni Şifreyi Giriniz." << "";
    QTest::newRow("eski yanlis") << "2" << "12" << "12" << "Eski Sifrenizi Yanlış Girdiniz. Lütfen Kontrol Edin !" << "tsifre";
}

void TestGuvenlik::sifreDegisimiKontrolSirasi()
{
    QFETCH(QString, eski);
    QFETCH(QString, yeni);
    QFETCH(QString, dogrula);
    QFETCH(QString, mesaj);
    QFETCH(QString, odak);
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    auto *w = new TformSifreDegisimi(vt.db());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // QApplication::focusWidget reports a widget only when one of the application's windows is
    // active, so the window is activated before the focus comparison.
    w->activateWindow();
    QCOMPARE(w->windowTitle(), QString::fromUtf8("GÜVENLİK - KULLANICI"));
    w->findChild<QLineEdit *>("tsifre")->setText(eski);
    w->findChild<QLineEdit *>("ysifrem")->setText(yeni);
    w->findChild<QLineEdit *>("ysifred")->setText(dogrula);
    w->findChild<QPushButton *>("BitBtn1")->click();
    QCOMPARE(d.sonMesaj(), mesaj);
    if (!odak.isEmpty())
        QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), odak);
    // In every row the stored digest is still that of "1": no rejected attempt writes to the
    // table.
    QCOMPARE(tekDeger(vt.db(), "SELECT Sifre FROM Kullanicilar WHERE no = 1").toString(), sifreOzeti("1"));
    QVERIFY(w->isVisible());
    delete w;
}

// A successful change stores the new password's digest and the fixed clock's time, then closes the
// window and re-enables its parent.
void TestGuvenlik::sifreDegisimiYazarVeHatirlananOzetKullanilir()
{
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    test::SabitSaat saat(QDateTime(QDate(2026, 5, 4), QTime(10, 11, 12)));
    QWidget ana;
    auto *w = new TformSifreDegisimi(vt.db());
    QPointer<TformSifreDegisimi> p(w);
    // Opening the window this way disables ana until the window goes away.
    ikincilPencereAc(w, &ana);
    QVERIFY(!ana.isEnabled());
    // The lambda captures w by reference, so the reassignments of w below point it at the later
    // windows.
    auto ayarla = [&](const char *e, const char *y) {
        w->findChild<QLineEdit *>("tsifre")->setText(QString::fromUtf8(e));
        w->findChild<QLineEdit *>("ysifrem")->setText(QString::fromUtf8(y));
        w->findChild<QLineEdit *>("ysifred")->setText(QString::fromUtf8(y));
    };
    ayarla("1", "şifre2");
    w->BitBtn1Click();
    QCOMPARE(d.sonMesaj(), QString::fromUtf8("Güvenlik Bilgileri Güncellenmiştir."));
    QCOMPARE(tekDeger(vt.db(), "SELECT Sifre FROM Kullanicilar WHERE no = 1").toString(),
             sifreOzeti(QString::fromUtf8("şifre2")));
    QCOMPARE(tekDeger(vt.db(), "SELECT OlusturmaTarih FROM Kullanicilar WHERE no = 1").toString(),
             QStringLiteral("2026-05-04 10:11:12"));
    QTRY_VERIFY(!p);
    QVERIFY(ana.isEnabled());

    // In one opening the old password is checked against the digest read when it opened.
    auto *w2 = new TformSifreDegisimi(vt.db());
    w = w2;
    ayarla("şifre2", "33");
    w2->BitBtn1Click();
    QCOMPARE(d.sonMesaj(), QString::fromUtf8("Güvenlik Bilgileri Güncellenmiştir."));
    delete w2;
    auto *w3 = new TformSifreDegisimi(vt.db());
    w = w3;
    // The row is changed after w3 opened. The check that follows shows w3 still compares against
    // the digest of "33" it read when it opened.
    calistir(vt.db(), "UPDATE Kullanicilar SET Sifre = ? WHERE no = 1", {sifreOzeti("44")});
    ayarla("44", "55");   // changed elsewhere after the window opened: not seen
    w3->BitBtn1Click();
    QCOMPARE(d.sonMesaj(), QString::fromUtf8("Eski Sifrenizi Yanlış Girdiniz. Lütfen Kontrol Edin !"));
    ayarla("33", "55");
    w3->BitBtn1Click();
    QCOMPARE(d.sonMesaj(), QString::fromUtf8("Güvenlik Bilgileri Güncellenmiştir."));
    delete w3;
}

void TestGuvenlik::klavyeYoksaSoyler()
{
    // This test program starts without the on-screen keyboard's input method: the button says
    // so and starts no program.
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    TformSifreDegisimi w(vt.db());
    w.findChild<QPushButton *>("BitBtn4")->click();
    // Exactly one record is expected, so the button raises no other dialog besides the message.
    QCOMPARE(d.kayitlar.size(), 1);
    QCOMPARE(d.kayitlar[0].tur, QStringLiteral("mesaj"));
    QCOMPARE(d.kayitlar[0].metin, ekranklavyesi::Mesaj::EklentiYok);
}

// QTEST_MAIN supplies main with an application object for the widget tests. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestGuvenlik)
#include "tst_guvenlik.moc"
