// The daily summaries must always equal what the source tables give, whatever writes them:
// inserts, updates that move a row to another day or type, deletes, NULLs, rolled-back
// transactions, and an older database brought up to the current schema.
#include "core/turkce.h"
#include "storage/analiz.h"
#include "storage/cari.h"
#include "storage/finans.h"
#include "storage/gecmis.h"
#include "storage/iptal.h"
#include "storage/masraflar.h"
#include "storage/musteriler.h"
#include "storage/satiscari.h"
#include "storage/ozet.h"
#include "storage/sema.h"
#include "storage/sorgu.h"
#include "storage/tarih.h"
#include "storage/veritabani.h"
#include "support/sunucu_destek.h"
#include "support/testsupport.h"
#include "support/veritabani_destek.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>
#include <random>

using namespace kasa;

namespace {

QList<QVariantList> satirlar(const QSqlDatabase &db, const QString &sql)
{
    Sorgu q(db, sql);
    q.exec();
    QList<QVariantList> out;
    while (q.next()) {
        QVariantList r;
        for (int i = 0; i < q.query().record().count(); ++i)
            r << (q.value(i).typeId() == QMetaType::QString ? q.value(i) : QVariant(q.value(i).toLongLong()));
        out << r;
    }
    return out;
}

// Fails the calling test with the first summary that differs from its source.
bool ozetlerTutarli(const QSqlDatabase &db)
{
    for (const auto &d : ozet::denetimler(lehce::motor(db))) {
        const auto ozetten = satirlar(db, d.ozettenSorgu);
        const auto kaynaktan = satirlar(db, d.kaynaktanSorgu);
        if (ozetten != kaynaktan) {
            qWarning() << d.tablo << "summary" << ozetten.size() << "rows, source" << kaynaktan.size() << "rows";
            for (int i = 0; i < std::min(ozetten.size(), kaynaktan.size()); ++i)
                if (ozetten[i] != kaynaktan[i]) {
                    qWarning() << "first difference:" << ozetten[i] << kaynaktan[i];
                    break;
                }
            return false;
        }
    }
    return true;
}

// A sale's movement at the moment `an` (its day as the day), of `ad` for `tutar`; either may be NULL.
void satisHareketi(const QSqlDatabase &db, const QVariant &an, const QVariant &ad, const QVariant &tutar)
{
    calistir(db, "INSERT INTO cariHareketleri (Tarih, DetayliTarih, MusteriAdi, HizmetTutar, Alacak, Borc) VALUES (?, ?, ?, ?, 0, 0)",
             {an.isNull() ? an : QVariant(an.toString().left(10) + " 00:00:00"), an, ad, tutar});
}

// The customers' league of a period as the plain grouping of its movements gives it.
QList<analiz::MusteriTutari> duzLig(const QSqlDatabase &db, const analiz::Aralik &a, int adet)
{
    Sorgu q(db, "SELECT MusteriAdi, sum(HizmetTutar) AS toplam FROM cariHareketleri NOT INDEXED "
                "WHERE DetayliTarih >= ? AND DetayliTarih < ? GROUP BY MusteriAdi ORDER BY toplam DESC NULLS LAST, MusteriAdi NULLS FIRST LIMIT ?");
    q.bindAll({a.bas.toString("yyyy-MM-dd 00:00:00"), a.bit.addDays(1).toString("yyyy-MM-dd 00:00:00"), adet}).exec();
    QList<analiz::MusteriTutari> out;
    while (q.next())
        out.append({q.value(0).toString(), Money::fromRaw(q.value(1).toLongLong())});
    return out;
}

class Rastgele {
public:
    explicit Rastgele(unsigned tohum) : m_r(tohum) {}
    int say(int a, int b) { return std::uniform_int_distribution<int>(a, b)(m_r); }
    // A day in the first ten days of March 2026 with a time, sometimes no date at all.
    QVariant tarih()
    {
        switch (say(0, 24)) {
        case 0:
            return QVariant(QMetaType(QMetaType::QString));
        case 1: // a day without its moment: before its own midnight
            return QStringLiteral("2026-03-%1").arg(say(1, 10), 2, 10, QLatin1Char('0'));
        case 2: // before its own month's first day
            return QStringLiteral("2026-03");
        default:
            break;
        }
        return QStringLiteral("2026-03-%1 %2:15:00").arg(say(1, 10), 2, 10, QLatin1Char('0')).arg(say(0, 23), 2, 10, QLatin1Char('0'));
    }
    QVariant tip()
    {
        static const char *t[] = {"Nakit", "Kredi Kartı", "Havale/EFT", "Havale/Eft", "Diğer", "", "NAKİT"};
        const int i = say(0, 7);
        return i == 7 ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QString::fromUtf8(t[i]));
    }
    QVariant tutar()
    {
        if (say(0, 15) == 0)
            return QVariant(QMetaType(QMetaType::LongLong));
        return qlonglong(say(-2, 500)) * 2500;
    }
    QVariant islem()
    {
        static const char *t[] = {"KIRMA", "ELEME", "KURUTMA", "İÇ AYIKLAMA"};
        const int i = say(0, 4);
        return i == 4 ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QString::fromUtf8(t[i]));
    }

private:
    std::mt19937 m_r;
};

struct Kaynak {
    QString tablo;
    QString anahtar;
    QStringList alanlar;
};

// One random change to one source table: insert, update of a random field set, or delete.
void rastgeleDegisiklik(const QSqlDatabase &db, Rastgele &r)
{
    static const QList<Kaynak> kaynaklar{
        {"uretim_hizmet", "islemID", {"Tarih", "Tutar", "indirim", "ParaAlindi", "MusteriAdi", "MusteriTelefon", "VerilisTarihi",
                                      "Teslimat", "Hazir"}},
        {"uretim_hizmet_iptal", "islemID", {"MusteriAdi", "Tutar"}},
        {"uretim_hizmette_islemler", "ID", {"tarih", "IslemAdi", "miktar"}},
        {"cariHareketleri", "no", {"Tarih", "DetayliTarih", "MusteriAdi", "MusteriNo", "islemTipi", "Alacak", "Borc", "HizmetTutar"}},
        {"Finans", "FinansNo", {"Tarih", "islemTipi", "TahsilatMiktari", "OdemeMiktari", "indirim"}},
        {"MasrafGiderler", "Kimlik", {"Tarih", "Miktar"}},
        {"Musteriler", "MusteriNo", {"AdiSoyadi", "TelefonNumarasi"}},
    };
    const Kaynak &k = kaynaklar[r.say(0, kaynaklar.size() - 1)];
    auto deger = [&](const QString &alan) -> QVariant {
        if (alan.compare("Tarih", Qt::CaseInsensitive) == 0 || alan == "VerilisTarihi")
            return r.tarih();
        if (alan == "Teslimat" || alan == "Hazir")
            return r.say(0, 3) == 3 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(r.say(0, 1));
        if (alan == "DetayliTarih") {
            // Either side of the league's first day, exactly on it, or none.
            static const char *t[] = {"2019-12-31 23:59:59", "2020-01-01 00:00:00", "2020-01-01", "2026-03-02 10:00:00",
                                      "2026-03", "2026-04-30 23:59:59"};
            const int i = r.say(0, 6);
            return i == 6 ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QString::fromUtf8(t[i]));
        }
        if (alan == "islemTipi")
            return r.tip();
        if (alan == "IslemAdi")
            return r.islem();
        if (alan == "MusteriAdi" || alan == "MusteriTelefon" || alan == "AdiSoyadi" || alan == "TelefonNumarasi") {
            const int i = r.say(0, 6);
            return i == 6 ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QStringLiteral("%1 %2").arg(alan).arg(i));
        }
        if (alan == "MusteriNo") {
            const int i = r.say(0, 4);
            return i == 4 ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QString::number(i));
        }
        if (alan == "ParaAlindi")
            return r.say(0, 2) == 2 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(r.say(0, 1));
        if (alan == "Alacak" || alan == "Borc" || alan == "TahsilatMiktari" || alan == "OdemeMiktari")
            return r.say(0, 1) ? QVariant(0) : r.tutar();
        return r.tutar();
    };
    // The row to change is picked by the seeded generator too (SQL's random() is not seeded),
    // so that every run makes the same changes.
    const int satir = tekDeger(db, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(k.tablo)).toInt();
    const QVariant hedef = satir == 0 ? QVariant()
                                      : tekDeger(db, QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY %1 LIMIT 1 OFFSET %3")
                                                         .arg(k.anahtar, k.tablo)
                                                         .arg(r.say(0, satir - 1)));
    const int islem = hedef.isNull() ? 0 : r.say(0, 5);
    if (islem <= 2) {
        QStringList soru;
        for (int i = 0; i < k.alanlar.size(); ++i)
            soru << "?";
        Sorgu q(db, QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(k.tablo, k.alanlar.join(", "), soru.join(", ")));
        for (const QString &a : k.alanlar)
            q.bind(deger(a));
        q.exec();
    } else if (islem <= 4) {
        QStringList set;
        QVariantList d;
        for (const QString &a : k.alanlar)
            if (r.say(0, 1)) {
                set << a + " = ?";
                d << deger(a);
            }
        if (set.isEmpty()) {
            set << k.alanlar.first() + " = " + k.alanlar.first(); // unchanged value, trigger must not move it
        }
        Sorgu q(db, QStringLiteral("UPDATE \"%1\" SET %2 WHERE %3 = ?").arg(k.tablo, set.join(", "), k.anahtar));
        for (const QVariant &v : d)
            q.bind(v);
        q.bind(hedef).exec();
    } else {
        calistir(db, QStringLiteral("DELETE FROM \"%1\" WHERE %2 = ?").arg(k.tablo, k.anahtar), {hedef});
    }
}

} // namespace

class TestOzet : public QObject {
    Q_OBJECT
private slots:
    void rastgeleDegisikliklerdenSonraTutarli();
    void geriAlinanIslemOzetiDegistirmez();
    void eskiSurumYukseltilinceOzetlerDolar();
    void enCokMusteriHerAraliktaAyni();
    void birGununLigiOzettenOkunur();
    void fisNoAramasiHerDeseneTamOkur();
    void tumZamanlarLigOzetindenOkunur();
    void musteriAramalariDuzSorguylaAyni();
    void telefonNumaraSirasindaDuzSorguylaAyni();
    void cokEslesenAdAramasiAdlardanYurur();
    void aylarGunlerleAyniToplamlariVerir();
    void siparisTelefonAramasiHerDeseneTamOkur();
    void aylikLigHerAraliktaAyni();
    void gecmisToplamlariDuzSorguylaAyni();
    void iptalVeMasrafListeleriDuzSorguylaAyni();
    void ekstreToplamlariDuzSorguylaAyni();
    void finansParcalariDuzSorguylaAyni();
};

