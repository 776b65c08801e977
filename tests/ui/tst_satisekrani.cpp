// The counter on the sale screen: quick buttons into the basket, line changes with the keypad,
// the discount, customer picks, "Kaydet" and the catalogue window.
#include "core/ayarlar.h"
#include "storage/katalog.h"
#include "storage/sepet.h"
#include "storage/sorgu.h"
#include "support/pencereler.h"
#include "support/sunucu_destek.h"
#include "support/testsupport.h"
#include "ui/admin/TFormYapilacakIslemler.h"
#include "ui/pencere.h"
#include "ui/sale/TFormTUTARGIR.h"
#include "ui/customers/TFormCARI_LISTESI.h"
#include "ui/sale/TMdiForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace kasa;

namespace {
// Parses an amount written the Turkish way, with a dot for thousands and a comma for decimals, so
// "1.000" is one thousand and "12,5" is twelve and a half; the parse result is dereferenced at
// once, and every literal passed in this file is a valid amount.
Money tl(const char *s) { return *Money::parse(QString::fromUtf8(s)); }

// Both flags of TMdiForm::Secenekler are off; each Ekran opens the form with these.
TMdiForm::Secenekler sifresiz() { return {false, false}; }

// Adds a catalogue operation with its name, sort position sira and price, with the last argument
// fixed at Money::fromUnits(1), and returns the new row id, which katalogPenceresi later looks up
// with katalog::bul. The tests index the quick buttons in sira order, so b[3] is the fourth
// operation added.
qint64 islem(const QSqlDatabase &db, const QString &ad, const char *fiyat, int sira)
{
    return katalog::ekle(db, ad, sira, tl(fiyat), Money::fromUnits(1));
}

// The sale screen over a fresh database and settings, shown at a usual size.
struct Ekran {
    // Members are destroyed in reverse order of declaration, so the form f goes first, before the
    // fake dialogs, the database and the settings it was built on.
    test::GeciciAyarlar ayar;
    test::GeciciVeritabani vt;
    // Records each message the screen would show: mesajlar() lists them and sonMesaj() gives the
    // latest, so tests can count messages as well as read them.
    test::SahteDiyaloglar d;
    // Stays empty until ac(), so a test can first seed catalogue rows and basket lines into vt and
    // then see them as soon as the screen appears.
    std::unique_ptr<TMdiForm> f;

