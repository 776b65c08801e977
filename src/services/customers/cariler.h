#pragma once
// Customer accounts as the customer list and the finance screen handle them: deleting, the
// blacklist, the receipt of a past sale.
#include "core/money.h"
#include "storage/cari.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace kasa::cariler {

namespace Mesaj {
inline const QString KaraListede = QStringLiteral("Cari/Müşteri Kara Listede Olduğundan İşlem Yapılmasına İzin Verilemiyor.");
inline const QString OnceMusteriEkleyiniz = QStringLiteral("Lütfen Önce Müşteri Ekleyiniz.");
inline const QString AktifTahsilatOdeme = QStringLiteral(
    "Bu Müşterinin Aktif Tahsilat/Ödemesi Olduğundan Kayıtlardan Silmenize İzin Verilmedi.");
inline const QString SilSoru = QStringLiteral("Seçili Kaydı Silmek İstediğinizden Emin misiniz ?");
inline const QString KaraListeyeAlSoru = QStringLiteral("Kara Listeye Almak İstediğinizden Emin misiniz ?");
inline const QString KaraListedenCikarSoru = QStringLiteral("Kara Listeden Çıkarmak İstediğinizden Emin misiniz ?");
inline const QString AcikIslem = QStringLiteral("Lütfen Önce Açık İşleminizi tamamlayınız ya da iptal ediniz.");
inline const QString SadeceIslem = QStringLiteral("Sadece İŞLEM Hareketlerin Fiş Detayı Mevcuttur..");
inline QString VeriYok(const QString &ad)
{
    return QStringLiteral("Ödeme/Tahsilat ") + ad + QStringLiteral(" için veri bulunmamaktadır. ");
}
}

namespace Baslik {
inline const QString CariListesi = QStringLiteral("Cari Listesi");
inline const QString POS = QStringLiteral("POS");
}

// "CARİ SİL": refuses (throws Ret) a customer whose balance is not zero (empty counts as
// zero) or who is not there; returns when the customer may be deleted.
void silmeDenetle(const QSqlDatabase &db, qint64 musteriNo);
// Deletes the customer row, never one with a balance; its movements stay.
bool musteriSil(const QSqlDatabase &db, qint64 musteriNo);

void karaListe(const QSqlDatabase &db, qint64 musteriNo, bool karaListede);

// The receipt of a past sale, from a movement of the finance screen.
// The order number of a sale movement: its description up to "nolu".
std::optional<qint64> siparisNoAciklamadan(const QString &aciklama);
// Checks the basket and the movement (a refusal throws Ret), then fills Tablo3 and copies the
// order's lines into the basket (one transaction), as the receipt layout expects while it is
// shown.  Returns the receipt buffer row written, Alan1..Alan10.
QStringList satisFisiHazirla(const QSqlDatabase &db, qint64 hareketNo);
// After the receipt was shown: empties Tablo3 and the basket again.
void satisFisiTemizle(const QSqlDatabase &db);

} // namespace kasa::cariler