void TestOzet::rastgeleDegisikliklerdenSonraTutarli()
{
    test::GeciciVeritabani t;
    Rastgele r(20261213);
    for (int tur = 0; tur < 8; ++tur) {
        Transaction tr(t.db());
        for (int i = 0; i < 150; ++i)
            rastgeleDegisiklik(t.db(), r);
        tr.commit();
        QVERIFY2(ozetlerTutarli(t.db()), qPrintable(QStringLiteral("after round %1").arg(tur)));
    }
    // The summaries were not trivially empty.
    QVERIFY(tekDeger(t.db(), "SELECT count(*) FROM ozet_hareket").toInt() > 10);
    QVERIFY(tekDeger(t.db(), "SELECT count(*) FROM ozet_siparis WHERE Gun = ''").toInt() == 1);
    // Days the months cannot place, and every suffix index, were there.
    QVERIFY(tekDeger(t.db(), "SELECT count(*) FROM ozet_islem_ay WHERE Ay = '?'").toInt() > 0);
    QVERIFY(tekDeger(t.db(), "SELECT count(*) FROM ozet_masraf WHERE Gun = '?'").toInt() > 0);
    for (const char *sonek : {"sonek_musteri_ad", "sonek_musteri_tel", "sonek_telefon", "parca_musteri_tel"})
        QVERIFY(tekDeger(t.db(), QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromUtf8(sonek))).toInt() > 10);

    // Whole tables emptied: nothing is left behind in the summaries.
    for (const char *tablo : {"uretim_hizmet", "uretim_hizmette_islemler", "cariHareketleri", "Finans", "MasrafGiderler", "Musteriler"})
        calistir(t.db(), QStringLiteral("DELETE FROM \"%1\"").arg(QString::fromUtf8(tablo)));
    for (const char *ozet : {"ozet_siparis", "ozet_ad", "ozet_telefon", "ozet_islem", "ozet_hareket", "ozet_finans", "ozet_musteri",
                             "ozet_islem_ay", "ozet_hareket_ay", "ozet_finans_ay", "ozet_masraf", "ozet_masraf_ay", "ozet_cari",
                             "sonek_musteri_ad", "sonek_musteri_tel", "sonek_telefon", "parca_musteri_tel"})
        QCOMPARE(tekDeger(t.db(), QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromUtf8(ozet))).toInt(), 0);
}

void TestOzet::geriAlinanIslemOzetiDegistirmez()
{
    test::GeciciVeritabani t;
    calistir(t.db(), "INSERT INTO uretim_hizmet (Tarih, Tutar, indirim, ParaAlindi) VALUES ('2026-03-01 00:00:00', 1000000, 0, 0)");
    const auto once = satirlar(t.db(), "SELECT * FROM ozet_siparis");
    {
        Transaction tr(t.db());
        calistir(t.db(), "INSERT INTO uretim_hizmet (Tarih, Tutar, indirim, ParaAlindi) VALUES ('2026-03-01 00:00:00', 5, 0, 1)");
        calistir(t.db(), "UPDATE uretim_hizmet SET ParaAlindi = 1");
        // no commit: the order and its summary share go together
    }
    QCOMPARE(satirlar(t.db(), "SELECT * FROM ozet_siparis"), once);
    QVERIFY(ozetlerTutarli(t.db()));
}

void TestOzet::eskiSurumYukseltilinceOzetlerDolar()
{
    // A file of the first schema version, with rows, as an earlier program left it.
    QTemporaryDir d;
    const QString yol = d.filePath("eski.db");
    QVERIFY(test::ilkSurumDosyasi(
        yol, {"INSERT INTO uretim_hizmet (Tarih, Tutar, indirim, ParaAlindi) VALUES "
              "('2026-03-01 00:00:00', 1000000, 10000, 0), ('2026-03-01 00:00:00', 500000, 0, 1), "
              "('2026-03-02 00:00:00', 250000, 0, 0)",
              "INSERT INTO cariHareketleri (Tarih, DetayliTarih, MusteriNo, MusteriAdi, islemTipi, Alacak, Borc, "
              "HizmetTutar) VALUES ('2026-03-01 00:00:00', '2026-03-01 10:00:00', '1', 'A', 'Nakit', 300000, 0, 0), "
              "('2026-03-01 00:00:00', '2026-03-01 11:00:00', '1', 'A', 'Nakit', 0, 0, 1000000)"}));


    QString err;
    auto vt = Veritabani::ac(yol, &err);
    QVERIFY2(vt, qPrintable(err));
    QCOMPARE(vt->semaSurumu(), sema::SurumNo);
    QVERIFY(ozetlerTutarli(vt->db()));
    const auto s = analiz::siparisler(vt->db(), {QDate(2026, 3, 1), QDate(2026, 3, 1)});
    QCOMPARE(s.fisSayisi, 2);
    QCOMPARE(s.tutar, Money::fromRaw(1500000));
    QCOMPARE(analiz::hareketler(vt->db(), {QDate(2026, 3, 1), QDate(2026, 3, 2)}).tahsilat.nakit, Money::fromRaw(300000));
    for (const char *ix : {"ix_cariHareketleri_MusteriAdi", "ix_cariHareketleri_MusteriNo"})
        QCOMPARE(tekDeger(vt->db(), "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?",
                          {QString::fromUtf8(ix)}).toInt(), 1);
    // Writes after the upgrade keep the summaries up.
    calistir(vt->db(), "DELETE FROM uretim_hizmet WHERE Tarih = '2026-03-02 00:00:00'");
    QVERIFY(ozetlerTutarli(vt->db()));
}

void TestOzet::enCokMusteriHerAraliktaAyni()
{
    // The league of customers is read by date for short periods and by name for long ones;
    // both must give what a plain grouping gives.
    test::GeciciVeritabani t;
    Rastgele r(7);
    {
        Transaction tr(t.db());
        for (int i = 0; i < 600; ++i) {
            const QString an = QStringLiteral("2026-03-%1 %2:%3:00")
                                   .arg(r.say(1, 20), 2, 10, QLatin1Char('0'))
                                   .arg(r.say(0, 23), 2, 10, QLatin1Char('0'))
                                   .arg(r.say(0, 59), 2, 10, QLatin1Char('0'));
            satisHareketi(t.db(), an, QStringLiteral("MÜŞTERİ %1").arg(r.say(1, 40)), qlonglong(r.say(0, 50)) * 10000);
        }
        tr.commit();
    }
    const QList<analiz::Aralik> araliklar{{QDate(2026, 3, 5), QDate(2026, 3, 5)},
                                          {QDate(2026, 3, 1), QDate(2026, 3, 3)},
                                          {QDate(2026, 3, 1), QDate(2026, 3, 20)},
                                          {QDate(2020, 1, 1), QDate(2026, 12, 31)},
                                          {QDate(2025, 1, 1), QDate(2025, 1, 31)}};
    for (const auto &a : araliklar) {
        const QList<analiz::MusteriTutari> beklenen = duzLig(t.db(), a, 5);
        // Grouped at once as a short period, and through the summaries' walks.
        QCOMPARE(analiz::enCokMusteri(t.db(), a), beklenen);
        QCOMPARE(analiz::enCokMusteri(t.db(), a, 5, 0), beklenen);
    }
}

void TestOzet::birGununLigiOzettenOkunur()
{
    // One day's league is read off the daily league; with NULL names and amounts, negative
    // amounts, ties and moments at the day's edges it must give the plain grouping of the
    // day's moments, and a moment that cannot be placed in a day sends it back to the grouping.
    test::GeciciVeritabani t;
    Rastgele r(23);
    auto ekle = [&](const QString &an, const QVariant &ad, const QVariant &tutar) { satisHareketi(t.db(), an, ad, tutar); };
    {
        Transaction tr(t.db());
        for (int i = 0; i < 500; ++i) {
            const int k = r.say(1, 14);
            const QVariant ad = k == 14 ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QStringLiteral("MÜŞTERİ %1").arg(k));
            const QVariant tutar = k == 13 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(qlonglong(r.say(-2, 30)) * 10000);
            ekle(QStringLiteral("2026-04-0%1 %2:%3:00").arg(r.say(1, 4)).arg(r.say(0, 23), 2, 10, QLatin1Char('0')).arg(r.say(0, 59), 2, 10, QLatin1Char('0')),
                 ad, tutar);
        }
        ekle("2026-04-02 00:00:00", "GECE", 70000);
        ekle("2026-04-02 23:59:59", "GECE", 70000);
        tr.commit();
    }
    auto duz = [&](const QDate &g, int adet) { return duzLig(t.db(), {g, g}, adet); };
    auto farkli = [&] {
        for (int gun = 1; gun <= 5; ++gun)
            for (int adet : {1, 5, 20})
                if (analiz::enCokMusteri(t.db(), {QDate(2026, 4, gun), QDate(2026, 4, gun)}, adet) != duz(QDate(2026, 4, gun), adet))
                    return QStringLiteral("gün %1, %2 kişi").arg(gun).arg(adet);
        return QString();
    };
    QCOMPARE(farkli(), QString());
    const analiz::Aralik ikisi{QDate(2026, 4, 2), QDate(2026, 4, 2)};
    QCOMPARE(analiz::enCokMusteri(t.db(), ikisi, 20).size(), 15);
    // It reads the summary: a share changed behind the triggers' back shows in the result.
    calistir(t.db(), "UPDATE ozet_musteri_gun SET Ciro = Ciro + 1000000000 WHERE Gun = '2026-04-02' AND Ad = 'GECE'");
    QCOMPARE(analiz::enCokMusteri(t.db(), ikisi, 1).value(0).ad, QStringLiteral("GECE"));
    // A moment without its time falls in the day before's range for the plain grouping: the
    // summary cannot place it, and the day is grouped again.
    ekle("2026-04-03", "SAATSİZ", 50000000);
    QCOMPARE(analiz::enCokMusteri(t.db(), ikisi, 1), duz(ikisi.bas, 1));
    QCOMPARE(analiz::enCokMusteri(t.db(), ikisi, 1).value(0).ad, QStringLiteral("SAATSİZ"));
    QCOMPARE(farkli(), QString());
}