    void ac()
    {
        // The form reads the database given here when it is built, so quick buttons and basket
        // lines already stored show up without further calls.
        f = std::make_unique<TMdiForm>(vt.db(), sifresiz());
        // The quick-button layout is computed from the scroll area's viewport width, so a fixed
        // window size keeps the positions checked in islemAramasiButonlariSuzer repeatable.
        f->resize(1280, 760);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    }
    template <class T> T *c(const char *name) const
    {
        // Looks the control up by objectName anywhere under the form; qFatal stops the run when
        // the name is absent, so a renamed control shows as a clear failure rather than as a null
        // pointer.
        T *w = f->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    QPushButton *dugme(const char *n) const { return c<QPushButton>(n); }
    QLineEdit *alan(const char *n) const { return c<QLineEdit>(n); }
    QPushButton *hizli(const QString &ad) const
    {
        // Compares the whole caption exactly; if two buttons share a caption, the first in
        // hizliButonlar() order is returned.
        for (QPushButton *b : f->hizliButonlar())
            if (b->text() == ad)
                return b;
        qFatal("no quick button %s", qPrintable(ad));
        // Only satisfies the return type; qFatal ends the process in its default setup.
        return nullptr;
    }
    // The total as the screen formats it, for example "2.525,00", not a Money value;
    // SepetToplami() gives the Money.
    QString toplam() const { return alan("Edit1")->text(); }
    int satirSayisi() const { return f->findChild<QTableView *>("DBGrid1")->model()->rowCount(); }
    // Display text of a basket cell. Column 0 is the name, 1 the quantity, 2 the price and 3 the
    // line amount, so two clicks on a 12,50 button read "YIKAMA", "2,00", "12,50" and "25,00".
    QString hucre(int row, int col) const
    {
        auto *m = f->findChild<QTableView *>("DBGrid1")->model();
        return m->data(m->index(row, col)).toString();
    }
    int sayi(const char *tablo) const
    {
        // The table name goes straight into the SQL text; only fixed names from this file are
        // passed.
        return tekDeger(vt.db(), QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(tablo)).toInt();
    }
};

TFormTUTARGIR *tusTakimi()
{
    // Searches the top-level windows for a visible keypad; a keypad that is closed but still
    // exists counts as absent, which is what !tusTakimi() checks after TAMAM or VAZGEÇ.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *k = qobject_cast<TFormTUTARGIR *>(w); k && k->isVisible())
            return k;
    return nullptr;
}

// Types text key by key, Turkish letters included (QTest::keyClicks takes Latin-1 only).
void yaz(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        // Key code 0 with the character as text: the widget sees only the text, so the fields' key
        // filters and upper-casing act on exactly what a person would type.
        QKeyEvent basildi(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        // sendEvent delivers at once, so the field has already changed by the time the next line
        // runs.
        QApplication::sendEvent(w, &basildi);
        QKeyEvent birakildi(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &birakildi);
    }
}

void karoyaBas(TFormTUTARGIR *k, const char *etiket)
{
    // Tiles are found by the objectName of their caption label, not by visible text, so the same
    // helper clicks digits, SİL, TAMAM and VAZGEÇ.
    auto *l = k->findChild<QLabel *>(QString::fromLatin1(etiket));
    QVERIFY2(l, etiket);
    QTest::mouseClick(l, Qt::LeftButton);
}
} // namespace

class TestSatisEkrani : public QObject {
    Q_OBJECT
private slots:
    void hizliButonSepeteEkler();
    void yenidenBaslayincaSepetToplami();
    void indirimHerZamanDusulur();
    void satirSilVeBelgeIptal();
    void tusTakimiFiyatVeMiktar();
    void tusTakimiKarolariVeKlavye();
    void izgaradaDuzenlemeVeEklemeYok();
    void musteriAramalari();
    // QtTest runs adAramasiEnterIle once for each row this data function adds.
    void adAramasiEnterIle_data();
    void adAramasiEnterIle();
    void buyukHarfVeTusFiltreleri();
    void islemAramasiButonlariSuzer();
    void kaydetUctanUca();
    void kaydetHatasindaEkranAyniKalir();
    void katalogPenceresi();
};

void TestSatisEkrani::hizliButonSepeteEkler()
{
    Ekran e;
    islem(e.vt.db(), "YIKAMA", "12,5", 1);
    islem(e.vt.db(), "KURUTMA", "1.000", 2);
    e.ac();
    auto *e26 = e.alan("Edit26");
    e.hizli("YIKAMA")->click();
    // A second click on the same operation raises the quantity of the existing line instead of
    // adding a row: 2 × 12,50 = 25,00.
    e.hizli("YIKAMA")->click();
    QCOMPARE(e.satirSayisi(), 1);
    QCOMPARE(e.hucre(0, 0), QStringLiteral("YIKAMA"));
    QCOMPARE(e.hucre(0, 1), QStringLiteral("2,00"));
    QCOMPARE(e.hucre(0, 2), QStringLiteral("12,50"));
    QCOMPARE(e.hucre(0, 3), QStringLiteral("25,00"));
    QCOMPARE(e.toplam(), QStringLiteral("25,00"));

    // The quantity field sets how much the next click adds: 2,5 × 1.000 = 2.500,00, so the total
    // becomes 25,00 + 2.500,00 = 2.525,00.
    e26->setText(QStringLiteral("2,5"));
    e.hizli("KURUTMA")->click();
    // After each add, the quantity goes back to 1 and takes the focus, ready for the next entry.
    QCOMPARE(e26->text(), QStringLiteral("1"));
    QCOMPARE(e.f->focusWidget(), e26);
    QCOMPARE(e.satirSayisi(), 2);
    QCOMPARE(e.hucre(1, 3), QStringLiteral("2.500,00"));
    QCOMPARE(e.toplam(), QStringLiteral("2.525,00"));
    // SepetToplami() returns as Money the same sum that Edit1 shows as text.
    QCOMPARE(e.f->SepetToplami(), tl("2525"));
    // The new line is the current one.
    QCOMPARE(e.c<QTableView>("DBGrid1")->currentIndex().row(), 1);
}

void TestSatisEkrani::yenidenBaslayincaSepetToplami()
{
    Ekran e;
    // Writes basket lines straight into the table, as an earlier session would leave them; the
    // arguments are name, quantity, price and amount.
    sepet::satirEkle(e.vt.db(), "YIKAMA", tl("2"), tl("50"), tl("100"));
    // Price and amount are default-constructed Money; the total below stays 100,00, so this line
    // adds nothing to it.
    sepet::satirEkle(e.vt.db(), "BEDAVA", tl("1"), Money(), Money());
    e.ac();
    // Lines left from the last run count at once.
    QCOMPARE(e.toplam(), QStringLiteral("100,00"));
    QCOMPARE(e.satirSayisi(), 2);
    e.c<QTableView>("DBGrid1")->setCurrentIndex(e.c<QTableView>("DBGrid1")->model()->index(0, 0));
    // Button26 deletes the current row without asking, so no message is recorded.
    e.dugme("Button26")->click();
    QVERIFY(e.d.mesajlar().isEmpty());
    QCOMPARE(e.satirSayisi(), 1);
    QCOMPARE(e.toplam(), QStringLiteral("0,00"));
    // A line worth nothing is still a line: it can be deleted.
    e.dugme("Button26")->click();
    QVERIFY(e.d.mesajlar().isEmpty());
    QCOMPARE(e.satirSayisi(), 0);
    // Counting rows in the table itself shows that the delete reaches gecici_uretim_hizmet, not
    // only the view.
    QCOMPARE(e.sayi("gecici_uretim_hizmet"), 0);
}

void TestSatisEkrani::indirimHerZamanDusulur()
{
    Ekran e;
    islem(e.vt.db(), "A", "100", 1);
    islem(e.vt.db(), "B", "10", 2);
    e.ac();
    e.hizli("A")->click();
    auto *e2 = e.alan("Edit2");
    // Edit2 takes a discount amount that comes off the total as it is typed: 100 − 10 = 90,00.
    yaz(e2, "10");
    QCOMPARE(e.toplam(), QStringLiteral("90,00"));
    e.hizli("B")->click();
    // Adding a line keeps the typed discount, and the total is recomputed from all lines.
    QCOMPARE(e2->text(), QStringLiteral("10"));
    QCOMPARE(e.toplam(), QStringLiteral("100,00"));   // 110 less the 10 still typed
    e2->clear();
    // An empty discount counts as zero and is not reported.
    QCOMPARE(e.toplam(), QStringLiteral("110,00"));
    QVERIFY(e.d.mesajlar().isEmpty());
    // Pasted text that is not a number is reported; the total stays as shown.
    e2->setText(QStringLiteral("abc"));
    QCOMPARE(e.d.sonMesaj(), QString::fromUtf8("'abc' geçerli bir sayı değil."));
    QCOMPARE(e.toplam(), QStringLiteral("110,00"));
}

void TestSatisEkrani::satirSilVeBelgeIptal()
{
    Ekran e;
    islem(e.vt.db(), "A", "100", 1);
    islem(e.vt.db(), "B", "10", 2);
    calistir(e.vt.db(), "INSERT INTO Musteriler (MusteriNo, AdiSoyadi, TelefonNumarasi, Aciklama) "
                        "VALUES (3, 'ALİ', '05321234567', 'NOTLU')");
    e.ac();
    // With no lines in the basket, Button26 only reports that the list is empty.
    e.dugme("Button26")->click();
    QCOMPARE(e.d.sonMesaj(), QString::fromUtf8("Üretim Yapılacak Hizmet Listeniz Boş."));

    e.hizli("A")->click();
    e.hizli("B")->click();
    // A, B and A again give two lines: A with quantity 2 (200) and B (10). Row 0 is then A.
    e.hizli("A")->click();
    e.c<QTableView>("DBGrid1")->setCurrentIndex(e.c<QTableView>("DBGrid1")->model()->index(0, 0));
    yaz(e.alan("Edit2"), "5");
    // Deleting A leaves B at 10 with the discount of 5 still typed: 10 − 5 = 5,00.
    e.dugme("Button26")->click();
    QCOMPARE(e.satirSayisi(), 1);
    QCOMPARE(e.hucre(0, 0), QStringLiteral("B"));
    QCOMPARE(e.toplam(), QStringLiteral("5,00"));

    // Belge İptal: everything back to a new document.
    QVERIFY(e.f->musteriyiYerlestir(3, false));
    // Customer 3 has a note, so placing it shows both Panel28 and sPanel2, which Button29 must
    // hide again.
    QVERIFY(e.c<QWidget>("Panel28")->isVisible());
    QVERIFY(e.c<QWidget>("sPanel2")->isVisible());
    e.alan("SiparisNotu")->setText("ACELE");
    e.alan("Edit26")->setText("3");
    e.c<QDateEdit>("DateTimePicker1")->setDate(QDate(2030, 1, 1));
    // Button29 resets every field set above, empties the stored basket and stops Timer2.
    e.dugme("Button29")->click();
    QCOMPARE(e.satirSayisi(), 0);
    QCOMPARE(e.sayi("gecici_uretim_hizmet"), 0);
    QCOMPARE(e.toplam(), QStringLiteral("0,00"));
    QCOMPARE(e.c<QComboBox>("comboMusteriAdi")->currentText(), QString());
    QCOMPARE(e.f->oturum()->seciliMusteriNo(), 0);
    // A new document starts the telephone field at "05" and the quantity at "1", and sets the
    // delivery date back to today.
    QCOMPARE(e.alan("Edit5")->text(), QStringLiteral("05"));
    QCOMPARE(e.alan("Edit26")->text(), QStringLiteral("1"));
    QCOMPARE(e.alan("SiparisNotu")->text(), QString());
    QCOMPARE(e.alan("Edit2")->text(), QString());
    QCOMPARE(e.c<QDateEdit>("DateTimePicker1")->date(), QDate::currentDate());
    QVERIFY(e.c<QWidget>("Panel28")->isHidden());
    QVERIFY(e.c<QWidget>("sPanel2")->isHidden());
    QVERIFY(!e.c<QTimer>("Timer2")->isActive());
    QVERIFY(e.dugme("Button3")->isEnabled());
    // The one message is the empty-list report from the start; the reset itself shows none.
    QCOMPARE(e.d.mesajlar().size(), 1);
}

void TestSatisEkrani::tusTakimiFiyatVeMiktar()
{
    Ekran e;
    islem(e.vt.db(), "A", "10", 1);
    e.ac();
    // Button28 (line price) and Button27 (line quantity) need a line in the basket; without one,
    // each only reports the problem and no keypad opens.
    e.dugme("Button28")->click();
    QCOMPARE(e.d.sonMesaj(), QString::fromUtf8("Lütfen Önce İşlem Seçiniz."));
    e.dugme("Button27")->click();
    QCOMPARE(e.d.mesajlar().size(), 2);
    QVERIFY(!tusTakimi());

    e.alan("Edit26")->setText("4");
    e.hizli("A")->click();
    // "Satır Fiyat": tiles 1 , 5 then TAMAM.
    e.dugme("Button28")->click();
    // The keypad is a separate top-level window, and the sale screen stays disabled while it is
    // open. Which of its two check boxes is ticked tells it whether a price or a quantity is being
    // entered.
    TFormTUTARGIR *k = tusTakimi();
    QVERIFY(k);
    QVERIFY(k->Fiyattangeldi()->isChecked());
    QVERIFY(!k->Miktardangeldi()->isChecked());
    QVERIFY(!e.f->isEnabled());
    // The line waits in the sale for the keypad's value.
    const auto &giris = e.f->oturum()->tutarGirisi();
    QVERIFY(giris);
    // The pending entry ties the keypad value to the line's id and keeps the line's price 10,
    // quantity 4 and total text "40,00" as they were when the keypad opened.
    QCOMPARE(giris->satirId, e.f->sepetModeli()->satirId(0));
    QCOMPARE(giris->fiyat, tl("10"));
    QCOMPARE(giris->miktar, tl("4"));
    QCOMPARE(giris->toplamMetni, QStringLiteral("40,00"));
    QVERIFY(!k->mask().isEmpty());   // rounded corners
    // These tiles enter 1,5 as the price, so line and total become 4 × 1,50 = 6,00.
    karoyaBas(k, "Label426");
    karoyaBas(k, "Label12");
    karoyaBas(k, "Label5");
    karoyaBas(k, "Label3");
    // QTRY_VERIFY polls, because the keypad closes only after the click has been handled.
    QTRY_VERIFY(!tusTakimi());
    QVERIFY(e.f->isEnabled());
    QCOMPARE(e.hucre(0, 2), QStringLiteral("1,50"));
    QCOMPARE(e.hucre(0, 3), QStringLiteral("6,00"));
    QCOMPARE(e.toplam(), QStringLiteral("6,00"));
    QVERIFY(!e.f->oturum()->tutarGirisi());   // the value was taken

    // "Satır Miktar" with a lone comma: reported, the keypad stays, nothing changes.
    e.dugme("Button27")->click();
    k = tusTakimi();
    QVERIFY(k->Miktardangeldi()->isChecked());
    karoyaBas(k, "Label12");
    // The message quotes the lone comma in the generic number message, and the quantity cell keeps
    // 4,00.
    karoyaBas(k, "Label3");
    QCOMPARE(e.d.sonMesaj(), QString::fromUtf8("',' geçerli bir sayı değil."));
    QVERIFY(tusTakimi());
    QVERIFY(!e.f->isEnabled());
    QCOMPARE(e.hucre(0, 1), QStringLiteral("4,00"));
    // SİL then 3 and TAMAM.
    karoyaBas(k, "Label14");
    // SİL removes the lone comma and 3 is entered, so the quantity becomes 3 and the total 3 ×
    // 1,50 = 4,50.
    karoyaBas(k, "Label2");
    karoyaBas(k, "Label3");
    QTRY_VERIFY(!tusTakimi());
    QCOMPARE(e.hucre(0, 1), QStringLiteral("3,00"));
    QCOMPARE(e.toplam(), QStringLiteral("4,50"));

    // Empty value, then VAZGEÇ.
    e.dugme("Button27")->click();
    k = tusTakimi();
    // TAMAM on an empty field is refused with its own message.
    karoyaBas(k, "Label3");
    QCOMPARE(e.d.sonMesaj(), QString::fromUtf8("Değer Boş Gönderemezsiniz. Lütfen Değer giriniz."));
    QVERIFY(tusTakimi());
    // 8 is typed and then dropped by VAZGEÇ: the quantity stays 3,00 and the screen is enabled
    // again.
    karoyaBas(k, "Label9");
    karoyaBas(k, "Label7");
    QTRY_VERIFY(!tusTakimi());
    QVERIFY(e.f->isEnabled());
    QCOMPARE(e.hucre(0, 1), QStringLiteral("3,00"));
}

void TestSatisEkrani::tusTakimiKarolariVeKlavye()
{
    test::GeciciAyarlar ayar;
    // Theme "0" is set before the keypad is built; the mask checks below expect rounded tiles with
    // this theme.
    AyarDeposu::yazMetin(Ayar::TEMA, QStringLiteral("0"));
    // Built on its own, with no parent and no sale screen, so only the tiles and the entry field
    // are under test.
    TFormTUTARGIR k(nullptr);
    k.show();
    auto *ed = k.findChild<QLineEdit *>("sEdit1");
    QVERIFY(ed->text().isEmpty());
    // Fourteen tiles with their captions; without skins each is rounded.
    const char *karolar[][3] = {{"sPanel0", "Label426", "1"}, {"sPanel1", "Label1", "2"}, {"sPanel2", "Label2", "3"},
                                {"sPanel4", "Label4", "4"},   {"sPanel5", "Label5", "5"}, {"sPanel6", "Label6", "6"},
                                {"sPanel8", "Label8", "7"},   {"sPanel9", "Label9", "8"}, {"sPanel10", "Label10", "9"},
                                {"sPanel12", "Label12", ","}, {"sPanel13", "Label13", "0"}, {"sPanel14", "Label14", "SİL"}};
    // Each panel must hold the caption label named in its row, with that text, and must carry a
    // non-empty mask.
    for (auto &t : karolar) {
        auto *p = k.findChild<QFrame *>(t[0]);
        QVERIFY2(p, t[0]);
        QCOMPARE(p->findChild<QLabel *>(t[1])->text(), QString::fromUtf8(t[2]));
        QVERIFY2(!p->mask().isEmpty(), t[0]);
    }
    QCOMPARE(k.findChild<QLabel *>("Label3")->text(), QStringLiteral("TAMAM"));
    QCOMPARE(k.findChild<QLabel *>("Label7")->text(), QString::fromUtf8("VAZGEÇ"));

    // Tiles append without checks; a click on the panel counts as on its caption.
    QTest::mouseClick(k.findChild<QFrame *>("sPanel12"), Qt::LeftButton, {}, QPoint(3, 3));
    // Together with the panel click at (3,3), these give ",,0": tiles append whatever they show,
    // without the comma rules the keyboard follows.
    karoyaBas(&k, "Label12");
    karoyaBas(&k, "Label13");
    QCOMPARE(ed->text(), QStringLiteral(",,0"));
    // Three characters need three SİL presses; the fourth press, on an empty field, leaves it
    // empty.
    for (int i = 0; i < 4; ++i)
        karoyaBas(&k, "Label14");
    QCOMPARE(ed->text(), QString());

    // The keyboard is filtered: no leading comma, one comma, digits only.
    yaz(ed, ",12,a,5-");
    // Trace: the leading comma is dropped, 1 and 2 are kept, the first comma after the digits is
    // kept, a is dropped, the second comma is dropped, 5 is kept and - is dropped.
    QCOMPARE(ed->text(), QStringLiteral("12,5"));
    // Backspace removes only the 5; the comma typed earlier stays.
    QTest::keyClick(ed, Qt::Key_Backspace);
    QCOMPARE(ed->text(), QStringLiteral("12,"));
}

void TestSatisEkrani::izgaradaDuzenlemeVeEklemeYok()
{
    Ekran e;
    islem(e.vt.db(), "A", "10", 1);
    e.ac();
    // Quantity 4 lets the edited amount be divided back into a price.
    e.alan("Edit26")->setText("4");
    e.hizli("A")->click();
    auto *grid = e.c<QTableView>("DBGrid1");
    // Typing a new tutar into the cell: fiyat follows.
    const QModelIndex tutar = grid->model()->index(0, 3);
    grid->setCurrentIndex(tutar);
    grid->edit(tutar);
    QWidget *ed = grid->indexWidget(tutar);
    QVERIFY(ed);
    auto *le = qobject_cast<QLineEdit *>(ed);
    // The editor shows the bare number "40", not the formatted "40,00".
    QCOMPARE(le->text(), QStringLiteral("40"));
    le->selectAll();
    yaz(le, "100");
    QTest::keyClick(le, Qt::Key_Return);
    // A new amount sets the price to amount ÷ quantity: 100 ÷ 4 = 25,00, stored as fiyat 25. The
    // cell updates only after the edit is committed, so the check polls.
    QTRY_COMPARE(e.hucre(0, 2), QStringLiteral("25,00"));
    QCOMPARE(e.toplam(), QStringLiteral("100,00"));
    QCOMPARE(paraOku(tekDeger(e.vt.db(), "SELECT fiyat FROM gecici_uretim_hizmet")), tl("25"));
    QCOMPARE(grid->currentIndex().row(), 0);

    // The name cannot be edited, and text that is no number is refused.
    QVERIFY(!(grid->model()->flags(grid->model()->index(0, 0)) & Qt::ItemIsEditable));
    // setData refuses a non-numeric quantity at once. The message arrives later, hence
    // QTRY_COMPARE, and the cell keeps 4,00.
    QVERIFY(!grid->model()->setData(grid->model()->index(0, 1), "iki"));
    QTRY_COMPARE(e.d.sonMesaj(), QString::fromUtf8("'iki' geçerli bir sayı değil."));
    QCOMPARE(e.hucre(0, 1), QStringLiteral("4,00"));

    // Neither the keys nor the model add a line.
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 1));
    // Neither Down on the last row, nor Insert, nor insertRows adds a row; the count stays one in
    // the view and in the table.
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Insert);
    QVERIFY(!grid->model()->insertRows(1, 1));
    QCOMPARE(e.satirSayisi(), 1);
    QCOMPARE(e.sayi("gecici_uretim_hizmet"), 1);

    // A value still in the editor when "Kaydet" is pressed is the one saved.
    grid->edit(grid->model()->index(0, 1));
    auto *le2 = qobject_cast<QLineEdit *>(grid->indexWidget(grid->model()->index(0, 1)));
    le2->selectAll();
    // The 5 is typed, but the editor is not closed before Button3 is clicked.
    yaz(le2, "5");
    // Saving needs a name and a telephone, so both are filled first.
    yaz(e.c<QComboBox>("comboMusteriAdi")->lineEdit(), "X");
    e.alan("Edit5")->setText("05321234567");
    e.dugme("Button3")->click();
    // The 5 still in the open editor is taken as the quantity before saving: 5 × 25 = 125.
    QCOMPARE(paraOku(tekDeger(e.vt.db(), "SELECT Tutar FROM uretim_hizmet")), tl("125"));
}

