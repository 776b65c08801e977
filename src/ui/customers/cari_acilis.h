#pragma once
// What the sale screen's customer buttons open, so that the sale screen only connects them.
// Each gets from the sale screen what it needs: the picked customer, the user, the printer.
#include "services/sale/satisoturumu.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

class QWidget;

namespace kasa {
class TFormCARI_LISTESI;
namespace rapor { class Yazici; }
}

namespace kasa::caripencereleri {

// "CARİ MÜŞTERİ": the finance screen; collections and payments it books carry `kullanici`.
void finansEkrani(QWidget *anaPencere, const QSqlDatabase &db, const satis::Kullanici &kullanici);
// "Müşteri Listesi": the customer list with empty searches; the sale screen's name or
// telephone search that found several customers opens it with the name or the telephone.
// `secici` puts the picked customer on the sale (false: refused, the list stays).
TFormCARI_LISTESI *musteriListesi(QWidget *anaPencere, const QSqlDatabase &db, const QString &ad,
                                  const QString &telefon, std::function<bool(qint64)> secici);
// "Alacak Raporu", "Müşteriler Raporu": the customer balance list, previewed through `yazici`.
void musteriBakiyeListesi(QWidget *anaPencere, const QSqlDatabase &db, rapor::Yazici &yazici);
// After the customer check of "Ödeme Al" (Button9), "Ödeme Yap" (Button8) or "Detaylı Ekstre"
// (Button5) passed: the collection or payment window for customer `musteriNo`, or the
// statement preview.
void musteriKontrolundenSonra(QWidget *anaPencere, const QSqlDatabase &db, rapor::Yazici &yazici, qint64 musteriNo,
                              const satis::Kullanici &kullanici, const QString &dugme);

} // namespace kasa::caripencereleri
