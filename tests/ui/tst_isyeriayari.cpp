// "Genel Ayarlar" and the backup menu item.
#include "core/ayarlar.h"
#include "report/yazici.h"
#include "storage/isletme.h"
#include "storage/sorgu.h"
#include "support/pencereler.h"
#include "support/sunucu_destek.h"
#include "support/testsupport.h"
#include "ui/sale/TMdiForm.h"
#include "ui/pencere.h"
#include "ui/report/tformtasarimdizayn.h"
#include "ui/settings/TFormIsYeriAyari.h"
#include "ui/tema.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QPointer>
#include <QToolButton>
#include <QtTest>

using namespace kasa;

// Qt Test fixture: each private slot runs as one test function, and a slot ending in _data
// supplies the rows for the slot of the same name without the suffix.
class TestIsYeriAyari : public QObject {
    Q_OBJECT
private slots:
    void profilKaydedilirVeBaslikGuncellenir();
    void profilKaydedilemezse_data();
    void profilKaydedilemezse();
    void yeniAyarlardaVarsayilanlar();
    void kayitliModlar_data();
    void kayitliModlar();
    void modVeAdetKaydi();
    void sablonListesiVeBosSecim();
    void temaSecimi();
    void temaErisilebilirEylemle_data();
    void temaErisilebilirEylemle();
    void anaPencereMenusu();
    void fisTasarimMenusu();
};

// The helper objects declared first outlive the forms built after them, because locals are
// destroyed in reverse order, so the windows never outlast their database or fake dialogs.
void TestIsYeriAyari::profilKaydedilirVeBaslikGuncellenir()
{
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    TMdiForm ana(vt.db(), TMdiForm::Secenekler{false, false});
    // The callback given to the form is what refreshes the main window; the title and label checks
    // below pass only if the form calls it after a successful save.
    TFormIsYeriAyari w(vt.db(), [&] { ana.basligiGuncelle(); });
    const char *degerler[] = {"ÇINAR KURUYEMİŞ", "Ayşe Yılmaz", "05321234567", "Çarşı Cad. 5, Giresun", "info@cinar.com.tr",
                              "www.cinar.com.tr"};
    // Field i of degerler goes into the line edit named Edit(i+1), so Edit1 gets the business name
    // and Edit4 the address, matching the profile fields compared below in the same order.
    for (int i = 0; i < 6; ++i)
        w.findChild<QLineEdit *>(QStringLiteral("Edit%1").arg(i + 1))->setText(QString::fromUtf8(degerler[i]));
    // sSpeedButton1 is the profile's save button; it writes all six fields and shows the success
    // message read back by d.sonMesaj().
    w.findChild<QPushButton *>("sSpeedButton1")->click();
    QCOMPARE(d.sonMesaj(), QString::fromUtf8("Bilgileriniz Başarılı Bir Şekilde Güncellenmiştir."));
    const auto p = isletme::oku(vt.db());
    QCOMPARE(p.UreticiAdi, QString::fromUtf8(degerler[0]));
    QCOMPARE(p.KisiAdi, QString::fromUtf8(degerler[1]));
    QCOMPARE(p.TelefonNumarasi, QString::fromUtf8(degerler[2]));
    QCOMPARE(p.Adres, QString::fromUtf8(degerler[3]));
    QCOMPARE(p.EpostaAdresi, QString::fromUtf8(degerler[4]));
    QCOMPARE(p.InternetAdresi, QString::fromUtf8(degerler[5]));
    // The title is the stored business name, two spaces, a dash, two spaces and a fixed program
    // name, so changing the name's spacing breaks this exact comparison.
    QCOMPARE(ana.windowTitle(), QString::fromUtf8("ÇINAR KURUYEMİŞ  -  İŞLEM TAKİP OTOMASYON PROGRAMI"));
    // The label carries the name followed by three spaces, not the title's separator.
    QCOMPARE(ana.findChild<QLabel *>("sLabelFX2")->text(), QString::fromUtf8("ÇINAR KURUYEMİŞ   "));

    // Reopened, the window shows what was saved.
    TFormIsYeriAyari w2(vt.db());
    // A second form built on the same database, this time without a callback, loads the stored
    // profile into its fields on construction.
    QCOMPARE(w2.findChild<QLineEdit *>("Edit4")->text(), QString::fromUtf8(degerler[3]));
}

