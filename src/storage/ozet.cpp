#include "storage/ozet.h"

#include "storage/tarih.h"

#include <QList>

#include <algorithm>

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
};

QString gunIfadesi(const char *alan)
{
    return QStringLiteral("coalesce(substr(@.\"%1\", 1, 10), '')").arg(QString::fromUtf8(alan));
}

const QList<Tanim> &tanimlar()
{
    static const QList<Tanim> t{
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
        // The customers' league from the first day the reports cover: per name, the sales of
        // every movement on or after that day, so that "Tüm Zamanlar" reads its top five off an
        // index instead of grouping millions of movements.  The name's NULL and the sum's NULL
        // (no amount at all) are kept apart from '' and 0, as the plain grouping keeps them;
        // movements before that day or without a moment are kept under their own Donem.  The
        // sum bounds what any later period can give the name, as long as no amount is
        // negative (Eksi counts those).
        {QStringLiteral("ozet_musteri"),
         QStringLiteral("cariHareketleri"),
         {{QStringLiteral("Donem"),
           QStringLiteral("CASE WHEN @.DetayliTarih >= '%1' THEN 'S' WHEN @.DetayliTarih IS NULL THEN '' ELSE 'O' END")
               .arg(tarih::gun(LigBaslangici))},
          {QStringLiteral("Ad"), QStringLiteral("coalesce(@.MusteriAdi, '')")},
          {QStringLiteral("AdYok"), QStringLiteral("CASE WHEN @.MusteriAdi IS NULL THEN '1' ELSE '0' END")}},
         {{QStringLiteral("Ciro"), QStringLiteral("coalesce(@.HizmetTutar, 0)")},
          {QStringLiteral("Dolu"), QStringLiteral("CASE WHEN @.HizmetTutar IS NULL THEN 0 ELSE 1 END")},
          {QStringLiteral("Eksi"), QStringLiteral("CASE WHEN @.HizmetTutar < 0 THEN 1 ELSE 0 END")}},
         {QStringLiteral("DetayliTarih"), QStringLiteral("MusteriAdi"), QStringLiteral("HizmetTutar")},
         4,
         // In the league's order (largest sum first, then the name), so the top five are the
         // index's first five entries.
         {QStringLiteral("CREATE INDEX ix_ozet_musteri_sira ON ozet_musteri (Donem, %1 DESC, %2)")
              .arg(ligToplami(), ligAdi()),
          // The few names with a negative amount, so that "are there any" is one look.
          QStringLiteral("CREATE INDEX ix_ozet_musteri_eksi ON ozet_musteri (Donem) WHERE Eksi > 0")}},
    };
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

const QList<UcluDizin> &ucluDizinler()
{
    static const QList<UcluDizin> d{
        {QStringLiteral("ara_fisno"), QStringLiteral("uretim_hizmet"), QStringLiteral("islemID"), QStringLiteral("HizmetNo"),
         QStringLiteral("@.HizmetNo"), 2},
        {QStringLiteral("ara_musteri_tel"), QStringLiteral("Musteriler"), QStringLiteral("MusteriNo"),
         QStringLiteral("TelefonNumarasi"), QStringLiteral("@.TelefonNumarasi"), 4},
        {QStringLiteral("ara_musteri_ad"), QStringLiteral("Musteriler"), QStringLiteral("MusteriNo"),
         QStringLiteral("AdiSoyadi"), adKatlamaIfadesi(QStringLiteral("@.AdiSoyadi")), 4},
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

bool surumde(int nesne, int surum) { return surum == 0 || nesne == surum; }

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

// A trigger on the server: a function holding the statements, run after each row.
QStringList sunucuTetikleyicisi(const QString &ad, const QString &olay, const QString &tablo, const QString &kosul,
                                const QString &govde)
{
    return {QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN %2 RETURN NULL; END $$")
                .arg(ad, govde),
            QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON \"%3\" FOR EACH ROW %4EXECUTE FUNCTION %1()")
                .arg(ad, olay, tablo, kosul.isEmpty() ? QString() : QStringLiteral("WHEN (%1) ").arg(kosul))};
}

QStringList sunucuKomutlari(int surum)
{
    QStringList out;
    for (const UcluDizin &d : ucluDizinler())
        if (surumde(d.surum, surum))
            out << QStringLiteral("CREATE INDEX %1 ON \"%2\" USING gin ((%3) gin_trgm_ops)")
                       .arg(d.ad, d.kaynak, sunucuAramaIfadesi(d));
    for (const Tanim &t : tanimlar()) {
        if (!surumde(t.surum, surum))
            continue;
        QStringList kolonlar;
        for (const auto &k : t.anahtarlar)
            kolonlar << QStringLiteral("%1 TEXT COLLATE \"C\" NOT NULL").arg(k.ad);
        kolonlar << QStringLiteral("Adet BIGINT NOT NULL");
        for (const auto &d : t.degerler)
            kolonlar << QStringLiteral("%1 BIGINT NOT NULL").arg(d.ad);
        out << QStringLiteral("CREATE TABLE %1 (%2, PRIMARY KEY (%3))")
                   .arg(t.tablo, kolonlar.join(QStringLiteral(", ")), adlar(t.anahtarlar).join(QStringLiteral(", ")));
        out << t.dizinler;
        QStringList degisti, izlenen;
        for (const QString &a : t.izlenen) {
            degisti << QStringLiteral("OLD.\"%1\" IS DISTINCT FROM NEW.\"%1\"").arg(a);
            izlenen << QLatin1Char('"') + a + QLatin1Char('"');
        }
        out << sunucuTetikleyicisi(t.tablo + QStringLiteral("_ekle"), QStringLiteral("INSERT"), t.kaynak, QString(),
                                   ekle(t, QStringLiteral("NEW"), true));
        out << sunucuTetikleyicisi(t.tablo + QStringLiteral("_sil"), QStringLiteral("DELETE"), t.kaynak, QString(),
                                   cikar(t, QStringLiteral("OLD")));
        out << sunucuTetikleyicisi(t.tablo + QStringLiteral("_degis"),
                                   QStringLiteral("UPDATE OF %1").arg(izlenen.join(QStringLiteral(", "))), t.kaynak,
                                   degisti.join(QStringLiteral(" OR ")),
                                   cikar(t, QStringLiteral("OLD")) + QLatin1Char(' ') + ekle(t, QStringLiteral("NEW"), true));
    }
    return out;
}

} // namespace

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

QString adEslesmesi(const QString &desen)
{
    // Only pieces made of characters whose every lower- and upper-case form the folding
    // covers: ASCII and the Turkish letters.  Any other character's case forms are left to
    // the LIKE, so its piece is not looked up.
    static const QString turkce = QStringLiteral("ÇĞİÖŞÜçğıöşü");
    QStringList parcalar;
    for (QString parca : desen.split(QLatin1Char('%'), Qt::SkipEmptyParts)) {
        const bool uygun = std::all_of(parca.cbegin(), parca.cend(), [](QChar c) {
            return (c.unicode() >= 0x20 && c.unicode() < 0x7f) || turkce.contains(c);
        });
        if (!uygun)
            continue;
        for (const auto &[kimden, kime] : adKatlamasi())
            parca.replace(kimden, kime);
        parcalar << parca;
    }
    return ucluEslesme(parcalar.join(QLatin1Char('%')));
}

QStringList olusturmaKomutlari(int surum, lehce::Motor motor)
{
    if (motor == lehce::Motor::PostgreSQL)
        return sunucuKomutlari(surum);
    QStringList out;
    for (const UcluDizin &d : ucluDizinler())
        if (surumde(d.surum, surum))
            out << ucluDizinKomutlari(d);
    for (const Tanim &t : tanimlar()) {
        if (!surumde(t.surum, surum))
            continue;
        QStringList kolonlar;
        for (const auto &k : t.anahtarlar)
            kolonlar << QStringLiteral("%1 TEXT NOT NULL").arg(k.ad);
        kolonlar << QStringLiteral("Adet INTEGER NOT NULL");
        for (const auto &d : t.degerler)
            kolonlar << QStringLiteral("%1 INTEGER NOT NULL").arg(d.ad);
        out << QStringLiteral("CREATE TABLE %1 (%2, PRIMARY KEY (%3)) WITHOUT ROWID")
                   .arg(t.tablo, kolonlar.join(QStringLiteral(", ")), adlar(t.anahtarlar).join(QStringLiteral(", ")));

        QStringList degisti;
        for (const QString &a : t.izlenen)
            degisti << QStringLiteral("OLD.\"%1\" IS NOT NEW.\"%1\"").arg(a);
        QStringList izlenen;
        for (const QString &a : t.izlenen)
            izlenen << QLatin1Char('"') + a + QLatin1Char('"');
        out << t.dizinler;
        out << QStringLiteral("CREATE TRIGGER %1_ekle AFTER INSERT ON \"%2\" BEGIN %3 END")
                   .arg(t.tablo, t.kaynak, ekle(t, QStringLiteral("NEW")));
        out << QStringLiteral("CREATE TRIGGER %1_sil AFTER DELETE ON \"%2\" BEGIN %3 END")
                   .arg(t.tablo, t.kaynak, cikar(t, QStringLiteral("OLD")));
        out << QStringLiteral("CREATE TRIGGER %1_degis AFTER UPDATE OF %2 ON \"%3\" WHEN %4 BEGIN %5 %6 END")
                   .arg(t.tablo, izlenen.join(QStringLiteral(", ")), t.kaynak, degisti.join(QStringLiteral(" OR ")),
                        cikar(t, QStringLiteral("OLD")), ekle(t, QStringLiteral("NEW")));
    }
    return out;
}

QStringList yenidenDoldurmaKomutlari(int surum, lehce::Motor motor)
{
    QStringList out;
    // The server's search indexes are indexes of the tables themselves.
    for (const UcluDizin &d : ucluDizinler())
        if (surumde(d.surum, surum) && motor == lehce::Motor::SQLite)
            out << ucluDizinDoldurma(d);
    for (const Tanim &t : tanimlar()) {
        if (!surumde(t.surum, surum))
            continue;
        out << QStringLiteral("DELETE FROM %1").arg(t.tablo);
        out << QStringLiteral("INSERT INTO %1 (%2) %3")
                   .arg(t.tablo, (adlar(t.anahtarlar) << QStringLiteral("Adet") << adlar(t.degerler)).join(QStringLiteral(", ")),
                        kaynaktan(t));
    }
    return out;
}

QStringList tetikleyiciAdlari()
{
    QStringList out;
    for (const UcluDizin &d : ucluDizinler())
        out << d.ad + QStringLiteral("_ekle") << d.ad + QStringLiteral("_sil") << d.ad + QStringLiteral("_degis");
    for (const Tanim &t : tanimlar())
        out << t.tablo + QStringLiteral("_ekle") << t.tablo + QStringLiteral("_sil") << t.tablo + QStringLiteral("_degis");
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
        for (const UcluDizin &d : ucluDizinler())
            out << QStringLiteral("DROP INDEX IF EXISTS %1").arg(d.ad);
        return out;
    }
    for (const QString &t : tetikleyiciAdlari())
        out << QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(t);
    for (const Tanim &t : tanimlar())
        out << QStringLiteral("DROP TABLE IF EXISTS %1").arg(t.tablo);
    out << QStringLiteral("DROP TABLE IF EXISTS ara_fisno");
    return out;
}

QList<Denetim> denetimler()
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
    return out;
}

} // namespace kasa::ozet
