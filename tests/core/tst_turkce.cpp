/*
 * Tests the Turkish text helpers: upper-casing, folding letter variants to one capital, escaping
 * text for a contains-LIKE, and building a search condition over a column. initTestCase opens a
 * named in-memory SQLite connection, registers TR_KATLA on it as a wrapper around turkceKatla, and
 * fills a one-column table. arama then runs each built condition against that table, and
 * cleanupTestCase closes and removes the connection. The bound search words are already folded, as
 * kosul shows, so matches follow turkceKatla on both sides.
 */
#include "core/turkce.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <sqlite3.h>

using namespace kasa;

namespace {

// What the storage layer registers on its connections, done here on a bare in-memory one.
void trKatla(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // A NULL argument gives NULL, so the NULL row added in initTestCase never satisfies a LIKE and
    // is never returned.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // sqlite3_value_bytes is read after sqlite3_value_text, so the length is that of the UTF-8
    // text just obtained.
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const QByteArray out = turkceKatla(QString::fromUtf8(text, sqlite3_value_bytes(argv[0]))).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since out is freed when the function returns.
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// One shared name, so every query reaches the connection that has TR_KATLA registered, and the
// default connection is left alone.
const QString kBaglanti = QStringLiteral("tst_turkce");

} // namespace

class TstTurkce : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void buyukHarf_data();
    void buyukHarf();
    void katla_data();
    void katla();
    void kosul_data();
    void kosul();
    void likeIcerir_data();
    void likeIcerir();
    void arama_data();
    void arama();
};

void TstTurkce::initTestCase()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kBaglanti);
    db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY2(db.open(), qPrintable(db.lastError().text()));
    // The driver hands out the raw sqlite3* inside a QVariant; the type name is checked before the
    // stored pointer is read out of its data.
    const QVariant h = db.driver()->handle();
    QVERIFY(h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0);
    sqlite3 *handle = *static_cast<sqlite3 *const *>(h.constData());
    // One argument, UTF-8 text; SQLITE_DETERMINISTIC declares that equal input always gives equal
    // output. The function exists only on this connection.
    QCOMPARE(sqlite3_create_function(handle, "TR_KATLA", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                     &trKatla, nullptr, nullptr),
             SQLITE_OK);

    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE uretim_hizmet_iptal (MusteriAdi TEXT)")));
    // The rows hold one word in several spellings, words joined and apart, and near misses for
    // LIKE characters: AXB beside A_B, and C:YOL beside C:\YOL.
    const QStringList names = {
        QStringLiteral("IŞIK"), QStringLiteral("İŞİK"), QStringLiteral("ışık"), QStringLiteral("MEHMET IŞIKLI"),
        QStringLiteral("IRMAK"), QStringLiteral("ALİ CAN"), QStringLiteral("ALİCAN"), QStringLiteral("CANAN ALTIN"),
        QStringLiteral("VELİ"), QStringLiteral("O'NEIL"), QStringLiteral("A_B"), QStringLiteral("AXB"),
        QStringLiteral("cogus"), QStringLiteral("ÇÖĞÜŞ"), QStringLiteral("Ayşe Gül"), QStringLiteral("AYSE GUL"),
        QStringLiteral("C:\\YOL"), QStringLiteral("C:YOL"),
    };
    QVERIFY(q.prepare(QStringLiteral("INSERT INTO uretim_hizmet_iptal (MusteriAdi) VALUES (?)")));
    for (const QString &n : names) {
        q.addBindValue(n);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    QVERIFY(q.exec(QStringLiteral("INSERT INTO uretim_hizmet_iptal (MusteriAdi) VALUES (NULL)")));
}

void TstTurkce::cleanupTestCase()
{
    // The temporary handle is gone before removeDatabase, so no copy of the connection is still
    // alive then.
    QSqlDatabase::database(kBaglanti).close();
    QSqlDatabase::removeDatabase(kBaglanti);
}

void TstTurkce::buyukHarf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("upper");
    QTest::newRow("dotless and dotted i") << "ışık istanbul" << "IŞIK İSTANBUL";
    QTest::newRow("marked letters") << "çöğüş" << "ÇÖĞÜŞ";
    QTest::newRow("capitals stay") << "IİŞÇÖÜĞ" << "IİŞÇÖÜĞ";
    QTest::newRow("mixed") << "Ali can 12" << "ALİ CAN 12";
    QTest::newRow("foreign letters unchanged") << "éâàß" << "éâàß";
    QTest::newRow("symbols unchanged") << "x_y%'-" << "X_Y%'-";
    QTest::newRow("empty") << "" << "";
}

