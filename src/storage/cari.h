#pragma once
// Customer account movements (cariHareketleri).  MusteriNo is text in this table: every
// condition on it binds the customer number as decimal text.
#include "core/money.h"
#include "storage/sutunlu_model.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace kasa::cari {

namespace Tip {
inline const QString SatisIslem = QStringLiteral("SATIŞ İŞLEM");
inline const QString Tahsilat = QStringLiteral("Tahsilat");
inline const QString Odeme = QStringLiteral("Ödeme");
}

struct Hareket {
    qint64 no = 0;
    QDate Tarih;
    QDateTime DetayliTarih;
    QString HareketTipi;
    QString Aciklama;
    Money Borc;
    Money Alacak;
    Money Bakiye;
    QString islemTipi;
    QString MusteriAdi;
    QString MusteriNo;          // as stored: the number as text
    QString SatisNo;
    QString KullaniciAdi;       // empty is stored as empty (null)
    QString KullaniciTuru;
    std::optional<Money> HizmetTutar;   // empty for collections and payments
};

// Appends a movement and returns its no.
qint64 ekle(const QSqlDatabase &db, const Hareket &h);
std::optional<Hareket> oku(const QSqlDatabase &db, qint64 no);
bool sil(const QSqlDatabase &db, qint64 no);

// An inclusive range of movement days.
struct Aralik {
    QDate bas;
    QDate bit;
};

struct Toplamlar {
    qint64 adet = 0;
    Money alacak;
    Money borc;
    Money hizmet;
};
Toplamlar toplamlar(const QSqlDatabase &db, qint64 musteriNo, const std::optional<Aralik> &aralik = std::nullopt);

enum class Sira {
    KayitSirasi,        // as written (no)
    TarihYeniIlk,       // Tarih DESC, newest written first within a day
    DetayliTarihYeniIlk // DetayliTarih DESC
};
// Every movement of a customer, optionally limited to a range of days.
QList<Hareket> liste(const QSqlDatabase &db, qint64 musteriNo, const std::optional<Aralik> &aralik, Sira sira);

// The same movements in written order, for a long statement read a part at a time: how
// many there are, and up to `adet` of them after the movement `sonNo` (from the first when
// there is none).  Each part starts where the one before ended, in the customer's index.
qint64 sayi(const QSqlDatabase &db, qint64 musteriNo, const std::optional<Aralik> &aralik);
QList<Hareket> parca(const QSqlDatabase &db, qint64 musteriNo, const std::optional<Aralik> &aralik,
                     std::optional<qint64> sonNo, int adet);

// The movement grids: the finance screen's (newest written first) and the statement's
// (newest day first).  no, HareketTipi, MusteriNo and MusteriAdi are always selected.
class HareketListesi : public SutunluModel {
    Q_OBJECT
public:
    enum class Gorunum { Finans, Ekstre };
    HareketListesi(const QSqlDatabase &db, Gorunum g, QObject *parent = nullptr);

    void musteri(qint64 musteriNo, const std::optional<Aralik> &aralik = std::nullopt);
    void bosalt();                 // no customer: no rows

    qint64 hareketNo(int satir) const;
    QString hareketTipi(int satir) const;

private:
    Gorunum m_gorunum;
};

} // namespace kasa::cari
