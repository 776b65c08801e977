#include "storage/ozet.h"

#include "core/turkce.h"
#include "storage/sorgu.h"
#include "storage/tarih.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace kasa::ozet {
namespace {

// A column of a summary and the expression computing it from a source row; "@." stands for
// the row (NEW., OLD. or the source table's alias).
struct Sutun {
    QString ad;
    QString ifade;
};

struct Tanim {
    QString tablo;
    QString kaynak;
    QList<Sutun> anahtarlar;
    QList<Sutun> degerler;
    QStringList izlenen; // source fields whose change moves the row's share
    int surum = 2;       // the schema version that brought it
    QStringList dizinler; // further indexes on the summary
    QString gunluk;       // a monthly twin: its daily table, from which it is filled at once
};

QString gunIfadesi(const char *alan)
{
    return QStringLiteral("coalesce(substr(@.\"%1\", 1, 10), '')").arg(QString::fromUtf8(alan));
}

// The month of a row's day ("yyyy-MM"), chosen so that a run of whole months holds exactly the
// rows whose day lies in it: the day's first seven characters when the day is at least that
// month's first day, as every written date is.  A day that sorts before its own month's first
// day ("2026-03-00", "2026-03") cannot be placed so; it is kept under "?", and a report that
// finds one reads the days instead.  No day: "".
QString ayIfadesi(const QString &g)
{
    return QStringLiteral("CASE WHEN %1 = '' THEN '' WHEN %1 >= substr(%1, 1, 7) || '-01' THEN substr(%1, 1, 7) ELSE '?' END")
        .arg(g);
}

// For a stored moment compared with day bounds "yyyy-MM-dd 00:00:00" (as the lists and the
// league compare them): its day, when the moment is at least that day's midnight, as every
// written moment is; a moment before it ("2026-03-01" alone) is kept under "?", and a reader
// that finds one reads the rows instead.  No moment: "".
QString anGunu(const char *alan)
{
    return QStringLiteral("CASE WHEN @.\"%1\" IS NULL OR @.\"%1\" = '' THEN '' "
                          "WHEN @.\"%1\" >= substr(@.\"%1\", 1, 10) || ' 00:00:00' THEN substr(@.\"%1\", 1, 10) ELSE '?' END")
        .arg(QString::fromUtf8(alan));
}

// The same by month: "yyyy-MM" when the moment is at least that month's first midnight, so
// that a run of whole months holds exactly the rows between their first and last midnights.
QString anAyi(const char *alan)
{
    return QStringLiteral("CASE WHEN @.\"%1\" IS NULL OR @.\"%1\" = '' THEN '' "
                          "WHEN @.\"%1\" >= substr(@.\"%1\", 1, 7) || '-01 00:00:00' THEN substr(@.\"%1\", 1, 7) ELSE '?' END")
        .arg(QString::fromUtf8(alan));
}

// The monthly twin of a daily summary: the same shares by the month of the day key.
Tanim aylikIkiz(const Tanim &gunluk)
{
    Tanim t = gunluk;
    t.tablo = gunluk.tablo + QStringLiteral("_ay");
    t.anahtarlar.first() = {QStringLiteral("Ay"), ayIfadesi(gunluk.anahtarlar.first().ifade)};
    t.surum = 5;
    t.dizinler.clear();
    t.gunluk = gunluk.tablo;
    return t;
}

// A customers' league kept from the movements: per `donem` (its column, and the expression
// that places a movement in it) and name, the sales; with `eksi` also how many amounts are
// negative.  The name's NULL and the sum's NULL (no amount at all) are kept apart from '' and
// 0, as the plain grouping keeps them.
Tanim musteriLigi(const QString &tablo, const Sutun &donem, bool eksi, int surum, const QStringList &dizinler)
{
    QList<Sutun> degerler{{QStringLiteral("Ciro"), QStringLiteral("coalesce(@.HizmetTutar, 0)")},
                          {QStringLiteral("Dolu"), QStringLiteral("CASE WHEN @.HizmetTutar IS NULL THEN 0 ELSE 1 END")}};
    if (eksi)
        degerler.append({QStringLiteral("Eksi"), QStringLiteral("CASE WHEN @.HizmetTutar < 0 THEN 1 ELSE 0 END")});
    return {tablo,
            QStringLiteral("cariHareketleri"),
            {donem,
             {QStringLiteral("Ad"), QStringLiteral("coalesce(@.MusteriAdi, '')")},
             {QStringLiteral("AdYok"), QStringLiteral("CASE WHEN @.MusteriAdi IS NULL THEN '1' ELSE '0' END")}},
            degerler,
            {QStringLiteral("DetayliTarih"), QStringLiteral("MusteriAdi"), QStringLiteral("HizmetTutar")},
            surum,
            dizinler};
}

QList<Tanim> tumTanimlar()
{
    QList<Tanim> t{
        {QStringLiteral("ozet_siparis"),
         QStringLiteral("uretim_hizmet"),
         {{QStringLiteral("Gun"), gunIfadesi("Tarih")}},
         {{QStringLiteral("Tutar"), QStringLiteral("coalesce(@.Tutar, 0)")},
          {QStringLiteral("Indirim"), QStringLiteral("coalesce(@.indirim, 0)")},
          {QStringLiteral("Acik"), QStringLiteral("CASE WHEN @.ParaAlindi = 0 THEN coalesce(@.Tutar, 0) ELSE 0 END")},
          {QStringLiteral("Odenen"), QStringLiteral("CASE WHEN @.ParaAlindi = 1 THEN coalesce(@.Tutar, 0) ELSE 0 END")}},
         {QStringLiteral("Tarih"), QStringLiteral("Tutar"), QStringLiteral("indirim"), QStringLiteral("ParaAlindi")}},
        // The names and telephone numbers orders carry, once each: a "contains" search reads
        // these (about as many as there are customers) and finds the orders by index.
        {QStringLiteral("ozet_ad"),
         QStringLiteral("uretim_hizmet"),
         {{QStringLiteral("MusteriAdi"), QStringLiteral("coalesce(@.MusteriAdi, '')")}},
         {},
         {QStringLiteral("MusteriAdi")}},
        {QStringLiteral("ozet_telefon"),
         QStringLiteral("uretim_hizmet"),
         {{QStringLiteral("MusteriTelefon"), QStringLiteral("coalesce(@.MusteriTelefon, '')")}},
         {},
         {QStringLiteral("MusteriTelefon")}},
        {QStringLiteral("ozet_islem"),
         QStringLiteral("uretim_hizmette_islemler"),
         {{QStringLiteral("Gun"), gunIfadesi("tarih")}, {QStringLiteral("IslemAdi"), QStringLiteral("coalesce(@.IslemAdi, '')")}},
         {{QStringLiteral("Miktar"), QStringLiteral("coalesce(@.miktar, 0)")}},
         {QStringLiteral("tarih"), QStringLiteral("IslemAdi"), QStringLiteral("miktar")}},
        {QStringLiteral("ozet_hareket"),
         QStringLiteral("cariHareketleri"),
         {{QStringLiteral("Gun"), gunIfadesi("Tarih")}, {QStringLiteral("IslemTipi"), QStringLiteral("coalesce(@.islemTipi, '')")}},
         {{QStringLiteral("Tahsilat"),
           QStringLiteral("CASE WHEN @.Alacak > 0 AND coalesce(@.Borc, 0) = 0 THEN @.Alacak ELSE 0 END")},
          {QStringLiteral("Odeme"),
           QStringLiteral("CASE WHEN @.Borc > 0 AND coalesce(@.Alacak, 0) = 0 THEN @.Borc ELSE 0 END")},
          {QStringLiteral("Ciro"), QStringLiteral("coalesce(@.HizmetTutar, 0)")}},
         {QStringLiteral("Tarih"), QStringLiteral("islemTipi"), QStringLiteral("Alacak"), QStringLiteral("Borc"),
          QStringLiteral("HizmetTutar")}},
        {QStringLiteral("ozet_finans"),
         QStringLiteral("Finans"),
         {{QStringLiteral("Gun"), gunIfadesi("Tarih")}, {QStringLiteral("IslemTipi"), QStringLiteral("coalesce(@.islemTipi, '')")}},
         {{QStringLiteral("Tahsilat"),
           QStringLiteral("CASE WHEN @.TahsilatMiktari > 0 AND coalesce(@.OdemeMiktari, 0) = 0 "
                          "THEN @.TahsilatMiktari ELSE 0 END")},
          {QStringLiteral("Indirim"), QStringLiteral("coalesce(@.indirim, 0)")}},
         {QStringLiteral("Tarih"), QStringLiteral("islemTipi"), QStringLiteral("TahsilatMiktari"),
          QStringLiteral("OdemeMiktari"), QStringLiteral("indirim")}},
        // Expenses by day.  Their ranges run over the whole stored moment ("yyyy-MM-dd
        // 00:00:00"), so a day holds the expenses from its midnight on; a moment before its own
        // day's midnight ("2026-03-01" alone) is kept under "?", and a total that finds one
        // reads the expenses instead.
        {QStringLiteral("ozet_masraf"),
         QStringLiteral("MasrafGiderler"),
         {{QStringLiteral("Gun"),
           QStringLiteral("CASE WHEN @.Tarih IS NULL OR @.Tarih = '' THEN '' "
                          "WHEN @.Tarih >= substr(@.Tarih, 1, 10) || ' 00:00:00' THEN substr(@.Tarih, 1, 10) ELSE '?' END")}},
         {{QStringLiteral("Miktar"), QStringLiteral("coalesce(@.Miktar, 0)")}},
         {QStringLiteral("Tarih"), QStringLiteral("Miktar")},
         5,
         {}}
    };
    // The customers' league from the first day the reports cover: per name, the sales of
    // every movement on or after that day, so that "Tüm Zamanlar" reads its top five off an
    // index instead of grouping millions of movements.  Movements before that day or without
    // a moment are kept under their own Donem.  The sum bounds what any later period can give
    // the name, as long as no amount is negative (Eksi counts those).
    t.append(musteriLigi(
        QStringLiteral("ozet_musteri"),
        {QStringLiteral("Donem"), QStringLiteral("CASE WHEN @.DetayliTarih >= '%1' THEN 'S' WHEN @.DetayliTarih IS NULL THEN '' ELSE 'O' END")
                                      .arg(tarih::gun(LigBaslangici))},
        true, 4,
        // In the league's order (largest sum first, then the name), so the top five are the
        // index's first five entries.
        {QStringLiteral("CREATE INDEX ix_ozet_musteri_sira ON ozet_musteri (Donem, %1 DESC, %2)").arg(ligToplami(), ligAdi()),
         // The few names with a negative amount, so that "are there any" is one look.
         QStringLiteral("CREATE INDEX ix_ozet_musteri_eksi ON ozet_musteri (Donem) WHERE Eksi > 0")}));
    // The customers' league by month: per month of the moment (as ayIfadesi places it) and
    // name, the sales, so that the top names of a month or a year are found by reading each
    // month's largest sums first (its index) and stopping once no name left can reach the top.
    t.append(musteriLigi(QStringLiteral("ozet_musteri_ay"), {QStringLiteral("Ay"), anAyi("DetayliTarih")}, true, 6,
                         {QStringLiteral("CREATE INDEX ix_ozet_musteri_ay_sira ON ozet_musteri_ay (Ay, Ciro DESC)"),
                          QStringLiteral("CREATE INDEX ix_ozet_musteri_ay_eksi ON ozet_musteri_ay (Ay) WHERE Eksi > 0")}));
    // The customers' league by day: per day of the moment (as anGunu places it) and name, the
    // sales, so that the top names of one day are the first entries of that day in the index,
    // however busy the day.
    t.append(musteriLigi(QStringLiteral("ozet_musteri_gun"), {QStringLiteral("Gun"), anGunu("DetayliTarih")}, false, 10,
                         {QStringLiteral("CREATE INDEX ix_ozet_musteri_gun_sira ON ozet_musteri_gun (Gun, %1 DESC, %2)")
                              .arg(ligToplami(), ligAdi())}));
    // The orders' figures per name (the history's name search counts and sums these), the
    // missing name apart from the empty one.
    t.append({QStringLiteral("ozet_siparis_ad"),
              QStringLiteral("uretim_hizmet"),
              {{QStringLiteral("MusteriAdi"), QStringLiteral("coalesce(@.MusteriAdi, '')")},
               {QStringLiteral("AdYok"), QStringLiteral("CASE WHEN @.MusteriAdi IS NULL THEN '1' ELSE '0' END")}},
              {{QStringLiteral("Acik"), QStringLiteral("CASE WHEN @.ParaAlindi = 0 THEN coalesce(@.Tutar, 0) ELSE 0 END")},
               {QStringLiteral("Odenen"), QStringLiteral("CASE WHEN @.ParaAlindi = 1 THEN coalesce(@.Tutar, 0) ELSE 0 END")}},
              {QStringLiteral("MusteriAdi"), QStringLiteral("Tutar"), QStringLiteral("ParaAlindi")},
              6,
              {}});
    // The orders' figures by the day they were taken in and whether they still wait (neither
    // ready nor delivered), for the history's date filter.
    t.append({QStringLiteral("ozet_verilis"),
              QStringLiteral("uretim_hizmet"),
              {{QStringLiteral("Gun"), anGunu("VerilisTarihi")},
               {QStringLiteral("Bekliyor"), QStringLiteral("CASE WHEN @.Teslimat = 0 AND @.Hazir = 0 THEN '1' ELSE '0' END")}},
              {{QStringLiteral("Acik"), QStringLiteral("CASE WHEN @.ParaAlindi = 0 THEN coalesce(@.Tutar, 0) ELSE 0 END")},
               {QStringLiteral("Odenen"), QStringLiteral("CASE WHEN @.ParaAlindi = 1 THEN coalesce(@.Tutar, 0) ELSE 0 END")}},
              {QStringLiteral("VerilisTarihi"), QStringLiteral("Teslimat"), QStringLiteral("Hazir"), QStringLiteral("Tutar"),
               QStringLiteral("ParaAlindi")},
              6,
              {}});
    // The names the cancelled orders carry, once each: the cancelled list's name search
    // matches these and finds the orders by index.
    t.append({QStringLiteral("ozet_iptal_ad"),
              QStringLiteral("uretim_hizmet_iptal"),
              {{QStringLiteral("MusteriAdi"), QStringLiteral("coalesce(@.MusteriAdi, '')")},
               {QStringLiteral("AdYok"), QStringLiteral("CASE WHEN @.MusteriAdi IS NULL THEN '1' ELSE '0' END")}},
              {},
              {QStringLiteral("MusteriAdi")},
              6,
              {}});
    // A customer's movements in all: their count and the sums of the statement's columns, so
    // that a statement shows its totals without reading every movement of a customer of years.
    // A movement without a customer number is kept under ''.
    t.append({QStringLiteral("ozet_cari"),
              QStringLiteral("cariHareketleri"),
              {{QStringLiteral("MusteriNo"), QStringLiteral("coalesce(@.MusteriNo, '')")}},
              {{QStringLiteral("Alacak"), QStringLiteral("coalesce(@.Alacak, 0)")},
               {QStringLiteral("Borc"), QStringLiteral("coalesce(@.Borc, 0)")},
               {QStringLiteral("Hizmet"), QStringLiteral("coalesce(@.HizmetTutar, 0)")}},
              {QStringLiteral("MusteriNo"), QStringLiteral("Alacak"), QStringLiteral("Borc"), QStringLiteral("HizmetTutar")},
              7,
              {}});
    // By month as well, so that a period of years reads a few hundred rows per operation or
    // payment type instead of one per day.
    for (const char *tablo : {"ozet_islem", "ozet_hareket", "ozet_finans", "ozet_masraf"}) {
        const auto gunluk = std::find_if(t.cbegin(), t.cend(), [&](const Tanim &x) { return x.tablo == QLatin1String(tablo); });
        t.append(aylikIkiz(*gunluk));
    }
    return t;
}

const QList<Tanim> &tanimlar()
{
    static const QList<Tanim> t = tumTanimlar();
    return t;
}

QString satir(const QString &ifade, const QString &kim) { return QString(ifade).replace(QStringLiteral("@."), kim + QLatin1Char('.')); }

QStringList adlar(const QList<Sutun> &s)
{
    QStringList out;
    for (const auto &c : s)
        out << c.ad;
    return out;
}

QStringList ifadeler(const QList<Sutun> &s, const QString &kim)
{
    QStringList out;
    for (const auto &c : s)
        out << satir(c.ifade, kim);
    return out;
}

QString anahtarEsit(const Tanim &t, const QString &kim)
{
    QStringList out;
    for (const auto &k : t.anahtarlar)
        out << QStringLiteral("%1 = %2").arg(k.ad, satir(k.ifade, kim));
    return out.join(QStringLiteral(" AND "));
}

// The row `kim` joins its day's share.  The server wants the share's own columns named with
// their table (`nitelikli`); SQLite's triggers keep the text they always had.
QString ekle(const Tanim &t, const QString &kim, bool nitelikli = false)
{
    const QString oz = nitelikli ? t.tablo + QLatin1Char('.') : QString();
    QStringList set{QStringLiteral("Adet = %1Adet + 1").arg(oz)};
    for (const auto &d : t.degerler)
        set << QStringLiteral("%1 = %2%1 + excluded.%1").arg(d.ad, oz);
    const QStringList kolonlar = adlar(t.anahtarlar) << QStringLiteral("Adet") << adlar(t.degerler);
    const QStringList degerler = ifadeler(t.anahtarlar, kim) << QStringLiteral("1") << ifadeler(t.degerler, kim);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (%4) DO UPDATE SET %5;")
        .arg(t.tablo, kolonlar.join(QStringLiteral(", ")), degerler.join(QStringLiteral(", ")),
             adlar(t.anahtarlar).join(QStringLiteral(", ")), set.join(QStringLiteral(", ")));
}

// The row `kim` leaves its day's share; a share with no rows left goes.
QString cikar(const Tanim &t, const QString &kim)
{
    QStringList set{QStringLiteral("Adet = Adet - 1")};
    for (const auto &d : t.degerler)
        set << QStringLiteral("%1 = %1 - (%2)").arg(d.ad, satir(d.ifade, kim));
    const QString esit = anahtarEsit(t, kim);
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3; DELETE FROM %1 WHERE %3 AND Adet <= 0;")
        .arg(t.tablo, set.join(QStringLiteral(", ")), esit);
}

QString kaynaktan(const Tanim &t)
{
    QStringList sec = ifadeler(t.anahtarlar, QStringLiteral("X")) << QStringLiteral("count(*)");
    for (const auto &d : t.degerler)
        sec << QStringLiteral("sum(%1)").arg(satir(d.ifade, QStringLiteral("X")));
    const QString anahtar = ifadeler(t.anahtarlar, QStringLiteral("X")).join(QStringLiteral(", "));
    return QStringLiteral("SELECT %1 FROM \"%2\" AS X GROUP BY %3 ORDER BY %3")
        .arg(sec.join(QStringLiteral(", ")), t.kaynak, anahtar);
}

// A monthly twin summed from its daily table (filled just before it), which holds a few rows
// per day instead of every source row: the month of a day key is the month of its rows.
QString aylikKaynaktan(const Tanim &t)
{
    QStringList anahtar{ayIfadesi(QStringLiteral("Gun"))};
    for (int i = 1; i < t.anahtarlar.size(); ++i)
        anahtar << t.anahtarlar[i].ad;
    QStringList sec = anahtar;
    sec << QStringLiteral("sum(Adet)");
    for (const auto &d : t.degerler)
        sec << QStringLiteral("sum(%1)").arg(d.ad);
    return QStringLiteral("SELECT %1 FROM %2 GROUP BY %3 ORDER BY %3")
        .arg(sec.join(QStringLiteral(", ")), t.gunluk, anahtar.join(QStringLiteral(", ")));
}

// "Contains" searches by three-character pieces (SQLite's trigram index), so that a search
// finds its rows without reading every row.  An index keeps no copy of the text (content=''):
// the triggers hand it the old text when a row goes, computed by the same expression.
struct UcluDizin {
    QString ad;
    QString kaynak;
    QString anahtar; // the source's rowid, the index's rowid
    QString alan;    // the field searched
    QString ifade;   // what is indexed of it; "@." stands for the row
    int surum = 2;
    int kaldirildi = 0; // the schema version that dropped it again (0: still in use)
    bool sunucuda = true; // the server has a trigram index for it (on the searched expression)
};

// Names are searched upper-cased the Turkish way (TR_BUYUK).  The index cannot call that
// function (the file must stay usable without the program), so it holds the name folded
// coarser than that: the four i's become one, and the letters whose capital is two letters
// are written as those two; the index folds case itself.  A name the search matches then
// always holds every piece of the folded search; the LIKE that follows decides.
const QList<std::pair<QString, QString>> &adKatlamasi()
{
    static const QList<std::pair<QString, QString>> k{
        {QStringLiteral("İ"), QStringLiteral("i")},  {QStringLiteral("I"), QStringLiteral("i")},
        {QStringLiteral("ı"), QStringLiteral("i")},  {QStringLiteral("ß"), QStringLiteral("ss")},
        {QStringLiteral("ſ"), QStringLiteral("s")},  {QStringLiteral("ﬀ"), QStringLiteral("ff")},
        {QStringLiteral("ﬁ"), QStringLiteral("fi")}, {QStringLiteral("ﬂ"), QStringLiteral("fl")},
        {QStringLiteral("ﬃ"), QStringLiteral("ffi")}, {QStringLiteral("ﬄ"), QStringLiteral("ffl")},
        {QStringLiteral("ﬅ"), QStringLiteral("st")}, {QStringLiteral("ﬆ"), QStringLiteral("st")},
        {QStringLiteral("ŉ"), QStringLiteral("ʼn")},
        {QStringLiteral("ǰ"), QStringLiteral("j\u030C")}, {QStringLiteral("ẖ"), QStringLiteral("h\u0331")},
        {QStringLiteral("ẗ"), QStringLiteral("t\u0308")}, {QStringLiteral("ẘ"), QStringLiteral("w\u030A")},
        {QStringLiteral("ẙ"), QStringLiteral("y\u030A")}, {QStringLiteral("ẚ"), QStringLiteral("aʾ")},
    };
    return k;
}

QString adKatlamaIfadesi(const QString &alan)
{
    QString out = alan;
    for (const auto &[kimden, kime] : adKatlamasi())
        out = QStringLiteral("replace(%1, '%2', '%3')").arg(out, kimden, kime);
    return out;
}

// The cancelled orders' names are searched word by word folded the way TR_KATLA folds them
// (each of the six Turkish letter classes to one capital).  The index holds the name with each
// non-ASCII letter TR_KATLA turns into a plain capital written as that letter (the index folds
// case itself): every plain capital of the folded name is then that letter in the index.
// Nothing else needs replacing, and fewer nested calls keep within the SQL parser's depth.
QString iptalAdKatlamaIfadesi(const QString &alan)
{
    QString out = alan;
    for (const auto &[kimden, kime] : {std::pair{"İ", "i"}, {"ı", "i"}, {"ö", "o"}, {"Ö", "o"}, {"ü", "u"}, {"Ü", "u"},
                                       {"ç", "c"}, {"Ç", "c"}, {"ğ", "g"}, {"Ğ", "g"}, {"ş", "s"}, {"Ş", "s"}, {"ſ", "s"}})
        out = QStringLiteral("replace(%1, '%2', '%3')").arg(out, QString::fromUtf8(kimden), QString::fromUtf8(kime));
    return out;
}

const QList<UcluDizin> &ucluDizinler()
{
    static const QList<UcluDizin> d{
        {QStringLiteral("ara_fisno"), QStringLiteral("uretim_hizmet"), QStringLiteral("islemID"), QStringLiteral("HizmetNo"),
         QStringLiteral("@.HizmetNo"), 2},
        // Telephone numbers are few digits over and over: the pieces every number holds ("053")
        // make the index read most of itself.  The suffix index below took its place.
        {QStringLiteral("ara_musteri_tel"), QStringLiteral("Musteriler"), QStringLiteral("MusteriNo"),
         QStringLiteral("TelefonNumarasi"), QStringLiteral("@.TelefonNumarasi"), 4, 5},
        {QStringLiteral("ara_musteri_ad"), QStringLiteral("Musteriler"), QStringLiteral("MusteriNo"),
         QStringLiteral("AdiSoyadi"), adKatlamaIfadesi(QStringLiteral("@.AdiSoyadi")), 4},
        // The distinct names, each once under its number in arama_ad_no, folded as above: a
        // name search sorts the few names that match instead of every customer carrying them.
        // The server's name search reads its trigram index on the customers' names.
        {QStringLiteral("ara_musteri_adlari"), QStringLiteral("arama_ad_no"), QStringLiteral("No"), QStringLiteral("Ad"),
         adKatlamaIfadesi(QStringLiteral("@.Ad")), 9, 0, false},
        // The distinct names of the cancelled orders, numbered in iptal_ad_no (SQLite only, as
        // above): the cancelled list's name search tests the few names that hold its pieces.
        {QStringLiteral("ara_iptal_adlari"), QStringLiteral("iptal_ad_no"), QStringLiteral("No"), QStringLiteral("Ad"),
         iptalAdKatlamaIfadesi(QStringLiteral("@.Ad")), 10, 0, false},
    };
    return d;
}

QStringList ucluDizinKomutlari(const UcluDizin &d)
{
    const QString ekle = QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT NEW.%3, %4 WHERE NEW.%2 IS NOT NULL;")
                             .arg(d.ad, d.alan, d.anahtar, satir(d.ifade, QStringLiteral("NEW")));
    const QString sil = QStringLiteral("INSERT INTO %1 (%1, rowid, %2) SELECT 'delete', OLD.%3, %4 WHERE OLD.%2 IS NOT NULL;")
                            .arg(d.ad, d.alan, d.anahtar, satir(d.ifade, QStringLiteral("OLD")));
    return {QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(%2, content='', tokenize='trigram')").arg(d.ad, d.alan),
            QStringLiteral("CREATE TRIGGER %1_ekle AFTER INSERT ON %2 BEGIN %3 END").arg(d.ad, d.kaynak, ekle),
            QStringLiteral("CREATE TRIGGER %1_sil AFTER DELETE ON %2 BEGIN %3 END").arg(d.ad, d.kaynak, sil),
            QStringLiteral("CREATE TRIGGER %1_degis AFTER UPDATE OF %2, %3 ON %4 "
                           "WHEN OLD.%2 IS NOT NEW.%2 OR OLD.%3 IS NOT NEW.%3 BEGIN %5 %6 END")
                .arg(d.ad, d.alan, d.anahtar, d.kaynak, sil, ekle)};
}

QStringList ucluDizinDoldurma(const UcluDizin &d)
{
    return {QStringLiteral("INSERT INTO %1 (%1) VALUES ('delete-all')").arg(d.ad),
            QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT %3, %4 FROM %5 WHERE %2 IS NOT NULL")
                .arg(d.ad, d.alan, d.anahtar, satir(d.ifade, d.kaynak), d.kaynak)};
}

// "Contains" searches by suffixes: for every row, each suffix of its text cut to `uzunluk`
// characters, with the row's key.  The rows whose text contains a piece are then those with
// a suffix that begins with the piece (or with its first `uzunluk` characters): one range of
// the table's key, for a piece of any length, and a piece no row holds is one look.  The
// suffixes of a row are numbered out by a recursive query, so the triggers need no function
// of the program's own.
struct SonekDizini {
    QString ad;
    QString kaynak;
    QString anahtar;      // the source's key column, stored as Anahtar
    QString anahtarTuru;  // its column type
    QString alan;         // the field searched
    // What is indexed of it, worked out in stages (so that no expression nests too deep for
    // the SQL parser): the first on the row ("@."), each next one on the one before ("@").
    QStringList asamalar;
    int uzunluk;
    bool ortak = false;   // several source rows may carry the same key (and text)
    int surum = 5;
    // Pieces of every length from 1 to `uzunluk` at every position (not suffixes), each with
    // the field as stored (Sira) before the key: the rows holding a piece of up to `uzunluk`
    // characters are then one equal range of the table's key, in the order of the field.
    bool parcali = false;
    // Instead, the suffixes each with another order before the key (Sira): this expression
    // of the row ("@."), which reads the field `siraAlani` besides; on the server the other
    // expression (where it places NULL otherwise than SQLite).
    QString siraIfadesi;
    QString siraAlani;
    QString sunucuSiraIfadesi;
};

// Whether the table holds an order (Sira) before the key.
bool sirali(const SonekDizini &d) { return d.parcali || !d.siraIfadesi.isEmpty(); }
// The order stored for the row `kim`.
QString siraDegeri(const SonekDizini &d, const QString &kim)
{
    return d.siraIfadesi.isEmpty() ? QStringLiteral("%1.%2").arg(kim, d.alan) : satir(d.siraIfadesi, kim);
}
// The source's fields the table follows, and whether the row `eski` differs from `yeni` in them.
QStringList izlenenAlanlar(const SonekDizini &d)
{
    QStringList out{d.alan};
    if (d.anahtar != d.alan)
        out << d.anahtar;
    if (!d.siraAlani.isEmpty())
        out << d.siraAlani;
    return out;
}

// The customer names folded as for the trigram name index, and then upper-cased for ASCII
// and the Turkish letters explicitly (SQLite's upper() knows only ASCII, unless it was built
// with ICU; either way these letters come out the same).
QStringList adSonekAsamalari(const QString &alan)
{
    QString buyuk = QStringLiteral("upper(@)");
    for (const auto &[k, b] : {std::pair{"ç", "Ç"}, {"ğ", "Ğ"}, {"ö", "Ö"}, {"ş", "Ş"}, {"ü", "Ü"}})
        buyuk = QStringLiteral("replace(%1, '%2', '%3')").arg(buyuk, QString::fromUtf8(k), QString::fromUtf8(b));
    return {adKatlamaIfadesi(alan), buyuk};
}

const QList<SonekDizini> &sonekDizinleri()
{
    static const QList<SonekDizini> d{
        // Names, for searches of one or two letters (longer ones go through ara_musteri_ad).
        {QStringLiteral("sonek_musteri_ad"), QStringLiteral("Musteriler"), QStringLiteral("MusteriNo"), QStringLiteral("INTEGER"),
         QStringLiteral("AdiSoyadi"), adSonekAsamalari(QStringLiteral("@.AdiSoyadi")), SonekAdUzunlugu},
        {QStringLiteral("sonek_musteri_tel"), QStringLiteral("Musteriler"), QStringLiteral("MusteriNo"), QStringLiteral("INTEGER"),
         QStringLiteral("TelefonNumarasi"), {QStringLiteral("@.TelefonNumarasi")}, SonekTelefonUzunlugu},
        // The numbers the orders carry, each once (the number is its own key), for the
        // history's telephone search.
        {QStringLiteral("sonek_telefon"), QStringLiteral("uretim_hizmet"), QStringLiteral("MusteriTelefon"), QStringLiteral("TEXT"),
         QStringLiteral("MusteriTelefon"), {QStringLiteral("@.MusteriTelefon")}, SonekTelefonUzunlugu, true},
        // The customers' telephone pieces of up to four characters with the number, for the
        // search in number order: its matches read in that order, a screenful at a time.
        {QStringLiteral("parca_musteri_tel"), QStringLiteral("Musteriler"), QStringLiteral("MusteriNo"), QStringLiteral("INTEGER"),
         QStringLiteral("TelefonNumarasi"), {QStringLiteral("@.TelefonNumarasi")}, ParcaTelefonUzunlugu, false, 8, true},
        // The same suffixes cut to four characters with the customer's name before the key
        // (a missing name where the engine sorts NULL: first on SQLite, last on the server), for
        // the customer list's telephone search in name order: the customers holding a run of
        // four digits, in the list's order.
        {QStringLiteral("parca_musteri_tel_ad"), QStringLiteral("Musteriler"), QStringLiteral("MusteriNo"), QStringLiteral("INTEGER"),
         QStringLiteral("TelefonNumarasi"), {QStringLiteral("@.TelefonNumarasi")}, ParcaTelefonUzunlugu, false, 10, false,
         QStringLiteral("CASE WHEN @.AdiSoyadi IS NULL THEN '0' ELSE '1' || @.AdiSoyadi END"), QStringLiteral("AdiSoyadi"),
         QStringLiteral("CASE WHEN @.AdiSoyadi IS NULL THEN '2' ELSE '1' || @.AdiSoyadi END")},
    };
    return d;
}

// The text of the row `kim` with each of its positions 1 .. length, as a table (m, n).
QString konumlar(const SonekDizini &d, const QString &kim)
{
    QStringList cteler{QStringLiteral("a0(m) AS (SELECT %1)").arg(satir(d.asamalar.first(), kim))};
    for (int i = 1; i < d.asamalar.size(); ++i)
        cteler << QStringLiteral("a%1(m) AS (SELECT %2 FROM a%3)")
                      .arg(i)
                      .arg(QString(d.asamalar[i]).replace(QLatin1Char('@'), QStringLiteral("a%1.m").arg(i - 1)))
                      .arg(i - 1);
    const QString son = QStringLiteral("a%1").arg(d.asamalar.size() - 1);
    return QStringLiteral("(WITH RECURSIVE %1, k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k, %2 WHERE n < length(%2.m)) "
                          "SELECT %2.m AS m, k.n AS n FROM %2, k)")
        .arg(cteler.join(QStringLiteral(", ")), son);
}

// The pieces of the text `x`.m at each position `x`.n: the suffix cut to the index's length,
// or (parcali) the pieces of each length 1 .. uzunluk that fit in the text, the lengths coming
// from the table `u` that parcaUzunluklari() adds to FROM.
QString parcaIfadesi(const SonekDizini &d, const QString &x)
{
    return d.parcali ? QStringLiteral("substr(%1.m, %1.n, u.l)").arg(x) : QStringLiteral("substr(%1.m, %1.n, %2)").arg(x).arg(d.uzunluk);
}
QString parcaKosulu(const SonekDizini &d, const QString &x)
{
    return d.parcali ? QStringLiteral("%1.n + u.l - 1 <= length(%1.m)").arg(x) : QStringLiteral("%1.n <= length(%1.m)").arg(x);
}
QString parcaUzunluklari(const SonekDizini &d)
{
    if (!d.parcali)
        return {};
    QStringList l;
    for (int i = 1; i <= d.uzunluk; ++i)
        l << (i == 1 ? QStringLiteral("SELECT 1 AS l") : QStringLiteral("SELECT %1").arg(i));
    return QStringLiteral(", (%1) AS u").arg(l.join(QStringLiteral(" UNION ALL ")));
}
// The columns of the table: (Parca, Anahtar), or (Parca, Sira, Anahtar).
QString sonekSutunlari(const SonekDizini &d)
{
    return sirali(d) ? QStringLiteral("Parca, Sira, Anahtar") : QStringLiteral("Parca, Anahtar");
}

QString sonekEkle(const SonekDizini &d, const QString &kim)
{
    const QString sira = sirali(d) ? siraDegeri(d, kim) + QStringLiteral(", ") : QString();
    return QStringLiteral("INSERT OR IGNORE INTO %1 (%2) SELECT %3, %4%5.%6 FROM %7 AS x%8 WHERE %9;")
        .arg(d.ad, sonekSutunlari(d), parcaIfadesi(d, QStringLiteral("x")), sira, kim, d.anahtar, konumlar(d, kim),
             parcaUzunluklari(d), parcaKosulu(d, QStringLiteral("x")));
}

// A shared key's suffixes go with the last row that carries it (the trigger runs after the
// row has gone or changed).
QString sonekSil(const SonekDizini &d, const QString &kim)
{
    const QString kalan = d.ortak ? QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 WHERE %2 = %3.%2)").arg(d.kaynak, d.anahtar, kim)
                                  : QString();
    const QString sira = sirali(d) ? QStringLiteral(" AND Sira = ") + siraDegeri(d, kim) : QString();
    return QStringLiteral("DELETE FROM %1 WHERE Anahtar = %2.%3%4 AND Parca IN (SELECT %5 FROM %6 AS x%7 WHERE %8)%9;")
        .arg(d.ad, kim, d.anahtar, sira, parcaIfadesi(d, QStringLiteral("x")), konumlar(d, kim), parcaUzunluklari(d),
             parcaKosulu(d, QStringLiteral("x")), kalan);
}

