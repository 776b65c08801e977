#pragma once
// Completing an order ("Kaydet"): the checks, the order number, and the customer, order,
// movement and line rows written in one transaction together with the emptied basket and the
// receipt buffer; the receipt settings; the last order's receipt for "Son Fişi Yazdır".
#include "core/money.h"
#include "services/sonuc.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace kasa::siparistamamla {

namespace Mesaj {
inline const QString AdBos = QStringLiteral("Müşteri Adı Boş Olamaz.");
inline const QString TelefonBos = QStringLiteral("Müşteri Telefon Boş Olamaz.");
inline const QString Telefon11Hane = QStringLiteral("Müşteri Telefon Numarası 11 haneli olmalı.");
inline const QString Telefon05 = QStringLiteral("Müşteri Telefon Numarası 05 ile başlamalı.");
inline const QString ToplamGecersiz = QStringLiteral(
    "Toplam Tutar Geçersiz bir sayı olarak algılanıyor.\r\nLütfen Belge İptali sonrası işleminizi tekrarlayın.");
inline const QString IndirimGecersiz = QStringLiteral("Lütfen \"İndirim\" alanına geçerli bir sayı girin (örn. 123,45).");
inline const QString IndirimEksi = QStringLiteral("\"İndirim\" eksi bir tutar olamaz.");
inline const QString VeritabaniHatasi = QStringLiteral("Veritabanı hatası oluştu: ");
inline const QString Hata = QStringLiteral("Hata oluştu: ");
}

// What the sale screen holds when "Kaydet" is pressed.
struct Girdi {
    QString ad;              // comboMusteriAdi
    QString telefon;         // Edit5
    QString toplamMetni;     // Edit1 as shown
    QString indirimMetni;    // Edit2
    QString siparisNotu;     // SiparisNotu
    QDate teslimTarihi;      // DateTimePicker1
    QString kullaniciAdi;    // kullaniciAdi
    QString kullaniciTipi;   // kullaniciTipi
};

// The six checks in order, then the discount's sign and the limits of discount and total: the
// first failing one's refusal.
Sonuc<void> denetle(const Girdi &g);

// One receipt form's settings, read when they are needed.
struct FisAyari {
    QString mod;             // "1" print at once, "2" preview, anything else: no receipt
    QString sablon;          // template file name in the current folder; "" = the built-in layout
    QString yazici;          // printer name; "" = the layout's
    int kopya = 1;           // copies in mode "1"
    bool yazdir() const { return mod == QLatin1String("1"); }
    bool onizle() const { return mod == QLatin1String("2"); }
    bool etkin() const { return yazdir() || onizle(); }
};
FisAyari birinciFisAyari();   // TamamlaSatisFisi, FisTasarim2, FisYazicisi2, YazdirmaAdedi
FisAyari ikinciFisAyari();    // TamamlaSatisFisi3, FisTasarim3, FisYazicisi3, YazdirmaAdedi3

// An order as tamamla() stored it.
struct Siparis {
    qint64 hizmetNo = 0;
    qint64 musteriNo = 0;
    bool yeniMusteri = false;
    Money tutar;             // stored order total
    Money indirim;
    Money bakiye;            // the customer's balance after the order
    bool fisDolduruldu = false;   // Tablo3 holds this order's receipt row
};

// Checks, then in one transaction: issues the order number (the counter in the settings store
// is advanced before the commit, so a failed write only skips a number), books the total to the
// customer (new when name and telephone match none), writes the order, its movement and its
// lines from the basket, empties the basket and, when a receipt form is on, fills Tablo3.
// The stored total is the basket's sum minus the discount, to two decimals as the screen shows
// it.  Any failure leaves the database as it was: a failed check, or a text or figure the
// engine refuses, is a refusal with its own message; a fault of the database is told as
// Mesaj::VeritabaniHatasi and the engine's reason.
Sonuc<Siparis> tamamla(const QSqlDatabase &db, const Girdi &g);

// "Son Fişi Yazdır": fills Tablo3 from the order created last; false when there is none.
bool sonFisiDoldur(const QSqlDatabase &db);

// An amount rounded to two decimals, half away from zero (what the currency format shows).
Money kurusaYuvarla(Money m);

} // namespace kasa::siparistamamla
