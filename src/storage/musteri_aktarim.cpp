#include "storage/musteri_aktarim.h"

#include "storage/sorgu.h"

namespace kasa::musteri_aktarim {

std::optional<qint64> telefonlaBul(const QSqlDatabase &db, const QString &telefon)
{
    const QVariant v = tekDeger(db, QStringLiteral("SELECT MIN(MusteriNo) FROM Musteriler WHERE TelefonNumarasi = ?"),
                                {telefon});
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

qint64 ekle(const QSqlDatabase &db, const QString &adiSoyadi, const QString &telefon)
{
    Sorgu q(db, QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi, ToplamBorc) VALUES (?, ?, ?)"));
    q.bindAll({adiSoyadi, telefon, para(Money())}).exec();
    return q.lastInsertId();
}

void guncelle(const QSqlDatabase &db, qint64 musteriNo, const QString &adiSoyadi, const QString &telefon)
{
    calistir(db, QStringLiteral("UPDATE Musteriler SET AdiSoyadi = ?, TelefonNumarasi = ? WHERE MusteriNo = ?"),
             {adiSoyadi, telefon, musteriNo});
}

qint64 sayi(const QSqlDatabase &db)
{
    return tekDeger(db, QStringLiteral("SELECT COUNT(*) FROM Musteriler")).toLongLong();
}

void hepsiniGez(const QSqlDatabase &db, const std::function<void(const Satir &)> &f)
{
    Sorgu q(db, QStringLiteral("SELECT MusteriNo, AdiSoyadi, TelefonNumarasi, ToplamBorc FROM Musteriler ORDER BY MusteriNo"));
    q.exec();
    while (q.next()) {
        Satir s;
        s.MusteriNo = q.value(0).toLongLong();
        s.AdiSoyadi = q.value(1).toString();
        s.TelefonNumarasi = q.value(2).toString();
        s.ToplamBorc = paraOku(q.value(3));
        f(s);
    }
}

} // namespace kasa::musteri_aktarim
