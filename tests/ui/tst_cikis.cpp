// Ending the program with "ÇIKIŞ" while a message box is still open: the real message boxes,
// the real event loop, and the button pressed the way an accessibility tool presses it (the
// box does not block that).  The program must end cleanly, freeing nothing under the box.
#include "core/money.h"
#include "services/sale/siparisgirisi.h"
#include "storage/katalog.h"
#include "support/testsupport.h"
#include "ui/baslangic.h"
#include "ui/sale/TMdiForm.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace kasa;

namespace {
TMdiForm *anaPencere()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<TMdiForm *>(w))
            return f;
    return nullptr;
}

void erisilebilirBas(QWidget *w)
{
    QAccessibleInterface *ai = QAccessible::queryAccessibleInterface(w);
    QVERIFY(ai && ai->actionInterface());
    ai->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}
} // namespace

class TestCikis : public QObject {
    Q_OBJECT
private slots:
    void kutuAcikkenCikis_data();
    void kutuAcikkenCikis();
};

void TestCikis::kutuAcikkenCikis_data()
{
    QTest::addColumn<QString>("adim");
    QTest::addColumn<QString>("kutuMetni");
    // A message shown from a button's handler, and one shown from inside an edit field's own
    // change signal (a discount that is not a number).
    QTest::newRow("düğmeden") << "Button27" << siparisgirisi::Mesaj::OnceIslemSeciniz;
    QTest::newRow("alan değişirken") << "Edit2" << QString::fromUtf8("'abc' geçerli bir sayı değil.");
}

void TestCikis::kutuAcikkenCikis()
{
    QFETCH(QString, adim);
    QFETCH(QString, kutuMetni);
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    katalog::ekle(vt.db(), QStringLiteral("YIKAMA"), 1, Money::fromUnits(500000), Money::fromUnits(1));

    QString gorulenKutu;
    bool basildi = false;
    QTimer izle;
    izle.setInterval(20);
    connect(&izle, &QTimer::timeout, this, [&] {
        auto *kutu = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!kutu || basildi)
            return;
        gorulenKutu = kutu->text();
        basildi = true;
        erisilebilirBas(anaPencere()->findChild<QPushButton *>(QStringLiteral("sButton1")));
    });
    // The step that opens the box runs once the loop does.
    QTimer::singleShot(0, this, [&] {
        TMdiForm *ana = anaPencere();
        QVERIFY(ana);
        if (adim == QLatin1String("Edit2"))
            ana->findChild<QLineEdit *>(adim)->setText(QStringLiteral("abc"));
        else
            ana->findChild<QPushButton *>(adim)->click();
    });
    // Should the box never come, the loop still ends, with a status the test refuses.
    QTimer emniyet;
    emniyet.setSingleShot(true);
    connect(&emniyet, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    emniyet.start(20000);
    izle.start();

    const int rc = anaPencereyiCalistir(vt.db(), false);
    izle.stop();
    QCOMPARE(rc, 0);
    QVERIFY(basildi);
    QCOMPARE(gorulenKutu, kutuMetni);
    QVERIFY(!anaPencere());
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!qobject_cast<QMessageBox *>(w), "a message box outlived the program");
}

QTEST_MAIN(TestCikis)
#include "tst_cikis.moc"
