#pragma once
// Customers (Musteriler).
#include "core/money.h"
#include "storage/sutunlu_model.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

namespace kasa::musteriler {

// AdiSoyadi of a customer number given as text; nullopt when no such customer.
std::optional<QString> adiSoyadi(const QSqlDatabase &db, const QString &musteriNo);

} // namespace kasa::musteriler

// ---- Customer accounts: the customer row, its balance and blacklist flag, and the lists. ----
namespace kasa::musteriler {

struct Kayit {
    qint64 MusteriNo = 0;
    QString AdiSoyadi;
    QString BabaAdi;            // blacklist flag: exactly "1" means blacklisted
    QString TelefonNumarasi;
    QString Aciklama;           // the customer note
    std::optional<Money> ToplamBorc;   // nullopt when the field is empty
    bool karaListede() const { return BabaAdi == QLatin1String("1"); }
    Money bakiye() const { return ToplamBorc.value_or(Money()); }
};

std::optional<Kayit> oku(const QSqlDatabase &db, qint64 musteriNo);

// Every customer in MusteriNo order, one at a time, for the balance list: number, name,
// telephone, invoice address and balance (nullopt when the field is empty).
struct BakiyeSatiri {
    qint64 MusteriNo = 0;
    QString AdiSoyadi;
    QString TelefonNumarasi;
    QString FaturaAdresi;
    std::optional<Money> ToplamBorc;
};
void bakiyeListesiniGez(const QSqlDatabase &db, const std::function<void(const BakiyeSatiri &)> &f);
// The same list a part at a time: up to `adet` customers numbered after `sonrakiNo` (nullopt:
// from the first), in MusteriNo order; and how many customers there are.
QList<BakiyeSatiri> bakiyeListesiParcasi(const QSqlDatabase &db, std::optional<qint64> sonrakiNo, int adet);
qint64 musteriSayisi(const QSqlDatabase &db);

// The balance as stored, an empty field read as 0; nullopt when there is no such customer.
std::optional<Money> bakiye(const QSqlDatabase &db, qint64 musteriNo);
// Adds `fark` to the stored balance (an empty balance counts as 0) in one statement, so a
// change made since the caller read the balance is never lost.  False when no such customer.
bool bakiyeyeEkle(const QSqlDatabase &db, qint64 musteriNo, Money fark);

// Sets BabaAdi to "1" (on the blacklist) or "0".
void karaListeyeYaz(const QSqlDatabase &db, qint64 musteriNo, bool karaListede);

// Deletes the customer row when its balance is zero or empty; its movements, collections,
// payments and orders stay.  False (nothing deleted) when the balance is not zero or there is
// no such customer.
bool sifirBakiyeliyiSil(const QSqlDatabase &db, qint64 musteriNo);

// A name or telephone search narrowed to a few customers through the search indexes: a
// condition on MusteriNo and its values.  nullopt when the indexes cannot serve the text or
// name more than a few thousand customers; the caller then reads the customers in its own
// order.  Either way the caller applies its own LIKE, which decides.
struct Daraltma {
    QString kosul;
    QVariantList degerler;
};
// `buyuk`: the name search upper-cased as TR_BUYUK upper-cases the names.
std::optional<Daraltma> adDaraltmasi(const QSqlDatabase &db, const QString &buyuk);
std::optional<Daraltma> telefonDaraltmasi(const QSqlDatabase &db, const QString &metin);

// The customer lists of the customer list window and of the finance screen.  MusteriNo,
// BabaAdi and Aciklama are always selected, shown or not.
class MusteriListesi : public SutunluModel {
    Q_OBJECT
public:
    enum class Gorunum {
        CariListesi,   // CARİ NO, ADI SOYADI, TELEFON, BORÇ/BAKİYE
        Finans,        // Adı Soyadı, Bakiye, Telefon
    };
    MusteriListesi(const QSqlDatabase &db, Gorunum g, QObject *parent = nullptr);

    void hepsiAdaGore();          // ORDER BY AdiSoyadi
    void hepsiYenidenEskiye();    // ORDER BY MusteriNo DESC
    void hepsiTelefonaGore();     // ORDER BY TelefonNumarasi
    // Names containing the text, without regard to case (Turkish upper-casing on both sides),
    // ordered by name.
    void adIle(const QString &metin);
    // Telephones containing the text, ordered by name or by telephone.
    void telefonIle(const QString &metin, bool telefonaGore = false);
    // The one customer of a number.
    void numarayla(qint64 musteriNo);

    qint64 musteriNo(int satir) const;
    bool karaListede(int satir) const;
};

} // namespace kasa::musteriler
