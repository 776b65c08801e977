// The cancelled orders window: newest first, searches on every change or on Enter, the
// Turkish-insensitive name search, the cancellation-day filter and "Temizle".
#include "storage/iptal.h"
#include "storage/sorgu.h"
#include "support/siparis_fixture.h"
#include "support/testsupport.h"
#include "ui/orders/TFormUretimiptal.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace kasa;
using test::SiparisOrnegi;
using test::siparisEkle;

namespace {

// The clock is fixed at this day; the date boxes and the 30-day reset are measured from it.
const QDate kBugun(2025, 6, 12);

// Reads the customer-name column of every loaded row.
QStringList adlar(QTableView *g)
{
    QStringList out;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        out << g->model()->index(r, iptal::IptalModeli::MusteriAdi).data().toString();
    return out;
}

// Returns a sorted copy, for results whose row order does not matter.
QStringList sirasiz(QStringList l)
{
    l.sort();
    return l;
}

// Replaces the box text one character at a time through insert, so each change fires as when
// typing. insert also carries Turkish letters that simulated keys cannot type.
void yaz(QLineEdit *e, const QString &text)
{
    e->setFocus();
    e->selectAll();
    for (const QChar c : text)
        e->insert(QString(c));
}

struct Ortam {
    test::GeciciVeritabani vt;
    test::SabitSaat saat{QDateTime(kBugun, QTime(9, 0))};
    test::SahteDiyaloglar diyalog;

    // Five cancelled orders: three spellings of one name for the case search, a two-word name and
    // one with an apostrophe.
    Ortam()
    {
        // name, telephone, number, day taken, day cancelled
        ekle("IŞIK", "05321110000", 7000001, 1, 1);
        ekle("İŞİK", "05551110000", 7000002, 2, 3);
        ekle("ışık", "05552220000", 7000003, 3, 2);
        ekle("ALİ CAN", "05323330000", 7000070, 4, 10);
        ekle("O'NEIL", "05324440000", 7000700, 5, 11);
    }
    void ekle(const char *ad, const char *tel, qint64 no, int verilis, int iptalGunu)
    {
        SiparisOrnegi o;
        o.ad = QString::fromUtf8(ad);
        o.telefon = QString::fromLatin1(tel);
        o.hizmetNo = no;
        // The order is taken on day verilis of May 2025, at 10:00.
        o.verilis = QDateTime(QDate(2025, 5, verilis), QTime(10, 0));
        const auto e = siparisEkle(vt.db(), o);
        // Copies the order into the cancelled table with day iptalGunu of June 2025 as its
        // cancellation date.
        iptal::siparistenKopyala(vt.db(), e.islemID, QDate(2025, 6, iptalGunu));
    }
};

} // namespace

class TestTFormUretimiptal : public QObject {
    Q_OBJECT
private slots:
    void acilis();
    void fisNoVeTelefonHerDegisiklikte();
    void adAramasi_data();
    void adAramasi();
    void adKutusuBosalincaTemizlenir();
    void tarihFiltresiVeTemizle();
};

void TestTFormUretimiptal::acilis()
{
    Ortam o;
    TFormUretimiptal w(o.vt.db());
    QCOMPARE(w.windowTitle(), QStringLiteral("İPTAL EDİLEN FİŞLER"));
    auto *g = w.findChild<QTableView *>("DBGrid1");
    // The newest cancellation comes first: 11, 10, 3, 2 and 1 June.
    QCOMPARE(adlar(g), (QStringList{"O'NEIL", "ALİ CAN", "İŞİK", "ışık", "IŞIK"}));
    QStringList basliklar;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        basliklar << g->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(basliklar, (QStringList{"Tarih", "Müşteri Adı", "Telefon", "Siparis Notu"}));
    QVERIFY(g->horizontalHeader()->font().bold());
    // The grid shows the order's date; the note was not carried over.
    QCOMPARE(g->model()->index(0, 0).data().toString(), QStringLiteral("05.05.2025 10:00"));
    QCOMPARE(g->model()->index(0, 3).data().toString(), QString());
    QCOMPARE(w.findChild<QDateEdit *>("tarih1")->date(), kBugun);
    QCOMPARE(w.findChild<QDateEdit *>("tarih2")->date(), kBugun);
    QCOMPARE(w.findChild<QPushButton *>("Button2")->text(), QStringLiteral("KAPAT"));
}

void TestTFormUretimiptal::fisNoVeTelefonHerDegisiklikte()
{
    Ortam o;
    TFormUretimiptal w(o.vt.db());
    auto *g = w.findChild<QTableView *>("DBGrid1");
    auto *e1 = w.findChild<QLineEdit *>("Edit1");
    auto *e3 = w.findChild<QLineEdit *>("Edit3");

    // The receipt-number box searches on each change and matches anywhere in the number: "007" is
    // found in 7000070 and 7000700 only.
    yaz(e1, QStringLiteral("007"));
    QCOMPARE(adlar(g), (QStringList{"ALİ CAN", "O'NEIL"}));
    // "00700" is found only in 7000700, and the added 9 matches nothing.
    e1->insert(QStringLiteral("00"));
    QCOMPARE(adlar(g), (QStringList{"O'NEIL"}));
    e1->insert(QStringLiteral("9"));
    QCOMPARE(g->model()->rowCount(), 0);
    // Enter changes nothing.
    QTest::keyClick(e1, Qt::Key_Return);
    QCOMPARE(g->model()->rowCount(), 0);
    // Emptying the box brings all five rows back and moves tarih1 to 30 days before today.
    e1->clear();
    QCOMPARE(adlar(g).size(), 5);
    QCOMPARE(w.findChild<QDateEdit *>("tarih1")->date(), kBugun.addDays(-30));

    // The telephone box also searches on each change: "0555" finds the two 0555 numbers.
    yaz(e3, QStringLiteral("0555"));
    QCOMPARE(adlar(g), (QStringList{"İŞİK", "ışık"}));
    e3->clear();
    QCOMPARE(adlar(g).size(), 5);
    QVERIFY(o.diyalog.kayitlar.isEmpty());
}

