// The customer list: searches, clearing, picking into the sale screen, the blacklist refusal
// and its grey rows, the wheel, the on-screen keyboard.
#include "services/customers/cariler.h"
#include "storage/musteriler.h"
#include "storage/sorgu.h"
#include "support/cari_pencere.h"
#include "support/pencereler.h"
#include "support/testsupport.h"
#include "support/veritabani_destek.h"
#include "support/tiklama.h"
#include "ui/customers/TFormCARI_LISTESI.h"
#include "ui/customers/cari_ortak.h"
#include "ui/ekranklavyesi.h"
#include "ui/pencere.h"
#include "ui/sale/TMdiForm.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

using namespace kasa;

namespace {
// Reads the AdiSoyadi column of every row of the window's list, in row order, so the tests check
// the order of the names as well as which names appear.
QStringList adlar(TFormCARI_LISTESI *w)
{
    QStringList out;
    auto *l = w->liste();
    for (int r = 0; r < l->rowCount(); ++r)
        out << l->alan(r, "AdiSoyadi").toString();
    return out;
}

// Types a text one key at a time, whatever its letters (QTest's own typing is ASCII only).
void yaz(QWidget *w, const QString &metin)
{
    // Each character goes out as a press and a release carrying only its text, with key code 0.
    // This is how the tests type Turkish letters such as "ı" and "i" into a field.
    for (const QChar c : metin) {
        QKeyEvent bas(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &bas);
        QKeyEvent birak(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &birak);
    }
}

void tikla(QWidget *w, const char *etiket)
{
    // Finds the label by its object name and left-clicks it. In this window, labels such as SEÇ
    // and KAPAT act as the buttons.
    QTest::mouseClick(w->findChild<QLabel *>(etiket), Qt::LeftButton);
}
} // namespace

// The fixture members m_f, m_ana and m_d, and the helpers ortamiKur, anaPencereyiAc, ortamiKaldir
// and acikPencere, come from test::CariPencereleri.
class TestCariListesi : public QObject, test::CariPencereleri {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void acilistaAdaGoreVeKontroller();
    void adAlaniBuyukHarfVeTusSonrasiArama();
    void bosAdEnterYenidenEskiye();
    void telefonAramasiVeAcilisAramalari();
    void temizle();
    void secAnaPencereyiDoldurur();
    void notsuzMusteriBandiGizler();
    void karaListeReddiVeGriSatir();
    void tekerlek();
    void klavye();
    void anaPencereDugmesiAcarVeKapatinca();
    void satisEkraniAramalariAcar();

private:
    // Opens the list through the main window with optional name and telephone texts. If the window
    // is not exposed, it only warns and still returns the window.
    TFormCARI_LISTESI *ac(const QString &ad = {}, const QString &tel = {})
    {
        // As the sale screen opens it, its pick going onto the sale.
        auto *w = m_ana->musteriListesiniAc(ad, tel);
        if (!QTest::qWaitForWindowExposed(w))
            qWarning("window not exposed");
        return w;
    }
};

void TestCariListesi::init()
{
    // Runs before every test, so each test starts with a fresh environment and main window;
    // cleanup removes them again.
    ortamiKur();
    anaPencereyiAc();
}

void TestCariListesi::cleanup() { ortamiKaldir(); }