void TstTurkce::buyukHarf()
{
    QFETCH(QString, text);
    QFETCH(QString, upper);
    QCOMPARE(TurkceBuyukHarf(text), upper);
}

void TstTurkce::katla_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    // Each Turkish group of variants folds to one plain Latin capital. Other letters are simply
    // upper-cased, so é becomes É here although buyukHarf leaves it.
    QTest::newRow("i class") << "iIİı" << "IIII";
    QTest::newRow("o u c classes") << "oOöÖ uUüÜ cCçÇ" << "OOOO UUUU CCCC";
    QTest::newRow("g s classes") << "ğĞgG sSşŞ" << "GGGG SSSS";
    QTest::newRow("words") << "ışık İŞİK IŞIK" << "ISIK ISIK ISIK";
    QTest::newRow("other letters upper-cased") << "ayşe émile" << "AYSE ÉMILE";
    QTest::newRow("symbols kept") << "a_b%\\'1" << "A_B%\\'1";
}

void TstTurkce::katla()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(turkceKatla(text), folded);
}

// Words are split on blanks. Each becomes one TR_KATLA LIKE term with a backslash escape, the
// terms are joined by AND, and each bound value is the folded word inside %. likePattern is a
// separate form over the raw column in which each capital with Turkish variants becomes a bracket
// class, e.g. "ALI" gives "%AL[iIİı]%".
void TstTurkce::kosul_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("likePattern");

    // In the C++ literal '\\' is one backslash, so SQL receives ESCAPE '\'.
    const QString one = QStringLiteral("((TR_KATLA(MusteriAdi) LIKE ? ESCAPE '\\'))");
    const QString two = QStringLiteral("((TR_KATLA(MusteriAdi) LIKE ? ESCAPE '\\') AND (TR_KATLA(MusteriAdi) LIKE ? ESCAPE '\\'))");

    QTest::newRow("two words") << "ALI CAN" << two << QStringList{"%ALI%", "%CAN%"}
                               << "((MusteriAdi LIKE '%AL[iIİı]%') AND (MusteriAdi LIKE '%[cCçÇ]AN%'))";
    QTest::newRow("blanks around and between") << "  ALI   CAN " << two << QStringList{"%ALI%", "%CAN%"}
                                               << "((MusteriAdi LIKE '%AL[iIİı]%') AND (MusteriAdi LIKE '%[cCçÇ]AN%'))";
    QTest::newRow("every letter a class") << " ŞİŞLİ " << one << QStringList{"%SISLI%"}
                                          << "((MusteriAdi LIKE '%[sSşŞ][iIİı][sSşŞ]L[iIİı]%'))";
    // A class's own members are never replaced again.
    QTest::newRow("classes not nested") << "GÖÇ IĞ" << two << QStringList{"%GOC%", "%IG%"}
                                        << "((MusteriAdi LIKE '%[ğĞgG][oOöÖ][cCçÇ]%') AND (MusteriAdi LIKE '%[iIİı][ğĞgG]%'))";
    // Lower-case o, ö, c... are no keys of the display form; the folded value still matches them.
    QTest::newRow("lower case marks") << "öç" << one << QStringList{"%OC%"}
                                      << "((MusteriAdi LIKE '%öç%'))";
    // The apostrophe travels only in the bound value, so the SQL text never needs it doubled.
    QTest::newRow("apostrophe is data") << "O'NEIL" << one << QStringList{"%O'NEIL%"}
                                        << "((MusteriAdi LIKE '%[oOöÖ]'NE[iIİı]L%'))";
    QTest::newRow("underscore and backslash escaped") << "A_B C\\D" << two << QStringList{"%A\\_B%", "%C\\\\D%"}
                                                      << "((MusteriAdi LIKE '%A_B%') AND (MusteriAdi LIKE '%[cCçÇ]\\D%'))";
    // % is left unescaped in both, so it still matches any run of characters.
    QTest::newRow("percent stays a wildcard") << "AL%AN" << one << QStringList{"%AL%AN%"}
                                              << "((MusteriAdi LIKE '%AL%AN%'))";
    QTest::newRow("blanks only") << "   " << QString() << QStringList() << QString();
    QTest::newRow("empty") << "" << QString() << QStringList() << QString();
}

