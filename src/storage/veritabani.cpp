#include "storage/veritabani.h"

#include "core/clock.h"
#include "core/money.h"
#include "core/sifre.h"
#include "core/turkce.h"
#include "core/tutarsiniri.h"
#include "storage/koruma.h"
#include "storage/ozet.h"
#include "storage/sema.h"
#include "storage/sorgu.h"
#include "storage/sunucu.h"
#include "storage/tarih.h"

#include <QAtomicInt>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QStandardPaths>
#include <cstring>
#include <sqlite3.h>
#include <string>

namespace kasa {
namespace {

QAtomicInt g_connectionCounter;

// The two text functions are called once per row of a search (a million order names), so the
// common case is done on SQLite's own UTF-8 bytes: ASCII and the Turkish letters.  Any other
// character goes the long way through QString, which gives the exact same result.
enum class Islev { Katla, Buyuk };

// The result of one character of the fast path, or null when the long way must be taken.
const char *hizliKarsilik(Islev f, unsigned char b0, unsigned char b1, int *uzunluk)
{
    struct Harf {
        unsigned char b0, b1;
        const char *buyuk, *katla;
    };
    static const Harf harfler[] = {
        {0xC3, 0x87, "\xC3\x87", "C"}, {0xC3, 0xA7, "\xC3\x87", "C"}, // Ç ç
        {0xC4, 0x9E, "\xC4\x9E", "G"}, {0xC4, 0x9F, "\xC4\x9E", "G"}, // Ğ ğ
        {0xC4, 0xB0, "\xC4\xB0", "I"}, {0xC4, 0xB1, "I", "I"},        // İ ı
        {0xC3, 0x96, "\xC3\x96", "O"}, {0xC3, 0xB6, "\xC3\x96", "O"}, // Ö ö
        {0xC5, 0x9E, "\xC5\x9E", "S"}, {0xC5, 0x9F, "\xC5\x9E", "S"}, // Ş ş
        {0xC3, 0x9C, "\xC3\x9C", "U"}, {0xC3, 0xBC, "\xC3\x9C", "U"}, // Ü ü
    };
    *uzunluk = 2;
    for (const Harf &h : harfler)
        if (h.b0 == b0 && h.b1 == b1)
            return f == Islev::Buyuk ? h.buyuk : h.katla;
    return nullptr;
}

// Fills `out` and returns true when every character took the fast path.
bool hizliCevir(Islev f, const unsigned char *p, int n, std::string &out)
{
    out.clear();
    out.reserve(size_t(n) + 8);
    for (int i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            if (c == 'i')
                out += f == Islev::Buyuk ? "\xC4\xB0" : "I";
            else if (c >= 'a' && c <= 'z')
                out += char(c - 'a' + 'A');
            else
                out += char(c);
            ++i;
            continue;
        }
        if (i + 1 >= n)
            return false;
        int uzunluk = 0;
        const char *k = hizliKarsilik(f, c, p[i + 1], &uzunluk);
        if (!k)
            return false;
        out += k;
        i += uzunluk;
    }
    return true;
}

template <Islev F>
void metinIslevi(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *p = sqlite3_value_text(argv[0]);
    const int n = sqlite3_value_bytes(argv[0]);
    thread_local std::string out;
    if (p && hizliCevir(F, p, n, out)) {
        if (out.size() == size_t(n) && std::memcmp(out.data(), p, size_t(n)) == 0)
            sqlite3_result_value(ctx, argv[0]);
        else
            sqlite3_result_text(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
        return;
    }
    const QString in = QString::fromUtf8(reinterpret_cast<const char *>(p), n);
    const QByteArray b = (F == Islev::Buyuk ? TurkceBuyukHarf(in).toUpper() : turkceKatla(in)).toUtf8();
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

using koruma::tutamak;

// A file we may open must start with the SQLite header; anything else is refused untouched.
bool basligiOku(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Veritabanı dosyası okunamıyor: %1 (%2)").arg(path, f.errorString());
        return false;
    }
    const QByteArray head = f.read(16);
    if (head != QByteArray("SQLite format 3\0", 16)) {
        *error = QStringLiteral("Bu dosya bir veritabanı değil: %1").arg(path);
        return false;
    }
    return true;
}

bool pragma(const QSqlDatabase &db, const QString &sql, QVariant *out = nullptr, QString *hata = nullptr)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        if (hata)
            *hata = q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText();
        return false;
    }
    if (out && q.next())
        *out = q.value(0);
    return true;
}

} // namespace

