// The sale screen's frame: controls, quick buttons, today's figure, skins, customer check.
#include "core/ayarlar.h"
#include "services/sale/anaekran.h"
#include "storage/sorgu.h"
#include "storage/tarih.h"
#include "support/testsupport.h"
#include "report/yazici.h"
#include "ui/sale/TMdiForm.h"
#include "ui/tema.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace kasa;

namespace {
// Every test opens the form with these two false options.
TMdiForm::Secenekler sifresiz() { return {false, false}; }

// Adds one operation with the given name and Sira, priced 10 units with 1 unit in
// IslemicinFindikMiktari; the tests vary only the name and the order.
void islemEkle(const QSqlDatabase &db, const QString &ad, int sira)
{
    calistir(db, "INSERT INTO YapilacakIslemler (YapilacakIslemAdi, Sira, Fiyat, IslemicinFindikMiktari) VALUES (?, ?, ?, ?)",
             {ad, sira, para(Money::fromUnits(10)), para(Money::fromUnits(1))});
}

// tutar must parse under Money::parse with the separators used here ("1.150,50"), since the result
// is dereferenced without a check.
void siparisEkle(const QSqlDatabase &db, const QDateTime &an, const char *tutar, int no)
{
    calistir(db, "INSERT INTO uretim_hizmet (Tutar, VerilisTarihi, HizmetNo) VALUES (?, ?, ?)",
             {para(*Money::parse(QString::fromUtf8(tutar))), tarih::an(an), no});
}
} // namespace

class TestAnaEkran : public QObject {
    Q_OBJECT
private slots:
    void kontrollerVeBasliklar();
    void hizliButonlarSiraVeYerlesim();
    void bosKatalogVeSutunSayisi_data();
    void bosKatalogVeSutunSayisi();
    void tamsayiOlmayanAyarKalanAdimlariAtlar();
    void bugununRakami();
    void tema_data();
    void tema();
    void musteriKontrolu();
    void notBandiYanipSoner();
    void sutunGenislikleri();
    void tekerlekOtuzPikselKaydirir();
    void cikisPencereyiKapatir();
};