// Rows feed profilKaydedilemezse; an empty tetik installs no trigger, and mesaj is matched as a
// substring of the single error text.
void TestIsYeriAyari::profilKaydedilemezse_data()
{
    QTest::addColumn<QString>("telefon");
    QTest::addColumn<QString>("tetik");   // the event of a trigger that makes the write fail, or none
    QTest::addColumn<QString>("mesaj");   // what the single error box says (contained)

    // A fault of the database keeps the engine's reason.
    QTest::newRow("motor arızası") << QStringLiteral("05321234567")
                                   << QStringLiteral("BEFORE UPDATE ON Ureticiler") << QStringLiteral("disk dolu");
}

void TestIsYeriAyari::profilKaydedilemezse()
{
    QFETCH(QString, telefon);
    QFETCH(QString, tetik);
    QFETCH(QString, mesaj);
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    // The profile is read before any change so the final check can prove the failed save left the
    // stored name untouched.
    const auto once = isletme::oku(vt.db());
    // The trigger is installed before the form exists, so the form's save is the first write to
    // meet it.
    if (!tetik.isEmpty())
        test::bozukTetik(vt.db(), QStringLiteral("t_dur"), tetik, QStringLiteral("disk dolu"));
    int degisti = 0;
    // The counter stands in for the main window's refresh; it must stay at zero when saving fails.
    TFormIsYeriAyari w(vt.db(), [&] { ++degisti; });
    w.findChild<QLineEdit *>("Edit1")->setText(QStringLiteral("YENİ AD"));
    w.findChild<QLineEdit *>("Edit3")->setText(telefon);
    w.findChild<QPushButton *>("sSpeedButton1")->click();

    // One error box, no success message, nothing told to the main window, nothing stored.
    QCOMPARE(d.kayitlar.size(), 1);
    QCOMPARE(d.kayitlar[0].simge, Diyaloglar::Simge::Hata);
    // contains rather than equality, since the box may add its own wording around the engine's
    // reason; QVERIFY2 prints the actual message on failure.
    QVERIFY2(d.sonMesaj().contains(mesaj), qPrintable(d.sonMesaj()));
    QCOMPARE(degisti, 0);
    QCOMPARE(isletme::oku(vt.db()).UreticiAdi, once.UreticiAdi);
}

// Opened over empty settings, both copy-count fields show 1 and sRadioButton6 and sRadioButton3
// start checked.
void TestIsYeriAyari::yeniAyarlardaVarsayilanlar()
{
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    TFormIsYeriAyari w(vt.db());
    QCOMPARE(w.findChild<QLineEdit *>("Edit11")->text(), QStringLiteral("1"));
    QCOMPARE(w.findChild<QLineEdit *>("Edit7")->text(), QStringLiteral("1"));
    QVERIFY(w.findChild<QRadioButton *>("sRadioButton6")->isChecked());
    QVERIFY(w.findChild<QRadioButton *>("sRadioButton3")->isChecked());
    QCOMPARE(w.findChild<QRadioButton *>("sRadioButton6")->text(), QString::fromUtf8("Yazdırmadan Önce Göster"));
    // Nothing was written by opening the window.
    QCOMPARE(AyarDeposu::okuMetin(Ayar::TamamlaSatisFisi), QString());
}

// Each row maps a stored mode string to the one radio button expected checked; "3" has no button,
// so the empty name means none is checked.
void TestIsYeriAyari::kayitliModlar_data()
{
    QTest::addColumn<QString>("mod");
    QTest::addColumn<QString>("secili");
    QTest::newRow("otomatik") << "1" << "sRadioButton2";
    QTest::newRow("onizle") << "2" << "sRadioButton6";
    QTest::newRow("yok") << "4" << "sRadioButton10";
    QTest::newRow("bilinmeyen") << "3" << "";
}

void TestIsYeriAyari::kayitliModlar()
{
    QFETCH(QString, mod);
    QFETCH(QString, secili);
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    // The setting is written before the form is built, because the form reads it only while
    // constructing.
    AyarDeposu::yazMetin(Ayar::TamamlaSatisFisi, mod);
    TFormIsYeriAyari w(vt.db());
    // All three buttons are checked on every row: only the button named in secili may be checked,
    // and with secili empty every comparison expects false.
    for (const char *r : {"sRadioButton2", "sRadioButton6", "sRadioButton10"})
        QCOMPARE(w.findChild<QRadioButton *>(r)->isChecked(), secili == QLatin1String(r));
}

