// The order history window: opening, searches and their empty-result rules, the date filter,
// row colours, the pop-up menu, the actions on the selected order, and closing.
#include "core/ayarlar.h"
#include "report/yazici.h"
#include "storage/gecmis.h"
#include "storage/isletme.h"
#include "storage/sorgu.h"
#include "support/siparis_fixture.h"
#include "support/pencereler.h"
#include "support/testsupport.h"
#include "ui/orders/TFormTeslim.h"
#include "ui/orders/TFormUretimiptal.h"
#include "ui/orders/TFormUrunHazir.h"
#include "ui/orders/fisonizleme.h"
#include "ui/pencere.h"
#include "ui/sale/TMdiForm.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

using namespace kasa;
using test::SiparisOrnegi;
using test::say;
using test::siparisEkle;

namespace {

const QDateTime kSimdi(QDate(2025, 6, 12), QTime(14, 30));

// A database with four orders, a sale session standing for the sale screen, an opener, and
// the scripted dialogs.
struct Ortam {
    test::GeciciVeritabani vt;
    test::GeciciAyarlar ayarlar;
    test::SabitSaat saat{kSimdi};
    test::SahteDiyaloglar diyalog;
    QWidget ana;
    satis::SatisOturumu oturum{vt.db()};
    QList<test::EklenenSiparis> siparisler;

    Ortam()
    {
        auto ekle = [this](const char *ad, const char *tel, QDateTime an, const char *tutar, int odendi, int teslim) {
            SiparisOrnegi o;
            o.ad = QString::fromUtf8(ad);
            o.telefon = QString::fromLatin1(tel);
            o.verilis = an;
            o.tutar = Money::parse(QString::fromLatin1(tutar)).value();
            o.paraAlindi = odendi;
            o.teslimat = teslim;
            siparisler << siparisEkle(vt.db(), o);
        };
        ekle("AHMET YILMAZ", "05321112233", QDateTime(QDate(2025, 6, 12), QTime(9, 0)), "1234,5", 0, 0);   // 7000001
        ekle("AYŞE KAYA", "05554443322", QDateTime(QDate(2025, 6, 1), QTime(11, 0)), "40", 1, 1);          // 7000002
        ekle("AHMET YILMAZ", "05321112233", QDateTime(QDate(2025, 5, 20), QTime(8, 0)), "100", 0, 0);      // 7000003
        ekle("IŞIK DEMİR", "05000000000", QDateTime(QDate(2025, 6, 12), QTime(12, 0)), "0,5", 1, 0);       // 7000004
    }
};

QStringList fisNolari(QTableView *g)
{
    QStringList out;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        out << g->model()->index(r, gecmis::GecmisModeli::HizmetNo).data().toString();
    return out;
}

QStringList etiketler(QWidget *w)
{
    return {w->findChild<QLabel *>("Label9")->text(), w->findChild<QLabel *>("Label13")->text(),
            w->findChild<QLabel *>("Label12")->text()};
}

QStringList ozetMetni(int n, const char *odenmeyen, const char *odenen)
{
    return {QStringLiteral("Fiş Sayısı : %1").arg(n),
            QStringLiteral("Ödenmeyen Toplam Tutar : ") + QString::fromUtf8(odenmeyen),
            QStringLiteral("Ödenen Toplam Tutar : ") + QString::fromUtf8(odenen)};
}

// Types over the box's text character by character, as a user who selected it all (the test
// keyboard knows no Turkish letters).
void yaz(QLineEdit *e, const QString &text)
{
    e->setFocus();
    e->selectAll();
    for (const QChar c : text)
        e->insert(QString(c));
}

void enter(QLineEdit *e) { QTest::keyClick(e, Qt::Key_Return); }

void satirSec(QTableView *g, int row) { g->setCurrentIndex(g->model()->index(row, 0)); }

} // namespace