void TestOzet::fisNoAramasiHerDeseneTamOkur()
{
    // The receipt-number search narrows by ranges of the number index or by its trigram index;
    // whatever is typed, it must find exactly the orders a LIKE over every order finds, in the
    // list's order, after numbers are changed and orders go.
    test::GeciciVeritabani t;
    Rastgele r(99);
    {
        Transaction tr(t.db());
        for (int i = 0; i < 800; ++i)
            calistir(t.db(), "INSERT INTO uretim_hizmet (HizmetNo, Tutar, ParaAlindi) VALUES (?, ?, ?) ON CONFLICT DO NOTHING",
                     {r.say(1, 200000), qlonglong(r.say(1, 100)) * 10000, r.say(0, 1)});
        calistir(t.db(), "INSERT INTO uretim_hizmet (HizmetNo, Tutar, ParaAlindi) VALUES (NULL, 10000, 0)");
        tr.commit();
    }
    calistir(t.db(), "UPDATE uretim_hizmet SET HizmetNo = HizmetNo + 500000 WHERE islemID % 7 = 0");
    calistir(t.db(), "UPDATE uretim_hizmet SET HizmetNo = NULL WHERE islemID % 31 = 0");
    calistir(t.db(), "DELETE FROM uretim_hizmet WHERE islemID % 5 = 0");
    // Numbers an older program or a hand may have left: negative, a fraction, text.  The ranges
    // of whole numbers cannot find these; their own index must.  The server's column takes
    // whole numbers only (and its search is the trigram index alone).
    const bool sunucuda = lehce::sunucu(t.db());
    const QList<QVariant> tuhaflar = sunucuda ? QList<QVariant>{QVariant(-150012), QVariant(-7)}
                                              : QList<QVariant>{QVariant(-150012), QVariant(5001.5), QVariant(QStringLiteral("x150012y")),
                                                                QVariant(-7), QVariant(QStringLiteral("0150"))};
    for (const QVariant &v : tuhaflar)
        calistir(t.db(), "INSERT INTO uretim_hizmet (HizmetNo, Tutar, ParaAlindi) VALUES (?, 10000, 1)", {v});
    const QString tamNo = tekDeger(t.db(), sunucuda ? "SELECT HizmetNo FROM uretim_hizmet WHERE HizmetNo > 600000 "
                                                      "ORDER BY islemID LIMIT 1"
                                                    : "SELECT HizmetNo FROM uretim_hizmet WHERE HizmetNo > 600000 AND "
                                                      "typeof(HizmetNo) = 'integer' ORDER BY islemID LIMIT 1").toString();
    QCOMPARE(tamNo.size(), 6);

    gecmis::GecmisModeli m(t.db());
    const QStringList desenler{"123", "12", "1", "50", "5001", "%", "1%3", "12%345", "999", "0000", "1_2", "a\"b", "abc", "",
                               tamNo, tamNo.left(5), tamNo.mid(1), tamNo.mid(2, 3), "150012", "50012", "7", "0", "00",
                               "0150", "1234567", "00000000000000000000"};
    for (const QString &d : desenler) {
        Sorgu s(t.db(), "SELECT islemID FROM uretim_hizmet NOT INDEXED WHERE CAST(HizmetNo AS TEXT) LIKE ? ESCAPE '\\' "
                        "ORDER BY HizmetNo");
        s.bind(likeIcerir(d)).exec();
        QList<qint64> beklenen, bulunan;
        while (s.next())
            beklenen << s.value(0).toLongLong();
        m.goster(gecmis::Arama::fisNo(d));
        while (m.canFetchMore())
            m.fetchMore();
        for (int i = 0; i < m.rowCount(); ++i)
            bulunan << m.islemID(i);
        QVERIFY2(bulunan == beklenen, qPrintable(d));
        // A number typed whole, or nearly, goes through ranges of the number index.
        if (!sunucuda && (d == tamNo || d == "50012" || d == "1234567"))
            QVERIFY2(!m.sorguMetni().contains("ara_fisno"), qPrintable(d));
        if (!sunucuda && (d == tamNo || d == "50012"))
            QVERIFY2(m.sorguMetni().contains("HizmetNo >= ?"), qPrintable(d));
        if (d == "150012" || (!sunucuda && d == "5001"))
            QVERIFY2(!beklenen.isEmpty(), qPrintable(d));

        Sorgu q(t.db(), "SELECT count(*), coalesce(sum(CASE WHEN ParaAlindi = 0 THEN Tutar END), 0), "
                        "coalesce(sum(CASE WHEN ParaAlindi = 1 THEN Tutar END), 0) FROM uretim_hizmet "
                        "WHERE CAST(HizmetNo AS TEXT) LIKE ? ESCAPE '\\'");
        q.bind(likeIcerir(d)).exec();
        QVERIFY(q.next());
        const auto o = gecmis::ozet(t.db(), gecmis::Arama::fisNo(d), std::nullopt);
        QCOMPARE(o.fisSayisi, q.value(0).toLongLong());
        QCOMPARE(o.odenmeyen, Money::fromRaw(q.value(1).toLongLong()));
        QCOMPARE(o.odenen, Money::fromRaw(q.value(2).toLongLong()));
        if (d == "123")
            QVERIFY(o.fisSayisi > 0);
    }
}

void TestOzet::tumZamanlarLigOzetindenOkunur()
{
    // "Tüm Zamanlar" reads the league summary when the movements of its range are exactly
    // those the summary sums; with NULL names and amounts, ties, and movements before the
    // summary's first day or after the range, it must still give the plain grouping.
    test::GeciciVeritabani t;
    Rastgele r(11);
    auto ekle = [&](const QVariant &an, const QVariant &ad, const QVariant &tutar) { satisHareketi(t.db(), an, ad, tutar); };
    {
        Transaction tr(t.db());
        for (int i = 0; i < 400; ++i) {
            const int k = r.say(1, 12);
            // Three customers far heavier than the rest, as in a real shop: a year's league
            // is then settled after a few names.
            ekle(QStringLiteral("202%1-0%2-1%3 10:00:00").arg(r.say(0, 6)).arg(r.say(1, 9)).arg(r.say(0, 9)),
                 k == 12 ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QStringLiteral("MÜŞTERİ %1").arg(k)),
                 qlonglong(r.say(0, 3)) * (k <= 3 ? 1000000 : 10000));
        }
        ekle("2026-01-02 10:00:00", "TUTARSIZ", QVariant(QMetaType(QMetaType::LongLong)));
        ekle("2026-01-02 10:00:00", "", 0);
        tr.commit();
    }
    const analiz::Aralik tum{ozet::LigBaslangici, QDate(2026, 12, 31)};
    auto duz = [&](const analiz::Aralik &a, int adet) { return duzLig(t.db(), a, adet); };
    // The first range and count whose league differs from the plain grouping, or "".
    auto farkli = [&](const char *durum) -> QString {
        for (const analiz::Aralik &a : {tum, analiz::Aralik{QDate(2015, 1, 1), QDate(2026, 12, 31)},
                                        analiz::Aralik{QDate(2020, 1, 1), QDate(2026, 6, 30)},
                                        analiz::Aralik{QDate(2023, 1, 1), QDate(2023, 12, 31)},
                                        analiz::Aralik{QDate(2021, 6, 15), QDate(2022, 6, 14)},
                                        analiz::Aralik{QDate(2024, 2, 11), QDate(2024, 2, 11)}})
            for (int adet : {3, 5, 20})
                for (qint64 kisa : {analiz::KisaDonem, qint64(0)})
                    if (analiz::enCokMusteri(t.db(), a, adet, kisa) != duz(a, adet))
                        return QStringLiteral("%1 %2 %3 %4").arg(QString::fromUtf8(durum), a.bas.toString(Qt::ISODate)).arg(adet).arg(kisa);
        return {};
    };
    QCOMPARE(farkli("ilk"), QString());
    // It reads the summary: a share changed behind the triggers' back shows in the result.
    calistir(t.db(), "UPDATE ozet_musteri SET Ciro = Ciro + 1000000000 WHERE Donem = 'S' AND Ad = 'MÜŞTERİ 3'");
    QCOMPARE(analiz::enCokMusteri(t.db(), tum, 1).value(0).ad, QStringLiteral("MÜŞTERİ 3"));
    calistir(t.db(), "UPDATE ozet_musteri SET Ciro = Ciro - 1000000000 WHERE Donem = 'S' AND Ad = 'MÜŞTERİ 3'");
    // Movements the summary keeps apart, or after the range: still the plain grouping.
    ekle("2019-06-01 10:00:00", "ESKİ", 990000);
    QCOMPARE(farkli("eski"), QString());
    ekle("2027-01-05 10:00:00", "GELECEK", 990000);
    QCOMPARE(farkli("gelecek"), QString());
    calistir(t.db(), "DELETE FROM cariHareketleri WHERE MusteriAdi IN ('ESKİ', 'GELECEK')");
    ekle(QVariant(QMetaType(QMetaType::QString)), "TARİHSİZ", 990000);
    QCOMPARE(farkli("tarihsiz"), QString());
    // A negative amount: the sums since the first day no longer bound a period's sum.
    ekle("2023-05-05 10:00:00", "MÜŞTERİ 1", -900000000);
    QCOMPARE(farkli("eksi"), QString());
    QVERIFY(ozetlerTutarli(t.db()));
}

namespace {
// Every row of a list, read to its end, through the list's own field access (on the server
// the rows are the model's, not a statement's).
template <class Model>
QList<QVariantList> modelSatirlari(Model &m, const QStringList &alanlar)
{
    while (m.canFetchMore())
        m.fetchMore();
    QList<QVariantList> out;
    for (int i = 0; i < m.rowCount(); ++i) {
        QVariantList r;
        for (const QString &a : alanlar)
            r << m.alan(i, a);
        out << r;
    }
    return out;
}
} // namespace