void TestCariListesi::acilistaAdaGoreVeKontroller()
{
    // The third argument shows in the BORÇ/BAKİYE column. "-5,5" for AHMET is later shown as
    // "-5,50".
    m_f->musteri("ZEKİ", "05000000001", "10");
    m_f->musteri("AHMET", "05000000002", "-5,5");
    m_f->musteri("MEHMET", "05000000003", nullptr);
    auto *w = ac();
    QCOMPARE(w->windowTitle(), QString("Cari Listesi"));
    QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
    // While the list is open, the main window is disabled.
    QVERIFY(!m_ana->isEnabled());
    // On opening, the list is sorted by name: ZEKİ was added first but comes last.
    QCOMPARE(adlar(w), (QStringList{"AHMET", "MEHMET", "ZEKİ"}));
    QTRY_VERIFY(w->findChild<QLineEdit *>("Edit1")->hasFocus());

    auto *grid = w->findChild<QTableView *>("DBGrid1");
    const QStringList basliklar{"CARİ NO", "ADI SOYADI", "TELEFON", "BORÇ/BAKİYE"};
    for (int c = 0; c < 4; ++c) {
        QCOMPARE(grid->model()->headerData(c, Qt::Horizontal).toString(), basliklar[c]);
        // Every header cell has the same blue background and a bold font.
        QCOMPARE(grid->model()->headerData(c, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(81, 168, 255));
        QVERIFY(grid->model()->headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    }
    // Row 0 is AHMET, whose value is shown with two decimals and a comma.
    QCOMPARE(grid->model()->index(0, 3).data().toString(), QString("-5,50"));
    QCOMPARE(int(grid->model()->index(0, 0).data(Qt::TextAlignmentRole).toInt()), int(Qt::AlignCenter));
    // Column widths as shares of the grid.
    QCOMPARE(grid->columnWidth(1), int(std::nearbyint(grid->width() * 42.58 / 100)));
    // These labels are the window's clickable controls; each must exist under its object name.
    for (const char *ad : {"Label3", "Label15", "Label10", "Label1", "Label7"})
        QVERIFY2(w->findChild<QLabel *>(ad), ad);
    QCOMPARE(w->findChild<QLabel *>("Label10")->text(), QString("SEÇ"));
    QCOMPARE(w->findChild<QLabel *>("Label7")->text(), QString("Not: Seçmek için çift tıklayın."));
}

void TestCariListesi::adAlaniBuyukHarfVeTusSonrasiArama()
{
    m_f->musteri("AHMET KAYA", "05000000001", "0");
    m_f->musteri("İSMAİL AK", "05000000002", "0");
    m_f->musteri("IŞIK ÖZ", "05000000003", "0");
    m_f->musteri("BURAK", "05000000004", "0");
    auto *w = ac();
    auto *e1 = w->findChild<QLineEdit *>("Edit1");
    e1->setFocus();
    // A lower-case key comes out upper-case. "A" matches anywhere in the name, so IŞIK ÖZ, which
    // has no A, drops out.
    QTest::keyClicks(e1, "a");
    QCOMPARE(e1->text(), QString("A"));
    // The list follows the text as it stands after the key, not before it.
    QCOMPARE(adlar(w), (QStringList{"AHMET KAYA", "BURAK", "İSMAİL AK"}));
    QTest::keyClicks(e1, "k");
    QCOMPARE(e1->text(), QString("AK"));
    // "AK" is matched as a substring: BURAK and İSMAİL AK keep it, but AHMET KAYA does not contain
    // "AK".
    QCOMPARE(adlar(w), (QStringList{"BURAK", "İSMAİL AK"}));
    e1->clear();
    // Turkish case rules apply: "ı" becomes "I" and matches only IŞIK. In the next step "i"
    // becomes "İ" and matches only İSMAİL, because the two are different letters.
    yaz(e1, "ı");
    QCOMPARE(e1->text(), QString("I"));
    QCOMPARE(adlar(w), (QStringList{"IŞIK ÖZ"}));
    e1->clear();
    yaz(e1, "i");
    QCOMPARE(e1->text(), QString("İ"));
    QCOMPARE(adlar(w), (QStringList{"İSMAİL AK"}));
    // Down moves to the grid.
    QTest::keyClick(e1, Qt::Key_Down);
    QTRY_VERIFY(w->findChild<QTableView *>("DBGrid1")->hasFocus());
}

void TestCariListesi::bosAdEnterYenidenEskiye()
{
    // Added in the order B, A, C. On opening, sorting by name puts A (b) first.
    const qint64 a = m_f->musteri("B", "05000000001", "0");
    const qint64 b = m_f->musteri("A", "05000000002", "0");
    const qint64 c = m_f->musteri("C", "05000000003", "0");
    auto *w = ac();
    QCOMPARE(w->liste()->musteriNo(0), b);   // by name when it opens
    // Return on the empty name field reorders the list in the reverse of the order the customers
    // were added: c, b, a.
    QTest::keyClick(w->findChild<QLineEdit *>("Edit1"), Qt::Key_Return);
    QCOMPARE(w->liste()->musteriNo(0), c);
    QCOMPARE(w->liste()->musteriNo(1), b);
    QCOMPARE(w->liste()->musteriNo(2), a);
}

void TestCariListesi::telefonAramasiVeAcilisAramalari()
{
    m_f->musteri("AYŞE", "05321112233", "0");
    m_f->musteri("FATMA", "05441112299", "0");
    m_f->musteri("ELİF", "05559998877", "0");
    auto *w = ac();
    auto *e2 = w->findChild<QLineEdit *>("Edit2");
    // Spaces around the digits are ignored, and the digits may appear anywhere in the number:
    // 11122 is found in both 0532111 2233 and 0544111 2299.
    e2->setText("  11122  ");
    QCOMPARE(adlar(w), (QStringList{"AYŞE", "FATMA"}));
    e2->clear();
    // With the telephone field cleared, every customer is listed, the last added first.
    QCOMPARE(adlar(w), (QStringList{"ELİF", "FATMA", "AYŞE"}));   // newest first
    w->close();
    // Runs the pending deferred deletions so that the closed window is gone before the next one
    // opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Opened by the sale screen's searches.
    auto *t = ac(QString(), "0532111");
    // Opened with a telephone text: the list is already filtered by it, and the focus goes to the
    // telephone field.
    QCOMPARE(adlar(t), (QStringList{"AYŞE"}));
    QTRY_VERIFY(t->findChild<QLineEdit *>("Edit2")->hasFocus());
    t->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Opened with a name text: "f" is upper-cased, and both ELİF and FATMA contain F.
    auto *n = ac("f");
    QCOMPARE(n->findChild<QLineEdit *>("Edit1")->text(), QString("F"));
    QCOMPARE(adlar(n), (QStringList{"ELİF", "FATMA"}));
}

void TestCariListesi::temizle()
{
    m_f->musteri("AYŞE", "05321112233", "0");
    m_f->musteri("FATMA", "05441112299", "0");
    auto *w = ac("AY", "0532");
    // Label15 empties both search fields, and the list goes back to every customer, newest first.
    tikla(w, "Label15");
    QVERIFY(w->findChild<QLineEdit *>("Edit1")->text().isEmpty());
    QVERIFY(w->findChild<QLineEdit *>("Edit2")->text().isEmpty());
    QCOMPARE(adlar(w), (QStringList{"FATMA", "AYŞE"}));
}

void TestCariListesi::secAnaPencereyiDoldurur()
{
    // The fifth argument is the customer's note, which the sale screen shows in cariUyari. Orders
    // of 1250 and 0,5 give a count of 2 and a total of 1250,50.
    const qint64 no = m_f->musteri("HASAN ÇELİK", "05331234567", "0", "0", "ESKİ BORCU VAR");
    m_f->siparis(no, "1250", QDateTime(QDate(2024, 1, 2), QTime(10, 0)));
    m_f->siparis(no, "0,5", QDateTime(QDate(2024, 1, 3), QTime(10, 0)));
    auto *w = ac();
    // The spy counts musteriSecildi emissions. The QPointer becomes null once the window is
    // deleted.
    QSignalSpy secildi(w, &TFormCARI_LISTESI::musteriSecildi);
    QPointer<TFormCARI_LISTESI> p(w);
    tikla(w, "Label10");
    QCOMPARE(secildi.size(), 1);
    QCOMPARE(m_ana->findChild<QComboBox *>("comboMusteriAdi")->currentText(), QString("HASAN ÇELİK"));
    QCOMPARE(m_ana->findChild<QLineEdit *>("Edit5")->text(), QString("05331234567"));
    QCOMPARE(m_ana->oturum()->seciliMusteriNo(), no);
    QCOMPARE(m_ana->findChild<QLabel *>("cariUyari")->text(), QString("ESKİ BORCU VAR"));
    // The customer has a note, so the note band is shown and Timer2 is running.
    QVERIFY(m_ana->findChild<QWidget *>("sPanel2")->isVisible());
    QVERIFY(m_ana->findChild<QTimer *>("Timer2")->isActive());
    QVERIFY(m_ana->findChild<QWidget *>("Panel28")->isVisible());
    QCOMPARE(m_ana->findChild<QLabel *>("Label17")->text(), QString("2"));
    QCOMPARE(m_ana->findChild<QLabel *>("Label18")->text(), QString("1250,50"));
    // The window closes after the pick, and the main window is enabled again with focus on the
    // name box.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!p);   // closed after the pick
    QVERIFY(m_ana->isEnabled());
    QTRY_VERIFY(m_ana->findChild<QComboBox *>("comboMusteriAdi")->hasFocus());
    QCOMPARE(m_d->mesajlar(), QStringList());
}

void TestCariListesi::notsuzMusteriBandiGizler()
{
    m_f->musteri("NOTLU", "05000000001", "0", "0", "DİKKAT");
    const qint64 b = m_f->musteri("NOTSUZ", "05000000002", "0");
    auto *w = ac();
    // NOTLU is picked because it is first by name and the current row starts at 0.
    tikla(w, "Label10");   // NOTLU, first by name
    QVERIFY(m_ana->findChild<QWidget *>("sPanel2")->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    auto *w2 = ac();
    auto *grid = w2->findChild<QTableView *>("DBGrid1");
    grid->setCurrentIndex(grid->model()->index(1, 1));
    // Double-click picks as "SEÇ" does.
    test::ciftTikla(grid, grid->model()->index(1, 1));
    QCOMPARE(m_ana->oturum()->seciliMusteriNo(), b);
    // Picking a customer without a note hides the band, stops its timer and resets the order count
    // and total.
    QVERIFY(!m_ana->findChild<QWidget *>("sPanel2")->isVisible());
    QVERIFY(!m_ana->findChild<QTimer *>("Timer2")->isActive());
    QCOMPARE(m_ana->findChild<QLabel *>("Label17")->text(), QString("0"));
    QCOMPARE(m_ana->findChild<QLabel *>("Label18")->text(), QString("0,00"));
}

void TestCariListesi::karaListeReddiVeGriSatir()
{
    m_f->musteri("AAA", "05000000001", "0");
    // A fourth argument of "1" puts KARA on the blacklist. ZZZ gets an empty flag, which must not
    // count as blacklisted.
    m_f->musteri("KARA", "05000000002", "0", "1");
    m_f->musteri("ZZZ", "05000000003", "0", "");
    // Setting a previous name first shows that a refused pick leaves the sale screen unchanged.
    m_ana->findChild<QComboBox *>("comboMusteriAdi")->setCurrentText("ÖNCEKİ");
    auto *w = ac();
    w->resize(900, 600);
    auto *grid = w->findChild<QTableView *>("DBGrid1");
    // By name the rows are AAA, KARA, ZZZ, so row 1 is the blacklisted customer.
    grid->setCurrentIndex(grid->model()->index(1, 1));
    QPointer<TFormCARI_LISTESI> p(w);
    tikla(w, "Label10");
    QCOMPARE(m_d->sonMesaj(), QString("Cari/Müşteri Kara Listede Olduğundan İşlem Yapılmasına İzin Verilemiyor."));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(p);   // stays open
    QCOMPARE(m_ana->findChild<QComboBox *>("comboMusteriAdi")->currentText(), QString("ÖNCEKİ"));
    QCOMPARE(m_ana->oturum()->seciliMusteriNo(), 0);

    // Drawn grey even while selected; the others by row parity, the selection blue.
    const QImage img = grid->viewport()->grab().toImage();
    // Each cell is sampled two pixels inside its top-left corner, on the background rather than on
    // the text.
    auto renk = [&](int r, int c) { return QColor(img.pixel(grid->visualRect(grid->model()->index(r, c)).topLeft() + QPoint(2, 2))); };
    QCOMPARE(renk(1, 1), QColor(158, 158, 158));
    QCOMPARE(renk(1, 3), QColor(158, 158, 158));
    // Rows 0 and 2 have the same parity and so the same colour.
    QCOMPARE(renk(0, 1), izgara::AktifBaslik);
    QCOMPARE(renk(2, 1), izgara::AktifBaslik);   // an empty flag is not the blacklist
    grid->setCurrentIndex(grid->model()->index(2, 1));
    const QImage img2 = grid->viewport()->grab().toImage();
    // After the selection moves, the selected row is blue, while KARA stays grey whether it is
    // selected or not.
    QCOMPARE(QColor(img2.pixel(grid->visualRect(grid->model()->index(2, 1)).topLeft() + QPoint(2, 2))), QColor(81, 168, 255));
    QCOMPARE(QColor(img2.pixel(grid->visualRect(grid->model()->index(1, 1)).topLeft() + QPoint(2, 2))), QColor(158, 158, 158));

    // The colour function is also checked directly. With its third argument set it gives
    // KaraListe, even for a row with the second argument set.
    QCOMPARE(izgara::arkaPlan(2, false, false), izgara::PasifBaslik);
    QCOMPARE(izgara::arkaPlan(2, true, false), izgara::Baslik);
    QCOMPARE(izgara::arkaPlan(1, true, true), izgara::KaraListe);
}

void TestCariListesi::tekerlek()
{
    // Forty customers, so the list is longer than several wheel steps.
    for (int i = 0; i < 40; ++i)
        m_f->musteri(QString("MÜŞTERİ %1").arg(i, 2, 10, QChar('0')), "05000000000", "0");
    auto *w = ac();
    auto *grid = w->findChild<QTableView *>("DBGrid1");
    const int n = QApplication::wheelScrollLines();
    auto tekerlek = [&](int delta) {
        // One notch is an angle delta of 120. The event goes to the viewport, where the grid
        // handles the wheel.
        QWheelEvent e(QPointF(10, 10), grid->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &e);
    };
    QCOMPARE(grid->currentIndex().row(), 0);
    tekerlek(-120);   // towards the user: down the list
    // One notch moves the current row by the system's wheel scroll lines, not just the view.
    QCOMPARE(grid->currentIndex().row(), n);
    tekerlek(-120);
    QCOMPARE(grid->currentIndex().row(), 2 * n);
    tekerlek(120);
    QCOMPARE(grid->currentIndex().row(), n);
    // A zero delta moves nothing.
    tekerlek(0);      // nothing
    QCOMPARE(grid->currentIndex().row(), n);
    // Twenty notches up stop at row 0 instead of going past the top.
    for (int i = 0; i < 20; ++i)
        tekerlek(120);
    QCOMPARE(grid->currentIndex().row(), 0);
}

void TestCariListesi::klavye()
{
    // This test program starts without the on-screen keyboard's input method: "KLAVYE" says so
    // and starts no program (the keyboard itself is tested in tst_ekranklavyesi).
    auto *w = ac();
    // Label3 is KLAVYE. Without the input method, exactly one plain message is recorded, with the
    // EklentiYok text.
    tikla(w, "Label3");
    QCOMPARE(m_d->kayitlar.size(), 1);
    QCOMPARE(m_d->kayitlar.first().tur, QString("mesaj"));
    QCOMPARE(m_d->kayitlar.first().metin, ekranklavyesi::Mesaj::EklentiYok);
}

void TestCariListesi::anaPencereDugmesiAcarVeKapatinca()
{
    m_f->musteri("A", "05000000001", "0");
    // Opened from the main window's button, both search fields start empty, and the main window is
    // disabled until KAPAT closes the list.
    m_ana->findChild<QPushButton *>("Button25")->click();
    auto *w = acikPencere<TFormCARI_LISTESI>();
    QVERIFY(w);
    QVERIFY(!m_ana->isEnabled());
    QVERIFY(w->findChild<QLineEdit *>("Edit1")->text().isEmpty());
    QVERIFY(w->findChild<QLineEdit *>("Edit2")->text().isEmpty());
    tikla(w, "Label1");   // "KAPAT"
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!acikPencere<TFormCARI_LISTESI>());
    QVERIFY(m_ana->isEnabled());
}

void TestCariListesi::satisEkraniAramalariAcar()
{
    m_f->musteri("AYŞE KAYA", "05321112233", "0");
    const qint64 b = m_f->musteri("AYŞE KAYA", "05449998877", "0");
    m_f->musteri("FATMA", "05321112233", "0");
    // A name search that finds two customers: the list, searched by that name.
    m_ana->findChild<QComboBox *>("comboMusteriAdi")->setEditText("AYŞE");
    // A name that matches two customers opens the list, filled with that name, rather than picking
    // one of them.
    m_ana->musteriAdiylaAra();
    auto *w = acikPencere<TFormCARI_LISTESI>();
    QVERIFY(w);
    QCOMPARE(w->findChild<QLineEdit *>("Edit1")->text(), QString("AYŞE"));
    QCOMPARE(adlar(w), (QStringList{"AYŞE KAYA", "AYŞE KAYA"}));
    // The second one, picked by its row: the sale screen gets that one, not its namesake.
    auto *grid = w->findChild<QTableView *>("DBGrid1");
    // bul gives the row of customer b, so the pick follows that row's customer number rather than
    // the shared name.
    grid->setCurrentIndex(grid->model()->index(w->liste()->bul("MusteriNo", b), 1));
    tikla(w, "Label10");
    QCOMPARE(m_ana->oturum()->seciliMusteriNo(), b);
    QCOMPARE(m_ana->findChild<QLineEdit *>("Edit5")->text(), QString("05449998877"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A telephone shared by two customers: the list, searched by that telephone.
    m_ana->findChild<QLineEdit *>("Edit5")->setText("05321112233");
    // A telephone shared by two customers also opens the list, with that number in Edit2 and the
    // focus there.
    m_ana->telefonlaAra();
    auto *t = acikPencere<TFormCARI_LISTESI>();
    QVERIFY(t);
    QCOMPARE(t->findChild<QLineEdit *>("Edit2")->text(), QString("05321112233"));
    QCOMPARE(adlar(t), (QStringList{"AYŞE KAYA", "FATMA"}));
    QTRY_VERIFY(t->findChild<QLineEdit *>("Edit2")->hasFocus());
}

QTEST_MAIN(TestCariListesi)
#include "tst_cari_listesi.moc"