QStringList sonekDizinKomutlari(const SonekDizini &d)
{
    const QStringList izlenen = izlenenAlanlar(d);
    QStringList degisti;
    for (const QString &a : izlenen)
        degisti << QStringLiteral("OLD.%1 IS NOT NEW.%1").arg(a);
    return {QStringLiteral("CREATE TABLE %1 (Parca TEXT NOT NULL, %2Anahtar %3 NOT NULL, PRIMARY KEY (%4)) WITHOUT ROWID")
                .arg(d.ad, sirali(d) ? QStringLiteral("Sira TEXT NOT NULL, ") : QString(), d.anahtarTuru, sonekSutunlari(d)),
            QStringLiteral("CREATE TRIGGER %1_ekle AFTER INSERT ON %2 BEGIN %3 END").arg(d.ad, d.kaynak, sonekEkle(d, QStringLiteral("NEW"))),
            QStringLiteral("CREATE TRIGGER %1_sil AFTER DELETE ON %2 BEGIN %3 END").arg(d.ad, d.kaynak, sonekSil(d, QStringLiteral("OLD"))),
            QStringLiteral("CREATE TRIGGER %1_degis AFTER UPDATE OF %2 ON %3 WHEN %4 BEGIN %5 %6 END")
                .arg(d.ad, izlenen.join(QStringLiteral(", ")), d.kaynak, degisti.join(QStringLiteral(" OR ")),
                     sonekSil(d, QStringLiteral("OLD")), sonekEkle(d, QStringLiteral("NEW")))};
}