class TestTFormUrunHazir : public QObject {
    Q_OBJECT
private slots:
    void acilis();
    void aramalarVeBosSonuclar();
    void kutuBosalincaTemizlenir();
    void adKutusuBuyukHarf();
    void tarihFiltresiAramayiDaraltir();
    void teslimEdilenlerYesil();
    void sagTikMenusu();
    void odemeVeTeslimIsaretleri();
    void iptal();
    void tekrarYazdirma();
    void kapanirkenGunOzeti();
    void anaPenceredenAcilir();
    void uzunListeSonunaKadarKaydirilir();
};

void TestTFormUrunHazir::acilis()
{
    Ortam o;
    TFormUrunHazir w(o.vt.db(), &o.oturum);
    QCOMPARE(w.windowTitle(), QStringLiteral("GEÇMİŞ KAYITLAR"));
    auto *g = w.findChild<QTableView *>("DBGrid1");
    // Every order, oldest first, whatever its state.
    QCOMPARE(fisNolari(g), (QStringList{"7000003", "7000002", "7000001", "7000004"}));
    // The figures of the whole table follow the list.
    QTRY_COMPARE(etiketler(&w), ozetMetni(4, "1.334,50", "40,50"));
    QCOMPARE(w.findChild<QDateEdit *>("tarih1")->date(), kSimdi.date());
    QCOMPARE(w.findChild<QDateEdit *>("tarih2")->date(), kSimdi.date());
    QCOMPARE(g->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("İşlemTarihi"));
    for (auto [name, caption] : {std::pair{"Button1", "Tarih Filtrele"}, {"Button4", "Temizle"},
                                 {"sButton1", "FİŞ'İ TEKRAR YAZDIR"}, {"sButton2", "FİŞ'İ İPTAL ET"},
                                 {"sButton3", "ÖDEME YAPILDI"}, {"sButton4", "TESLİM EDİLDİ"}, {"Button2", "KAPAT"}}) {
        auto *b = w.findChild<QPushButton *>(QString::fromLatin1(name));
        QVERIFY2(b, name);
        QCOMPARE(b->text(), QString::fromUtf8(caption));
        QCOMPARE(b->accessibleName(), QString::fromUtf8(caption));
    }
    for (auto [name, caption] :
         {std::pair{"F1", "Fiş'i Tekrar Yazdır"}, {"F2", "Fişi İptal Et"}, {"N1", "Ödeme Yapıldı"}}) {
        auto *a = w.findChild<QMenu *>("PopupMenu1")->findChild<QAction *>(QString::fromLatin1(name));
        QVERIFY2(a, name);
        QCOMPARE(a->text(), QString::fromUtf8(caption));
    }
    QVERIFY(o.diyalog.kayitlar.isEmpty());
}

void TestTFormUrunHazir::aramalarVeBosSonuclar()
{
    Ortam o;
    TFormUrunHazir w(o.vt.db(), &o.oturum);
    w.show();
    auto *g = w.findChild<QTableView *>("DBGrid1");
    auto *e1 = w.findChild<QLineEdit *>("Edit1");
    auto *e2 = w.findChild<QLineEdit *>("Edit2");
    auto *e3 = w.findChild<QLineEdit *>("Edit3");

    yaz(e1, QStringLiteral("0002"));
    QCOMPARE(fisNolari(g).size(), 4);   // searches wait for Enter
    enter(e1);
    QCOMPARE(fisNolari(g), (QStringList{"7000002"}));
    QCOMPARE(etiketler(&w), ozetMetni(1, "0,00", "40,00"));
    // The opening figures, late, do not overwrite the search's.
    QTest::qWait(20);
    QCOMPARE(etiketler(&w), ozetMetni(1, "0,00", "40,00"));

    // No receipt or telephone found: list and figures as they were.
    yaz(e1, QStringLiteral("999"));
    enter(e1);
    QCOMPARE(fisNolari(g), (QStringList{"7000002"}));
    QCOMPARE(etiketler(&w), ozetMetni(1, "0,00", "40,00"));
    yaz(e3, QStringLiteral("0599"));
    enter(e3);
    QCOMPARE(fisNolari(g), (QStringList{"7000002"}));

    yaz(e3, QStringLiteral("0532"));
    enter(e3);
    QCOMPARE(fisNolari(g), (QStringList{"7000001", "7000003"}));
    QCOMPARE(etiketler(&w), ozetMetni(2, "1.334,50", "0,00"));

    // A name found nowhere empties the list and zeroes the figures.
    yaz(e2, QStringLiteral("ZEYNEP"));
    enter(e2);
    QCOMPARE(g->model()->rowCount(), 0);
    QCOMPARE(etiketler(&w), ozetMetni(0, "0,00", "0,00"));
    yaz(e2, QStringLiteral("AHMET"));
    enter(e2);
    QCOMPARE(fisNolari(g), (QStringList{"7000001", "7000003"}));

    // Enter in an empty box does nothing but keep the focus there.
    e1->setText(QStringLiteral("x"));
    e1->clear();
    const QStringList once = etiketler(&w);
    enter(e1);
    QCOMPARE(etiketler(&w), once);
    QVERIFY(o.diyalog.kayitlar.isEmpty());
}

