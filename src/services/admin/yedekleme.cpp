/*
 * Backs up and restores the program's database. Server databases are handed to the sunucuyedekleme
 * functions, while a local file is copied to the chosen prefix, the day and .db. A local restore
 * refuses when the path is empty, when the backup is the open database itself, or when writes are
 * pending. It then validates the backup, copies it into a temporary folder beside the database and
 * opens it there. After that it keeps the current database aside under a timestamped .onceki name,
 * replaces the open database's content, and calls hasariKaldir when quick_check answers ok.
 * Progress runs over five steps of 1000.
 */
#include "services/admin/yedekleme.h"

#include "services/admin/sunucuyedekleme.h"
#include "storage/koruma.h"
#include "storage/lehce.h"
#include "storage/sorgu.h"
#include "storage/veritabani.h"
#include "storage/yedek.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace kasa::yedekleme {

QString Mesaj::geriYukleSorusu(const QString &yedek, const QString &onceki)
{
    return QStringLiteral("Seçilen yedek geri yüklenecek:\n%1\n\nŞu anki veritabanı önce şu adla saklanacak:\n%2\n\n"
                          "Bu yedekten sonra yapılan kayıtlar geri yüklenen veritabanında olmayacak. Devam edilsin mi?")
        .arg(QDir::toNativeSeparators(yedek), QDir::toNativeSeparators(onceki));
}

QString Mesaj::geriYuklendi(const QString &onceki)
{
    return QStringLiteral("Yedek başarıyla geri yüklendi.\nÖnceki veritabanı şu adla saklandı:\n%1")
        .arg(QDir::toNativeSeparators(onceki));
}

QString hedefAdi(const QString &chosen, const QDate &day)
{
    // This is the local counterpart of sunucuHedefAdi, ending in .db instead of .dump.
    return chosen + day.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(".db");
}

Sonuc yedekle(const QSqlDatabase &db, const QString &chosen, const QDate &day, const Ilerleme &ilerleme)
{
    if (lehce::sunucu(db))
        return sunucudaYedekle(db, chosen, day, ilerleme);
    QString err;
    bool durdu = false;
    if (yedek::veritabaniniKopyala(db, hedefAdi(chosen, day), &err, ilerleme, &durdu))
        return {true, Mesaj::Basarili, {}};
    if (durdu)
        return {false, Mesaj::Durduruldu, err, true};
    return {false, Mesaj::Hata, err};
}

QString oncekiAdi(const QString &dbYolu, const QDateTime &an)
{
    // The stamp sits between the database path and .onceki, so the kept copy lands in the
    // database's own folder.
    return dbYolu + QLatin1Char('.') + an.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".onceki");
}

QString oncekiAdi(const QSqlDatabase &db, const QDateTime &an)
{
    // Server databases keep the copy in the per-user data folder, and local ones keep it beside
    // their file.
    return lehce::sunucu(db) ? sunucuOncekiAdi(db, an) : oncekiAdi(koruma::yol(db), an);
}

