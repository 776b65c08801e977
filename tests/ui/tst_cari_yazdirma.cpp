// What the customer windows print: collection and payment receipts through YEDEK_1, the
// statement, the collection-payment report, the customer balance list and the reprinted
// order receipt.
#include "core/ayarlar.h"
#include "report/yazici.h"
#include "services/money/odeme.h"
#include "services/money/tahsilat.h"
#include "storage/cari.h"
#include "storage/musteriler.h"
#include "storage/satis_fisi.h"
#include "storage/sorgu.h"
#include "support/cari_pencere.h"
#include "support/pencereler.h"
#include "support/testsupport.h"
#include "support/veritabani_destek.h"
#include "ui/customers/TFormCariHesapEkstresi3.h"
#include "ui/customers/TformAylikOdemeler3.h"
#include "ui/customers/cari_ortak.h"
#include "ui/customers/cari_yazici.h"
#include "ui/money/TFormOdeme3.h"
#include "ui/money/TFormTahsilat3.h"
#include "ui/pencere.h"
#include "ui/sale/TMdiForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace kasa;
using kasa::rapor::YaziciKaydi;
using kasa::test::tl;

namespace {
// A fixed moment handed to ortamiKur in init; every order date and picker date in the tests below
// is an offset from it, so the cases keep the same relation to the test's "now" whenever the suite
// runs.
const QDateTime kSimdi(QDate(2024, 9, 10), QTime(8, 30, 0));

// Looks for the piece as a substring of any printed text line, returning at the first hit, so a
// check passes whichever line carries the text and whatever else shares that line; an empty list
// gives false, while an empty piece matches any line.
bool iceriyor(const QStringList &metinler, const QString &parca)
{
    for (const QString &m : metinler)
        if (m.contains(parca))
            return true;
    return false;
}
} // namespace

// Each private slot runs between init and cleanup, so every case starts from a fresh environment
// from ortamiKur and a fresh recording printer whose kayitlar list holds only that case's print
// jobs.
class TestCariYazdirma : public QObject, test::CariPencereleri {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void tahsilatDekontu();
    void odemeDekontuVeYaziciHatasi();
    void ekstreRaporla();
    void tahsilatOdemeRaporu();
    void gecmisSatisFisi();
    void anaPencereRaporlari();

private:
    // Owned here and registered with cariYaziciKur in init; the tests read its kayitlar, and set
    // zorunluHata or onizlemede on it to make a job fail or to run code while a preview is shown.
    std::unique_ptr<rapor::KayitYazici> m_yazici;
    TformAylikOdemeler3 *finans()
    {
        // Opens the finance window as a secondary window over the main window; the statement, the
        // collection-payment report and the reprinted receipt are all reached from it.
        auto *w = new TformAylikOdemeler3(db(), TformAylikOdemeler3::Secenekler{false});
        ikincilPencereAc(w, m_ana.get());
        return w;
    }
};

void TestCariYazdirma::init()
{
    ortamiKur(kSimdi);
    // The printer must exist and be registered before any window is opened, because the windows
    // opened later print through it.
    m_yazici = std::make_unique<rapor::KayitYazici>();
    cariYaziciKur(m_yazici.get());
    // The producer name and telephone set here are what the receipts print; tahsilatDekontu looks
    // for "KARADENİZ FINDIK" in them.
    calistir(db(), "UPDATE Ureticiler SET UreticiAdi = 'KARADENİZ FINDIK', TelefonNumarasi = '04621234567' WHERE UreticiNo = 1");
    anaPencereyiAc();
}

void TestCariYazdirma::cleanup()
{
    ortamiKaldir();
    // Unregistered before the reset below, so no pointer to the freed printer stays registered
    // between cases.
    cariYaziciKur(nullptr);
    m_yazici.reset();
}