void TestTFormUrunHazir::kutuBosalincaTemizlenir()
{
    Ortam o;
    TFormUrunHazir w(o.vt.db(), &o.oturum);
    auto *g = w.findChild<QTableView *>("DBGrid1");
    auto *e1 = w.findChild<QLineEdit *>("Edit1");
    auto *e3 = w.findChild<QLineEdit *>("Edit3");
    e3->setText(QStringLiteral("0555"));
    w.Edit3Enter();
    QCOMPARE(fisNolari(g), (QStringList{"7000002"}));
    e1->setText(QStringLiteral("7"));
    // Emptying any box resets the window as "Temizle" does.
    e1->clear();
    QCOMPARE(fisNolari(g).size(), 4);
    QCOMPARE(etiketler(&w), ozetMetni(4, "1.334,50", "40,50"));
    QCOMPARE(e3->text(), QString());
    QCOMPARE(w.findChild<QDateEdit *>("tarih1")->date(), kSimdi.date().addDays(-30));
    QCOMPARE(w.findChild<QDateEdit *>("tarih2")->date(), kSimdi.date());
}

void TestTFormUrunHazir::adKutusuBuyukHarf()
{
    Ortam o;
    TFormUrunHazir w(o.vt.db(), &o.oturum);
    w.show();
    auto *e2 = w.findChild<QLineEdit *>("Edit2");
    yaz(e2, QStringLiteral("ışık demir"));
    QCOMPARE(e2->text(), QStringLiteral("IŞIK DEMİR"));
    QCOMPARE(e2->cursorPosition(), int(e2->text().size()));
    enter(e2);
    QCOMPARE(fisNolari(w.findChild<QTableView *>("DBGrid1")), (QStringList{"7000004"}));
}

void TestTFormUrunHazir::tarihFiltresiAramayiDaraltir()
{
    Ortam o;
    TFormUrunHazir w(o.vt.db(), &o.oturum);
    auto *g = w.findChild<QTableView *>("DBGrid1");
    auto *t1 = w.findChild<QDateEdit *>("tarih1");
    auto *t2 = w.findChild<QDateEdit *>("tarih2");
    auto *filtre = w.findChild<QPushButton *>("Button1");

    w.findChild<QLineEdit *>("Edit2")->setText(QStringLiteral("AHMET"));
    w.Edit2Enter();
    t1->setDate(QDate(2025, 6, 1));
    t2->setDate(QDate(2025, 6, 12));
    filtre->click();
    // Open orders of the range within the name search: not AYŞE's, not the May one.
    QCOMPARE(fisNolari(g), (QStringList{"7000001"}));
    QCOMPARE(etiketler(&w), ozetMetni(1, "1.234,50", "0,00"));

    // On the whole list the delivered order of the range stays out.
    w.findChild<QPushButton *>("Button4")->click();
    t1->setDate(QDate(2025, 6, 1));
    filtre->click();
    QCOMPARE(fisNolari(g), (QStringList{"7000001", "7000004"}));
    QCOMPARE(etiketler(&w), ozetMetni(2, "1.234,50", "0,50"));

    t1->setDate(QDate(2025, 7, 1));
    t2->setDate(QDate(2025, 7, 31));
    filtre->click();
    QCOMPARE(g->model()->rowCount(), 0);
    QCOMPARE(etiketler(&w), ozetMetni(0, "0,00", "0,00"));

    // A search drops the filter.
    w.findChild<QLineEdit *>("Edit3")->setText(QStringLiteral("05"));
    w.Edit3Enter();
    QCOMPARE(fisNolari(g).size(), 4);
}