QString sonekKaynaktan(const SonekDizini &d)
{
    // Each distinct text is worked out once, not once per suffix.
    // (The field as stored goes along as `s`, for the pieces' order.)
    QStringList cteler{QStringLiteral("a0(m, a, s) AS MATERIALIZED (SELECT DISTINCT %1, X.%2, %4 FROM \"%3\" AS X)")
                           .arg(satir(d.asamalar.first(), QStringLiteral("X")), d.anahtar, d.kaynak,
                                siraDegeri(d, QStringLiteral("X")))};
    for (int i = 1; i < d.asamalar.size(); ++i)
        cteler << QStringLiteral("a%1(m, a, s) AS MATERIALIZED (SELECT %2, a, s FROM a%3)")
                      .arg(i)
                      .arg(QString(d.asamalar[i]).replace(QLatin1Char('@'), QStringLiteral("a%1.m").arg(i - 1)))
                      .arg(i - 1);
    const QString son = QStringLiteral("a%1").arg(d.asamalar.size() - 1);
    const QString x = QStringLiteral("x");
    return QStringLiteral("WITH RECURSIVE %1, k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < "
                          "(SELECT coalesce(max(length(m)), 0) FROM %2)) "
                          "SELECT DISTINCT %3, %4x.a FROM (SELECT %2.m AS m, %2.a AS a, %2.s AS s, k.n AS n FROM %2, k) AS x%5 "
                          "WHERE %6 ORDER BY %7")
        .arg(cteler.join(QStringLiteral(", ")), son, parcaIfadesi(d, x), sirali(d) ? QStringLiteral("x.s, ") : QString(),
             parcaUzunluklari(d), parcaKosulu(d, x), sirali(d) ? QStringLiteral("1, 2, 3") : QStringLiteral("1, 2"));
}

