/*
 * Tests the settings store AyarDeposu: missing keys, round trips of text and integers, text that
 * is not an integer, values written by another QSettings, a store that cannot be written, and the
 * file's permissions. Each slot first creates a test::GeciciAyarlar, and eksikDegerler and
 * dosyaYalnizSahibineAcik expect the store it points at to start empty.
 */
#include "core/ayarlar.h"
#include "support/testsupport.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace kasa;

class TstAyarlar : public QObject {
    Q_OBJECT
private slots:
    void eksikDegerler();
    void yazOku();
    void tamsayiOlmayan_data();
    void tamsayiOlmayan();
    void metinSayi_data();
    void metinSayi();
    void disaridanYazilanGorulur();
    void yazilamayanDepo();
    void dosyaYalnizSahibineAcik();
};

// A missing key is not an error: okuTamsayi reports ok with the given default, and okuMetin gives
// an empty string.
void TstAyarlar::eksikDegerler()
{
    test::GeciciAyarlar ayar;
    QCOMPARE(AyarDeposu::okuMetin(Ayar::TEMA), QString());
    const AyarTamsayi n = AyarDeposu::okuTamsayi(Ayar::HizliButonlarSutunSayisi, Ayar::VarsayilanSutunSayisi);
    QVERIFY(n.ok());
    QCOMPARE(n.value, 6);
    QCOMPARE(AyarDeposu::okuMetinSayi(Ayar::YazdirmaAdedi, 1), 1);
}

void TstAyarlar::yazOku()
{
    test::GeciciAyarlar ayar;
    QString error;
    QVERIFY2(AyarDeposu::yazMetin(Ayar::FisYazicisi, QStringLiteral("Yazıcı Şişli / Çağ"), &error), qPrintable(error));
    QVERIFY2(AyarDeposu::yazTamsayi(Ayar::HizliButonlarYaziBoyutu, 12, &error), qPrintable(error));
    QVERIFY(AyarDeposu::yazMetin(Ayar::HizmetNo, QStringLiteral("7000005")));
    QVERIFY(error.isEmpty());

    QCOMPARE(AyarDeposu::okuMetin(Ayar::FisYazicisi), QStringLiteral("Yazıcı Şişli / Çağ"));
    const AyarTamsayi n = AyarDeposu::okuTamsayi(Ayar::HizliButonlarYaziBoyutu, Ayar::VarsayilanYaziBoyutu);
    QVERIFY(n.ok());
    QCOMPARE(n.value, 12);
    // An integer written as text reads back as an integer, and the other way round.
    QCOMPARE(AyarDeposu::okuTamsayi(Ayar::HizmetNo, 0).value, 7000005);
    QCOMPARE(AyarDeposu::okuMetin(Ayar::HizliButonlarYaziBoyutu), QStringLiteral("12"));
    // A later write replaces the value.
    QVERIFY(AyarDeposu::yazMetin(Ayar::FisYazicisi, QString()));
    QCOMPARE(AyarDeposu::okuMetin(Ayar::FisYazicisi), QString());
}

void TstAyarlar::tamsayiOlmayan_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("letters") << "abc";
    QTest::newRow("decimal") << "6,5";
    QTest::newRow("empty") << "";
    QTest::newRow("trailing letters") << "6px";
}

// Unlike a missing key, a stored value that does not parse as a whole integer is an error. The
// error text names the key, and the value falls back to the default.
void TstAyarlar::tamsayiOlmayan()
{
    QFETCH(QString, stored);
    test::GeciciAyarlar ayar;
    QVERIFY(AyarDeposu::yazMetin(Ayar::HizliButonlarSutunSayisi, stored));
    const AyarTamsayi n = AyarDeposu::okuTamsayi(Ayar::HizliButonlarSutunSayisi, Ayar::VarsayilanSutunSayisi);
    QVERIFY(!n.ok());
    QVERIFY2(n.error.contains(Ayar::HizliButonlarSutunSayisi), qPrintable(n.error));
    QCOMPARE(n.value, Ayar::VarsayilanSutunSayisi);
}

// okuMetinSayi trims blanks and gives no error: " 2 " reads as 2, while letters, an empty value
// and "2,5" all fall back to the default 1.
void TstAyarlar::metinSayi_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("value");
    QTest::newRow("number") << "3" << 3;
    QTest::newRow("blanks around") << " 2 " << 2;
    QTest::newRow("letters") << "abc" << 1;
    QTest::newRow("empty") << "" << 1;
    QTest::newRow("decimal") << "2,5" << 1;
}