// The customer list a search opened: it keeps the sale screen disabled until it closes.
static void listeyiKapat()
{
    // acikPencere returns the open customer list, which a search with several results opens.
    auto *w = acikPencere<TFormCARI_LISTESI>();
    QVERIFY(w);
    w->close();
    // Runs pending deferred deletions at once, so a list closed here cannot still be found by a
    // later acikPencere call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestSatisEkrani::musteriAramalari()
{
    Ekran e;
    // Customer 5 has a note and two movements. Customer 6 is the only one with BabaAdi '1' and is
    // the one refused. Customers 7 and 8 share a telephone number.
    calistir(e.vt.db(), "INSERT INTO Musteriler (MusteriNo, AdiSoyadi, TelefonNumarasi, Aciklama, BabaAdi) VALUES "
                        "(5, 'ŞİMŞEK ALİ', '05321111111', 'ESKİ BORÇ VAR', '0'), "
                        "(6, 'KARA LİSTE', '05322222222', '', '1'), "
                        "(7, 'AHMET BİR', '05323333333', '', NULL), "
                        "(8, 'AHMET İKİ', '05323333333', '', NULL)");
    // Two movements for customer 5: a count of 2 and a sum of 1.000 + 234,5 = 1.234,50, shown in
    // Label17 and Label18.
    calistir(e.vt.db(), "INSERT INTO cariHareketleri (MusteriNo, HizmetTutar) VALUES ('5', ?), ('5', ?)",
             {para(tl("1000")), para(tl("234,5"))});
    e.ac();
    // Records the screen's request for a customer list; argument 0 carries the name searched for
    // and argument 1 the telephone.
    QSignalSpy liste(e.f.get(), &TMdiForm::musteriListesiIstendi);
    auto *ad = e.c<QComboBox>("comboMusteriAdi");
    auto *tel = e.alan("Edit5");

    // The field upper-cases as it is typed, so "şimşek" becomes "ŞİMŞEK"; part of a name is enough
    // when only one customer matches.
    yaz(ad->lineEdit(), "şimşek");
    QTest::keyClick(ad, Qt::Key_Return);
    QCOMPARE(ad->currentText(), QString::fromUtf8("ŞİMŞEK ALİ"));
    QCOMPARE(tel->text(), QStringLiteral("05321111111"));
    QCOMPARE(e.f->oturum()->seciliMusteriNo(), 5);
    QVERIFY(e.c<QWidget>("Panel28")->isVisible());
    QCOMPARE(e.c<QLabel>("Label17")->text(), QStringLiteral("2"));
    QCOMPARE(e.c<QLabel>("Label18")->text(), QStringLiteral("1.234,50"));
    QVERIFY(e.c<QWidget>("sPanel2")->isVisible());
    QCOMPARE(e.c<QLabel>("cariUyari")->text(), QString::fromUtf8("ESKİ BORÇ VAR"));
    // A customer with a note shows the sPanel2 banner with that note and starts Timer2.
    QVERIFY(e.c<QTimer>("Timer2")->isActive());

    // By telephone: the sum in fixed notation; no note hides the banner.
    tel->setText("05323333333");
    QTest::keyClick(tel, Qt::Key_Return);
    // Two customers share this number, so the list is requested once with it and nothing new is
    // picked.
    QCOMPARE(liste.size(), 1);
    QCOMPARE(liste.last().at(1).toString(), QStringLiteral("05323333333"));
    listeyiKapat();
    QCOMPARE(e.f->oturum()->seciliMusteriNo(), 5);   // several results pick nothing
    tel->setText("05321111111");
    QTest::keyClick(tel, Qt::Key_Return);
    // Searching by telephone writes the same sum without the thousands dot: "1234,50", against
    // "1.234,50" from the name search.
    QCOMPARE(e.c<QLabel>("Label18")->text(), QStringLiteral("1234,50"));

    // Ctrl+A selects the previous name so that the typed text replaces it.
    QTest::keyClick(ad->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    yaz(ad->lineEdit(), "ahmet");
    QTest::keyClick(ad, Qt::Key_Return);
    QCOMPARE(liste.size(), 2);
    // The request carries the upper-cased text as typed, not a full name.
    QCOMPARE(liste.last().at(0).toString(), QStringLiteral("AHMET"));
    listeyiKapat();

    // Blacklisted: refused, the name emptied.
    ad->setEditText(QString());
    yaz(ad->lineEdit(), "KARA");
    // Customer 6 is refused: a message is shown, the name is emptied and the earlier choice of 5
    // is kept.
    QTest::keyClick(ad, Qt::Key_Return);
    QCOMPARE(e.d.sonMesaj(), QString::fromUtf8("Cari/Müşteri Kara Listede Olduğundan İşlem Yapılmasına İzin Verilemiyor."));
    QCOMPARE(ad->currentText(), QString());
    QCOMPARE(e.f->oturum()->seciliMusteriNo(), 5);

    // Nothing found: the typed name stays.
    yaz(ad->lineEdit(), "YENİ MÜŞTERİ");
    // With no match there is no message and no list; mesajlar() still holds only the refusal.
    QTest::keyClick(ad, Qt::Key_Return);
    QCOMPARE(ad->currentText(), QString::fromUtf8("YENİ MÜŞTERİ"));
    QCOMPARE(e.d.mesajlar().size(), 1);

    // The pick the customer list will make, with a customer without a note.
    QVERIFY(e.f->musteriyiYerlestir(7, true));
    // Customer 7 has no note and no movements, so the banner is hidden, Timer2 is stopped and the
    // sum reads 0,00.
    QCOMPARE(ad->currentText(), QString::fromUtf8("AHMET BİR"));
    QVERIFY(e.c<QWidget>("sPanel2")->isHidden());
    QVERIFY(!e.c<QTimer>("Timer2")->isActive());
    QCOMPARE(e.c<QLabel>("Label18")->text(), QStringLiteral("0,00"));
    // Placing fails both for the refused customer and for a number that does not exist.
    QVERIFY(!e.f->musteriyiYerlestir(6, false));
    QVERIFY(!e.f->musteriyiYerlestir(999, false));
}

// The name search as a person makes it: the keys go to whatever holds the focus once the
// name field is clicked, with the main Enter key or the keypad's.
void TestSatisEkrani::adAramasiEnterIle_data()
{
    // Key code and modifiers are stored as int and cast back inside enter().
    QTest::addColumn<int>("tus");
    QTest::addColumn<int>("ek");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    // Key_Enter with KeypadModifier is what the numeric keypad's Enter key sends.
    QTest::newRow("tuş takımı Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void TestSatisEkrani::adAramasiEnterIle()
{
    QFETCH(int, tus);
    QFETCH(int, ek);
    Ekran e;
    calistir(e.vt.db(), "INSERT INTO Musteriler (MusteriNo, AdiSoyadi, TelefonNumarasi, Aciklama, BabaAdi) VALUES "
                        "(1, 'KURU HASAN', '05321110000', '', '0'), "
                        "(2, 'AYŞE YILMAZ', '05322220000', '', '0'), "
                        "(3, 'AYŞE YILMAZ', '05323330000', '', '0')");
    e.ac();
    // Keys sent to QApplication::focusWidget() reach the screen only once its window is active.
    e.f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(e.f.get()));
    auto *ad = e.c<QComboBox>("comboMusteriAdi");
    QTest::mouseClick(ad->lineEdit(), Qt::LeftButton);
    QWidget *odak = QApplication::focusWidget();
    // The click may leave focus on the combo box or on its line edit; the test accepts either and
    // always types into whichever has it.
    QVERIFY(odak == ad || odak == ad->lineEdit());
    const auto enter = [&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(tus), Qt::KeyboardModifiers(ek));
    };

    // One customer matches: picked, the telephone filled.
    yaz(QApplication::focusWidget(), "kuru");
    enter();
    QCOMPARE(ad->currentText(), QStringLiteral("KURU HASAN"));
    QCOMPARE(e.alan("Edit5")->text(), QStringLiteral("05321110000"));
    QCOMPARE(e.f->oturum()->seciliMusteriNo(), 1);

    // Two of the same name: the customer list opens on that name, nothing is picked.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    yaz(QApplication::focusWidget(), QString::fromUtf8("ayşe yılmaz"));
    enter();
    auto *liste = acikPencere<TFormCARI_LISTESI>();
    QVERIFY(liste);
    // The list opens with its search field preset to the searched name in capitals; no message is
    // shown and customer 1 stays selected.
    QCOMPARE(liste->findChild<QLineEdit *>("Edit1")->text(), QString::fromUtf8("AYŞE YILMAZ"));
    QCOMPARE(e.f->oturum()->seciliMusteriNo(), 1);
    QVERIFY(e.d.mesajlar().isEmpty());
    listeyiKapat();
}

void TestSatisEkrani::buyukHarfVeTusFiltreleri()
{
    Ekran e;
    e.ac();
    auto *ad = e.c<QComboBox>("comboMusteriAdi");
    yaz(ad->lineEdit(), QString::fromUtf8("sinan ıı"));
    // Turkish upper-casing turns i into İ and ı into I; the cursor stays at the end, position 8
    // being the length of "SİNAN II".
    QCOMPARE(ad->currentText(), QString::fromUtf8("SİNAN II"));
    QCOMPARE(ad->lineEdit()->cursorPosition(), 8);
    auto *not_ = e.alan("SiparisNotu");
    yaz(not_, QString::fromUtf8("çiğ süt"));
    QCOMPARE(not_->text(), QString::fromUtf8("ÇİĞ SÜT"));

    struct Durum {
        const char *alan;
        const char *yazilan;
        const char *sonuc;
    };
    // The quantity and discount fields keep digits and one comma that is not in front, and drop
    // letters, dots, spaces and minus signs; the telephone field keeps only digits.
    const Durum durumlar[] = {
        {"Edit26", ",2,5a,", "2,5"},
        {"Edit2", ",1.0,,5 ", "10,5"},
        {"Edit5", "05a32-1", "05321"},
    };
    for (const Durum &d : durumlar) {
        QLineEdit *le = e.alan(d.alan);
        // Each field is cleared first, because Edit26 and Edit5 already hold starting values ("1"
        // and "05").
        le->clear();
        yaz(le, d.yazilan);
        QCOMPARE(le->text(), QString::fromLatin1(d.sonuc));
    }
    // Pasted text is not filtered.
    e.alan("Edit26")->clear();
    // insert() sets the text without key events, so the filters never see it.
    e.alan("Edit26")->insert("x,y");
    QCOMPARE(e.alan("Edit26")->text(), QStringLiteral("x,y"));
}

void TestSatisEkrani::islemAramasiButonlariSuzer()
{
    Ekran e;
    const char *adlar[] = {"YIKAMA", "KURUTMA", "KIRMA İŞİ", "YIKAMA EKSTRA", "PAKETLEME"};
    int sira = 0;
    for (const char *a : adlar)
        islem(e.vt.db(), QString::fromUtf8(a), "1", ++sira);
    // Two columns, written before ac() so that the first layout uses them.
    AyarDeposu::yazTamsayi(Ayar::HizliButonlarSutunSayisi, 2);
    e.ac();
    auto b = e.f->hizliButonlar();
    // Width of one button in the two-column layout, used below to check positions.
    const int w = b[0]->width();
    auto *ara = e.alan("sEdit1");
    yaz(ara, "yıka");
    // The search field upper-cases like the name field.
    QCOMPARE(ara->text(), QStringLiteral("YIKA"));
    QStringList gorunen;
    for (auto *x : b)
        if (!x->isHidden())
            gorunen << x->text();
    QCOMPARE(gorunen, (QStringList{"YIKAMA", "YIKAMA EKSTRA"}));
    QCOMPARE(b[0]->pos(), QPoint(0, 0));
    // Matching buttons are packed in order: the fourth operation fills the slot beside the first,
    // one pixel past its width.
    QCOMPARE(b[3]->pos(), QPoint(w + 1, 0));   // moved up beside the first
    QCOMPARE(b[3]->width(), w);

    // The column count is read again on every search.
    AyarDeposu::yazTamsayi(Ayar::HizliButonlarSutunSayisi, 1);
    ara->setText(QString::fromUtf8("  iş "));
    // Spaces stay in the field but are not needed for a match: only KIRMA İŞİ is shown.
    QCOMPARE(ara->text(), QString::fromUtf8("  İŞ "));
    gorunen.clear();
    for (auto *x : b)
        if (!x->isHidden())
            gorunen << x->text();
    QCOMPARE(gorunen, (QStringList{QString::fromUtf8("KIRMA İŞİ")}));
    // With one column, the lone match moves to the top left.
    QCOMPARE(b[2]->pos(), QPoint(0, 0));
    ara->clear();
    for (auto *x : b)
        QVERIFY(!x->isHidden());
    // Placed in one column of the full width, their sizes kept.
    const int w1 = e.c<QScrollArea>("ScrollBox1")->viewport()->width();
    // In one column over viewport width w1, the fifth button sits four rows down, each row w1 − 6
    // pixels tall, while its width stays the two-column w.
    QCOMPARE(b[4]->pos(), QPoint(0, 4 * (w1 - 6)));
    QCOMPARE(b[4]->width(), w);
}

void TestSatisEkrani::kaydetUctanUca()
{
    Ekran e;
    // The clock is held fixed for the whole save.
    test::SabitSaat saat(QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
    islem(e.vt.db(), "YIKAMA", "617,25", 1);
    e.ac();
    auto *ad = e.c<QComboBox>("comboMusteriAdi");
    auto *tel = e.alan("Edit5");

    // A failed check: message, nothing written, "Kaydet" usable again.
    e.dugme("Button3")->click();
    // The checks run before anything is written: an empty name is reported first, then an empty
    // telephone. Button3 stays enabled and no busy cursor is left.
    QCOMPARE(e.d.sonMesaj(), QString::fromUtf8("Müşteri Adı Boş Olamaz."));
    QVERIFY(e.dugme("Button3")->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    yaz(ad->lineEdit(), "veli");
    e.dugme("Button3")->click();
    QCOMPARE(e.d.sonMesaj(), QString::fromUtf8("Müşteri Telefon Boş Olamaz."));
    QCOMPARE(e.sayi("uretim_hizmet"), 0);

    tel->setText("05321234567");
    e.hizli("YIKAMA")->click();
    e.hizli("YIKAMA")->click();
    yaz(e.alan("Edit2"), "34,5");
    yaz(e.alan("SiparisNotu"), "acele");
    e.c<QDateEdit>("DateTimePicker1")->setDate(QDate(2026, 3, 11));
    // Two YIKAMA lines less the discount: 2 × 617,25 = 1.234,50, minus 34,5 = 1.200,00.
    QCOMPARE(e.toplam(), QStringLiteral("1.200,00"));
    e.dugme("Button3")->click();
    // A successful save adds no message; the two messages are from the failed checks.
    QCOMPARE(e.d.mesajlar().size(), 2);

    QCOMPARE(e.sayi("uretim_hizmet"), 1);
    QCOMPARE(paraOku(tekDeger(e.vt.db(), "SELECT Tutar FROM uretim_hizmet")), tl("1200"));
    QCOMPARE(paraOku(tekDeger(e.vt.db(), "SELECT indirim FROM uretim_hizmet")), tl("34,5"));
    // Name and note are stored in capitals, and the delivery date is stored with a zero time.
    QCOMPARE(tekDeger(e.vt.db(), "SELECT MusteriAdi || '|' || SiparisNotu || '|' || TeslimatTarihi FROM uretim_hizmet").toString(),
             QString::fromUtf8("VELİ|ACELE|2026-03-11 00:00:00"));
    // One row per basket line; the two clicks made a single line.
    QCOMPARE(e.sayi("uretim_hizmette_islemler"), 1);
    // Musteriler starts empty, so this row is the customer the save created, owing the order's
    // 1.200.
    QCOMPARE(paraOku(tekDeger(e.vt.db(), "SELECT ToplamBorc FROM Musteriler")), tl("1200"));
    // The screen is ready for the next order.
    QCOMPARE(e.satirSayisi(), 0);
    QCOMPARE(e.toplam(), QStringLiteral("0,00"));
    QCOMPARE(ad->currentText(), QString());
    QCOMPARE(tel->text(), QStringLiteral("05"));
    QCOMPARE(e.alan("Edit2")->text(), QString());
    // After the save, Label14 reads one order and 1.200,00.
    QCOMPARE(e.c<QLabel>("Label14")->text(), QStringLiteral("1 / 1.200,00"));
    QVERIFY(e.dugme("Button3")->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
}

void TestSatisEkrani::kaydetHatasindaEkranAyniKalir()
{
    Ekran e;
    islem(e.vt.db(), "YIKAMA", "10", 1);
    e.ac();
    e.hizli("YIKAMA")->click();
    yaz(e.c<QComboBox>("comboMusteriAdi")->lineEdit(), "ALİ");
    e.alan("Edit5")->setText("05321234567");
    yaz(e.alan("Edit2"), "1");
    // A trigger makes every insert into uretim_hizmette_islemler fail with "yazılamadı", and the
    // screen reports that text.
    test::bozukTetik(e.vt.db(), QStringLiteral("bozuk"), QStringLiteral("BEFORE INSERT ON uretim_hizmette_islemler"),
                     QStringLiteral("yazılamadı"));
    e.dugme("Button3")->click();
    QCOMPARE(e.d.sonMesaj(), QString::fromUtf8("Veritabanı hatası oluştu: yazılamadı"));
    // None of the three tables keeps a row, so a failure while writing the order lines leaves
    // nothing of the order, the customer or the account movement.
    QCOMPARE(e.sayi("uretim_hizmet"), 0);
    QCOMPARE(e.sayi("Musteriler"), 0);
    QCOMPARE(e.sayi("cariHareketleri"), 0);
    QCOMPARE(e.satirSayisi(), 1);
    QCOMPARE(e.sayi("gecici_uretim_hizmet"), 1);
    QCOMPARE(e.c<QComboBox>("comboMusteriAdi")->currentText(), QString::fromUtf8("ALİ"));
    // The screen keeps its basket, name and total: 10 − 1 = 9,00.
    QCOMPARE(e.toplam(), QStringLiteral("9,00"));
    QVERIFY(e.dugme("Button3")->isEnabled());
    QVERIFY(!QApplication::overrideCursor());

    test::bozukTetigiKaldir(e.vt.db(), QStringLiteral("bozuk"));
    // With the trigger gone, the same screen saves without anything being entered again.
    e.dugme("Button3")->click();
    QCOMPARE(e.sayi("uretim_hizmet"), 1);
    QCOMPARE(tekDeger(e.vt.db(), "SELECT HizmetNo FROM uretim_hizmet").toLongLong(), 7000001);
    QCOMPARE(paraOku(tekDeger(e.vt.db(), "SELECT Tutar FROM uretim_hizmet")), tl("9"));
}

void TestSatisEkrani::katalogPenceresi()
{
    Ekran e;
    const qint64 eski = islem(e.vt.db(), "ESKİ", "5", 1);
    e.ac();
    // One operation gives one quick button.
    QCOMPARE(e.f->hizliButonlar().size(), 1);
    e.f->findChild<QAction *>("YaplacaklemEkleSil1")->trigger();
    auto *w = acikPencere<TFormYapilacakIslemler>();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString::fromUtf8("Yapilacak İşlem Ekle Sil"));
    // The catalogue window keeps the sale screen disabled until it closes.
    QVERIFY(!e.f->isEnabled());
    auto *grid = w->findChild<QTableView *>("DBGrid1");
    QCOMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("Yapılacak Işlem Adı"));
    // Edit5 and Edit6 show the column count and font size in use; with no stored setting they read
    // 6 and 8.
    QCOMPARE(w->findChild<QLineEdit *>("Edit5")->text(), QStringLiteral("6"));
    QCOMPARE(w->findChild<QLineEdit *>("Edit6")->text(), QStringLiteral("8"));
    QVERIFY(w->findChild<QCheckBox *>("dusme")->isHidden());

    auto *ad = w->findChild<QLineEdit *>("Edit1");
    yaz(ad, QString::fromUtf8("şiş"));
    QCOMPARE(ad->text(), QString::fromUtf8("ŞİŞ"));
    yaz(w->findChild<QLineEdit *>("Edit2"), "2x0");
    yaz(w->findChild<QLineEdit *>("Edit3"), ",12,5,0");
    // Edit2 keeps digits only. Edit3 drops the leading comma and the second comma, so ",12,5,0"
    // becomes "12,50".
    QCOMPARE(w->findChild<QLineEdit *>("Edit2")->text(), QStringLiteral("20"));
    QCOMPARE(w->findChild<QLineEdit *>("Edit3")->text(), QStringLiteral("12,50"));
    // Button3 adds the operation and empties the name field for the next one.
    w->findChild<QPushButton *>("Button3")->click();
    QCOMPARE(grid->model()->rowCount(), 2);
    QVERIFY(ad->text().isEmpty());
    QCOMPARE(grid->model()->data(grid->model()->index(1, 1)).toString(), QString::fromUtf8("ŞİŞ"));
    QCOMPARE(grid->model()->data(grid->model()->index(1, 2)).toString(), QStringLiteral("12,50"));

    // A price changed in the grid; the old operation deleted.
    QVERIFY(grid->model()->setData(grid->model()->index(1, 2), "15"));
    // The price edit above is stored at once. Row 0, the old operation, is then deleted with
    // Button2, and katalog::bul no longer finds its id.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    w->findChild<QPushButton *>("Button2")->click();
    QVERIFY(!katalog::bul(e.vt.db(), eski));
    QCOMPARE(grid->model()->rowCount(), 1);

    // Layout.
    w->findChild<QLineEdit *>("Edit5")->setText("0");
    w->findChild<QLineEdit *>("Edit6")->setText("12");
    // Button5 stores the column count and the font size; 0 is accepted and stored as it is.
    w->findChild<QPushButton *>("Button5")->click();
    QCOMPARE(e.d.sonMesaj(), QString::fromUtf8("Sutun ve Yazı Boyutu kaydedildi."));
    QCOMPARE(AyarDeposu::okuTamsayi(Ayar::HizliButonlarSutunSayisi, 6).value, 0);

    // Closing rebuilds the quick buttons at once.
    w->findChild<QPushButton *>("Button1")->click();
    // Closing the window re-enables the sale screen and rebuilds the quick buttons from the
    // catalogue as it now stands.
    QTRY_VERIFY(e.f->isEnabled());
    const auto b = e.f->hizliButonlar();
    QCOMPARE(b.size(), 1);
    QCOMPARE(b[0]->text(), QString::fromUtf8("ŞİŞ"));
    QCOMPARE(b[0]->font().pointSize(), 12);
    // Zero columns lay out as one.
    const int vw = e.c<QScrollArea>("ScrollBox1")->viewport()->width();
    // A single button in the one-column layout fills the whole viewport width.
    QCOMPARE(b[0]->width(), vw);
    b[0]->click();
    // The 15 set in the catalogue grid is the price a new line gets.
    QCOMPARE(e.hucre(0, 2), QStringLiteral("15,00"));
}

QTEST_MAIN(TestSatisEkrani)
#include "tst_satisekrani.moc"
