// The order receipts of the sale screen: printed or previewed per the settings after "Kaydet",
// and "Son Fişi Yazdır".
#include "core/ayarlar.h"
#include "report/rapor.h"
#include "report/yazici.h"
#include "report/yerlesik.h"
#include "storage/katalog.h"
#include "storage/sorgu.h"
#include "support/testsupport.h"
#include "ui/sale/TMdiForm.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kasa;
using Islem = rapor::YaziciKaydi::Islem;

namespace {

struct Ekran {
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    // The clock is fixed at 9 March 2026 16:45. This time comes back in the buffer row as
    // "09.03.2026 16:45" in yazdirVeKopya.
    test::SabitSaat saat{QDateTime(QDate(2026, 3, 9), QTime(16, 45))};
    rapor::KayitYazici yazici;
    std::unique_ptr<TMdiForm> f;

    Ekran()
    {
        // Producer 1 gets this name and address so the printed texts can be searched for
        // "KARADENİZ FINDIK" and "GİRESUN".
        calistir(vt.db(), "UPDATE Ureticiler SET UreticiAdi = 'KARADENİZ FINDIK', Adres = 'GİRESUN' WHERE UreticiNo = 1");
        // YIKAMA is the one catalogue item, priced at 600 units. kaydet adds it twice, which gives
        // the total 1.200,00 the tests look for.
        katalog::ekle(vt.db(), "YIKAMA", 1, Money::fromUnits(600), Money::fromUnits(1));
    }
    void ac()
    {
        // The recording printer is attached right after the form is built. From then on every
        // print and preview the form makes lands in yazici.kayitlar or goes through its onizlemede
        // hook.
        f = std::make_unique<TMdiForm>(vt.db(), TMdiForm::Secenekler{false, false});
        f->setYazici(&yazici);
    }
    // An order of two YIKAMA for ALİ VELİ.
    void kaydet(const QString &ad = QString::fromUtf8("ALİ VELİ"))
    {
        // Each click on the first quick button adds one YIKAMA line, so two clicks give 2 × 600 =
        // 1.200,00.
        f->hizliButonlar().first()->click();
        f->hizliButonlar().first()->click();
        f->findChild<QComboBox *>("comboMusteriAdi")->setEditText(ad);
        f->findChild<QLineEdit *>("Edit5")->setText("05321234567");
        f->findChild<QLineEdit *>("SiparisNotu")->setText("ACELE");
        // Button3 stores the order. Then, as TamamlaSatisFisi and TamamlaSatisFisi3 say, it prints
        // or previews the first and second receipt forms.
        f->findChild<QPushButton *>("Button3")->click();
    }
    // Counts the rows of Tablo3, the buffer the receipt is filled from. The tests use it to see
    // whether a step kept the buffer or emptied it.
    int tablo3() const { return tekDeger(vt.db(), "SELECT count(*) FROM Tablo3").toInt(); }
};

} // namespace

class TestSatisFisi : public QObject {
    Q_OBJECT
private slots:
    void ayarYoksaFisYok();
    void yazdirVeKopya();
    void onizlemeKapaninacaEkranTemizlenir();
    void sablonVeYazicilar();
    void bozukSablonOnizlemedenOnceSoylenir();
    void yazdirmaHatasiSiparisiBozmaz();
    void sonFis();
};

// With no receipt settings written, saving still stores the order. Nothing is printed, the buffer
// stays empty and no message appears.
void TestSatisFisi::ayarYoksaFisYok()
{
    Ekran e;
    e.ac();
    e.kaydet();
    QCOMPARE(tekDeger(e.vt.db(), "SELECT count(*) FROM uretim_hizmet").toInt(), 1);
    QVERIFY(e.yazici.kayitlar.isEmpty());
    QCOMPARE(e.tablo3(), 0);
    QVERIFY(e.d.mesajlar().isEmpty());
}

