// The hand-made reader of stored moments must agree with Qt's parser on every text.
#include "core/anmetni.h"

#include <QtTest>

class TestAnMetni : public QObject {
    Q_OBJECT
private slots:
    void qtIleAyni_data();
    void qtIleAyni();
};

void TestAnMetni::qtIleAyni_data()
{
    QTest::addColumn<QString>("metin");
    // The rows mix good moments with impossible ones (29 February in a non-leap year, month 13,
    // day 32, hour 24, minute or second 60), a T separator, missing seconds, a trailing blank, an
    // empty text and signs among the digits. Each text is also its row's name.
    for (const char *m : {"2026-12-13 10:57:03", "2024-02-29 23:59:59", "2023-02-29 10:00:00", "2026-13-01 00:00:00",
                          "2026-12-32 00:00:00", "2026-12-13 24:00:00", "2026-12-13 10:60:00", "2026-12-13 10:00:60",
                          "2026-12-13T10:57:03", "2026-12-13 10:57", "2026-1a-13 10:57:03", "0000-01-01 00:00:00",
                          "2026-12-13 10:57:03 ", "", "-026-12-13 10:57:03", "2026-12-13 1+:57:03", "9999-12-31 23:59:59"})
        QTest::newRow(m) << QString::fromLatin1(m);
}

void TestAnMetni::qtIleAyni()
{
    QFETCH(QString, metin);
    const QDateTime beklenen = QDateTime::fromString(metin, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QDateTime okunan = kasa::anMetniOku(metin);
    // Validity is compared first. The moments are compared only when Qt accepts the text.
    QCOMPARE(okunan.isValid(), beklenen.isValid());
    if (beklenen.isValid())
        QCOMPARE(okunan, beklenen);
}

QTEST_GUILESS_MAIN(TestAnMetni)
#include "tst_anmetni.moc"
