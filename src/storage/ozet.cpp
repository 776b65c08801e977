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
        {QStringLiteral("ozet_islem"),
         QStringLiteral("uretim_hizmette_islemler"),
         {{QStringLiteral("Gun"), gunIfadesi("tarih")}, {QStringLiteral("IslemAdi"), QStringLiteral("coalesce(@.IslemAdi, '')")}},
         {{QStringLiteral("Miktar"), QStringLiteral("coalesce(@.miktar, 0)")}},
         {QStringLiteral("tarih"), QStringLiteral("IslemAdi"), QStringLiteral("miktar")}},
        {QStringLiteral("ozet_hareket"),
         QStringLiteral("cariHareketleri"),
         {{QStringLiteral("Gun"), gunIfadesi("Tarih")}, {QStringLiteral("IslemTipi"), QStringLiteral("coalesce(@.islemTipi, '')")}},
         {{QStringLiteral("Tahsilat"), QStringLiteral("CASE WHEN @.Alacak > 0 AND @.Borc = 0 THEN @.Alacak ELSE 0 END")},
          {QStringLiteral("Odeme"), QStringLiteral("CASE WHEN @.Borc > 0 AND @.Alacak = 0 THEN @.Borc ELSE 0 END")},
          {QStringLiteral("Ciro"), QStringLiteral("coalesce(@.HizmetTutar, 0)")}},
         {QStringLiteral("Tarih"), QStringLiteral("islemTipi"), QStringLiteral("Alacak"), QStringLiteral("Borc"),
          QStringLiteral("HizmetTutar")}},
        {QStringLiteral("ozet_finans"),
         QStringLiteral("Finans"),
         {{QStringLiteral("Gun"), gunIfadesi("Tarih")}, {QStringLiteral("IslemTipi"), QStringLiteral("coalesce(@.islemTipi, '')")}},
         {{QStringLiteral("Tahsilat"),
           QStringLiteral("CASE WHEN @.TahsilatMiktari > 0 AND @.OdemeMiktari = 0 THEN @.TahsilatMiktari ELSE 0 END")},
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
    return QStringLiteral("INSERT INTO %1 (%2, Adet, %3) VALUES (%4, 1, %5) ON CONFLICT (%2) DO UPDATE SET %6;")
        .arg(t.tablo, adlar(t.anahtarlar).join(QStringLiteral(", ")), adlar(t.degerler).join(QStringLiteral(", ")),
             ifadeler(t.anahtarlar, kim).join(QStringLiteral(", ")), ifadeler(t.degerler, kim).join(QStringLiteral(", ")),
             set.join(QStringLiteral(", ")));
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
    QStringList sum;
    for (const auto &d : t.degerler)
        sum << QStringLiteral("sum(%1)").arg(satir(d.ifade, QStringLiteral("X")));
    const QString anahtar = ifadeler(t.anahtarlar, QStringLiteral("X")).join(QStringLiteral(", "));
    return QStringLiteral("SELECT %1, count(*), %2 FROM \"%3\" AS X GROUP BY %1 ORDER BY %1")
        .arg(anahtar, sum.join(QStringLiteral(", ")), t.kaynak);
}

} // namespace

QStringList olusturmaKomutlari()
{
    QStringList out;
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
    QStringList out;
    for (const Tanim &t : tanimlar()) {
        out << QStringLiteral("DELETE FROM %1").arg(t.tablo);
        out << QStringLiteral("INSERT INTO %1 (%2, Adet, %3) %4")
                   .arg(t.tablo, adlar(t.anahtarlar).join(QStringLiteral(", ")),
                        adlar(t.degerler).join(QStringLiteral(", ")), kaynaktan(t));
    }
    return out;
}

QStringList tetikleyiciAdlari()
{
    QStringList out;
    for (const Tanim &t : tanimlar())
        out << t.tablo + QStringLiteral("_ekle") << t.tablo + QStringLiteral("_sil") << t.tablo + QStringLiteral("_degis");
    return out;
}

QList<Denetim> denetimler()
{
    QList<Denetim> out;
    for (const Tanim &t : tanimlar()) {
        const QString anahtar = adlar(t.anahtarlar).join(QStringLiteral(", "));
        out.append({t.tablo,
                    QStringLiteral("SELECT %1, Adet, %2 FROM %3 ORDER BY %1")
                        .arg(anahtar, adlar(t.degerler).join(QStringLiteral(", ")), t.tablo),
                    kaynaktan(t)});
    }
    return out;
}

} // namespace kasa::ozet
