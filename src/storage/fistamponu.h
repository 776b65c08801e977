#pragma once
// The order receipt buffer Tablo3: the one receipt being printed, emptied before each fill.
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace kasa::fistamponu {

struct SiparisFisi {
    QString musteriAdi;      // Alan1
    QString telefon;         // Alan2
    QString hizmetNo;        // Alan5
    QString siparisNotu;     // Alan7
    QString tutar;           // Alan9, as the caller shows it
    QString zaman;           // Alan10: anMetni() of the moment
};

// Empties the buffer and writes one row.
void doldur(const QSqlDatabase &db, const SiparisFisi &f);
void bosalt(const QSqlDatabase &db);
// The row in the buffer, if any.
std::optional<SiparisFisi> oku(const QSqlDatabase &db);

// The same buffer field by field: emptied, then one row of Alan1..Alan10 (null entries stay
// empty); and every row in order, each Alan1..Alan10 (an empty field as "").
void satirYaz(const QSqlDatabase &db, const QStringList &alanlar);
QList<QStringList> satirlar(const QSqlDatabase &db);
// Alan10's text: the short date, and the time unless it is midnight.
QString anMetni(const QDateTime &an);

} // namespace kasa::fistamponu
