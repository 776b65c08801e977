// Display formats and bracketed expressions.
#include "core/clock.h"
#include "core/money.h"
#include "report/bicim.h"
#include "report/ifade.h"
#include "report/rapor.h"

#include <QtTest>

using namespace kasa;
using namespace kasa::rapor;

class TstIfade : public QObject {
    Q_OBJECT
private slots:
    void sayiBicimi_data();
    void sayiBicimi();
    void tarihSaatBicimi_data();
    void tarihSaatBicimi();
    void duzMetin_data();
    void duzMetin();
    void metniBol();
    void ifadeler_data();
    void ifadeler();
    void hatalar_data();
    void hatalar();
};

void TstIfade::sayiBicimi_data()
{
    QTest::addColumn<QVariant>("deger");
    QTest::addColumn<QString>("bicim");
    QTest::addColumn<QString>("beklenen");
    const QString n = QStringLiteral("%2.2n");
    QTest::newRow("double") << QVariant(1234.5) << n << "1.234,50";
    QTest::newRow("milyon") << QVariant(1234567.891) << n << "1.234.567,89";
    QTest::newRow("yarım yukarı") << QVariant(0.125) << n << "0,13";
    QTest::newRow("yarım eksi") << QVariant(-0.125) << n << "-0,13";
    QTest::newRow("1,005 ikili kesir") << QVariant(1.005) << n << "1,01";
    QTest::newRow("eksi sıfır yok") << QVariant(-0.001) << n << "0,00";
    QTest::newRow("tam sayı") << QVariant(qint64(7000001)) << n << "7.000.001,00";
    QTest::newRow("int") << QVariant(17) << n << "17,00";
    // The expected text implies Money raw units are ten-thousandths: 12345678 is 1234.5678, shown
    // as 1.234,57, and -2500000 is -250,00.
    QTest::newRow("para") << QVariant::fromValue(Money::fromRaw(12345678)) << n << "1.234,57";
    QTest::newRow("para eksi") << QVariant::fromValue(Money::fromRaw(-2500000)) << n << "-250,00";
    // Text is read with a comma decimal and dot grouping, and surrounding blanks are trimmed.
    // Empty or invalid values give empty text, and text that is not a number comes back unchanged.
    QTest::newRow("metin virgüllü") << QVariant(QStringLiteral("150,5")) << n << "150,50";
    QTest::newRow("metin binlikli") << QVariant(QStringLiteral("1.250,00")) << n << "1.250,00";
    QTest::newRow("metin eksi") << QVariant(QStringLiteral(" -3 ")) << n << "-3,00";
    QTest::newRow("boş metin boş kalır") << QVariant(QString()) << n << "";
    QTest::newRow("geçersiz boş kalır") << QVariant() << n << "";
    QTest::newRow("sayı olmayan metin aynen") << QVariant(QStringLiteral("İNDİRİM : 10")) << n << "İNDİRİM : 10";
    // "f" drops the grouping. The digit after the dot sets the decimals, so "%0.0n" rounds 2.5 up
    // to 3.
    QTest::newRow("f binliksiz") << QVariant(1234.5) << "%2.2f" << "1234,50";
    QTest::newRow("üç ondalık") << QVariant(2.0) << "%0.3n" << "2,000";
    QTest::newRow("sıfır ondalık") << QVariant(2.5) << "%0.0n" << "3";
}

void TstIfade::sayiBicimi()
{
    QFETCH(QVariant, deger);
    QFETCH(QString, bicim);
    QFETCH(QString, beklenen);
    QCOMPARE(bicimle(deger, bicim), beklenen);
}

// Date-time and time values take "hh:mm", and stored text in "yyyy-MM-dd hh:mm:ss" form is parsed
// first. A bare date does not fit a time format, so it falls back to its dd.MM.yyyy text; any
// other text is left alone.
void TstIfade::tarihSaatBicimi_data()
{
    QTest::addColumn<QVariant>("deger");
    QTest::addColumn<QString>("bicim");
    QTest::addColumn<QString>("beklenen");
    const QDateTime an(QDate(2024, 3, 5), QTime(9, 7, 30));
    QTest::newRow("saat") << QVariant(an.time()) << "hh:mm" << "09:07";
    QTest::newRow("öğleden sonra 24 saat") << QVariant(QTime(21, 45, 1)) << "hh:mm" << "21:45";
    QTest::newRow("tarih-saat") << QVariant(an) << "hh:mm" << "09:07";
    QTest::newRow("tarih saate uymaz") << QVariant(an.date()) << "hh:mm" << "05.03.2024";
    QTest::newRow("tarih biçimi") << QVariant(an) << "dd.MM.yyyy" << "05.03.2024";
    QTest::newRow("saklanan metin") << QVariant(QStringLiteral("2024-03-05 09:07:30")) << "hh:mm" << "09:07";
    QTest::newRow("başka metin aynen") << QVariant(QStringLiteral("dün")) << "hh:mm" << "dün";
}

