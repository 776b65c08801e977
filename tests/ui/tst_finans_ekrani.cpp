// The customer finance screen and the collection and payment windows opened from it and from
// the sale screen.
#include "services/money/tahsilat.h"
#include "storage/cari.h"
#include "storage/musteriler.h"
#include "storage/sorgu.h"
#include "support/cari_pencere.h"
#include "support/pencereler.h"
#include "support/sunucu_destek.h"
#include "support/testsupport.h"
#include "support/veritabani_destek.h"
#include "support/tiklama.h"
#include "ui/customers/TFormCariHesapEkstresi3.h"
#include "ui/customers/TformAylikOdemeler3.h"
#include "ui/customers/cari_ortak.h"
#include "ui/exchange/TFormExcelSec.h"
#include "ui/money/TFormOdeme3.h"
#include "ui/money/TFormTahsilat3.h"
#include "ui/pencere.h"
#include "ui/sale/TMdiForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace kasa;
using kasa::test::tl;

namespace {
// The fixed "now" handed to ortamiKur; cariSil also uses its date for a movement.
const QDateTime kSimdi(QDate(2024, 5, 20), QTime(11, 45, 0));

// Runs the pending deferred deletions, so windows closed with deleteLater are really gone before
// pointers or enabled states are checked.
void bekle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
} // namespace

// The base fixture supplies m_f (the rows the tests create), m_d (the recorded dialogs), m_ana
// (the sale screen) and db(); init builds it fresh for each test and cleanup removes it.
class TestFinansEkrani : public QObject, test::CariPencereleri {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void acilisVeSeciliMusteri();
    void aramalar();
    void cariSil();
    void karaListe();
    void tahsilatFinansModunda();
    void odemeFinansModunda();
    void pencereBayraklariIkinciPencereyiEngeller();
    void ekstreAcilir();
    void excelPenceresi();
    void escapeKapatir();

    void tahsilatTusFiltresi();
    void tahsilatDenetimleriVeOdak();
    void kayitYapilamazsa_data();
    void kayitYapilamazsa();
    void odemeDenetimleri();
    void anaPencereOdemeAlVeYap();

private:
    // Opens the finance screen as a secondary window of the sale screen, so m_ana stays disabled
    // while the screen is open.
    TformAylikOdemeler3 *finans()
    {
        auto *w = new TformAylikOdemeler3(db(), TformAylikOdemeler3::Secenekler{false});
        ikincilPencereAc(w, m_ana.get());
        return w;
    }
};

void TestFinansEkrani::init()
{
    ortamiKur(kSimdi);
    anaPencereyiAc();
}

void TestFinansEkrani::cleanup()
{
    ortamiKaldir();
}