void TestAnaEkran::kontrollerVeBasliklar()
{
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    // The renamed producer must then appear both in the window title and in sLabelFX2.
    calistir(vt.db(), "UPDATE Ureticiler SET UreticiAdi = 'KARADENİZ FINDIK' WHERE UreticiNo = 1");
    TMdiForm f(vt.db(), sifresiz());
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));

    const QList<std::pair<const char *, const char *>> dugmeler{
        {"sButton1", "ÇIKIŞ"}, {"sButton2", "İPTAL FİŞLER"}, {"sButton3", "AYARLAR"}, {"sButton4", "RAPORLAR"},
        {"sButton5", "MASRAF GİDER"}, {"sButton6", "CARİ MÜŞTERİ"}, {"Button9", "Ödeme Al"}, {"Button8", "Ödeme Yap"},
        {"Button7", "Analiz Rapor"}, {"Button6", "Alacak Raporu"}, {"Button5", "Detaylı Ekstre"},
        {"Button25", "Müşteri\nListesi"}, {"Button1", "Kaydet"}, {"Button26", "Satır\nSil"},
        {"Button28", "Satır\nFiyat"}, {"Button27", "Satır\nMiktar"}, {"Button29", "Belge\nİptal"},
        {"Button38", "Son Fişi\nYazdır"}, {"Button2", "Geçmiş\nKayıtlar"}, {"sButton7", "Teslim Edilecekler"},
        {"Button3", "Kaydet"}};
    for (auto [name, caption] : dugmeler) {
        auto *b = f.findChild<QPushButton *>(name);
        QVERIFY2(b, name);
        QCOMPARE(b->text(), QString::fromUtf8(caption));
        QVERIFY2(!b->accessibleName().isEmpty(), name);
        QVERIFY2(b->height() >= 40, name);   // touch sized
    }
    // The top bar runs right to left from ÇIKIŞ.
    auto x = [&](const char *n) { return f.findChild<QPushButton *>(n)->mapTo(&f, QPoint()).x(); };
    QVERIFY(x("sButton1") > x("sButton2") && x("sButton2") > x("sButton3") && x("sButton3") > x("sButton4")
            && x("sButton4") > x("sButton5") && x("sButton5") > x("sButton6"));

    // A fresh form starts with "05", a quantity of "1", a read-only "0,00" total, no customer
    // picked, and sPanel2 and Panel28 hidden.
    QCOMPARE(f.findChild<QLineEdit *>("Edit5")->text(), QStringLiteral("05"));
    QCOMPARE(f.findChild<QLineEdit *>("Edit26")->text(), QStringLiteral("1"));
    QCOMPARE(f.findChild<QLineEdit *>("Edit1")->text(), QStringLiteral("0,00"));
    QVERIFY(f.findChild<QLineEdit *>("Edit1")->isReadOnly());
    QVERIFY(f.findChild<QComboBox *>("comboMusteriAdi"));
    QCOMPARE(f.oturum()->seciliMusteriNo(), 0);
    QVERIFY(f.findChild<QWidget *>("sPanel2")->isHidden());
    QVERIFY(f.findChild<QWidget *>("Panel28")->isHidden());

    // The title is the name, two spaces, a dash, two spaces, then the program title; the label
    // pads the name with three trailing spaces.
    QCOMPARE(f.windowTitle(), QString::fromUtf8("KARADENİZ FINDIK  -  İŞLEM TAKİP OTOMASYON PROGRAMI"));
    QCOMPARE(f.findChild<QLabel *>("sLabelFX2")->text(), QString::fromUtf8("KARADENİZ FINDIK   "));

    auto *ayarlar = f.findChild<QMenu *>("MenuAYARLAR");
    QStringList menu;
    for (QAction *a : ayarlar->actions())
        menu << a->text();
    // "&&" is how an action text shows a single "&".
    QCOMPARE(menu, (QStringList{"Genel Ayarlar", QString::fromUtf8("Fiş Tasarım Dizayn"),
                                QString::fromUtf8("Yapılacak İşlem Ekle Sil"), QString::fromUtf8("Veritabanı yedekle"),
                                QString::fromUtf8("Yedekten Geri Yükle"), QString::fromUtf8("Güvenlik && Şifre")}));
    QStringList raporlar;
    for (QAction *a : f.findChild<QMenu *>("MenuRAPORLAR")->actions())
        raporlar << a->objectName();
    // The report entries are checked by object name, not by text.
    QCOMPARE(raporlar, (QStringList{"MenuItem6", "D1", "T1"}));
}

void TestAnaEkran::hizliButonlarSiraVeYerlesim()
{
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    // 13 operations entered out of order: the buttons follow Sira.
    for (int i = 13; i >= 1; --i)
        islemEkle(vt.db(), QStringLiteral("İŞLEM %1").arg(i, 2, 10, QLatin1Char('0')), i * 10);
    TMdiForm f(vt.db(), sifresiz());
    f.resize(1366, 768);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // Rows went in as İŞLEM 13 down to 01 with Sira 130 down to 10; in rising Sira order, button i
    // must read İŞLEM i+1.
    const auto b = f.hizliButonlar();
    QCOMPARE(b.size(), 13);
    for (int i = 0; i < 13; ++i)
        QCOMPARE(b[i]->text(), QStringLiteral("İŞLEM %1").arg(i + 1, 2, 10, QLatin1Char('0')));

    // Six columns: rows of 6, 6 and 1; neighbours one pixel apart both ways.
    const int vw = f.findChild<QScrollArea *>("ScrollBox1")->viewport()->width();
    // Six widths plus five 1-pixel gaps fill the viewport: vw 1000 gives w 165, button 1 at x 166
    // and button 5 at 830.
    const int w = (vw - 5) / 6;
    // Buttons are w−7 tall and rows are w−6 apart, leaving a 1-pixel gap; with w 165 the second
    // row starts at y 159 and the third at 318.
    QCOMPARE(b[0]->geometry(), QRect(0, 0, w, w - 7));
    QCOMPARE(b[1]->x(), w + 1);
    QCOMPARE(b[5]->x(), 5 * (w + 1));
    QCOMPARE(b[6]->geometry().topLeft(), QPoint(0, w - 6));
    QCOMPARE(b[12]->geometry().topLeft(), QPoint(0, 2 * (w - 6)));
    QCOMPARE(b[0]->font().pointSize(), 8);
    QCOMPARE(b[3]->property("tag").toLongLong(), 10);   // İŞLEM 04 was the tenth row entered
}