void detay::ilkIcerik(const QSqlDatabase &db)
{
    calistir(db, QStringLiteral("INSERT INTO Ureticiler (UreticiNo) VALUES (1)"));
    // A new shop starts with the password "1"; both password windows say so.
    calistir(db, QStringLiteral("INSERT INTO Kullanicilar (no, Sifre, OlusturmaTarih) VALUES (1, ?, ?)"),
             {sifreOzeti(QStringLiteral("1")), tarih::an(Clock::instance().now())});
}

namespace {
using detay::ilkIcerik;

// Each step brings the schema from version (index + 1) to (index + 2).  New steps go at the end.
// A step runs on either engine (the server's schema takes the same steps).
using Adim = void (*)(const QSqlDatabase &);

// The summaries and search tables step `surum` brings: the tables, filled while they have no
// triggers or indexes yet, then their triggers and indexes (see ozet::Kisim).
void ozetleriKur(const QSqlDatabase &db, int surum)
{
    const lehce::Motor motor = lehce::motor(db);
    for (const QString &sql : ozet::olusturmaKomutlari(surum, motor, ozet::Kisim::Tablolar))
        calistir(db, sql);
    for (const QString &sql : ozet::yenidenDoldurmaKomutlari(surum, motor))
        calistir(db, sql);
    for (const QString &sql : ozet::olusturmaKomutlari(surum, motor, ozet::Kisim::Ekler))
        calistir(db, sql);
}

// Version 2: daily summaries for the reports of long periods; indexes that let a customer's
// figures and the customers' league table read an index alone, and give a customer's
// movements in the order the statement and the finance list show them; orders by name and
// telephone for the history's searches.
void surum2(const QSqlDatabase &db)
{
    for (const QString &sql : ozet::olusturmaKomutlari(2, lehce::motor(db)))
        calistir(db, sql);
    for (const QString &sql : ozet::yenidenDoldurmaKomutlari(2, lehce::motor(db)))
        calistir(db, sql);
    calistir(db, QStringLiteral("DROP INDEX IF EXISTS \"ix_cariHareketleri_MusteriNo\""));
    calistir(db, QStringLiteral("CREATE INDEX \"ix_cariHareketleri_MusteriNo\" ON \"cariHareketleri\" "
                                "(\"MusteriNo\", \"Tarih\", \"DetayliTarih\", \"Alacak\", \"Borc\", \"HizmetTutar\")"));
    calistir(db, QStringLiteral("CREATE INDEX \"ix_cariHareketleri_MusteriNo_DetayliTarih\" ON \"cariHareketleri\" "
                                "(\"MusteriNo\", \"DetayliTarih\")"));
    calistir(db, QStringLiteral("CREATE INDEX \"ix_cariHareketleri_MusteriAdi\" ON \"cariHareketleri\" "
                                "(\"MusteriAdi\", \"DetayliTarih\", \"HizmetTutar\")"));
    calistir(db, QStringLiteral("CREATE INDEX \"ix_uretim_hizmet_MusteriAdi\" ON \"uretim_hizmet\" (\"MusteriAdi\")"));
    calistir(db, QStringLiteral("CREATE INDEX \"ix_uretim_hizmet_MusteriTelefon\" ON \"uretim_hizmet\" (\"MusteriTelefon\")"));
}

// Rebuilds one table with the column definitions of this program (SQLite cannot add a CHECK
// to an existing column): the rows, the indexes, the triggers and the AUTOINCREMENT counter
// (so that no number once given comes back) are carried over.
void tabloyuYenidenKur(const QSqlDatabase &db, const sema::Tablo &t)
{
    const QString ad = QLatin1Char('"') + t.ad + QLatin1Char('"');
    const QString yeni = QLatin1Char('"') + t.ad + QStringLiteral("__yeni\"");

    QStringList sutunlar, tanimlar;
    {
        Sorgu q(db, QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"));
        q.bind(t.ad).exec();
        while (q.next()) {
            const QString sutun = q.value(0).toString();
            sutunlar << QLatin1Char('"') + sutun + QLatin1Char('"');
            const sema::Alan *a = t.alan(sutun);
            tanimlar << (a ? sema::alanTanimi(t.ad, *a, true)
                           : QStringLiteral("\"%1\" %2").arg(sutun, q.value(1).toString()));
        }
    }
    if (sutunlar.isEmpty())
        return;

    // Amounts an earlier program may have left: an empty text is an empty amount; anything
    // else that is not a whole count within the limit cannot be carried over, and the upgrade
    // stops with the place named (the file stays as it was).
    for (const sema::Alan &a : t.alanlar) {
        if (a.tur != sema::Tur::Para || !sutunlar.contains(QLatin1Char('"') + a.ad + QLatin1Char('"')))
            continue;
        const QString s = QLatin1Char('"') + a.ad + QLatin1Char('"');
        calistir(db, QStringLiteral("UPDATE %1 SET %2 = NULL WHERE typeof(%2) = 'text' AND trim(%2) = ''").arg(ad, s));
        const qint64 bozuk = tekDeger(db, QStringLiteral("SELECT count(*) FROM %1 WHERE NOT (typeof(%2) IN ('integer', 'null') "
                                                         "AND coalesce(%2 BETWEEN -%3 AND %3, 1))")
                                              .arg(ad, s)
                                              .arg(sinir::TavanRaw))
                                 .toLongLong();
        if (bozuk > 0)
            throw VeritabaniHatasi(QStringLiteral("%1 tablosunun %2 alanında %3 satırda geçersiz ya da %4 TL sınırını aşan "
                                                  "tutar var; veritabanı güncellenemedi.")
                                       .arg(t.ad, a.ad)
                                       .arg(bozuk)
                                       .arg(Money::fromRaw(sinir::TavanRaw).toCurrency()));
    }

    const QVariant sayac = tekDeger(db, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {t.ad});
    QStringList ekler;
    {
        Sorgu q(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = ? AND type IN ('index', 'trigger') "
                                   "AND sql IS NOT NULL ORDER BY type, name"));
        q.bind(t.ad).exec();
        while (q.next())
            ekler << q.value(0).toString();
    }
    calistir(db, QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(yeni, tanimlar.join(QStringLiteral(",\n  "))));
    const QString liste = sutunlar.join(QStringLiteral(", "));
    calistir(db, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(yeni, liste, ad));
    calistir(db, QStringLiteral("DROP TABLE %1").arg(ad));
    calistir(db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(yeni, ad));
    for (const QString &sql : ekler)
        calistir(db, sql);
    if (sayac.isValid() && !sayac.isNull())
        calistir(db, QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"), {sayac, t.ad});
    if (sayac.isValid() && !sayac.isNull()
        && tekDeger(db, QStringLiteral("SELECT count(*) FROM sqlite_sequence WHERE name = ?"), {t.ad}).toInt() == 0)
        calistir(db, QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {t.ad, sayac});
}

// Version 3: every amount column holds only a whole count of ten-thousandths within the
// amount limit, guarded by the engine; the summaries count an empty amount as 0 (collections
// leave OdemeMiktari empty), so they are created anew and filled again.
void surum3(const QSqlDatabase &db)
{
    // The server's tables are made with these guards, and its summaries with these sums.
    if (lehce::sunucu(db))
        return;
    for (const QString &sql : ozet::kaldirmaKomutlari())
        calistir(db, sql);
    for (const sema::Tablo &t : sema::tablolar()) {
        const bool tutarVar = std::any_of(t.alanlar.begin(), t.alanlar.end(),
                                          [](const sema::Alan &a) { return a.tur == sema::Tur::Para; });
        if (tutarVar)
            tabloyuYenidenKur(db, t);
    }
    for (const QString &sql : ozet::olusturmaKomutlari(2))
        calistir(db, sql);
    for (const QString &sql : ozet::yenidenDoldurmaKomutlari(2))
        calistir(db, sql);
}

// Version 4: what keeps the growing screens flat as the shop's history grows: the customers'
// league summed per name (ozet_musteri), and trigram indexes for the customer list's telephone
// and name searches.
void surum4(const QSqlDatabase &db)
{
    for (const QString &sql : ozet::olusturmaKomutlari(4, lehce::motor(db)))
        calistir(db, sql);
    for (const QString &sql : ozet::yenidenDoldurmaKomutlari(4, lehce::motor(db)))
        calistir(db, sql);
}

// Version 5: monthly twins of the daily summaries and expenses by day and month, so that a
// period of years reads a few hundred rows; suffix indexes for the searches a trigram index
// serves badly (one or two letters of a name, telephone numbers), the customers' telephone
// trigram index giving way to its suffix index.
void surum5(const QSqlDatabase &db)
{
    // Filled before their triggers and indexes exist (see ozet::Kisim); the monthly twins are
    // summed from their daily tables.
    ozetleriKur(db, 5);
}

// Version 6: the customers' league by month (the top customers of a month or a year), the
// orders' figures by name and by the day taken in (the history's name search and date
// filter), the cancelled orders' names (their name search); a customer's movements by their
// number, so that a statement can be read a part at a time in the order they were made; the
// customers by name with their telephone number, so that a telephone search walking the list
// in name order tests each number in the index and reads only the rows it shows.
//
// Plain SQL apart from what the summaries have used since version 2: tables "WITHOUT ROWID"
// (SQLite: stored in the order of their primary key; elsewhere an ordinary table with that
// key), "a IS NOT b" in the triggers' WHEN (a null-safe "differs"), and triggers whose body
// is written inline.  The partial index (WHERE Eksi > 0) and the DESC index column are
// standard.
void surum6(const QSqlDatabase &db)
{
    ozetleriKur(db, 6);
    calistir(db, QStringLiteral("CREATE INDEX \"ix_cariHareketleri_MusteriNo_no\" ON \"cariHareketleri\" (\"MusteriNo\", \"no\")"));
    calistir(db, QStringLiteral("CREATE INDEX \"ix_Musteriler_AdiSoyadi_Telefon\" ON \"Musteriler\" "
                                "(\"AdiSoyadi\", \"MusteriNo\", \"TelefonNumarasi\")"));
    calistir(db, QStringLiteral("CREATE INDEX \"ix_uretim_hizmet_iptal_MusteriAdi\" ON \"uretim_hizmet_iptal\" (\"MusteriAdi\")"));
}

// The report and statement summaries of version 7: filled before their triggers exist (see
// ozet::Kisim).
void gocOzetler(const QSqlDatabase &db)
{
    ozetleriKur(db, 7);
    calistir(db, QStringLiteral("CREATE INDEX \"ix_Finans_MusteriNo_FinansNo\" ON \"Finans\" (\"MusteriNo\", \"FinansNo\")"));
}

// A customer's name counted into, and out of, the name list (the body of a row trigger).
QString adEklemeGovdesi()
{
    return QStringLiteral("INSERT INTO arama_musteri_adlari (Ad, Adet) SELECT NEW.AdiSoyadi, 1 "
                          "WHERE NEW.AdiSoyadi IS NOT NULL ON CONFLICT (Ad) DO UPDATE SET Adet = "
                          "arama_musteri_adlari.Adet + 1;");
}
QString adSilmeGovdesi()
{
    return QStringLiteral("UPDATE arama_musteri_adlari SET Adet = Adet - 1 WHERE Ad = OLD.AdiSoyadi; "
                          "DELETE FROM arama_musteri_adlari WHERE Ad = OLD.AdiSoyadi AND Adet <= 0;");
}

// The server's count of customers (version 9): the name list's row triggers keep only the
// names, and one statement trigger per INSERT or DELETE on Musteriler adds the number of rows
// the statement changed (its transition table).  Inside a bulk insert (the setting
// kasavero.musteri_farki holds a number, see musteriSayaclari::topluBasla) that number is added
// to the setting instead, and topluBitir raises the count row once.
QStringList sunucuSayacKomutlari()
{
    const QString ayar = QLatin1String(musteriSayaclari::FarkAyari);
    QStringList out;
    out << QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN %2 RETURN NULL; END $$")
               .arg(QLatin1String(musteriSayaclari::EklemeTetikleyicisi), adEklemeGovdesi())
        << QStringLiteral("CREATE OR REPLACE FUNCTION arama_musteri_sil() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN %1 RETURN NULL; END $$")
               .arg(adSilmeGovdesi())
        << QStringLiteral("CREATE OR REPLACE FUNCTION musteri_sayisi_degis() RETURNS trigger LANGUAGE plpgsql AS $$ "
                          "DECLARE n bigint; f text; BEGIN "
                          "SELECT count(*) INTO n FROM degisen; "
                          "IF TG_OP = 'DELETE' THEN n := -n; END IF; "
                          "f := coalesce(current_setting('%1', true), ''); "
                          "IF f <> '' THEN PERFORM set_config('%1', (f::bigint + n)::text, true); "
                          "ELSIF n <> 0 THEN UPDATE musteri_sayisi SET Adet = Adet + n WHERE Tek = 1; END IF; "
                          "RETURN NULL; END $$")
               .arg(ayar)
        << QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON \"Musteriler\" REFERENCING NEW TABLE AS degisen "
                          "FOR EACH STATEMENT EXECUTE FUNCTION musteri_sayisi_degis()")
               .arg(QLatin1String(musteriSayaclari::SayacEklemeTetikleyicisi))
        << QStringLiteral("CREATE TRIGGER musteri_sayisi_sil AFTER DELETE ON \"Musteriler\" REFERENCING OLD TABLE AS degisen "
                          "FOR EACH STATEMENT EXECUTE FUNCTION musteri_sayisi_degis()");
    return out;
}

// The customer names, each once with how many customers carry it, and the number of
// customers, kept by triggers.  A name search that matches many customers walks the names in
// order and reads each matching name's customers by index, instead of testing every customer
// in turn; the balance list takes its row count from here instead of counting the customers.
// The receipt numbers stored otherwise than as a whole number, for the receipt search.
void gocAramaDizinleri(const QSqlDatabase &db)
{
    // On the server an ordinary table with that key, its text compared byte by byte as the
    // customers' names are; the counting done by PL/pgSQL trigger functions.
    const bool sunucuda = lehce::sunucu(db);
    calistir(db, sunucuda ? QStringLiteral("CREATE TABLE arama_musteri_adlari (Ad TEXT COLLATE \"C\" NOT NULL PRIMARY KEY, "
                                           "Adet INTEGER NOT NULL)")
                          : QStringLiteral("CREATE TABLE arama_musteri_adlari (Ad TEXT NOT NULL PRIMARY KEY, Adet INTEGER NOT NULL) "
                                           "WITHOUT ROWID"));
    calistir(db, QStringLiteral("CREATE TABLE musteri_sayisi (Tek INTEGER NOT NULL PRIMARY KEY CHECK (Tek = 1), Adet INTEGER NOT NULL)"));
    musteriSayaclari::yenidenDoldur(db);
    const QString adEkle = adEklemeGovdesi();
    const QString adSil = adSilmeGovdesi();
    const QString ekle = adEkle + QStringLiteral(" UPDATE musteri_sayisi SET Adet = Adet + 1 WHERE Tek = 1;");
    const QString sil = adSil + QStringLiteral(" UPDATE musteri_sayisi SET Adet = Adet - 1 WHERE Tek = 1;");
    if (sunucuda) {
        QStringList komutlar = ozet::sunucuTetikleyicisi(QLatin1String(musteriSayaclari::EklemeTetikleyicisi), QStringLiteral("INSERT"),
                                                         QStringLiteral("Musteriler"), QString(), ekle);
        komutlar << ozet::sunucuTetikleyicisi(QStringLiteral("arama_musteri_sil"), QStringLiteral("DELETE"),
                                              QStringLiteral("Musteriler"), QString(), sil);
        komutlar << ozet::sunucuTetikleyicisi(QStringLiteral("arama_musteri_degis"), QStringLiteral("UPDATE OF \"AdiSoyadi\""),
                                              QStringLiteral("Musteriler"),
                                              QStringLiteral("OLD.AdiSoyadi IS DISTINCT FROM NEW.AdiSoyadi"), adSil + adEkle);
        for (const QString &sql : komutlar)
            calistir(db, sql);
    } else {
        calistir(db, QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON Musteriler BEGIN %2 END")
                         .arg(QLatin1String(musteriSayaclari::EklemeTetikleyicisi), ekle));
        calistir(db, QStringLiteral("CREATE TRIGGER arama_musteri_sil AFTER DELETE ON Musteriler BEGIN %1 END").arg(sil));
        // The receipt numbers not stored as a whole number of zero or more, which the receipt
        // search finds apart from its ranges of the number index (normally none).  On the
        // server the number is a typed column, and the receipt search goes through its
        // trigram index.
        calistir(db, QStringLiteral("CREATE INDEX \"ix_uretim_hizmet_HizmetNo_diger\" ON \"uretim_hizmet\" (\"HizmetNo\") "
                                    "WHERE NOT (typeof(HizmetNo) IN ('integer', 'null') AND coalesce(HizmetNo >= 0, 1))"));
    }
    // The name index of the first schema is the first part of the name-and-telephone one
    // (the customer number comes with both).  With both there, the planner may take the
    // narrower for a telephone search in name order and read every customer's row to test its
    // number, where the wider one tests it in the index.
    calistir(db, QStringLiteral("DROP INDEX IF EXISTS \"ix_Musteriler_AdiSoyadi\""));
    if (!sunucuda)
        calistir(db, QStringLiteral("CREATE TRIGGER arama_musteri_degis AFTER UPDATE OF AdiSoyadi ON Musteriler "
                                    "WHEN OLD.AdiSoyadi IS NOT NEW.AdiSoyadi BEGIN %1 %2 END")
                         .arg(adSil, adEkle));
}

// Version 7: what keeps the searches and statements flat as the shop grows: a customer's
// movement count and the sums of the statement's columns (ozet_cari), so that a statement of
// years shows its totals at once; a customer's collections and payments by their number, so
// that their report is read a part at a time; the names and number of customers.
void surum7(const QSqlDatabase &db)
{
    gocOzetler(db);
    gocAramaDizinleri(db);
}

// Version 8: the customers' telephone pieces of up to four characters with the number
// (parca_musteri_tel), so that a telephone search in number order reads its matches in that
// order and stops at a screenful, instead of walking every number sorting before the first
// one.  Filled before its triggers exist (see ozet::Kisim).
void surum8(const QSqlDatabase &db)
{
    ozetleriKur(db, 8);
}

// Version 9.
// SQLite: the distinct customer names numbered (arama_ad_no, kept from arama_musteri_adlari
// by triggers) and their own trigram index (ara_musteri_adlari).  A name search that matches
// hundreds of customers sorted them all before the list showed its first row, and a larger
// shop has more customers to each name; it now sorts the few names that match and reads their
// customers in list order through the name index, a screenful at a time.  On the server the
// plain LIKE reads its trigram index on the customers' names.
// The server: the number of customers counted once per statement, by a statement trigger that
// reads the rows the statement added or removed, instead of once per row by the name list's
// triggers.  Each raise of the one count row inside a transaction leaves a version of it the
// next raise walks past, so a transaction adding n customers one by one took time growing with
// n squared; a bulk insert now adds its customers' number once (musteriSayaclari::topluBasla),
// and a statement of many rows raises the row once.  SQLite changes the row in place and keeps
// counting per row.
void surum9(const QSqlDatabase &db)
{
    if (lehce::sunucu(db)) {
        for (const QString &sql : sunucuSayacKomutlari())
            calistir(db, sql);
        return;
    }
    calistir(db, QStringLiteral("CREATE TABLE arama_ad_no (No INTEGER PRIMARY KEY, Ad TEXT NOT NULL UNIQUE)"));
    calistir(db, QStringLiteral("INSERT INTO arama_ad_no (Ad) SELECT Ad FROM arama_musteri_adlari ORDER BY Ad"));
    ozetleriKur(db, 9);
    // A name's row comes and goes with its first and last customer; its count changes in place.
    calistir(db, QStringLiteral("CREATE TRIGGER arama_ad_no_ekle AFTER INSERT ON arama_musteri_adlari BEGIN "
                                "INSERT INTO arama_ad_no (Ad) VALUES (NEW.Ad); END"));
    calistir(db, QStringLiteral("CREATE TRIGGER arama_ad_no_sil AFTER DELETE ON arama_musteri_adlari BEGIN "
                                "DELETE FROM arama_ad_no WHERE Ad = OLD.Ad; END"));
    calistir(db, QStringLiteral("CREATE TRIGGER arama_ad_no_degis AFTER UPDATE OF Ad ON arama_musteri_adlari "
                                "WHEN OLD.Ad IS NOT NEW.Ad BEGIN UPDATE arama_ad_no SET Ad = NEW.Ad WHERE Ad = OLD.Ad; END"));
}

// Version 10: the customers' league by day (ozet_musteri_gun), so that the analysis and the
// period report of one day read that day's top names off an index instead of grouping every
// movement of the day, which a busier shop has more of.
// SQLite: the distinct names of the cancelled orders numbered (iptal_ad_no, kept from
// ozet_iptal_ad by triggers) with their own trigram index (ara_iptal_adlari): the cancelled
// list's name search tested every distinct name, and an older shop has more of them.
void surum10(const QSqlDatabase &db)
{
    const bool sqlite = !lehce::sunucu(db);
    if (sqlite) {
        calistir(db, QStringLiteral("CREATE TABLE iptal_ad_no (No INTEGER PRIMARY KEY, Ad TEXT NOT NULL UNIQUE)"));
        calistir(db, QStringLiteral("INSERT INTO iptal_ad_no (Ad) SELECT MusteriAdi FROM ozet_iptal_ad WHERE AdYok = '0' "
                                    "ORDER BY MusteriAdi"));
    }
    ozetleriKur(db, 10);
    if (sqlite) {
        // A name's row comes with its first cancelled order and goes with its last (the
        // summary's share changes in place in between); a missing name is not searched.
        calistir(db, QStringLiteral("CREATE TRIGGER iptal_ad_no_ekle AFTER INSERT ON ozet_iptal_ad WHEN NEW.AdYok = '0' "
                                    "BEGIN INSERT OR IGNORE INTO iptal_ad_no (Ad) VALUES (NEW.MusteriAdi); END"));
        calistir(db, QStringLiteral("CREATE TRIGGER iptal_ad_no_sil AFTER DELETE ON ozet_iptal_ad WHEN OLD.AdYok = '0' "
                                    "BEGIN DELETE FROM iptal_ad_no WHERE Ad = OLD.MusteriAdi; END"));
    }
}

const Adim kGocler[] = {surum2, surum3, surum4, surum5, surum6, surum7, surum8, surum9, surum10};
static_assert(std::size(kGocler) == sema::SurumNo - 1, "one step per schema version");

} // namespace

