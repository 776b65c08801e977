#pragma once
// Deliveries: orders by their delivery day (uretim_hizmet.TeslimatTarihi) and the
// operations of one order (uretim_hizmette_islemler).
#include "storage/listemodeli.h"

#include <QDate>
#include <QSqlDatabase>
#include <optional>

namespace kasa::teslim {

// Orders due for delivery: MusteriAdi "Müşteri Adı", SiparisNotu "Sipariş Notu", Tutar.
// In delivery-day order, orders of one day as they were taken.
class TeslimModeli : public ListeModeli {
    Q_OBJECT
public:
    enum Sutun { MusteriAdi, SiparisNotu, Tutar, SutunSayisi };
    explicit TeslimModeli(const QSqlDatabase &db, QObject *parent = nullptr);

    // Orders due on the day `d`.
    void gun(const QDate &d) { aralik(d, d); }
    // Orders due from `bas` to `bit`, both days included.
    void aralik(const QDate &bas, const QDate &bit);

    qint64 hizmetNo(int row) const { return alan(row, QStringLiteral("HizmetNo")).toLongLong(); }
};

// Operations of one order: IslemAdi "İşlem Adı", miktar "Miktar" (centred), tutar "Tutar".
class IslemModeli : public ListeModeli {
    Q_OBJECT
public:
    enum Sutun { IslemAdi, Miktar, Tutar, SutunSayisi };
    explicit IslemModeli(const QSqlDatabase &db, QObject *parent = nullptr);

    // The lines of order `hizmetNo`; nullopt shows nothing.
    void siparis(std::optional<qint64> hizmetNo);
};

} // namespace kasa::teslim
