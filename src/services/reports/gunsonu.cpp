/*
 * Stores an end-of-day record from the texts the period report shows at that moment, stamped with
 * the clock's current time, and returns the new record's number. The period's two dates appear
 * only as a "dd.MM.yyyy - dd.MM.yyyy" text inside the record.
 */
#include "services/reports/gunsonu.h"
#include "core/clock.h"

namespace kasa::raporlar {

QString donemMetni(const QDate &bas, const QDate &bit)
{
    const QString f = QStringLiteral("dd.MM.yyyy");
    return bas.toString(f) + QStringLiteral(" - ") + bit.toString(f);
}

qint64 gunSonuKaydet(const QSqlDatabase &db, const EkrandakiDegerler &d, const QDate &bas, const QDate &bit)
{
    gunsonu::Kayit k;
    // The stamp is the moment of the close, not the end of the reported period.
    k.detayliTarih = Clock::instance().now();
    k.tahsilatNakit = d.tahsilatNakit;
    k.tahsilatKart = d.tahsilatKart;
    k.tahsilatCek = d.tahsilatHavaleEft;
    k.odemeNakit = d.tahsilatDiger;
    k.borcluSatis = d.acikHesap;
    k.indirim = d.indirim;
    k.masraflar = d.masraf;
    k.satisSayisi = d.fisSayisi;
    k.ciro = d.ciro;
    // The period text, e.g. "01.06.2025 - 12.06.2025", is what goes into the record's kullanici
    // field.
    k.kullanici = donemMetni(bas, bit);
    return gunsonu::ekle(db, k);
}

} // namespace kasa::raporlar
