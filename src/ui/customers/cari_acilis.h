#pragma once
// What the sale screen's customer buttons open, so that the sale screen only connects them.
#include <QSqlDatabase>
#include <QString>

class QWidget;

namespace kasa::caripencereleri {

// "CARİ MÜŞTERİ": the finance screen.
void finansEkrani(QWidget *anaPencere, const QSqlDatabase &db);
// "Müşteri Listesi": the customer list with empty searches; the sale screen's name or
// telephone search that found several customers opens it with the name or the telephone.
void musteriListesi(QWidget *anaPencere, const QSqlDatabase &db, const QString &ad = QString(),
                    const QString &telefon = QString());
// "Alacak Raporu", "Müşteriler Raporu": the customer balance list.
void musteriBakiyeListesi(QWidget *anaPencere, const QSqlDatabase &db);
// After the customer check of "Ödeme Al" (Button9), "Ödeme Yap" (Button8) or "Detaylı Ekstre"
// (Button5) passed: the collection or payment window for the picked customer, or the
// statement preview.
void musteriKontrolundenSonra(QWidget *anaPencere, const QSqlDatabase &db, const QString &dugme);

} // namespace kasa::caripencereleri
