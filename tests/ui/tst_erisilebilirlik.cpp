// What a screen reader finds: the figures behind their captions; Escape closing the windows.
#include "core/money.h"
#include "storage/sorgu.h"
#include "storage/tarih.h"
#include "support/testsupport.h"
#include "ui/orders/TFormTeslim.h"
#include "ui/pencere.h"
#include "ui/reports/TFormAnaliz.h"
#include "ui/reports/TFormAylikRapor.h"
#include "ui/sale/TMdiForm.h"

#include <QAccessible>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <functional>

using namespace kasa;

namespace {
const QDateTime kSimdi(QDate(2026, 3, 11), QTime(10, 0));

void siparis(const QSqlDatabase &db, const char *tutar, int no, int musteri)
{
    calistir(db, "INSERT INTO uretim_hizmet (Tutar, VerilisTarihi, HizmetNo, MusteriNo) VALUES (?, ?, ?, ?)",
             {para(*Money::parse(QString::fromUtf8(tutar))), tarih::an(kSimdi), no, musteri});
}

QString aciklama(QWidget *w)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Description) : QString();
}
QString ad(QWidget *w)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Name) : QString();
}
} // namespace

class TestErisilebilirlik : public QObject {
    Q_OBJECT
private slots:
    void satisEkraniRakamlari();
    void escKapatir_data();
    void escKapatir();
};

// Today's figure and the picked customer's figures: the caption stays the name, the value
// follows every change in the description.
void TestErisilebilirlik::satisEkraniRakamlari()
{
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    test::SabitSaat saat(kSimdi);
    calistir(vt.db(), "INSERT INTO Musteriler (MusteriNo, AdiSoyadi, TelefonNumarasi) VALUES (4, 'VELİ', '05321112233')");
    TMdiForm f(vt.db(), TMdiForm::Secenekler{false, false});
    auto *l14 = f.findChild<QLabel *>("Label14");
    QCOMPARE(ad(l14), QString::fromUtf8("Bugün Fiş Sayısı / Satış Tutarı"));
    QCOMPARE(aciklama(l14), QStringLiteral("0 / 0,00"));

    siparis(vt.db(), "1250,5", 7000001, 4);
    siparis(vt.db(), "100", 7000002, 4);
    f.GunlukToplamlariGuncelle();
    QCOMPARE(aciklama(l14), QStringLiteral("2 / 1.350,50"));
    QCOMPARE(ad(l14), QString::fromUtf8("Bugün Fiş Sayısı / Satış Tutarı"));

    QVERIFY(f.musteriyiYerlestir(4, false));
    QCOMPARE(ad(f.findChild<QLabel *>("Label17")), QString::fromUtf8("Fiş Sayısı"));
    for (const char *n : {"Label17", "Label18"}) {
        auto *l = f.findChild<QLabel *>(n);
        QVERIFY(!l->text().isEmpty());
        QCOMPARE(aciklama(l), l->text());
    }
}

using Yapici = std::function<QWidget *(const QSqlDatabase &)>;
Q_DECLARE_METATYPE(Yapici)

void TestErisilebilirlik::escKapatir_data()
{
    QTest::addColumn<Yapici>("yap");
    QTest::newRow("TFormTeslim") << Yapici([](auto db) { return new TFormTeslim(db); });
}

void TestErisilebilirlik::escKapatir()
{
    QFETCH(Yapici, yap);
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    QWidget acan;
    acan.show();
    QPointer<QWidget> w = yap(vt.db());
    ikincilPencereAc(w, &acan);
    QVERIFY(QTest::qWaitForWindowActive(w));
    QVERIFY(!acan.isEnabled());
    // From a control inside the window, as a person would press it.
    QWidget *odak = w->focusWidget() ? w->focusWidget() : w.data();
    QTest::keyClick(odak, Qt::Key_Escape);
    QTRY_VERIFY(!w);
    QVERIFY(acan.isEnabled());
}

QTEST_MAIN(TestErisilebilirlik)
#include "tst_erisilebilirlik.moc"