void TestOzet::musteriAramalariDuzSorguylaAyni()
{
    // The customer list's name and telephone searches go through trigram indexes kept by
    // triggers; whatever is typed, they must list exactly what the plain LIKE over every
    // customer lists, in its order, after names and numbers change and customers go.
    test::GeciciVeritabani t;
    static const char *adlar[] = {"ALİ YILMAZ", "ali yılmaz", "IŞIK ÇAĞLAR", "ışık çağlar", "Işıl Şen", "STRASSE", "straße",
                                  "ﬁliz öz", "FİLİZ ÖZ", "Ayşe Gül", "AYŞE GÜL", "x\"y", "100% PAMUK", "A_B", "Øre", "xaǰ", ""};
    Rastgele r(5);
    {
        Transaction tr(t.db());
        for (int i = 0; i < 600; ++i) {
            const int a = r.say(0, int(std::size(adlar)));
            calistir(t.db(), "INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi) VALUES (?, ?)",
                     {a == int(std::size(adlar)) ? QVariant(QMetaType(QMetaType::QString))
                                                 : QVariant(QStringLiteral("%1 %2").arg(QString::fromUtf8(adlar[a])).arg(r.say(1, 30))),
                      r.say(0, 20) == 0 ? QVariant(QMetaType(QMetaType::QString))
                                        : QVariant(QStringLiteral("05%1").arg(r.say(0, 99999999), 9, 10, QLatin1Char('0')))});
        }
        tr.commit();
    }
    calistir(t.db(), "UPDATE Musteriler SET AdiSoyadi = 'DEĞİŞTİ ' || MusteriNo WHERE MusteriNo % 7 = 0");
    calistir(t.db(), "UPDATE Musteriler SET TelefonNumarasi = '0999' || MusteriNo WHERE MusteriNo % 11 = 0");
    calistir(t.db(), "DELETE FROM Musteriler WHERE MusteriNo % 13 = 0");

    const QStringList alanlar{"MusteriNo", "AdiSoyadi", "TelefonNumarasi"};
    musteriler::MusteriListesi m(t.db(), musteriler::MusteriListesi::Gorunum::CariListesi);
    const QStringList adDesenleri{"ALİ", "ali", "yıl", "YIL", "IŞIK", "ışık", "ışıl", "ŞEN", "SS", "STRASSE", "FİLİZ", "filiz",
                                  "Ö", "ÖZ ", "AYŞE GÜL", "ayşe%gül", "X\"Y", "100%", "A_B", "A%B", "ØRE", "XAJ", "DEĞİŞTİ 14",
                                  "ZZQXW", "%", "", "1", "Q", "QZ", "Ç", "ÇA", "ş", "I", "ı", "i", "İ", "S", "ß", "J", "Ø", "_",
                                  "%Ö%", "Ö%Z", "ZQ%A", "Ğ"};
    for (const QString &d : adDesenleri) {
        Sorgu q(t.db(), "SELECT MusteriNo, AdiSoyadi, TelefonNumarasi FROM Musteriler NOT INDEXED "
                        "WHERE TR_BUYUK(AdiSoyadi) LIKE ? ESCAPE '\\' ORDER BY AdiSoyadi, MusteriNo");
        q.bind(likeIcerir(TurkceBuyukHarf(d))).exec();
        QList<QVariantList> beklenen;
        while (q.next())
            beklenen << QVariantList{q.value(0), q.value(1), q.value(2)};
        m.adIle(d);
        QVERIFY2(modelSatirlari(m, alanlar) == beklenen, qPrintable(d));
        // Found through SQLite's trigram table of the distinct names (the server's trigram index
        // is on the column itself).
        if (!test::sunucuTesti() && (d == "ZZQXW" || d == "IŞIK" || d == "AYŞE GÜL" || d == "ayşe%gül"))
            QVERIFY2(m.sorguMetni().contains("ara_musteri_adlari"), qPrintable(d));
        if (!test::sunucuTesti() && (d == "QZ" || d == "Ç" || d == "ı"))
            QVERIFY2(m.sorguMetni().contains("sonek_musteri_ad"), qPrintable(d));
        // A name nobody (or few) carry is narrowed through the indexes on both engines, instead
        // of testing every name in turn.
        if (d == "ZZQXW" || d == "DEĞİŞTİ 14" || d == "Q")
            QVERIFY2(musteriler::adDaraltmasi(t.db(), TurkceBuyukHarf(d)), qPrintable(d));
        // The customer list takes that narrowing on the server, whatever the key's length.
        if (test::sunucuTesti() && (d == "ZZQXW" || d == "DEĞİŞTİ 14" || d == "Q"))
            QVERIFY2(m.kaynak().contains(QLatin1String("ANY (ARRAY")), qPrintable(m.kaynak()));
        // The sale screen's name box (which upper-cases the whole way): its first two.
        Sorgu ilk(t.db(), "SELECT MusteriNo FROM Musteriler NOT INDEXED WHERE TR_BUYUK(AdiSoyadi) LIKE ? ESCAPE '\\' "
                          "ORDER BY AdiSoyadi, MusteriNo LIMIT 2");
        ilk.bind(likeIcerir(TurkceBuyukHarf(d).toUpper())).exec();
        QList<qint64> ilkBeklenen, ilkIki;
        while (ilk.next())
            ilkBeklenen << ilk.value(0).toLongLong();
        for (const auto &k : satiscari::adlaAra(t.db(), d, 2))
            ilkIki << k.no;
        QVERIFY2(ilkIki == ilkBeklenen, qPrintable(d));
        // What the name box needs to know: none, one (which), or several (any two of them).
        Sorgu hepsi(t.db(), "SELECT MusteriNo FROM Musteriler NOT INDEXED WHERE TR_BUYUK(AdiSoyadi) LIKE ? ESCAPE '\\'");
        hepsi.bind(likeIcerir(TurkceBuyukHarf(d).toUpper())).exec();
        QSet<qint64> uyanlar;
        while (hepsi.next())
            uyanlar << hepsi.value(0).toLongLong();
        const auto iki = satiscari::adlaIlkIki(t.db(), d);
        QVERIFY2(iki.size() == std::min<qsizetype>(uyanlar.size(), 2), qPrintable(d));
        for (const auto &k : iki)
            QVERIFY2(uyanlar.contains(k.no), qPrintable(d));
        if (iki.size() == 2)
            QVERIFY(iki[0].no != iki[1].no);
        if (d == "ALİ" || d == "ışık" || d == "SS" || d == "FİLİZ" || d == "XAJ")
            QVERIFY2(!beklenen.isEmpty(), qPrintable(d));
    }
    const QStringList telDesenleri{"05", "053", "0999", "12345", "5%9", "0_5", "99914", "00000000000000", "", "abc", "5", "9%1",
                                   "0_", "_"};
    for (const QString &d : telDesenleri)
        for (bool telefonaGore : {false, true}) {
            Sorgu q(t.db(), QStringLiteral("SELECT MusteriNo, AdiSoyadi, TelefonNumarasi FROM Musteriler NOT INDEXED "
                                           "WHERE TelefonNumarasi LIKE ? ESCAPE '\\' ORDER BY %1, MusteriNo")
                                .arg(telefonaGore ? "TelefonNumarasi" : "AdiSoyadi"));
            q.bind(likeIcerir(d)).exec();
            QList<QVariantList> beklenen;
            while (q.next())
                beklenen << QVariantList{q.value(0), q.value(1), q.value(2)};
            m.telefonIle(d, telefonaGore);
            QVERIFY2(modelSatirlari(m, alanlar) == beklenen, qPrintable(d));
            // In name order through the suffixes; in number order through the pieces (the
            // statement looked at on SQLite only: the server's list model keeps none).
            if (!test::sunucuTesti() && (d == "99914" || d == "00000000000000"))
                QVERIFY(m.sorguMetni().contains(telefonaGore ? "parca_musteri_tel" : "sonek_musteri_tel"));
        }
}

void TestOzet::telefonNumaraSirasindaDuzSorguylaAyni()
{
    // The telephone search in number order reads the pieces' table in number order (or, when
    // every run of a long piece is held by very many numbers, the suffix index); in name order,
    // past a few hundred matches, the customers holding a run of four digits in name order.
    // Whatever is typed it must list exactly what the plain LIKE over every customer lists, in
    // either order, also after numbers are changed, emptied, set, moved to another customer
    // number and deleted, and names changed.  Most numbers share a block ("05445..."), so that
    // a long piece has hundreds of matches too; some names are missing or empty.
    test::GeciciVeritabani t;
    Rastgele r(23);
    static const char *ozel[] = {"", "5", "44", "0544 512 34 56", "05%44", "05_44", "0544\\1", "İ0544", "٠٥٤٤0544",
                                 "abc0544", "ABC", "0544054405440544054405440544", "905445", "x"};
    auto numara = [&]() -> QVariant {
        const int tur = r.say(0, 19);
        if (tur == 0)
            return QVariant(QMetaType(QMetaType::QString));
        if (tur == 1)
            return QString::fromUtf8(ozel[r.say(0, int(std::size(ozel)) - 1)]);
        static const char *bloklar[] = {"0532", "0505", "0212", "0544"};
        if (tur <= 7)
            return QStringLiteral("%1%2").arg(QString::fromUtf8(bloklar[r.say(0, 3)])).arg(r.say(0, 9999999), 7, 10, QLatin1Char('0'));
        return QStringLiteral("05445%1").arg(r.say(0, 999999), 6, 10, QLatin1Char('0'));
    };
    {
        Transaction tr(t.db());
        for (int i = 0; i < 1200; ++i)
            calistir(t.db(), "INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi) VALUES (?, ?)",
                     {i % 23 == 0   ? QVariant(QMetaType(QMetaType::QString))
                      : i % 29 == 0 ? QVariant(QString())
                                    : QVariant(QStringLiteral("M %1").arg(r.say(0, 50))),
                      numara()});
        tr.commit();
    }
    const QString birNumara = tekDeger(t.db(), "SELECT TelefonNumarasi FROM Musteriler WHERE TelefonNumarasi LIKE '05445%' LIMIT 1").toString();
    const QStringList desenler{"0", "05", "054", "0544", "05445", "054451", birNumara, birNumara.left(9), "44", "4", "%", "",
                               "5%4", "05_4", "0544%12", "%0544", "0544 5", "\\", "_", "ab", "AB", "0544054405", "٠٥٤٤",
                               "İ0", "99999999", "x", "0212", "12"};
    const QStringList alanlar{"MusteriNo", "AdiSoyadi", "TelefonNumarasi"};
    musteriler::MusteriListesi m(t.db(), musteriler::MusteriListesi::Gorunum::CariListesi);
    const auto ayni = [&](const QString &d, bool telefonaGore = true) {
        Sorgu q(t.db(), QStringLiteral("SELECT MusteriNo, AdiSoyadi, TelefonNumarasi FROM Musteriler NOT INDEXED "
                                       "WHERE TelefonNumarasi LIKE ? ESCAPE '\\' ORDER BY %1, MusteriNo")
                            .arg(telefonaGore ? "TelefonNumarasi" : "AdiSoyadi"));
        q.bind(likeIcerir(d)).exec();
        QList<QVariantList> beklenen;
        while (q.next())
            beklenen << QVariantList{q.value(0), q.value(1), q.value(2)};
        m.telefonIle(d, telefonaGore);
        const auto bulunan = modelSatirlari(m, alanlar);
        if (bulunan != beklenen) {
            qWarning() << d << "found" << bulunan.size() << "rows, the plain query" << beklenen.size();
            for (int i = 0; i < std::min(bulunan.size(), beklenen.size()); ++i)
                if (bulunan[i] != beklenen[i]) {
                    qWarning() << "first difference:" << bulunan[i] << beklenen[i];
                    break;
                }
        }
        return bulunan == beklenen;
    };
    for (const QString &d : desenler)
        for (bool telefonaGore : {true, false})
            QVERIFY2(ayni(d, telefonaGore), qPrintable(d));
    // Short pieces, a long one of hundreds of matches and one of a single match, all
    // through the pieces' table (the statement looked at on SQLite only: the server's list
    // model keeps none).
    QVERIFY(tekDeger(t.db(), "SELECT count(*) FROM Musteriler WHERE TelefonNumarasi LIKE '%05445%'").toInt() > 500);
    if (!test::sunucuTesti()) {
        for (const QString &d : {QStringLiteral("0"), QStringLiteral("0544"), QStringLiteral("05445"), QStringLiteral("5%4"), birNumara}) {
            m.telefonIle(d, true);
            QVERIFY2(m.sorguMetni().contains("parca_musteri_tel"), qPrintable(d));
        }
        // In name order, four digits or more that hundreds of customers hold through the
        // name-ordered runs; a single number through the suffixes, sorted.
        for (const QString &d : {QStringLiteral("0544"), QStringLiteral("05445"), QStringLiteral("0544%12")}) {
            m.telefonIle(d, false);
            QVERIFY2(m.sorguMetni().contains("parca_musteri_tel_ad"), qPrintable(d));
        }
        m.telefonIle(birNumara, false);
        QVERIFY(m.sorguMetni().contains("sonek_musteri_tel"));
    }
    QVERIFY(ozetlerTutarli(t.db()));

    // Numbers changed (to another, to none, to empty), customers renumbered, deleted, added.
    calistir(t.db(), "UPDATE Musteriler SET TelefonNumarasi = '0544' || MusteriNo WHERE MusteriNo % 7 = 0");
    calistir(t.db(), "UPDATE Musteriler SET TelefonNumarasi = NULL WHERE MusteriNo % 11 = 0");
    calistir(t.db(), "UPDATE Musteriler SET TelefonNumarasi = '' WHERE MusteriNo % 13 = 0");
    calistir(t.db(), "UPDATE Musteriler SET TelefonNumarasi = '05445000001' WHERE MusteriNo % 17 = 0");
    calistir(t.db(), "UPDATE Musteriler SET MusteriNo = MusteriNo + 100000 WHERE MusteriNo % 19 = 0");
    calistir(t.db(), "UPDATE Musteriler SET AdiSoyadi = 'YENİ' WHERE MusteriNo % 3 = 0");
    calistir(t.db(), "DELETE FROM Musteriler WHERE MusteriNo % 5 = 0");
    {
        Transaction tr(t.db());
        for (int i = 0; i < 200; ++i)
            calistir(t.db(), "INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi) VALUES (?, ?)", {QStringLiteral("EK %1").arg(i), numara()});
        tr.commit();
    }
    calistir(t.db(), "UPDATE Musteriler SET AdiSoyadi = NULL WHERE MusteriNo % 31 = 0");
    for (const QString &d : desenler + QStringList{"05445000001", "0544%7"})
        for (bool telefonaGore : {true, false})
            QVERIFY2(ayni(d, telefonaGore), qPrintable(d));
    QVERIFY(ozetlerTutarli(t.db()));
    calistir(t.db(), "DELETE FROM Musteriler");
    QCOMPARE(tekDeger(t.db(), "SELECT count(*) FROM parca_musteri_tel").toInt(), 0);
    QCOMPARE(tekDeger(t.db(), "SELECT count(*) FROM parca_musteri_tel_ad").toInt(), 0);
}