void TestCariYazdirma::tahsilatDekontu()
{
    // The receipt printer name saved in the settings; each job is expected to carry it in its
    // yazici field.
    AyarDeposu::yazMetin(Ayar::FisYazicisi, "Termal 80");
    // The customer starts with a balance of 1000, which the first pass reports as the balance
    // before its collection.
    const qint64 no = m_f->musteri("MERYEM ACAR", "05001112233", "1000");
    // Two passes on the same customer: the first with a discount of 10, the second without. After
    // the first, 1000 − 150 − 10 = 840, which is why the second pass reports 840.
    for (bool indirimli : {true, false}) {
        // Cleared on each pass so the count of 1 below refers to this pass's job alone.
        m_yazici->kayitlar.clear();
        auto *t = new TFormTahsilat3(db(), TFormTahsilat3::Secenekler{false});
        ikincilPencereAc(t, m_ana.get());
        t->anaModdaAc(no);
        t->findChild<QLineEdit *>("tahsilatMiktari")->setText("150");
        // Index 1 is the type the receipt prints as "Kredi Kartı".
        t->findChild<QComboBox *>("TahsilatTipi")->setCurrentIndex(1);
        t->findChild<QLineEdit *>("Edit1")->setText(indirimli ? "10" : "");
        // The queued answer is the yes to the print question; the declined case at the end shows
        // that a no prints nothing.
        m_d->cevaplar.enqueue(true);
        t->findChild<QPushButton *>("kaydet")->click();
        QCOMPARE(m_yazici->kayitlar.size(), 1);
        const YaziciKaydi &k = m_yazici->kayitlar.first();
        QCOMPARE(k.islem, YaziciKaydi::Islem::Yazdir);
        QCOMPARE(k.belge, QString("frxTAHSILAT"));
        QCOMPARE(k.yazici, QString("Termal 80"));
        QCOMPARE(k.kopya, 1);
        QVERIFY2(k.hatalar.isEmpty(), qPrintable(k.hatalar.join('\n')));
        // The largest FinansNo is the row that was just saved, and the receipt prints it as its
        // document code.
        const qint64 finansNo = m_f->deger("SELECT max(FinansNo) FROM Finans").toLongLong();
        QVERIFY(iceriyor(k.metinler, "TAHSİLAT DEKONTU"));
        QVERIFY(iceriyor(k.metinler, "KARADENİZ FINDIK"));
        QVERIFY(iceriyor(k.metinler, "Belge Kodu : " + QString::number(finansNo)));
        QVERIFY(iceriyor(k.metinler, "Cari No : " + QString::number(no)));
        QVERIFY(iceriyor(k.metinler, "MERYEM ACAR"));
        QVERIFY(iceriyor(k.metinler, "Tahsilat Tipi : Kredi Kartı"));
        QVERIFY(iceriyor(k.metinler, "TAHSİLAT TUTAR : 150,00"));
        // The balance before this collection.
        QVERIFY(iceriyor(k.metinler, indirimli ? "GÜNCEL BAKİYE : 1.000,00" : "GÜNCEL BAKİYE : 840,00"));
        QCOMPARE(iceriyor(k.metinler, "İNDİRİM : 10"), indirimli);
        QCOMPARE(m_f->sayi("YEDEK_1"), 0);   // emptied again
        // Runs the pending deferred deletions so this pass's form is destroyed before the next
        // form is built.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // No printer named: the layout's own.
    AyarDeposu::yazMetin(Ayar::FisYazicisi, "");
    m_yazici->kayitlar.clear();
    auto *t = new TFormTahsilat3(db(), TFormTahsilat3::Secenekler{false});
    ikincilPencereAc(t, m_ana.get());
    t->anaModdaAc(no);
    t->findChild<QLineEdit *>("tahsilatMiktari")->setText("1");
    t->findChild<QComboBox *>("TahsilatTipi")->setCurrentIndex(0);
    m_d->cevaplar.enqueue(true);
    t->findChild<QPushButton *>("kaydet")->click();
    QCOMPARE(m_yazici->kayitlar.size(), 1);
    // With no printer named in the settings the job carries an empty printer name.
    QCOMPARE(m_yazici->kayitlar.first().yazici, QString());
    // Declining the question keeps the collection and prints nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_yazici->kayitlar.clear();
    t = new TFormTahsilat3(db(), TFormTahsilat3::Secenekler{false});
    ikincilPencereAc(t, m_ana.get());
    t->anaModdaAc(no);
    t->findChild<QLineEdit *>("tahsilatMiktari")->setText("1");
    t->findChild<QComboBox *>("TahsilatTipi")->setCurrentIndex(0);
    m_d->cevaplar.enqueue(false);
    t->findChild<QPushButton *>("kaydet")->click();
    QCOMPARE(m_yazici->kayitlar.size(), 0);
    // Four Finans rows: two from the loop, one from the no-printer case and one from the declined
    // case, so declining still books the collection.
    QCOMPARE(m_f->sayi("Finans"), 4);
}

void TestCariYazdirma::odemeDekontuVeYaziciHatasi()
{
    // A customer with a balance of 50, which the payment receipt prints as the balance before the
    // payment.
    const qint64 no = m_f->musteri("AAA", "05001112233", "50");
    auto *o = new TFormOdeme3(db(), TFormOdeme3::Secenekler{false});
    ikincilPencereAc(o, m_ana.get());
    o->anaModdaAc(no);
    o->findChild<QLineEdit *>("odemeMiktari")->setText("200");
    o->findChild<QComboBox *>("TahsilatTipi")->setCurrentIndex(0);
    // Makes the recording printer fail with this text; the job is still recorded, with the failure
    // shown in the dialog.
    m_yazici->zorunluHata = "Yazıcı kağıtsız";
    m_d->cevaplar.enqueue(true);
    o->findChild<QPushButton *>("BitBtn1")->click();
    QCOMPARE(m_yazici->kayitlar.size(), 1);
    const YaziciKaydi &k = m_yazici->kayitlar.first();
    QCOMPARE(k.belge, QString("frxODEME"));
    QVERIFY(iceriyor(k.metinler, "ÖDEME DEKONTU"));
    QVERIFY(iceriyor(k.metinler, "TAHSİLAT TUTAR : 200,00"));
    QVERIFY(iceriyor(k.metinler, "GÜNCEL BAKİYE : 50,00"));
    // No discount field is filled in on the payment form, so no discount line is printed.
    QVERIFY(!iceriyor(k.metinler, "İNDİRİM"));
    // The failure is said; the payment stays booked and the buffer empty.
    QCOMPARE(m_d->sonMesaj(), QString("Yazıcı kağıtsız"));
    // 50 + 200 = 250: the payment raises the customer's balance.
    QCOMPARE(m_f->bakiye(no), tl("250"));
    QCOMPARE(m_f->sayi("YEDEK_1"), 0);
}

void TestCariYazdirma::ekstreRaporla()
{
    // Two customers with the same name but different telephones; the 9999 order of the second must
    // not appear on the first one's statement.
    const qint64 a = m_f->musteri("ORHAN GÜL", "05001110000", "0");
    const qint64 b = m_f->musteri("ORHAN GÜL", "05002220000", "0");
    // Sixty days back, so it falls outside the range tested further down while the three-day-old
    // order stays inside it.
    m_f->siparis(a, "300", QDateTime(kSimdi.date().addDays(-60), QTime(9, 0)));
    m_f->siparis(a, "45,5", QDateTime(kSimdi.date().addDays(-3), QTime(9, 0)));
    m_f->siparis(b, "9999", QDateTime(kSimdi.date().addDays(-3), QTime(9, 0)));
    tahsilat::kaydet(db(), {a, "100", "Nakit", "", "", "", ""});
    auto *w = finans();
    // Opens the statement window for the customer; acikPencere then finds it among the open
    // windows.
    w->BitBtn6Click();
    auto *e = acikPencere<TFormCariHesapEkstresi3>();
    QVERIFY(e);

    e->BitBtn1Click();   // both pickers untouched: the whole account
    QCOMPARE(m_yazici->kayitlar.size(), 1);
    YaziciKaydi k = m_yazici->kayitlar.last();
    // The statement is previewed, not sent straight to the printer.
    QCOMPARE(k.islem, YaziciKaydi::Islem::Onizle);
    QCOMPARE(k.belge, QString("frxCariHesapEkstresi"));
    QVERIFY2(k.hatalar.isEmpty(), qPrintable(k.hatalar.join('\n')));
    QVERIFY(iceriyor(k.metinler, "CARİ/MÜŞTERİ HESAP EKSTRESİ"));
    QVERIFY(iceriyor(k.metinler, "ORHAN GÜL"));
    QVERIFY(iceriyor(k.metinler, "300,00"));
    QVERIFY(iceriyor(k.metinler, "45,50"));
    QVERIFY(!iceriyor(k.metinler, "9.999,00"));   // the other customer of the same name
    // 300 + 45,5 = 345,50.
    QVERIFY(iceriyor(k.metinler, "345,50"));      // the sum of the sale amounts

    // One picker clicked: refused.
    auto *t1 = e->findChild<BosTarihSecici *>("tarih1");
    auto *t2 = e->findChild<BosTarihSecici *>("tarih2");
    // Only the start picker is filled, which the window refuses, so no second job is recorded.
    t1->doldur();
    e->BitBtn1Click();
    QCOMPARE(m_d->sonMesaj(), QString("Başlangıç Tarihi seçtikten sonra Bitiş Tarihi Boş Olamaz"));
    QCOMPARE(m_yazici->kayitlar.size(), 1);
    // Both: the range.
    t2->doldur();
    e->BitBtn1Click();
    QCOMPARE(m_yazici->kayitlar.size(), 2);
    k = m_yazici->kayitlar.last();
    QVERIFY(!iceriyor(k.metinler, "300,00"));
    QVERIFY(iceriyor(k.metinler, "45,50"));
    // A future start: the date check.
    t1->setDate(kSimdi.date().addDays(5));
    e->BitBtn1Click();
    QCOMPARE(m_d->sonMesaj(), QString("Başlangıç Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip tekrar deneyiniz."));
    QCOMPARE(m_yazici->kayitlar.size(), 2);
}

void TestCariYazdirma::tahsilatOdemeRaporu()
{
    // Again two customers sharing one name; only a has a starting balance of 500.
    const qint64 a = m_f->musteri("NURAN SU", "05001110000", "500");
    const qint64 b = m_f->musteri("NURAN SU", "05002220000", "0");
    auto *w = finans();
    // With no Finans rows yet the report is refused with a message naming the customer, and
    // nothing is printed.
    w->BitBtn7Click();   // no collection or payment yet
    QCOMPARE(m_d->sonMesaj(), QString("Ödeme/Tahsilat NURAN SU için veri bulunmamaktadır. "));
    QCOMPARE(m_yazici->kayitlar.size(), 0);

    // For a: a collection of 120 with a discount of 5 and a payment of 30; the 777 payment belongs
    // to b.
    tahsilat::kaydet(db(), {a, "120", "Nakit", "5", "x", "", ""});
    odeme::kaydet(db(), {a, "30", "Diğer", "", "y", "", ""});
    odeme::kaydet(db(), {b, "777", "Diğer", "", "z", "", ""});
    auto *g1 = w->findChild<QTableView *>("DBGrid1");
    // Selects a's row in DBGrid1 through the row index that musteriListesi()->bul returns for a's
    // number.
    g1->setCurrentIndex(g1->model()->index(w->musteriListesi()->bul("MusteriNo", a), 0));
    w->BitBtn7Click();
    QCOMPARE(m_yazici->kayitlar.size(), 1);
    const YaziciKaydi &k = m_yazici->kayitlar.last();
    QCOMPARE(k.belge, QString("frxCariFinans"));
    QVERIFY2(k.hatalar.isEmpty(), qPrintable(k.hatalar.join('\n')));
    QVERIFY(iceriyor(k.metinler, "CARİ/MÜŞTERİ TAHSİLAT-ÖDEME RAPORU"));
    QVERIFY(iceriyor(k.metinler, "NURAN SU"));
    QVERIFY(iceriyor(k.metinler, "120,00"));
    QVERIFY(!iceriyor(k.metinler, "777,00"));   // matched by number, not by the shared name
    // 30 − 120 = −90; the discount of 5 does not enter this figure.
    QVERIFY(iceriyor(k.metinler, "-90,00"));    // payments minus collections
}

void TestCariYazdirma::gecmisSatisFisi()
{
    const qint64 a = m_f->musteri("KENAN AY", "05001110000", "0");
    // One order line of 3 × 60 = 180, matching the order total, with the note "ÇUVALLI" that the
    // receipt must show.
    const qint64 hizmet = m_f->siparis(a, "180", QDateTime(kSimdi.date().addDays(-1), QTime(15, 5)),
                                       {{"KIRMA", "3", "60"}}, "ÇUVALLI");
    // The collection becomes the newest row in DBGrid2, so row 0 is the collection and row 1 the
    // order.
    tahsilat::kaydet(db(), {a, "80", "Nakit", "", "", "", ""});
    auto *w = finans();
    auto *g2 = w->findChild<QTableView *>("DBGrid2");
    auto *f1 = w->findChild<QAction *>("F1");
    QCOMPARE(f1->text(), QString("Fiş Detayı Göster"));

    g2->setCurrentIndex(g2->model()->index(0, 0));   // the collection (newest)
    f1->trigger();
    QCOMPARE(m_d->sonMesaj(), QString("Sadece İŞLEM Hareketlerin Fiş Detayı Mevcuttur.."));
    g2->setCurrentIndex(g2->model()->index(1, 0));
    // A row in gecici_uretim_hizmet counts as an unfinished open sale; F1 refuses while it is
    // there, and the row is deleted straight after.
    calistir(db(), "INSERT INTO gecici_uretim_hizmet (IslemAdi, miktar, fiyat, tutar) VALUES ('AÇIK', 10000, 10000, 10000)");
    f1->trigger();
    QCOMPARE(m_d->sonMesaj(), QString("Lütfen Önce Açık İşleminizi tamamlayınız ya da iptal ediniz."));
    calistir(db(), "DELETE FROM gecici_uretim_hizmet");
    QCOMPARE(m_yazici->kayitlar.size(), 0);

    qint64 sepetteIken = -1;
    // Runs while the preview is shown and records the basket line count at that moment; the checks
    // below show that the basket and the temporary tables are empty again afterwards.
    m_yazici->onizlemede = [&](rapor::Rapor &) { sepetteIken = satisfisi::sepetSatirSayisi(db()); };
    f1->trigger();
    QCOMPARE(m_yazici->kayitlar.size(), 1);
    const YaziciKaydi &k = m_yazici->kayitlar.last();
    QCOMPARE(k.belge, QString("frxUretimHizmetFormu"));
    QVERIFY2(k.hatalar.isEmpty(), qPrintable(k.hatalar.join('\n')));
    QVERIFY(iceriyor(k.metinler, "KENAN AY"));
    QVERIFY(iceriyor(k.metinler, QString::number(hizmet)));
    QVERIFY(iceriyor(k.metinler, "ÇUVALLI"));
    QVERIFY(iceriyor(k.metinler, "180,00"));
    QCOMPARE(sepetteIken, 1);   // the order's lines were in the basket while it was shown
    QCOMPARE(m_f->sayi("Tablo3"), 0);
    QCOMPARE(m_f->sayi("gecici_uretim_hizmet"), 0);

    // A template named in the settings that cannot be read is said, and the built-in layout shows.
    AyarDeposu::yazMetin(Ayar::FisTasarim2, "../baska.fr3");
    // Clears the earlier messages so the count of 1 below holds only the template message.
    m_d->temizle();
    f1->trigger();
    QCOMPARE(m_d->mesajlar().size(), 1);
    QCOMPARE(m_yazici->kayitlar.size(), 2);
}

void TestCariYazdirma::anaPencereRaporlari()
{
    const qint64 a = m_f->musteri("BİRİNCİ", "05001110000", "1500,25");
    m_f->musteri("İKİNCİ", "05002220000", "-500");
    // Raises a's balance from 1.500,25 to 1.520,25, which the total checked below depends on.
    m_f->siparis(a, "20", kSimdi);
    // Button6 and MenuItem6 both print the customer balance list.
    m_ana->findChild<QPushButton *>("Button6")->click();
    QCOMPARE(m_yazici->kayitlar.size(), 1);
    YaziciKaydi k = m_yazici->kayitlar.last();
    QCOMPARE(k.belge, QString("frxReportMusteriler"));
    QVERIFY2(k.hatalar.isEmpty(), qPrintable(k.hatalar.join('\n')));
    QVERIFY(iceriyor(k.metinler, "BİRİNCİ"));
    QVERIFY(iceriyor(k.metinler, "İKİNCİ"));
    QVERIFY(iceriyor(k.metinler, "1.020,25"));   // 1.520,25 - 500
    m_ana->findChild<QAction *>("MenuItem6")->trigger();
    QCOMPARE(m_yazici->kayitlar.size(), 2);
    QCOMPARE(m_yazici->kayitlar.last().belge, QString("frxReportMusteriler"));

    // "Detaylı Ekstre" after the customer check.
    QVERIFY(m_ana->musteriyiYerlestir(a, false));
    m_ana->findChild<QPushButton *>("Button5")->click();
    QCOMPARE(m_yazici->kayitlar.size(), 3);
    k = m_yazici->kayitlar.last();
    QCOMPARE(k.belge, QString("frxCariHesapEkstresi"));
    QVERIFY(iceriyor(k.metinler, "20,00"));
    // The main window is enabled again after the report.
    QVERIFY(m_ana->isEnabled());
}

QTEST_MAIN(TestCariYazdirma)
#include "tst_cari_yazdirma.moc"
