#pragma once
// Customers (Musteriler).
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace kasa::musteriler {

// AdiSoyadi of a customer number given as text; nullopt when no such customer.
std::optional<QString> adiSoyadi(const QSqlDatabase &db, const QString &musteriNo);

} // namespace kasa::musteriler
