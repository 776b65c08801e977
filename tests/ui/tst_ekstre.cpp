// The account statement window: its pickers, "Filtre", the totals, "Excel", opening a
// collection or payment, and cancelling one.
#include "services/money/odeme.h"
#include "services/money/tahsilat.h"
#include "storage/cari.h"
#include "storage/finans.h"
#include "storage/musteriler.h"
#include "storage/sorgu.h"
#include "support/cari_pencere.h"
#include "support/pencereler.h"
#include "support/testsupport.h"
#include "support/veritabani_destek.h"
#include "support/tiklama.h"
#include "support/xlsx_okuyucu.h"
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
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QDir>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using namespace kasa;
using kasa::test::tl;

namespace {
const QDateTime kSimdi(QDate(2024, 6, 30), QTime(16, 20, 0));

void bekle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

parahareketi::Girdi girdi(qint64 no, const char *tutar, const char *indirim = "", const char *not_ = "")
{
    parahareketi::Girdi g;
    g.musteriNo = no;
    g.tutar = QString::fromUtf8(tutar);
    g.tip = QStringLiteral("Nakit");
    g.indirim = QString::fromUtf8(indirim);
    g.aciklama = QString::fromUtf8(not_);
    return g;
}
} // namespace

class TestEkstre : public QObject, test::CariPencereleri {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void acilis();
    void filtre();
    void filtreReddeder();
    void ciftTiklama();
    void tahsilatDuzenlemedeSilinir();
    void ekstredenSil();
    void excel();
    void escapeKapatir();
    void escapeSatisEkranindanAcilincaKapatir();

private:
    TformAylikOdemeler3 *m_finans = nullptr;
    qint64 m_a = 0, m_b = 0;
    TFormCariHesapEkstresi3 *ekstreAc(qint64 no)
    {
        auto *g1 = m_finans->findChild<QTableView *>("DBGrid1");
        const int r = m_finans->musteriListesi()->bul("MusteriNo", no);
        g1->setCurrentIndex(g1->model()->index(r, 0));
        m_finans->BitBtn6Click();
        return acikPencere<TFormCariHesapEkstresi3>();
    }
};

void TestEkstre::init()
{
    ortamiKur(kSimdi);
    // Two customers of one name: each statement keeps to its own.
    m_a = m_f->musteri("SELİM ŞEN", "05001110000", "0");
    m_b = m_f->musteri("SELİM ŞEN", "05002220000", "0");
    m_f->siparis(m_a, "400", QDateTime(kSimdi.date().addDays(-45), QTime(9, 0)));
    m_f->siparis(m_a, "100", QDateTime(kSimdi.date().addDays(-30), QTime(9, 0)));
    m_f->siparis(m_b, "77", QDateTime(kSimdi.date().addDays(-1), QTime(9, 0)));
    m_saat->saat().set(QDateTime(kSimdi.date().addDays(-2), QTime(10, 0)));
    tahsilat::kaydet(db(), girdi(m_a, "150", "10", "peşin"));
    m_saat->saat().set(kSimdi);
    odeme::kaydet(db(), girdi(m_a, "20", "", "iade"));
    tahsilat::kaydet(db(), girdi(m_b, "7"));
    // Shown without waiting for it, unlike anaPencereyiAc(): when the sale screen is exposed
    // before the finance screen opens, Escape on the statement (escapeKapatir) closes nothing
    // in the offscreen test run.
    m_ana = std::make_unique<TMdiForm>(db(), TMdiForm::Secenekler{false, false});
    m_ana->show();
    m_finans = new TformAylikOdemeler3(db(), TformAylikOdemeler3::Secenekler{false});
    ikincilPencereAc(m_finans, m_ana.get());
}

void TestEkstre::cleanup()
{
    ortamiKaldir();
}

