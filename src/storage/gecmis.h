#pragma once
// Order history (uretim_hizmet): the list, its searches and date filter, the receipt count
// with the unpaid and paid totals, and the single-row writes the history window makes.
#include "core/money.h"
#include "storage/listemodeli.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kasa::gecmis {

// What the list holds: every order, or the orders whose receipt number, telephone or
// customer name contains the text.
struct Arama {
    enum class Alan { Hepsi, FisNo, Telefon, MusteriAdi };
    Alan alan = Alan::Hepsi;
    QString metin;

    static Arama hepsi() { return {}; }
    static Arama fisNo(const QString &t) { return {Alan::FisNo, t}; }
    static Arama telefon(const QString &t) { return {Alan::Telefon, t}; }
    static Arama musteriAdi(const QString &t) { return {Alan::MusteriAdi, t}; }
};

// The date filter: open orders (neither ready nor delivered) taken from `bas` to `bit`,
// both days included.
struct TarihSuzgeci {
    QDate bas;
    QDate bit;
};

struct Ozet {
    qint64 fisSayisi = 0;
    Money odenmeyen;   // sum of Tutar where ParaAlindi = 0
    Money odenen;      // sum of Tutar where ParaAlindi = 1
};

// Count and sums of the orders a list with this search (and filter) shows.
Ozet ozet(const QSqlDatabase &db, const Arama &arama, const std::optional<TarihSuzgeci> &suzgec = std::nullopt);

// The list of the history window: VerilisTarihi, MusteriAdi, MusteriTelefon, HizmetNo,
// Tutar, SiparisNotu.  Every order oldest first; a receipt-number search sorted by number,
// a telephone search by telephone, a name search by name.
class GecmisModeli : public ListeModeli {
    Q_OBJECT
public:
    enum Sutun { VerilisTarihi, MusteriAdi, MusteriTelefon, HizmetNo, Tutar, SiparisNotu, SutunSayisi };
    explicit GecmisModeli(const QSqlDatabase &db, QObject *parent = nullptr);

    void goster(const Arama &arama, const std::optional<TarihSuzgeci> &suzgec = std::nullopt);
    const Arama &arama() const { return m_arama; }
    const std::optional<TarihSuzgeci> &suzgec() const { return m_suzgec; }

    qint64 islemID(int row) const { return alan(row, QStringLiteral("islemID")).toLongLong(); }

private:
    Arama m_arama;
    std::optional<TarihSuzgeci> m_suzgec;
};

// One order as the history's actions need it.
struct Siparis {
    qint64 islemID = 0;
    qint64 hizmetNo = 0;
    QVariant musteriNo;          // null when the order carries none
    QString musteriAdi;
    QString musteriTelefon;
    Money tutar;
    int paraAlindi = 0;
    int teslimat = 0;
    QString siparisNotu;
    QDateTime verilisTarihi;
};
std::optional<Siparis> siparis(const QSqlDatabase &db, qint64 islemID);

// Single-row writes; each returns whether a row was changed.
bool odendiYap(const QSqlDatabase &db, qint64 islemID);
bool teslimEdildiYap(const QSqlDatabase &db, qint64 islemID);
bool siparisiSil(const QSqlDatabase &db, qint64 islemID);
// Lowers the customer's ToplamBorc by `tutar`; false (and nothing written) when no customer
// has that number.
bool musteriBorcunuDus(const QSqlDatabase &db, qint64 musteriNo, Money tutar);
// Deletes the first "SATIŞ İŞLEM" movement whose SatisNo is the order number.
bool satisHareketiniSil(const QSqlDatabase &db, qint64 hizmetNo);

} // namespace kasa::gecmis
