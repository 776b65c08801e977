// Creating, opening and refusing database files.
#include "core/sifre.h"
#include "storage/girdihatasi.h"
#include "storage/hata.h"
#include "core/turkce.h"
#include "storage/ozet.h"
#include "storage/sema.h"
#include "storage/sorgu.h"
#include "storage/veritabani.h"
#include "support/sunucu_destek.h"
#include "support/testsupport.h"
#include "support/veritabani_destek.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

using namespace kasa;

namespace {

// Returns the column names of a table in declaration order, using column 1 (the name) of SQLite's
// table_info rows; a table that does not exist gives an empty list.
QStringList sutunlar(const QSqlDatabase &db, const QString &table)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
    QStringList out;
    while (q.next())
        out << q.value(1).toString();
    return out;
}

// Used to prove that a refused file was left byte for byte as it was, by comparing a SHA-256 of
// its whole contents taken before and after the open.
QByteArray dosyaOzeti(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

// Each private slot is run by QtTest as one test in declaration order; a slot ending in _data
// supplies the rows for the slot of the same name without that suffix.
class TestVeritabani : public QObject {
    Q_OBJECT
private slots:
    void yeniDosyadaHerTabloVeSirasi();
    void ilkIcerik();
    void motorAyarlariVeIzinler();
    void otomatikSayiTekrarKullanilmaz();
    void metinSiniriAciklamaylaReddedilir();
    void hizmetNoTekil();
    void klasorOlusturulur();
    void yeniden_acilinca_ayniKalir();
    void acilamayanDosyaDokunulmadanReddedilir_data();
    void acilamayanDosyaDokunulmadanReddedilir();
    void turkceKatlaFonksiyonu();
    void metinIslevleriQtIleAyni_data();
    void metinIslevleriQtIleAyni();
    void islemHepsiYaDaHicbiri();
    void tutarSutunlariSiniriTutar();
    void eskiDosyaTutarDenetimiyleYukseltilir();
    void eskiDosyadakiBozukTutarYukseltmeyiDurdurur();
};

void TestVeritabani::yeniDosyadaHerTabloVeSirasi()
{
    YALNIZ_SQLITE("SQLite's own catalog; the server's tables and columns are compared with a new file's in tst_sunucu");
    test::GeciciVeritabani t;
    // Every table of the schema definition, with its fields in the order the definition lists.
    QSqlQuery q(t.db());
    // In LIKE an underscore matches any character, so it is escaped to drop only names that begin
    // with the literal text ara_; SQLite's own sqlite_ tables are dropped as well.
    q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                          "AND name NOT LIKE 'ara\\_%' ESCAPE '\\'"));
    QStringList tables;
    while (q.next())
        tables << q.value(0).toString();
    QStringList expected{"Musteriler", "uretim_hizmet", "uretim_hizmette_islemler", "uretim_hizmet_iptal",
                         "uretim_hizmette_islemler_iptal", "gecici_uretim_hizmet", "YapilacakIslemler",
                         "cariHareketleri", "Finans", "MasrafGiderler", "GunSonlari", "Odemeler", "Ureticiler",
                         "Kullanicilar", "YEDEK_1", "Tablo3", "Tablo2", "Tablo4",
                         // the reports' summaries (the search indexes' own tables are left out above)
                         "ozet_siparis", "ozet_ad", "ozet_telefon", "ozet_islem", "ozet_hareket", "ozet_finans",
                         "ozet_musteri", "ozet_islem_ay", "ozet_hareket_ay", "ozet_finans_ay", "ozet_masraf",
                         "ozet_masraf_ay", "ozet_musteri_ay", "ozet_musteri_gun", "ozet_siparis_ad", "ozet_verilis", "ozet_iptal_ad", "ozet_cari",
                         // the suffix indexes of the searches
                         "sonek_musteri_ad", "sonek_musteri_tel", "sonek_telefon", "parca_musteri_tel",
                         "parca_musteri_tel_ad",
                         // the customer names once each (and numbered, for their search index), and the
                         // number of customers
                         "arama_musteri_adlari", "arama_ad_no", "musteri_sayisi",
                         // the cancelled orders' names numbered, for their search index
                         "iptal_ad_no"};
    // The catalog query has no ORDER BY, so both lists are sorted and the comparison does not
    // depend on the order the tables were created in.
    tables.sort();
    expected.sort();
    QCOMPARE(tables, expected);

    // A few tables written out by hand, independent of the schema list.
    QCOMPARE(sutunlar(t.db(), "uretim_hizmet_iptal"),
             (QStringList{"islemID", "MusteriAdi", "MusteriTelefon", "FindikMiktari", "Tutar", "indirim", "ParaAlindi",
                          "Hazir", "Teslimat", "VerilisTarihi", "TeslimatTarihi", "TamamlamaTarihi", "KullaniciAdi",
                          "SMS", "MusteriNo", "islemTipi", "Tarih", "HizmetNo", QString::fromUtf8("İptal_Tarihi"),
                          "nakit", "kart", "borc", "SiparisNotu"}));
    QCOMPARE(sutunlar(t.db(), "cariHareketleri"),
             (QStringList{"no", "Tarih", "BelgeNo", "HareketTipi", "Aciklama", "Borc", "Alacak", "Bakiye", "islemTipi",
                          "MusteriAdi", "MusteriNo", "SatisNo", "DetayliTarih", "KullaniciAdi", "KullaniciTuru",
                          "HizmetTutar"}));
    // Checks positions 12 to 15 and the last column, so reordering these fields in the schema
    // fails here even when the schema's own list is changed to match.
    QCOMPARE(sutunlar(t.db(), "YEDEK_1").mid(12, 4), (QStringList{"Alan12", "Alan15", "Alan16", "Alan17"}));
    QCOMPARE(sutunlar(t.db(), "YEDEK_1").last(), QStringLiteral("Alan14"));
    QCOMPARE(sutunlar(t.db(), "Ureticiler").size(), 31);
    QCOMPARE(sutunlar(t.db(), "GunSonlari").size(), 21);
    // The schema definition is the second reference: every table it lists must have exactly its
    // declared fields, in the declared order.
    for (const auto &tab : sema::tablolar()) {
        QStringList names;
        for (const auto &a : tab.alanlar)
            names << a.ad;
        QCOMPARE(sutunlar(t.db(), tab.ad), names);
    }

    // The fields the lists sort and filter on are indexed.
    QSqlQuery ix(t.db());
    // Exactly one index's CREATE text may name the cancellation date column.
    ix.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND sql LIKE '%İptal_Tarihi%'"));
    QVERIFY(ix.next());
    QCOMPARE(ix.value(0).toInt(), 1);
}

