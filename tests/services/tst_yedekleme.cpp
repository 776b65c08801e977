// "Veritabanı yedekle": a complete copy of the open database, or a clear failure.
#include "services/admin/sunucuyedekleme.h"
#include "services/admin/yedekleme.h"
#include "storage/sorgu.h"
#include "storage/veritabani.h"
#include "support/sunucu_destek.h"
#include "support/testsupport.h"
#include "support/veritabani_destek.h"

#include "storage/hata.h"
#include "storage/koruma.h"
#include "storage/sema.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QtTest>

using namespace kasa;

namespace {
// The name the backup of the day takes (the server's archive has its own ending).
QString yedekAdi(const QString &secilen, const QDate &gun)
{
    // On the test server the backup gets the server's target name, and otherwise the file name.
    // Tests that look a backup up again go through here, so one body serves both runs.
    return test::sunucuTesti() ? yedekleme::sunucuHedefAdi(secilen, gun) : yedekleme::hedefAdi(secilen, gun);
}

// The rows of `table` in a server archive: the lines of its data as pg_restore writes them out.
int arsivdekiSatir(const QString &path, const QString &table)
{
    // pg_restore is run with --data-only for the single table, with its name lowercased, and
    // --file=- sends the output to stdout, where it is read back.
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pg_restore")),
            {QStringLiteral("--data-only"), QStringLiteral("--table=") + table.toLower(), QStringLiteral("--file=-"), path});
    // Waits at most 60 s. A timeout, crash or non-zero exit gives -1, which never equals an
    // expected count, so the caller's QCOMPARE fails.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    const QList<QByteArray> satirlar = p.readAllStandardOutput().split('\n');
    // Starts at -1 and becomes 0 only at the "COPY " header. Data lines are counted until the "\."
    // terminator. For example, a header, two rows and "\." give 2. With no COPY block at all, the
    // result stays -1.
    int n = -1;
    for (const QByteArray &s : satirlar) {
        if (s.startsWith("COPY "))
            n = 0;
        else if (s == "\\.")
            break;
        else if (n >= 0)
            ++n;
    }
    return n;
}

