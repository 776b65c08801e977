/*
 * Stores collections and payments in Finans, and fills and reads the YEDEK_1 buffer that their
 * receipts print from. Optional amounts round-trip as NULL through paraDegeri and paraYaDaBos, so
 * an absent amount stays distinct from zero. Customer reports page through a customer's rows by
 * FinansNo with musteriKayitSayisi and musteriKayitParcasi. yaz always empties the buffer before
 * writing, so it holds one row after each call.
 */
#include "storage/finans.h"

#include "storage/sorgu.h"
#include "storage/tarih.h"

#include <limits>

namespace kasa::finans {
namespace {

QVariant metinDegeri(const QString &s) { return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); }
QVariant paraDegeri(const std::optional<Money> &m)
{
    return m ? para(*m) : QVariant(QMetaType(QMetaType::LongLong));
}
// NULL becomes an empty amount rather than zero.
std::optional<Money> paraYaDaBos(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return paraOku(v);
}

// Column order here is the index order satirOku reads.
const QString kAlanlar = QStringLiteral("FinansNo, MusteriNo, Tarih, MusteriAdi, islemTipi, TahsilatMiktari, "
                                        "OdemeMiktari, Aciklama, bakiye, KullaniciAdi, KullaniciTuru, saat, indirim, deger");

Kayit satirOku(const Sorgu &q)
{
    Kayit k;
    k.FinansNo = q.value(0).toLongLong();
    k.MusteriNo = q.value(1).toLongLong();
    k.Tarih = tarih::oku(q.value(2)).date();
    k.MusteriAdi = q.value(3).toString();
    k.islemTipi = q.value(4).toString();
    k.TahsilatMiktari = paraYaDaBos(q.value(5));
    k.OdemeMiktari = paraYaDaBos(q.value(6));
    k.Aciklama = q.value(7).toString();
    k.bakiye = paraOku(q.value(8));
    k.KullaniciAdi = q.value(9).toString();
    k.KullaniciTuru = q.value(10).toString();
    k.saat = tarih::oku(q.value(11));
    k.indirim = paraYaDaBos(q.value(12));
    k.deger = q.value(13).toInt();
    return k;
}

} // namespace

qint64 ekle(const QSqlDatabase &db, const Kayit &k)
{
    // FinansNo is left out so the database assigns it, and lastInsertId then returns it. MusteriNo
    // is bound as an integer here, unlike the text form used for movements.
    Sorgu q(db, QStringLiteral("INSERT INTO Finans (MusteriNo, Tarih, MusteriAdi, islemTipi, TahsilatMiktari, "
                               "OdemeMiktari, Aciklama, bakiye, KullaniciAdi, KullaniciTuru, saat, indirim, deger) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    q.bindAll({k.MusteriNo, tarih::gunDegeri(k.Tarih), metinDegeri(k.MusteriAdi), metinDegeri(k.islemTipi),
               paraDegeri(k.TahsilatMiktari), paraDegeri(k.OdemeMiktari), metinDegeri(k.Aciklama), para(k.bakiye),
               metinDegeri(k.KullaniciAdi), metinDegeri(k.KullaniciTuru), tarih::anDegeri(k.saat),
               paraDegeri(k.indirim), k.deger});
    q.exec();
    return q.lastInsertId();
}

std::optional<Kayit> oku(const QSqlDatabase &db, qint64 finansNo)
{
    Sorgu q(db, QStringLiteral("SELECT ") + kAlanlar + QStringLiteral(" FROM Finans WHERE FinansNo = ?"));
    q.bind(finansNo).exec();
    if (!q.next())
        return std::nullopt;
    return satirOku(q);
}

bool sil(const QSqlDatabase &db, qint64 finansNo)
{
    return calistir(db, QStringLiteral("DELETE FROM Finans WHERE FinansNo = ?"), {finansNo}) > 0;
}

void iptalIsle(const QSqlDatabase &db, qint64 finansNo, const QString &aciklama, Money bakiye)
{
    calistir(db, QStringLiteral("UPDATE Finans SET Aciklama = ?, bakiye = ? WHERE FinansNo = ?"),
             {metinDegeri(aciklama), para(bakiye), finansNo});
}

qint64 musteriKayitSayisi(const QSqlDatabase &db, qint64 musteriNo)
{
    return tekDeger(db, QStringLiteral("SELECT count(*) FROM Finans WHERE MusteriNo = ?"), {musteriNo}).toLongLong();
}

QList<Kayit> musteriKayitParcasi(const QSqlDatabase &db, qint64 musteriNo, std::optional<qint64> sonNo, int adet)
{
    Sorgu q(db, QStringLiteral("SELECT ") + kAlanlar
                    + QStringLiteral(" FROM Finans WHERE MusteriNo = ? AND FinansNo > ? ORDER BY FinansNo LIMIT ?"));
    // Without sonNo the lower bound is the smallest qint64, so FinansNo > bound passes every row
    // and one statement serves the first part and the rest.
    q.bindAll({musteriNo, sonNo.value_or(std::numeric_limits<qint64>::min()), adet}).exec();
    QList<Kayit> out;
    out.reserve(adet);
    while (q.next())
        out.append(satirOku(q));
    return out;
}

} // namespace kasa::finans

namespace kasa::yedek1 {

// Clears every row; yaz starts with it so no earlier receipt row remains.
void bosalt(const QSqlDatabase &db) { calistir(db, QStringLiteral("DELETE FROM YEDEK_1")); }

void yaz(const QSqlDatabase &db, const QStringList &alanlar)
{
    bosalt(db);
    // Fields past the twelfth are dropped.
    const int n = qMin(int(alanlar.size()), 12);
    // With no fields a row of defaults is still written, so the buffer still holds one row.
    if (n == 0) {
        calistir(db, QStringLiteral("INSERT INTO YEDEK_1 DEFAULT VALUES"));
        return;
    }
    QStringList adlar, yerler;
    for (int i = 0; i < n; ++i) {
        adlar << QStringLiteral("Alan%1").arg(i + 1);
        yerler << QStringLiteral("?");
    }
    Sorgu q(db, QStringLiteral("INSERT INTO YEDEK_1 (") + adlar.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                    + yerler.join(QStringLiteral(", ")) + QLatin1Char(')'));
    for (int i = 0; i < n; ++i)
        q.bind(alanlar.at(i).isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(alanlar.at(i)));
    q.exec();
}

QList<QStringList> oku(const QSqlDatabase &db)
{
    Sorgu q(db, QStringLiteral("SELECT Alan1, Alan2, Alan3, Alan4, Alan5, Alan6, Alan7, Alan8, Alan9, Alan10, Alan11, "
                               "Alan12 FROM YEDEK_1 ORDER BY Kimlik"));
    q.exec();
    QList<QStringList> out;
    while (q.next()) {
        QStringList r;
        for (int i = 0; i < 12; ++i)
            r << q.value(i).toString();
        out << r;
    }
    return out;
}

} // namespace kasa::yedek1