void TestAnaEkran::bosKatalogVeSutunSayisi_data()
{
    QTest::addColumn<int>("islemSayisi");
    QTest::addColumn<QVariant>("sutunAyari");
    QTest::addColumn<int>("sutun");
    QTest::newRow("bos katalog") << 0 << QVariant() << 6;
    QTest::newRow("3 sutun") << 7 << QVariant(3) << 3;
    // Zero and negative settings both fall back to one column, so the first row holds a single
    // button.
    QTest::newRow("sifir sutun bir sayilir") << 4 << QVariant(0) << 1;
    QTest::newRow("eksi sutun bir sayilir") << 4 << QVariant(-2) << 1;
}

void TestAnaEkran::bosKatalogVeSutunSayisi()
{
    QFETCH(int, islemSayisi);
    QFETCH(QVariant, sutunAyari);
    QFETCH(int, sutun);
    test::GeciciAyarlar ayar;
    // Written before the form exists, so that its first layout already uses it.
    if (sutunAyari.isValid())
        AyarDeposu::yazTamsayi(Ayar::HizliButonlarSutunSayisi, sutunAyari.toInt());
    test::GeciciVeritabani vt;
    for (int i = 0; i < islemSayisi; ++i)
        islemEkle(vt.db(), QStringLiteral("A%1").arg(i), i);
    TMdiForm f(vt.db(), sifresiz());
    f.resize(1200, 700);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const auto b = f.hizliButonlar();
    QCOMPARE(b.size(), islemSayisi);
    // Count the buttons on the first row.
    int ilkSatir = 0;
    for (auto *x : b)
        ilkSatir += x->y() == 0 ? 1 : 0;
    // The first row holds the buttons at y 0, min(sutun, count): 7 buttons in 3 columns give 3,
    // and an empty catalogue gives 0.
    QCOMPARE(ilkSatir, qMin(sutun, islemSayisi));
}

void TestAnaEkran::tamsayiOlmayanAyarKalanAdimlariAtlar()
{
    test::GeciciAyarlar ayar;
    AyarDeposu::yazMetin(Ayar::HizliButonlarYaziBoyutu, QStringLiteral("büyük"));
    test::SahteDiyaloglar d;
    test::GeciciVeritabani vt;
    islemEkle(vt.db(), "A", 1);
    TMdiForm f(vt.db(), sifresiz());
    f.show();
    // A non-integer font size produces exactly one message naming the setting, and no quick
    // buttons even though an operation exists; QTRY_COMPARE keeps processing events until the
    // count matches or it times out.
    QTRY_COMPARE(d.mesajlar().size(), 1);
    QVERIFY(d.sonMesaj().contains("HizliButonlarYaziBoyutu"));
    QVERIFY(f.hizliButonlar().isEmpty());
}

void TestAnaEkran::bugununRakami()
{
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    test::SabitSaat saat(QDateTime(QDate(2026, 3, 9), QTime(15, 0)));
    {
        // Built in its own scope on empty data, the label reads count, slash, sum: "0 / 0,00".
        TMdiForm f(vt.db(), sifresiz());
        QCOMPARE(f.findChild<QLabel *>("Label14")->text(), QStringLiteral("0 / 0,00"));
    }
    siparisEkle(vt.db(), QDateTime(QDate(2026, 3, 9), QTime(0, 0, 0)), "100", 7000001);
    // With the clock fixed, only orders within that day count, midnight and 23:59:59 included and
    // the neighbouring days' edges excluded: 2 orders, 100 + 1.150,50 = 1.250,50.
    siparisEkle(vt.db(), QDateTime(QDate(2026, 3, 9), QTime(23, 59, 59)), "1.150,50", 7000002);
    siparisEkle(vt.db(), QDateTime(QDate(2026, 3, 8), QTime(23, 59, 59)), "999", 7000003);
    siparisEkle(vt.db(), QDateTime(QDate(2026, 3, 10), QTime(0, 0, 0)), "999", 7000004);
    TMdiForm f(vt.db(), sifresiz());
    QCOMPARE(f.findChild<QLabel *>("Label14")->text(), QStringLiteral("2 / 1.250,50"));
    siparisEkle(vt.db(), QDateTime(QDate(2026, 3, 9), QTime(12, 0)), "0,25", 7000005);
    // The insert alone does not change the label; GunlukToplamlariGuncelle recounts, making 3 /
    // 1.250,75.
    f.GunlukToplamlariGuncelle();
    QCOMPARE(f.findChild<QLabel *>("Label14")->text(), QStringLiteral("3 / 1.250,75"));
}

