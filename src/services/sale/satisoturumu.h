#pragma once
// The sale at the counter as one object: the picked customer, the user, the basket, the
// discount, the delivery date and the note, the keypad's pending entry and today's figure,
// with the counter's operations on them.  The sale screen shows it and forwards presses to it;
// the windows it opens get it (or one of its operations) from the sale screen.  It says when
// it changed, so that whatever shows it only redraws.
#include "core/money.h"
#include "services/sale/siparistamamla.h"
#include "services/sonuc.h"
#include "storage/satiscari.h"
#include "storage/sepet.h"

#include <QDate>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace kasa::rapor {
class Rapor;
class Yazici;
}

namespace kasa::satis {

// The customer picked from the database (by a search or the customer list).
struct SeciliMusteri {
    qint64 no = 0;
    QString not_;                   // shown in the note banner; empty: no banner
    satiscari::Rakamlar rakamlar;   // movement count and sale total
    bool sabitBicim = false;        // the sale total in plain figures (after a telephone search or the list)
    QString hareketSayisiMetni() const { return QString::number(rakamlar.hareketSayisi); }
    QString satisToplamiMetni() const
    {
        return sabitBicim ? rakamlar.satisToplami.toFixed() : rakamlar.satisToplami.toCurrency();
    }
};

struct Kullanici {
    QString ad;
    QString tip;
};

// A basket line handed to the keypad: what it changes and the line as it was.
struct TutarGirisi {
    enum class Tur { Fiyat, Miktar };
    Tur tur = Tur::Fiyat;
    qint64 satirId = 0;
    Money fiyat;
    Money miktar;
    QString toplamMetni;            // the sale's total as shown when the keypad opened
};

// Every operation comes to a Sonuc: done; refused with the message to show (an empty message
// is a refusal that has nothing to say); or a database fault with the engine's reason.
class SatisOturumu : public QObject {
    Q_OBJECT
public:
    // What changed, so that a view redraws only that.
    enum Bolum {
        Cari = 0x1,        // picked customer, name and telephone
        Sepet = 0x2,       // basket lines and the totals
        Alanlar = 0x4,     // discount, note, delivery date, quantity of the next press, user
        Gunluk = 0x8,      // today's figure
        Tus = 0x10,        // the keypad's pending entry
        Hepsi = 0x1f
    };
    Q_DECLARE_FLAGS(Bolumler, Bolum)
    Q_FLAG(Bolumler)

    // How today's figure is written: the sale screen's currency format, or the plain figures
    // the order history writes when it closes.
    enum class GunBicimi { Para, Sabit };

    explicit SatisOturumu(const QSqlDatabase &db, QObject *parent = nullptr);
    ~SatisOturumu() override;

    QSqlDatabase db() const { return m_db; }

    // Reads the basket, its total and today's figure (when the sale screen is made).
    Sonuc<void> yukle();

    // ---- State ----
    QString ad() const { return m_ad; }                        // upper case
    QString telefon() const { return m_telefon; }               // "05" on a new document
    const std::optional<SeciliMusteri> &secili() const { return m_secili; }
    qint64 seciliMusteriNo() const { return m_secili ? m_secili->no : 0; }
    const Kullanici &kullanici() const { return m_kullanici; }
    QString indirimMetni() const { return m_indirim; }
    QString siparisNotu() const { return m_not; }               // upper case
    QDate teslimTarihi() const { return m_teslim; }
    QString miktarMetni() const { return m_miktar; }            // quantity of the next quick-button press
    sepet::SepetModeli *sepet() const { return m_sepet; }
    Money sepetToplami() const { return m_sepetToplami; }
    QString toplamMetni() const { return m_toplamMetni; }        // basket less discount, as shown
    QString gunlukToplam() const { return m_gunluk; }           // "N / total" of today's orders
    const std::optional<TutarGirisi> &tutarGirisi() const { return m_tutarGirisi; }

    // ---- Fields the user types ----
    void setAd(const QString &ad);                 // upper-cased the Turkish way
    void setTelefon(const QString &telefon);
    // The total follows the discount; a discount that cannot be read is refused with its
    // message and the total stays as it was shown (the text is kept: it is what the field holds).
    Sonuc<void> setIndirim(const QString &indirim);
    void setSiparisNotu(const QString &not_);      // upper-cased the Turkish way
    void setTeslimTarihi(const QDate &tarih);
    void setMiktarMetni(const QString &miktar);
    void setKullanici(const Kullanici &k);