void TestEkstre::acilis()
{
    auto *e = ekstreAc(m_a);
    QVERIFY(e);
    QCOMPARE(m_finans->acikPencereler().ekstre.data(), e);
    QCOMPARE(e->windowTitle(), QString("Cari Hesap Ekstresi"));
    QCOMPARE(e->findChild<QLabel *>("Label2")->text(), QString("SELİM ŞEN"));
    auto *t1 = e->findChild<BosTarihSecici *>("tarih1");
    auto *t2 = e->findChild<BosTarihSecici *>("tarih2");
    QVERIFY(t1->bos() && t2->bos());
    QCOMPARE(t1->date(), kSimdi.date().addDays(-30));
    QCOMPARE(t2->date(), kSimdi.date());
    QVERIFY(t1->text().trimmed().isEmpty());
    // The whole account of this customer, newest day first.
    QCOMPARE(e->liste()->rowCount(), 4);
    QCOMPARE(e->liste()->hareketTipi(0), QString("Ödeme"));
    QCOMPARE(e->liste()->hareketTipi(3), QString("SATIŞ İŞLEM"));
    auto *grid = e->findChild<QTableView *>("DBGrid1");
    const QStringList basliklar{"Detaylı Tarih", "İşlem Tipi", "Açıklama", "Alınan(Borç)", "Verilen(Alacak)",
                                "İşlem Tutar", "Güncel Bakiye"};
    for (int c = 0; c < 7; ++c)
        QCOMPARE(grid->model()->headerData(c, Qt::Horizontal).toString(), basliklar[c]);
    // The footer carries the real totals.
    QCOMPARE(e->findChild<QLabel *>("Label6")->text(), QString("160,00"));
    QCOMPARE(e->findChild<QLabel *>("Label7")->text(), QString("20,00"));
    QCOMPARE(e->findChild<QLabel *>("Label9")->text(), QString("500,00"));
    QVERIFY(!m_finans->isEnabled());
    QVERIFY(!m_ana->isEnabled());
    // A click on a picker shows its date.
    QVERIFY(QTest::qWaitForWindowExposed(e));
    // A click on its text...
    QTest::mouseClick(t1->findChild<QLineEdit *>(), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(!t1->bos());
    QCOMPARE(t1->text(), kSimdi.date().addDays(-30).toString("dd.MM.yyyy"));
    // ... or on its arrow.
    QVERIFY(t2->bos());
    QTest::mouseClick(t2, Qt::LeftButton, {}, QPoint(t2->width() - 5, t2->height() / 2));
    QVERIFY(!t2->bos());
    QCOMPARE(t2->text(), kSimdi.date().toString("dd.MM.yyyy"));
}

void TestEkstre::filtre()
{
    auto *e = ekstreAc(m_a);
    e->findChild<QPushButton *>("BitBtn4")->click();   // the last 30 days, both ends included
    QCOMPARE(m_d->mesajlar(), QStringList());
    QCOMPARE(e->liste()->rowCount(), 3);
    QCOMPARE(e->liste()->hareketTipi(2), QString("SATIŞ İŞLEM"));
    QCOMPARE(e->findChild<QLabel *>("Label9")->text(), QString("100,00"));
    QCOMPARE(e->findChild<QLabel *>("Label6")->text(), QString("160,00"));
    for (int r = 0; r < e->liste()->rowCount(); ++r)
        QCOMPARE(e->liste()->alan(r, "MusteriNo").toString(), QString::number(m_a));
    e->findChild<BosTarihSecici *>("tarih1")->setDate(kSimdi.date());
    e->BitBtn4Click();
    QCOMPARE(e->liste()->rowCount(), 1);
    QCOMPARE(e->findChild<QLabel *>("Label9")->text(), QString("0,00"));
    QCOMPARE(e->findChild<QLabel *>("Label7")->text(), QString("20,00"));
}

void TestEkstre::filtreReddeder()
{
    auto *e = ekstreAc(m_a);
    QVERIFY(QTest::qWaitForWindowActive(e));
    auto *t1 = e->findChild<BosTarihSecici *>("tarih1");
    auto *t2 = e->findChild<BosTarihSecici *>("tarih2");
    t1->setDate(kSimdi.date().addDays(2));
    e->BitBtn4Click();
    QCOMPARE(m_d->sonMesaj(), QString("Başlangıç Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip tekrar deneyiniz."));
    QTRY_VERIFY(t1->hasFocus());
    t1->setDate(kSimdi.date());
    t2->setDate(kSimdi.date().addDays(-1));
    e->BitBtn4Click();
    QCOMPARE(m_d->sonMesaj(), QString("Başlangıç Tarihi Bitiş tarihinden sonra olamaz. Lütfen düzeltip tekrar deneyiniz ."));
    QTRY_VERIFY(t2->hasFocus());
    QCOMPARE(e->liste()->rowCount(), 4);   // nothing changed

    // A date range with nothing in it, then "Filtre" again: the list shows no row.
    t1->setDate(kSimdi.date().addDays(-10));
    t2->setDate(kSimdi.date().addDays(-9));
    e->BitBtn4Click();
    QCOMPARE(e->liste()->rowCount(), 0);
    e->BitBtn4Click();
    QCOMPARE(m_d->sonMesaj(), QString("Şimdiye Kadar hiç tahsilat veya ödeme yapılmamış."));
}

void TestEkstre::ciftTiklama()
{
    auto *e = ekstreAc(m_a);
    auto *grid = e->findChild<QTableView *>("DBGrid1");
    auto ciftTikla = [&](int r) {
        grid->setCurrentIndex(grid->model()->index(r, 0));
        test::ciftTikla(grid, grid->model()->index(r, 0));
    };
    ciftTikla(3);   // a sale
    QCOMPARE(m_d->sonMesaj(), QString("Hareket Tipi, Tahislat veya Ödeme olanlarda düzenleme yapılabilmektedir."));

    ciftTikla(0);   // a payment: a new payment for this customer
    auto *o = acikPencere<TFormOdeme3>();
    QVERIFY(o);
    QCOMPARE(m_finans->acikPencereler().odeme.data(), o);
    QCOMPARE(o->mod(), TFormOdeme3::Mod::Finans);
    QCOMPARE(o->musteriNo(), m_a);
    o->findChild<QLineEdit *>("odemeMiktari")->setText("5");
    o->findChild<QComboBox *>("TahsilatTipi")->setCurrentIndex(0);
    m_d->cevaplar.enqueue(false);
    o->findChild<QPushButton *>("BitBtn1")->click();
    bekle();
    QCOMPARE(e->liste()->rowCount(), 5);   // the statement shows it
    QCOMPARE(m_f->sayi("Finans"), 4);
    QCOMPARE(m_finans->findChild<QLabel *>("lBorc")->text(), m_f->bakiye(m_a).toCurrency());

    grid->setCurrentIndex(grid->model()->index(2, 0));
    QCOMPARE(e->liste()->hareketTipi(2), QString("Tahsilat"));
    ciftTikla(2);
    auto *t = acikPencere<TFormTahsilat3>();
    QVERIFY(t);
    QCOMPARE(m_finans->acikPencereler().tahsilat.data(), t);
    QVERIFY(!e->isEnabled());
    QCOMPARE(t->mod(), TFormTahsilat3::Mod::Duzenleme);
    QCOMPARE(t->findChild<QLineEdit *>("tahsilatMiktari")->text(), QString("150"));
    QCOMPARE(t->findChild<QLineEdit *>("Edit1")->text(), QString("10"));
    QCOMPARE(t->findChild<QPlainTextEdit *>("Aciklama")->toPlainText(), QString("peşin"));
    QCOMPARE(t->findChild<QComboBox *>("TahsilatTipi")->currentText(), QString("Nakit"));
    QVERIFY(t->findChild<QPushButton *>("BitBtn2")->isVisible());
    QVERIFY(!t->findChild<QPushButton *>("kaydet")->isVisible());   // not offered here
    QVERIFY(t->findChild<QLabel *>("Label5")->text().isEmpty());
    t->close();
    bekle();
    QVERIFY(e->isEnabled());
    QVERIFY(!m_finans->acikPencereler().tahsilat);
}

void TestEkstre::tahsilatDuzenlemedeSilinir()
{
    const Money once = m_f->bakiye(m_a);
    auto *e = ekstreAc(m_a);
    QPointer<TFormCariHesapEkstresi3> ep(e);
    auto *grid = e->findChild<QTableView *>("DBGrid1");
    grid->setCurrentIndex(grid->model()->index(1, 0));   // the collection of 150 + 10
    e->gridCiftTik();
    auto *t = acikPencere<TFormTahsilat3>();
    QVERIFY(t);
    // Numbers typed over the fields do not change what is given back.
    t->findChild<QLineEdit *>("tahsilatMiktari")->setText("99999");
    t->findChild<QLineEdit *>("Edit1")->setText("1");
    m_d->cevaplar.enqueue(false);
    t->findChild<QPushButton *>("BitBtn2")->click();
    QCOMPARE(m_d->kayitlar.last().baslik, QString("Cari Hesap Ekstresi"));
    QCOMPARE(m_f->bakiye(m_a), once);   // No: nothing
    m_d->cevaplar.enqueue(true);
    t->findChild<QPushButton *>("BitBtn2")->click();
    QCOMPARE(m_d->sonMesaj(), QString("Silme İşleminiz Başarılı Bir Şekilde Gerçekleştirilmiştir"));
    QCOMPARE(m_f->bakiye(m_a), once + tl("160"));
    QCOMPARE(m_f->sayi("Finans"), 2);
    QCOMPARE(m_f->deger("SELECT count(*) FROM cariHareketleri WHERE HareketTipi = 'Tahsilat' AND MusteriNo = ?",
                        {QString::number(m_a)}).toInt(), 0);
    QCoreApplication::processEvents();
    bekle();
    bekle();
    QVERIFY(!acikPencere<TFormTahsilat3>());
    QVERIFY(!ep);   // the statement closes too
    QVERIFY(!m_finans->acikPencereler().ekstre);
    // The finance screen keeps to this customer, with its new balance.
    QCOMPARE(m_finans->musteriListesi()->rowCount(), 1);
    QCOMPARE(m_finans->seciliMusteriNo(), m_a);
    QCOMPARE(m_finans->findChild<QLabel *>("lBorc")->text(), (once + tl("160")).toCurrency());
    QVERIFY(m_finans->isEnabled());
}

void TestEkstre::ekstredenSil()
{
    const Money once = m_f->bakiye(m_a);
    auto *e = ekstreAc(m_a);
    auto *grid = e->findChild<QTableView *>("DBGrid1");
    auto *s1 = e->findChild<QAction *>("S1");
    QCOMPARE(s1->text(), QString("Sil"));
    grid->setCurrentIndex(grid->model()->index(3, 0));   // a sale
    s1->trigger();
    QCOMPARE(m_d->sonMesaj(), QString("Hareket Tipi sadece Tahsilat ve Ödeme olanları silebilirsiniz."));
    QCOMPARE(m_f->sayi("cariHareketleri"), 6);

    grid->setCurrentIndex(grid->model()->index(0, 0));   // the payment of 20
    m_d->cevaplar.enqueue(false);
    s1->trigger();
    QCOMPARE(m_d->kayitlar.last().tur, QString("soru"));
    QCOMPARE(m_d->kayitlar.last().baslik, QString("Cari Hesap Ekstresi"));
    QCOMPARE(m_f->sayi("cariHareketleri"), 6);
    m_d->cevaplar.enqueue(true);
    s1->trigger();
    QCOMPARE(m_d->sonMesaj(), QString("Silme İşleminiz Başarılı Bir Şekilde Gerçekleştirilmiştir"));
    QCOMPARE(m_f->bakiye(m_a), once - tl("20"));
    QCOMPARE(e->liste()->rowCount(), 3);
    QCOMPARE(e->findChild<QLabel *>("Label7")->text(), QString("0,00"));
    QVERIFY(m_f->deger("SELECT Aciklama FROM Finans WHERE OdemeMiktari IS NOT NULL").toString()
                .startsWith("30.06.2024 16:20 Tarihinde iptal edilmiştir. iade"));
    // The finance screen shows the balance as it is now.
    QCOMPARE(m_finans->findChild<QLabel *>("lBorc")->text(), (once - tl("20")).toCurrency());
    QCOMPARE(m_f->bakiye(m_b), tl("70"));   // the other customer of the same name is untouched
}

void TestEkstre::excel()
{
    // The workbooks go to the documents folder: a home of the test's own.
    QTemporaryDir ev;
    const QByteArray eskiEv = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(ev.path()));
    const auto geriAl = qScopeGuard([&] { qputenv("HOME", eskiEv); });
    QVERIFY(TFormExcelSec::hedefKlasor().startsWith(ev.path()));
    auto *e = ekstreAc(m_a);
    m_d->dosyaAcSonucu = true;
    e->findChild<QPushButton *>("BitBtn3")->click();
    QCOMPARE(m_d->mesajlar(), QStringList());
    QCOMPARE(m_d->kayitlar.size(), 1);
    QCOMPARE(m_d->kayitlar[0].tur, QString("dosyaAc"));
    const QString yol = m_d->kayitlar[0].metin;
    QCOMPARE(yol, QDir(TFormExcelSec::hedefKlasor())
                      .filePath(QString("Cari Hesap Ekstresi %1 30.06.2024 16.20.00.xlsx").arg(m_a)));
    const test::XlsxSayfa s = test::xlsxOku(yol);
    QVERIFY2(s.ok, qPrintable(s.hata));
    QCOMPARE(s.sonSatir(), 8);   // four movements in rows 4..7, totals in row 8
    QCOMPARE(s["D8"].toString(), QString("TOPLAM :"));
    QCOMPARE(s["E8"].toDouble(), 160.0);
    QCOMPARE(s["G8"].toDouble(), 500.0);

    // Filtered: the workbook holds what the list shows.
    e->BitBtn4Click();
    m_d->temizle();
    e->BitBtn3Click();
    const test::XlsxSayfa f = test::xlsxOku(m_d->kayitlar.value(0).metin);
    QCOMPARE(f.sonSatir(), 7);
    QVERIFY(m_d->kayitlar.value(0).metin.endsWith(" (2).xlsx"));   // the first one is kept

    // No spreadsheet program to open it with: said so.
    m_d->temizle();
    m_d->dosyaAcSonucu = false;
    e->BitBtn3Click();
    QVERIFY(m_d->sonMesaj().startsWith("Excel dosyası kaydedildi ancak açılamadı: "));

    // An empty list is refused.
    e->findChild<BosTarihSecici *>("tarih1")->setDate(kSimdi.date().addDays(-10));
    e->findChild<BosTarihSecici *>("tarih2")->setDate(kSimdi.date().addDays(-9));
    e->BitBtn4Click();
    m_d->temizle();
    e->BitBtn3Click();
    QCOMPARE(m_d->mesajlar(), QStringList{"Lütfen Önce Veri Ekleyiniz."});
    QCOMPARE(m_d->kayitlar.size(), 1);
}