void TestOzet::cokEslesenAdAramasiAdlardanYurur()
{
    // A name piece that thousands of customers carry walks the distinct names in order and
    // reads each one's customers by index; the list must be the plain query's, in its order,
    // and the names and the customer count kept by triggers must stay those of the table
    // through inserts, renames (to a new name, a shared one, none) and deletions.
    test::GeciciVeritabani t;
    static const char *adlar[] = {"ALİ", "ali", "VELİ", "Ayşe", "AYŞE", "Işık", "MEHMET", ""};
    static const char *soyadlar[] = {"YILMAZ", "yılmaz", "KAYA", "Şahin", "ÇELİK", "ALİOĞLU"};
    Rastgele r(17);
    {
        Transaction tr(t.db());
        for (int i = 0; i < 3000; ++i)
            calistir(t.db(), "INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi) VALUES (?, ?)",
                     {r.say(0, 60) == 0 ? QVariant(QMetaType(QMetaType::QString))
                                        : QVariant(QStringLiteral("%1 %2 %3")
                                                       .arg(QString::fromUtf8(adlar[r.say(0, 7)]),
                                                            QString::fromUtf8(soyadlar[r.say(0, 5)]))
                                                       .arg(r.say(0, 3))),
                      QStringLiteral("05%1").arg(i, 9, 10, QLatin1Char('0'))});
        tr.commit();
    }
    // On SQLite the names are numbered too, and the numbers are the rows of their trigram index.
    const auto tutarli = [&t] {
        return satirlar(t.db(), "SELECT Ad, Adet FROM arama_musteri_adlari ORDER BY Ad")
                   == satirlar(t.db(), "SELECT AdiSoyadi, count(*) FROM Musteriler WHERE AdiSoyadi IS NOT NULL "
                                       "GROUP BY AdiSoyadi ORDER BY AdiSoyadi")
               && musteriler::musteriSayisi(t.db()) == tekDeger(t.db(), "SELECT count(*) FROM Musteriler").toLongLong()
               && (test::sunucuTesti()
                   || (satirlar(t.db(), "SELECT Ad FROM arama_ad_no ORDER BY Ad") == satirlar(t.db(), "SELECT Ad FROM arama_musteri_adlari ORDER BY Ad")
                       && satirlar(t.db(), "SELECT rowid FROM ara_musteri_adlari ORDER BY rowid")
                              == satirlar(t.db(), "SELECT No FROM arama_ad_no ORDER BY No")));
    };
    QVERIFY(tutarli());

    const QStringList alanlar{"MusteriNo", "AdiSoyadi", "TelefonNumarasi"};
    musteriler::MusteriListesi m(t.db(), musteriler::MusteriListesi::Gorunum::CariListesi);
    const auto ayni = [&](const QString &d, bool adlardan) {
        Sorgu q(t.db(), "SELECT MusteriNo, AdiSoyadi, TelefonNumarasi FROM Musteriler NOT INDEXED "
                        "WHERE TR_BUYUK(AdiSoyadi) LIKE ? ESCAPE '\\' ORDER BY AdiSoyadi, MusteriNo");
        q.bind(likeIcerir(TurkceBuyukHarf(d))).exec();
        QList<QVariantList> beklenen;
        while (q.next())
            beklenen << QVariantList{q.value(0), q.value(1), q.value(2)};
        m.adIle(d);
        if (modelSatirlari(m, alanlar) != beklenen)
            return false;
        // The statement is looked at on SQLite only: the server's list keeps none to look at.
        // A piece of three letters or more goes through the distinct names' trigram index.
        if (test::sunucuTesti())
            return true;
        const QString sql = m.sorguMetni();
        return adlardan ? sql.contains("arama_musteri_adlari")
                        : ozet::adEslesmesi(TurkceBuyukHarf(d)).isEmpty() || sql.contains("ara_musteri_adlari");
    };
    const QStringList desenler{"A", "AL", "ALİ", "ali", "İ", "YIL", "yıl", "I", "ı", "%", " ", "Ş", "ŞA", "A%I"};
    for (const QString &d : desenler)
        QVERIFY2(ayni(d, d == "A" || d == "%" || d == " "), qPrintable(d));

    calistir(t.db(), "UPDATE Musteriler SET AdiSoyadi = 'YENİ ' || MusteriNo WHERE MusteriNo % 7 = 0");
    calistir(t.db(), "UPDATE Musteriler SET AdiSoyadi = 'ALİ KAYA 1' WHERE MusteriNo % 11 = 0");
    calistir(t.db(), "UPDATE Musteriler SET AdiSoyadi = NULL WHERE MusteriNo % 13 = 0");
    calistir(t.db(), "DELETE FROM Musteriler WHERE MusteriNo % 5 = 0");
    calistir(t.db(), "DELETE FROM Musteriler WHERE AdiSoyadi = 'VELİ KAYA 2'");
    QVERIFY(tutarli());
    for (const QString &d : desenler + QStringList{"YENİ", "ALİ KAYA 1", "VELİ KAYA 2"})
        QVERIFY2(ayni(d, false), qPrintable(d));
    // A rolled-back import leaves both as they were.
    {
        Transaction tr(t.db());
        calistir(t.db(), "INSERT INTO Musteriler (AdiSoyadi) VALUES ('GERİ ALINAN')");
    }
    QVERIFY(tutarli());
    calistir(t.db(), "DELETE FROM Musteriler");
    QVERIFY(tutarli());
    QCOMPARE(tekDeger(t.db(), "SELECT count(*) FROM arama_musteri_adlari").toInt(), 0);
}