void TestTFormUrunHazir::teslimEdilenlerYesil()
{
    Ortam o;
    TFormUrunHazir w(o.vt.db(), &o.oturum);
    auto *g = w.findChild<QTableView *>("DBGrid1");
    // Row 1 is AYŞE's delivered order.
    for (int c = 0; c < g->model()->columnCount(); ++c) {
        QCOMPARE(g->model()->index(1, c).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 0));
        QCOMPARE(g->model()->index(1, c).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        QVERIFY(!g->model()->index(0, c).data(Qt::BackgroundRole).isValid());
    }
}

void TestTFormUrunHazir::sagTikMenusu()
{
    Ortam o;
    TFormUrunHazir w(o.vt.db(), &o.oturum);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *g = w.findChild<QTableView *>("DBGrid1");
    auto *menu = w.findChild<QMenu *>("PopupMenu1");
    const QPoint p = g->visualRect(g->model()->index(0, 0)).center();
    QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, p);
    QTRY_VERIFY(menu->isVisible());
    menu->hide();

    // With an empty list the menu does not open.
    w.findChild<QLineEdit *>("Edit2")->setText(QStringLiteral("ZEYNEP"));
    w.Edit2Enter();
    QCOMPARE(g->model()->rowCount(), 0);
    QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, QPoint(10, 10));
    QTest::qWait(20);
    QVERIFY(!menu->isVisible());
}