void TstAyarlar::metinSayi()
{
    QFETCH(QString, stored);
    QFETCH(int, value);
    test::GeciciAyarlar ayar;
    QVERIFY(AyarDeposu::yazMetin(Ayar::YazdirmaAdedi, stored));
    QCOMPARE(AyarDeposu::okuMetinSayi(Ayar::YazdirmaAdedi, 1), value);
}

void TstAyarlar::disaridanYazilanGorulur()
{
    // Nothing is cached: a value another writer puts into the store is read at once.
    test::GeciciAyarlar ayar;
    // The value is read once before the outside write, so a read that cached it would fail the
    // later comparison.
    QCOMPARE(AyarDeposu::okuMetin(Ayar::TEMA), QString());
    {
        QSettings other(ayar.path(), QSettings::IniFormat);
        other.setValue(Ayar::TEMA, QStringLiteral("Koyu"));
    }
    // Shows that the second QSettings wrote to the same file that the store reads.
    QCOMPARE(AyarDeposu::location(), ayar.path());
    QCOMPARE(AyarDeposu::okuMetin(Ayar::TEMA), QStringLiteral("Koyu"));
}

void TstAyarlar::yazilamayanDepo()
{
    test::GeciciAyarlar ayar;
    QTemporaryDir dir;
    // The store's folder would have to be inside a plain file: it cannot be created.
    QFile blocker(dir.filePath(QStringLiteral("dosya")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The store is redirected after GeciciAyarlar is made, to a path whose folder would have to be
    // the plain file created above.
    AyarDeposu::useFile(dir.filePath(QStringLiteral("dosya/TARVEN.ini")));

    QString error;
    // Only this message's opening words are checked; the other two failures just need some
    // message.
    QVERIFY(!AyarDeposu::yazMetin(Ayar::TEMA, QStringLiteral("Koyu"), &error));
    QVERIFY2(error.startsWith(QStringLiteral("Ayar deposuna yazılamadı")), qPrintable(error));
    error.clear();
    QVERIFY(!AyarDeposu::yazTamsayi(Ayar::YazdirmaAdedi, 2, &error));
    QVERIFY(!error.isEmpty());
    error.clear();
    QVERIFY(!AyarDeposu::anahtariHazirla(&error));
    QVERIFY(!error.isEmpty());
}

// The settings name the shop's printers and its order counter: like the database, the file is
// the owner's alone from its first write, and an older, wider file is narrowed at the next.
void TstAyarlar::dosyaYalnizSahibineAcik()
{
    // Every group and other bit, including execute; after each write none of them may be set.
    constexpr auto baskalari = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                               | QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    test::GeciciAyarlar ayar;
    QVERIFY(!QFile::exists(ayar.path()));
    QVERIFY(AyarDeposu::yazMetin(Ayar::HizmetNo, QStringLiteral("7000001")));
    QVERIFY(QFile::exists(ayar.path()));
    QCOMPARE(QFile::permissions(ayar.path()) & baskalari, QFileDevice::Permissions());
    QVERIFY(QFile::permissions(ayar.path()) & QFileDevice::WriteOwner);
    QVERIFY(AyarDeposu::anahtariHazirla());
    QVERIFY(AyarDeposu::yazTamsayi(Ayar::YazdirmaAdedi, 2));
    QCOMPARE(QFile::permissions(ayar.path()) & baskalari, QFileDevice::Permissions());

    // Widens the file to group and other reading by hand; the next write must narrow it back to
    // the owner alone.
    QVERIFY(QFile::setPermissions(ayar.path(), QFile::permissions(ayar.path()) | QFileDevice::ReadGroup
                                                   | QFileDevice::ReadOther));
    QVERIFY(AyarDeposu::yazMetin(Ayar::TEMA, QStringLiteral("Koyu")));
    QCOMPARE(QFile::permissions(ayar.path()) & baskalari, QFileDevice::Permissions());
    // Narrowing keeps the value written before it.
    QCOMPARE(AyarDeposu::okuMetin(Ayar::HizmetNo), QStringLiteral("7000001"));
}

QTEST_GUILESS_MAIN(TstAyarlar)
#include "tst_ayarlar.moc"