void TestSatisFisi::yazdirVeKopya()
{
    Ekran e;
    // Mode 1 prints the first form, and YazdirmaAdedi 2 becomes its copy count. With
    // TamamlaSatisFisi3 at 4 no second form is made, so there is exactly one record.
    AyarDeposu::yazMetin(Ayar::TamamlaSatisFisi, "1");
    AyarDeposu::yazMetin(Ayar::YazdirmaAdedi, "2");
    AyarDeposu::yazMetin(Ayar::TamamlaSatisFisi3, "4");
    e.ac();
    e.kaydet();
    QCOMPARE(e.yazici.kayitlar.size(), 1);
    const rapor::YaziciKaydi &k = e.yazici.kayitlar.first();
    QCOMPARE(k.islem, Islem::Yazdir);
    QCOMPARE(k.belge, QStringLiteral("frxUretimHizmetFormu"));
    QCOMPARE(k.kopya, 2);
    QVERIFY(k.basarili);
    QVERIFY2(k.hatalar.isEmpty(), qPrintable(k.hatalar.join('\n')));
    // Each value is searched for in all text pieces of the page joined by '|': customer, phone,
    // first order number 7000001, note, total, and producer name and address.
    for (const char *metin : {"ALİ VELİ", "05321234567", "7000001", "ACELE", "1.200,00", "KARADENİZ FINDIK", "GİRESUN"})
        QVERIFY2(k.metinler.join('|').contains(QString::fromUtf8(metin)), metin);
    // The buffer keeps the receipt's row until the next one.
    QCOMPARE(e.tablo3(), 1);
    // Alan9 holds the total with thousands separator. Alan10 holds the fixed clock time as
    // day.month.year hour:minute.
    QCOMPARE(tekDeger(e.vt.db(), "SELECT Alan9 || '|' || Alan10 FROM Tablo3").toString(),
             QStringLiteral("1.200,00|09.03.2026 16:45"));
    QVERIFY(e.d.mesajlar().isEmpty());
    // Edit1 back at 0,00 shows the screen was cleared after printing.
    QCOMPARE(e.f->findChild<QLineEdit *>("Edit1")->text(), QStringLiteral("0,00"));
}

void TestSatisFisi::onizlemeKapaninacaEkranTemizlenir()
{
    Ekran e;
    AyarDeposu::yazMetin(Ayar::TamamlaSatisFisi, "2");
    AyarDeposu::yazMetin(Ayar::TamamlaSatisFisi3, "2");
    e.ac();
    QStringList onizlemedekiAdlar;
    // The hook runs once for each preview. Its checks therefore see the form while the preview is
    // open, after the order was stored and before the screen is cleared.
    e.yazici.onizlemede = [&](rapor::Rapor &r) {
        // While the preview is open the order is stored and the screen not yet cleared.
        onizlemedekiAdlar << r.ad();
        QCOMPARE(tekDeger(e.vt.db(), "SELECT count(*) FROM uretim_hizmet").toInt(), 1);
        QCOMPARE(e.f->findChild<QComboBox *>("comboMusteriAdi")->currentText(), QString::fromUtf8("ALİ VELİ"));
        QVERIFY(!e.f->findChild<QPushButton *>("Button3")->isEnabled());
        // No busy cursor may be left over the open preview.
        QVERIFY(!QApplication::overrideCursor());
    };
    e.kaydet();
    // With both modes at 2, the first form and then the second are each previewed once, and
    // nothing is printed.
    QCOMPARE(onizlemedekiAdlar, (QStringList{"frxUretimHizmetFormu", "frxUretimHizmetFormu2"}));
    QCOMPARE(e.yazici.sayi(Islem::Onizle), 2);
    QCOMPARE(e.yazici.sayi(Islem::Yazdir), 0);
    // Only after both previews does the customer box empty and Kaydet work again.
    QCOMPARE(e.f->findChild<QComboBox *>("comboMusteriAdi")->currentText(), QString());
    QVERIFY(e.f->findChild<QPushButton *>("Button3")->isEnabled());
}