GeriYukleme geriYukle(const QSqlDatabase &db, const QString &yedekYolu, const QDateTime &an, const Ilerleme &ilerleme)
{
    if (lehce::sunucu(db))
        return sunucudaGeriYukle(db, yedekYolu, an, ilerleme);
    GeriYukleme r;
    // Steps of a thousand each: check, copy, bring up to date, keep aside, put in place.
    constexpr qint64 kAdim = 1000, kToplam = 5 * kAdim;
    const auto durdu = [&] {
        r = GeriYukleme();
        r.durduruldu = true;
        r.mesaj = Mesaj::GeriYuklemeDurduruldu;
        return r;
    };
    const QString dbYolu = koruma::yol(db);
    // An empty path means no file is open, and the restore stops before touching anything.
    if (dbYolu.isEmpty()) {
        r.mesaj = QStringLiteral("Veritabanı açık değil; geri yükleme yapılamadı.");
        return r;
    }
    if (koruma::surecteAcik(yedekYolu)) {
        r.mesaj = QStringLiteral("Seçilen dosya şu anda kullanılan veritabanının kendisi; lütfen bir yedek dosyası seçiniz.");
        return r;
    }
    if (!koruma::dosyaYerinde(db)) {
        r.mesaj = koruma::Mesaj::dosyaDegisti(dbYolu);
        return r;
    }
    if (!koruma::otomatikOnayda(db) || koruma::acikIslem(db) > 0) {
        r.mesaj = QStringLiteral("Süren bir kayıt işlemi var; geri yükleme yapılmadı. Lütfen tekrar deneyiniz.");
        return r;
    }
    if (!ilerle(ilerleme, 0, kToplam))
        return durdu();
    bool denetimDurdu = false;
    // The check's own progress fills the first step, so half done gives 500 of 5000; a stop during
    // the check comes back through denetimDurdu.
    const yedek::Denetim d = yedek::yedegiDenetle(
        yedekYolu,
        ilerleme ? Ilerleme([&](qint64 yapilan, qint64 toplam) {
            return ilerle(ilerleme, toplam > 0 ? yapilan * kAdim / toplam : 0, kToplam);
        })
                 : Ilerleme(),
        &denetimDurdu);
    if (denetimDurdu)
        return durdu();
    if (!d.ok) {
        r.mesaj = d.hata + QStringLiteral("\nHiçbir şey değiştirilmedi.");
        return r;
    }

    // The backup is brought up to the current schema on a copy of its own, beside the database
    // (the same disk), so that what goes into the open file is complete and current.
    QTemporaryDir gecici(QFileInfo(dbYolu).absoluteDir().filePath(QStringLiteral(".geriyukle-XXXXXX")));
    // The folder and the copy inside it go away when gecici leaves scope, on every return path.
    if (!gecici.isValid()) {
        r.mesaj = QStringLiteral("Geçici klasör oluşturulamadı; geri yükleme yapılmadı.");
        return r;
    }
    if (!ilerle(ilerleme, kAdim, kToplam))
        return durdu();
    const QString kaynak = gecici.filePath(QStringLiteral("yedek.db"));
    if (!QFile::copy(yedekYolu, kaynak)) {
        r.mesaj = QStringLiteral("Seçilen yedek okunamadı: %1\nHiçbir şey değiştirilmedi.").arg(QDir::toNativeSeparators(yedekYolu));
        return r;
    }
    // QFile::copy carries the source's permissions over, so a read-only backup would otherwise
    // yield a copy that cannot be opened for update.
    QFile::setPermissions(kaynak, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!ilerle(ilerleme, 2 * kAdim, kToplam))
        return durdu();
    {
        QString err;
        koruma::YabanciDosya yabanci;
        auto hazir = Veritabani::ac(kaynak, &err);
        if (!hazir) {
            r.mesaj = QStringLiteral("Seçilen yedek hazırlanamadı: %1\nHiçbir şey değiştirilmedi.").arg(err);
            return r;
        }
    }

    const QString onceki = oncekiAdi(dbYolu, an);
    QString err;
    bool saklamaDurdu = false;
    // Keeping aside fills step four: a quarter done gives 3000 + 250 = 3250.
    const Ilerleme saklama = [&](qint64 yapilan, qint64 toplam) {
        return ilerle(ilerleme, 3 * kAdim + (toplam > 0 ? yapilan * kAdim / toplam : 0), kToplam);
    };
    if (!yedek::veritabaniniKopyala(db, onceki, &err, ilerleme ? saklama : Ilerleme(), &saklamaDurdu)) {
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
    if (!yedek::icerigiDegistir(db, kaynak, &err)) {
        r.mesaj = QStringLiteral("Yedek geri yüklenemedi: %1\nVeritabanı değiştirilmedi; önceki hâli ayrıca şu adla "
                                 "saklandı:\n%2")
                      .arg(err, QDir::toNativeSeparators(onceki));
        // The kept copy already exists, so it is reported even though the replacement failed.
        r.onceki = onceki;
        return r;
    }
    r.onceki = onceki;
    // The file holds the checked copy now: once it reads back whole, it may be written again.
    const QVariant kontrol = [&] {
        try {
            return tekDeger(db, QStringLiteral("PRAGMA quick_check(1)"));
        } catch (const VeritabaniHatasi &) {
            return QVariant();
        }
    }();
    if (kontrol.toString() == QLatin1String("ok"))
        koruma::hasariKaldir(db);
    // The content is already replaced, so the answer to this progress call is ignored.
    ilerle(ilerleme, kToplam, kToplam);
    r.ok = true;
    r.mesaj = Mesaj::geriYuklendi(onceki);
    return r;
}

} // namespace kasa::yedekleme