    // ---- The counter's operations ----
    // A quick button: the quantity typed (0 when not a number) of the operation into the
    // basket; the quantity goes back to "1" whatever came of it.  Gives the line's id (0 when
    // the operation is no longer in the catalogue).
    Sonuc<qint64> hizliButon(qint64 islemNo, const QString &islemAdi);
    // "Satır Sil": refused with a message on an empty basket; a line id of 0 does nothing.
    Sonuc<void> satirSil(qint64 satirId);
    // "Satır Fiyat" / "Satır Miktar": refused with a message on an empty basket; otherwise the
    // line waits for the keypad's value.
    Sonuc<void> tutarGirisiAc(qint64 satirId, TutarGirisi::Tur tur);
    // The keypad's "TAMAM": the value applied to the waiting line.  A text that is not a number
    // (or breaks a limit) is refused and the line keeps waiting.
    Sonuc<void> tutarGirisiUygula(const QString &metin);
    // The keypad closed without a value (or after one).
    void tutarGirisiKapat();
    // An amount typed into a basket cell.
    Sonuc<void> hucreDegistir(qint64 satirId, sepet::SepetModeli::Sutun sutun, const QString &metin);
    // "Belge İptal": the basket emptied, every field back to a new document, today's figure
    // read again.
    Sonuc<void> belgeIptal();

    // A customer from the database onto the sale: name, telephone, note and figures.  A
    // blacklisted one is refused with its message and the name emptied; one that is not there
    // is a silent refusal.
    Sonuc<void> musteriSec(qint64 musteriNo, bool sabitBicim);
    // Enter in the name or telephone field: one match is picked, several ask for the customer
    // list (musteriListesiIstendi), none does nothing.  An empty field searches nothing.
    Sonuc<void> adlaAra();
    Sonuc<void> telefonlaAra();
    // Before "Ödeme Al", "Ödeme Yap", "Detaylı Ekstre": a customer must be picked and the name
    // field must still be that customer's.
    Sonuc<void> musteriKontrol() const;

    // "Kaydet": checks, stores the order, prints or previews its receipts (`onizlemeSahibi`
    // owns a preview), then starts a new document.  Problems of the receipts are told through
    // `bildirim`; the order is stored already then.  A refused check is a refusal; a database
    // failure keeps the basket and the fields as they were.
    Sonuc<void> tamamla(QObject *onizlemeSahibi = nullptr);
    // The order the last tamamla() stored.
    const siparistamamla::Siparis &sonSiparis() const { return m_sonSiparis; }
    // "Son Fişi Yazdır": the last order's receipts in mode "1"; problems told through `bildirim`.
    Sonuc<void> sonFisiYazdir();

    // Today's figure read again.
    Sonuc<void> gunlukToplamiGuncelle(GunBicimi bicim = GunBicimi::Para);

    // The order receipts (a template loaded into one stays until the next) and the printer
    // they go through: the program's own unless another is set.
    rapor::Rapor &birinciFis() const { return *m_fis1; }
    rapor::Rapor &ikinciFis() const { return *m_fis2; }
    void setYazici(rapor::Yazici *y) { m_yazici = y; }
    rapor::Yazici *yazici() const { return m_yazici; }

signals:
    void degisti(kasa::satis::SatisOturumu::Bolumler bolumler);
    // A search found several customers: the customer list should open with the name (name
    // search) or the telephone (telephone search).
    void musteriListesiIstendi(const QString &ad, const QString &telefon);
    // "Kaydet" stored the order; its receipts come next.
    void kaydedildi(qint64 hizmetNo);
    // A message to show now, in the middle of an operation (a receipt template that cannot be
    // read is said before its preview; a print that failed).
    void bildirim(const QString &mesaj);

private:
    void sepetiOku();                  // basket lines and sum from the table
    void toplamiYaz();                 // the shown total from the sum and the discount
    void yeniBelge();                  // fields back to a new document
    void fisleriBas(QObject *onizlemeSahibi);

    QSqlDatabase m_db;
    QString m_ad;
    QString m_telefon = QStringLiteral("05");
    std::optional<SeciliMusteri> m_secili;
    Kullanici m_kullanici;
    QString m_indirim;
    QString m_not;
    QDate m_teslim;
    QString m_miktar = QStringLiteral("1");
    sepet::SepetModeli *m_sepet = nullptr;
    Money m_sepetToplami;
    QString m_toplamMetni = QStringLiteral("0,00");
    QString m_gunluk = QStringLiteral("0 / 0,00");
    std::optional<TutarGirisi> m_tutarGirisi;
    siparistamamla::Siparis m_sonSiparis;
    std::unique_ptr<rapor::Rapor> m_fis1;
    std::unique_ptr<rapor::Rapor> m_fis2;
    rapor::Yazici *m_yazici = nullptr;
};

} // namespace kasa::satis

Q_DECLARE_OPERATORS_FOR_FLAGS(kasa::satis::SatisOturumu::Bolumler)