void TestSatisFisi::sablonVeYazicilar()
{
    Ekran e;
    QTemporaryDir klasor;
    const QString eski = QDir::currentPath();
    // Template names in the settings are bare file names, found in the current directory. The test
    // therefore moves into the temporary folder and goes back to the old path at the end.
    QDir::setCurrent(klasor.path());
    // A template of our own for the first form; an unreadable one for the second.
    rapor::Rapor ozel = rapor::yerlesik::rapor("frxUretimHizmetFormu");
    ozel.yerlesim().ad = QString::fromUtf8("ÖZEL FİŞ");
    // The custom template is the built-in layout with only its name changed. A record's sablon
    // field then shows which layout was used.
    QVERIFY(ozel.dosyayaKaydet(klasor.filePath("ozel.fr3")));
    QFile bozuk(klasor.filePath("bozuk.fr3"));
    QVERIFY(bozuk.open(QIODevice::WriteOnly));
    bozuk.write("bu bir şablon değil");
    bozuk.close();

    AyarDeposu::yazMetin(Ayar::TamamlaSatisFisi, "1");
    AyarDeposu::yazMetin(Ayar::TamamlaSatisFisi3, "1");
    AyarDeposu::yazMetin(Ayar::FisTasarim2, "ozel.fr3");
    AyarDeposu::yazMetin(Ayar::FisYazicisi2, "KASA");
    AyarDeposu::yazMetin(Ayar::FisTasarim3, "bozuk.fr3");
    AyarDeposu::yazMetin(Ayar::FisYazicisi3, "MUTFAK");
    // A copy count that is not a number gives one copy, as the check kopya == 1 below shows.
    AyarDeposu::yazMetin(Ayar::YazdirmaAdedi3, "iki");   // not a number: one copy
    e.ac();
    e.kaydet();
    QCOMPARE(e.yazici.kayitlar.size(), 2);
    QCOMPARE(e.yazici.kayitlar[0].sablon, QString::fromUtf8("ÖZEL FİŞ"));
    QCOMPARE(e.yazici.kayitlar[0].yazici, QStringLiteral("KASA"));
    QCOMPARE(e.yazici.kayitlar[1].belge, QStringLiteral("frxUretimHizmetFormu2"));
    QCOMPARE(e.yazici.kayitlar[1].yazici, QStringLiteral("MUTFAK"));
    QCOMPARE(e.yazici.kayitlar[1].kopya, 1);
    // The unreadable file leaves the second form on the layout it already held, the built-in
    // SiparisFormu.
    QCOMPARE(e.yazici.kayitlar[1].sablon, rapor::yerlesik::SiparisFormu().ad);   // kept the layout in memory
    QCOMPARE(e.d.mesajlar().size(), 1);   // the unreadable template is reported

    // A missing template file is no error; the layout loaded before stays in the report object.
    AyarDeposu::yazMetin(Ayar::FisTasarim2, "yok.fr3");
    // Messages are cleared so the count below covers only the second save.
    e.d.temizle();
    e.kaydet();
    // kayitlar keeps growing over the saves, so index 2 is the first form of the second order. It
    // still carries the name ÖZEL FİŞ.
    QCOMPARE(e.yazici.kayitlar[2].sablon, QString::fromUtf8("ÖZEL FİŞ"));
    // The one message is again the unreadable bozuk.fr3 of the second form; the missing yok.fr3
    // adds none.
    QCOMPARE(e.d.mesajlar().size(), 1);
    QDir::setCurrent(eski);
}

void TestSatisFisi::bozukSablonOnizlemedenOnceSoylenir()
{
    Ekran e;
    QTemporaryDir klasor;
    const QString eski = QDir::currentPath();
    QDir::setCurrent(klasor.path());
    QFile bozuk(klasor.filePath("bozuk.fr3"));
    QVERIFY(bozuk.open(QIODevice::WriteOnly));
    // A cut-off fragment that can be opened as a file but not read as a template.
    bozuk.write("<rapor><bant");
    bozuk.close();
    AyarDeposu::yazMetin(Ayar::TamamlaSatisFisi, "2");
    AyarDeposu::yazMetin(Ayar::FisTasarim2, "bozuk.fr3");
    e.ac();
    QStringList onizlemedeMesajlar;
    QString onizlenenSablon;
    // The hook records the messages and the layout name at the moment of preview. This proves the
    // message was shown before the preview.
    e.yazici.onizlemede = [&](rapor::Rapor &r) {
        onizlemedeMesajlar = e.d.mesajlar();
        onizlenenSablon = r.yerlesim().ad;
    };
    e.kaydet();
    // The old directory is restored before the checks, so a failing check does not leave later
    // tests in the temporary folder.
    QDir::setCurrent(eski);
    // The message comes first, then the preview with the built-in layout; it is not said twice.
    QCOMPARE(onizlemedeMesajlar.size(), 1);
    QVERIFY2(onizlemedeMesajlar.first().startsWith(QString::fromUtf8("Şablon okunamadı")), qPrintable(onizlemedeMesajlar.first()));
    QVERIFY(onizlemedeMesajlar.first().contains("bozuk.fr3"));
    QCOMPARE(onizlenenSablon, rapor::yerlesik::SiparisFormu().ad);
    // The final message list equals the one recorded during preview, so nothing was reported
    // twice.
    QCOMPARE(e.d.mesajlar(), onizlemedeMesajlar);
}