void TestFinansEkrani::acilisVeSeciliMusteri()
{
    // BEKİR is added first, but the list sorts by name, so ALİ is row 0 and selected on opening.
    const qint64 b = m_f->musteri("BEKİR", "05000000002", "0");
    const qint64 a = m_f->musteri("ALİ", "05000000001", "0");
    // ALİ's orders total 1500 + 250 = 1750, which lBorc shows as "1.750,00".
    m_f->siparis(a, "1500", QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    m_f->siparis(a, "250", QDateTime(QDate(2024, 5, 3), QTime(9, 0)));
    m_f->siparis(b, "10", QDateTime(QDate(2024, 5, 2), QTime(9, 0)));

    auto *w = finans();
    QCOMPARE(w->windowTitle(), QString("FİNANS"));
    QVERIFY(!m_ana->isEnabled());
    QCOMPARE(w->seciliMusteriNo(), a);   // by name, first row
    QCOMPARE(w->findChild<QLabel *>("lBorc")->text(), QString("1.750,00"));
    QCOMPARE(w->findChild<QLineEdit *>("musteriAdi")->text(), QString("ALİ"));
    auto *g2 = w->findChild<QTableView *>("DBGrid2");
    // Only the selected customer's two orders are listed, not BEKİR's.
    QCOMPARE(g2->model()->rowCount(), 2);
    // Newest written first; the titles as the grid names them.
    QCOMPARE(g2->model()->index(0, 6).data().toString(), QString("250,00"));
    const QStringList basliklar{"Tarih", "Hareket", "Tipi", "Açıklama", "Tahsilat", "Ödeme", "İşlem", "Bakiye",
                                "İşlem Tipi", "SatisNo"};
    for (int c = 0; c < basliklar.size(); ++c)
        QCOMPARE(g2->model()->headerData(c, Qt::Horizontal).toString(), basliklar[c]);
    // Only the "Ödeme" header (column 5) carries a background colour; "İşlem" next to it has none.
    QVERIFY(g2->model()->headerData(5, Qt::Horizontal, Qt::BackgroundRole).isValid());
    QVERIFY(!g2->model()->headerData(6, Qt::Horizontal, Qt::BackgroundRole).isValid());
    // Dates are shown as dd.MM.yyyy HH:mm.
    QCOMPARE(g2->model()->index(0, 0).data().toString(), QString("03.05.2024 09:00"));
    auto *g1 = w->findChild<QTableView *>("DBGrid1");
    QCOMPARE(g1->model()->headerData(0, Qt::Horizontal).toString(), QString("Adı Soyadı"));
    QCOMPARE(g1->model()->headerData(1, Qt::Horizontal).toString(), QString("Bakiye"));
    QCOMPARE(g1->model()->headerData(2, Qt::Horizontal).toString(), QString("Telefon"));

    // Another customer: name field, balance and movements follow.
    g1->setCurrentIndex(g1->model()->index(1, 0));
    QCOMPARE(w->seciliMusteriNo(), b);
    QCOMPARE(w->findChild<QLineEdit *>("musteriAdi")->text(), QString("BEKİR"));
    QCOMPARE(w->findChild<QLabel *>("lBorc")->text(), QString("10,00"));
    // BEKİR has a single order of 10, so one movement row follows the selection.
    QCOMPARE(g2->model()->rowCount(), 1);
}

void TestFinansEkrani::aramalar()
{
    m_f->musteri("AHMET KARA", "05321110000", "0");
    m_f->musteri("KEMAL AK", "05441110000", "0");
    m_f->musteri("ZEYNEP", "05550000000", "0");
    auto *w = finans();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    auto *ad = w->findChild<QLineEdit *>("musteriAdi");
    ad->setFocus();
    ad->selectAll();
    // Typed lower case is shown in upper case, and "KAR" leaves only AHMET KARA.
    QTest::keyClicks(ad, "kar");
    QCOMPARE(ad->text(), QString("KAR"));
    QCOMPARE(w->musteriListesi()->rowCount(), 1);
    QCOMPARE(w->seciliMusteriAdi(), QString("AHMET KARA"));
    // Emptying the field keeps the last result.
    ad->selectAll();
    QTest::keyClick(ad, Qt::Key_Backspace);
    QCOMPARE(w->musteriListesi()->rowCount(), 1);
    // The telephone search orders by telephone.
    auto *tel = w->findChild<QLineEdit *>("Edit4");
    tel->setFocus();
    // "111" matches 05321110000 and 05441110000, so two rows; ordered by telephone, 0532 comes
    // before 0544, so AHMET KARA is selected.
    QTest::keyClicks(tel, "111");
    QCOMPARE(w->musteriListesi()->rowCount(), 2);
    QCOMPARE(w->seciliMusteriAdi(), QString("AHMET KARA"));
    QTest::keyClick(tel, Qt::Key_Backspace);
    QTest::keyClick(tel, Qt::Key_Backspace);
    QTest::keyClick(tel, Qt::Key_Backspace);
    // An empty telephone field lists all three customers again.
    QCOMPARE(w->musteriListesi()->rowCount(), 3);
    QCOMPARE(w->seciliMusteriAdi(), QString("AHMET KARA"));   // "%%": everyone, by telephone
    // Filtering through the list directly, bypassing the fields.
    w->musteriListesi()->adIle("ZEY");
    QCOMPARE(w->musteriListesi()->rowCount(), 1);
    // BitBtn10 brings back the full list, first by name.
    w->findChild<QPushButton *>("BitBtn10")->click();
    QCOMPARE(w->musteriListesi()->rowCount(), 3);
    QCOMPARE(w->seciliMusteriAdi(), QString("AHMET KARA"));
    QCOMPARE(tel->text(), QString());   // the fields keep their text (here: empty)
}

void TestFinansEkrani::cariSil()
{
    // On an empty list, the delete button only warns.
    auto *bos = finans();
    bos->findChild<QPushButton *>("BitBtn1")->click();
    QCOMPARE(m_d->sonMesaj(), QString("Lütfen Önce Müşteri Ekleyiniz."));
    bos->close();
    bekle();

    // ALACAKLI has a balance of -0,01; BORÇSUZ has no balance at all but one collection movement
    // of 5.
    const qint64 a = m_f->musteri("ALACAKLI", "05000000001", "-0,01");
    const qint64 b = m_f->musteri("BORÇSUZ", "05000000002", nullptr);
    m_f->hareket(b, "Tahsilat", kSimdi.date(), "5", "0");
    auto *w = finans();
    m_d->temizle();
    // By name ALACAKLI is selected first; even a one-kuruş balance refuses its deletion, and both
    // customers stay.
    w->findChild<QPushButton *>("BitBtn1")->click();   // ALACAKLI first
    QCOMPARE(m_d->sonMesaj(), QString("Bu Müşterinin Aktif Tahsilat/Ödemesi Olduğundan Kayıtlardan Silmenize İzin Verilmedi."));
    QCOMPARE(m_f->sayi("Musteriler"), 2);

    auto *g1 = w->findChild<QTableView *>("DBGrid1");
    g1->setCurrentIndex(g1->model()->index(1, 0));
    m_d->temizle();
    // The queued "no" answers the confirmation, so nothing is deleted.
    m_d->cevaplar.enqueue(false);
    w->findChild<QPushButton *>("BitBtn1")->click();
    QCOMPARE(m_d->kayitlar.size(), 1);
    QCOMPARE(m_d->kayitlar[0].tur, QString("soru"));
    QCOMPARE(m_d->kayitlar[0].baslik, QString("Cari Listesi"));
    QCOMPARE(m_d->kayitlar[0].metin, QString("Seçili Kaydı Silmek İstediğinizden Emin misiniz ?"));
    QCOMPARE(m_f->sayi("Musteriler"), 2);
    m_d->cevaplar.enqueue(true);
    w->findChild<QPushButton *>("BitBtn1")->click();
    QCOMPARE(m_f->sayi("Musteriler"), 1);
    // BORÇSUZ is gone, but its movement row is still in cariHareketleri.
    QCOMPARE(m_f->sayi("cariHareketleri"), 1);
    QCOMPARE(w->musteriListesi()->rowCount(), 1);
    // After the delete, the selection falls back to the remaining customer.
    QCOMPARE(w->seciliMusteriNo(), a);
}

void TestFinansEkrani::karaListe()
{
    m_f->musteri("A", "05000000001", "0");
    const qint64 b = m_f->musteri("B", "05000000002", "0");
    auto *w = finans();
    auto *g1 = w->findChild<QTableView *>("DBGrid1");
    g1->setCurrentIndex(g1->model()->index(1, 0));
    // The right button over each grid brings its menu.
    for (auto [grid, menu] : {std::pair{"DBGrid1", "PopupMenu1"}, {"DBGrid2", "PopupMenu2"}}) {
        auto *v = w->findChild<QTableView *>(grid)->viewport();
        QContextMenuEvent sag(QContextMenuEvent::Mouse, QPoint(5, 5), v->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(v, &sag);
        auto *m = w->findChild<QMenu *>(menu);
        // Waits, because the menu becomes visible only through the event loop.
        QTRY_VERIFY(m->isVisible());
        m->close();
    }
    m_d->cevaplar.enqueue(false);
    // K1 asks a confirmation titled "POS"; a "no" leaves the flag and the selection unchanged.
    w->findChild<QAction *>("K1")->trigger();
    QCOMPARE(m_d->kayitlar.last().baslik, QString("POS"));
    QCOMPARE(m_d->kayitlar.last().metin, QString("Kara Listeye Almak İstediğinizden Emin misiniz ?"));
    QVERIFY(!musteriler::oku(db(), b)->karaListede());
    QCOMPARE(w->seciliMusteriNo(), b);   // No leaves the list alone
    m_d->cevaplar.enqueue(true);
    w->findChild<QAction *>("K1")->trigger();
    QVERIFY(musteriler::oku(db(), b)->karaListede());
    // After blacklisting, the list reloads and the selection goes back to row 0, while row 1,
    // customer B, now shows the flag.
    QCOMPARE(g1->currentIndex().row(), 0);   // the list starts over
    QVERIFY(w->musteriListesi()->karaListede(1));

    g1->setCurrentIndex(g1->model()->index(1, 0));
    m_d->cevaplar.enqueue(true);
    w->findChild<QAction *>("K2")->trigger();
    QCOMPARE(m_d->kayitlar.last().metin, QString("Kara Listeden Çıkarmak İstediğinizden Emin misiniz ?"));
    // The flag is kept in the BabaAdi column; after K2 it reads "0".
    QCOMPARE(m_f->deger("SELECT BabaAdi FROM Musteriler WHERE MusteriNo = ?", {b}).toString(), QString("0"));
}

void TestFinansEkrani::tahsilatFinansModunda()
{
    m_f->musteri("AAA", "05000000001", "0");
    // BBB owes 1000; it is selected, so the collection window gets its name and balance.
    const qint64 b = m_f->musteri("BBB", "05000000002", "1000");
    auto *w = finans();
    auto *g1 = w->findChild<QTableView *>("DBGrid1");
    g1->setCurrentIndex(g1->model()->index(1, 0));
    w->findChild<QPushButton *>("BitBtn2")->click();
    auto *t = acikPencere<TFormTahsilat3>();
    QVERIFY(t);
    // The screen keeps the collection window it opened in acikPencereler, so it can tell when that
    // window is gone.
    QCOMPARE(w->acikPencereler().tahsilat.data(), t);
    QVERIFY(!w->isEnabled());
    QCOMPARE(t->mod(), TFormTahsilat3::Mod::Finans);
    QCOMPARE(t->findChild<QLabel *>("Label5")->text(), QString("BBB"));
    QCOMPARE(t->findChild<QLabel *>("Label1")->text(), QString("1.000,00"));
    QCOMPARE(t->musteriNo(), b);
    QVERIFY(!t->findChild<QPushButton *>("BitBtn2")->isVisible());   // "Sil" only in edit mode

    // An amount of 150 plus a discount of 10 lowers 1000 to 840, and the description becomes
    // "İndirim:10,00TL peşin".
    t->findChild<QLineEdit *>("tahsilatMiktari")->setText("150");
    t->findChild<QComboBox *>("TahsilatTipi")->setCurrentIndex(0);
    t->findChild<QLineEdit *>("Edit1")->setText("10");
    t->findChild<QPlainTextEdit *>("Aciklama")->setPlainText("peşin");
    m_d->cevaplar.enqueue(false);   // no receipt
    t->findChild<QPushButton *>("kaydet")->click();
    QCOMPARE(m_d->kayitlar.last().tur, QString("soru"));
    QCOMPARE(m_d->kayitlar.last().baslik, QString("TAHSİLAT - PARA ALDIM"));
    QCOMPARE(m_d->kayitlar.last().metin, QString("Tahsilat Başarıyla Eklendi. Yazdırmak İster misiniz?"));
    // The collection window closes through deferred deletion; flushing it clears the screen's
    // tracking pointer and enables the screen again.
    bekle();
    QVERIFY(!acikPencere<TFormTahsilat3>());
    QVERIFY(!w->acikPencereler().tahsilat);
    QVERIFY(w->isEnabled());
    QCOMPARE(m_f->bakiye(b), tl("840"));
    // Back on the finance screen: the same customer, its new balance and movement.
    QCOMPARE(w->seciliMusteriNo(), b);
    QCOMPARE(w->findChild<QLabel *>("lBorc")->text(), QString("840,00"));
    QCOMPARE(w->hareketListesi()->rowCount(), 1);
    QCOMPARE(w->hareketListesi()->alan(0, "Aciklama").toString(), QString("İndirim:10,00TL peşin"));
}

void TestFinansEkrani::odemeFinansModunda()
{
    // A payment of 200 to a customer who owes 50 raises the balance to 250.
    const qint64 a = m_f->musteri("AAA", "05000000001", "50");
    auto *w = finans();
    w->findChild<QPushButton *>("BitBtn3")->click();
    auto *o = acikPencere<TFormOdeme3>();
    QVERIFY(o);
    QCOMPARE(w->acikPencereler().odeme.data(), o);
    QCOMPARE(o->mod(), TFormOdeme3::Mod::Finans);
    QCOMPARE(o->findChild<QLabel *>("Label5")->text(), QString("AAA"));
    o->findChild<QLineEdit *>("odemeMiktari")->setText("200");
    o->findChild<QComboBox *>("TahsilatTipi")->setCurrentText("Havale/EFT");
    m_d->cevaplar.enqueue(false);
    o->findChild<QPushButton *>("BitBtn1")->click();
    QCOMPARE(m_d->kayitlar.last().baslik, QString("ÖDEME - PARA VERDİM"));
    QCOMPARE(m_d->kayitlar.last().metin, QString("Ödeme Başarıyla Eklendi. Yazdırmak İster misiniz?"));
    bekle();
    QVERIFY(!w->acikPencereler().odeme);
    QCOMPARE(m_f->bakiye(a), tl("250"));
    QCOMPARE(w->findChild<QLabel *>("lBorc")->text(), QString("250,00"));
    QCOMPARE(w->hareketListesi()->alan(0, "HareketTipi").toString(), QString("Ödeme"));
}

void TestFinansEkrani::pencereBayraklariIkinciPencereyiEngeller()
{
    m_f->musteri("AAA", "05000000001", "0");
    auto *w = finans();
    w->findChild<QPushButton *>("BitBtn2")->click();
    // The screen is disabled, but what it has open holds whatever calls the handlers.
    w->BitBtn2Click();
    w->BitBtn3Click();
    w->BitBtn3Click();
    int tahsilat = 0, odeme = 0;
    for (QWidget *p : QApplication::topLevelWidgets()) {
        tahsilat += qobject_cast<TFormTahsilat3 *>(p) && p->isVisible();
        odeme += qobject_cast<TFormOdeme3 *>(p) && p->isVisible();
    }
    QCOMPARE(tahsilat, 1);
    QCOMPARE(odeme, 1);
    acikPencere<TFormTahsilat3>()->close();
    bekle();
    // Closing the collection window clears only its own slot; the payment window stays tracked.
    QVERIFY(!w->acikPencereler().tahsilat);
    QVERIFY(w->acikPencereler().odeme);
}

void TestFinansEkrani::ekstreAcilir()
{
    auto *bos = finans();
    // On an empty list the statement button warns and opens nothing.
    bos->findChild<QPushButton *>("BitBtn6")->click();
    QCOMPARE(m_d->sonMesaj(), QString("Lütfen Önce Müşteri Ekleyiniz."));
    QVERIFY(!acikPencere<TFormCariHesapEkstresi3>());
    bos->close();
    bekle();

    m_f->musteri("AAA", "05000000001", "0");
    const qint64 b = m_f->musteri("BBB", "05000000002", "0");
    auto *w = finans();
    auto *g1 = w->findChild<QTableView *>("DBGrid1");
    g1->setCurrentIndex(g1->model()->index(1, 0));
    // Double-clicking a row opens the statement of that row's customer.
    test::ciftTikla(g1, g1->model()->index(1, 0));
    auto *e = acikPencere<TFormCariHesapEkstresi3>();
    QVERIFY(e);
    QCOMPARE(w->acikPencereler().ekstre.data(), e);
    QCOMPARE(e->musteriNo(), b);
    QCOMPARE(e->findChild<QLabel *>("Label2")->text(), QString("BBB"));
    QVERIFY(!w->isEnabled());
    w->BitBtn6Click();   // a second one is not made
    int n = 0;
    for (QWidget *p : QApplication::topLevelWidgets())
        n += qobject_cast<TFormCariHesapEkstresi3 *>(p) && p->isVisible();
    QCOMPARE(n, 1);
}

void TestFinansEkrani::excelPenceresi()
{
    m_f->musteri("AAA", "05000000001", "0");
    auto *w = finans();
    // BitBtn5 opens the Excel menu; the screen is disabled until the menu closes.
    w->findChild<QPushButton *>("BitBtn5")->click();
    auto *x = acikPencere<TFormExcelSec>();
    QVERIFY(x);
    QVERIFY(!w->isEnabled());
    x->close();
    bekle();
    QVERIFY(w->isEnabled());
}

void TestFinansEkrani::escapeKapatir()
{
    auto *w = finans();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // A QPointer shows whether Escape really deleted the screen.
    QPointer<TformAylikOdemeler3> p(w);
    // Escape in the telephone field closes the whole screen, and the sale screen is enabled again.
    QTest::keyClick(w->findChild<QLineEdit *>("Edit4"), Qt::Key_Escape);
    bekle();
    QVERIFY(!p);
    QVERIFY(m_ana->isEnabled());
}

void TestFinansEkrani::tahsilatTusFiltresi()
{
    const qint64 a = m_f->musteri("AAA", "05000000001", "0");
    // The collection window is opened on its own, in the sale screen's mode, for customer a.
    auto *t = new TFormTahsilat3(db(), TFormTahsilat3::Secenekler{false});
    ikincilPencereAc(t, m_ana.get());
    t->anaModdaAc(a);
    QVERIFY(QTest::qWaitForWindowExposed(t));
    auto *tutar = t->findChild<QLineEdit *>("tahsilatMiktari");
    auto *indirim = t->findChild<QLineEdit *>("Edit1");
    // Trace: the leading comma is dropped, "12" kept, "a" dropped, the comma kept, "5" kept, "."
    // and the second comma dropped, "3" kept, "x" dropped, giving "12,53".
    QTest::keyClicks(tutar, ",12a,5.,3x");
    QCOMPARE(tutar->text(), QString("12,53"));
    // Same rules: the leading comma and the second comma are dropped, and so is "b", giving "7,0".
    QTest::keyClicks(indirim, ",7,,0b");
    QCOMPARE(indirim->text(), QString("7,0"));
    // An emptied amount shows "0".
    tutar->selectAll();
    QTest::keyClick(tutar, Qt::Key_Backspace);
    QCOMPARE(tutar->text(), QString("0"));
    // Enter moves on from the amount.
    tutar->setFocus();
    QTRY_VERIFY(tutar->hasFocus());
    QTest::keyClick(tutar, Qt::Key_Return);
    QTRY_VERIFY(!tutar->hasFocus());
    // Pasted text cannot bring letters in either.
    tutar->clear();
    tutar->insert("12abc");
    // insert bypasses key presses, yet letters are still kept out.
    QVERIFY(!tutar->text().contains("a"));
}

void TestFinansEkrani::tahsilatDenetimleriVeOdak()
{
    const qint64 a = m_f->musteri("AAA", "05000000001", "100");
    auto *t = new TFormTahsilat3(db(), TFormTahsilat3::Secenekler{false});
    ikincilPencereAc(t, m_ana.get());
    t->anaModdaAc(a);
    QVERIFY(QTest::qWaitForWindowExposed(t));
    QCOMPARE(t->mod(), TFormTahsilat3::Mod::Ana);
    auto *kaydet = t->findChild<QPushButton *>("kaydet");
    auto *tutar = t->findChild<QLineEdit *>("tahsilatMiktari");
    auto *tip = t->findChild<QComboBox *>("TahsilatTipi");
    // Four collection types, none selected at the start.
    QCOMPARE(tip->count(), 4);
    QCOMPARE(tip->itemText(1), QString("Kredi Kartı"));
    QCOMPARE(tip->currentIndex(), -1);

    // The checks run in this order: empty amount, then missing type, then an amount not above
    // zero; each failure moves focus to the field at fault.
    kaydet->click();
    QCOMPARE(m_d->sonMesaj(), QString("Tahsilat Miktarınız boş olamaz."));
    QTRY_VERIFY(tutar->hasFocus());
    tutar->setText("0");
    kaydet->click();
    // With "0" and no type, the type message comes first, so the type is checked before the
    // amount's value.
    QCOMPARE(m_d->sonMesaj(), QString("Lütfen Tahsilat Tipini Seçiniz."));
    QTRY_VERIFY(tip->hasFocus());
    tip->setCurrentIndex(3);
    kaydet->click();
    QCOMPARE(m_d->sonMesaj(), QString("Tahsilat Miktarınız \"0\" dan büyük olmalıdır."));
    QTRY_VERIFY(tutar->hasFocus());
    // None of the three failed presses booked anything, and each gave exactly one message.
    QCOMPARE(m_f->sayi("Finans"), 0);
    QCOMPARE(m_d->mesajlar().size(), 3);
}

void TestFinansEkrani::kayitYapilamazsa_data()
{
    QTest::addColumn<QString>("sql");     // run after the window has loaded the customer
    QTest::addColumn<QString>("tetik");   // or a write the engine refuses: the trigger's event
    QTest::addColumn<QString>("mesaj");   // what the single box says (contained)
    // The expected icon of that box, as an int of Diyaloglar::Simge.
    QTest::addColumn<int>("simge");
    // The customer went away meanwhile: a refusal with its own text (a warning, as the entry
    // checks' are), not a database error.
    QTest::newRow("müşteri yok") << QStringLiteral("DELETE FROM Musteriler") << QString() << QString::fromUtf8("Müşteri bulunamadı.")
                                 << int(Diyaloglar::Simge::Uyari);
    // A write the engine refuses: its reason as storage words it, in the error box.
    QTest::newRow("motor arızası") << QString() << QStringLiteral("BEFORE INSERT ON cariHareketleri")
                                   << QStringLiteral("disk dolu") << int(Diyaloglar::Simge::Hata);
}

void TestFinansEkrani::kayitYapilamazsa()
{
    QFETCH(QString, sql);
    QFETCH(QString, tetik);
    QFETCH(QString, mesaj);
    QFETCH(int, simge);
    const qint64 a = m_f->musteri("AAA", "05000000001", "100");
    auto *t = new TFormTahsilat3(db(), TFormTahsilat3::Secenekler{false});
    ikincilPencereAc(t, m_ana.get());
    t->anaModdaAc(a);
    QVERIFY(QTest::qWaitForWindowExposed(t));
    // Runs only after the window has loaded the customer, so the window still holds data that is
    // gone from the database.
    if (!sql.isEmpty())
        calistir(db(), sql);
    if (!tetik.isEmpty())
        test::bozukTetik(db(), QStringLiteral("t_dur"), tetik, QStringLiteral("disk dolu"));
    t->findChild<QLineEdit *>("tahsilatMiktari")->setText("40");
    t->findChild<QComboBox *>("TahsilatTipi")->setCurrentIndex(0);
    m_d->cevaplar.enqueue(true);   // a receipt question, should one come, is answered yes
    t->findChild<QPushButton *>("kaydet")->click();

    // One error box and no receipt question; nothing booked; the window stays for another try.
    QCOMPARE(m_d->kayitlar.size(), 1);
    QCOMPARE(m_d->kayitlar[0].tur, QString("mesaj"));
    QCOMPARE(int(m_d->kayitlar[0].simge), simge);
    QVERIFY2(m_d->sonMesaj().contains(mesaj), qPrintable(m_d->sonMesaj()));
    QCOMPARE(m_f->sayi("Finans"), 0);
    QVERIFY(t->isVisible());
    if (!tetik.isEmpty())
        test::bozukTetigiKaldir(db(), QStringLiteral("t_dur"));
}

void TestFinansEkrani::odemeDenetimleri()
{
    const qint64 a = m_f->musteri("AAA", "05000000001", "100");
    auto *o = new TFormOdeme3(db(), TFormOdeme3::Secenekler{false});
    ikincilPencereAc(o, m_ana.get());
    // The payment window runs its checks in the same order as the collection window.
    o->anaModdaAc(a);
    auto *kaydet = o->findChild<QPushButton *>("BitBtn1");
    kaydet->click();
    QCOMPARE(m_d->sonMesaj(), QString("Ödeme Miktarınız boş olamaz."));
    o->findChild<QLineEdit *>("odemeMiktari")->setText("0");
    kaydet->click();
    QCOMPARE(m_d->sonMesaj(), QString("Lütfen Ödeme Tipini Seçiniz."));
    o->findChild<QComboBox *>("TahsilatTipi")->setCurrentIndex(0);
    kaydet->click();
    QCOMPARE(m_d->sonMesaj(), QString("Ödeme Miktarınız \"0\" dan büyük olmalıdır."));
    QCOMPARE(m_f->sayi("Finans"), 0);
    // After the three refused presses, the balance is still 100.
    QCOMPARE(m_f->bakiye(a), tl("100"));
}

void TestFinansEkrani::anaPencereOdemeAlVeYap()
{
    const qint64 a = m_f->musteri("ALİ CAN", "05000000001", "300");
    // Places the customer on the sale screen, which hands it to the windows opened from there.
    QVERIFY(m_ana->musteriyiYerlestir(a, false));

    // Button9 opens the collection window for that customer; collecting 100 lowers 300 to 200.
    m_ana->findChild<QPushButton *>("Button9")->click();
    auto *t = acikPencere<TFormTahsilat3>();
    QVERIFY(t);
    QCOMPARE(t->mod(), TFormTahsilat3::Mod::Ana);
    QCOMPARE(t->musteriNo(), a);   // the sale screen's customer, handed over by the opener
    QCOMPARE(t->findChild<QLabel *>("Label5")->text(), QString("ALİ CAN"));
    QVERIFY(!m_ana->isEnabled());
    t->findChild<QLineEdit *>("tahsilatMiktari")->setText("100");
    t->findChild<QComboBox *>("TahsilatTipi")->setCurrentIndex(0);
    m_d->cevaplar.enqueue(false);
    t->findChild<QPushButton *>("kaydet")->click();
    bekle();
    QVERIFY(m_ana->isEnabled());
    QCOMPARE(m_f->bakiye(a), tl("200"));

    // Button8 opens the payment window, which shows the new balance of 200.
    m_ana->findChild<QPushButton *>("Button8")->click();
    auto *o = acikPencere<TFormOdeme3>();
    QVERIFY(o);
    QCOMPARE(o->mod(), TFormOdeme3::Mod::Ana);
    QCOMPARE(o->musteriNo(), a);
    QCOMPARE(o->findChild<QLabel *>("Label1")->text(), QString("200,00"));
    o->findChild<QPushButton *>("BitBtn3")->click();   // "KAPAT": nothing booked
    bekle();
    QVERIFY(m_ana->isEnabled());
    // Only the earlier collection is in Finans.
    QCOMPARE(m_f->sayi("Finans"), 1);

    // sButton6 opens the finance screen from the sale screen.
    m_ana->findChild<QPushButton *>("sButton6")->click();
    QVERIFY(acikPencere<TformAylikOdemeler3>());
}

QTEST_MAIN(TestFinansEkrani)
#include "tst_finans_ekrani.moc"
