// Fills a new database with ten years of a busy shop, through the program's own schema.
// The same seed gives the same database.
//
//   kasavero_uret --database /tmp/buyuk.db [--seed 1] [--scale 1.0]
//
// At scale 1: 100,000 customers, 1,000,000 orders with about 3,000,000 lines and their sale
// movements, 200,000 collections and payments with their movements, 30,000 expenses, 3,000
// end-of-day records, 5,000 cancelled orders, 60 catalogue operations.  A handful of heavy
// customers carry tens of thousands of movements.  Every balance equals the sum of its
// customer's movements.  As the program books them, a sale movement's Bakiye is the balance
// after the sale, and a collection or payment records on both its rows the balance as it stood
// just before; a collection leaves OdemeMiktari empty, a payment TahsilatMiktari and indirim.
#include "core/money.h"
#include "storage/ozet.h"
#include "storage/veritabani.h"

#include <QCoreApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDriver>
#include <algorithm>
#include <cstdio>
#include <random>
#include <sqlite3.h>
#include <string>
#include <unordered_set>
#include <vector>

using namespace kasa;

namespace {

const char *kAdlar[] = {"AHMET", "MEHMET", "MUSTAFA", "ALİ", "HÜSEYİN", "HASAN", "İBRAHİM", "İSMAİL", "OSMAN", "YUSUF",
                        "MURAT", "ÖMER", "RAMAZAN", "HALİL", "SÜLEYMAN", "ABDULLAH", "MAHMUT", "SALİH", "KEMAL", "RECEP",
                        "FATMA", "AYŞE", "EMİNE", "HATİCE", "ZEYNEP", "ELİF", "MERYEM", "ŞERİFE", "ZEHRA", "SULTAN",
                        "HANİFE", "HAVVA", "ZELİHA", "ESRA", "ÖZLEM", "YASEMİN", "HÜLYA", "GÜL", "ŞÜKRAN", "ÇİĞDEM"};
const char *kSoyadlar[] = {"YILMAZ", "KAYA", "DEMİR", "ŞAHİN", "ÇELİK", "YILDIZ", "YILDIRIM", "ÖZTÜRK", "AYDIN", "ÖZDEMİR",
                           "ARSLAN", "DOĞAN", "KILIÇ", "ASLAN", "ÇETİN", "KARA", "KOÇ", "KURT", "ÖZKAN", "ŞİMŞEK",
                           "POLAT", "ÖZCAN", "KORKMAZ", "ÇAKIR", "ERDOĞAN", "YAVUZ", "CAN", "ACAR", "ŞEN", "AKTAŞ",
                           "GÜLER", "YALÇIN", "GÜNEŞ", "BOZKURT", "BULUT", "KESKİN", "ÜNAL", "TURAN", "GÜL", "IŞIK"};
const char *kIslemler[] = {"FINDIK KIRMA", "FINDIK ELEME", "FINDIK KURUTMA", "FINDIK YIKAMA", "İÇ FINDIK AYIKLAMA",
                           "ÇUVALLAMA", "TARTIM", "NAKLİYE", "DEPOLAMA", "KAVURMA", "PATLATMA", "BOYUTLAMA",
                           "TAŞ AYIKLAMA", "NEM ÖLÇÜMÜ", "RANDIMAN ÖLÇÜMÜ", "PAKETLEME"};
const char *kTipler[] = {"Nakit", "Kredi Kartı", "Havale/EFT", "Diğer"};
const char *kGiderler[] = {"ELEKTRİK", "SU", "DOĞALGAZ", "KİRA", "MAAŞ", "ÇUVAL", "YAKIT", "BAKIM", "YEMEK", "VERGİ"};

// Thin wrapper over one raw SQLite handle in which every failure prints the SQLite message and the
// statement text, then ends the process with exit code 1, so callers never check results.
struct Db {
    sqlite3 *h = nullptr;
    void exec(const char *sql)
    {
        char *err = nullptr;
        if (sqlite3_exec(h, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            std::fprintf(stderr, "SQL hatası: %s\n%s\n", err, sql);
            std::exit(1);
        }
    }
    sqlite3_stmt *prep(const char *sql)
    {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(h, sql, -1, &s, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "SQL hatası: %s\n%s\n", sqlite3_errmsg(h), sql);
            std::exit(1);
        }
        return s;
    }
    // Expects an INSERT or UPDATE that finishes in one step. sqlite3_reset keeps the current
    // bindings, so any parameter not bound again for the next row keeps its old value; that is why
    // the null branches below call bos explicitly.
    void step(sqlite3_stmt *s)
    {
        if (sqlite3_step(s) != SQLITE_DONE) {
            std::fprintf(stderr, "SQL hatası: %s\n", sqlite3_errmsg(h));
            std::exit(1);
        }
        sqlite3_reset(s);
    }
};

// SQLITE_TRANSIENT makes SQLite copy the text, so temporaries such as the result of gun(o.zaman)
// can be bound and then destroyed before the step.
void metin(sqlite3_stmt *s, int i, const std::string &v) { sqlite3_bind_text(s, i, v.data(), int(v.size()), SQLITE_TRANSIENT); }
void sayi(sqlite3_stmt *s, int i, qint64 v) { sqlite3_bind_int64(s, i, v); }
void bos(sqlite3_stmt *s, int i) { sqlite3_bind_null(s, i); }

std::string an(qint64 secs)   // seconds since the epoch, local time as stored
{
    return QDateTime::fromSecsSinceEpoch(secs, Qt::UTC).toString("yyyy-MM-dd HH:mm:ss").toStdString();
}
// Midnight of the event's day, used for the day-level Tarih columns. For example, 14:35:10 on some
// day becomes that day followed by " 00:00:00".
std::string gun(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs, Qt::UTC).date().toString("yyyy-MM-dd").toStdString() + " 00:00:00";
}
// Day only, in dd.MM.yyyy form; it is used only to build the end-of-day label.
std::string tarihTR(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs, Qt::UTC).date().toString("dd.MM.yyyy").toStdString();
}

