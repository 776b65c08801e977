/*
 * Stores and reads end-of-day records in GunSonlari and feeds the end-of-day list. ekle writes one
 * Kayit and oku reads it back by NO. The figures pass through as the texts they were stored as,
 * and only the date goes through tarih's conversions. GunSonuModeli runs a single query whose
 * first four columns are shown and whose fifth, NO, stays behind the view, so no() can map a row
 * back to a record for oku. yenile must run again before records written after its last run
 * appear.
 */
#include "storage/gunsonu.h"
#include "storage/lehce.h"
#include "storage/sorgu.h"
#include "storage/tarih.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace kasa::gunsonu {

qint64 ekle(const QSqlDatabase &db, const Kayit &k)
{
    // Placeholders are bound by name, and each lands in the column at the same position in the
    // VALUES list, whatever it is called. :HavaleEft is the fourth value and so fills TAHSILATCEK
    // from tahsilatCek; :Cek fills ODEMENAKIT from odemeNakit; :AcikHesap fills BORCLUSATIS.
    Sorgu q(db, QStringLiteral("INSERT INTO GunSonlari (\n"
                               "  DETAYLITARIH,\n"
                               "  TAHSILATNAKIT,\n"
                               "  TAHSILATKART,\n"
                               "  TAHSILATCEK,\n"
                               "  ODEMENAKIT,\n"
                               "  BORCLUSATIS,\n"
                               "  INDIRIM,\n"
                               "  MASRAFLAR,\n"
                               "  SATISSAYISI,\n"
                               "  CIRO,\n"
                               "  KULLANICI\n"
                               ") VALUES (\n"
                               "  :Tarih,\n"
                               "  :Nakit,\n"
                               "  :Kart,\n"
                               "  :HavaleEft,\n"
                               "  :Cek,\n"
                               "  :AcikHesap,\n"
                               "  :Indirim,\n"
                               "  :Masraf,\n"
                               "  :FisSayisi,\n"
                               "  :Ciro,\n"
                               "  :Kullanici\n"
                               ")"));
    q.bind(QStringLiteral(":Tarih"), tarih::anDegeri(k.detayliTarih))
        .bind(QStringLiteral(":Nakit"), k.tahsilatNakit)
        .bind(QStringLiteral(":Kart"), k.tahsilatKart)
        .bind(QStringLiteral(":HavaleEft"), k.tahsilatCek)
        .bind(QStringLiteral(":Cek"), k.odemeNakit)
        .bind(QStringLiteral(":AcikHesap"), k.borcluSatis)
        .bind(QStringLiteral(":Indirim"), k.indirim)
        .bind(QStringLiteral(":Masraf"), k.masraflar)
        .bind(QStringLiteral(":FisSayisi"), k.satisSayisi)
        .bind(QStringLiteral(":Ciro"), k.ciro)
        .bind(QStringLiteral(":Kullanici"), k.kullanici)
        .exec();
    // NO is assigned by the engine; the Kayit's own no is never written.
    return q.lastInsertId();
}

std::optional<Kayit> oku(const QSqlDatabase &db, qint64 no)
{
    Sorgu q(db, QStringLiteral("SELECT NO, DETAYLITARIH, TAHSILATNAKIT, TAHSILATKART, TAHSILATCEK, ODEMENAKIT, "
                               "BORCLUSATIS, INDIRIM, MASRAFLAR, SATISSAYISI, CIRO, KULLANICI "
                               "FROM GunSonlari WHERE NO = ?"));
    q.bind(no).exec();
    // No row with that NO gives nullopt rather than an empty record.
    if (!q.next())
        return std::nullopt;
    Kayit k;
    // The indexes follow the SELECT list above, so a column added there shifts every index after
    // it.
    k.no = q.value(0).toLongLong();
    k.detayliTarih = tarih::oku(q.value(1));
    k.tahsilatNakit = q.value(2).toString();
    k.tahsilatKart = q.value(3).toString();
    k.tahsilatCek = q.value(4).toString();
    k.odemeNakit = q.value(5).toString();
    k.borcluSatis = q.value(6).toString();
    k.indirim = q.value(7).toString();
    k.masraflar = q.value(8).toString();
    k.satisSayisi = q.value(9).toString();
    k.ciro = q.value(10).toString();
    k.kullanici = q.value(11).toString();
    return k;
}

GunSonuModeli::GunSonuModeli(const QSqlDatabase &db, QObject *parent) : QSqlQueryModel(parent), m_db(db) { yenile(); }

void GunSonuModeli::yenile()
{
    QSqlQuery q(m_db);
    // This column order defines the Sutun values: 0 DETAYLITARIH is Tarih, 1 CIRO is Ciro, 2
    // BORCLUSATIS is AcikHesap, 3 KULLANICI is TarihAraligi, and 4 NO sits past SutunSayisi.
    q.exec(lehce::uyarla(lehce::motor(m_db),
                         QStringLiteral("SELECT DETAYLITARIH, CIRO, BORCLUSATIS, KULLANICI, NO FROM GunSonlari ORDER BY NO")));
    setQuery(std::move(q));
}

// The key column is hidden from the view (columnCount stops before it), so read it from the record.
qint64 GunSonuModeli::no(int row) const { return record(row).value(4).toLongLong(); }

int GunSonuModeli::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : SutunSayisi; }

QVariant GunSonuModeli::data(const QModelIndex &idx, int role) const
{
    if (!idx.isValid())
        return {};
    if (role == Qt::DisplayRole && idx.column() == Tarih) {
        // The stored value goes through tarih::oku, and a value it cannot read shows as an empty
        // cell rather than the raw text.
        const QDateTime an = tarih::oku(QSqlQueryModel::data(idx));
        return an.isValid() ? an.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : QString();
    }
    if (role == Qt::TextAlignmentRole) {
        if (idx.column() == Ciro || idx.column() == AcikHesap)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (idx.column() == TarihAraligi)
            return int(Qt::AlignCenter);
    }
    return QSqlQueryModel::data(idx, role);
}

QVariant GunSonuModeli::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole) {
        static const char *basliklar[] = {"Tarih", "Ciro", "Açık Hesap", "Tarih Aralığı"};
        if (section >= 0 && section < SutunSayisi)
            return QString::fromUtf8(basliklar[section]);
    }
    return QSqlQueryModel::headerData(section, o, role);
}

} // namespace kasa::gunsonu
