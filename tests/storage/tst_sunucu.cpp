// The database on a PostgreSQL server: the address, the password, setting up an empty
// database exactly like a new file, refusing a database that is not ours, and the SQL the
// server is given in place of SQLite's.
#include "core/ayarlar.h"
#include "core/sifre.h"
#include "core/turkce.h"
#include "storage/lehce.h"
#include "storage/ozet.h"
#include "storage/sema.h"
#include "storage/sorgu.h"
#include "storage/sunucu.h"
#include "storage/veritabani.h"
#include "support/sunucu_destek.h"
#include "support/testsupport.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

using namespace kasa;

namespace {

// The tables, their columns in order, and the indexes of a database, as names folded the
// server's way, engine by engine.
struct Yapi {
    // Maps each table name to its column names in declaration order.
    QMap<QString, QStringList> tablolar;
    // Index names, sorted so the two engines can be compared whatever order their catalogues
    // return.
    QStringList dizinler;
};

// SQLite's own search tables are left out: its full-text indexes (ara_*) and the numbered
// customer and cancelled-order names they index (arama_ad_no, iptal_ad_no); the server searches
// through pg_trgm or its own statements.
Yapi sqliteYapisi(const QSqlDatabase &db)
{
    Yapi y;
    QSqlQuery q(db);
    // Selects every user table of the SQLite file except the ones named above.
    q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                          "AND name NOT LIKE 'ara\\_%' ESCAPE '\\' AND name NOT IN ('arama_ad_no', 'iptal_ad_no')"));
    while (q.next()) {
        const QString t = q.value(0).toString();
        QSqlQuery c(db);
        c.exec(QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(t));
        QStringList s;
        while (c.next())
            s << lehce::ad(c.value(0).toString());
        y.tablolar.insert(lehce::ad(t), s);
    }
    // The index of receipt numbers stored otherwise than as a number is SQLite's alone: the
    // server's column holds numbers only.
    q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                          "AND name <> 'ix_uretim_hizmet_HizmetNo_diger'"));
    // SQLite gives a NULL sql to the indexes it makes itself for keys and UNIQUE, so only declared
    // indexes are kept here.
    while (q.next())
        y.dizinler << lehce::ad(q.value(0).toString());
    y.dizinler.sort();
    return y;
}

// Reads the server's tables, their columns in ordinal position, and their indexes. It leaves out
// kasavero_sema, the primary-key indexes and the ara_ search indexes.
Yapi sunucuYapisi(const QSqlDatabase &db)
{
    Yapi y;
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
                          "AND table_name <> 'kasavero_sema'"));
    while (q.next()) {
        const QString t = q.value(0).toString();
        QSqlQuery c(db);
        c.exec(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = current_schema() "
                              "AND table_name = '%1' ORDER BY ordinal_position")
                   .arg(t));
        QStringList s;
        while (c.next())
            s << c.value(0).toString();
        // Server names are already folded, so they go in unchanged.
        y.tablolar.insert(t, s);
    }
    // The primary keys' own indexes are SQLite's implicit ones; the search indexes are SQLite's
    // separate tables (left out above) and the server's indexes.
    q.exec(QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() "
                          "AND indexname NOT LIKE '%\\_pkey' AND indexname NOT LIKE 'ara\\_%'"));
    while (q.next())
        y.dizinler << q.value(0).toString();
    y.dizinler.sort();
    return y;
}

} // namespace

// Server tests. Every slot except the address parsing and the SQL rewriting needs the test server.
class TestSunucu : public QObject {
    Q_OBJECT
private slots:
    void init();
    void adresOkunur_data();
    void adresOkunur();
    void yeniVeritabaniDosyaninAynisi();
    void ilkIcerikVeNumaralar();
    void yenidenAcilincaKurulmaz();
    void yabanciVeYeniVeritabaniReddedilir();
    void metinIslevleriQtIleAyni();
    void aramaDizinleriKullanilir();
    void sifreAyardanYaDaDosyadan();
    void uyarlama_data();
    void uyarlama();

private:
    // Lives as long as the test object, so it spans every slot.
    test::GeciciAyarlar m_ayarlar;
};