void TestTFormUretimiptal::adAramasi_data()
{
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<QString>("kutuda");
    QTest::addColumn<QStringList>("beklenen");
    // kutuda is what the box shows after typing. Letters are uppercased the Turkish way (ışık
    // becomes IŞIK), and the search ignores dotted and dotless i, so ISIK finds all three
    // spellings.
    QTest::newRow("ISIK üç yazılışı bulur") << "ISIK" << "ISIK" << QStringList{"IŞIK", "İŞİK", "ışık"};
    QTest::newRow("küçük harf büyütülür") << "ışık" << "IŞIK" << QStringList{"IŞIK", "İŞİK", "ışık"};
    QTest::newRow("iki kelime, ters sırada") << "CAN ALI" << "CAN ALI" << QStringList{"ALİ CAN"};
    QTest::newRow("kesme işareti aranır") << "O'NEIL" << "O'NEIL" << QStringList{"O'NEIL"};
    // Spaces only count as an empty search, so all five rows come back.
    QTest::newRow("yalnız boşluk hepsi") << "   " << "   " << QStringList{"IŞIK", "İŞİK", "ışık", "ALİ CAN", "O'NEIL"};
    QTest::newRow("bulunamayan boş liste") << "ZEYNEP" << "ZEYNEP" << QStringList{};
}

void TestTFormUretimiptal::adAramasi()
{
    QFETCH(QString, yazilan);
    QFETCH(QString, kutuda);
    QFETCH(QStringList, beklenen);
    Ortam o;
    TFormUretimiptal w(o.vt.db());
    auto *g = w.findChild<QTableView *>("DBGrid1");
    auto *e2 = w.findChild<QLineEdit *>("Edit2");
    yaz(e2, yazilan);
    QCOMPARE(e2->text(), kutuda);
    // Typing alone leaves all five rows; only Enter runs the name search.
    QCOMPARE(adlar(g).size(), 5);   // the name search waits for Enter
    QTest::keyClick(e2, Qt::Key_Return);
    QCOMPARE(sirasiz(adlar(g)), sirasiz(beklenen));
    QVERIFY(o.diyalog.kayitlar.isEmpty());
}

void TestTFormUretimiptal::adKutusuBosalincaTemizlenir()
{
    Ortam o;
    TFormUretimiptal w(o.vt.db());
    w.show();
    // The focus is checked later, so the window must be active first.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto *g = w.findChild<QTableView *>("DBGrid1");
    auto *e2 = w.findChild<QLineEdit *>("Edit2");
    yaz(e2, QStringLiteral("CAN"));
    // Calling Edit2Enter directly runs the search, and the focus stays in the box afterwards.
    w.Edit2Enter();
    QCOMPARE(adlar(g), (QStringList{"ALİ CAN"}));
    QVERIFY(e2->hasFocus());
    e2->clear();
    QCOMPARE(adlar(g).size(), 5);
    QCOMPARE(w.findChild<QDateEdit *>("tarih1")->date(), kBugun.addDays(-30));
}

void TestTFormUretimiptal::tarihFiltresiVeTemizle()
{
    Ortam o;
    TFormUretimiptal w(o.vt.db());
    auto *g = w.findChild<QTableView *>("DBGrid1");
    // Cancelled 2 to 10 June, whatever day the order was taken.
    w.findChild<QDateEdit *>("tarih1")->setDate(QDate(2025, 6, 2));
    w.findChild<QDateEdit *>("tarih2")->setDate(QDate(2025, 6, 10));
    w.findChild<QPushButton *>("Button1")->click();
    QCOMPARE(adlar(g), (QStringList{"ALİ CAN", "İŞİK", "ışık"}));

    // The filter stays on the next search.
    yaz(w.findChild<QLineEdit *>("Edit3"), QStringLiteral("0532"));
    QCOMPARE(adlar(g), (QStringList{"ALİ CAN"}));

    // Button4 drops the filter and the search: all five rows, an empty box, and the range back to
    // today-30 through today.
    w.findChild<QPushButton *>("Button4")->click();
    QCOMPARE(adlar(g).size(), 5);
    QCOMPARE(w.findChild<QLineEdit *>("Edit3")->text(), QString());
    QCOMPARE(w.findChild<QDateEdit *>("tarih1")->date(), kBugun.addDays(-30));
    QCOMPARE(w.findChild<QDateEdit *>("tarih2")->date(), kBugun);
}

QTEST_MAIN(TestTFormUretimiptal)
#include "tst_tformuretimiptal.moc"