void TestTFormUrunHazir::odemeVeTeslimIsaretleri()
{
    Ortam o;
    TFormUrunHazir w(o.vt.db(), &o.oturum);
    auto *g = w.findChild<QTableView *>("DBGrid1");
    const QString basari = QStringLiteral("İşleminiz Başarı bir şekilde gerçekleştirilmiştir.");
    QTRY_COMPARE(etiketler(&w), ozetMetni(4, "1.334,50", "40,50"));
    const QStringList ozetOnce = etiketler(&w);

    satirSec(g, 0);   // 7000003, unpaid, not delivered
    o.diyalog.cevaplar.enqueue(true);
    w.findChild<QPushButton *>("sButton3")->click();
    QCOMPARE(o.diyalog.kayitlar.size(), 2);
    QCOMPARE(o.diyalog.kayitlar[0].tur, QStringLiteral("soru"));
    QCOMPARE(o.diyalog.kayitlar[0].baslik, QStringLiteral("KOLVENTA"));
    QCOMPARE(o.diyalog.sonMesaj(), basari);
    QCOMPARE(tekDeger(o.vt.db(), QStringLiteral("SELECT ParaAlindi FROM uretim_hizmet WHERE HizmetNo = 7000003")).toInt(), 1);
    // The figures stay as the last search left them.
    QCOMPARE(etiketler(&w), ozetOnce);

    // The pop-up's "Ödeme Yapıldı" on the same order is refused.
    o.diyalog.temizle();
    w.findChild<QAction *>("N1")->trigger();
    QCOMPARE(o.diyalog.mesajlar(), (QStringList{"Ödemesi Zaten Yapılmış."}));

    // Delivered: the row turns green where it stands.
    o.diyalog.temizle();
    satirSec(g, 2);   // 7000001
    o.diyalog.cevaplar.enqueue(true);
    w.findChild<QPushButton *>("sButton4")->click();
    QCOMPARE(o.diyalog.kayitlar[0].metin, QStringLiteral("Teslim Edildi olarak işaretelmek istediğinize emin misiniz?"));
    QCOMPARE(o.diyalog.sonMesaj(), basari);
    QCOMPARE(g->currentIndex().row(), 2);
    QCOMPARE(g->model()->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 0));
    o.diyalog.temizle();
    w.findChild<QPushButton *>("sButton4")->click();
    QCOMPARE(o.diyalog.mesajlar(), (QStringList{"Teslimat Zaten Yapılmış."}));

    // No answers Yes: nothing changes, no message.
    o.diyalog.temizle();
    satirSec(g, 3);   // 7000004, paid, not delivered
    w.findChild<QPushButton *>("sButton4")->click();
    QCOMPARE(o.diyalog.mesajlar(), QStringList());
    QCOMPARE(tekDeger(o.vt.db(), QStringLiteral("SELECT Teslimat FROM uretim_hizmet WHERE HizmetNo = 7000004")).toInt(), 0);

    // With an empty list none of the actions asks anything.
    w.findChild<QLineEdit *>("Edit2")->setText(QStringLiteral("ZEYNEP"));
    w.Edit2Enter();
    o.diyalog.temizle();
    for (const char *b : {"sButton1", "sButton2", "sButton3", "sButton4"})
        w.findChild<QPushButton *>(QString::fromLatin1(b))->click();
    QVERIFY(o.diyalog.kayitlar.isEmpty());
}

void TestTFormUrunHazir::iptal()
{
    Ortam o;
    TFormUrunHazir w(o.vt.db(), &o.oturum);
    auto *g = w.findChild<QTableView *>("DBGrid1");
    w.findChild<QLineEdit *>("Edit2")->setText(QStringLiteral("AHMET"));
    w.Edit2Enter();
    satirSec(g, 1);   // 7000003, 100
    const qint64 musteri = o.siparisler[0].musteriNo;
    QCOMPARE(test::musteriBorcu(o.vt.db(), musteri), Money::parse(QStringLiteral("1334,5")).value());

    o.diyalog.cevaplar.enqueue(false);
    w.findChild<QPushButton *>("sButton2")->click();
    QCOMPARE(say(o.vt.db(), QStringLiteral("FROM uretim_hizmet")), qint64(4));
    QCOMPARE(o.diyalog.kayitlar[0].baslik, QStringLiteral("POS"));

    o.diyalog.cevaplar.enqueue(true);
    w.findChild<QPushButton *>("sButton2")->click();
    QCOMPARE(say(o.vt.db(), QStringLiteral("FROM uretim_hizmet WHERE HizmetNo = 7000003")), qint64(0));
    QCOMPARE(say(o.vt.db(), QStringLiteral("FROM uretim_hizmet_iptal WHERE HizmetNo = 7000003")), qint64(1));
    QCOMPARE(test::musteriBorcu(o.vt.db(), musteri), Money::parse(QStringLiteral("1234,5")).value());
    // Afterwards the window is reset: every order, the figures of all, the boxes empty.
    QCOMPARE(fisNolari(g), (QStringList{"7000002", "7000001", "7000004"}));
    QCOMPARE(etiketler(&w), ozetMetni(3, "1.234,50", "40,50"));
    QCOMPARE(w.findChild<QLineEdit *>("Edit2")->text(), QString());
    QCOMPARE(w.findChild<QDateEdit *>("tarih1")->date(), kSimdi.date().addDays(-30));

    // The pop-up's "Fişi İptal Et" does the same.
    satirSec(g, 0);
    o.diyalog.cevaplar.enqueue(true);
    w.findChild<QAction *>("F2")->trigger();
    QCOMPARE(fisNolari(g), (QStringList{"7000001", "7000004"}));
    QVERIFY(o.diyalog.mesajlar().isEmpty());
}