void TestOzet::aylarGunlerleAyniToplamlariVerir()
{
    // A period of whole months reads the monthly summaries and its edge days the daily ones;
    // whatever the range, the figures must be the plain sums over the source rows, also once
    // a row carries a day the months cannot place.
    test::GeciciVeritabani t;
    Rastgele r(31);
    auto an = [&]() -> QVariant {
        if (r.say(0, 30) == 0)
            return QVariant(QMetaType(QMetaType::QString));
        return QString(QDate(2025, 11, 15).addDays(r.say(0, 150)).toString("yyyy-MM-dd")
                       + QStringLiteral(" %1:00:00").arg(r.say(0, 23), 2, 10, QLatin1Char('0')));
    };
    auto doldur = [&](int n) {
        Transaction tr(t.db());
        for (int i = 0; i < n; ++i) {
            calistir(t.db(), "INSERT INTO uretim_hizmette_islemler (tarih, IslemAdi, miktar) VALUES (?, ?, ?)", {an(), r.islem(), r.tutar()});
            calistir(t.db(), "INSERT INTO cariHareketleri (Tarih, islemTipi, Alacak, Borc, HizmetTutar) VALUES (?, ?, ?, ?, ?)",
                     {an(), r.tip(), r.say(0, 1) ? QVariant(0) : r.tutar(), r.say(0, 1) ? QVariant(0) : r.tutar(), r.tutar()});
            calistir(t.db(), "INSERT INTO Finans (Tarih, islemTipi, TahsilatMiktari, OdemeMiktari, indirim) VALUES (?, ?, ?, ?, ?)",
                     {an(), r.tip(), r.tutar(), r.say(0, 3) ? QVariant(0) : r.tutar(), r.tutar()});
            calistir(t.db(), "INSERT INTO MasrafGiderler (Tarih, Miktar) VALUES (?, ?)",
                     {QString(an().toString().left(10) + QStringLiteral(" 00:00:00")), r.tutar()});
        }
        tr.commit();
    };
    doldur(400);
    const QList<analiz::Aralik> araliklar{{QDate(2025, 12, 1), QDate(2026, 2, 28)},  {QDate(2025, 11, 20), QDate(2026, 3, 10)},
                                          {QDate(2026, 1, 15), QDate(2026, 1, 20)},  {QDate(2025, 11, 15), QDate(2026, 4, 14)},
                                          {QDate(2026, 2, 1), QDate(2026, 2, 28)},   {QDate(2026, 2, 1), QDate(2026, 3, 1)},
                                          {QDate(2026, 1, 31), QDate(2026, 3, 1)},   {QDate(2020, 1, 1), QDate(2026, 12, 31)},
                                          {QDate(2026, 3, 5), QDate(2026, 3, 4)}};
    // The figures of a range summed from its single days (each read from the daily summaries
    // alone), and the plain grouping of the source rows for the operations and expenses.
    auto farkli = [&](const char *durum) -> QString {
        for (const analiz::Aralik &a : araliklar) {
            const QString neresi = QStringLiteral("%1 %2..%3").arg(QString::fromUtf8(durum), a.bas.toString(Qt::ISODate), a.bit.toString(Qt::ISODate));
            Sorgu q(t.db(), "SELECT coalesce(IslemAdi, '') AS ad, sum(coalesce(miktar, 0)) AS toplam FROM uretim_hizmette_islemler "
                            "WHERE tarih >= ? AND tarih < ? GROUP BY ad ORDER BY toplam DESC NULLS LAST, ad NULLS FIRST");
            q.bindAll({ozet::gun(a.bas), ozet::gunSonrasi(a.bit)}).exec();
            QList<analiz::IslemMiktari> islemler;
            while (q.next())
                islemler.append({q.value(0).toString(), Money::fromRaw(q.value(1).toLongLong())});
            if (analiz::enCokIslem(t.db(), a, 1000) != islemler)
                return neresi + " islem";
            const Money masraf = Money::fromRaw(tekDeger(t.db(), "SELECT coalesce(sum(Miktar), 0) FROM MasrafGiderler WHERE Tarih >= ? AND Tarih < ?",
                                                         {tarih::gun(a.bas), tarih::gunSonrasi(a.bit)}).toLongLong());
            if (masraflar::toplam(t.db(), {a.bas, a.bit}) != masraf)
                return neresi + " masraf";
            analiz::HareketOzeti h;
            analiz::FinansOzeti f;
            for (QDate g = a.bas; g <= a.bit && g <= QDate(2026, 4, 20); g = g.addDays(1)) {
                if (g < QDate(2025, 11, 10))
                    g = QDate(2025, 11, 10);
                const auto hg = analiz::hareketler(t.db(), {g, g});
                const auto fg = analiz::finans(t.db(), {g, g});
                for (auto [toplam, gun] : {std::pair{&h.tahsilat, &hg.tahsilat}, {&h.odeme, &hg.odeme}, {&f.tahsilat, &fg.tahsilat}}) {
                    toplam->nakit = toplam->nakit + gun->nakit;
                    toplam->kart = toplam->kart + gun->kart;
                    toplam->havaleEft = toplam->havaleEft + gun->havaleEft;
                    toplam->diger = toplam->diger + gun->diger;
                }
                h.ciro = h.ciro + hg.ciro;
                f.indirim = f.indirim + fg.indirim;
            }
            const auto ha = analiz::hareketler(t.db(), a);
            const auto fa = analiz::finans(t.db(), a);
            if (!(ha.tahsilat == h.tahsilat && ha.odeme == h.odeme && ha.ciro == h.ciro))
                return neresi + " hareket";
            if (!(fa.tahsilat == f.tahsilat && fa.indirim == f.indirim))
                return neresi + " finans";
        }
        return {};
    };
    QCOMPARE(farkli("ilk"), QString());
    // The whole months are read from the monthly summary: a share changed behind the
    // triggers' back shows in a range of months and not in one of days.
    const analiz::Aralik aylar{QDate(2025, 12, 1), QDate(2026, 2, 28)}, gunler{QDate(2026, 1, 15), QDate(2026, 1, 20)};
    const auto aylarOnce = analiz::enCokIslem(t.db(), aylar, 1000), gunlerOnce = analiz::enCokIslem(t.db(), gunler, 1000);
    calistir(t.db(), "UPDATE ozet_islem_ay SET Miktar = Miktar + 10000 WHERE Ay = '2026-01'");
    QVERIFY(analiz::enCokIslem(t.db(), aylar, 1000) != aylarOnce);
    QCOMPARE(analiz::enCokIslem(t.db(), gunler, 1000), gunlerOnce);
    calistir(t.db(), "UPDATE ozet_islem_ay SET Miktar = Miktar - 10000 WHERE Ay = '2026-01'");
    // Days the months cannot place: the periods read the days (and the expenses themselves).
    calistir(t.db(), "INSERT INTO uretim_hizmette_islemler (tarih, IslemAdi, miktar) VALUES ('2026-01', 'KIRMA', 990000)");
    calistir(t.db(), "INSERT INTO uretim_hizmette_islemler (tarih, IslemAdi, miktar) VALUES ('2026-02-00', 'ELEME', 880000)");
    calistir(t.db(), "INSERT INTO MasrafGiderler (Tarih, Miktar) VALUES ('2026-01-10', 770000)");
    QCOMPARE(farkli("yersiz"), QString());
    doldur(100);
    QCOMPARE(farkli("sonra"), QString());
    QVERIFY(ozetlerTutarli(t.db()));
}

void TestOzet::siparisTelefonAramasiHerDeseneTamOkur()
{
    // The history's telephone search narrows through the numbers' suffixes; whatever is
    // typed, it must find exactly the orders a LIKE over every order finds, after numbers
    // change and orders go.
    test::GeciciVeritabani t;
    Rastgele r(77);
    {
        Transaction tr(t.db());
        for (int i = 0; i < 700; ++i)
            calistir(t.db(), "INSERT INTO uretim_hizmet (MusteriTelefon, Tutar, ParaAlindi, VerilisTarihi) VALUES (?, ?, ?, '2026-03-01 10:00:00')",
                     {r.say(0, 25) == 0 ? QVariant(QMetaType(QMetaType::QString))
                                        : QVariant(QStringLiteral("05%1").arg(r.say(0, 300) * 7919 % 1000000000, 9, 10, QLatin1Char('0'))),
                      qlonglong(r.say(1, 100)) * 10000, r.say(0, 1)});
        tr.commit();
    }
    calistir(t.db(), "UPDATE uretim_hizmet SET MusteriTelefon = '0999' || islemID WHERE islemID % 9 = 0");
    calistir(t.db(), "UPDATE uretim_hizmet SET MusteriTelefon = 'Tel x%_' || islemID WHERE islemID % 17 = 0");
    calistir(t.db(), "DELETE FROM uretim_hizmet WHERE islemID % 5 = 0");
    QVERIFY(ozetlerTutarli(t.db()));

    gecmis::GecmisModeli m(t.db());
    const QStringList desenler{"05", "0999", "09991", "123", "5%9", "0_5", "x%", "X", "TEL", "%_", "_1", "", "7", "00000000000000000000"};
    for (const QString &d : desenler) {
        Sorgu q(t.db(), "SELECT count(*), coalesce(sum(CASE WHEN ParaAlindi = 0 THEN Tutar END), 0), "
                        "coalesce(sum(CASE WHEN ParaAlindi = 1 THEN Tutar END), 0) FROM uretim_hizmet NOT INDEXED "
                        "WHERE MusteriTelefon LIKE ? ESCAPE '\\'");
        q.bind(likeIcerir(d)).exec();
        QVERIFY(q.next());
        const auto o = gecmis::ozet(t.db(), gecmis::Arama::telefon(d));
        QCOMPARE(o.fisSayisi, q.value(0).toLongLong());
        QCOMPARE(o.odenmeyen, Money::fromRaw(q.value(1).toLongLong()));
        QCOMPARE(o.odenen, Money::fromRaw(q.value(2).toLongLong()));
        Sorgu s(t.db(), "SELECT islemID FROM uretim_hizmet NOT INDEXED WHERE MusteriTelefon LIKE ? ESCAPE '\\' "
                        "ORDER BY MusteriTelefon, islemID");
        s.bind(likeIcerir(d)).exec();
        QList<QVariantList> beklenen;
        while (s.next())
            beklenen << QVariantList{s.value(0).toLongLong()};
        m.goster(gecmis::Arama::telefon(d));
        while (m.canFetchMore())
            m.fetchMore();
        QList<QVariantList> bulunan;
        for (int i = 0; i < m.rowCount(); ++i)
            bulunan << QVariantList{m.islemID(i)};
        if (bulunan != beklenen)
            for (int i = 0; i < bulunan.size(); ++i)
                if (bulunan[i] != beklenen.value(i)) {
                    qWarning() << i << bulunan[i] << beklenen.value(i);
                    break;
                }
        QVERIFY2(bulunan == beklenen, qPrintable(d));
        if (d == "09991" && !test::sunucuTesti())
            QVERIFY(m.sorguMetni().contains("sonek_telefon"));
    }
}

void TestOzet::ekstreToplamlariDuzSorguylaAyni()
{
    // A statement's totals of every movement come from the customer's summary row; whatever was
    // written, changed or moved to another customer, they must be the plain sums, and a range
    // still sums its movements.
    test::GeciciVeritabani t;
    Rastgele r(5);
    auto duz = [&](qint64 no, const std::optional<cari::Aralik> &a) {
        QString sql = "SELECT count(*), coalesce(sum(Alacak), 0), coalesce(sum(Borc), 0), coalesce(sum(HizmetTutar), 0) "
                      "FROM cariHareketleri NOT INDEXED WHERE MusteriNo = ?";
        if (a)
            sql += " AND Tarih >= ? AND Tarih < ?";
        Sorgu q(t.db(), sql);
        q.bind(QString::number(no));
        if (a)
            q.bind(a->bas.toString("yyyy-MM-dd 00:00:00")).bind(a->bit.addDays(1).toString("yyyy-MM-dd 00:00:00"));
        q.exec();
        q.next();
        return QVariantList{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toLongLong()};
    };
    auto okunan = [&](qint64 no, const std::optional<cari::Aralik> &a) {
        const cari::Toplamlar x = cari::toplamlar(t.db(), no, a);
        return QVariantList{x.adet, x.alacak.raw(), x.borc.raw(), x.hizmet.raw()};
    };
    const QList<std::optional<cari::Aralik>> araliklar{std::nullopt, cari::Aralik{QDate(2026, 3, 2), QDate(2026, 3, 5)}};
    for (int tur = 0; tur < 4; ++tur) {
        {
            Transaction tr(t.db());
            for (int i = 0; i < 200; ++i)
                rastgeleDegisiklik(t.db(), r);
            tr.commit();
        }
        for (qint64 no = 0; no <= 5; ++no) // 5: a customer with no movement at all
            for (const auto &a : araliklar) {
                QCOMPARE(okunan(no, a), duz(no, a));
                QCOMPARE(cari::sayi(t.db(), no, a), duz(no, a).value(0).toLongLong());
            }
    }
    // The customers had movements to sum.
    qint64 hepsi = 0;
    for (qint64 no = 0; no <= 3; ++no)
        hepsi += duz(no, std::nullopt).value(0).toLongLong();
    QVERIFY(hepsi > 20);
}