void TestIsYeriAyari::modVeAdetKaydi()
{
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    TFormIsYeriAyari w(vt.db());
    w.findChild<QRadioButton *>("sRadioButton2")->setChecked(true);
    // sBitBtn7 saves the group holding sRadioButton2, which stores "1" under TamamlaSatisFisi.
    w.findChild<QPushButton *>("sBitBtn7")->click();
    QCOMPARE(AyarDeposu::okuMetin(Ayar::TamamlaSatisFisi), QStringLiteral("1"));
    QCOMPARE(d.sonMesaj(), QString::fromUtf8("Tamamla Fiş Yazdırma Ayarlarınız Başarılı Bir Şekilde Kaydedilmiştir."));
    w.findChild<QRadioButton *>("sRadioButton4")->setChecked(true);
    // sBitBtn2 saves a separate group: sRadioButton4 stores "4" under TamamlaSatisFisi3, and the
    // next check shows the first group's value unchanged.
    w.findChild<QPushButton *>("sBitBtn2")->click();
    QCOMPARE(AyarDeposu::okuMetin(Ayar::TamamlaSatisFisi3), QStringLiteral("4"));
    QCOMPARE(AyarDeposu::okuMetin(Ayar::TamamlaSatisFisi), QStringLiteral("1"));

    w.findChild<QLineEdit *>("Edit11")->setText("iki");   // stored as typed
    // sBitBtn10 stores Edit11 under YazdirmaAdedi with no number check.
    w.findChild<QPushButton *>("sBitBtn10")->click();
    QCOMPARE(AyarDeposu::okuMetin(Ayar::YazdirmaAdedi), QStringLiteral("iki"));
    // Read as a number, the non-numeric text falls back to the given default of 1.
    QCOMPARE(AyarDeposu::okuMetinSayi(Ayar::YazdirmaAdedi, 1), 1);
    QCOMPARE(d.sonMesaj(), QString::fromUtf8("Otomatik Yazdırma Adediniz Başarılı Bir Şekilde Kaydedilmiştir."));
    w.findChild<QLineEdit *>("Edit7")->setText("3");
    // sBitBtn3 stores Edit7 under YazdirmaAdedi3, independent of the first count.
    w.findChild<QPushButton *>("sBitBtn3")->click();
    QCOMPARE(AyarDeposu::okuMetin(Ayar::YazdirmaAdedi3), QStringLiteral("3"));
}