QStringList sonekDizinDoldurma(const SonekDizini &d)
{
    return {QStringLiteral("DELETE FROM %1").arg(d.ad),
            QStringLiteral("INSERT INTO %1 (%2) %3").arg(d.ad, sonekSutunlari(d), sonekKaynaktan(d))};
}

bool surumde(int nesne, int surum) { return surum == 0 || nesne == surum; }
// Whether an index brought at `nesne` and dropped at `kaldirildi` is made by step `surum`
// (0: a database as this program leaves it).
bool surumde(int nesne, int kaldirildi, int surum)
{
    return surum == 0 ? kaldirildi == 0 : nesne == surum;
}

// The server's search index: a pg_trgm index on the very expression the LIKE of the search
// reads (the number as text, the telephone, the name upper-cased the Turkish way).
QString sunucuAramaIfadesi(const UcluDizin &d)
{
    if (d.ad == QLatin1String("ara_fisno"))
        return QStringLiteral("CAST(\"HizmetNo\" AS TEXT)");
    if (d.ad == QLatin1String("ara_musteri_ad"))
        return QStringLiteral("TR_BUYUK(\"AdiSoyadi\")");
    return QLatin1Char('"') + d.alan + QLatin1Char('"');
}

// A suffix index on the server: the same table and the same statements, ON CONFLICT DO NOTHING
// in place of INSERT OR IGNORE, text keys compared byte by byte as SQLite compares them, and the
// upper-casing of the name stages bound to ASCII as SQLite's upper() is.
SonekDizini sunucuSoneki(SonekDizini d)
{
    if (!d.sunucuSiraIfadesi.isEmpty())
        d.siraIfadesi = d.sunucuSiraIfadesi;
    for (QString &a : d.asamalar)
        a.replace(QStringLiteral("upper(@)"), QStringLiteral("upper(@ COLLATE \"C\")"));
    return d;
}

