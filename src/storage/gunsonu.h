#pragma once
// End-of-day records (GunSonlari): figures stored as the texts the period report showed.
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QString>
#include <optional>

namespace kasa::gunsonu {

// One record.  The column names do not all say what they hold: TAHSILATCEK holds the
// transfer collections, ODEMENAKIT the "Diğer" collections and KULLANICI the period text.
struct Kayit {
    qint64 no = 0;
    QDateTime detayliTarih;
    QString tahsilatNakit;   // TAHSILATNAKIT
    QString tahsilatKart;    // TAHSILATKART
    QString tahsilatCek;     // TAHSILATCEK
    QString odemeNakit;      // ODEMENAKIT
    QString borcluSatis;     // BORCLUSATIS: open account
    QString indirim;         // INDIRIM
    QString masraflar;       // MASRAFLAR
    QString satisSayisi;     // SATISSAYISI
    QString ciro;            // CIRO
    QString kullanici;       // KULLANICI: the period
};

// Writes one record (every field but `no`) and returns its NO.
qint64 ekle(const QSqlDatabase &db, const Kayit &k);

// One record by NO.
std::optional<Kayit> oku(const QSqlDatabase &db, qint64 no);

// Read model for the end-of-day list: DETAYLITARIH, CIRO, BORCLUSATIS, KULLANICI, in the order
// the records were stored.
class GunSonuModeli : public QSqlQueryModel {
    Q_OBJECT
public:
    enum Sutun { Tarih, Ciro, AcikHesap, TarihAraligi, SutunSayisi };
    explicit GunSonuModeli(const QSqlDatabase &db, QObject *parent = nullptr);
    void yenile();
    qint64 no(int row) const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    QSqlDatabase m_db;
};

} // namespace kasa::gunsonu
