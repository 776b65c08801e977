#pragma once
// The password rows of Kullanicilar.
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace kasa::kullanicilar {

bool bosMu(const QSqlDatabase &db);
// Whether any row holds this digest.
bool ozetVarMi(const QSqlDatabase &db, const QString &digest);
// Sifre of row no = 1, if the row exists.
std::optional<QString> birinciSifre(const QSqlDatabase &db);
// Sets Sifre and OlusturmaTarih of row no = 1; false when the row does not exist.
bool birinciSifreyiYaz(const QSqlDatabase &db, const QString &digest, const QDateTime &at);

} // namespace kasa::kullanicilar
