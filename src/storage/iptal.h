#pragma once
// Cancelled orders (uretim_hizmet_iptal): the copy written when an order is cancelled and the
// list of the cancelled-orders window.
#include "storage/listemodeli.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace kasa::iptal {

// Copies the order `islemID` of uretim_hizmet into uretim_hizmet_iptal with İptal_Tarihi set
// to the day `iptalGunu`; FindikMiktari and SiparisNotu stay empty.  Returns the new row's
// islemID, or nullopt when there is no such order.
std::optional<qint64> siparistenKopyala(const QSqlDatabase &db, qint64 islemID, const QDate &iptalGunu);

struct Arama {
    enum class Alan { Hepsi, FisNo, Telefon, MusteriAdi };
    Alan alan = Alan::Hepsi;
    QString metin;

    static Arama hepsi() { return {}; }
    static Arama fisNo(const QString &t) { return {Alan::FisNo, t}; }
    static Arama telefon(const QString &t) { return {Alan::Telefon, t}; }
    static Arama musteriAdi(const QString &t) { return {Alan::MusteriAdi, t}; }
};

// Cancellation days from `bas` to `bit`, both included.
struct TarihAraligi {
    QDate bas;
    QDate bit;
};

// The list: VerilisTarihi "Tarih", MusteriAdi, MusteriTelefon, SiparisNotu.  Newest
// cancellation first; a receipt-number search sorted by number, a telephone search by
// telephone, a name search (every word, Turkish letters alike, any case) by name.
class IptalModeli : public ListeModeli {
    Q_OBJECT
public:
    enum Sutun { Tarih, MusteriAdi, MusteriTelefon, SiparisNotu, SutunSayisi };
    explicit IptalModeli(const QSqlDatabase &db, QObject *parent = nullptr);

    void goster(const Arama &arama, const std::optional<TarihAraligi> &aralik = std::nullopt);
    const Arama &arama() const { return m_arama; }
    const std::optional<TarihAraligi> &aralik() const { return m_aralik; }

    qint64 islemID(int row) const { return alan(row, QStringLiteral("islemID")).toLongLong(); }
    qint64 hizmetNo(int row) const { return alan(row, QStringLiteral("HizmetNo")).toLongLong(); }

private:
    Arama m_arama;
    std::optional<TarihAraligi> m_aralik;
};

} // namespace kasa::iptal
