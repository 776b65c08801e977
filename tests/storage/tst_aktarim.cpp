// Moving a shop from its SQLite file to an empty server database: every row, number and
// balance arrives, the check says so table by table, the file is not touched, numbers go on
// past the moved ones, and a server database that already holds data is refused.  Runs only
// with the test server (the program is started as <name>_pg by ctest).
#include "core/ayarlar.h"
#include "services/sale/siparisgirisi.h"
#include "services/sale/siparistamamla.h"
#include "storage/aktarim.h"
#include "storage/katalog.h"
#include "storage/sepet.h"
#include "storage/sorgu.h"
#include "storage/veritabani.h"
#include "support/rastgele_yuk.h"
#include "support/sunucu_destek.h"
#include "support/testsupport.h"
#include "support/tutarlilik.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace kasa;
using namespace kasa::test;

namespace {

// Every file of the folder with the hash of its content (the database, its log, its index).
QMap<QString, QByteArray> klasorOzeti(const QString &klasor)
{
    QMap<QString, QByteArray> out;
    for (const QFileInfo &fi : QDir(klasor).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile f(fi.filePath());
        if (f.open(QIODevice::ReadOnly))
            out.insert(fi.fileName(), QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex()
                                          + ' ' + QByteArray::number(fi.lastModified().toMSecsSinceEpoch()));
    }
    return out;
}

// A shop in a file: the catalogue and `adet` random bookings through the services.
QString dukkanKur(const QString &klasor, int adet, quint32 tohum)
{
    const QString yol = klasor + QStringLiteral("/veritabani.db");
    QString hata;
    auto vt = Veritabani::ac(yol, &hata);
    if (!vt)
        qFatal("%s", qPrintable(hata));
    RastgeleYuk::katalogHazirla(vt->db());
    RastgeleYuk yuk(vt->db(), tohum);
    for (int i = 0; i < adet; ++i)
        yuk.birIslem();
    return yol;
}

struct Sunucu {
    QString ad;
    QString adres;
    Sunucu() { adres = yeniSunucuVeritabani(&ad); }
    ~Sunucu() { sunucuVeritabaniniSil(ad); }
};

qint64 sayi(const QSqlDatabase &db, const QString &sql) { return tekDeger(db, sql).toLongLong(); }

} // namespace