void TstTurkce::kosul()
{
    QFETCH(QString, text);
    QFETCH(QString, condition);
    QFETCH(QStringList, values);
    QFETCH(QString, likePattern);

    const AramaKosulu k = AramaKosuluGetir(text, QStringLiteral("MusteriAdi"));
    QCOMPARE(k.condition, condition);
    QCOMPARE(k.isEmpty(), condition.isEmpty());
    QStringList got;
    for (const QVariant &v : k.values)
        got << v.toString();
    QCOMPARE(got, values);
    // There is one ? per value, so binding the values in order fills every placeholder.
    QCOMPARE(k.condition.count(QLatin1Char('?')), k.values.size());
    QCOMPARE(k.likePattern, likePattern);
}

void TstTurkce::likeIcerir_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("plain") << "70" << "%70%";
    QTest::newRow("underscore") << "05_3" << "%05\\_3%";
    QTest::newRow("backslash") << "a\\b" << "%a\\\\b%";
    QTest::newRow("percent kept") << "5%1" << "%5%1%";
    QTest::newRow("apostrophe kept") << "O'N" << "%O'N%";
    QTest::newRow("empty") << "" << "%%";
}

void TstTurkce::likeIcerir()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QCOMPARE(kasa::likeIcerir(text), pattern);
}

// Each word must appear somewhere in the folded name, in any order. So "CAN ALI" matches ALİCAN as
// well as ALİ CAN, "ÇÖĞÜŞ" matches cogus, and the escaped underscore and backslash keep AXB and
// C:YOL out.
void TstTurkce::arama_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");

    QTest::newRow("ISIK finds every spelling") << "ISIK"
        << QStringList{"IŞIK", "MEHMET IŞIKLI", "ışık", "İŞİK"};
    QTest::newRow("IŞIK the same") << "IŞIK" << QStringList{"IŞIK", "MEHMET IŞIKLI", "ışık", "İŞİK"};
    QTest::newRow("words in any order") << "CAN ALI" << QStringList{"ALİ CAN", "ALİCAN"};
    QTest::newRow("one word") << "CAN" << QStringList{"ALİ CAN", "ALİCAN", "CANAN ALTIN"};
    QTest::newRow("marks and case") << "ÇÖĞÜŞ" << QStringList{"cogus", "ÇÖĞÜŞ"};
    QTest::newRow("lower-case word") << "ayşe gül" << QStringList{"AYSE GUL", "Ayşe Gül"};
    QTest::newRow("apostrophe") << "O'NEİL" << QStringList{"O'NEIL"};
    QTest::newRow("underscore is literal") << "A_B" << QStringList{"A_B"};
    QTest::newRow("backslash is literal") << "C:\\Y" << QStringList{"C:\\YOL"};
    // After folding, ALİCAN reads ALICAN, which has AL and later AN, while CANAN ALTIN has no AN
    // after its AL.
    QTest::newRow("percent is a wildcard") << "AL%AN" << QStringList{"ALİ CAN", "ALİCAN"};
    QTest::newRow("nothing found") << "ZEYNEP" << QStringList();
}

void TstTurkce::arama()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);

    const AramaKosulu k = AramaKosuluGetir(text, QStringLiteral("MusteriAdi"));
    QVERIFY(!k.isEmpty());
    QSqlQuery q(QSqlDatabase::database(kBaglanti));
    QVERIFY2(q.prepare(QStringLiteral("SELECT MusteriAdi FROM uretim_hizmet_iptal WHERE ") + k.condition
                       + QStringLiteral(" ORDER BY MusteriAdi")),
             qPrintable(q.lastError().text()));
    for (const QVariant &v : k.values)
        q.addBindValue(v);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    QStringList got;
    while (q.next())
        got << q.value(0).toString();
    // Both lists are sorted in Qt, so the order in which SQLite returned the rows does not affect
    // the comparison.
    got.sort();
    found.sort();
    QCOMPARE(got, found);
}

QTEST_GUILESS_MAIN(TstTurkce)
#include "tst_turkce.moc"
