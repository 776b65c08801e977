#include "storage/ozet.h"

#include <QList>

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

// The row `kim` joins its day's share.
QString ekle(const Tanim &t, const QString &kim)
{
    QStringList set{QStringLiteral("Adet = Adet + 1")};
    for (const auto &d : t.degerler)
        set << QStringLiteral("%1 = %1 + excluded.%1").arg(d.ad);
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

// Receipt numbers by their three-character pieces (SQLite's trigram index), so a "contains"
// search on the number finds its orders without reading every order.  The index keeps no copy
// of the numbers; the triggers hand it the old number when a row goes.
QStringList fisNoKomutlari()
{
    const QString ekle = QStringLiteral("INSERT INTO ara_fisno (rowid, HizmetNo) SELECT NEW.islemID, NEW.HizmetNo "
                                        "WHERE NEW.HizmetNo IS NOT NULL;");
    const QString sil = QStringLiteral("INSERT INTO ara_fisno (ara_fisno, rowid, HizmetNo) SELECT 'delete', OLD.islemID, "
                                       "OLD.HizmetNo WHERE OLD.HizmetNo IS NOT NULL;");
    return {QStringLiteral("CREATE VIRTUAL TABLE ara_fisno USING fts5(HizmetNo, content='', tokenize='trigram')"),
            QStringLiteral("CREATE TRIGGER ara_fisno_ekle AFTER INSERT ON uretim_hizmet BEGIN %1 END").arg(ekle),
            QStringLiteral("CREATE TRIGGER ara_fisno_sil AFTER DELETE ON uretim_hizmet BEGIN %1 END").arg(sil),
            QStringLiteral("CREATE TRIGGER ara_fisno_degis AFTER UPDATE OF HizmetNo, islemID ON uretim_hizmet "
                           "WHEN OLD.HizmetNo IS NOT NEW.HizmetNo OR OLD.islemID IS NOT NEW.islemID BEGIN %1 %2 END")
                .arg(sil, ekle)};
}

} // namespace

QString fisNoEslesmesi(const QString &metin)
{
    // Each piece between the wildcards the user may type; pieces shorter than three
    // characters cannot be looked up and are left to the LIKE that follows.
    QStringList ifadeler;
    for (const QString &parca : metin.split(QLatin1Char('%'), Qt::SkipEmptyParts))
        if (parca.toUcs4().size() >= 3)
            ifadeler << QLatin1Char('"') + QString(parca).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return ifadeler.join(QStringLiteral(" AND "));
}

QStringList olusturmaKomutlari()
{
    QStringList out = fisNoKomutlari();
    for (const Tanim &t : tanimlar()) {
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

QStringList yenidenDoldurmaKomutlari()
{
    QStringList out{QStringLiteral("INSERT INTO ara_fisno (ara_fisno) VALUES ('delete-all')"),
                    QStringLiteral("INSERT INTO ara_fisno (rowid, HizmetNo) SELECT islemID, HizmetNo FROM uretim_hizmet "
                                   "WHERE HizmetNo IS NOT NULL")};
    for (const Tanim &t : tanimlar()) {
        out << QStringLiteral("DELETE FROM %1").arg(t.tablo);
        out << QStringLiteral("INSERT INTO %1 (%2) %3")
                   .arg(t.tablo, (adlar(t.anahtarlar) << QStringLiteral("Adet") << adlar(t.degerler)).join(QStringLiteral(", ")),
                        kaynaktan(t));
    }
    return out;
}

QStringList tetikleyiciAdlari()
{
    QStringList out{QStringLiteral("ara_fisno_ekle"), QStringLiteral("ara_fisno_sil"), QStringLiteral("ara_fisno_degis")};
    for (const Tanim &t : tanimlar())
        out << t.tablo + QStringLiteral("_ekle") << t.tablo + QStringLiteral("_sil") << t.tablo + QStringLiteral("_degis");
    return out;
}

QStringList kaldirmaKomutlari()
{
    QStringList out;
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
