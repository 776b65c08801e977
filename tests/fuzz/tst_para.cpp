// Amount parsing under mutated input: never a crash, and whatever is accepted reads back as the
// same amount from its own plain text.
#include "core/money.h"
#include "support/fuzz.h"

#include <QtTest>

using namespace kasa;

class TestParaFuzz : public QObject {
    Q_OBJECT
private slots:
    void cozumle();
};

void TestParaFuzz::cozumle()
{
    const QList<QByteArray> tohumlar = {
        "0", "1.234,50", "-1.234,50", "+12,3456", "  150,5  ", "0,00005", "922.337.203.685.477,5807",
        "-922337203685477,5808", "1,23456789", "12.34", "1e5", "--1", ",5", "5,", "١٢٣", "1 000,00",
    };
    const QList<QByteArray> sozluk = {",", ".", "-", "+", " ", "0", "9", "99999999999999999999", "\xc2\xa0", "e",
                                      "\xef\xbc\x91", "\t", "\n"};
    const test::FuzzSonucu s = test::fuzzla(QStringLiteral("para"), tohumlar, sozluk, [](const QByteArray &g) -> QString {
        const QString metin = QString::fromUtf8(g);
        const std::optional<Money> m = Money::parse(metin);
        if (!m)
            return QString();
        const std::optional<Money> geri = Money::parse(m->toPlain());
        if (!geri || *geri != *m)
            return QStringLiteral("\"%1\" -> %2 -> \"%3\" okunmadı ya da farklı").arg(metin).arg(m->raw()).arg(m->toPlain());
        // The shown forms must be readable too (fields are filled with them and read back).
        if (!Money::parse(m->toCurrency()) || !Money::parse(m->toFixed()))
            return QStringLiteral("\"%1\" biçimli hali okunmadı: \"%2\"").arg(metin, m->toCurrency());
        return QString();
    });
    qInfo("tekrar %d, deneme %d", s.tekrar, s.deneme);
    QVERIFY2(s.hata.isEmpty(), qPrintable(s.hata));
    QVERIFY(s.deneme > 0);
}

QTEST_GUILESS_MAIN(TestParaFuzz)
#include "tst_para.moc"