void TestAnaEkran::tema_data()
{
    QTest::addColumn<QVariant>("kayitli");
    QTest::addColumn<QString>("sonra");
    QTest::addColumn<bool>("stilVar");
    QTest::newRow("yok") << QVariant() << "POS (9) (internal)" << true;
    QTest::newRow("bos") << QVariant(QString()) << "POS (9) (internal)" << true;
    // An absent or empty saved theme is replaced by and saved as "POS (9) (internal)"; "0" is kept
    // and leaves the application with no style sheet; any other listed name is kept and applied.
    QTest::newRow("kapali") << QVariant(QStringLiteral("0")) << "0" << false;
    QTest::newRow("baska") << QVariant(QStringLiteral("Gece (internal)")) << "Gece (internal)" << true;
}

void TestAnaEkran::tema()
{
    QFETCH(QVariant, kayitli);
    QFETCH(QString, sonra);
    QFETCH(bool, stilVar);
    test::GeciciAyarlar ayar;
    if (kayitli.isValid())
        AyarDeposu::yazMetin(Ayar::TEMA, kayitli.toString());
    test::GeciciVeritabani vt;
    TMdiForm f(vt.db(), sifresiz());
    QCOMPARE(AyarDeposu::okuMetin(Ayar::TEMA), sonra);
    QCOMPARE(!qApp->styleSheet().isEmpty(), stilVar);
    if (stilVar)
        QCOMPARE(qApp->styleSheet(), tema::stil(sonra));
    // The sheet is set on the whole application, so it is cleared before the next row or test
    // runs.
    qApp->setStyleSheet(QString());
    QVERIFY(tema::adlar().size() >= 4);
    QVERIFY(tema::adlar().contains("POS (9) (internal)"));
}