void TestSunucu::init()
{
    // Runs before each slot. Without the server, every slot except adresOkunur and uyarlama is
    // skipped, since those two only parse an address and rewrite SQL text.
    if (!test::sunucuTesti() && QByteArray(QTest::currentTestFunction()) != "adresOkunur"
        && QByteArray(QTest::currentTestFunction()) != "uyarlama")
        QSKIP("KASAVERO_TEST_PG yok: sunucu testleri yalnız ctest'in _pg programlarında çalışır");
}

void TestSunucu::adresOkunur_data()
{
    // Each row holds an address, whether it parses, the parts expected, the connection options,
    // and the address as shown back.
    QTest::addColumn<QString>("adres");
    QTest::addColumn<bool>("gecerli");
    QTest::addColumn<QString>("sunucu");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("veritabani");
    QTest::addColumn<QString>("secenekler");
    QTest::addColumn<QString>("gosterim");

    // Host, port 5433 and database come from the address. With no options given, sslmode=prefer
    // and application_name=KASAVERO are filled in.
    QTest::newRow("tam") << "postgresql://kasa@db.dukkan.lan:5433/kasavero" << true << "db.dukkan.lan" << 5433
                         << "kasavero" << "sslmode=prefer;application_name=KASAVERO"
                         << "postgresql://kasa@db.dukkan.lan:5433/kasavero";
    QTest::newRow("soket") << "postgres://kasa@/kasavero?host=/run/postgresql" << true << "/run/postgresql" << -1
                           << "kasavero" << "sslmode=prefer;application_name=KASAVERO"
                           << "postgresql://kasa@/kasavero?host=/run/postgresql";
    // Options given in the address keep their order, and application_name is appended after them.
    QTest::newRow("ssl zorunlu") << "postgresql://kasa@db/kasavero?sslmode=require&connect_timeout=5" << true << "db" << -1
                                 << "kasavero" << "sslmode=require;connect_timeout=5;application_name=KASAVERO"
                                 << "postgresql://kasa@db/kasavero?sslmode=require&connect_timeout=5";
    // A password written into the address is used but never repeated.
    QTest::newRow("sifreli") << "postgresql://kasa:gizli%20s@db/kasavero" << true << "db" << -1 << "kasavero"
                             << "sslmode=prefer;application_name=KASAVERO" << "postgresql://kasa@db/kasavero";
    // An address with no database name is refused.
    QTest::newRow("veritabanı yok") << "postgresql://kasa@db" << false << "" << -1 << "" << "" << "";
    // The options parameter is refused.
    QTest::newRow("bilinmeyen seçenek") << "postgresql://kasa@db/k?options=-c%20x" << false << "" << -1 << "" << ""
                                        << "";
    // A value that contains a space once decoded is refused.
    QTest::newRow("boşluklu değer") << "postgresql://kasa@db/k?sslrootcert=a%20b" << false << "" << -1 << "" << ""
                                    << "";
    // A port that is not a number is refused.
    QTest::newRow("port sayı değil") << "postgresql://kasa@db/k?port=x" << false << "" << -1 << "" << "" << "";
}

void TestSunucu::adresOkunur()
{
    QFETCH(QString, adres);
    QFETCH(bool, gecerli);
    // adresMi only recognises the form of a server address, so it holds even for the rows that coz
    // refuses.
    QVERIFY(sunucu::adresMi(adres));
    QString hata;
    const auto a = sunucu::coz(adres, &hata);
    QCOMPARE(a.has_value(), gecerli);
    if (!gecerli) {
        // Every refusal starts with the same sentence.
        QVERIFY(hata.startsWith(QStringLiteral("Veritabanı sunucusunun adresi okunamadı")));
        return;
    }
    QTEST(a->sunucu, "sunucu");
    QTEST(a->port, "port");
    QTEST(a->veritabani, "veritabani");
    QTEST(a->baglantiSecenekleri(), "secenekler");
    QTEST(a->gosterim(), "gosterim");
    // The shown address leaves out the password, checked here against gizli.
    QVERIFY(!a->gosterim().contains(QStringLiteral("gizli")));
    // A file path is not taken for a server address.
    QVERIFY(!sunucu::adresMi(QStringLiteral("/home/kasa/veritabani.db")));
}