void TestVeritabani::ilkIcerik()
{
    test::GeciciVeritabani t;
    QCOMPARE(tekDeger(t.db(), "SELECT count(*) FROM Ureticiler WHERE UreticiNo = 1").toInt(), 1);
    // The fixed text pins the stored value, and the next line ties it to sifreOzeti("1"), so a
    // change to the hashing breaks the seeded login.
    QCOMPARE(tekDeger(t.db(), "SELECT Sifre FROM Kullanicilar WHERE no = 1").toString(),
             QStringLiteral("c4ca4238a0b923820dcc509a6f75849b"));
    QCOMPARE(tekDeger(t.db(), "SELECT Sifre FROM Kullanicilar WHERE no = 1").toString(), sifreOzeti("1"));
    QVERIFY(!tekDeger(t.db(), "SELECT OlusturmaTarih FROM Kullanicilar WHERE no = 1").toString().isEmpty());
    QCOMPARE(t.vt().semaSurumu(), sema::SurumNo);
    // A fresh file reports yeniOlusturuldu(); after a reopen it must not (see
    // yeniden_acilinca_ayniKalir).
    QVERIFY(t.vt().yeniOlusturuldu());
}

void TestVeritabani::motorAyarlariVeIzinler()
{
    YALNIZ_SQLITE("the file's log mode, sync level and permissions");
    test::GeciciVeritabani t;
    QCOMPARE(tekDeger(t.db(), "PRAGMA journal_mode").toString(), QStringLiteral("wal"));
    QCOMPARE(tekDeger(t.db(), "PRAGMA synchronous").toInt(), 2);   // FULL
    // At least one second of waiting on a locked file before a busy error.
    QVERIFY(tekDeger(t.db(), "PRAGMA busy_timeout").toInt() >= 1000);
    const auto perms = QFile::permissions(t.yol());
    QVERIFY(perms & QFileDevice::ReadOwner);
    // Owner-only file: group and other may neither read nor write it.
    QVERIFY(!(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther)));
    // The write comes first so that the -wal file is there to be checked; its permissions must
    // also keep out group and other readers.
    calistir(t.db(), "INSERT INTO Musteriler (AdiSoyadi) VALUES ('X')");
    QVERIFY(QFile::exists(t.yol() + "-wal"));
    QVERIFY(!(QFile::permissions(t.yol() + "-wal") & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
}

void TestVeritabani::otomatikSayiTekrarKullanilmaz()
{
    test::GeciciVeritabani t;
    calistir(t.db(), "INSERT INTO Musteriler (AdiSoyadi) VALUES ('A')");
    calistir(t.db(), "INSERT INTO Musteriler (AdiSoyadi) VALUES ('B')");
    // With rows 1 and 2 inserted and 2 deleted, the next insert must get 3 rather than reuse 2,
    // which is AUTOINCREMENT behaviour.
    calistir(t.db(), "DELETE FROM Musteriler WHERE MusteriNo = 2");
    Sorgu q(t.db(), "INSERT INTO Musteriler (AdiSoyadi) VALUES ('C')");
    q.exec();
    QCOMPARE(q.lastInsertId(), 3);
}

void TestVeritabani::metinSiniriAciklamaylaReddedilir()
{
    test::GeciciVeritabani t;
    // 50 copies of Ş are 100 bytes in UTF-8, so accepting them while refusing 51 ASCII letters
    // shows the limit counts characters, not bytes.
    calistir(t.db(), "INSERT INTO Musteriler (AdiSoyadi) VALUES (?)", {QString(50, QChar(0x015E))});   // 50 x Ş fits
    try {
        calistir(t.db(), "INSERT INTO Musteriler (AdiSoyadi) VALUES (?)", {QString(51, QLatin1Char('A'))});
        QFAIL("a 51-character name was stored");
    } catch (const VeritabaniHatasi &e) {
        // Said as a refusal of what was typed, naming the field as the windows do.
        QCOMPARE(e.mesaj(), QString::fromUtf8("\"Müşteri Adı\" alanı çok uzun: en fazla 50 karakter olabilir."));
        QVERIFY(girdiHatasiMi(e));
    }
    // Nothing was cut short and stored.
    QCOMPARE(tekDeger(t.db(), "SELECT count(*) FROM Musteriler").toInt(), 1);
}

void TestVeritabani::hizmetNoTekil()
{
    test::GeciciVeritabani t;
    calistir(t.db(), "INSERT INTO uretim_hizmet (HizmetNo) VALUES (7000001)");
    // The second insert of the same HizmetNo must raise VeritabaniHatasi, so the column is unique.
    QVERIFY_THROWS_EXCEPTION(VeritabaniHatasi, calistir(t.db(), "INSERT INTO uretim_hizmet (HizmetNo) VALUES (7000001)"));
}

void TestVeritabani::klasorOlusturulur()
{
    YALNIZ_SQLITE("the folder of a database file");
    QTemporaryDir d;
    // Neither a nor b exists in the fresh temporary folder, so ac has to create both before the
    // file.
    const QString yol = d.filePath("a/b/veritabani.db");
    QString err;
    auto vt = Veritabani::ac(yol, &err);
    QVERIFY2(vt, qPrintable(err));
    QVERIFY(QFile::exists(yol));
}

void TestVeritabani::yeniden_acilinca_ayniKalir()
{
    YALNIZ_SQLITE("a database file closed and opened again (the server's: tst_sunucu)");
    QTemporaryDir d;
    const QString yol = d.filePath("v.db");
    QString err;
    {
        auto vt = Veritabani::ac(yol, &err);
        QVERIFY(vt);
        // The password is changed and the inner scope ends, closing this first Veritabani before
        // the same path is opened again.
        calistir(vt->db(), "UPDATE Kullanicilar SET Sifre = 'x' WHERE no = 1");
    }
    auto vt = Veritabani::ac(yol, &err);
    QVERIFY2(vt, qPrintable(err));
    QVERIFY(!vt->yeniOlusturuldu());
    QCOMPARE(tekDeger(vt->db(), "SELECT Sifre FROM Kullanicilar").toString(), QStringLiteral("x"));
    // A single user with the changed password shows the reopen neither reseeded nor rewrote the
    // existing file.
    QCOMPARE(tekDeger(vt->db(), "SELECT count(*) FROM Kullanicilar").toInt(), 1);
}

void TestVeritabani::acilamayanDosyaDokunulmadanReddedilir_data()
{
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("beklenen");
    // Each row is a kind of file to build and a fragment that the refusal message must contain,
    // matched without regard to case.
    QTest::newRow("veritabani degil") << "metin" << "veritabanı değil";
    QTest::newRow("baska sqlite") << "yabanci" << "KASAVERO veritabanı değil";
    QTest::newRow("yeni surum") << "yeni" << "daha yeni";
    QTest::newRow("bozuk") << "bozuk" << "bozuk";
}

void TestVeritabani::acilamayanDosyaDokunulmadanReddedilir()
{
    YALNIZ_SQLITE("files that are not databases of ours");
    QFETCH(QString, tur);
    QFETCH(QString, beklenen);
    QTemporaryDir d;
    const QString yol = d.filePath("v.db");
    if (tur == "metin") {
        QFile f(yol);
        f.open(QIODevice::WriteOnly);
        // A plain text file, repeated so that it is not empty.
        f.write(QByteArray("Bu bir metin dosyasidir, veritabani degil.\n").repeated(200));
    } else {
        {
            // A separately named connection keeps this setup apart from the default connection;
            // the block ends before removeDatabase so that no QSqlDatabase still refers to it.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "hazirla");
            db.setDatabaseName(yol);
            QVERIFY(db.open());
            QSqlQuery q(db);
            q.exec("CREATE TABLE t (x)");
            // Five hundred 100-character rows in one transaction fill many pages, so the
            // scribbling below lands on real table data.
            db.transaction();
            for (int i = 0; i < 500; ++i)
                q.exec(QStringLiteral("INSERT INTO t VALUES ('%1')").arg(QString(100, QChar('a' + i % 26))));
            db.commit();
            // "yeni" carries the program's application id with a user_version one above SurumNo,
            // so it must be refused as newer; "yabanci" sets no id and is a valid SQLite file of
            // another kind.
            if (tur == "yeni") {
                q.exec(QStringLiteral("PRAGMA application_id=%1").arg(sema::UygulamaKimligi));
                q.exec(QStringLiteral("PRAGMA user_version=%1").arg(sema::SurumNo + 1));
            }
            if (tur == "bozuk")
                q.exec(QStringLiteral("PRAGMA application_id=%1").arg(sema::UygulamaKimligi));
            db.close();
        }
        QSqlDatabase::removeDatabase("hazirla");
        if (tur == "bozuk") {
            // Scribble over the pages after the first: the header still reads as ours.
            QFile f(yol);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // The first 4096 bytes are left whole and the next 8192 bytes are overwritten with
            // 0xA5.
            f.seek(4096);
            f.write(QByteArray(8192, '\xA5'));
        }
    }
    const QByteArray once = dosyaOzeti(yol);
    const auto izinOnce = QFile::permissions(yol);
    QString err;
    auto vt = Veritabani::ac(yol, &err);
    QVERIFY(!vt);
    QVERIFY2(err.contains(beklenen, Qt::CaseInsensitive), qPrintable(err));
    // After the refused open, the contents and permissions must be exactly as before and no -wal
    // file may exist, so ac wrote nothing and switched no journal mode.
    QCOMPARE(dosyaOzeti(yol), once);
    QCOMPARE(QFile::permissions(yol), izinOnce);
    QVERIFY(!QFile::exists(yol + "-wal"));
}

void TestVeritabani::turkceKatlaFonksiyonu()
{
    test::GeciciVeritabani t;
    // Folding must bring dotless ı and dotted İ together: both spellings give the same text.
    QCOMPARE(tekDeger(t.db(), "SELECT TR_KATLA(?)", {QString::fromUtf8("ışık")}).toString(),
             tekDeger(t.db(), "SELECT TR_KATLA(?)", {QString::fromUtf8("İŞİK")}).toString());
    QCOMPARE(tekDeger(t.db(), "SELECT TR_BUYUK(?) = TR_BUYUK(?)", {"Havale/EFT", "Havale/Eft"}).toInt(), 1);
    // The lower-case i must become dotted İ, as in Turkish, not the plain I.
    QCOMPARE(tekDeger(t.db(), "SELECT TR_BUYUK(?)", {QString::fromUtf8("diğer")}).toString(), QString::fromUtf8("DİĞER"));
    // NULL in gives NULL out, not an empty string.
    QVERIFY(tekDeger(t.db(), "SELECT TR_KATLA(NULL)").isNull());
}

void TestVeritabani::metinIslevleriQtIleAyni_data()
{
    QTest::addColumn<QString>("metin");
    // Beyond ASCII and the Turkish letters, the samples include characters outside them, an emoji,
    // LIKE wildcards and a backslash, and the empty string; each sample text also serves as its
    // row's name.
    const char *ornekler[] = {"", "AHMET YILMAZ", "ahmet yılmaz", "şükrü öztürk", "ÇİĞDEM IŞIK", "iıİI", "Havale/Eft",
                              "kredi kartı", "diğer", "gül & çiçek 12:30", "straße", "ǅemal", "Ωmega ά", "ﬁrma",
                              "emoji 😀 yok", "café", "e\xcc\x81", "100%_a\\b", "ÂLİ ÎNCE ûmit"};
    for (const char *o : ornekler)
        QTest::newRow(o) << QString::fromUtf8(o);
}

void TestVeritabani::metinIslevleriQtIleAyni()
{
    // The SQL functions take a shortcut for ASCII and the Turkish letters; every text must
    // still come out exactly as the program's own Turkish upper-casing and folding give it.
    QFETCH(QString, metin);
    test::GeciciVeritabani t;
    // The expected upper case is TurkceBuyukHarf followed by toUpper, so the SQL function must
    // match that two-step result.
    QCOMPARE(tekDeger(t.db(), "SELECT TR_BUYUK(?)", {metin}).toString(), TurkceBuyukHarf(metin).toUpper());
    QCOMPARE(tekDeger(t.db(), "SELECT TR_KATLA(?)", {metin}).toString(), turkceKatla(metin));
    // Stored text (read back from a table rather than bound) behaves the same.
    calistir(t.db(), "INSERT INTO Musteriler (AdiSoyadi) VALUES (?)", {metin.left(50)});
    QCOMPARE(tekDeger(t.db(), "SELECT TR_BUYUK(AdiSoyadi) FROM Musteriler").toString(),
             TurkceBuyukHarf(metin.left(50)).toUpper());
}

void TestVeritabani::islemHepsiYaDaHicbiri()
{
    test::GeciciVeritabani t;
    try {
        Transaction tr(t.db());
        calistir(t.db(), "INSERT INTO Musteriler (AdiSoyadi) VALUES ('A')");
        // Sixty characters exceed the 50-character name limit, so this insert throws before
        // commit.
        calistir(t.db(), "INSERT INTO Musteriler (AdiSoyadi) VALUES (?)", {QString(60, 'x')});
        tr.commit();
    } catch (const VeritabaniHatasi &) {
    }
    // Leaving the scope by the exception, without commit, must also undo the first insert, so no
    // row remains.
    QCOMPARE(tekDeger(t.db(), "SELECT count(*) FROM Musteriler").toInt(), 0);
}

// Every amount column of a new file takes only a whole count of ten-thousandths within the
// limit; text columns and the other kinds are not touched by it.
void TestVeritabani::tutarSutunlariSiniriTutar()
{
    YALNIZ_SQLITE("SQLite's typeless columns; the server's amount columns are BIGINT with the same limit CHECK "
                  "(a text is refused by the type there, and a fraction is rounded by the server's cast)");
    test::GeciciVeritabani t;
    int sutun = 0;
    for (const auto &tab : sema::tablolar())
        for (const auto &a : tab.alanlar) {
            if (a.tur != sema::Tur::Para)
                continue;
            ++sutun;
            // The two arguments fill %1 and %2, leaving %3 for each value tried below.
            const QString ekle = QStringLiteral("INSERT INTO \"%1\" (\"%2\") VALUES (%3)").arg(tab.ad, a.ad);
            // Accepted: NULL, zero, exactly plus or minus 10000000000000, a whole number, a whole
            // number as text and the whole-valued real 2.0.
            for (const char *iyi : {"NULL", "0", "10000000000000", "-10000000000000", "15000", "'15000'", "2.0"}) {
                QSqlQuery q(t.db());
                QVERIFY2(q.exec(ekle.arg(QLatin1String(iyi))), qPrintable(tab.ad + "." + a.ad + " " + iyi));
            }
            // Refused: one past either bound, a fraction, non-numeric text, empty text, a very
            // large real and a blob.
            for (const char *kotu : {"10000000000001", "-10000000000001", "1.5", "'abc'", "''", "9.3e18", "x'00'"}) {
                QSqlQuery q(t.db());
                QVERIFY2(!q.exec(ekle.arg(QLatin1String(kotu))), qPrintable(tab.ad + "." + a.ad + " " + kotu));
                // The engine's error text must carry tutar:Table.Column, so a refusal names its
                // place.
                QVERIFY2(q.lastError().databaseText().contains(QStringLiteral("tutar:%1.%2").arg(tab.ad, a.ad)),
                         qPrintable(q.lastError().databaseText()));
            }
        }
    // The number of Para columns across the schema; a schema change that adds or removes one must
    // update this count.
    QCOMPARE(sutun, 47);
}

namespace {
// The engine's own tables (sqlite_stat1, written by the optimize at close) are left out.
QStringList semaMetinleri(const QSqlDatabase &db, const char *tur)
{
    // Lines of "name: sql" sorted by name; rows with NULL sql, such as SQLite's automatic indexes,
    // are left out.
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT name || ': ' || sql FROM sqlite_master WHERE type = '%1' AND sql IS NOT NULL "
                          "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name").arg(QLatin1String(tur)));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}
} // namespace