void TestOzet::finansParcalariDuzSorguylaAyni()
{
    // The collections and payments report of a customer is read a part at a time, each part
    // after the last row of the one before: joined, the parts are the customer's rows in the
    // order written, whatever the size of the parts.
    test::GeciciVeritabani t;
    {
        Transaction tr(t.db());
        for (int i = 0; i < 90; ++i)
            calistir(t.db(), "INSERT INTO Finans (MusteriNo, Tarih, islemTipi, TahsilatMiktari) VALUES (?, ?, 'Nakit', ?)",
                     {i % 3, QStringLiteral("2026-03-%1 00:00:00").arg(1 + (89 - i) % 28, 2, 10, QLatin1Char('0')), qlonglong(i) * 10000});
        tr.commit();
    }
    for (qint64 no : {0, 1, 7}) {
        QList<qint64> beklenen;
        Sorgu q(t.db(), "SELECT FinansNo FROM Finans NOT INDEXED WHERE MusteriNo = ? ORDER BY FinansNo");
        q.bind(no).exec();
        while (q.next())
            beklenen << q.value(0).toLongLong();
        QCOMPARE(finans::musteriKayitSayisi(t.db(), no), qint64(beklenen.size()));
        for (int boy : {1, 7, 30, 100}) {
            QList<qint64> okunan;
            std::optional<qint64> son;
            for (;;) {
                const QList<finans::Kayit> p = finans::musteriKayitParcasi(t.db(), no, son, boy);
                QVERIFY(p.size() <= boy);
                for (const finans::Kayit &k : p)
                    okunan << k.FinansNo;
                if (p.size() < boy)
                    break;
                son = p.last().FinansNo;
            }
            QCOMPARE(okunan, beklenen);
        }
    }
}

QTEST_GUILESS_MAIN(TestOzet)
void TestOzet::aylikLigHerAraliktaAyni()
{
    // The top customers of a month or a year come from the monthly league, read month by
    // month from the largest sums down; whatever the range and the data (a few heavy names
    // or all alike, names or amounts missing, a negative amount, a moment no month can
    // hold), they must be what a plain grouping of the period gives.
    struct Durum {
        const char *ad;
        int agir;      // how many heavy names (0: all alike)
        bool eksi;     // one negative amount
        bool yersiz;   // one moment before its month's first day
        bool saatsiz;  // now and then a day without its time (no day holds it in the daily league)
    };
    const Durum durumlar[] = {{"five heavy", 5, false, false, true}, {"all alike", 0, false, false, true},
                              {"two heavy", 2, false, false, true},  {"negative", 5, true, false, true},
                              {"unplaced", 5, false, true, true},    {"five heavy, timed", 5, false, false, false},
                              {"all alike, timed", 0, false, false, false}};
    const QList<analiz::Aralik> araliklar{{QDate(2026, 3, 1), QDate(2026, 3, 13)},  // "Bu Ay"
                                          {QDate(2025, 3, 14), QDate(2026, 3, 13)}, // one year up to today
                                          {QDate(2025, 1, 1), QDate(2025, 12, 31)}, // whole months
                                          {QDate(2025, 6, 15), QDate(2025, 6, 15)}, // one day
                                          {QDate(2025, 2, 27), QDate(2025, 4, 2)},  // across month ends
                                          {QDate(2024, 1, 1), QDate(2024, 2, 1)},   // before any movement
                                          {QDate(2025, 5, 1), QDate(2025, 5, 31)}};
    for (const Durum &du : durumlar) {
        test::GeciciVeritabani t;
        Rastgele r(11);
        {
            Transaction tr(t.db());
            for (int i = 0; i < 1500; ++i) {
                const QDate g = QDate(2025, 1, 1).addDays(r.say(0, 436)); // to 2026-03-13
                // Now and then a day without its time, which the midnight bounds leave out
                // of a range that starts on that day.
                const QString an = r.say(0, 20) == 0 && du.saatsiz ? g.toString("yyyy-MM-dd")
                                                     : QStringLiteral("%1 %2:%3:00")
                                                           .arg(g.toString("yyyy-MM-dd"))
                                                           .arg(r.say(0, 23), 2, 10, QLatin1Char('0'))
                                                           .arg(r.say(0, 59), 2, 10, QLatin1Char('0'));
                const int n = r.say(1, 60);
                const bool agir = n <= du.agir;
                QVariant ad = QStringLiteral("MÜŞTERİ %1").arg(n);
                if (r.say(0, 40) == 0)
                    ad = QVariant(QMetaType(QMetaType::QString));
                QVariant tutar = qlonglong(agir ? r.say(300, 500) : r.say(0, 50)) * 10000;
                if (r.say(0, 30) == 0)
                    tutar = QVariant(QMetaType(QMetaType::LongLong));
                satisHareketi(t.db(), an, ad, tutar);
            }
            if (du.eksi)
                calistir(t.db(), "INSERT INTO cariHareketleri (DetayliTarih, MusteriAdi, HizmetTutar) "
                                 "VALUES ('2025-06-15 10:00:00', 'MÜŞTERİ 1', -990000)");
            if (du.yersiz)
                calistir(t.db(), "INSERT INTO cariHareketleri (DetayliTarih, MusteriAdi, HizmetTutar) VALUES ('2025-06', 'YERSİZ', 99990000)");
            tr.commit();
        }
        QVERIFY(ozetlerTutarli(t.db()));
        for (const auto &a : araliklar)
            for (int adet : {5, 1}) {
                const QList<analiz::MusteriTutari> beklenen = duzLig(t.db(), a, adet);
                // The walks of the summaries are reached with the short period set to nothing.
                for (qint64 kisa : {analiz::KisaDonem, qint64(0)})
                    QVERIFY2(analiz::enCokMusteri(t.db(), a, adet, kisa) == beklenen,
                             qPrintable(QStringLiteral("%1: %2 .. %3, %4, %5").arg(du.ad, a.bas.toString(), a.bit.toString()).arg(adet).arg(kisa)));
            }
        // With every moment in a day, the days a year's range covers in part are read off the
        // daily league: one of the year's top five, made to lose there behind the triggers'
        // back, drops out of the top.
        if (!du.saatsiz && !du.yersiz) {
            const analiz::Aralik yil = araliklar[1];
            QString ad, gun;
            for (const analiz::MusteriTutari &m : duzLig(t.db(), yil, 5)) {
                ad = m.ad;
                gun = tekDeger(t.db(), "SELECT min(Gun) FROM ozet_musteri_gun WHERE Ad = ? AND AdYok = '0' AND "
                                       "((Gun >= '2025-03-14' AND Gun <= '2025-03-31') OR Gun >= '2026-03-01')",
                               {ad}).toString();
                if (!gun.isEmpty())
                    break;
            }
            QVERIFY(!gun.isEmpty());
            calistir(t.db(), "UPDATE ozet_musteri_gun SET Ciro = Ciro - 900000000 WHERE Gun = ? AND Ad = ? AND AdYok = '0'", {gun, ad});
            const auto lig = analiz::enCokMusteri(t.db(), yil, 5, 0);
            QVERIFY(std::none_of(lig.begin(), lig.end(), [&](const analiz::MusteriTutari &m) { return m.ad == ad; }));
        }
    }
}

void TestOzet::gecmisToplamlariDuzSorguylaAyni()
{
    // The history's count and sums of a name search and of the date filter come from the
    // summaries by name and by day; after random writes they must be the plain figures.
    test::GeciciVeritabani t;
    Rastgele r(23);
    static const char *adlar[] = {"ALİ YILMAZ", "ali yılmaz", "IŞIK ÇAĞLAR", "AYŞE GÜL", "100% PAMUK", "A_B", ""};
    {
        Transaction tr(t.db());
        for (int i = 0; i < 500; ++i) {
            const int a = r.say(0, int(std::size(adlar)));
            const QDate g = QDate(2026, 2, 20).addDays(r.say(0, 20));
            QVariant verilis = QStringLiteral("%1 %2:10:00").arg(g.toString("yyyy-MM-dd")).arg(r.say(0, 23), 2, 10, QLatin1Char('0'));
            if (r.say(0, 30) == 0)
                verilis = g.toString("yyyy-MM-dd 00:00:00"); // on the bound
            if (r.say(0, 30) == 0)
                verilis = QVariant(QMetaType(QMetaType::QString));
            calistir(t.db(), "INSERT INTO uretim_hizmet (MusteriAdi, VerilisTarihi, Teslimat, Hazir, Tutar, ParaAlindi) "
                             "VALUES (?, ?, ?, ?, ?, ?)",
                     {a == int(std::size(adlar)) ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QString::fromUtf8(adlar[a])),
                      verilis, r.say(0, 1), r.say(0, 1), r.tutar(),
                      r.say(0, 3) == 3 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(r.say(0, 1))});
        }
        tr.commit();
    }
    calistir(t.db(), "UPDATE uretim_hizmet SET Teslimat = 1 WHERE islemID % 5 = 0");
    calistir(t.db(), "UPDATE uretim_hizmet SET MusteriAdi = 'DEĞİŞTİ' WHERE islemID % 7 = 0");
    calistir(t.db(), "DELETE FROM uretim_hizmet WHERE islemID % 11 = 0");
    QVERIFY(ozetlerTutarli(t.db()));

    auto duz = [&](const QString &kosul, const QVariantList &d) {
        Sorgu q(t.db(), "SELECT count(*), coalesce(sum(CASE WHEN ParaAlindi = 0 THEN Tutar END), 0), "
                        "coalesce(sum(CASE WHEN ParaAlindi = 1 THEN Tutar END), 0) FROM uretim_hizmet NOT INDEXED WHERE " + kosul);
        for (const QVariant &v : d)
            q.bind(v);
        q.exec();
        q.next();
        return QList<qint64>{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong()};
    };
    auto oku = [](const gecmis::Ozet &o) { return QList<qint64>{o.fisSayisi, o.odenmeyen.raw(), o.odenen.raw()}; };
    for (const QString &d : QStringList{"ALİ", "ali", "yıl", "IŞIK", "100%", "A_B", "A%B", "DEĞİŞTİ", "ZZQ", "%", ""}) {
        const auto beklenen = duz("TR_BUYUK(MusteriAdi) LIKE TR_BUYUK(?) ESCAPE '\\'", {likeIcerir(d)});
        QVERIFY2(oku(gecmis::ozet(t.db(), gecmis::Arama::musteriAdi(d))) == beklenen, qPrintable(d));
        if (d == "ALİ")
            QVERIFY(beklenen.first() > 0);
    }
    const QList<std::pair<QDate, QDate>> araliklar{{QDate(2026, 2, 20), QDate(2026, 3, 12)},
                                                   {QDate(2026, 3, 1), QDate(2026, 3, 1)},
                                                   {QDate(2026, 2, 25), QDate(2026, 3, 5)},
                                                   {QDate(2026, 3, 5), QDate(2026, 3, 4)},
                                                   {QDate(2026, 3, 2), QDate(2026, 3, 2)}};
    for (int tur = 0; tur < 2; ++tur) {
      for (const auto &[bas, bit] : araliklar) {
        if (tur == 1 && bas == araliklar.first().first) // then once more with a day the summary cannot place
            calistir(t.db(), "INSERT INTO uretim_hizmet (VerilisTarihi, Teslimat, Hazir, Tutar, ParaAlindi) "
                             "VALUES ('2026-03-02', 0, 0, 990000, 0)");
        const auto beklenen = duz("VerilisTarihi >= ? AND VerilisTarihi < ? AND Teslimat = 0 AND Hazir = 0",
                                  {bas.toString("yyyy-MM-dd 00:00:00"), bit.addDays(1).toString("yyyy-MM-dd 00:00:00")});
        QVERIFY2(oku(gecmis::ozet(t.db(), gecmis::Arama::hepsi(), gecmis::TarihSuzgeci{bas, bit})) == beklenen,
                 qPrintable(bas.toString()));
        if (bas == QDate(2026, 3, 2))
            QVERIFY(beklenen.first() > 0);
      }
    }
}