QString sunucuSonekEkle(const SonekDizini &d, const QString &kim)
{
    QString ekle = sonekEkle(d, kim);
    ekle.replace(QStringLiteral("INSERT OR IGNORE INTO"), QStringLiteral("INSERT INTO"));
    ekle.chop(1); // the ';'
    return ekle + QStringLiteral(" ON CONFLICT DO NOTHING;");
}

QStringList sunucuSonekKomutlari(const SonekDizini &dizin)
{
    const SonekDizini d = sunucuSoneki(dizin);
    const QStringList izlenen = izlenenAlanlar(d);
    QStringList degisti;
    for (const QString &a : izlenen)
        degisti << QStringLiteral("OLD.%1 IS DISTINCT FROM NEW.%1").arg(a);
    const QString tur = d.anahtarTuru == QLatin1String("INTEGER") ? QStringLiteral("BIGINT") : QStringLiteral("TEXT COLLATE \"C\"");
    QStringList out{QStringLiteral("CREATE TABLE %1 (Parca TEXT COLLATE \"C\" NOT NULL, %2Anahtar %3 NOT NULL, PRIMARY KEY (%4))")
                        .arg(d.ad, sirali(d) ? QStringLiteral("Sira TEXT COLLATE \"C\" NOT NULL, ") : QString(), tur, sonekSutunlari(d))};
    out << sunucuTetikleyicisi(d.ad + QStringLiteral("_ekle"), QStringLiteral("INSERT"), d.kaynak, QString(),
                               sunucuSonekEkle(d, QStringLiteral("NEW")));
    out << sunucuTetikleyicisi(d.ad + QStringLiteral("_sil"), QStringLiteral("DELETE"), d.kaynak, QString(),
                               sonekSil(d, QStringLiteral("OLD")));
    out << sunucuTetikleyicisi(d.ad + QStringLiteral("_degis"), QStringLiteral("UPDATE OF %1").arg(izlenen.join(QStringLiteral(", "))),
                               d.kaynak, degisti.join(QStringLiteral(" OR ")),
                               sonekSil(d, QStringLiteral("OLD")) + QLatin1Char(' ') + sunucuSonekEkle(d, QStringLiteral("NEW")));
    return out;
}

