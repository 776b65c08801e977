// What a screen reader finds: the figures behind their captions, the pop-up menus of the top
// bar, and Escape closing the report windows.
#include "core/money.h"
#include "services/money/tahsilat.h"
#include "services/sale/siparistamamla.h"
#include "storage/sepet.h"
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

// An order booked as "Kaydet" books it (customer, order, movement, lines), then a cash
// collection from the same customer: what the report windows count.
void gercekSiparisVeTahsilat(const QSqlDatabase &db)
{
    const Money tutar = *Money::parse(QStringLiteral("1250,5"));
    sepet::satirEkle(db, QStringLiteral("YIKAMA"), Money::fromUnits(1), tutar, tutar);
    siparistamamla::Girdi g;
    g.ad = QStringLiteral("VELİ");
    g.telefon = QStringLiteral("05321112233");
    g.toplamMetni = QStringLiteral("1.250,50");
    g.teslimTarihi = kSimdi.date().addDays(1);
    const auto s = siparistamamla::tamamla(db, g);
    QVERIFY2(s.tamam(), qPrintable(s.mesaj()));
    parahareketi::Girdi t;
    t.musteriNo = s->musteriNo;
    t.tutar = QStringLiteral("200");
    t.tip = QStringLiteral("Nakit");
    tahsilat::kaydet(db, t);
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
    void raporKutucuklari();
    void ustCubukMenuleriAgacta();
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

// Every figure of the analysis and of the period report carries its value; the caption stays
// the name.
void TestErisilebilirlik::raporKutucuklari()
{
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    test::SabitSaat saat(kSimdi);
    gercekSiparisVeTahsilat(vt.db());
    if (QTest::currentTestFailed())
        return;

    const QList<std::pair<const char *, const char *>> beklenen{
        {"LabelFisSayisi", "1"},          {"LabelSatisTutar", "1.250,50"}, {"LabelCiro", "1.050,50"},
        {"LabelTahsilatNakit", "200,00"}, {"LabelTahsilatKart", "0,00"},
    };

    TFormAnaliz a(vt.db());
    const auto etiketler = a.findChildren<QLabel *>(QRegularExpression(QStringLiteral("^Label")));
    QCOMPARE(etiketler.size(), 12);
    for (QLabel *l : etiketler) {
        // "Caption: value" on the screen, the caption as the name, the value as the description.
        QVERIFY2(!aciklama(l).isEmpty(), qPrintable(l->objectName()));
        QVERIFY2(l->text().endsWith(QStringLiteral(": ") + aciklama(l)) || l->text().endsWith(QStringLiteral(" : ") + aciklama(l)),
                 qPrintable(l->objectName()));
        QVERIFY2(!ad(l).isEmpty() && !ad(l).contains(aciklama(l)), qPrintable(l->objectName()));
    }
    for (auto [n, deger] : beklenen)
        QCOMPARE(aciklama(a.findChild<QLabel *>(n)), QString::fromUtf8(deger));
    QCOMPARE(ad(a.findChild<QLabel *>("LabelFisSayisi")), QString::fromUtf8("Toplam Fiş (Satış) Sayısı"));
    a.findChild<QPushButton *>("ButtonDun")->click();
    QCOMPARE(aciklama(a.findChild<QLabel *>("LabelFisSayisi")), QStringLiteral("0"));
    QCOMPARE(aciklama(a.findChild<QLabel *>("LabelSatisTutar")), QStringLiteral("0,00"));

    TFormAylikRapor r(vt.db());
    const auto kutular = r.findChildren<QLabel *>(QRegularExpression(QStringLiteral("^Label")));
    QCOMPARE(kutular.size(), 11);
    for (QLabel *l : kutular) {
        QCOMPARE(aciklama(l), l->text());
        QVERIFY2(!ad(l).isEmpty() && ad(l) != l->text(), qPrintable(l->objectName()));
    }
    for (auto [n, deger] : beklenen)
        QCOMPARE(aciklama(r.findChild<QLabel *>(n)), QString::fromUtf8(deger));
    QCOMPARE(ad(r.findChild<QLabel *>("LabelSatisTutar")), QString::fromUtf8("TOPLAM İŞLEM TUTARI (CİRO)"));
    r.findChild<QPushButton *>("ButtonDun")->click();
    QCOMPARE(aciklama(r.findChild<QLabel *>("LabelSatisTutar")), QStringLiteral("0,00"));
    QCOMPARE(aciklama(r.findChild<QLabel *>("LabelFisSayisi")), QStringLiteral("0"));
}

// AYARLAR and RAPORLAR: each menu is the accessible child of its button, with its items, and
// the button's press action opens it.
void TestErisilebilirlik::ustCubukMenuleriAgacta()
{
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    TMdiForm f(vt.db(), TMdiForm::Secenekler{false, false});
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    for (auto [dugme, menu, oge] : {std::tuple{"sButton4", "MenuRAPORLAR", "Detaylı Analiz"},
                                    std::tuple{"sButton3", "MenuAYARLAR", "Genel Ayarlar"}}) {
        auto *b = f.findChild<QPushButton *>(dugme);
        QAccessibleInterface *bi = QAccessible::queryAccessibleInterface(b);
        QCOMPARE(bi->role(), QAccessible::Button);
        QVERIFY(bi->state().hasPopup);
        QCOMPARE(bi->childCount(), 1);
        QAccessibleInterface *mi = bi->child(0);
        QVERIFY(mi);
        QCOMPARE(mi->object(), f.findChild<QMenu *>(menu));
        QCOMPARE(mi->role(), QAccessible::PopupMenu);
        QCOMPARE(bi->indexOfChild(mi), 0);
        QStringList ogeler;
        for (int i = 0; i < mi->childCount(); ++i)
            ogeler << mi->child(i)->text(QAccessible::Name);
        QVERIFY2(ogeler.contains(QString::fromUtf8(oge)), qPrintable(ogeler.join(',')));
        QCOMPARE(ogeler.size(), f.findChild<QMenu *>(menu)->actions().size());

        bi->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(f.findChild<QMenu *>(menu)->isVisible());
        QVERIFY(!mi->state().invisible);
        f.findChild<QMenu *>(menu)->close();
    }
}

using Yapici = std::function<QWidget *(const QSqlDatabase &)>;
Q_DECLARE_METATYPE(Yapici)

void TestErisilebilirlik::escKapatir_data()
{
    QTest::addColumn<Yapici>("yap");
    QTest::newRow("TFormAnaliz") << Yapici([](auto db) { return new TFormAnaliz(db); });
    QTest::newRow("TFormAylikRapor") << Yapici([](auto db) { return new TFormAylikRapor(db); });
    QTest::newRow("TFormTeslim") << Yapici([](auto db) { return new TFormTeslim(db); });
}

void TestErisilebilirlik::escKapatir()
{
    QFETCH(Yapici, yap);
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    // The opener is active first, as the main window is when a window is opened from it.
    QWidget acan;
    acan.show();
    QVERIFY(QTest::qWaitForWindowActive(&acan));
    QPointer<QWidget> w = yap(vt.db());
    ikincilPencereAc(w, &acan);
    QVERIFY(QTest::qWaitForWindowActive(w));
    // qWaitForWindowActive() also holds while the focus is still on the opener (the window's
    // transient parent); Escape is for the window once it has the focus itself.
    QTRY_COMPARE(QApplication::activeWindow(), w.data());
    QVERIFY(!acan.isEnabled());
    // From a control inside the window, as a person would press it.
    QWidget *odak = w->focusWidget() ? w->focusWidget() : w.data();
    QTest::keyClick(odak, Qt::Key_Escape);
    QTRY_VERIFY(!w);
    QVERIFY(acan.isEnabled());
}

QTEST_MAIN(TestErisilebilirlik)
#include "tst_erisilebilirlik.moc"