void TestTFormUrunHazir::tekrarYazdirma()
{
    Ortam o;
    isletme::yaz(o.vt.db(), {QStringLiteral("KIRMA EVİ"), QString(), QStringLiteral("ÇARŞI 5"),
                             QStringLiteral("0462 000 00 00"), QString(), QString()});
    rapor::KayitYazici kayit;
    QStringList tampondaki;
    kayit.onizlemede = [&](rapor::Rapor &) {
        tampondaki << tekDeger(o.vt.db(), QStringLiteral("SELECT Alan1 || '|' || Alan5 || '|' || Alan9 FROM Tablo3"))
                          .toString();
    };
    siparisYazicisiKur(&kayit);
    {
        TFormUrunHazir w(o.vt.db(), &o.oturum);
        auto *g = w.findChild<QTableView *>("DBGrid1");
        satirSec(g, 2);
        w.findChild<QPushButton *>("sButton1")->click();
        QCOMPARE(kayit.sayi(rapor::YaziciKaydi::Islem::Onizle), 1);
        const rapor::YaziciKaydi *k = kayit.son();
        QCOMPARE(k->belge, QStringLiteral("frxUretimHizmetFormu"));
        QVERIFY2(k->hatalar.isEmpty(), qPrintable(k->hatalar.join(QLatin1Char('\n'))));
        // Both copies of the sheet carry the order and the business.
        const QStringList m = k->metinler;
        QCOMPARE(m.count(QStringLiteral("KIRMA EVİ")), 2);
        QVERIFY(m.join(QLatin1Char(' ')).contains(QStringLiteral("AHMET YILMAZ")));
        QVERIFY(m.contains(QStringLiteral("7000001")));
        QVERIFY(m.contains(QStringLiteral("1.234,50")));
        QVERIFY(m.contains(QStringLiteral("05321112233")));

        // The pop-up's reprint on another order; the buffer holds only that order meanwhile.
        satirSec(g, 3);
        w.findChild<QAction *>("F1")->trigger();
        QCOMPARE(tampondaki, (QStringList{"AHMET YILMAZ|7000001|1234,5", "IŞIK DEMİR|7000004|0,5"}));
        QVERIFY(kayit.son()->metinler.contains(QStringLiteral("0,50")));
        QCOMPARE(say(o.vt.db(), QStringLiteral("FROM Tablo3")), qint64(0));

        // The printer named in the settings becomes the layout's; a template that is not
        // there leaves the layout in memory, without a message.
        AyarDeposu::yazMetin(Ayar::FisYazicisi2, QStringLiteral("FİŞ YAZICISI"));
        AyarDeposu::yazMetin(Ayar::FisTasarim2, QStringLiteral("olmayan.fr3"));
        w.findChild<QPushButton *>("sButton1")->click();
        QCOMPARE(kayit.son()->yazici, QStringLiteral("FİŞ YAZICISI"));
        QCOMPARE(kayit.son()->metinler.count(QStringLiteral("KIRMA EVİ")), 2);
        // A name that is not a bare file name is refused with a message and the preview shown.
        AyarDeposu::yazMetin(Ayar::FisTasarim2, QStringLiteral("../baska.fr3"));
        w.findChild<QPushButton *>("sButton1")->click();
        QCOMPARE(kayit.sayi(rapor::YaziciKaydi::Islem::Onizle), 4);
        QCOMPARE(o.diyalog.mesajlar().size(), 1);
    }
    siparisYazicisiKur(nullptr);
}