// The server's statements of step `surum`, split as olusturmaKomutlari splits them.
QStringList sunucuKomutlari(int surum, Kisim kisim)
{
    QStringList tablolar, ekler;
    for (const UcluDizin &d : ucluDizinler()) {
        if (!d.sunucuda)
            continue;
        if (surumde(d.surum, d.kaldirildi, surum))
            ekler << QStringLiteral("CREATE INDEX %1 ON \"%2\" USING gin ((%3) gin_trgm_ops)")
                         .arg(d.ad, d.kaynak, sunucuAramaIfadesi(d));
        if (surum != 0 && d.kaldirildi == surum)
            tablolar << QStringLiteral("DROP INDEX IF EXISTS %1").arg(d.ad);
    }
    for (const Tanim &t : tanimlar()) {
        if (!surumde(t.surum, surum))
            continue;
        QStringList kolonlar;
        for (const auto &k : t.anahtarlar)
            kolonlar << QStringLiteral("%1 TEXT COLLATE \"C\" NOT NULL").arg(k.ad);
        kolonlar << QStringLiteral("Adet BIGINT NOT NULL");
        for (const auto &d : t.degerler)
            kolonlar << QStringLiteral("%1 BIGINT NOT NULL").arg(d.ad);
        tablolar << QStringLiteral("CREATE TABLE %1 (%2, PRIMARY KEY (%3))")
                        .arg(t.tablo, kolonlar.join(QStringLiteral(", ")), adlar(t.anahtarlar).join(QStringLiteral(", ")));
        // The league's index in the order its reading asks for: the server places NULL after
        // the other values unless told, SQLite (whose index text stays as it was made) before.
        for (const QString &dizin : t.dizinler)
            ekler << QString(dizin).replace(QStringLiteral("%1 DESC, %2)").arg(ligToplami(), ligAdi()),
                                            QStringLiteral("%1)").arg(ligSirasi()));
        QStringList degisti, izlenen;
        for (const QString &a : t.izlenen) {
            degisti << QStringLiteral("OLD.\"%1\" IS DISTINCT FROM NEW.\"%1\"").arg(a);
            izlenen << QLatin1Char('"') + a + QLatin1Char('"');
        }
        ekler << sunucuTetikleyicisi(t.tablo + QStringLiteral("_ekle"), QStringLiteral("INSERT"), t.kaynak, QString(),
                                     ekle(t, QStringLiteral("NEW"), true));
        ekler << sunucuTetikleyicisi(t.tablo + QStringLiteral("_sil"), QStringLiteral("DELETE"), t.kaynak, QString(),
                                     cikar(t, QStringLiteral("OLD")));
        ekler << sunucuTetikleyicisi(t.tablo + QStringLiteral("_degis"),
                                     QStringLiteral("UPDATE OF %1").arg(izlenen.join(QStringLiteral(", "))), t.kaynak,
                                     degisti.join(QStringLiteral(" OR ")),
                                     cikar(t, QStringLiteral("OLD")) + QLatin1Char(' ') + ekle(t, QStringLiteral("NEW"), true));
    }
    for (const SonekDizini &d : sonekDizinleri())
        if (surumde(d.surum, surum)) {
            const QStringList k = sunucuSonekKomutlari(d);
            tablolar << k.first();
            ekler << k.mid(1);
        }
    switch (kisim) {
    case Kisim::Tablolar:
        return tablolar;
    case Kisim::Ekler:
        return ekler;
    case Kisim::Hepsi:
        break;
    }
    return tablolar + ekler;
}

} // namespace