void detay::semaAdimi(const QSqlDatabase &db, int surum) { kGocler[surum - 1](db); }

QString Veritabani::varsayilanYol()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:/KASAVERO/veritabani.db");
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/KASAVERO/veritabani.db");
#endif
}

bool Veritabani::fonksiyonlariKaydet(const QSqlDatabase &db)
{
    sqlite3 *h = tutamak(db);
    if (!h)
        return false;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    return sqlite3_create_function_v2(h, "TR_KATLA", 1, flags, nullptr, metinIslevi<Islev::Katla>, nullptr, nullptr,
                                      nullptr) == SQLITE_OK
           && sqlite3_create_function_v2(h, "TR_BUYUK", 1, flags, nullptr, metinIslevi<Islev::Buyuk>, nullptr,
                                         nullptr, nullptr) == SQLITE_OK;
}

std::unique_ptr<Veritabani> Veritabani::ac(const QString &path, QString *error, const QString &connectionName)
{
    if (sunucu::adresMi(path))
        return acSunucu(path, error, connectionName);
    QString err;
    auto fail = [&](const QString &e) -> std::unique_ptr<Veritabani> {
        if (error)
            *error = e;
        return nullptr;
    };

    const QFileInfo fi(path);
    const bool exists = fi.exists();
    if (exists) {
        if (fi.isDir())
            return fail(QStringLiteral("Veritabanı yolu bir klasör: %1").arg(path));
        // A file this process already has open is ours, and must not be opened outside SQLite.
        if (fi.size() > 0 && !koruma::surecteAcik(path) && !basligiOku(path, &err))
            return fail(err);
        if (!fi.isWritable())
            return fail(QStringLiteral("Veritabanı dosyasına yazma izni yok: %1").arg(path));
    } else {
        const QString dir = fi.absolutePath();
        if (!QDir().exists(dir)) {
            if (!QDir().mkpath(dir))
                return fail(QStringLiteral("Veritabanı klasörü oluşturulamadı: %1").arg(dir));
            QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
    }

    // Owner-only from the first byte: SQLite gives its -wal and -shm files the rights of the
    // database file.
    const auto sahipYalniz = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!exists) {
        QFile yeni(path);
        if (!yeni.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return fail(QStringLiteral("Veritabanı dosyası oluşturulamadı: %1 (%2)").arg(path, yeni.errorString()));
        yeni.close();
        QFile::setPermissions(path, sahipYalniz);
    }

    std::unique_ptr<Veritabani> v(new Veritabani);
    v->m_path = fi.absoluteFilePath();
    v->m_connection = connectionName.isEmpty()
                          ? QStringLiteral("kasavero-%1").arg(g_connectionCounter.fetchAndAddRelaxed(1))
                          : connectionName;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), v->m_connection);
        db.setDatabaseName(v->m_path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open())
            return fail(QStringLiteral("Veritabanı açılamadı: %1").arg(db.lastError().text()));
    }
    QSqlDatabase db = v->db();

    // Read before writing anything: a damaged or foreign file must stay as it is.
    QVariant appId, userVersion, tableCount;
    if (!pragma(db, QStringLiteral("PRAGMA application_id"), &appId, &err)
        || !pragma(db, QStringLiteral("PRAGMA user_version"), &userVersion, &err)
        || !pragma(db, QStringLiteral("SELECT count(*) FROM sqlite_master"), &tableCount, &err))
        return fail(QStringLiteral("Veritabanı dosyası bozuk veya okunamıyor: %1 (%2)")
                        .arg(path, err.isEmpty() ? QStringLiteral("nedeni bilinmiyor") : err));
    const bool empty = tableCount.toInt() == 0;
    if (!empty && appId.toInt() != sema::UygulamaKimligi)
        return fail(QStringLiteral("Bu dosya KASAVERO veritabanı değil: %1").arg(path));
    if (userVersion.toInt() > sema::SurumNo)
        return fail(QStringLiteral("Veritabanı bu programdan daha yeni bir sürümle oluşturulmuş (şema %1, program %2). "
                                   "Lütfen programı güncelleyiniz.")
                        .arg(userVersion.toInt())
                        .arg(sema::SurumNo));
    // The whole file is read for damage before its schema is changed; an ordinary start only
    // reads what it uses (SQLite reports a damaged page when a statement reaches it), since
    // reading a gigabyte at every start would keep the counter waiting for seconds.
    if (!empty && userVersion.toInt() < sema::SurumNo) {
        QVariant check;
        if (!pragma(db, QStringLiteral("PRAGMA quick_check(1)"), &check, &err) || check.toString() != QLatin1String("ok"))
            return fail(QStringLiteral("Veritabanı dosyası bozuk: %1 (%2)")
                            .arg(path, check.toString().isEmpty() ? err : check.toString()));
    }

    // Checked and ours: from here on the file may be changed.
    for (const QString &f : QStringList{path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")})
        if (QFile::exists(f))
            QFile::setPermissions(f, sahipYalniz);

    if (!pragma(db, QStringLiteral("PRAGMA journal_mode=WAL"), nullptr, &err)
        || !pragma(db, QStringLiteral("PRAGMA synchronous=FULL"), nullptr, &err)
        || !pragma(db, QStringLiteral("PRAGMA busy_timeout=5000"), nullptr, &err))
        return fail(QStringLiteral("Veritabanı ayarlanamadı: %1").arg(err));
    if (!fonksiyonlariKaydet(db))
        return fail(QStringLiteral("Veritabanı işlevleri kaydedilemedi."));

    try {
        if (empty) {
            Transaction t(db);
            for (const QString &sql : sema::olusturmaKomutlari())
                calistir(db, sql);
            ilkIcerik(db);
            calistir(db, QStringLiteral("PRAGMA application_id=%1").arg(sema::UygulamaKimligi));
            calistir(db, QStringLiteral("PRAGMA user_version=1"));
            t.commit();
            v->m_created = true;
        }
        // A new file is created as version 1 and brought up like any older file, all steps in
        // one transaction: an upgrade that fails leaves the file at the version it had.
        const int surum = empty ? 1 : userVersion.toInt();
        if (surum < sema::SurumNo) {
            // The steps sort millions of rows to fill their tables and indexes; with SQLite's
            // small default page cache its sorter spills to temporary files and reads the
            // large tables again from disk.  A larger cache for the upgrade only.
            QVariant onbellek;
            pragma(db, QStringLiteral("PRAGMA cache_size"), &onbellek);
            if (!empty)
                pragma(db, QStringLiteral("PRAGMA cache_size=-131072"));
            Transaction t(db);
            for (int ver = surum; ver < sema::SurumNo; ++ver) {
                if (ver >= 1)
                    kGocler[ver - 1](db);
                calistir(db, QStringLiteral("PRAGMA user_version=%1").arg(ver + 1));
            }
            t.commit();
            if (onbellek.isValid())
                pragma(db, QStringLiteral("PRAGMA cache_size=%1").arg(onbellek.toLongLong()));
        }
    } catch (const VeritabaniHatasi &e) {
        return fail(QStringLiteral("Veritabanı hazırlanamadı: %1").arg(e.mesaj()));
    }

    koruma::izle(db, v->m_path);
    return v;
}

Veritabani::~Veritabani()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (m_sunucu) {
            if (db.isOpen())
                koruma::acikKalanIslemiGeriAl(db);
            koruma::birak(db);
            db.close();
        } else if (db.isOpen()) {
            koruma::acikKalanIslemiGeriAl(db);
            // Keep the planner's statistics fresh for the next start, reading only a sample.
            pragma(db, QStringLiteral("PRAGMA analysis_limit=400"));
            pragma(db, QStringLiteral("PRAGMA optimize"));
            koruma::birak(db);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_connection);
}