void TestOzet::iptalVeMasrafListeleriDuzSorguylaAyni()
{
    // The cancelled orders' name search matches the distinct names first; the expenses of a
    // wide range are read newest first without a sort.  Both must list what the plain query
    // lists, in its order.
    test::GeciciVeritabani t;
    Rastgele r(41);
    static const char *adlar[] = {"ALİ YILMAZ", "ali yılmaz", "IŞIK ÇAĞLAR", "Işıl Şen", "AYŞE GÜL", "A_B",
                                  "ÖZGÜR ÇİÇEK", "ſeyma gönül", "Straße 5%", "ÂLİ İNCE", "güler ağca"};
    {
        Transaction tr(t.db());
        for (int i = 0; i < 300; ++i) {
            const int a = r.say(0, int(std::size(adlar)));
            calistir(t.db(), "INSERT INTO uretim_hizmet_iptal (MusteriAdi, HizmetNo) VALUES (?, ?)",
                     {a == int(std::size(adlar)) ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QString::fromUtf8(adlar[a])), i});
        }
        for (int i = 0; i < 2000; ++i)
            calistir(t.db(), "INSERT INTO MasrafGiderler (Tarih, GiderAdi, Miktar) VALUES (?, 'GİDER', ?)",
                     {QDate(2016, 1, 1).addDays(r.say(0, 3650)).toString("yyyy-MM-dd 00:00:00"), qlonglong(r.say(1, 99)) * 10000});
        tr.commit();
    }
    calistir(t.db(), "UPDATE uretim_hizmet_iptal SET MusteriAdi = 'DEĞİŞTİ' WHERE islemID % 7 = 0");
    calistir(t.db(), "DELETE FROM uretim_hizmet_iptal WHERE islemID % 11 = 0");
    QVERIFY(ozetlerTutarli(t.db()));

    iptal::IptalModeli im(t.db());
    // On SQLite the numbered names are those of the summary, and the numbers the rows of
    // their trigram index.
    const auto adlarTutarli = [&t] {
        return test::sunucuTesti()
               || (satirlar(t.db(), "SELECT Ad FROM iptal_ad_no ORDER BY Ad")
                       == satirlar(t.db(), "SELECT MusteriAdi FROM ozet_iptal_ad WHERE AdYok = '0' ORDER BY MusteriAdi")
                   && satirlar(t.db(), "SELECT rowid FROM ara_iptal_adlari ORDER BY rowid")
                          == satirlar(t.db(), "SELECT No FROM iptal_ad_no ORDER BY No"));
    };
    QVERIFY(adlarTutarli());
    for (const QString &d : QStringList{"ali", "IŞIK", "isik", "ALİ YIL", "şen", "A_B", "DEĞİŞTİ", "ZZQ", "  ",
                                        "ozgur cicek", "ÇİÇ", "SEYMA", "gönül", "GONUL", "ASSE", "STRASSE", "5%",
                                        "e 5%", "LI YI", "ali%maz", "ALI%Z", "ÂLİ", "AGCA güler", "ĞÜL", "İNC", "YILMAZ ZZQ"}) {
        const AramaKosulu k = AramaKosuluGetir(d, QStringLiteral("MusteriAdi"));
        Sorgu q(t.db(), QStringLiteral("SELECT islemID FROM uretim_hizmet_iptal NOT INDEXED %1 ORDER BY MusteriAdi, islemID")
                            .arg(k.isEmpty() ? QString() : QStringLiteral("WHERE ") + k.condition));
        for (const QVariant &v : k.values)
            q.bind(v);
        q.exec();
        QList<qint64> beklenen, liste;
        while (q.next())
            beklenen << q.value(0).toLongLong();
        im.goster(iptal::Arama::musteriAdi(d));
        for (int i = 0; im.satiraKadarGetir(i); ++i)
            liste << im.alan(i, QStringLiteral("islemID")).toLongLong();
        QVERIFY2(liste == beklenen, qPrintable(d));
        if (d == "ali" || d == "GONUL" || d == "ozgur cicek" || d == "AGCA güler")
            QVERIFY2(!beklenen.isEmpty(), qPrintable(d));
        // A word of three plain or Turkish letters goes through the names' trigram index.
        if (!test::sunucuTesti())
            QCOMPARE(im.sorguMetni().contains("ara_iptal_adlari"), !ozet::iptalAdEslesmesi(d).isEmpty());
    }
    QVERIFY(!ozet::iptalAdEslesmesi("ALİ YIL").isEmpty());
    // Names coming and going with their orders keep the index as the summary.
    calistir(t.db(), "UPDATE uretim_hizmet_iptal SET MusteriAdi = 'YENİ AD' WHERE MusteriAdi = 'Işıl Şen'");
    calistir(t.db(), "DELETE FROM uretim_hizmet_iptal WHERE MusteriAdi = 'A_B'");
    QVERIFY(adlarTutarli());

    masraflar::MasrafModeli mm(t.db());
    for (const auto &[bas, bit] : QList<std::pair<QDate, QDate>>{{QDate(2020, 1, 1), QDate(2024, 12, 31)},
                                                                  {QDate(2022, 3, 14), QDate(2022, 3, 20)},
                                                                  {QDate(2016, 1, 1), QDate(2026, 12, 31)}}) {
        Sorgu q(t.db(), "SELECT Kimlik FROM MasrafGiderler INDEXED BY ix_MasrafGiderler_Tarih WHERE Tarih >= ? AND Tarih < ? "
                        "ORDER BY Kimlik DESC");
        q.bindAll({bas.toString("yyyy-MM-dd"), bit.addDays(1).toString("yyyy-MM-dd")}).exec();
        QList<qint64> beklenen, liste;
        while (q.next())
            beklenen << q.value(0).toLongLong();
        mm.filtrele({bas, bit});
        while (mm.canFetchMore())
            mm.fetchMore();
        for (int i = 0; i < mm.rowCount(); ++i)
            liste << mm.kimlik(i);
        QVERIFY2(liste == beklenen, qPrintable(bas.toString()));
        // The wide ranges walk the table newest first, the week uses the date index.
        if (!test::sunucuTesti())
            QCOMPARE(mm.query().lastQuery().contains("NOT INDEXED"), bas.daysTo(bit) > 365);
    }

    // The totals of a range, both ends given or the end left open (the last 30 days), as the
    // plain sum gives them: read from the days while every expense has a day the summary could
    // place, and from the expenses once one has not ("2026-03" alone).
    const auto toplamlarAyni = [&] {
        for (const auto &[bas, bit] : QList<std::pair<QDate, QDate>>{{QDate(2020, 1, 1), QDate()},
                                                                      {QDate(2025, 12, 2), QDate()},
                                                                      {QDate(2026, 3, 1), QDate()},
                                                                      {QDate(2030, 1, 1), QDate()},
                                                                      {QDate(2016, 1, 1), QDate(2026, 3, 1)},
                                                                      {QDate(2022, 3, 14), QDate(2022, 3, 14)}}) {
            const QString sql = "SELECT coalesce(sum(Miktar), 0) FROM MasrafGiderler NOT INDEXED WHERE Tarih >= ?";
            const QVariant duz = bit.isValid() ? tekDeger(t.db(), sql + " AND Tarih < ?",
                                                          {tarih::gun(bas), tarih::gunSonrasi(bit)})
                                               : tekDeger(t.db(), sql, {tarih::gun(bas)});
            if (masraflar::toplam(t.db(), {bas, bit}) != paraOku(duz)) {
                qWarning() << bas << bit;
                return false;
            }
        }
        return true;
    };
    QVERIFY(toplamlarAyni());
    calistir(t.db(), "INSERT INTO MasrafGiderler (Tarih, GiderAdi, Miktar) VALUES ('2026-03-01 10:00:00', 'GİDER', 70000), "
                     "(NULL, 'GİDER', 130000), ('', 'GİDER', 170000), ('2031-01-01 00:00:00', 'GİDER', 190000)");
    QVERIFY(toplamlarAyni());
    calistir(t.db(), "INSERT INTO MasrafGiderler (Tarih, GiderAdi, Miktar) VALUES ('2026-03', 'GİDER', 230000), ('2026-03-01', 'GİDER', 110000)");
    QCOMPARE(tekDeger(t.db(), "SELECT Adet FROM ozet_masraf WHERE Gun = '?'").toInt(), 2);
    QVERIFY(toplamlarAyni());
}

#include "tst_ozet.moc"