void TestEkstre::escapeKapatir()
{
    auto *e = ekstreAc(m_b);
    QVERIFY(QTest::qWaitForWindowActive(e));
    QPointer<TFormCariHesapEkstresi3> p(e);
    QTest::keyClick(e->findChild<QTableView *>("DBGrid1"), Qt::Key_Escape);
    bekle();
    QVERIFY(!p);
    QVERIFY(!m_finans->acikPencereler().ekstre);
    QVERIFY(m_finans->isEnabled());
}

void TestEkstre::escapeSatisEkranindanAcilincaKapatir()
{
    // The way a user gets there: the sale screen shown first, "CARİ MÜŞTERİ", then
    // "Cari Ekstre" on the finance screen.
    m_finans->close();
    bekle();
    QVERIFY(QTest::qWaitForWindowExposed(m_ana.get()));
    QVERIFY(m_ana->isEnabled());
    m_ana->findChild<QPushButton *>("sButton6")->click();
    m_finans = acikPencere<TformAylikOdemeler3>();
    QVERIFY(m_finans);
    QVERIFY(QTest::qWaitForWindowExposed(m_finans));
    auto *e = ekstreAc(m_a);
    QVERIFY(e);
    QPointer<TFormCariHesapEkstresi3> p(e);
    QPointer<TformAylikOdemeler3> f(m_finans);
    // The finance screen, disabled behind the statement, may be activated again (here the
    // platform does so after the statement was shown; on a desktop a click on it does): the
    // statement takes the activation back, so that the keys reach it.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(e));
    m_finans->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(e));

    // Escape on the statement closes the statement only; the finance screen takes the keys again
    // and its own Escape closes it.
    QTest::keyClick(e->findChild<QTableView *>("DBGrid1"), Qt::Key_Escape);
    bekle();
    QVERIFY(!p);
    QVERIFY(f);
    QVERIFY(m_finans->isEnabled());
    QVERIFY(!m_ana->isEnabled());
    QVERIFY(QTest::qWaitForWindowActive(m_finans));
    QTest::keyClick(m_finans, Qt::Key_Escape);
    bekle();
    QVERIFY(!f);
    QVERIFY(m_ana->isEnabled());
    m_finans = nullptr;
}

QTEST_MAIN(TestEkstre)
#include "tst_ekstre.moc"