// A new server database and a new SQLite file must have, once names are folded, the same tables,
// columns in the same order, and the same indexes.
void TestSunucu::yeniVeritabaniDosyaninAynisi()
{
    test::GeciciVeritabani sunucuda;
    QVERIFY(sunucuda.vt().sunucuda());
    // The database was created by this open, and its schema version is the program's
    // sema::SurumNo.
    QVERIFY(sunucuda.vt().yeniOlusturuldu());
    QCOMPARE(sunucuda.vt().semaSurumu(), sema::SurumNo);
    // On the server, yol() is the address, here one whose database name starts with
    // kasavero_test_.
    QVERIFY(sunucuda.vt().yol().startsWith(QStringLiteral("postgresql://kasavero@/kasavero_test_")));

    QTemporaryDir d;
    QString hata;
    // Opening a path where no file exists yet creates a new SQLite database.
    auto dosya = Veritabani::ac(d.filePath(QStringLiteral("v.db")), &hata);
    QVERIFY2(dosya, qPrintable(hata));

    const Yapi s = sqliteYapisi(dosya->db());
    const Yapi p = sunucuYapisi(sunucuda.db());
    // QMap keys come sorted, so this compares the two sets of table names.
    QCOMPARE(p.tablolar.keys(), s.tablolar.keys());
    for (auto it = s.tablolar.cbegin(); it != s.tablolar.cend(); ++it)
        QCOMPARE(p.tablolar.value(it.key()), it.value());
    QCOMPARE(p.dizinler, s.dizinler);
    // The trigram search indexes: two, on the searched expressions (telephone numbers go
    // through their suffix table).
    QCOMPARE(tekDeger(sunucuda.db(), QStringLiteral("SELECT count(*) FROM pg_indexes WHERE indexname LIKE 'ara\\_%' "
                                                    "AND indexdef LIKE '%gin_trgm_ops%'"))
                 .toInt(),
             2);
}

// Checks the rows a new server database starts with, and that its row numbering keeps to SQLite's
// rules.
void TestSunucu::ilkIcerikVeNumaralar()
{
    // Fixes the clock so the creation time stored for the first user is known.
    test::SabitSaat saat(QDateTime(QDate(2026, 3, 4), QTime(9, 30)));
    test::GeciciVeritabani t;
    const QSqlDatabase db = t.db();
    // The new database holds one Ureticiler row and one user, number 1, whose Sifre is sifreOzeti
    // of "1".
    QCOMPARE(tekDeger(db, QStringLiteral("SELECT count(*) FROM Ureticiler")).toInt(), 1);
    QCOMPARE(tekDeger(db, QStringLiteral("SELECT Sifre FROM Kullanicilar WHERE no = 1")).toString(),
             sifreOzeti(QStringLiteral("1")));
    QCOMPARE(tekDeger(db, QStringLiteral("SELECT OlusturmaTarih FROM Kullanicilar")).toString(),
             QStringLiteral("2026-03-04 09:30:00"));
    // The rows written with their numbers do not hold the next numbers back.
    Sorgu ekle(db, QStringLiteral("INSERT INTO Kullanicilar (KullaniciAdi) VALUES (?)"));
    // The seeded user holds number 1, so the next insert is given 2.
    ekle.bind(QStringLiteral("ikinci")).exec();
    QCOMPARE(ekle.lastInsertId(), 2);
    Sorgu musteri(db, QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, ToplamBorc) VALUES (?, ?)"));
    musteri.bindAll({QStringLiteral("A"), 0}).exec();
    // Musteriler starts empty, so its first number is 1.
    QCOMPARE(musteri.lastInsertId(), 1);
    // A number once given is not given again, as with AUTOINCREMENT.
    calistir(db, QStringLiteral("DELETE FROM Musteriler"));
    Sorgu musteri2(db, QStringLiteral("INSERT INTO Musteriler (AdiSoyadi) VALUES (?)"));
    musteri2.bind(QStringLiteral("B")).exec();
    // After the delete the table is empty again, yet the next number is 2, not 1.
    QCOMPARE(musteri2.lastInsertId(), 2);
}

