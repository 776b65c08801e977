#pragma once
// The operation catalogue window's operations: add, delete, edit in the grid, and the
// quick-button layout (column count, caption size) in the settings store.
#include "storage/katalog.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace kasa::islemkatalogu {

namespace Mesaj {
inline const QString AnahtarAcilamadi = QStringLiteral("Registry anahtarı açılamadı: ");
inline const QString YerlesimKaydedildi = QStringLiteral("Sutun ve Yazı Boyutu kaydedildi.");
}

// Adds an operation from the window's fields; empty fields are stored empty.  Throws Ret when
// the order or the price is not a number or the price is past the limit (nothing is added).
// `dusme` is the hidden "Kalan Miktardan düşme" box: ticked, the hazelnut field gets 0.
void ekle(const QSqlDatabase &db, const QString &ad, const QString &siraMetni, const QString &fiyatMetni,
          bool dusme = false);
void sil(const QSqlDatabase &db, qint64 no);
// A grid edit; throws Ret when the text does not fit the field.
void hucreDegistir(const QSqlDatabase &db, qint64 no, katalog::KatalogModeli::Sutun sutun, const QString &metin);

// The quick-button layout as stored (6 columns, 8 points when missing or not an integer).
struct Yerlesim {
    int sutun = 6;
    int yaziBoyutu = 8;
};
Yerlesim yerlesimOku();
// The column count the layout divides by: never below 1.
int etkinSutunSayisi(int sutun);

// "KAYDET" of the layout: texts that are not integers store 6 and 8.  A store that cannot be
// written throws Ret naming it (Mesaj::AnahtarAcilamadi and why); on success the window says
// Mesaj::YerlesimKaydedildi.
void yerlesimKaydet(const QString &sutunMetni, const QString &yaziMetni);

} // namespace kasa::islemkatalogu