class TestAktarim : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!sunucuTesti())
            QSKIP("needs the test server (ctest runs this as storage_aktarim_pg)");
        AyarDeposu::useFile(m_ayar.filePath(QStringLiteral("TARVEN.ini")));
    }

    void herSeyAktarilir()
    {
        QTemporaryDir klasor;
        const QString dosya = dukkanKur(klasor.path(), 400, 1907);
        const auto once = klasorOzeti(klasor.path());
        Sunucu s;

        QList<QPair<qint64, qint64>> adimlar;
        const aktarim::Sonuc r = aktarim::sunucuyaAktar(dosya, s.adres, [&](qint64 yapilan, qint64 toplam) {
            adimlar.append({yapilan, toplam});
            return true;
        });
        QVERIFY2(r.ok, qPrintable(r.hata + QLatin1Char('\n') + aktarim::rapor(r).join(QLatin1Char('\n'))));
        QCOMPARE(klasorOzeti(klasor.path()).keys(), once.keys());
        QCOMPARE(klasorOzeti(klasor.path()), once);

        // Progress from 0 to the whole, never backwards.
        QVERIFY(adimlar.size() >= 2);
        QCOMPARE(adimlar.first().first, qint64(0));
        QCOMPARE(adimlar.last().first, adimlar.last().second);
        for (int i = 1; i < adimlar.size(); ++i)
            QVERIFY(adimlar[i].first >= adimlar[i - 1].first);
        QCOMPARE(adimlar.last().second, r.satir);

        // The check covers every table, each equal.
        QVERIFY(r.tablolar.size() > 10);
        for (const aktarim::TabloDenetimi &t : r.tablolar)
            QVERIFY2(t.esit(), qPrintable(t.tablo));
        QVERIFY(r.ozetFarklari.isEmpty());

        // Seen independently of the check: the balances customer by customer, the order numbers.
        QString hata;
        auto kaynak = Veritabani::ac(dosya, &hata, QStringLiteral("aktarim-kaynak"));
        QVERIFY2(kaynak, qPrintable(hata));
        auto hedef = Veritabani::ac(s.adres, &hata);
        QVERIFY2(hedef, qPrintable(hata));
        const QSqlDatabase k = kaynak->db(), h = hedef->db();
        auto bakiyeler = [](const QSqlDatabase &db) {
            QMap<qint64, qint64> m;
            Sorgu q(db, QStringLiteral("SELECT MusteriNo, ToplamBorc FROM Musteriler"));
            q.exec();
            while (q.next())
                m.insert(q.value(0).toLongLong(), q.value(1).toLongLong());
            return m;
        };
        QVERIFY(sayi(k, QStringLiteral("SELECT count(*) FROM Musteriler")) >= 6);
        QCOMPARE(bakiyeler(h), bakiyeler(k));
        for (const QString &sql : {QStringLiteral("SELECT count(*) FROM uretim_hizmet"),
                                   QStringLiteral("SELECT count(*) FROM uretim_hizmet_iptal"),
                                   QStringLiteral("SELECT max(HizmetNo) FROM uretim_hizmet"),
                                   QStringLiteral("SELECT coalesce(sum(HizmetTutar), 0) FROM cariHareketleri"),
                                   QStringLiteral("SELECT count(*) FROM Finans")})
            QCOMPARE(sayi(h, sql), sayi(k, sql));
        QVERIFY2(tutarlilikDenetle(h).isEmpty(), qPrintable(metin(tutarlilikDenetle(h))));

        // Numbers go on past the moved ones: a new customer and an order on the server.
        const qint64 enBuyukMusteri = sayi(h, QStringLiteral("SELECT max(MusteriNo) FROM Musteriler"));
        const qint64 enBuyukHareket = sayi(h, QStringLiteral("SELECT max(no) FROM cariHareketleri"));
        const qint64 enBuyukNo = sayi(h, QStringLiteral("SELECT max(n) FROM (SELECT HizmetNo AS n FROM uretim_hizmet "
                                                        "UNION ALL SELECT HizmetNo FROM uretim_hizmet_iptal) x"));
        const auto islem = katalog::sirali(h).value(0);
        siparisgirisi::hizliButon(h, islem.no, islem.ad, QStringLiteral("1"));
        siparistamamla::Girdi g;
        g.ad = QStringLiteral("YENİ MÜŞTERİ");
        g.telefon = QStringLiteral("05559998877");
        g.toplamMetni = siparisgirisi::gosterilenToplam(sepet::toplam(h), QString()).toCurrency();
        g.teslimTarihi = QDate::currentDate();
        const auto o = siparistamamla::tamamla(h, g);
        QVERIFY2(o, qPrintable(o.mesaj()));
        QVERIFY(o->yeniMusteri);
        QVERIFY(o->musteriNo > enBuyukMusteri);
        QCOMPARE(o->hizmetNo, enBuyukNo + 1);
        QVERIFY(sayi(h, QStringLiteral("SELECT max(no) FROM cariHareketleri")) > enBuyukHareket);

        // The customers' name list and count, made from the moved customers (their trigger was
        // off during the copy) and kept again for the customer booked afterwards.
        auto adlar = [](const QSqlDatabase &db, const QString &sql) {
            QStringList out;
            Sorgu q(db, sql);
            q.exec();
            while (q.next())
                out << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
            return out;
        };
        const QStringList beklenen = adlar(h, QStringLiteral("SELECT AdiSoyadi, count(*) FROM Musteriler WHERE AdiSoyadi "
                                                             "IS NOT NULL GROUP BY AdiSoyadi ORDER BY 1"));
        QVERIFY(beklenen.contains(QStringLiteral("YENİ MÜŞTERİ=1")));
        QCOMPARE(adlar(h, QStringLiteral("SELECT Ad, Adet FROM arama_musteri_adlari ORDER BY 1")), beklenen);
        QCOMPARE(sayi(h, QStringLiteral("SELECT Adet FROM musteri_sayisi")),
                 sayi(k, QStringLiteral("SELECT count(*) FROM Musteriler")) + 1);
    }

    // Refused: a server database holding data; nothing written to it.  Stopped halfway: nothing
    // stored either, and the same database then takes the move.
    void doluYaDaDurdurulan()
    {
        QTemporaryDir klasor;
        const QString dosya = dukkanKur(klasor.path(), 60, 7);
        Sunucu s;
        {
            QString hata;
            auto vt = Veritabani::ac(s.adres, &hata);
            QVERIFY2(vt, qPrintable(hata));
            calistir(vt->db(), QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi, ToplamBorc) VALUES ('X', '05551112233', 0)"));
        }
        aktarim::Sonuc r = aktarim::sunucuyaAktar(dosya, s.adres);
        QVERIFY(!r.ok);
        QVERIFY2(r.hata.contains(QStringLiteral("boş değil")), qPrintable(r.hata));
        QVERIFY(r.tablolar.isEmpty());

        Sunucu bos;
        int cagri = 0;
        r = aktarim::sunucuyaAktar(dosya, bos.adres, [&](qint64, qint64) { return ++cagri < 2; });
        QVERIFY(!r.ok);
        QVERIFY(r.durduruldu);
        {
            QString hata;
            auto vt = Veritabani::ac(bos.adres, &hata);
            QVERIFY2(vt, qPrintable(hata));
            QCOMPARE(sayi(vt->db(), QStringLiteral("SELECT count(*) FROM Musteriler")), 0);
            QCOMPARE(sayi(vt->db(), QStringLiteral("SELECT count(*) FROM cariHareketleri")), 0);
        }
        r = aktarim::sunucuyaAktar(dosya, bos.adres);
        QVERIFY2(r.ok, qPrintable(r.hata));

        // Not a database of this program, or no file at all.
        QFile yabanci(klasor.filePath(QStringLiteral("yabanci.db")));
        QVERIFY(yabanci.open(QIODevice::WriteOnly));
        yabanci.write("bu bir veritabanı değil");
        yabanci.close();
        Sunucu ucuncu;
        QVERIFY(!aktarim::sunucuyaAktar(yabanci.fileName(), ucuncu.adres).ok);
        QVERIFY(!aktarim::sunucuyaAktar(klasor.filePath(QStringLiteral("yok.db")), ucuncu.adres).ok);
    }

    // The command: progress on stderr, the table-by-table check on stdout, status 0.  It needs
    // no display (it is run over ssh as well): no platform plugin named, no X or Wayland display.
    void komutSatiri()
    {
        QTemporaryDir klasor;
        const QString dosya = dukkanKur(klasor.path(), 40, 3);
        Sunucu s;
        QProcess p;
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        for (const char *ad : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            ortam.remove(QString::fromLatin1(ad));
        p.setProcessEnvironment(ortam);
        p.start(QStringLiteral(KASAVERO_PROGRAM),
                {QStringLiteral("--settings"), klasor.filePath(QStringLiteral("ayar.ini")), QStringLiteral("--database"), dosya,
                 QStringLiteral("--aktar-sunucuya"), s.adres});
        QVERIFY(p.waitForFinished(120000));
        const QString cikti = QString::fromUtf8(p.readAllStandardOutput());
        const QString hata = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(p.exitCode() == 0, qPrintable(cikti + hata));
        QVERIFY2(hata.contains(QStringLiteral("Aktarılıyor: %100")), qPrintable(hata));
        QVERIFY(cikti.contains(QStringLiteral("[tamam] Musteriler:")));
        QVERIFY(cikti.contains(QStringLiteral("Aktarım tamamlandı")));
        QVERIFY(!cikti.contains(QStringLiteral("[FARK]")));

        // A second run into the same, now full, database is refused with status 1.
        p.start(QStringLiteral(KASAVERO_PROGRAM),
                {QStringLiteral("--settings"), klasor.filePath(QStringLiteral("ayar.ini")), QStringLiteral("--database"), dosya,
                 QStringLiteral("--aktar-sunucuya"), s.adres});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("boş değil")));
    }

private:
    QTemporaryDir m_ayar;
};

QTEST_MAIN(TestAktarim)
#include "tst_aktarim.moc"