// Opening an existing database again does not set it up anew.
void TestSunucu::yenidenAcilincaKurulmaz()
{
    test::GeciciVeritabani t;
    calistir(t.db(), QStringLiteral("INSERT INTO Musteriler (AdiSoyadi) VALUES ('KALIR')"));
    QString hata;
    // Opens a second Veritabani on the same address, under the name "ikinci-kasa", while t stays
    // open.
    auto ikinci = Veritabani::ac(t.yol(), &hata, QStringLiteral("ikinci-kasa"));
    QVERIFY2(ikinci, qPrintable(hata));
    QVERIFY(!ikinci->yeniOlusturuldu());
    QCOMPARE(tekDeger(ikinci->db(), QStringLiteral("SELECT AdiSoyadi FROM Musteriler")).toString(), QStringLiteral("KALIR"));
    // There is still one user, so the first content was not written again.
    QCOMPARE(tekDeger(ikinci->db(), QStringLiteral("SELECT count(*) FROM Kullanicilar")).toInt(), 1);
}

// Checks that a database from a newer schema version, and one holding another program's tables,
// are both refused. Also checks that a missing server is reported without its password.
void TestSunucu::yabanciVeYeniVeritabaniReddedilir()
{
    QString ad;
    const QString adres = test::yeniSunucuVeritabani(&ad);
    {
        QString hata;
        {
            // Each Veritabani lives in its own block, so it is closed before the next open.
            auto vt = Veritabani::ac(adres, &hata, QStringLiteral("hazirlik"));
            QVERIFY(vt);
            // Raising the version by one makes the database look newer than this program.
            calistir(vt->db(), QStringLiteral("UPDATE kasavero_sema SET surum = surum + 1"));
        }
        auto yeni = Veritabani::ac(adres, &hata);
        QVERIFY(!yeni);
        QVERIFY2(hata.contains(QStringLiteral("daha yeni bir sürümle")), qPrintable(hata));
        {
            // Opening again under the first name is refused as well.
            auto vt = Veritabani::ac(adres, &hata, QStringLiteral("hazirlik"));
            QVERIFY(!vt);
        }
    }
    // Drops the test database.
    test::sunucuVeritabaniniSil(ad);

    // A database holding someone else's tables is left exactly as it is.
    const QString yabanci = test::yeniSunucuVeritabani(&ad);
    {
        // A plain QPSQL connection, built from the address's host option, user and database name
        // without going through Veritabani.
        QUrl u(yabanci);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("yabanci"));
        db.setHostName(QUrlQuery(u).queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded));
        db.setUserName(u.userName());
        db.setDatabaseName(ad);
        QVERIFY(db.open());
        // Creates one table that does not belong to the program.
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE stok (no integer)")));
        QString hata;
        // Veritabani::ac must refuse the database with the message below.
        QVERIFY(!Veritabani::ac(yabanci, &hata));
        QVERIFY2(hata.startsWith(QStringLiteral("Bu veritabanı KASAVERO veritabanı değil")), qPrintable(hata));
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"));
        QVERIFY(q.next());
        // There is still exactly one table in public, so the refused open created nothing.
        QCOMPARE(q.value(0).toInt(), 1);
        db.close();
    }
    // The connection is removed only after the QSqlDatabase above has gone out of scope, as Qt
    // requires for removeDatabase.
    QSqlDatabase::removeDatabase(QStringLiteral("yabanci"));
    test::sunucuVeritabaniniSil(ad);

    // A server that is not there: the reason, and no password in it.
    QString hata;
    // The socket directory does not exist, so no connection can be made.
    QVERIFY(!Veritabani::ac(QStringLiteral("postgresql://kasa:cokgizli@/yok?host=/yok/klasor"), &hata));
    QVERIFY2(hata.startsWith(QStringLiteral("Veritabanı sunucusuna bağlanılamadı")), qPrintable(hata));
    // The password from the address is not in the message.
    QVERIFY(!hata.contains(QStringLiteral("cokgizli")));
}