int Veritabani::semaSurumu() const
{
    if (m_sunucu)
        return sunucu::semaSurumu(db());
    QVariant v;
    pragma(db(), QStringLiteral("PRAGMA user_version"), &v);
    return v.toInt();
}

QStringList musteriSayaclari::yenidenDoldurmaKomutlari()
{
    return {QStringLiteral("DELETE FROM arama_musteri_adlari"),
            QStringLiteral("INSERT INTO arama_musteri_adlari (Ad, Adet) SELECT AdiSoyadi, count(*) FROM Musteriler "
                           "WHERE AdiSoyadi IS NOT NULL GROUP BY AdiSoyadi"),
            QStringLiteral("DELETE FROM musteri_sayisi"),
            QStringLiteral("INSERT INTO musteri_sayisi (Tek, Adet) SELECT 1, count(*) FROM Musteriler")};
}

void musteriSayaclari::topluBasla(const QSqlDatabase &db)
{
    if (lehce::sunucu(db))
        tekDeger(db, QStringLiteral("SELECT set_config('%1', '0', true)").arg(QLatin1String(FarkAyari)));
}

void musteriSayaclari::topluBitir(const QSqlDatabase &db)
{
    if (!lehce::sunucu(db))
        return;
    const QString fark = QStringLiteral("coalesce(nullif(current_setting('%1', true), ''), '0')::bigint").arg(QLatin1String(FarkAyari));
    calistir(db, QStringLiteral("UPDATE musteri_sayisi SET Adet = Adet + %1 WHERE Tek = 1 AND %1 <> 0").arg(fark));
    tekDeger(db, QStringLiteral("SELECT set_config('%1', '', true)").arg(QLatin1String(FarkAyari)));
}

void musteriSayaclari::yenidenDoldur(const QSqlDatabase &db)
{
    for (const QString &sql : yenidenDoldurmaKomutlari())
        calistir(db, sql);
}

} // namespace kasa
