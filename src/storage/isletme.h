#pragma once
// The business profile: row UreticiNo = 1 of Ureticiler.
#include <QSqlDatabase>
#include <QString>

namespace kasa::isletme {

struct Profil {
    QString UreticiAdi, KisiAdi, Adres, TelefonNumarasi, InternetAdresi, EpostaAdresi;
};

Profil oku(const QSqlDatabase &db);
// Writes the six edited fields of row 1 (creating the row if someone removed it).
void yaz(const QSqlDatabase &db, const Profil &p);

} // namespace kasa::isletme