// Compares the server's TR_BUYUK and TR_KATLA with the program's own Qt-side functions. The sample
// covers Turkish, other Latin, Greek, Cyrillic and ASCII text, and an empty QString.
void TestSunucu::metinIslevleriQtIleAyni()
{
    test::GeciciVeritabani t;
    const QStringList metinler{
        QStringLiteral("ışık ılık süt iç"), QStringLiteral("İSTANBUL istanbul"), QStringLiteral("çğöşü ÇĞÖŞÜ"),
        QStringLiteral("Ahmet Öztürk"), QStringLiteral("abc XYZ 0123 -_%"), QStringLiteral("élève âme ñandú"),
        QStringLiteral("Ωμέγα кириллица"), QString(),
    };
    for (const QString &m : metinler) {
        // TR_BUYUK must equal TurkceBuyukHarf followed by QString::toUpper.
        QCOMPARE(tekDeger(t.db(), QStringLiteral("SELECT TR_BUYUK(?)"), {m}).toString(), TurkceBuyukHarf(m).toUpper());
        QCOMPARE(tekDeger(t.db(), QStringLiteral("SELECT TR_KATLA(?)"), {m}).toString(), turkceKatla(m));
    }
    // A NULL argument gives NULL back.
    QVERIFY(tekDeger(t.db(), QStringLiteral("SELECT TR_BUYUK(NULL)")).isNull());
}

// Checks from the query plans that the telephone and name searches use their indexes.
void TestSunucu::aramaDizinleriKullanilir()
{
    test::GeciciVeritabani t;
    const QSqlDatabase db = t.db();
    {
        // The 3000 inserts go in one transaction.
        Transaction tr(db);
        Sorgu ekle(db, QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi) VALUES (?, ?)"));
        // Names run "MÜŞTERİ 0 ŞAHİN" to "MÜŞTERİ 2999 ŞAHİN", and telephones run "05321000000" to
        // "05321002999".
        for (int i = 0; i < 3000; ++i)
            ekle.bindAt(0, QStringLiteral("MÜŞTERİ %1 ŞAHİN").arg(i)).bindAt(1, QStringLiteral("0532%1").arg(1000000 + i)).exec();
        tr.commit();
    }
    // Refreshes the statistics the planner uses.
    calistir(db, QStringLiteral("ANALYZE Musteriler"));
    // Whether the index serves the search's very expression (on a small table the planner may
    // rightly read the rows instead).
    calistir(db, QStringLiteral("SET enable_seqscan = off"));
    // EXPLAIN cannot be prepared: the pattern goes in as a literal.
    auto plan = [&](QString sql, const QString &deger) {
        // Every ? becomes the quoted value, so each statement takes a single value.
        sql.replace(QLatin1Char('?'), QLatin1Char('\'') + deger + QLatin1Char('\''));
        QSqlQuery q(db);
        // EXPLAIN goes through the same rewrite as the program's SQL, so the plan is the one for
        // the server's SQL.
        q.exec(lehce::uyarla(lehce::Motor::PostgreSQL, QStringLiteral("EXPLAIN ") + sql));
        QString out;
        while (q.next())
            out += q.value(0).toString() + QLatin1Char('\n');
        return out;
    };
    // Suffixes from "1000123" up to but not including "1000124" are those that start with 1000123.
    // The plan must go through the suffix table's primary key.
    QVERIFY2(plan(QStringLiteral("SELECT * FROM Musteriler WHERE MusteriNo IN (SELECT Anahtar FROM sonek_musteri_tel "
                                 "WHERE Parca >= ? AND Parca < '1000124') AND TelefonNumarasi LIKE '%1000123%'"),
                  QStringLiteral("1000123"))
                 .contains(QStringLiteral("sonek_musteri_tel_pkey")),
             "telefon araması sonek tablosundan");
    // The name pattern must be served by ara_musteri_ad, the index on TR_BUYUK(AdiSoyadi).
    QVERIFY2(plan(QStringLiteral("SELECT * FROM Musteriler WHERE TR_BUYUK(AdiSoyadi) LIKE ?"), QStringLiteral("%ERİ 12%"))
                 .contains(QStringLiteral("ara_musteri_ad")),
             "ad araması dizinden");
}

