/*
 * Backs up and restores a database held on a server, through the sunucuyedek tools. A backup goes
 * to a name made of the chosen prefix, the day and .dump. A restore checks the archive, dumps the
 * current content aside under a timestamped name, loads the backup and brings its schema up to
 * this program's version. Progress runs over five steps of 1000 through the caller's Ilerleme,
 * whose false answer stops the work only until loading begins. Once the copy kept aside exists,
 * failure messages name it.
 */
#include "services/admin/sunucuyedekleme.h"

#include "storage/koruma.h"
#include "storage/sema.h"
#include "storage/sorgu.h"
#include "storage/sunucu.h"
#include "storage/sunucuyedek.h"
#include "storage/veritabani.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kasa::yedekleme {

QString sunucuHedefAdi(const QString &chosen, const QDate &day)
{
    // The day follows the chosen text directly with no separator, so a prefix "kasa" gives kasa,
    // then the day as dd.MM.yyyy, then .dump.
    return chosen + day.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(".dump");
}

Sonuc sunucudaYedekle(const QSqlDatabase &db, const QString &chosen, const QDate &day, const Ilerleme &ilerleme)
{
    QString err;
    bool durdu = false;
    if (sunucuyedek::yedekle(db, sunucuHedefAdi(chosen, day), &err, ilerleme, &durdu))
        return {true, Mesaj::Basarili, {}};
    // A stop asked through ilerleme is reported as Durduruldu rather than Hata, and the tool's
    // message is kept.
    if (durdu)
        return {false, Mesaj::Durduruldu, err, true};
    return {false, Mesaj::Hata, err};
}

QString sunucuOncekiAdi(const QSqlDatabase &db, const QDateTime &an)
{
    const QString klasor = QFileInfo(Veritabani::varsayilanYol()).absolutePath();
    return QDir(klasor).filePath(QStringLiteral("sunucu-%1.%2.onceki")
                                     .arg(db.databaseName(), an.toString(QStringLiteral("yyyyMMdd-HHmmss"))));
}

GeriYukleme sunucudaGeriYukle(const QSqlDatabase &db, const QString &yedekYolu, const QDateTime &an,
                              const Ilerleme &ilerleme)
{
    GeriYukleme r;
    // Steps of a thousand each: the check, keeping the current content aside (three, as the
    // dump is the longest part: the server's copy of the tables' data), putting the backup in
    // place and bringing it up to date.
    constexpr qint64 kAdim = 1000, kToplam = 5 * kAdim;
    // Resets the whole result first, so no earlier message or kept-copy path survives into the
    // stopped result.
    const auto durdu = [&] {
        r = GeriYukleme();
        r.durduruldu = true;
        r.mesaj = Mesaj::GeriYuklemeDurduruldu;
        return r;
    };
    if (!koruma::otomatikOnayda(db) || koruma::acikIslem(db) > 0) {
        r.mesaj = QStringLiteral("Süren bir kayıt işlemi var; geri yükleme yapılmadı. Lütfen tekrar deneyiniz.");
        return r;
    }
    if (!ilerle(ilerleme, 0, kToplam))
        return durdu();
    QString err;
    if (!sunucuyedek::denetle(yedekYolu, &err)) {
        r.mesaj = err + QStringLiteral("\nHiçbir şey değiştirilmedi.");
        return r;
    }
    if (!ilerle(ilerleme, kAdim, kToplam))
        return durdu();

    const QString onceki = sunucuOncekiAdi(db, an);
    QDir().mkpath(QFileInfo(onceki).absolutePath());
    bool saklamaDurdu = false;
    // Maps the dump's own progress onto steps one to four: a dump half done lands at 1000 + 1500 =
    // 2500 of 5000.
    const Ilerleme saklama = [&](qint64 yapilan, qint64 toplam) {
        return ilerle(ilerleme, kAdim + (toplam > 0 ? yapilan * 3 * kAdim / toplam : 0), kToplam);
    };
    // The scaled callback is passed only when the caller gave one, so saklama never calls an empty
    // ilerleme.
    if (!sunucuyedek::yedekle(db, onceki, &err, ilerleme ? saklama : Ilerleme(), &saklamaDurdu)) {
        if (saklamaDurdu)
            return durdu();
        r.mesaj = QStringLiteral("Şu anki veritabanı saklanamadığı için geri yükleme yapılmadı: %1").arg(err);
        return r;
    }
    // The last moment to stop: the copy kept aside goes, as nothing else has changed.
    if (!ilerle(ilerleme, 4 * kAdim, kToplam)) {
        QFile::remove(onceki);
        return durdu();
    }
    // From here on the kept copy is named in the result, even when loading fails.
    r.onceki = onceki;
    if (!sunucuyedek::geriYukle(db, yedekYolu, &err)) {
        r.mesaj = QStringLiteral("Yedek geri yüklenemedi: %1\nVeritabanı değiştirilmedi; önceki hâli ayrıca şu adla "
                                 "saklandı:\n%2")
                      .arg(err, QDir::toNativeSeparators(onceki));
        return r;
    }
    // Loading has begun, so the answer to this progress call is ignored.
    ilerle(ilerleme, 4 * kAdim + kAdim / 2, kToplam);
    // A backup of an earlier program is brought up to this one's schema, as at a start.
    try {
        const int surum = sunucu::semaSurumu(db);
        // All missing steps run in one transaction that is committed only after the last one, with
        // the version row raised after each step: from version 3 to 5, steps 3 and 4 run and the
        // row ends at 5.
        if (surum < sema::SurumNo) {
            Transaction t(db);
            for (int v = surum; v < sema::SurumNo; ++v) {
                detay::semaAdimi(db, v);
                calistir(db, QStringLiteral("UPDATE kasavero_sema SET surum = ?"), {v + 1});
            }
            t.commit();
        } else if (surum > sema::SurumNo) {
            r.mesaj = QStringLiteral("Geri yüklenen yedek bu programdan daha yeni bir sürümün; lütfen programı güncelleyiniz. "
                                     "Önceki hâli şu adla saklandı:\n%1")
                          .arg(QDir::toNativeSeparators(onceki));
            return r;
        }
    } catch (const VeritabaniHatasi &e) {
        r.mesaj = QStringLiteral("Yedek geri yüklendi ama güncellenemedi: %1\nÖnceki hâli şu adla saklandı:\n%2")
                      .arg(e.mesaj(), QDir::toNativeSeparators(onceki));
        return r;
    }
    ilerle(ilerleme, kToplam, kToplam);
    r.ok = true;
    r.mesaj = Mesaj::geriYuklendi(onceki);
    return r;
}

} // namespace kasa::yedekleme