// Turns a raw ten-thousandths amount into the text form Money produces, because the end-of-day
// table stores its amounts as text.
std::string para(qint64 raw) { return Money::fromRaw(raw).toPattern().toStdString(); }

// One generated business event before it is written. The events are sorted by zaman so that each
// customer's running balance is built in chronological order.
struct Olay {
    qint64 zaman;
    int musteri;
    int tur;        // 0 order, 1 collection, 2 payment
    qint64 tutar;   // ten-thousandths
    // A discount in ten-thousandths. It is nonzero only for some collections and is added to the
    // amount taken off the balance.
    qint64 indirim;
    int satir;      // lines of an order
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addHelpOption();
    QCommandLineOption dbOpt("database", "Oluşturulacak veritabanı.", "YOL");
    QCommandLineOption seedOpt("seed", "Tohum.", "N", "1");
    QCommandLineOption scaleOpt("scale", "Ölçek (1 = tam boy).", "X", "1");
    QCommandLineOption endOpt("end", "Son gün (yyyy-MM-dd).", "GÜN", QDate::currentDate().toString("yyyy-MM-dd"));
    p.addOptions({dbOpt, seedOpt, scaleOpt, endOpt});
    p.process(app);
    const QString yol = p.value(dbOpt);
    if (yol.isEmpty()) {
        std::fprintf(stderr, "--database gerekli\n");
        return 2;
    }
    if (QFile::exists(yol)) {
        std::fprintf(stderr, "%s zaten var; yeni bir dosya adı verin\n", qPrintable(yol));
        return 2;
    }
    // An unparsable --scale gives 0, so every count falls back to the std::max floors below, for
    // example 10 customers and 20 orders.
    const double olcek = p.value(scaleOpt).toDouble();
    std::mt19937_64 rng(p.value(seedOpt).toULongLong());
    // A new distribution is drawn from the one engine on every call, with both bounds inclusive.
    // Every output therefore depends on the exact order of zar calls, so inserting, removing or
    // reordering any call changes the whole database for a given seed.
    auto zar = [&](qint64 a, qint64 b) { return std::uniform_int_distribution<qint64>(a, b)(rng); };