void TstIfade::tarihSaatBicimi()
{
    QFETCH(QVariant, deger);
    QFETCH(QString, bicim);
    QFETCH(QString, beklenen);
    QCOMPARE(bicimle(deger, bicim), beklenen);
}

// Doubles print in their shortest form with a comma, so 3.0 gives "3" and Money 1250 gives
// "0,125". A date-time at midnight shows only the date; any other time adds hh:mm:ss.
void TstIfade::duzMetin_data()
{
    QTest::addColumn<QVariant>("deger");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("kesir") << QVariant(150.5) << "150,5";
    QTest::newRow("tam double") << QVariant(3.0) << "3";
    QTest::newRow("para") << QVariant::fromValue(Money::fromRaw(1250)) << "0,125";
    QTest::newRow("tam sayı") << QVariant(qint64(17)) << "17";
    QTest::newRow("tarih") << QVariant(QDate(2024, 12, 1)) << "01.12.2024";
    QTest::newRow("gece yarısı tarih-saat") << QVariant(QDateTime(QDate(2024, 12, 1), QTime(0, 0))) << "01.12.2024";
    QTest::newRow("tarih-saat") << QVariant(QDateTime(QDate(2024, 12, 1), QTime(18, 5, 9))) << "01.12.2024 18:05:09";
    QTest::newRow("saat") << QVariant(QTime(8, 0)) << "08:00:00";
    QTest::newRow("metin") << QVariant(QStringLiteral("Ayşe")) << "Ayşe";
}

void TstIfade::duzMetin()
{
    QFETCH(QVariant, deger);
    QFETCH(QString, beklenen);
    QCOMPARE(kasa::rapor::duzMetin(deger), beklenen);
}

void TstIfade::metniBol()
{
    // A quoted string inside brackets can hold "]" without ending the expression. An opening
    // bracket with no closing one stays literal and joins the blank before it, which gives 5
    // parts.
    const auto p = kasa::rapor::metniBol(QStringLiteral("Tarih : [Date]  [A.\"x]y\"] [açık"));
    QCOMPARE(p.size(), 5);
    QCOMPARE(p[0].metin, QStringLiteral("Tarih : "));
    QVERIFY(p[1].ifade);
    QCOMPARE(p[1].metin, QStringLiteral("Date"));
    QCOMPARE(p[2].metin, QStringLiteral("  "));
    QVERIFY(p[3].ifade);
    QCOMPARE(p[3].metin, QStringLiteral("A.\"x]y\""));
    QVERIFY(!p[4].ifade);
    QCOMPARE(p[4].metin, QStringLiteral(" [açık"));
}

// One text object per case in a page header, over a small bound dataset.
static QString tekMetin(const QString &metin, const QString &bicim, Rapor &r)
{
    // Turning off sonsuzYukseklik gives the page a fixed height. The page header holds the single
    // text object under test. The MasterData1 band, bound to "CH", supplies the band that SUM and
    // page numbers refer to. value() returns an empty default, so a report that prepares no page
    // gives empty text instead of crashing.
    Yerlesim y;
    y.sayfa.sonsuzYukseklik = false;
    Bant b;
    b.tur = BantTuru::SayfaBasligi;
    b.ad = QStringLiteral("PageHeader1");
    Nesne n;
    n.ad = QStringLiteral("Memo1");
    n.alan = QRectF(0, 0, 150, 6);
    n.metin = metin;
    n.bicim = bicim;
    b.nesneler << n;
    y.bantlar << b;
    Bant v;
    v.tur = BantTuru::AnaVeri;
    v.ad = QStringLiteral("MasterData1");
    v.veriKumesi = QStringLiteral("CH");
    v.yukseklik = 5;
    y.bantlar << v;
    r.setYerlesim(y);
    r.hazirla();
    return r.sayfalar().value(0).nesneler.value(0).metin;
}

