#include "storage/musteriler.h"

#include "core/turkce.h"
#include "storage/sorgu.h"

namespace kasa::musteriler {

std::optional<QString> adiSoyadi(const QSqlDatabase &db, const QString &musteriNo)
{
    bool ok = false;
    const qint64 no = musteriNo.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    Sorgu q(db, QStringLiteral("SELECT AdiSoyadi FROM Musteriler WHERE MusteriNo = ?"));
    q.bind(no).exec();
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

} // namespace kasa::musteriler

// ---- Customer accounts ----

namespace kasa::musteriler {

std::optional<Kayit> oku(const QSqlDatabase &db, qint64 musteriNo)
{
    Sorgu q(db, QStringLiteral("SELECT MusteriNo, AdiSoyadi, BabaAdi, TelefonNumarasi, Aciklama, ToplamBorc "
                               "FROM Musteriler WHERE MusteriNo = ?"));
    q.bind(musteriNo).exec();
    if (!q.next())
        return std::nullopt;
    Kayit k;
    k.MusteriNo = q.value(0).toLongLong();
    k.AdiSoyadi = q.value(1).toString();
    k.BabaAdi = q.value(2).toString();
    k.TelefonNumarasi = q.value(3).toString();
    k.Aciklama = q.value(4).toString();
    if (!q.value(5).isNull())
        k.ToplamBorc = paraOku(q.value(5));
    return k;
}

void bakiyeListesiniGez(const QSqlDatabase &db, const std::function<void(const BakiyeSatiri &)> &f)
{
    Sorgu q(db, QStringLiteral("SELECT MusteriNo, AdiSoyadi, TelefonNumarasi, FaturaAdresi, ToplamBorc FROM Musteriler "
                               "ORDER BY MusteriNo"));
    q.exec();
    while (q.next()) {
        BakiyeSatiri s{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), {}};
        if (!q.value(4).isNull())
            s.ToplamBorc = paraOku(q.value(4));
        f(s);
    }
}

std::optional<Money> bakiye(const QSqlDatabase &db, qint64 musteriNo)
{
    Sorgu q(db, QStringLiteral("SELECT coalesce(ToplamBorc, 0) FROM Musteriler WHERE MusteriNo = ?"));
    q.bind(musteriNo).exec();
    if (!q.next())
        return std::nullopt;
    return paraOku(q.value(0));
}

bool bakiyeyeEkle(const QSqlDatabase &db, qint64 musteriNo, Money fark)
{
    return calistir(db, QStringLiteral("UPDATE Musteriler SET ToplamBorc = coalesce(ToplamBorc, 0) + ? WHERE MusteriNo = ?"),
                    {para(fark), musteriNo})
           > 0;
}

void karaListeyeYaz(const QSqlDatabase &db, qint64 musteriNo, bool karaListede)
{
    calistir(db, QStringLiteral("UPDATE Musteriler SET BabaAdi = ? WHERE MusteriNo = ?"),
             {karaListede ? QStringLiteral("1") : QStringLiteral("0"), musteriNo});
}

bool sifirBakiyeliyiSil(const QSqlDatabase &db, qint64 musteriNo)
{
    return calistir(db, QStringLiteral("DELETE FROM Musteriler WHERE MusteriNo = ? AND coalesce(ToplamBorc, 0) = 0"),
                    {musteriNo})
           > 0;
}

namespace {
QList<SutunluModel::Sutun> gorunenSutunlar(MusteriListesi::Gorunum g)
{
    using B = SutunluModel::Bicim;
    const Qt::Alignment orta = Qt::AlignCenter;
    const Qt::Alignment sag = Qt::AlignRight | Qt::AlignVCenter;
    if (g == MusteriListesi::Gorunum::CariListesi)
        return {{QStringLiteral("MusteriNo"), QStringLiteral("CARİ NO"), B::Metin, orta},
                {QStringLiteral("AdiSoyadi"), QStringLiteral("ADI SOYADI")},
                {QStringLiteral("TelefonNumarasi"), QStringLiteral("TELEFON")},
                {QStringLiteral("ToplamBorc"), QStringLiteral("BORÇ/BAKİYE"), B::Para, sag}};
    return {{QStringLiteral("AdiSoyadi"), QStringLiteral("Adı Soyadı")},
            {QStringLiteral("ToplamBorc"), QStringLiteral("Bakiye"), B::Para, sag},
            {QStringLiteral("TelefonNumarasi"), QStringLiteral("Telefon")}};
}

QStringList gizliAlanlar(MusteriListesi::Gorunum g)
{
    QStringList out{QStringLiteral("BabaAdi"), QStringLiteral("Aciklama")};
    if (g != MusteriListesi::Gorunum::CariListesi)
        out.prepend(QStringLiteral("MusteriNo"));
    return out;
}
} // namespace

MusteriListesi::MusteriListesi(const QSqlDatabase &db, Gorunum g, QObject *parent)
    : SutunluModel(db, gorunenSutunlar(g), gizliAlanlar(g), parent)
{
}

// Ties on the sort field fall back to the customer number so that the order is stable.
void MusteriListesi::hepsiAdaGore()
{
    sorgula(QStringLiteral("FROM Musteriler ORDER BY AdiSoyadi, MusteriNo"));
}

void MusteriListesi::hepsiYenidenEskiye() { sorgula(QStringLiteral("FROM Musteriler ORDER BY MusteriNo DESC")); }

void MusteriListesi::hepsiTelefonaGore()
{
    sorgula(QStringLiteral("FROM Musteriler ORDER BY TelefonNumarasi, MusteriNo"));
}

void MusteriListesi::adIle(const QString &metin)
{
    sorgula(QStringLiteral("FROM Musteriler WHERE TR_BUYUK(AdiSoyadi) LIKE ? ESCAPE '\\' ORDER BY AdiSoyadi, MusteriNo"),
            {likeIcerir(TurkceBuyukHarf(metin))});
}

void MusteriListesi::telefonIle(const QString &metin, bool telefonaGore)
{
    const QString desen = likeIcerir(metin);
    QString sira = QStringLiteral("TelefonNumarasi, MusteriNo");
    if (!telefonaGore) {
        // Walking the name index finds a screenful at once when many telephones match, but
        // reads every customer row when few do; then the few are found through the telephone
        // index and sorted instead ("|| ''" keeps the order and leaves the name index out).
        const qint64 bulunan = tekDeger(db(), QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM Musteriler "
                                                            "WHERE TelefonNumarasi LIKE ? ESCAPE '\\' LIMIT 2001)"),
                                        {desen})
                                   .toLongLong();
        sira = bulunan > 2000 ? QStringLiteral("AdiSoyadi, MusteriNo") : QStringLiteral("AdiSoyadi || '', MusteriNo");
    }
    sorgula(QStringLiteral("FROM Musteriler WHERE TelefonNumarasi LIKE ? ESCAPE '\\' ORDER BY ") + sira, {desen});
}

void MusteriListesi::numarayla(qint64 musteriNo)
{
    sorgula(QStringLiteral("FROM Musteriler WHERE MusteriNo = ?"), {musteriNo});
}

qint64 MusteriListesi::musteriNo(int satir) const
{
    return alan(satir, QStringLiteral("MusteriNo")).toLongLong();
}

bool MusteriListesi::karaListede(int satir) const
{
    return alan(satir, QStringLiteral("BabaAdi")).toString() == QLatin1String("1");
}

} // namespace kasa::musteriler