    QElapsedTimer saat;
    saat.start();
    {
        QString err;
        // Opening through the program's own class builds the schema in the new file. The block
        // scope releases vt before the raw connection below is opened.
        auto vt = Veritabani::ac(yol, &err, "uret");
        if (!vt) {
            std::fprintf(stderr, "%s\n", qPrintable(err));
            return 1;
        }
    }
    Db db;
    sqlite3_open(QFile::encodeName(yol).constData(), &db.h);
    // Durability is traded for speed during the bulk load: there is no rollback journal and no
    // fsync. A crash leaves an unusable file, which is acceptable because the file is new.
    db.exec("PRAGMA journal_mode=OFF");
    db.exec("PRAGMA synchronous=OFF");
    // A negative cache_size is in KiB, so this asks for about 400 MB of page cache.
    db.exec("PRAGMA cache_size=-400000");
    // Indexes and the summaries' triggers are built once at the end: far quicker than keeping
    // them up row by row.
    std::vector<std::string> dizinler;
    {
        // Indexes that SQLite creates automatically have NULL sql and cannot be dropped, so they
        // are filtered out here. The CREATE text of the others is saved so that it can be replayed
        // after the load.
        sqlite3_stmt *s = db.prep("SELECT type, name, sql FROM sqlite_master WHERE type IN ('index', 'trigger') "
                                  "AND sql IS NOT NULL");
        std::vector<std::string> silinecek;
        while (sqlite3_step(s) == SQLITE_ROW) {
            const std::string tur = reinterpret_cast<const char *>(sqlite3_column_text(s, 0));
            silinecek.emplace_back("DROP " + std::string(tur == "index" ? "INDEX" : "TRIGGER") + " \""
                                   + reinterpret_cast<const char *>(sqlite3_column_text(s, 1)) + "\"");
            dizinler.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(s, 2)));
        }
        sqlite3_finalize(s);
        // The drops run only after the sqlite_master query has been finalized, so the schema is
        // not changed under a statement that is still reading it.
        for (const auto &sql : silinecek)
            db.exec(sql.c_str());
    }
    db.exec("BEGIN");

    // The last day at 20:00 UTC, in the same local-as-UTC convention as an(). The start is 3,650
    // days earlier, with leap days ignored.
    const qint64 son = QDateTime(QDate::fromString(p.value(endOpt), "yyyy-MM-dd"), QTime(20, 0), Qt::UTC).toSecsSinceEpoch();
    const qint64 bas = son - qint64(10) * 365 * 86400;

    // Catalogue.
    const int islemSayisi = 60;
    std::vector<std::pair<std::string, qint64>> katalog;
    {
        sqlite3_stmt *s = db.prep("INSERT INTO YapilacakIslemler (YapilacakIslemAdi, Sira, Fiyat, IslemicinFindikMiktari) VALUES (?,?,?,10000)");
        for (int i = 0; i < islemSayisi; ++i) {
            // The sixteen base names repeat with a suffix. For example, i = 16 gives "FINDIK KIRMA
            // 2" and i = 59 gives "BOYUTLAMA 4", so all 60 names are distinct.
            std::string ad = kIslemler[i % 16];
            if (i >= 16)
                ad += " " + std::to_string(i / 16 + 1);
            // Whole or half prices between 5 and 500.5 units. For example, draws of 37 and 1 give
            // 370000 + 5000 = 375000, which is 37.5.
            const qint64 fiyat = zar(5, 500) * 10000 + zar(0, 1) * 5000;
            katalog.emplace_back(ad, fiyat);
            metin(s, 1, ad);
            sayi(s, 2, i + 1);
            sayi(s, 3, fiyat);
            db.step(s);
        }
        sqlite3_finalize(s);
    }

    // Customers.
    const int musteriSayisi = std::max(10, int(100000 * olcek));
    // Sized count+1 so that both vectors are indexed directly by MusteriNo, which runs from 1 to
    // musteriSayisi; slot 0 is unused.
    std::vector<std::string> ad(musteriSayisi + 1), tel(musteriSayisi + 1);
    {
        std::vector<qint64> numaralar;
        std::unordered_set<qint64> kullanilan;
        sqlite3_stmt *s = db.prep("INSERT INTO Musteriler (MusteriNo, AdiSoyadi, BabaAdi, TelefonNumarasi, ToplamBorc, Aciklama, FaturaAdresi) VALUES (?,?,?,?,0,?,?)");
        for (int i = 1; i <= musteriSayisi; ++i) {
            ad[i] = std::string(kAdlar[zar(0, 39)]) + " " + kSoyadlar[zar(0, 39)];
            // The set rejects repeats, so each customer gets a distinct number between
            // 5,300,000,000 and 5,599,999,999. With the leading "0" this becomes an 11-digit
            // string.
            qint64 n;
            do
                n = 5000000000LL + zar(300000000, 599999999);
            while (!kullanilan.insert(n).second);
            tel[i] = "0" + std::to_string(n);
            sayi(s, 1, i);
            metin(s, 2, ad[i]);
            metin(s, 3, zar(0, 199) == 0 ? "1" : "0");
            metin(s, 4, tel[i]);
            if (zar(0, 49) == 0)
                metin(s, 5, "ÖDEMESİ GECİKEBİLİR");
            else
                bos(s, 5);
            metin(s, 6, "GİRESUN");
            db.step(s);
        }
        sqlite3_finalize(s);
    }

    // Events: orders, collections and payments, in time order per customer.
    const int siparisSayisi = std::max(20, int(1000000 * olcek));
    const int finansSayisi = std::max(4, int(200000 * olcek));
    const int agirSayisi = 5;
    std::vector<Olay> olaylar;
    olaylar.reserve(siparisSayisi + finansSayisi);
    // Ten percent of picks go to customers 1 to 5, about 2% each, on top of their ordinary uniform
    // share. At scale 1 this is roughly 20,000 orders and 4,000 collections or payments per heavy
    // customer.
    auto musteriSec = [&]() -> int {
        // A few heavy customers carry a tenth of the business each half-percent of the time.
        if (zar(0, 999) < 100)
            return int(zar(1, agirSayisi));
        return int(zar(1, musteriSayisi));
    };
    for (int i = 0; i < siparisSayisi; ++i)
        olaylar.push_back({zar(bas, son), musteriSec(), 0, 0, 0, int(zar(1, 5))});
    for (int i = 0; i < finansSayisi; ++i) {
        // Nine in ten finance events are collections. One collection in ten carries a discount of
        // 1 to 20 units, and amounts run from 10 to 2000 units.
        const bool tahsilat = zar(0, 9) < 9;
        olaylar.push_back({zar(bas, son), musteriSec(), tahsilat ? 1 : 2, zar(10, 2000) * 10000,
                           tahsilat && zar(0, 9) == 0 ? zar(1, 20) * 10000 : 0, 0});
    }
    std::sort(olaylar.begin(), olaylar.end(), [](const Olay &a, const Olay &b) { return a.zaman < b.zaman; });

    // The running balance per customer, in ten-thousandths. It is written into each movement as
    // that movement is booked, and it becomes ToplamBorc at the end.
    std::vector<qint64> bakiye(musteriSayisi + 1, 0);
    sqlite3_stmt *sp = db.prep("INSERT INTO uretim_hizmet (MusteriAdi, MusteriTelefon, Tutar, indirim, ParaAlindi, Hazir, Teslimat, "
                               "VerilisTarihi, TeslimatTarihi, TamamlamaTarihi, KullaniciAdi, SMS, MusteriNo, islemTipi, Tarih, HizmetNo, SiparisNotu) "
                               "VALUES (?,?,?,?,?,0,?,?,?,?,'',0,?,'İŞLEM',?,?,?)");
    sqlite3_stmt *ss = db.prep("INSERT INTO uretim_hizmette_islemler (IslemAdi, miktar, fiyat, HizmetNo, tutar, tarih, DetayliTarih) VALUES (?,?,?,?,?,?,?)");
    sqlite3_stmt *sh = db.prep("INSERT INTO cariHareketleri (Tarih, HareketTipi, Aciklama, Borc, Alacak, Bakiye, islemTipi, MusteriAdi, MusteriNo, "
                               "SatisNo, DetayliTarih, KullaniciAdi, KullaniciTuru, HizmetTutar) VALUES (?,?,?,?,?,?,?,?,?,?,?,'','',?)");
    sqlite3_stmt *sf = db.prep("INSERT INTO Finans (FinansNo, MusteriNo, Tarih, MusteriAdi, islemTipi, TahsilatMiktari, OdemeMiktari, Aciklama, bakiye, "
                               "KullaniciAdi, KullaniciTuru, saat, indirim, deger) VALUES (?,?,?,?,?,?,?,?,?,'','',?,?,1)");
    // Order numbers start at 7,000,001. At scale 1 they end at 8,000,000, below the 9,000,001
    // where cancelled orders start.
    qint64 hizmetNo = 7000000;
    qint64 finansNo = 0;
    qint64 satirSayisi = 0;
    for (const Olay &o : olaylar) {
        const int m = o.musteri;
        if (o.tur == 0) {
            ++hizmetNo;
            qint64 toplam = 0;
            for (int k = 0; k < o.satir; ++k) {
                const auto &[islem, fiyat] = katalog[size_t(zar(0, islemSayisi - 1))];
                // The quantity is 1 to 40 units, halved one time in four. For example, 7 becomes
                // 70000, or 35000 when halved.
                const qint64 miktar = zar(1, 40) * 10000 / (zar(0, 3) == 0 ? 2 : 1);
                // Both raw values carry the ten-thousandths scale, so the line total goes through
                // Money rather than a plain integer product, which would be scaled twice.
                const qint64 tutar = Money::fromRaw(miktar).times(Money::fromRaw(fiyat)).raw();
                toplam += tutar;
                metin(ss, 1, islem);
                sayi(ss, 2, miktar);
                sayi(ss, 3, fiyat);
                sayi(ss, 4, hizmetNo);
                sayi(ss, 5, tutar);
                metin(ss, 6, gun(o.zaman));
                metin(ss, 7, an(o.zaman));
                db.step(ss);
                ++satirSayisi;
            }
            // Only the line total moves the balance; the order's indirim below is stored on the
            // order row alone.
            bakiye[m] += toplam;
            const qint64 indirim = zar(0, 19) == 0 ? zar(1, 10) * 10000 : 0;
            // Orders more than 30 days before the end are always marked paid and delivered. Recent
            // ones get each flag at random.
            const bool eski = o.zaman < son - 30 * 86400;
            metin(sp, 1, ad[m]);
            metin(sp, 2, tel[m]);
            sayi(sp, 3, toplam);
            sayi(sp, 4, indirim);
            sayi(sp, 5, eski ? 1 : zar(0, 1));
            sayi(sp, 6, eski ? 1 : zar(0, 1));
            metin(sp, 7, an(o.zaman));
            metin(sp, 8, gun(o.zaman + zar(0, 3) * 86400));
            metin(sp, 9, gun(o.zaman + 365 * 86400));
            sayi(sp, 10, m);
            metin(sp, 11, gun(o.zaman));
            sayi(sp, 12, hizmetNo);
            if (zar(0, 4) == 0)
                metin(sp, 13, "ACELE");
            else
                bos(sp, 13);
            db.step(sp);

            metin(sh, 1, gun(o.zaman));
            metin(sh, 2, "SATIŞ İŞLEM");
            metin(sh, 3, std::to_string(hizmetNo) + " nolu Hizmet.");
            sayi(sh, 4, 0);
            sayi(sh, 5, 0);
            // Borc and Alacak stay 0 for a sale; the amount is carried in HizmetTutar instead.
            sayi(sh, 6, bakiye[m]);
            metin(sh, 7, "İŞLEM");
            metin(sh, 8, ad[m]);
            metin(sh, 9, std::to_string(m));
            metin(sh, 10, std::to_string(hizmetNo));
            metin(sh, 11, an(o.zaman));
            sayi(sh, 12, toplam);
            db.step(sh);
        } else {
            ++finansNo;
            const bool tahsilat = o.tur == 1;
            // The payment type goes into Finans.islemTipi and also into the movement's islemTipi,
            // where sales write "İŞLEM".
            const std::string tip = kTipler[zar(0, 3)];
            // For example, a balance of 1,000,000 and a collection of 300,000 with a 20,000
            // discount record 1,000,000 on the Finans row and the movement. The balance then drops
            // to 680,000, and Alacak is 320,000.
            const qint64 once = bakiye[m];
            bakiye[m] += tahsilat ? -(o.tutar + o.indirim) : o.tutar;
            sayi(sf, 1, finansNo);
            sayi(sf, 2, m);
            metin(sf, 3, gun(o.zaman));
            metin(sf, 4, ad[m]);
            metin(sf, 5, tip);
            if (tahsilat) {
                sayi(sf, 6, o.tutar);
                bos(sf, 7);
            } else {
                bos(sf, 6);
                sayi(sf, 7, o.tutar);
            }
            metin(sf, 8, tahsilat ? "TAHSİLAT" : "ÖDEME");
            sayi(sf, 9, once);
            metin(sf, 10, an(o.zaman));
            if (tahsilat)
                sayi(sf, 11, o.indirim);
            else
                bos(sf, 11);
            db.step(sf);

            metin(sh, 1, gun(o.zaman));
            metin(sh, 2, tahsilat ? "Tahsilat" : "Ödeme");
            metin(sh, 3, tahsilat ? "TAHSİLAT" : "ÖDEME");
            sayi(sh, 4, tahsilat ? 0 : o.tutar);
            sayi(sh, 5, tahsilat ? o.tutar + o.indirim : 0);
            sayi(sh, 6, once);
            metin(sh, 7, tip);
            metin(sh, 8, ad[m]);
            metin(sh, 9, std::to_string(m));
            // SatisNo holds the Finans number here and the order number for sales.
            metin(sh, 10, std::to_string(finansNo));
            metin(sh, 11, an(o.zaman));
            // The movement statement is shared with sales, so HizmetTutar must be cleared, or the
            // last sale's total would carry over.
            bos(sh, 12);
            db.step(sh);
        }
    }
    sqlite3_finalize(sp);
    sqlite3_finalize(ss);
    sqlite3_finalize(sh);
    sqlite3_finalize(sf);
    {
        sqlite3_stmt *s = db.prep("UPDATE Musteriler SET ToplamBorc = ? WHERE MusteriNo = ?");
        // Customers whose final balance is 0 keep the 0 written at insert.
        for (int m = 1; m <= musteriSayisi; ++m) {
            if (bakiye[m] == 0)
                continue;
            sayi(s, 1, bakiye[m]);
            sayi(s, 2, m);
            db.step(s);
        }
        sqlite3_finalize(s);
    }

    // Cancelled orders: their own rows, as the cancel copies them.
    {
        // Cancelled orders pick uniformly among all customers. They touch neither the balances nor
        // cariHareketleri.
        const int iptalSayisi = std::max(2, int(5000 * olcek));
        sqlite3_stmt *s = db.prep("INSERT INTO uretim_hizmet_iptal (MusteriAdi, MusteriTelefon, Tutar, indirim, ParaAlindi, Hazir, Teslimat, "
                                  "VerilisTarihi, TeslimatTarihi, TamamlamaTarihi, KullaniciAdi, SMS, MusteriNo, islemTipi, Tarih, HizmetNo, "
                                  "İptal_Tarihi) VALUES (?,?,?,0,0,0,0,?,?,?,'',0,?,'İŞLEM',?,?,?)");
        for (int i = 0; i < iptalSayisi; ++i) {
            const int m = int(zar(1, musteriSayisi));
            const qint64 z = zar(bas, son);
            metin(s, 1, ad[m]);
            metin(s, 2, tel[m]);
            sayi(s, 3, zar(10, 900) * 10000);
            metin(s, 4, an(z));
            // TeslimatTarihi is the order day, TamamlamaTarihi is a year later, and İptal_Tarihi
            // (parameter 10) falls 0 to 5 days after the order.
            metin(s, 5, gun(z));
            metin(s, 6, gun(z + 365 * 86400));
            sayi(s, 7, m);
            metin(s, 8, gun(z));
            sayi(s, 9, 9000001 + i);
            metin(s, 10, gun(z + zar(0, 5) * 86400));
            db.step(s);
        }
        sqlite3_finalize(s);
    }

    // Expenses and end-of-day records.
    {
        const int giderSayisi = std::max(3, int(30000 * olcek));
        sqlite3_stmt *s = db.prep("INSERT INTO MasrafGiderler (Tarih, Miktar, GiderOdendi, GiderAciklamasi, GiderAdi, deger) VALUES (?,?,0,?,?,1)");
        for (int i = 0; i < giderSayisi; ++i) {
            const qint64 z = zar(bas, son);
            metin(s, 1, gun(z));
            sayi(s, 2, zar(10, 5000) * 10000);
            metin(s, 3, "AYLIK GİDER");
            metin(s, 4, kGiderler[zar(0, 9)]);
            db.step(s);
        }
        sqlite3_finalize(s);
        const int gunSonuSayisi = std::max(3, int(3000 * olcek));
        sqlite3_stmt *g = db.prep("INSERT INTO GunSonlari (CIRO, BORCLUSATIS, INDIRIM, MASRAFLAR, SATISSAYISI, TAHSILATNAKIT, TAHSILATKART, "
                                  "TAHSILATCEK, ODEMENAKIT, DETAYLITARIH, KULLANICI) VALUES (?,?,?,?,?,?,?,?,?,?,?)");
        for (int i = 0; i < gunSonuSayisi; ++i) {
            // One record per day ending the day before the last day. For example, with 3,000
            // records, i = 0 is 3,000 days back and i = 2,999 is one day back.
            const qint64 z = son - qint64(gunSonuSayisi - i) * 86400;
            for (int k = 1; k <= 4; ++k)
                metin(g, k, para(zar(0, 50000) * 10000));
            metin(g, 5, std::to_string(zar(0, 400)));
            for (int k = 6; k <= 9; ++k)
                metin(g, k, para(zar(0, 20000) * 10000));
            metin(g, 10, an(z));
            // The KULLANICI column receives a one-day range label, the same date on both sides.
            metin(g, 11, tarihTR(z) + " - " + tarihTR(z));
            db.step(g);
        }
        sqlite3_finalize(g);
    }
    // The whole load is one transaction, committed only after every table has been filled.
    db.exec("COMMIT");
    // The saved indexes are rebuilt in bulk, and the saved triggers are recreated only now.
    // Because the triggers never fired during the load, the summary tables are filled by the
    // refill statements that follow.
    for (const auto &d : dizinler)
        db.exec(d.c_str());
    // The customer names and their count first: the names' own search index is filled from them.
    for (const QString &sql : musteriSayaclari::yenidenDoldurmaKomutlari() + ozet::yenidenDoldurmaKomutlari())
        db.exec(sql.toUtf8().constData());
    // Gathers planner statistics over the finished data and indexes.
    db.exec("ANALYZE");
    // Puts the file back into WAL mode now that the unjournaled load is over.
    db.exec("PRAGMA journal_mode=WAL");
    sqlite3_close(db.h);
    // Only the owner may read or write the new file.
    QFile::setPermissions(yol, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // satirSayisi is the real number of order lines drawn, about three per order on average, while
    // the other figures are the target counts.
    std::printf("%s: %d müşteri, %d sipariş, %lld satır, %d tahsilat/ödeme, %.1f s\n", qPrintable(yol), musteriSayisi,
                siparisSayisi, satirSayisi, finansSayisi, saat.elapsed() / 1000.0);
    return 0;
}