// Counts the rows of one table in a backup. A ".dump" ending means a server archive; anything else
// is opened as a SQLite file.
int satirSayisi(const QString &path, const QString &table)
{
    if (path.endsWith(QLatin1String(".dump")))
        return arsivdekiSatir(path, table);
    // A named connection "kontrol" leaves the test's own default connection alone. The same name
    // is removed at the end so the next call can add it again.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "kontrol");
    int n = -1;
    {
        db.setDatabaseName(path);
        // Opened read-only so counting does not write into the copy that later checks look at.
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        if (db.open()) {
            QSqlQuery q(db);
            // The table name is double-quoted for mixed-case names such as Musteriler. A missing
            // table or a failed query leaves n at -1.
            if (q.exec(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)) && q.next())
                n = q.value(0).toInt();
        }
        db.close();
    }
    // The block has already destroyed the query. Emptying this handle drops the last reference to
    // the connection, which removeDatabase needs before it can remove it.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("kontrol");
    return n;
}
// SHA-256 of the whole file. A file that cannot be opened gives an empty array, so two unreadable
// paths compare equal.
QByteArray ozet(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Customer names in MusteriNo order, so comparisons with the expected lists depend on insertion
// order. The exec result is not checked: a failure yields an empty list.
QStringList musteriler(const QSqlDatabase &db)
{
    QStringList out;
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT AdiSoyadi FROM Musteriler ORDER BY MusteriNo"));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// The name is bound as a parameter rather than pasted into the SQL.
void musteriEkle(const QSqlDatabase &db, const QString &ad)
{
    calistir(db, QStringLiteral("INSERT INTO Musteriler (AdiSoyadi) VALUES (?)"), {ad});
}

// Another program opens the database, reads and closes it.
bool disaridanOku(const QString &yol)
{
    // An external sqlite3 process opens the file, counts customers and exits. True only for a
    // normal exit with code 0 within 30 s.
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("sqlite3")),
            {yol, QStringLiteral("SELECT count(*) FROM Musteriler;")});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

// Each slot builds its own temporary database and folders, so slots do not depend on one another's
// files.
class TestYedekleme : public QObject {
    Q_OBJECT
private slots:
    void hedefAdi_data();
    void hedefAdi();
    void acikVeritabaniTamKopyalanir();
    void okumaSurerkenDeTamKopyalanir();
    void ayniGunAyniAdDegistirilir();
    void olmayanKlasorHataVerir();
    void yedektenSonraDisOkuyucuKayitKaybettirmez();
    void yedekGeriYuklenir();
    void okuyanListeVarkenGeriYuklenir();
    void bozukVeritabaniYedektenDuzelir();
    void uygunOlmayanYedekGeriYuklenmez_data();
    void uygunOlmayanYedekGeriYuklenmez();
};

void TestYedekleme::hedefAdi_data()
{
    QTest::addColumn<QString>("secilen");
    QTest::addColumn<QString>("beklenen");
    // The date is appended straight after the chosen path with no separator, followed by ".db",
    // even when the path already ends in ".db". So "/yedek/kasa.db" on 12.12.2025 becomes
    // "/yedek/kasa.db12.12.2025.db".
    QTest::newRow("duz") << "/yedek/kasa" << "/yedek/kasa12.12.2025.db";
    QTest::newRow("uzantili") << "/yedek/kasa.db" << "/yedek/kasa.db12.12.2025.db";
    QTest::newRow("bosluklu") << "/yedek/dükkan yedeği" << "/yedek/dükkan yedeği12.12.2025.db";
}

void TestYedekleme::hedefAdi()
{
    QFETCH(QString, secilen);
    QFETCH(QString, beklenen);
    QCOMPARE(yedekleme::hedefAdi(secilen, QDate(2025, 12, 12)), beklenen);
}

void TestYedekleme::acikVeritabaniTamKopyalanir()
{
    YALNIZ_SQLITE("rows in SQLite's write-ahead log; the copy opened as a database file");
    test::GeciciVeritabani vt;
    // Rows written by another connection sit in the write-ahead log, not yet in the main file:
    // a plain file copy would miss them.
    {
        QString err;
        auto ikinci = Veritabani::ac(vt.yol(), &err, "ikinci");
        QVERIFY(ikinci);
        // Setting wal_autocheckpoint=0 on the second connection stops its 500 committed rows from
        // being checkpointed into the main file.
        calistir(ikinci->db(), "PRAGMA wal_autocheckpoint=0");
        Transaction t(ikinci->db());
        for (int i = 0; i < 500; ++i)
            calistir(ikinci->db(), "INSERT INTO uretim_hizmet (HizmetNo, Tutar) VALUES (?, ?)", {7000001 + i, 10000});
        t.commit();
    }
    // A last row, written through the very connection that is handed to yedekle.
    calistir(vt.db(), "INSERT INTO Musteriler (AdiSoyadi) VALUES ('SON YAZILAN')");
    QTemporaryDir hedef;
    const auto r = yedekleme::yedekle(vt.db(), hedef.filePath("kasa"), QDate(2026, 1, 2));
    QVERIFY2(r.ok, qPrintable(r.ayrinti));
    QCOMPARE(r.mesaj, QString::fromUtf8(" Veritabanınız başarılı bir şekilde yedeklendi."));
    // The date 2026-01-02 renders as "02.01.2026", giving "kasa02.01.2026.db".
    const QString yol = hedef.filePath("kasa02.01.2026.db");
    QVERIFY(QFile::exists(yol));
    QCOMPARE(satirSayisi(yol, "uretim_hizmet"), 500);
    QCOMPARE(satirSayisi(yol, "Musteriler"), 1);
    // No "-wal" beside the copy: its content must sit entirely in the one file.
    QVERIFY(!QFile::exists(yol + "-wal"));
    // The copy opens as our own database.
    QString err;
    auto kopya = Veritabani::ac(yol, &err, "kopya");
    QVERIFY2(kopya, qPrintable(err));
    QCOMPARE(tekDeger(kopya->db(), "PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    // No temporary file is left beside it.
    QCOMPARE(QDir(hedef.path()).entryList(QDir::Files | QDir::Hidden).filter(".kasa").size(), 0);
}

void TestYedekleme::okumaSurerkenDeTamKopyalanir()
{
    // A list still reading from the database keeps the log from being folded in; the copy is
    // then made page by page, and is just as complete.
    YALNIZ_SQLITE("SQLite's log kept from being folded in by a reading list");
    test::GeciciVeritabani vt;
    {
        Transaction t(vt.db());
        for (int i = 0; i < 300; ++i)
            calistir(vt.db(), "INSERT INTO Musteriler (AdiSoyadi) VALUES (?)", {QStringLiteral("M%1").arg(i)});
        t.commit();
    }
    // A forward-only query left open after its first row keeps a read in progress on the same
    // connection during the backup.
    QSqlQuery okuyan(vt.db());
    okuyan.setForwardOnly(true);
    QVERIFY(okuyan.exec("SELECT AdiSoyadi FROM Musteriler ORDER BY MusteriNo"));
    QVERIFY(okuyan.next());
    // Written while that read is still open. The copy must hold it as well: 300 + 1 = 301 rows.
    calistir(vt.db(), "INSERT INTO Musteriler (AdiSoyadi) VALUES ('OKUMA SIRASINDA')");

    QTemporaryDir hedef;
    const auto r = yedekleme::yedekle(vt.db(), hedef.filePath("kasa"), QDate(2026, 1, 3));
    QVERIFY2(r.ok, qPrintable(r.ayrinti));
    const QString yol = hedef.filePath("kasa03.01.2026.db");
    QCOMPARE(satirSayisi(yol, "Musteriler"), 301);
    QVERIFY(!QFile::exists(yol + "-wal"));
    // The reading list goes on where it was.
    QVERIFY(okuyan.next());
    // The second next() must give "M1", the row after "M0". The open read was neither reset nor
    // broken by the backup.
    QCOMPARE(okuyan.value(0).toString(), QStringLiteral("M1"));
}

void TestYedekleme::ayniGunAyniAdDegistirilir()
{
    test::GeciciVeritabani vt;
    QTemporaryDir hedef;
    QVERIFY(yedekleme::yedekle(vt.db(), hedef.filePath("k"), QDate(2026, 1, 2)).ok);
    calistir(vt.db(), "INSERT INTO Musteriler (AdiSoyadi) VALUES ('A')");
    // A second backup on the same day to the same name. It must replace the first file rather than
    // fail or pick another name.
    QVERIFY(yedekleme::yedekle(vt.db(), hedef.filePath("k"), QDate(2026, 1, 2)).ok);
    // The count of 1 matches the content after the insert, so the file holds the later backup.
    QCOMPARE(satirSayisi(yedekAdi(hedef.filePath("k"), QDate(2026, 1, 2)), "Musteriler"), 1);
}

void TestYedekleme::olmayanKlasorHataVerir()
{
    test::GeciciVeritabani vt;
    QTemporaryDir hedef;
    // The parent folder "yok" does not exist. The backup must fail and must not create it.
    const auto r = yedekleme::yedekle(vt.db(), hedef.filePath("yok/k"), QDate(2026, 1, 2));
    QVERIFY(!r.ok);
    QCOMPARE(r.mesaj, QString::fromUtf8("HATA! Şuanda işleminizi gerçekleştiremiyoruz."));
    QVERIFY(!QFile::exists(hedef.filePath("yok")));
}

void TestYedekleme::yedektenSonraDisOkuyucuKayitKaybettirmez()
{
    YALNIZ_SQLITE("another program reading the database file beside the open program");
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        QSKIP("sqlite3 komutu yok");
    // The backup must leave the program's locks on its file as they were: otherwise the other
    // program, believing itself alone, folds in and deletes the log the program goes on
    // writing to, and what is saved afterwards is gone at exit.
    QTemporaryDir d;
    const QString yol = d.filePath("veritabani.db");
    {
        QString err;
        auto vt = Veritabani::ac(yol, &err);
        QVERIFY2(vt, qPrintable(err));
        musteriEkle(vt->db(), QStringLiteral("YEDEKTEN ONCE"));
        QVERIFY(yedekleme::yedekle(vt->db(), d.filePath("kasa"), QDate(2026, 1, 2)).ok);
        // The outside reader runs while the program still holds the database open.
        QVERIFY(disaridanOku(yol));
        // The log is still there after the outside reader closed: it did not fold it in and delete
        // it.
        QVERIFY(QFile::exists(yol + "-wal"));
        musteriEkle(vt->db(), QStringLiteral("YEDEKTEN SONRA"));
        QVERIFY(disaridanOku(yol));
        musteriEkle(vt->db(), QStringLiteral("EN SON"));
    }
    QString err;
    auto yeniden = Veritabani::ac(yol, &err);
    QVERIFY2(yeniden, qPrintable(err));
    // Reopening after the first connection closed must show all three rows, including the two
    // written after the backup.
    QCOMPARE(musteriler(yeniden->db()),
             (QStringList{QStringLiteral("YEDEKTEN ONCE"), QStringLiteral("YEDEKTEN SONRA"), QStringLiteral("EN SON")}));
}

void TestYedekleme::yedekGeriYuklenir()
{
    YALNIZ_SQLITE("a database file put back in place (the server's restore: tst_sunucuyedekleme)");
    QTemporaryDir d;
    const QString yol = d.filePath("veritabani.db");
    const QString yedek = d.filePath("kasa02.01.2026.db");
    const QDateTime an(QDate(2026, 1, 5), QTime(14, 30, 15));
    // The time 2026-01-05 14:30:15 gives the suffix ".20260105-143015.onceki" after the database's
    // own file name.
    const QString onceki = d.filePath("veritabani.db.20260105-143015.onceki");
    {
        QString err;
        auto vt = Veritabani::ac(yol, &err);
        QVERIFY2(vt, qPrintable(err));
        musteriEkle(vt->db(), QStringLiteral("YEDEKTE OLAN"));
        QVERIFY(yedekleme::yedekle(vt->db(), d.filePath("kasa"), QDate(2026, 1, 2)).ok);
        musteriEkle(vt->db(), QStringLiteral("YEDEKTEN SONRA"));
        const QByteArray yedekOnce = ozet(yedek);

        // oncekiAdi gives the name before the restore, and it must match what geriYukle reports
        // afterwards.
        QCOMPARE(yedekleme::oncekiAdi(vt->db(), an), onceki);
        const auto r = yedekleme::geriYukle(vt->db(), yedek, an);
        QVERIFY2(r.ok, qPrintable(r.mesaj));
        QCOMPARE(r.onceki, onceki);
        // The message names the kept file in the platform's native separators.
        QVERIFY(r.mesaj.contains(QDir::toNativeSeparators(onceki)));
        // The open connection shows the backup's content at once ...
        QCOMPARE(musteriler(vt->db()), QStringList{QStringLiteral("YEDEKTE OLAN")});
        // ... the content it replaced is kept, whole, under the dated name ...
        QString e2;
        auto eski = Veritabani::ac(onceki, &e2, QStringLiteral("onceki"));
        QVERIFY2(eski, qPrintable(e2));
        QCOMPARE(musteriler(eski->db()), (QStringList{QStringLiteral("YEDEKTE OLAN"), QStringLiteral("YEDEKTEN SONRA")}));
        // The connection to the kept file is closed before the remaining checks and the next
        // write.
        eski.reset();
        // ... the backup itself is left as it was, and the program writes on as usual.
        QCOMPARE(ozet(yedek), yedekOnce);
        // koruma::engel must give an empty result after the restore, before the program writes
        // again on the next lines.
        QVERIFY(koruma::engel(vt->db()).isEmpty());
        musteriEkle(vt->db(), QStringLiteral("GERI YUKLEMEDEN SONRA"));
        QCOMPARE(tekDeger(vt->db(), QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }
    QString err;
    auto yeniden = Veritabani::ac(yol, &err);
    QVERIFY2(yeniden, qPrintable(err));
    QCOMPARE(musteriler(yeniden->db()),
             (QStringList{QStringLiteral("YEDEKTE OLAN"), QStringLiteral("GERI YUKLEMEDEN SONRA")}));
    // The restored file opens at the current schema version.
    QCOMPARE(yeniden->semaSurumu(), sema::SurumNo);
    // No temporary file is left beside the database.
    QCOMPARE(QDir(d.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter("geriyukle").size(), 0);
}

void TestYedekleme::okuyanListeVarkenGeriYuklenir()
{
    // A grid of the main window may still be reading when the backup is brought back.
    test::GeciciVeritabani vt;
    musteriEkle(vt.db(), QStringLiteral("A"));
    musteriEkle(vt.db(), QStringLiteral("B"));
    QTemporaryDir d;
    QVERIFY(yedekleme::yedekle(vt.db(), d.filePath("k"), QDate(2026, 1, 2)).ok);
    musteriEkle(vt.db(), QStringLiteral("C"));
    // A forward-only read left open after its first row, as a grid would leave it, while the
    // restore runs.
    QSqlQuery okuyan(vt.db());
    okuyan.setForwardOnly(true);
    QVERIFY(okuyan.exec(QStringLiteral("SELECT AdiSoyadi FROM Musteriler")));
    QVERIFY(okuyan.next());
    // yedekAdi is used so the same restore works with the server's archive name.
    const auto r = yedekleme::geriYukle(vt.db(), yedekAdi(d.filePath("k"), QDate(2026, 1, 2)), QDateTime(QDate(2026, 1, 3), QTime(9, 0)));
    QVERIFY2(r.ok, qPrintable(r.mesaj));
    // "C" was added after the backup, so it must be gone; only A and B remain.
    QCOMPARE(musteriler(vt.db()), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

void TestYedekleme::bozukVeritabaniYedektenDuzelir()
{
    // The remedy the damage message names: the damaged content is kept aside as it is, the
    // backup comes back, and the program may write again.
    YALNIZ_SQLITE("damaged pages of a database file");
    QTemporaryDir d;
    const QString yol = d.filePath("veritabani.db");
    // The helper builds the database at yol. The test cannot go on unless it succeeds.
    QVERIFY(test::sonSayfalariBozukVeritabani(yol, 6));
    {
        QString err;
        // A separate healthy database, with its own connection name, supplies the backup.
        auto iyi = Veritabani::ac(d.filePath("iyi.db"), &err, QStringLiteral("iyi"));
        QVERIFY2(iyi, qPrintable(err));
        musteriEkle(iyi->db(), QStringLiteral("YEDEKTEKI"));
        QVERIFY(yedekleme::yedekle(iyi->db(), d.filePath("y"), QDate(2026, 1, 2)).ok);
    }
    QString err;
    auto vt = Veritabani::ac(yol, &err);
    QVERIFY2(vt, qPrintable(err));
    // NOT INDEXED forces a full scan of the table. Any VeritabaniHatasi is swallowed, because what
    // matters is that koruma::hasarli reports the damage afterwards.
    try {
        tekDeger(vt->db(), QStringLiteral("SELECT sum(length(Aciklama)) FROM Musteriler NOT INDEXED"));
    } catch (const VeritabaniHatasi &) {
    }
    QVERIFY(koruma::hasarli(vt->db()));

    const auto r = yedekleme::geriYukle(vt->db(), d.filePath("y02.01.2026.db"), QDateTime(QDate(2026, 1, 5), QTime(8, 0)));
    QVERIFY2(r.ok, qPrintable(r.mesaj));
    QVERIFY(QFile::exists(r.onceki));
    // After the restore the connection is no longer reported as damaged and takes the write below.
    QVERIFY(!koruma::hasarli(vt->db()));
    QCOMPARE(musteriler(vt->db()), QStringList{QStringLiteral("YEDEKTEKI")});
    musteriEkle(vt->db(), QStringLiteral("SONRA"));
    QCOMPARE(tekDeger(vt->db(), QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

void TestYedekleme::uygunOlmayanYedekGeriYuklenmez_data()
{
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("beklenen");
    QTest::addColumn<QString>("sunucuda");   // the server's message; empty: a SQLite file's own case
    // For a text file the expected message differs between SQLite and the server; the other rows
    // only run on SQLite.
    QTest::newRow("veritabani degil") << "metin" << "KASAVERO veritabanı değil" << "KASAVERO sunucu yedeği değil";
    QTest::newRow("baska program") << "yabanci" << "KASAVERO veritabanı değil" << "";
    QTest::newRow("yeni surum") << "yeni" << "daha yeni" << "";
    QTest::newRow("bozuk") << "bozuk" << "bozuk" << "";
    QTest::newRow("acik dosyanin kendisi") << "kendisi" << "kendisi" << "";
    QTest::newRow("dosya yok") << "yok" << "bulunamadı" << "bulunamadı";
}

void TestYedekleme::uygunOlmayanYedekGeriYuklenmez()
{
    QFETCH(QString, tur);
    QFETCH(QString, beklenen);
    QFETCH(QString, sunucuda);
    // On the server, rows with an empty sunucuda are skipped. The rest expect the server's message
    // in place of the SQLite one.
    if (test::sunucuTesti()) {
        if (sunucuda.isEmpty())
            QSKIP("a SQLite backup file altered, or the open database file itself");
        beklenen = sunucuda;
    }
    test::GeciciVeritabani vt;
    musteriEkle(vt.db(), QStringLiteral("MEVCUT"));
    QTemporaryDir d;
    QString yedek = d.filePath("yedek.db");
    if (tur == "kendisi") {
        // The restore is pointed at the open database's own file.
        yedek = vt.yol();
    } else if (tur == "metin") {
        QFile f(yedek);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 300 copies of a 20-byte line make 6000 bytes of plain text.
        f.write(QByteArray("Bu bir yedek degil.\n").repeated(300));
    } else if (tur != "yok") {
        // A real backup is renamed to yedek.db, so each altered case starts from a valid file and
        // differs from it by one change only.
        QVERIFY(yedekleme::yedekle(vt.db(), d.filePath("y"), QDate(2026, 1, 2)).ok);
        QVERIFY(QFile::rename(d.filePath("y02.01.2026.db"), yedek));
        {
            // A separate connection, "boz", edits the copy without touching vt's connection. It is
            // closed and then removed once the handle leaves scope.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "boz");
            db.setDatabaseName(yedek);
            QVERIFY(db.open());
            QSqlQuery q(db);
            if (tur == "yabanci")
                QVERIFY(q.exec("PRAGMA application_id=1"));
            if (tur == "yeni")
                QVERIFY(q.exec(QStringLiteral("PRAGMA user_version=%1").arg(sema::SurumNo + 1)));
            db.close();
        }
        QSqlDatabase::removeDatabase("boz");
        if (tur == "bozuk") {
            QFile f(yedek);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // The last 3 × 4096 = 12288 bytes are overwritten with a fill byte. The backup must be
            // at least that long.
            f.seek(f.size() - 3 * 4096);
            f.write(QByteArray(3 * 4096, '\xA5'));
        }
    }
    // Hashes taken before the restore show that a failed attempt leaves both files byte for byte
    // as they were.
    const QByteArray dbOnce = ozet(vt.yol());
    const QByteArray yedekOnce = ozet(yedek);
    const auto r = yedekleme::geriYukle(vt.db(), yedek, QDateTime(QDate(2026, 1, 5), QTime(10, 0)));
    QVERIFY(!r.ok);
    QVERIFY2(r.mesaj.contains(beklenen), qPrintable(r.mesaj));
    // Nothing changed and nothing was kept aside.
    QCOMPARE(musteriler(vt.db()), QStringList{QStringLiteral("MEVCUT")});
    QCOMPARE(ozet(vt.yol()), dbOnce);
    QCOMPARE(ozet(yedek), yedekOnce);
    // No "*.onceki" file may exist: a refused restore keeps nothing aside.
    QCOMPARE(QDir(vt.klasor()).entryList({QStringLiteral("*.onceki")}, QDir::Files).size(), 0);
}

// A GUI-less main runs the test slots without a display.
QTEST_GUILESS_MAIN(TestYedekleme)
#include "tst_yedekleme.moc"