void TestTFormUrunHazir::kapanirkenGunOzeti()
{
    Ortam o;
    auto *w = new TFormUrunHazir(o.vt.db(), &o.oturum);
    ikincilPencereAc(w, &o.ana);
    QVERIFY(!o.ana.isEnabled());
    w->findChild<QPushButton *>("Button2")->click();
    // Two orders today worth 1.235: written without thousands separator.
    QCOMPARE(o.oturum.gunlukToplam(), QStringLiteral("2 / 1235,00"));
    QTRY_VERIFY(o.ana.isEnabled());
}

void TestTFormUrunHazir::anaPenceredenAcilir()
{
    Ortam o;
    TMdiForm ana(o.vt.db(), TMdiForm::Secenekler{false, false});
    ana.show();
    QCOMPARE(ana.findChild<QLabel *>("Label14")->text(), QStringLiteral("2 / 1.235,00"));

    ana.findChild<QPushButton *>("Button2")->click();
    auto *gecmis = acikPencere<TFormUrunHazir>();
    QVERIFY(gecmis);
    QVERIFY(!ana.isEnabled());
    gecmis->close();
    QTRY_VERIFY(ana.isEnabled());
    QCOMPARE(ana.findChild<QLabel *>("Label14")->text(), QStringLiteral("2 / 1235,00"));

    ana.findChild<QPushButton *>("sButton2")->click();
    auto *iptal = acikPencere<TFormUretimiptal>();
    QVERIFY(iptal);
    QVERIFY(!ana.isEnabled());
    iptal->close();
    QTRY_VERIFY(ana.isEnabled());

    ana.findChild<QPushButton *>("sButton7")->click();
    auto *teslim = acikPencere<TFormTeslim>();
    QVERIFY(teslim);
    teslim->close();
    QTRY_VERIFY(ana.isEnabled());
    QTRY_VERIFY(!acikPencere<TFormTeslim>());

    ana.findChild<QAction *>("T1")->trigger();
    QVERIFY(acikPencere<TFormTeslim>());
    QVERIFY(!ana.isEnabled());
}

void TestTFormUrunHazir::uzunListeSonunaKadarKaydirilir()
{
    // Many more orders than one chunk of rows: the user scrolls to the end with the keyboard and
    // the wheel, and the list reads on as it goes (on both engines).
    Ortam o;
    const int ek = 700;
    for (int i = 0; i < ek; ++i) {
        SiparisOrnegi s;
        s.verilis = QDateTime(QDate(2025, 6, 12), QTime(15, 0)).addSecs(60 * i);
        s.hareket = false;
        siparisEkle(o.vt.db(), s);
    }
    const int hepsi = 4 + ek;
    const QString son = QString::number(7000004 + ek);

    TFormUrunHazir w(o.vt.db(), &o.oturum);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *g = w.findChild<QTableView *>("DBGrid1");
    QVERIFY(g->model()->rowCount() < hepsi);
    g->setFocus();
    // Ctrl+End goes to the last row read; the view then reads the next chunk.
    for (int i = 0; i < 20 && g->currentIndex().row() < hepsi - 1; ++i) {
        QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    QCOMPARE(g->model()->rowCount(), hepsi);
    QCOMPARE(g->currentIndex().row(), hepsi - 1);
    QCOMPARE(g->model()->index(hepsi - 1, gecmis::GecmisModeli::HizmetNo).data().toString(), son);
    QTRY_COMPARE(w.findChild<QLabel *>("Label9")->text(), QStringLiteral("Fiş Sayısı : %1").arg(hepsi));

    // A search puts the list back to its first chunk; the scroll bar alone reads on to the end.
    w.findChild<QPushButton *>("Button4")->click();
    QVERIFY(g->model()->rowCount() < hepsi);
    for (int i = 0; i < 20 && g->model()->rowCount() < hepsi; ++i) {
        g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
    }
    QCOMPARE(g->model()->rowCount(), hepsi);
    QCOMPARE(g->model()->index(hepsi - 1, gecmis::GecmisModeli::HizmetNo).data().toString(), son);
}

QTEST_MAIN(TestTFormUrunHazir)
#include "tst_tformurunhazir.moc"