void TestAnaEkran::musteriKontrolu()
{
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    calistir(vt.db(), "INSERT INTO Musteriler (MusteriNo, AdiSoyadi) VALUES (5, 'ALİ CAN')");
    // "Detaylı Ekstre" previews the statement: recorded, so that nothing waits for a person.
    rapor::KayitYazici yazici;
    TMdiForm f(vt.db(), sifresiz());
    f.setYazici(&yazici);
    // gecti records the name of each button whose customer check passed.
    QSignalSpy gecti(&f, &TMdiForm::musteriKontroluGecti);
    auto *ad = f.findChild<QComboBox *>("comboMusteriAdi");

    // Each button goes through the same four cases: nobody picked, the name edited after the pick,
    // the picked customer deleted, and a valid pick.
    for (const char *b : {"Button9", "Button8", "Button5"}) {
        d.temizle();
        f.findChild<QPushButton *>("Button29")->click();   // a new document: nobody picked
        f.findChild<QPushButton *>(b)->click();
        QCOMPARE(d.sonMesaj(), QStringLiteral("Lütfen müşteri seçiniz."));

        // Places customer 5 in the combo; typing a different name afterwards makes the text
        // disagree with the pick.
        QVERIFY(f.musteriyiYerlestir(5, false));
        ad->setEditText(QString::fromUtf8("ALİ CANN"));   // edited by hand after the pick
        f.findChild<QPushButton *>(b)->click();
        QCOMPARE(d.sonMesaj(), QStringLiteral("Lütfen müşteriyi doğru seçiniz."));

        // The picked customer is no longer in the database.
        calistir(vt.db(), "INSERT INTO Musteriler (MusteriNo, AdiSoyadi) VALUES (6, 'ALİ CAN')");
        QVERIFY(f.musteriyiYerlestir(6, false));
        calistir(vt.db(), "DELETE FROM Musteriler WHERE MusteriNo = 6");
        f.findChild<QPushButton *>(b)->click();
        QCOMPARE(d.sonMesaj(), QStringLiteral("Lütfen müşteriyi doğru seçiniz."));

        QVERIFY(f.musteriyiYerlestir(5, false));
        f.findChild<QPushButton *>(b)->click();
        // The three failing clicks gave three messages; the valid click adds none and emits the
        // button's name.
        QCOMPARE(d.mesajlar().size(), 3);
        QCOMPARE(gecti.last().at(0).toString(), QString::fromLatin1(b));
        // The window the button opened keeps the sale screen disabled until it closes.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != &f && w->isVisible())
                w->close();
        // Closed windows are deleted through posted events; delivering them now means the next
        // round finds only windows that button opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Only the valid pick of each button passes, so there are three emissions in all.
    QCOMPARE(gecti.size(), 3);
}

void TestAnaEkran::notBandiYanipSoner()
{
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    TMdiForm f(vt.db(), sifresiz());
    f.show();
    auto *timer = f.findChild<QTimer *>("Timer2");
    auto *uyari = f.findChild<QLabel *>("cariUyari");
    // The band blinks every 1247 ms, and the timer runs only while a customer note is shown.
    QCOMPARE(timer->interval(), 1247);
    QVERIFY(!timer->isActive());
    f.musteriNotuGoster(QStringLiteral("ÖDEME GECİKİYOR"));
    QVERIFY(timer->isActive());
    QVERIFY(f.findChild<QWidget *>("sPanel2")->isVisible());
    QCOMPARE(uyari->text(), QStringLiteral("ÖDEME GECİKİYOR"));
    timer->setInterval(20);   // blink faster than the real 1247 ms
    // The label and its picture hide together and then show together; an empty note stops the
    // timer and hides the band.
    QTRY_VERIFY(uyari->isHidden());
    QVERIFY(f.findChild<QLabel *>("cariUyariResim")->isHidden());
    QTRY_VERIFY(!uyari->isHidden());
    QVERIFY(!f.findChild<QLabel *>("cariUyariResim")->isHidden());
    f.musteriNotuGoster(QString());
    QVERIFY(!timer->isActive());
    QVERIFY(f.findChild<QWidget *>("sPanel2")->isHidden());
}

void TestAnaEkran::sutunGenislikleri()
{
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    TMdiForm f(vt.db(), sifresiz());
    f.resize(1300, 700);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    auto *grid = f.findChild<QTableView *>("DBGrid1");
    // Column space is the grid width minus both frames and 18 pixels; each column gets its rounded
    // share, so W 1000 gives 570, 100, 160 and 170.
    const int W = grid->width() - 2 * grid->frameWidth() - 18;
    const double kesir[] = {0.57, 0.10, 0.16, 0.17};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(grid->columnWidth(i), int(std::nearbyint(W * kesir[i])));
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("İşlem Adı"));
    QCOMPARE(grid->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Tutar"));
}

void TestAnaEkran::tekerlekOtuzPikselKaydirir()
{
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    // Enough buttons to scroll on a small screen too.
    for (int i = 0; i < 200; ++i)
        islemEkle(vt.db(), QStringLiteral("B%1").arg(i), i);
    TMdiForm f(vt.db(), sifresiz());
    f.resize(1100, 600);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    auto *sb = f.findChild<QScrollArea *>("ScrollBox1");
    sb->verticalScrollBar()->setValue(200);
    // From 200, a +240 wheel delta (two 120-unit notches, towards the top) moves 2 × 30 up to 140;
    // a −120 delta then moves 30 back to 170.
    QWheelEvent away(QPointF(5, 5), sb->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 240), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(sb->viewport(), &away);
    QCOMPARE(sb->verticalScrollBar()->value(), 140);
    QWheelEvent toward(QPointF(5, 5), sb->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(sb->viewport(), &toward);
    QCOMPARE(sb->verticalScrollBar()->value(), 170);
}

void TestAnaEkran::cikisPencereyiKapatir()
{
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    TMdiForm f(vt.db(), sifresiz());
    f.show();
    QVERIFY(f.isVisible());
    // Clicking ÇIKIŞ must hide the form.
    f.findChild<QPushButton *>("sButton1")->click();
    QVERIFY(!f.isVisible());
}

QTEST_MAIN(TestAnaEkran)
#include "tst_anaekran.moc"
