/*
 * Two list models for deliveries, each passing a table, its shown columns and hidden key fields to
 * ListeModeli. Each selects its rows by handing sorgula a WHERE fragment, its bound values and an
 * ordering.
 */
#include "storage/teslim.h"

#include "storage/tarih.h"

namespace kasa::teslim {

TeslimModeli::TeslimModeli(const QSqlDatabase &db, QObject *parent)
    : ListeModeli(db, QStringLiteral("uretim_hizmet"),
                  {{QStringLiteral("MusteriAdi"), QStringLiteral("Müşteri Adı")},
                   {QStringLiteral("SiparisNotu"), QStringLiteral("Sipariş Notu")},
                   {QStringLiteral("Tutar"), QStringLiteral("Tutar"), Bicim::Para}},
                  {QStringLiteral("islemID"), QStringLiteral("HizmetNo"), QStringLiteral("TeslimatTarihi")},
                  QStringLiteral("Teslimat"), parent)
{
}

void TeslimModeli::aralik(const QDate &bas, const QDate &bit)
{
    // The whole of each day counts, whatever time of day a delivery date carries.
    sorgula(QStringLiteral("TeslimatTarihi >= ? AND TeslimatTarihi < ?"), {tarih::gun(bas), tarih::gunSonrasi(bit)},
            QStringLiteral("TeslimatTarihi, islemID"));
}

IslemModeli::IslemModeli(const QSqlDatabase &db, QObject *parent)
    : ListeModeli(db, QStringLiteral("uretim_hizmette_islemler"),
                  {{QStringLiteral("IslemAdi"), QStringLiteral("İşlem Adı")},
                   {QStringLiteral("miktar"), QStringLiteral("Miktar"), Bicim::Para, true},
                   {QStringLiteral("tutar"), QStringLiteral("Tutar"), Bicim::Para}},
                  {QStringLiteral("ID")}, QString(), parent)
{
}

void IslemModeli::siparis(std::optional<qint64> hizmetNo)
{
    // Without an order the condition 1 = 0 matches no row, so the list empties.
    if (hizmetNo)
        sorgula(QStringLiteral("HizmetNo = ?"), {*hizmetNo}, QStringLiteral("ID"));
    else
        sorgula(QStringLiteral("1 = 0"), {}, QStringLiteral("ID"));
}

} // namespace kasa::teslim