void TestIsYeriAyari::sablonListesiVeBosSecim()
{
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    // Two .fr3 templates and one .txt file are created empty; opening with WriteOnly creates each
    // file, and QFile closes it at the end of each iteration.
    QTemporaryDir klasor;
    for (const char *n : {"fis_a.fr3", "fis_b.fr3", "not.txt"}) {
        QFile f(klasor.filePath(n));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QString eski = QDir::currentPath();
    // The form lists templates from the current directory, so it is changed before the form is
    // built and restored only after the form's scope closes.
    QDir::setCurrent(klasor.path());
    // FisTasarim3 is stored so ComboBox1 opens with fis_b.fr3 selected, while FisTasarim2, left
    // unstored, leaves ComboBox3 without a selection.
    AyarDeposu::yazMetin(Ayar::FisTasarim3, "fis_b.fr3");
    AyarDeposu::yazMetin(Ayar::FisYazicisi2, "Olmayan Yazıcı");
    {
        TFormIsYeriAyari w(vt.db());
        auto *t1 = w.findChild<QComboBox *>("ComboBox3");
        auto *t2 = w.findChild<QComboBox *>("ComboBox1");
        QStringList adlar;
        for (int i = 0; i < t1->count(); ++i)
            adlar << t1->itemText(i);
        // The names are sorted because the listing order is not part of what is checked; only .fr3
        // files are expected, so not.txt must be left out.
        adlar.sort();
        QCOMPARE(adlar, (QStringList{"fis_a.fr3", "fis_b.fr3"}));
        QCOMPARE(t1->currentIndex(), -1);   // nothing stored
        QCOMPARE(t2->currentText(), QStringLiteral("fis_b.fr3"));
        // The template box is not editable, so only listed files can be chosen.
        QVERIFY(!t1->isEditable());
        // A stored printer that is not installed: no selection, and saving keeps the stored name.
        auto *y1 = w.findChild<QComboBox *>("ComboBox5");
        QCOMPARE(y1->currentIndex(), -1);
        // sBitBtn9 saves the template and printer pair: with nothing selected, FisTasarim2 stays
        // empty and the stored printer name survives even though the box shows no selection.
        w.findChild<QPushButton *>("sBitBtn9")->click();
        QCOMPARE(AyarDeposu::okuMetin(Ayar::FisYazicisi2), QString::fromUtf8("Olmayan Yazıcı"));
        QCOMPARE(AyarDeposu::okuMetin(Ayar::FisTasarim2), QString());
        QCOMPARE(d.sonMesaj(), QString::fromUtf8("İşleminiz Başarılı Bir Şekilde Kaydedilmiştir."));
        // After fis_a.fr3 is selected, the same button stores that name.
        t1->setCurrentIndex(t1->findText("fis_a.fr3"));
        w.findChild<QPushButton *>("sBitBtn9")->click();
        QCOMPARE(AyarDeposu::okuMetin(Ayar::FisTasarim2), QStringLiteral("fis_a.fr3"));
    }
    QDir::setCurrent(eski);
}

void TestIsYeriAyari::temaSecimi()
{
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    TFormIsYeriAyari w(vt.db());
    // The look thumbnails are the tool buttons inside sSkinSelector1; at least five are expected.
    QList<QToolButton *> dugmeler = w.findChild<QWidget *>("sSkinSelector1")->findChildren<QToolButton *>();
    QVERIFY(dugmeler.size() >= 5);
    QToolButton *gece = nullptr;
    // Thumbnails are identified by their "tema" property rather than by position.
    for (auto *b : dugmeler)
        if (b->property("tema").toString() == "Gece (internal)")
            gece = b;
    QVERIFY(gece);
    QVERIFY(!gece->icon().isNull());
    gece->click();
    QCOMPARE(AyarDeposu::okuMetin(Ayar::TEMA), QStringLiteral("Gece (internal)"));
    // Applying a look stores its name under TEMA and sets the application style sheet to
    // tema::stil for that name.
    QCOMPARE(qApp->styleSheet(), tema::stil("Gece (internal)"));
    // Tema0 stores "0" and clears the application style sheet entirely.
    w.findChild<QToolButton *>("Tema0")->click();   // the plain look
    QCOMPARE(AyarDeposu::okuMetin(Ayar::TEMA), QStringLiteral("0"));
    QVERIFY(qApp->styleSheet().isEmpty());
}

// A thumbnail chosen through the accessibility tree: each action it offers applies the look,
// as a click does.
void TestIsYeriAyari::temaErisilebilirEylemle_data()
{
    // Each row names an accessibility action to perform on the thumbnail.
    QTest::addColumn<QString>("eylem");
    // A checkable thumbnail offers "Toggle" (an accessibility tool's press); a plain click is
    // covered above.
    QTest::newRow("toggle") << QAccessibleActionInterface::toggleAction();
}

void TestIsYeriAyari::temaErisilebilirEylemle()
{
    QFETCH(QString, eylem);
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    TFormIsYeriAyari w(vt.db());
    // The form is shown and exposed before its accessible interface is queried and the action
    // performed.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QToolButton *gece = nullptr;
    for (auto *b : w.findChild<QWidget *>("sSkinSelector1")->findChildren<QToolButton *>())
        if (b->property("tema").toString() == "Gece (internal)")
            gece = b;
    // The thumbnail starts unchecked, so a toggle has something to change.
    QVERIFY(gece && !gece->isChecked());
    QAccessibleInterface *ai = QAccessible::queryAccessibleInterface(gece);
    QVERIFY(ai && ai->actionInterface());
    // On failure the message lists the action names the button actually offers.
    QVERIFY2(ai->actionInterface()->actionNames().contains(eylem), qPrintable(ai->actionInterface()->actionNames().join(',')));
    ai->actionInterface()->doAction(eylem);
    // QTRY_COMPARE keeps processing events until the style sheet matches or the timeout expires.
    QTRY_COMPARE(qApp->styleSheet(), tema::stil("Gece (internal)"));
    QVERIFY(gece->isChecked());
    QCOMPARE(AyarDeposu::okuMetin(Ayar::TEMA), QStringLiteral("Gece (internal)"));
    // qApp lives across all test functions in this process, so the style sheet is cleared for the
    // tests that follow.
    qApp->setStyleSheet(QString());
}

void TestIsYeriAyari::anaPencereMenusu()
{
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    TMdiForm ana(vt.db(), TMdiForm::Secenekler{false, false});
    ana.show();
    // N2 opens the settings window; acikPencere looks it up among open windows, and the main
    // window stays disabled while it is open.
    ana.findChild<QAction *>("N2")->trigger();
    auto *w = acikPencere<TFormIsYeriAyari>();
    QVERIFY(w);
    QVERIFY(!ana.isEnabled());
    w->close();
    // Re-enabling may happen through the event loop after close, hence the polling check.
    QTRY_VERIFY(ana.isEnabled());

    // Backup: cancel is silent; a chosen name gets the date and ".db".
    ana.findChild<QAction *>("V2")->trigger();
    // No file name has been queued in d.dosyalar at this point, and the first trigger must show no
    // message at all.
    QVERIFY(d.mesajlar().isEmpty());
    QTemporaryDir hedef;
    // The fixed clock makes the date part of the backup name predictable.
    test::SabitSaat saat(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    // The queued name has no extension; the backup appends the fixed clock's day, month and year
    // and then the extension.
    d.dosyalar.enqueue(hedef.filePath("kasa"));
    ana.findChild<QAction *>("V2")->trigger();
    QCOMPARE(d.sonMesaj(), QString::fromUtf8(" Veritabanınız başarılı bir şekilde yedeklendi."));
    // The server's backup is in its own tools' format.
    QVERIFY(QFile::exists(hedef.filePath(test::sunucuTesti() ? "kasa13.12.2026.dump" : "kasa13.12.2026.db")));
    // A path under a directory that does not exist makes the backup fail and show the error
    // message instead.
    d.dosyalar.enqueue(hedef.filePath("yok/kasa"));
    ana.findChild<QAction *>("V2")->trigger();
    QCOMPARE(d.sonMesaj(), QString::fromUtf8("HATA! Şuanda işleminizi gerçekleştiremiyoruz."));
}

// AYARLAR -> "Fiş Tasarım Dizayn": the designer window over the sale screen's two receipt
// forms; the sale screen stays disabled until it closes, and a change made in the designer
// stays in the form the next receipt prints with.
void TestIsYeriAyari::fisTasarimMenusu()
{
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    test::SahteDiyaloglar d;
    TMdiForm ana(vt.db(), TMdiForm::Secenekler{false, false});
    // The recording printer's designer callback renames the layout it is handed and returns true,
    // so any form that passes through the designer carries the new name afterwards.
    rapor::KayitYazici yazici;
    yazici.tasarimci = [](rapor::Rapor &r) {
        r.yerlesim().ad = QString::fromUtf8("DÜKKÂNIN FİŞİ");
        return true;
    };
    ana.setYazici(&yazici);
    ana.show();
    // Two passes check that each menu use builds a fresh designer window.
    for (int tur = 0; tur < 2; ++tur) {   // each use opens a new window
        ana.findChild<QAction *>("MenuItem3")->trigger();
        // A QPointer becomes null when the window is deleted, which is how the closing below is
        // detected.
        QPointer<rapor::TFormTASARIMDIZAYN> w = acikPencere<rapor::TFormTASARIMDIZAYN>();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("TASARIM DIZAYN"));
        QVERIFY(!ana.isEnabled());
        // sSpeedButton17, sSpeedButton1 and sSpeedButton6 are pressed in that order; after the
        // last one the window must be deleted.
        w->sSpeedButton17->click();
        w->sSpeedButton1->click();
        w->sSpeedButton6->click();
        QTRY_VERIFY(!w);
        QVERIFY(ana.isEnabled());
    }
    // Two passes give four printer records, two per pass; the first pass designs
    // frxUretimHizmetFormu and then frxUretimHizmetFormu2.
    QCOMPARE(yazici.kayitlar.size(), 4);
    QCOMPARE(yazici.kayitlar[0].islem, rapor::YaziciKaydi::Islem::Tasarla);
    QCOMPARE(yazici.kayitlar[0].belge, QStringLiteral("frxUretimHizmetFormu"));
    QCOMPARE(yazici.kayitlar[1].belge, QStringLiteral("frxUretimHizmetFormu2"));
    // The third record, from the second pass, already carries the name set in the first pass, so
    // the designer's change persisted in the main window's form.
    QCOMPARE(yazici.kayitlar[2].sablon, QString::fromUtf8("DÜKKÂNIN FİŞİ"));
    QCOMPARE(ana.frxUretimHizmetFormu().yerlesim().ad, QString::fromUtf8("DÜKKÂNIN FİŞİ"));
    QCOMPARE(ana.frxUretimHizmetFormu2().yerlesim().ad, QString::fromUtf8("DÜKKÂNIN FİŞİ"));
}

// QTEST_MAIN creates the application object and runs every private slot in declaration order.
QTEST_MAIN(TestIsYeriAyari)
#include "tst_isyeriayari.moc"