void TestSatisFisi::yazdirmaHatasiSiparisiBozmaz()
{
    Ekran e;
    AyarDeposu::yazMetin(Ayar::TamamlaSatisFisi, "1");
    // zorunluHata makes the recording printer fail with this text. The form reports it behind
    // "Hata oluştu: ".
    e.yazici.zorunluHata = QString::fromUtf8("Yazıcı kağıdı bitti.");
    e.ac();
    e.kaydet();
    QCOMPARE(e.d.sonMesaj(), QString::fromUtf8("Hata oluştu: Yazıcı kağıdı bitti."));
    // The order is still stored, and the screen is cleared and enabled again despite the print
    // error.
    QCOMPARE(tekDeger(e.vt.db(), "SELECT count(*) FROM uretim_hizmet").toInt(), 1);
    QCOMPARE(e.f->findChild<QLineEdit *>("Edit1")->text(), QStringLiteral("0,00"));
    QVERIFY(e.f->findChild<QPushButton *>("Button3")->isEnabled());
}

void TestSatisFisi::sonFis()
{
    Ekran e;
    e.ac();
    auto *son = e.f->findChild<QPushButton *>("Button38");
    // No order yet: nothing.
    son->click();
    QVERIFY(e.yazici.kayitlar.isEmpty());
    QVERIFY(e.d.mesajlar().isEmpty());

    // Preview modes give nothing here, and the buffer ends empty.
    AyarDeposu::yazMetin(Ayar::TamamlaSatisFisi, "2");
    AyarDeposu::yazMetin(Ayar::TamamlaSatisFisi3, "2");
    e.kaydet();
    // The preview records of the save are dropped, so only what the button does is counted.
    e.yazici.kayitlar.clear();
    QCOMPARE(e.tablo3(), 1);
    // In preview mode the button prints nothing but empties the buffer: Tablo3 goes from 1 row to
    // 0.
    son->click();
    QVERIFY(e.yazici.kayitlar.isEmpty());
    QCOMPARE(e.tablo3(), 0);

    // Mode 1: the last order, its total as plain text, the copies the report object holds from
    // the last completed order (a copy count saved later does not apply).
    AyarDeposu::yazMetin(Ayar::TamamlaSatisFisi, "1");
    AyarDeposu::yazMetin(Ayar::YazdirmaAdedi, "3");
    AyarDeposu::yazMetin(Ayar::TamamlaSatisFisi3, "4");
    // This second order gets number 7000002, after the first one's 7000001.
    e.kaydet(QStringLiteral("SON MÜŞTERİ"));
    QCOMPARE(e.yazici.kayitlar.last().kopya, 3);
    // The 5 written after the save does not reach the reprint, which keeps the 3 copies of the
    // last completed order.
    AyarDeposu::yazMetin(Ayar::YazdirmaAdedi, "5");
    e.yazici.kayitlar.clear();
    son->click();
    QCOMPARE(e.yazici.kayitlar.size(), 1);
    const rapor::YaziciKaydi &k = e.yazici.kayitlar.first();
    QCOMPARE(k.belge, QStringLiteral("frxUretimHizmetFormu"));
    QCOMPARE(k.kopya, 3);
    QVERIFY(k.metinler.join('|').contains(QString::fromUtf8("SON MÜŞTERİ")));
    QVERIFY(k.metinler.join('|').contains(QStringLiteral("7000002")));
    QVERIFY(k.metinler.join('|').contains(QStringLiteral("1.200,00")));
    // The buffer is empty after the reprint, unlike after a save in yazdirVeKopya, where the row
    // stays.
    QCOMPARE(e.tablo3(), 0);
}

QTEST_MAIN(TestSatisFisi)
#include "tst_satisfisi.moc"