// An older file is brought up in one step: amount CHECKs on every amount column, the rows,
// indexes, triggers and AUTOINCREMENT counters as they were, the summaries recomputed with an
// empty payment amount counted as 0; the result is the schema of a new file.
void TestVeritabani::eskiDosyaTutarDenetimiyleYukseltilir()
{
    YALNIZ_SQLITE("a file of the first schema version brought up to date");
    QTemporaryDir d;
    const QString yol = d.filePath("eski.db");
    // Customer 3 and service 7000002 are deleted before the upgrade, so the counters stand one
    // above the highest remaining row in each table; customer 2 holds an empty text amount.
    QVERIFY(test::ilkSurumDosyasi(yol, {"INSERT INTO Musteriler (MusteriNo, AdiSoyadi, ToplamBorc) VALUES (1, 'A', 1500000), (2, 'B', ''), "
                    "(3, 'C', 2.0)",
                    "DELETE FROM Musteriler WHERE MusteriNo = 3",
                    // a collection as the program books it: OdemeMiktari left empty
                    "INSERT INTO Finans (MusteriNo, Tarih, islemTipi, TahsilatMiktari, OdemeMiktari, indirim, bakiye) "
                    "VALUES (1, '2026-03-02 00:00:00', 'Nakit', 1500000, NULL, 0, 3000000)",
                    "INSERT INTO uretim_hizmet (HizmetNo, Tarih, Tutar, ParaAlindi) VALUES (7000001, '2026-03-02 00:00:00', "
                    "3000000, 0), (7000002, '2026-03-02 00:00:00', 10000, 0)",
                    "DELETE FROM uretim_hizmet WHERE HizmetNo = 7000002"}));
    QString err;
    {
        auto vt = Veritabani::ac(yol, &err);
        QVERIFY2(vt, qPrintable(err));
        QCOMPARE(vt->semaSurumu(), sema::SurumNo);
        const QSqlDatabase db = vt->db();
        // Customer 2's empty text came through as NULL (shown as boş), and customer 1's amount is
        // unchanged.
        QCOMPARE(tekDeger(db, "SELECT group_concat(MusteriNo || '=' || coalesce(ToplamBorc, 'boş'), ' ') FROM Musteriler")
                     .toString(),
                 QStringLiteral("1=1500000 2=boş"));
        // The counters go on past the rows deleted before the upgrade.
        calistir(db, "INSERT INTO Musteriler (AdiSoyadi) VALUES ('D')");
        // Deleted customer 3 is not reused: the new row gets 4.
        QCOMPARE(tekDeger(db, "SELECT max(MusteriNo) FROM Musteriler").toInt(), 4);
        calistir(db, "INSERT INTO uretim_hizmet (HizmetNo) VALUES (7000003)");
        // The deleted second service row's id 2 is not reused, so the new row gets 3.
        QCOMPARE(tekDeger(db, "SELECT islemID FROM uretim_hizmet WHERE HizmetNo = 7000003").toInt(), 3);
        QSqlQuery q(db);
        // The CHECK added by the upgrade refuses a fraction.
        QVERIFY(!q.exec("UPDATE Musteriler SET ToplamBorc = 1.5"));
        // The summaries count the collection, and their triggers count the next one.
        QCOMPARE(tekDeger(db, "SELECT sum(Tahsilat) FROM ozet_finans").toLongLong(), 1500000);
        calistir(db, "INSERT INTO Finans (Tarih, islemTipi, TahsilatMiktari) VALUES ('2026-03-03 00:00:00', 'Nakit', 20000)");
        QCOMPARE(tekDeger(db, "SELECT sum(Tahsilat) FROM ozet_finans").toLongLong(), 1520000);
        // For each check, the query over the summaries and the query over the source tables must
        // return the same rows in the same order; columns are compared until value(i) is invalid,
        // and b may not have extra rows.
        for (const auto &o : ozet::denetimler()) {
            Sorgu a(db, o.ozettenSorgu), b(db, o.kaynaktanSorgu);
            a.exec();
            b.exec();
            while (a.next()) {
                QVERIFY(b.next());
                for (int i = 0; a.value(i).isValid(); ++i)
                    QCOMPARE(a.value(i).toString(), b.value(i).toString());
            }
            QVERIFY(!b.next());
        }
        QCOMPARE(tekDeger(db, "PRAGMA integrity_check").toString(), QStringLiteral("ok"));
        // foreign_key_check returns no rows, so its first value is invalid.
        QCOMPARE(tekDeger(db, "PRAGMA foreign_key_check").isValid(), false);
    }

    // Tables, indexes and triggers: the same text as a new file's.
    test::GeciciVeritabani yeni;
    auto vt = Veritabani::ac(yol, &err);
    QVERIFY2(vt, qPrintable(err));
    for (const char *tur : {"table", "index", "trigger"})
        QCOMPARE(semaMetinleri(vt->db(), tur), semaMetinleri(yeni.db(), tur));
    // Fixed index count of a new file; adding or removing an index in the schema must change it.
    QCOMPARE(semaMetinleri(yeni.db(), "index").size(), 37);
    // The summaries' and search indexes' triggers, the three that keep the customer names and
    // their number, the three that number the names and the two that number the cancelled
    // orders' names.
    QCOMPARE(semaMetinleri(yeni.db(), "trigger").size(), ozet::tetikleyiciAdlari().size() + 8);
}

