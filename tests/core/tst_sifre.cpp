#include "core/sifre.h"

#include <QCryptographicHash>
#include <QTest>

using kasa::sifreOzeti;

namespace {

QString md5Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

} // namespace

class TstSifre : public QObject {
    Q_OBJECT
private slots:
    void bilinenDegerler_data();
    void bilinenDegerler();
    void latin1_data();
    void latin1();
    void yayilma_data();
    void yayilma();
};

void TstSifre::bilinenDegerler_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("digest");
    QTest::newRow("abc") << "abc" << "900150983cd24fb0d6963f7d28e17f72";
    QTest::newRow("one digit") << "1" << "c4ca4238a0b923820dcc509a6f75849b";
    QTest::newRow("empty") << "" << "d41d8cd98f00b204e9800998ecf8427e";
    QTest::newRow("message digest") << "message digest" << "f96b697d7cb7938d525a2f31aaf161d0";
    QTest::newRow("62 characters")
        << "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789" << "d174ab98d277d9f5a5611c2c9f419d9f";
    QTest::newRow("80 digits")
        << "12345678901234567890123456789012345678901234567890123456789012345678901234567890"
        << "57edf4a22be3c955ac49da2e2107b67a";
    // The high byte of the single code spills onto the padding byte: no byte string gives this.
    QTest::newRow("s cedilla") << "ş" << "b974a4d9e14a36eaffb4cc3a9a979457";
}

void TstSifre::bilinenDegerler()
{
    QFETCH(QString, text);
    QFETCH(QString, digest);
    QCOMPARE(sifreOzeti(text), digest);
}

void TstSifre::latin1_data()
{
    QTest::addColumn<int>("length");
    // Around the one-block limit (55/56 bytes) and the block size, twice.
    for (int n : {1, 3, 4, 5, 54, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 300})
        QTest::addRow("%d", n) << n;
}

void TstSifre::latin1()
{
    QFETCH(int, length);
    // Codes across the whole Latin-1 range, high ones included.
    QString text;
    for (int i = 0; i < length; ++i)
        text += QChar(char16_t(1 + (i * 37) % 255));
    QCOMPARE(sifreOzeti(text), md5Hex(text.toLatin1()));
}

void TstSifre::yayilma_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    // ş is U+015F: low byte 0x5F, high byte 0x01.
    QTest::newRow("spills into next letter") << "şa" << QByteArray("\x5f\x61", 2);
    QTest::newRow("spill sets a bit") << "ş@" << QByteArray("\x5f\x41", 2);
    QTest::newRow("high byte lost at the word's top") << "aaaşb" << QByteArray("aaa\x5f" "b", 5);
    QTest::newRow("lost at the end too") << "1234567ş" << QByteArray("1234567\x5f", 8);
    QTest::newRow("two words") << "İİİİa" << QByteArray("\x30\x31\x31\x31" "a", 5);   // İ is U+0130
    QTest::newRow("full high byte") << QString(QChar(0xABCD)) + QStringLiteral("\x01")
                                    << QByteArray("\xcd\xab", 2);
}

void TstSifre::yayilma()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // Where no spilled byte lands on the padding, the packing equals a byte string (worked out
    // by hand above) and a stock MD5 can check it.
    QCOMPARE(sifreOzeti(text), md5Hex(bytes));
}

QTEST_GUILESS_MAIN(TstSifre)
#include "tst_sifre.moc"