// Checks that a server password is taken from the file PGPASSFILE names or from the setting, and
// that it is not repeated in an error.
void TestSunucu::sifreAyardanYaDaDosyadan()
{
    // A role that must give its password (the test server asks it of the members of "sifreli").
    test::GeciciVeritabani t;
    // The process id keeps this role's name apart from other runs.
    const QString rol = QStringLiteral("kasa_%1").arg(QCoreApplication::applicationPid());
    // Drops any role of the same name left behind by an earlier run.
    calistir(t.db(), QStringLiteral("DROP ROLE IF EXISTS %1").arg(rol));
    calistir(t.db(), QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'Kasa-Sifre-7' IN ROLE sifreli, kasavero").arg(rol));
    // The test database's address, with this role as the user.
    QUrl u(t.yol());
    u.setUserName(rol);
    const QString adres = u.toString();

    QTemporaryDir ev;
    // Keeps the old PGPASSFILE so it can be restored at the end.
    const QByteArray eskiPgpass = qgetenv("PGPASSFILE");
    const QString pgpass = ev.filePath(QStringLiteral("pgpass"));
    // libpq reads passwords from the file PGPASSFILE names. The file does not exist yet.
    qputenv("PGPASSFILE", QFile::encodeName(pgpass));
    // Opens under "sifreli-kasa" and reports only whether the open worked.
    auto baglan = [&](QString *hata) { return Veritabani::ac(adres, hata, QStringLiteral("sifreli-kasa")) != nullptr; };

    QString hata;
    // Neither file nor setting (the setting's built-in value is not a server password).
    AyarDeposu::yazMetin(Ayar::VeritabaniSifresi, Ayar::VarsayilanVeritabaniSifresi);
    QVERIFY(!baglan(&hata));
    QVERIFY2(hata.startsWith(QStringLiteral("Veritabanı sunucusuna bağlanılamadı")), qPrintable(hata));

    // The password file, readable by its owner alone.
    {
        QFile f(pgpass);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // One pgpass line: any host, port and database (*), this role, and its password.
        f.write(QByteArray("*:*:*:") + rol.toUtf8() + ":Kasa-Sifre-7\n");
    }
    // Owner read and write only, which libpq accepts.
    QFile::setPermissions(pgpass, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QVERIFY2(baglan(&hata), qPrintable(hata));
    // A password file others can read is not used.
    QFile::setPermissions(pgpass, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther
                                      | QFileDevice::ReadGroup);
    // The file is now readable by group and others, so it is not used and the open fails.
    QVERIFY(!baglan(&hata));
    QVERIFY(!hata.contains(QStringLiteral("Kasa-Sifre-7")));
    // The file is removed, so the next opens rely on the setting alone.
    QFile::remove(pgpass);

    // The setting.
    AyarDeposu::yazMetin(Ayar::VeritabaniSifresi, QStringLiteral("Kasa-Sifre-7"));
    // The right password in the setting connects.
    QVERIFY2(baglan(&hata), qPrintable(hata));
    AyarDeposu::yazMetin(Ayar::VeritabaniSifresi, QStringLiteral("yanlis"));
    QVERIFY(!baglan(&hata));
    // A wrong password is refused and is not echoed in the error.
    QVERIFY(!hata.contains(QStringLiteral("yanlis")));

    // PGPASSFILE is restored, or unset, as it was before the test.
    if (eskiPgpass.isNull())
        qunsetenv("PGPASSFILE");
    else
        qputenv("PGPASSFILE", eskiPgpass);
    // Clears the password setting, then drops the role.
    AyarDeposu::yazMetin(Ayar::VeritabaniSifresi, QString());
    calistir(t.db(), QStringLiteral("DROP ROLE %1").arg(rol));
}

void TestSunucu::uyarlama_data()
{
    // Each row holds the SQLite text, the server text expected, and whether a new row number is
    // asked back.
    QTest::addColumn<QString>("sqlite");
    QTest::addColumn<QString>("sunucu");
    QTest::addColumn<bool>("numara");

    // Names in double quotes are lower-cased except for non-ASCII letters such as İ. The unquoted
    // ToplamBorc and the string literal are left alone.
    QTest::newRow("adlar") << "SELECT \"AdiSoyadi\", ToplamBorc FROM \"Musteriler\" WHERE \"İptal_Tarihi\" = 'Ad \"X\"'"
                           << "SELECT \"adisoyadi\", ToplamBorc FROM \"musteriler\" WHERE \"İptal_tarihi\" = 'Ad \"X\"'" << false;
    // Table and column names become lower-case, but the constraint name, the collation "C" and the
    // length check keep their text.
    QTest::newRow("kısıt ve harmanlama")
        << "CREATE TABLE \"T\" (\"A\" TEXT COLLATE \"C\" CONSTRAINT \"uzunluk:T.A:5\" CHECK (length(\"A\") <= 5))"
        << "CREATE TABLE \"t\" (\"a\" TEXT COLLATE \"C\" CONSTRAINT \"uzunluk:T.A:5\" CHECK (length(\"a\") <= 5))" << false;
    // IS ? becomes IS NOT DISTINCT FROM ? and IS NOT ? becomes IS DISTINCT FROM ?. IS NOT NULL,
    // and the same words inside quotes, stay as they are.
    QTest::newRow("IS ?") << "SELECT 1 FROM x WHERE a IS ? AND b IS NOT ? AND c IS NOT NULL AND d = 'IS ?'"
                          << "SELECT 1 FROM x WHERE a IS NOT DISTINCT FROM ? AND b IS DISTINCT FROM ? AND c IS NOT NULL AND d = 'IS ?'"
                          << false;
    // An INSERT into a table with a row number gets RETURNING for its key, here "musterino", and
    // numara is set.
    QTest::newRow("numara döner") << "INSERT INTO Musteriler (AdiSoyadi) VALUES (?)"
                                  << "INSERT INTO Musteriler (AdiSoyadi) VALUES (?) RETURNING \"musterino\"" << true;
    // The trailing semicolon goes, the quoted table name is lower-cased, and the key returned is
    // "no".
    QTest::newRow("tırnaklı tablo") << "INSERT INTO \"cariHareketleri\" (Borc) SELECT 1;"
                                    << "INSERT INTO \"carihareketleri\" (Borc) SELECT 1 RETURNING \"no\"" << true;
    // SQLite's INDEXED BY and NOT INDEXED hints are removed, but not from inside a string.
    QTest::newRow("dizin ipuçları") << "SELECT a FROM t INDEXED BY ix_t_a WHERE b IN (SELECT c FROM u NOT INDEXED) AND d = 'NOT INDEXED'"
                                    << "SELECT a FROM t WHERE b IN (SELECT c FROM u) AND d = 'NOT INDEXED'" << false;
    // An INSERT into ozet_siparis gets no RETURNING clause, and numara stays false.
    QTest::newRow("numarasız tablo") << "INSERT INTO ozet_siparis (Gun) VALUES ('x')"
                                     << "INSERT INTO ozet_siparis (Gun) VALUES ('x')" << false;
}

void TestSunucu::uyarlama()
{
    QFETCH(QString, sqlite);
    bool numara = false;
    // The rewrite also reports through numara whether a row number will come back.
    QTEST(lehce::uyarla(lehce::Motor::PostgreSQL, sqlite, &numara), "sunucu");
    QTEST(numara, "numara");
    // For SQLite the text is returned unchanged.
    QCOMPARE(lehce::uyarla(lehce::Motor::SQLite, sqlite), sqlite);
}

QTEST_MAIN(TestSunucu)
#include "tst_sunucu.moc"
