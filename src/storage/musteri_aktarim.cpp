/*
 * Reads and writes customers for spreadsheet import and export. The free functions prepare and run
 * each statement on every call. Aktarici prepares the same look-up, insert and update statements
 * once, then rebinds and reruns them for each row. Its constructor calls
 * musteriSayaclari::topluBasla and bitir() calls topluBitir, so one Aktarici covers one batch.
 * hepsiniGez streams every customer in number order to a callback.
 */
#include "storage/musteri_aktarim.h"

#include "storage/hata.h"
#include "storage/lehce.h"
#include "storage/sorgu.h"
#include "storage/veritabani.h"

namespace kasa::musteri_aktarim {
namespace {
// MIN returns one row even when nothing matches, holding NULL, so "not found" shows up as a null
// value and never as a missing row.
const QString kBul = QStringLiteral("SELECT MIN(MusteriNo) FROM Musteriler WHERE TelefonNumarasi = ?");
const QString kEkle = QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi, ToplamBorc) VALUES (?, ?, ?)");
const QString kGuncelle = QStringLiteral("UPDATE Musteriler SET AdiSoyadi = ?, TelefonNumarasi = ? WHERE MusteriNo = ?");
} // namespace

std::optional<qint64> telefonlaBul(const QSqlDatabase &db, const QString &telefon)
{
    const QVariant v = tekDeger(db, kBul, {telefon});
    // The invalid case covers no row at all; the null case covers MIN over no matching phones.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

qint64 ekle(const QSqlDatabase &db, const QString &adiSoyadi, const QString &telefon)
{
    Sorgu q(db, kEkle);
    // A new customer's balance is stored as a zero Money, never left empty.
    q.bindAll({adiSoyadi, telefon, para(Money())}).exec();
    return q.lastInsertId();
}

void guncelle(const QSqlDatabase &db, qint64 musteriNo, const QString &adiSoyadi, const QString &telefon)
{
    calistir(db, kGuncelle, {adiSoyadi, telefon, musteriNo});
}

Aktarici::Aktarici(const QSqlDatabase &db)
    : m_db(db), m_bul(db, kBul), m_ekle(db, kEkle), m_guncelle(db, kGuncelle)
{
    musteriSayaclari::topluBasla(db);
}

void Aktarici::bitir() { musteriSayaclari::topluBitir(m_db); }

std::optional<qint64> Aktarici::telefonlaBul(const QString &telefon)
{
    m_bul.bindAt(0, telefon).exec();
    const QVariant v = m_bul.next() ? m_bul.value(0) : QVariant();
    // Finishing releases the result set so the same prepared statement can be bound and run again
    // for the next row.
    m_bul.query().finish();
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

qint64 Aktarici::ekle(const QString &adiSoyadi, const QString &telefon)
{
    m_ekle.bindAt(0, adiSoyadi).bindAt(1, telefon).bindAt(2, para(Money())).exec();
    return m_ekle.lastInsertId();
}

void Aktarici::guncelle(qint64 musteriNo, const QString &adiSoyadi, const QString &telefon)
{
    // A refused row undoes only itself: SQLite does so on its own; the server would give up the
    // whole transaction, so the row runs inside a savepoint there.
    const bool sunucuda = lehce::sunucu(m_db);
    if (sunucuda)
        calistir(m_db, QStringLiteral("SAVEPOINT musteri_guncelle"));
    try {
        m_guncelle.bindAt(0, adiSoyadi).bindAt(1, telefon).bindAt(2, musteriNo).exec();
    } catch (const VeritabaniHatasi &) {
        if (sunucuda)
            calistir(m_db, QStringLiteral("ROLLBACK TO SAVEPOINT musteri_guncelle"));
        // The error still reaches the caller after the rollback, and on the server the enclosing
        // transaction stays usable.
        throw;
    }
    if (sunucuda)
        calistir(m_db, QStringLiteral("RELEASE SAVEPOINT musteri_guncelle"));
}

qint64 sayi(const QSqlDatabase &db)
{
    return tekDeger(db, QStringLiteral("SELECT COUNT(*) FROM Musteriler")).toLongLong();
}

bool hepsiniGez(const QSqlDatabase &db, const std::function<bool(const Satir &)> &f)
{
    Sorgu q(db, QStringLiteral("SELECT MusteriNo, AdiSoyadi, TelefonNumarasi, ToplamBorc FROM Musteriler ORDER BY MusteriNo"));
    q.exec();
    while (q.next()) {
        Satir s;
        s.MusteriNo = q.value(0).toLongLong();
        s.AdiSoyadi = q.value(1).toString();
        s.TelefonNumarasi = q.value(2).toString();
        s.ToplamBorc = paraOku(q.value(3));
        // Returning false here stops the walk without reading the remaining rows.
        if (!f(s))
            return false;
    }
    return true;
}

} // namespace kasa::musteri_aktarim
