// Template files under mutated input: reading never crashes, and a template it accepts is
// written back to a text that reads to the same layout.
#include "report/sablon.h"
#include "report/yerlesik.h"
#include "support/fuzz.h"

#include <QtTest>

using namespace kasa;
using namespace kasa::rapor;

// Drives template reading with mutated template texts through the shared fuzz helper, through a
// single slot.
class TestSablonFuzz : public QObject {
    Q_OBJECT
private slots:
    void oku();
};

void TestSablonFuzz::oku()
{
    // Seeds are the built-in layouts written out with sablonMetni, so mutation starts from real
    // templates. A name whose layout yerlesim cannot give is skipped, and the check below stops
    // the run if no seed remains.
    QList<QByteArray> tohumlar;
    for (const QString &ad : yerlesik::adlar())
        if (const auto y = yerlesik::yerlesim(ad))
            tohumlar << sablonMetni(*y);
    QVERIFY(!tohumlar.isEmpty());
    // Fragments spliced into the mutated text: tags and attributes, extreme and non-finite
    // numbers, comment and CDATA markers, character references and an internal entity declaration
    // with its use.
    const QList<QByteArray> sozluk = {
        "<rapor surum=\"1\" ad=\"x\">", "</rapor>", "<sayfa genislik=\"210\" yukseklik=\"148\"/>", "<bant tur=\"anaVeri\"",
        "</bant>", "<metin ", "</metin>", "<cizgi ", "<resim ", "</resim>", "<veri ad=\"TABLO3\"/>", "yukseklik=\"",
        "genislik=\"-1e308\"", "=\"nan\"", "=\"inf\"", "=\"99999999999\"", "renk=\"#", "[TABLO3.\"Alan1\"]", "[SUM(",
        "<!--", "-->", "<![CDATA[", "]]>", "&amp;", "&#0;", "&#x10FFFF;", "<!DOCTYPE r [<!ENTITY a \"aaaa\">]>", "&a;",
        "sonsuzYukseklik=\"1\"", "\"", "/>", ">",
    };
    const test::FuzzSonucu s = test::fuzzla(QStringLiteral("sablon"), tohumlar, sozluk, [](const QByteArray &g) -> QString {
        QString hata;
        const std::optional<Yerlesim> y = sablonOku(g, &hata);
        // A rejection passes only when sablonOku also filled hata; a refusal with an empty reason
        // counts as a failure.
        if (!y)
            return hata.isEmpty() ? QStringLiteral("reddedildi ama nedeni yok") : QString();
        // Round trip: the accepted layout is written, read again and written a second time, and
        // the two texts must match byte for byte, so one write already gives the stable form.
        const QByteArray metin = sablonMetni(*y);
        QString hata2;
        const std::optional<Yerlesim> y2 = sablonOku(metin, &hata2);
        if (!y2)
            return QStringLiteral("kabul edilen şablon yazılıp tekrar okunamadı: ") + hata2;
        if (sablonMetni(*y2) != metin)
            return QStringLiteral("kabul edilen şablon yazılıp okununca değişti");
        return QString();
    });
    // An empty hata means every input passed; deneme above zero shows that inputs were actually
    // tried.
    qInfo("tekrar %d, deneme %d", s.tekrar, s.deneme);
    QVERIFY2(s.hata.isEmpty(), qPrintable(s.hata));
    QVERIFY(s.deneme > 0);
}

QTEST_GUILESS_MAIN(TestSablonFuzz)
#include "tst_sablon.moc"