// An amount an earlier program stored past the limit (or as a fraction) cannot be carried
// over: the upgrade stops naming the place, and the file keeps its version and rows.
void TestVeritabani::eskiDosyadakiBozukTutarYukseltmeyiDurdurur()
{
    YALNIZ_SQLITE("a file of the first schema version brought up to date");
    QTemporaryDir d;
    const QString yol = d.filePath("eski.db");
    // 1.2e19 is stored past the amount limit as a real, and 5 is a valid amount in a second row.
    QVERIFY(test::ilkSurumDosyasi(yol, {"INSERT INTO Musteriler (AdiSoyadi, ToplamBorc) VALUES ('A', 1.2e19), ('B', 5)"}));
    QString err;
    QVERIFY(!Veritabani::ac(yol, &err));
    // The message names the table, the column and the count of bad rows (one).
    QVERIFY2(err.contains("Musteriler") && err.contains("ToplamBorc") && err.contains("1 satırda"), qPrintable(err));
    {
        // Opened with the plain Qt SQLite driver, not through Veritabani, to see the file exactly
        // as the failed upgrade left it.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "sonra");
        db.setDatabaseName(yol);
        QVERIFY(db.open());
        // user_version is still 1, the values keep their original types, and no summary table was
        // created, so the upgrade left no partial changes.
        QCOMPARE(tekDeger(db, "PRAGMA user_version").toInt(), 1);
        QCOMPARE(tekDeger(db, "SELECT group_concat(typeof(ToplamBorc) || ':' || ToplamBorc, ' ') FROM Musteriler")
                     .toString(),
                 QStringLiteral("real:1.2e+19 integer:5"));
        QCOMPARE(tekDeger(db, "SELECT count(*) FROM sqlite_master WHERE name = 'ozet_siparis'").toInt(), 0);
        db.close();
    }
    QSqlDatabase::removeDatabase("sonra");
}

// Builds a main() with a non-GUI application object that runs every slot of TestVeritabani.
QTEST_GUILESS_MAIN(TestVeritabani)
#include "tst_veritabani.moc"