// CH has two rows. Borc is 1000.5 and Money 300.25, so the sum is 1.300,75. Alacak is "250" plus
// empty text, so the difference is 1.050,75. Arithmetic divides as real numbers: (2+3)*4 - 10/4 =
// 17.5. Dataset and field names match regardless of case.
void TstIfade::ifadeler_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("bicim");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("alan") << "Cari No : [CH.\"No\"]" << "" << "Cari No : 42";
    QTest::newRow("alan büyük harf") << "[ch.\"NO\"]" << "" << "42";
    QTest::newRow("tarih ve saat") << "[Date] [Time]" << "" << "05.03.2024 09:07:30";
    // With "hh:mm" the time is shortened, while [Date] keeps its date text because a date does not
    // fit a time format.
    QTest::newRow("saat biçimli") << "Tarih : [Date]  Saat : [Time]" << "hh:mm" << "Tarih : 05.03.2024  Saat : 09:07";
    QTest::newRow("sayfa") << "[Page] / [Page#]" << "" << "1 / 1";
    QTest::newRow("toplam") << "[SUM(<CH.\"Borc\">,MasterData1)]" << "%2.2n" << "1.300,75";
    QTest::newRow("toplam farkı") << "[SUM(<CH.\"Borc\">,MasterData1) - SUM(<CH.\"Alacak\">,MasterData1)]" << "%2.2n"
                                  << "1.050,75";
    QTest::newRow("aritmetik") << "[(2 + 3) * 4 - 10 / 4]" << "" << "17,5";
    QTest::newRow("metin sabiti") << "['a' + 'b']" << "" << "ab";
    QTest::newRow("köşeli parantezsiz") << "Sadece metin" << "%2.2n" << "Sadece metin";
}

void TstIfade::ifadeler()
{
    QFETCH(QString, metin);
    QFETCH(QString, bicim);
    QFETCH(QString, beklenen);
    FixedClock saat(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 30)));
    // The clock is removed before QCOMPARE. A failed comparison returns from the function at once,
    // which would otherwise leave the clock installed for later rows.
    Clock::install(&saat);
    Rapor r;
    r.bagla(QStringLiteral("CH"), VeriTablosu({QStringLiteral("No"), QStringLiteral("Borc"), QStringLiteral("Alacak")},
                                              {{42, 1000.5, QStringLiteral("250")},
                                               {7, QVariant::fromValue(Money::fromRaw(3002500)), QString()}}));
    const QString sonuc = tekMetin(metin, bicim, r);
    Clock::install(nullptr);
    QCOMPARE(sonuc, beklenen);
    // A correct result must also come with no recorded errors. The failure message lists any
    // errors that were recorded.
    QVERIFY2(r.hatalar().isEmpty(), qPrintable(r.hatalar().join(u'\n')));
}

// Each row must put a "[HATA: " marker with the message into the object's text and record exactly
// one error. "Ad" holds text, so summing it fails.
void TstIfade::hatalar_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("mesajParcasi");
    QTest::newRow("bilinmeyen veri kümesi") << "Ad: [YOK.\"Ad\"]" << "\"YOK\" veri kümesi bağlı değil";
    QTest::newRow("bilinmeyen alan") << "[CH.\"Soyad\"]" << "\"CH\" veri kümesinde \"Soyad\" alanı yok";
    QTest::newRow("bilinmeyen bant") << "[SUM(<CH.\"Borc\">,MasterData9)]" << "\"MasterData9\" adlı veri bandı yok";
    QTest::newRow("toplamda metin") << "[SUM(<CH.\"Ad\">,MasterData1)]" << "bir sayı değil";
    QTest::newRow("bozuk ifade") << "[CH.\"Borc\" +]" << "İfade okunamadı";
    QTest::newRow("kapanmayan parantez") << "[SUM(<CH.\"Borc\">,MasterData1]" << "İfade okunamadı";
    QTest::newRow("bilinmeyen ad") << "[Yarin]" << "bilinmeyen ad: Yarin";
    QTest::newRow("bilinmeyen işlev") << "[AVG(<CH.\"Borc\">,MasterData1)]" << "bilinmeyen işlev: AVG";
    QTest::newRow("sıfıra bölme") << "[1 / 0]" << "sıfıra bölme";
}

void TstIfade::hatalar()
{
    QFETCH(QString, metin);
    QFETCH(QString, mesajParcasi);
    Rapor r;
    r.bagla(QStringLiteral("CH"), VeriTablosu({QStringLiteral("Ad"), QStringLiteral("Borc")},
                                              {{QStringLiteral("Ali"), 5.0}}));
    const QString sonuc = tekMetin(metin, QString(), r);
    // The error appears in the printed text itself, so a failed expression stays visible on the
    // page instead of printing blank.
    QVERIFY2(sonuc.contains(QStringLiteral("[HATA: ")) && sonuc.contains(mesajParcasi), qPrintable(sonuc));
    QCOMPARE(r.hatalar().size(), 1);
    QVERIFY(r.hatalar().first().contains(mesajParcasi));
}

QTEST_MAIN(TstIfade)
#include "tst_ifade.moc"