QStringList sunucuTetikleyicisi(const QString &ad, const QString &olay, const QString &tablo, const QString &kosul,
                                const QString &govde)
{
    return {QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN %2 RETURN NULL; END $$")
                .arg(ad, govde),
            QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON \"%3\" FOR EACH ROW %4EXECUTE FUNCTION %1()")
                .arg(ad, olay, tablo, kosul.isEmpty() ? QString() : QStringLiteral("WHEN (%1) ").arg(kosul))};
}

QString ucluEslesme(const QString &metin)
{
    // Each piece between the wildcards the user may type; pieces shorter than three
    // characters cannot be looked up and are left to the LIKE that follows.
    QStringList ifadeler;
    for (const QString &parca : metin.split(QLatin1Char('%'), Qt::SkipEmptyParts))
        if (parca.toUcs4().size() >= 3)
            ifadeler << QLatin1Char('"') + QString(parca).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return ifadeler.join(QStringLiteral(" AND "));
}

QString fisNoEslesmesi(const QString &metin) { return ucluEslesme(metin); }

namespace {
// Whether every character of `metin` is printable ASCII or a Turkish letter.
bool asciiVeTurkce(const QString &metin)
{
    static const QString turkce = QStringLiteral("ÇĞİÖŞÜçğıöşü");
    return std::all_of(metin.cbegin(), metin.cend(),
                       [](QChar c) { return (c.unicode() >= 0x20 && c.unicode() < 0x7f) || turkce.contains(c); });
}
} // namespace

QString adEslesmesi(const QString &desen)
{
    // Only pieces made of characters whose every lower- and upper-case form the folding
    // covers: ASCII and the Turkish letters.  Any other character's case forms are left to
    // the LIKE, so its piece is not looked up.
    QStringList parcalar;
    for (QString parca : desen.split(QLatin1Char('%'), Qt::SkipEmptyParts)) {
        if (!asciiVeTurkce(parca))
            continue;
        for (const auto &[kimden, kime] : adKatlamasi())
            parca.replace(kimden, kime);
        parcalar << parca;
    }
    return ucluEslesme(parcalar.join(QLatin1Char('%')));
}

QString iptalAdEslesmesi(const QString &metin)
{
    // A word of ASCII and Turkish letters only: TR_KATLA makes it plain capitals and digits,
    // which the index holds wherever the name holds them.  Other words are left to the LIKE.
    QStringList parcalar;
    for (const QString &kelime : metin.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (!asciiVeTurkce(kelime))
            continue;
        const QString e = ucluEslesme(turkceKatla(kelime));
        if (!e.isEmpty())
            parcalar << e;
    }
    return parcalar.join(QStringLiteral(" AND "));
}

AyBolumu ayBolumu(const QDate &bas, const QDate &bit)
{
    AyBolumu b;
    b.onceBas = gun(bas);
    b.onceSon = gunSonrasi(bit);
    if (!bas.isValid() || !bit.isValid() || bit < bas)
        return b;
    const QDate ilkAy = bas.day() == 1 ? bas : QDate(bas.year(), bas.month(), 1).addMonths(1);
    const QDate sonraki = bit.addDays(1);
    const QDate sonAySonrasi(sonraki.year(), sonraki.month(), 1);
    if (ilkAy >= sonAySonrasi)
        return b;
    b.ayBas = ilkAy.toString(QStringLiteral("yyyy-MM"));
    b.aySon = sonAySonrasi.toString(QStringLiteral("yyyy-MM"));
    b.onceSon = gun(ilkAy);
    b.sonraBas = gun(sonAySonrasi);
    b.sonraSon = gun(sonraki);
    return b;
}

namespace {
// The range of the suffixes that begin with `parca` cut to `uzunluk` characters: up to the
// same text with its last character's successor.
std::optional<SonekAraligi> onekAraligi(const QString &parca, int uzunluk)
{
    QList<uint> k = parca.toUcs4();
    if (k.isEmpty())
        return std::nullopt;
    k.resize(std::min<qsizetype>(k.size(), uzunluk));
    const QString alt = QString::fromUcs4(reinterpret_cast<const char32_t *>(k.constData()), k.size());
    uint &son = k.last();
    if (son >= 0x10FFFF)
        return std::nullopt;
    son = son == 0xD7FF ? 0xE000 : son + 1;
    return SonekAraligi{alt, QString::fromUcs4(reinterpret_cast<const char32_t *>(k.constData()), k.size())};
}

// The longest of the pieces between wildcards that `uygun` accepts.
QString enUzunParca(const QString &metin, const std::function<bool(const QString &)> &uygun)
{
    QString out;
    for (const QString &parca : metin.split(QLatin1Char('%'), Qt::SkipEmptyParts))
        if (parca.toUcs4().size() > out.toUcs4().size() && uygun(parca))
            out = parca;
    return out;
}

bool adaUygun(const QString &parca)
{
    static const QString turkce = QStringLiteral("ÇĞİÖŞÜçğıöşü");
    return std::all_of(parca.cbegin(), parca.cend(), [](QChar c) {
        return (c.unicode() >= 0x20 && c.unicode() < 0x7f) || turkce.contains(c);
    });
}
} // namespace

QString telefonParcasi(const QString &metin)
{
    return enUzunParca(metin, [](const QString &p) {
        return std::none_of(p.cbegin(), p.cend(), [](QChar c) { return c.unicode() < 0x80 && c.isLetter(); });
    });
}

std::optional<SonekAraligi> telefonSonekAraligi(const QString &metin)
{
    return onekAraligi(telefonParcasi(metin), SonekTelefonUzunlugu);
}

std::optional<SonekAraligi> adSonekAraligi(const QString &desen)
{
    QString parca = enUzunParca(desen, adaUygun);
    for (const auto &[kimden, kime] : adKatlamasi())
        parca.replace(kimden, kime);
    // As the index's upper(): ASCII letters; then the Turkish ones.
    for (QChar &c : parca)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    static const QString kucuk = QStringLiteral("çğöşü"), buyuk = QStringLiteral("ÇĞÖŞÜ");
    for (int i = 0; i < kucuk.size(); ++i)
        parca.replace(kucuk[i], buyuk[i]);
    return onekAraligi(parca, SonekAdUzunlugu);
}

QString donemKaynagi(const QSqlDatabase &db, const QString &gunluk, const QString &sutunlar, const QDate &bas, const QDate &bit,
                     QVariantList *d)
{
    const QString aylik = gunluk + QStringLiteral("_ay");
    const AyBolumu b = ayBolumu(bas, bit);
    if (b.ayBas.isEmpty() || tekDeger(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE Ay = ?)").arg(aylik), {QStringLiteral("?")}).toInt()) {
        *d << gun(bas) << gunSonrasi(bit);
        return QStringLiteral("(SELECT %1 FROM %2 WHERE Gun >= ? AND Gun < ?) AS donem").arg(sutunlar, gunluk);
    }
    *d << b.ayBas << b.aySon << b.onceBas << b.onceSon << b.sonraBas << b.sonraSon;
    return QStringLiteral("(SELECT %1 FROM %2 WHERE Ay >= ? AND Ay < ? UNION ALL SELECT %1 FROM %3 WHERE Gun >= ? AND Gun < ? "
                          "UNION ALL SELECT %1 FROM %3 WHERE Gun >= ? AND Gun < ?) AS donem")
        .arg(sutunlar, aylik, gunluk);
}


