#pragma once
// Following orders after they were taken: the history's searches and summary, marking an
// order paid or delivered, cancelling it, reprinting its receipt, and the day figure the
// history leaves on the sale screen.
#include "core/money.h"
#include "storage/gecmis.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

namespace kasa::siparistakip {

namespace Mesaj {
inline const QString OdemesiZatenYapilmis = QStringLiteral("Ödemesi Zaten Yapılmış.");
inline const QString OdemeSorusu = QStringLiteral("Ödemeyi Yapıldı olarak işaretelmek istediğinize emin misiniz?");
inline const QString TeslimatZatenYapilmis = QStringLiteral("Teslimat Zaten Yapılmış.");
inline const QString TeslimSorusu = QStringLiteral("Teslim Edildi olarak işaretelmek istediğinize emin misiniz?");
inline const QString Basarili = QStringLiteral("İşleminiz Başarı bir şekilde gerçekleştirilmiştir.");
inline const QString IptalSorusu = QStringLiteral("Bu işlemi yapmak istediğinize emin misiniz?");
inline const QString IsaretBasligi = QStringLiteral("KOLVENTA");
inline const QString IptalBasligi = QStringLiteral("POS");
}

// Summary lines of the history window.
QString fisSayisiMetni(qint64 n);           // "Fiş Sayısı : 12"
QString odenmeyenMetni(Money m);            // "Ödenmeyen Toplam Tutar : 1.234,50"
QString odenenMetni(Money m);               // "Ödenen Toplam Tutar : 0,00"

// A search of the history.  nullopt: a receipt-number or telephone search that finds
// nothing, after which list and summary stay as they were.  A name search always answers,
// with zeros when nothing matches.
std::optional<gecmis::Ozet> ara(const QSqlDatabase &db, const gecmis::Arama &arama);

// Asks a Yes/No question (caption, text); true for Yes.
using Onay = std::function<bool(const QString &baslik, const QString &soru)>;

// Marks the order paid / delivered after asking.  True when marked (the window then says
// Mesaj::Basarili); false when the user said No or the order no longer exists; an order that
// already is throws Ret with the refusal, without asking.  Nothing else changes (no movement,
// no collection).
bool odemeYapildi(const QSqlDatabase &db, qint64 islemID, const Onay &onay);
bool teslimEdildi(const QSqlDatabase &db, qint64 islemID, const Onay &onay);

struct IptalSonucu {
    bool iptalEdildi = false;      // the order was moved to the cancelled orders
    bool musteriBulundu = false;   // its customer's balance was lowered
    bool hareketSilindi = false;   // its sale movement was removed
};
// Cancels the order after asking (caption "POS"): copies it to uretim_hizmet_iptal with
// today as İptal_Tarihi, takes its total back off the customer's balance (skipped when the
// customer no longer exists; no customer is created), removes its sale movement and deletes
// the order.  Its lines and Finans are not touched.  All or nothing.
IptalSonucu iptalEt(const QSqlDatabase &db, qint64 islemID, const Onay &onay);

// Where and how the order receipt is shown: the template file named in FisTasarim2 (a bare
// name in the current directory; empty: the layout in memory) and the printer named in
// FisYazicisi2 (empty: the layout's own).
struct FisAyari {
    QString sablon;
    QString yazici;
};
// Reprint: fills Tablo3 from the order, reads FisTasarim2 and FisYazicisi2, calls `onizle`
// (which returns when the preview closes) and empties Tablo3 again, also when `onizle`
// throws.  False when the order no longer exists.
bool fisiTekrarYazdir(const QSqlDatabase &db, qint64 islemID, const std::function<void(const FisAyari &)> &onizle);

// The sale screen's day figure as the history writes it on closing: count + " / " + the sum
// with two decimals and no thousands separator ("21 / 1234,50").
QString kapanisGunOzeti(const QSqlDatabase &db, const QDate &gun);

} // namespace kasa::siparistakip