QStringList olusturmaKomutlari(int surum, lehce::Motor motor, Kisim kisim)
{
    if (motor == lehce::Motor::PostgreSQL)
        return sunucuKomutlari(surum, kisim);
    // The tables first, then what reads or writes them (triggers, indexes), so that a step can
    // fill the tables in between: one INSERT ... SELECT into a table without indexes or
    // triggers is far quicker on a large file than keeping them up row by row.
    QStringList tablolar, ekler;
    for (const UcluDizin &d : ucluDizinler()) {
        if (surum != 0 && d.kaldirildi == surum)
            tablolar << QStringLiteral("DROP TABLE IF EXISTS %1").arg(d.ad) << QStringLiteral("DROP TRIGGER IF EXISTS %1_ekle").arg(d.ad)
                     << QStringLiteral("DROP TRIGGER IF EXISTS %1_sil").arg(d.ad) << QStringLiteral("DROP TRIGGER IF EXISTS %1_degis").arg(d.ad);
        if (surumde(d.surum, d.kaldirildi, surum)) {
            const QStringList k = ucluDizinKomutlari(d);
            tablolar << k.first();
            ekler << k.mid(1);
        }
    }
    for (const Tanim &t : tanimlar()) {
        if (!surumde(t.surum, surum))
            continue;
        QStringList kolonlar;
        for (const auto &k : t.anahtarlar)
            kolonlar << QStringLiteral("%1 TEXT NOT NULL").arg(k.ad);
        kolonlar << QStringLiteral("Adet INTEGER NOT NULL");
        for (const auto &d : t.degerler)
            kolonlar << QStringLiteral("%1 INTEGER NOT NULL").arg(d.ad);
        tablolar << QStringLiteral("CREATE TABLE %1 (%2, PRIMARY KEY (%3)) WITHOUT ROWID")
                        .arg(t.tablo, kolonlar.join(QStringLiteral(", ")), adlar(t.anahtarlar).join(QStringLiteral(", ")));

        QStringList degisti;
        for (const QString &a : t.izlenen)
            degisti << QStringLiteral("OLD.\"%1\" IS NOT NEW.\"%1\"").arg(a);
        QStringList izlenen;
        for (const QString &a : t.izlenen)
            izlenen << QLatin1Char('"') + a + QLatin1Char('"');
        ekler << t.dizinler;
        ekler << QStringLiteral("CREATE TRIGGER %1_ekle AFTER INSERT ON \"%2\" BEGIN %3 END")
                     .arg(t.tablo, t.kaynak, ekle(t, QStringLiteral("NEW")));
        ekler << QStringLiteral("CREATE TRIGGER %1_sil AFTER DELETE ON \"%2\" BEGIN %3 END")
                     .arg(t.tablo, t.kaynak, cikar(t, QStringLiteral("OLD")));
        ekler << QStringLiteral("CREATE TRIGGER %1_degis AFTER UPDATE OF %2 ON \"%3\" WHEN %4 BEGIN %5 %6 END")
                     .arg(t.tablo, izlenen.join(QStringLiteral(", ")), t.kaynak, degisti.join(QStringLiteral(" OR ")),
                          cikar(t, QStringLiteral("OLD")), ekle(t, QStringLiteral("NEW")));
    }
    for (const SonekDizini &d : sonekDizinleri())
        if (surumde(d.surum, surum)) {
            const QStringList k = sonekDizinKomutlari(d);
            tablolar << k.first();
            ekler << k.mid(1);
        }
    switch (kisim) {
    case Kisim::Tablolar:
        return tablolar;
    case Kisim::Ekler:
        return ekler;
    case Kisim::Hepsi:
        break;
    }
    return tablolar + ekler;
}

QStringList yenidenDoldurmaKomutlari(int surum, lehce::Motor motor)
{
    QStringList out;
    // The server's search indexes are indexes of the tables themselves.
    for (const UcluDizin &d : ucluDizinler())
        if (surumde(d.surum, d.kaldirildi, surum) && motor == lehce::Motor::SQLite)
            out << ucluDizinDoldurma(d);
    for (const Tanim &t : tanimlar()) {
        if (!surumde(t.surum, surum))
            continue;
        out << QStringLiteral("DELETE FROM %1").arg(t.tablo);
        out << QStringLiteral("INSERT INTO %1 (%2) %3")
                   .arg(t.tablo, (adlar(t.anahtarlar) << QStringLiteral("Adet") << adlar(t.degerler)).join(QStringLiteral(", ")),
                        t.gunluk.isEmpty() ? kaynaktan(t) : aylikKaynaktan(t));
    }
    for (const SonekDizini &d : sonekDizinleri())
        if (surumde(d.surum, surum))
            out << sonekDizinDoldurma(motor == lehce::Motor::PostgreSQL ? sunucuSoneki(d) : d);
    return out;
}

QStringList tetikleyiciAdlari()
{
    QStringList out;
    for (const UcluDizin &d : ucluDizinler())
        if (d.kaldirildi == 0)
            out << d.ad + QStringLiteral("_ekle") << d.ad + QStringLiteral("_sil") << d.ad + QStringLiteral("_degis");
    for (const Tanim &t : tanimlar())
        out << t.tablo + QStringLiteral("_ekle") << t.tablo + QStringLiteral("_sil") << t.tablo + QStringLiteral("_degis");
    for (const SonekDizini &d : sonekDizinleri())
        out << d.ad + QStringLiteral("_ekle") << d.ad + QStringLiteral("_sil") << d.ad + QStringLiteral("_degis");
    return out;
}

QStringList kaldirmaKomutlari(lehce::Motor motor)
{
    QStringList out;
    if (motor == lehce::Motor::PostgreSQL) {
        // Dropping a trigger's function drops the trigger.
        for (const QString &t : tetikleyiciAdlari())
            out << QStringLiteral("DROP FUNCTION IF EXISTS %1() CASCADE").arg(t);
        for (const Tanim &t : tanimlar())
            out << QStringLiteral("DROP TABLE IF EXISTS %1").arg(t.tablo);
        for (const SonekDizini &d : sonekDizinleri())
            out << QStringLiteral("DROP TABLE IF EXISTS %1").arg(d.ad);
        for (const UcluDizin &d : ucluDizinler())
            out << QStringLiteral("DROP INDEX IF EXISTS %1").arg(d.ad);
        return out;
    }
    for (const QString &t : tetikleyiciAdlari())
        out << QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(t);
    for (const Tanim &t : tanimlar())
        out << QStringLiteral("DROP TABLE IF EXISTS %1").arg(t.tablo);
    for (const SonekDizini &d : sonekDizinleri())
        out << QStringLiteral("DROP TABLE IF EXISTS %1").arg(d.ad);
    out << QStringLiteral("DROP TABLE IF EXISTS ara_fisno");
    return out;
}

QList<Denetim> denetimler(lehce::Motor motor)
{
    QList<Denetim> out;
    for (const Tanim &t : tanimlar()) {
        const QString anahtar = adlar(t.anahtarlar).join(QStringLiteral(", "));
        out.append({t.tablo,
                    QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                        .arg((adlar(t.anahtarlar) << QStringLiteral("Adet") << adlar(t.degerler)).join(QStringLiteral(", ")),
                             t.tablo, anahtar),
                    kaynaktan(t)});
    }
    for (const SonekDizini &d : sonekDizinleri())
        out.append({d.ad, QStringLiteral("SELECT %2 FROM %1 ORDER BY %3")
                              .arg(d.ad, sonekSutunlari(d), sirali(d) ? QStringLiteral("1, 2, 3") : QStringLiteral("1, 2")),
                    sonekKaynaktan(motor == lehce::Motor::PostgreSQL ? sunucuSoneki(d) : d)});
    return out;
}

} // namespace kasa::ozet
