#include "storage/aktarim.h"

#include "storage/lehce.h"
#include "storage/ozet.h"
#include "storage/sema.h"
#include "storage/sorgu.h"
#include "storage/sunucu.h"
#include "storage/veritabani.h"
#include "storage/yedek.h"

#include <QFile>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <libpq-fe.h>
#include <memory>
#include <sqlite3.h>

namespace kasa::aktarim {
namespace {

// The tables a new database starts with one row in (the set-up's own rows): a server database
// holding only those is still empty, and they give way to the shop's own rows.
bool ilkSatirTablosu(const QString &tablo)
{
    return tablo == QLatin1String("Ureticiler") || tablo == QLatin1String("Kullanicilar");
}

// A consistent snapshot of the file at `kaynak` in the new file `hedef`, through SQLite's
// backup from a read-only connection: the file itself is never written.
bool anlikKopya(const QString &kaynak, const QString &hedef, QString *hata)
{
    sqlite3 *src = nullptr;
    sqlite3 *dst = nullptr;
    auto bitir = [&](bool ok, const QString &neden = QString()) {
        if (!ok && hata)
            *hata = neden;
        sqlite3_close_v2(src);
        sqlite3_close_v2(dst);
        return ok;
    };
    // No log beside the file: no program has it open, and it is read as it lies (immutable:
    // neither a log nor a shared-memory file is made beside it).  With a log, a program may be
    // using it: read through the log, in a snapshot.
    QString uri = QUrl::fromLocalFile(QFileInfo(kaynak).absoluteFilePath()).toString(QUrl::FullyEncoded)
                  + QStringLiteral("?mode=ro");
    if (!QFileInfo::exists(kaynak + QStringLiteral("-wal")))
        uri += QStringLiteral("&immutable=1");
    if (sqlite3_open_v2(uri.toUtf8().constData(), &src, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
        return bitir(false, QString::fromUtf8(src ? sqlite3_errmsg(src) : "açılamadı"));
    sqlite3_busy_timeout(src, 5000);
    if (sqlite3_open_v2(QFile::encodeName(hedef).constData(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK)
        return bitir(false, QString::fromUtf8(dst ? sqlite3_errmsg(dst) : "açılamadı"));
    sqlite3_backup *b = sqlite3_backup_init(dst, "main", src, "main");
    if (!b)
        return bitir(false, QString::fromUtf8(sqlite3_errmsg(dst)));
    int rc;
    int bekleme = 0;
    do {
        rc = sqlite3_backup_step(b, -1);
        if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && ++bekleme <= 100)
            sqlite3_sleep(50);
    } while (rc == SQLITE_OK || ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && bekleme <= 100));
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE)
        return bitir(false, QString::fromUtf8(sqlite3_errstr(rc)));
    return bitir(true);
}

QString adlar(const sema::Tablo &t)
{
    QStringList a;
    for (const sema::Alan &f : t.alanlar)
        a << QLatin1Char('"') + f.ad + QLatin1Char('"');
    return a.join(QStringLiteral(", "));
}

// The table's rows in one order both engines give alike: by its automatic number, or else by
// every column (texts compare byte by byte on both: SQLite's BINARY, the server's "C").
QString sira(const sema::Tablo &t)
{
    for (const sema::Alan &f : t.alanlar)
        if (f.tur == sema::Tur::OtomatikSayi)
            return QLatin1Char('"') + f.ad + QLatin1Char('"');
    QStringList a;
    for (const sema::Alan &f : t.alanlar)
        a << QLatin1Char('"') + f.ad + QStringLiteral("\" NULLS FIRST");
    return a.join(QStringLiteral(", "));
}

bool sayiAlani(const sema::Alan &f)
{
    return f.tur == sema::Tur::OtomatikSayi || f.tur == sema::Tur::Tamsayi || f.tur == sema::Tur::Para
           || f.tur == sema::Tur::EvetHayir;
}

// Count and the sum of each number column of `tablo` (named as `ad` on that side).
QList<qint64> rakamlar(const QSqlDatabase &db, const sema::Tablo &t, const QString &ad, QStringList *alanlar)
{
    QStringList s{QStringLiteral("count(*)")};
    if (alanlar)
        alanlar->clear();
    for (const sema::Alan &f : t.alanlar)
        if (sayiAlani(f)) {
            s << QStringLiteral("coalesce(sum(\"%1\"), 0)").arg(f.ad);
            if (alanlar)
                *alanlar << f.ad;
        }
    Sorgu q(db, QStringLiteral("SELECT %1 FROM %2").arg(s.join(QStringLiteral(", ")), ad));
    q.exec();
    QList<qint64> out;
    if (q.next())
        for (int i = 0; i < s.size(); ++i)
            out << q.value(i).toString().toLongLong();
    return out;
}

QString metin(const QVariant &v) { return v.isNull() ? QStringLiteral("\x01") : v.toString(); }

// Both sides read in the same order, row by row: how many rows differ (a missing row counts).
qint64 satirFarki(const QSqlDatabase &kaynak, const QSqlDatabase &hedef, const sema::Tablo &t, const QString &hedefAdi)
{
    Sorgu a(kaynak, QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY %3").arg(adlar(t), t.ad, sira(t)));
    Sorgu b(hedef, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(adlar(t), hedefAdi, sira(t)));
    a.exec();
    b.akarak().exec();
    const int n = int(t.alanlar.size());
    qint64 fark = 0;
    for (;;) {
        const bool va = a.next();
        const bool vb = b.next();
        if (!va && !vb)
            break;
        if (va != vb) {
            ++fark;
            continue;
        }
        for (int i = 0; i < n; ++i)
            if (metin(a.value(i)) != metin(b.value(i))) {
                ++fark;
                break;
            }
    }
    return fark;
}

// The server connection under Qt's driver: the rows go in through COPY, which Qt does not speak.
PGconn *pgBaglantisi(const QSqlDatabase &db)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || (qstrcmp(v.typeName(), "PGconn*") != 0 && qstrcmp(v.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn *const *>(v.data());
}

// One value in COPY's text format: \N for NULL, the four characters that format reserves escaped.
void copyDegeri(QByteArray &out, sqlite3_stmt *st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL:
        out += "\\N";
        return;
    case SQLITE_INTEGER:
        out += QByteArray::number(static_cast<qlonglong>(sqlite3_column_int64(st, i)));
        return;
    default:
        break;
    }
    const char *p = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
    const int n = sqlite3_column_bytes(st, i);
    for (int k = 0; k < n; ++k) {
        const char c = p[k];
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
}

// The server's error of the COPY (or of the connection), for the user.
QString pgHatasi(PGconn *c, PGresult *r = nullptr)
{
    const char *m = r ? PQresultErrorMessage(r) : PQerrorMessage(c);
    return QString::fromUtf8(m ? m : "").trimmed();
}

} // namespace

Sonuc sunucuyaAktar(const QString &dosya, const QString &adres, const Ilerleme &ilerleme)
{
    Sonuc s;
    auto hata = [&](const QString &m) {
        s.hata = m;
        return s;
    };
    if (!sunucu::adresMi(adres))
        return hata(QStringLiteral("Hedef bir sunucu adresi olmalı: postgresql://kullanici@sunucu:port/veritabani"));
    if (!QFileInfo(dosya).isFile())
        return hata(QStringLiteral("Veritabanı dosyası bulunamadı: %1").arg(dosya));

    // The snapshot, brought to this program's schema: the rows are read from it.
    QTemporaryDir klasor;
    if (!klasor.isValid())
        return hata(QStringLiteral("Geçici klasör oluşturulamadı."));
    const QString kopya = klasor.filePath(QStringLiteral("aktarim.db"));
    QString neden;
    if (!anlikKopya(dosya, kopya, &neden))
        return hata(QStringLiteral("Veritabanı dosyası okunamadı: %1").arg(neden));
    // The snapshot is checked (ours, not newer than this program, every page readable) and
    // brought to this program's schema.
    const yedek::Denetim d = yedek::yedegiDenetle(kopya);
    if (!d.ok)
        return hata(d.hata);
    auto kaynak = Veritabani::ac(kopya, &neden);
    if (!kaynak)
        return hata(neden);
    auto hedef = Veritabani::ac(adres, &neden);
    if (!hedef)
        return hata(neden);
    const QSqlDatabase kdb = kaynak->db();
    const QSqlDatabase hdb = hedef->db();

    try {
        // Names in the server's own schema: the basket and the receipt buffers have per-till
        // copies under the same names on this connection.
        const QString semaAdi = tekDeger(hdb, QStringLiteral("SELECT current_schema()")).toString();
        auto hedefAdi = [&](const QString &tablo) {
            return QStringLiteral("\"%1\".\"%2\"").arg(semaAdi, tablo);
        };

        qint64 toplam = 0;
        for (const sema::Tablo &t : sema::tablolar()) {
            const qint64 var = tekDeger(hdb, QStringLiteral("SELECT count(*) FROM %1").arg(hedefAdi(t.ad))).toLongLong();
            if (var > (ilkSatirTablosu(t.ad) ? 1 : 0))
                return hata(QStringLiteral("Sunucudaki veritabanı boş değil (%1 tablosunda %2 kayıt var); aktarım yalnızca "
                                           "boş bir veritabanına yapılır.")
                                .arg(t.ad)
                                .arg(var));
            toplam += tekDeger(kdb, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t.ad)).toLongLong();
        }
        if (!ilerle(ilerleme, 0, toplam)) {
            s.durduruldu = true;
            return hata(QStringLiteral("Aktarım durduruldu; sunucudaki veritabanı değiştirilmedi."));
        }

        {
            Transaction tx(hdb);
            for (const sema::Tablo &t : sema::tablolar())
                if (ilkSatirTablosu(t.ad))
                    calistir(hdb, QStringLiteral("DELETE FROM %1").arg(hedefAdi(t.ad)));
            // The summaries and search indexes are made again from the copied rows at the end:
            // faster than keeping them row by row, and the same figures.
            for (const QString &sql : ozet::kaldirmaKomutlari(lehce::Motor::PostgreSQL))
                calistir(hdb, sql);

            // The indexes of the tables are built again once their rows are in (a unique one
            // still refuses a repeated number then): far quicker than keeping them row by row.
            QStringList dizinler;
            {
                Sorgu q(hdb, QStringLiteral(
                                 "SELECT i.indexrelid::regclass::text, pg_get_indexdef(i.indexrelid) FROM pg_index i "
                                 "JOIN pg_class c ON c.oid = i.indrelid WHERE c.relnamespace = current_schema()::regnamespace "
                                 "AND NOT i.indisprimary AND NOT EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conindid = i.indexrelid)"));
                q.exec();
                QStringList adlar;
                while (q.next()) {
                    adlar << q.value(0).toString();
                    dizinler << q.value(1).toString();
                }
                for (const QString &a : adlar)
                    calistir(hdb, QStringLiteral("DROP INDEX %1").arg(a));
            }

            // The customers' name list and count are made again from the copied customers too.
            for (const char *tetik : {musteriSayaclari::EklemeTetikleyicisi, musteriSayaclari::SayacEklemeTetikleyicisi})
                calistir(hdb, QStringLiteral("ALTER TABLE Musteriler DISABLE TRIGGER %1").arg(QLatin1String(tetik)));

            PGconn *pg = pgBaglantisi(hdb);
            if (!pg)
                throw VeritabaniHatasi(QStringLiteral("Sunucu bağlantısına ulaşılamadı."));
            // The snapshot is read straight through SQLite: each value goes out as the text COPY takes.
            sqlite3 *kaynakDosya = nullptr;
            if (sqlite3_open_v2(QFile::encodeName(kopya).constData(), &kaynakDosya, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
                sqlite3_close_v2(kaynakDosya);
                throw VeritabaniHatasi(QStringLiteral("Veritabanı dosyası okunamadı."));
            }
            std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> kaynakKapat(kaynakDosya, &sqlite3_close_v2);

            qint64 yapilan = 0;
            for (const sema::Tablo &t : sema::tablolar()) {
                const int sutun = int(t.alanlar.size());
                QStringList hedefAlanlar;
                for (const sema::Alan &f : t.alanlar)
                    hedefAlanlar << QLatin1Char('"') + lehce::ad(f.ad) + QLatin1Char('"');
                sqlite3_stmt *st = nullptr;
                const QByteArray okuma =
                    QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY %3").arg(adlar(t), t.ad, sira(t)).toUtf8();
                if (sqlite3_prepare_v2(kaynakDosya, okuma.constData(), -1, &st, nullptr) != SQLITE_OK)
                    throw VeritabaniHatasi(QString::fromUtf8(sqlite3_errmsg(kaynakDosya)));
                std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> stKapat(st, &sqlite3_finalize);

                const QByteArray copy = QStringLiteral("COPY \"%1\".\"%2\" (%3) FROM STDIN")
                                            .arg(semaAdi, lehce::ad(t.ad), hedefAlanlar.join(QStringLiteral(", ")))
                                            .toUtf8();
                {
                    PGresult *r = PQexec(pg, copy.constData());
                    const bool ok = PQresultStatus(r) == PGRES_COPY_IN;
                    const QString e = ok ? QString() : pgHatasi(pg, r);
                    PQclear(r);
                    if (!ok)
                        throw VeritabaniHatasi(e);
                }
                // Ends the COPY: with `iptal` it is refused, and the transaction with it.
                auto bitir = [&](const char *iptal) {
                    if (PQputCopyEnd(pg, iptal) != 1)
                        throw VeritabaniHatasi(pgHatasi(pg));
                    QString e;
                    while (PGresult *r = PQgetResult(pg)) {
                        if (PQresultStatus(r) != PGRES_COMMAND_OK && e.isEmpty())
                            e = pgHatasi(pg, r);
                        PQclear(r);
                    }
                    if (!e.isEmpty() && !iptal)
                        throw VeritabaniHatasi(e);
                };
                QByteArray tampon;
                tampon.reserve(1 << 20);
                auto gonder = [&] {
                    if (PQputCopyData(pg, tampon.constData(), int(tampon.size())) != 1)
                        throw VeritabaniHatasi(pgHatasi(pg));
                    tampon.clear();
                };
                int bekleyen = 0;
                int rc;
                while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                    for (int i = 0; i < sutun; ++i) {
                        if (i)
                            tampon += '\t';
                        copyDegeri(tampon, st, i);
                    }
                    tampon += '\n';
                    ++s.satir;
                    if (tampon.size() >= (1 << 20))
                        gonder();
                    if (++bekleyen == 10000) {
                        yapilan += bekleyen;
                        bekleyen = 0;
                        if (!ilerle(ilerleme, yapilan, toplam)) {
                            bitir("durduruldu");
                            s.durduruldu = true;
                            s.satir = 0;
                            return hata(QStringLiteral("Aktarım durduruldu; sunucudaki veritabanı değiştirilmedi."));
                        }
                    }
                }
                if (rc != SQLITE_DONE) {
                    bitir("okuma hatası");
                    throw VeritabaniHatasi(QString::fromUtf8(sqlite3_errmsg(kaynakDosya)));
                }
                if (!tampon.isEmpty())
                    gonder();
                bitir(nullptr);
                yapilan += bekleyen;
                if (!ilerle(ilerleme, yapilan, toplam)) {
                    s.durduruldu = true;
                    s.satir = 0;
                    return hata(QStringLiteral("Aktarım durduruldu; sunucudaki veritabanı değiştirilmedi."));
                }
            }
            for (const char *tetik : {musteriSayaclari::EklemeTetikleyicisi, musteriSayaclari::SayacEklemeTetikleyicisi})
                calistir(hdb, QStringLiteral("ALTER TABLE Musteriler ENABLE TRIGGER %1").arg(QLatin1String(tetik)));
            musteriSayaclari::yenidenDoldur(hdb);
            calistir(hdb, QStringLiteral("SET LOCAL maintenance_work_mem = '256MB'"));
            for (const QString &d : dizinler)
                calistir(hdb, d);
            calistir(hdb, QStringLiteral("ANALYZE"));
            for (const QString &sql : ozet::olusturmaKomutlari(0, lehce::Motor::PostgreSQL))
                calistir(hdb, sql);
            for (const QString &sql : ozet::yenidenDoldurmaKomutlari(0, lehce::Motor::PostgreSQL))
                calistir(hdb, sql);
            sunucu::numaralariIlerlet(hdb);
            tx.commit();
            ilerle(ilerleme, toplam, toplam);
        }

        // The check: counts, sums and every row, table by table; the summaries against what
        // their source tables give.
        bool esit = true;
        for (const sema::Tablo &t : sema::tablolar()) {
            TabloDenetimi td;
            td.tablo = t.ad;
            QList<qint64> k = rakamlar(kdb, t, QStringLiteral("\"%1\"").arg(t.ad), &td.alanlar);
            QList<qint64> h = rakamlar(hdb, t, hedefAdi(t.ad), nullptr);
            td.kaynakSatir = k.value(0);
            td.hedefSatir = h.value(0);
            td.kaynakToplam = k.mid(1);
            td.hedefToplam = h.mid(1);
            td.farkliSatir = satirFarki(kdb, hdb, t, hedefAdi(t.ad));
            esit = esit && td.esit();
            s.tablolar << td;
        }
        // Each statement read whole before the next: the server's connection reads one result
        // at a time.
        auto satirlar = [&](const QString &sql) {
            QList<QStringList> out;
            Sorgu q(hdb, sql);
            q.exec();
            while (q.next()) {
                QStringList r;
                for (int i = 0; i < q.query().record().count(); ++i)
                    r << metin(q.value(i));
                out << r;
            }
            return out;
        };
        for (const ozet::Denetim &o : ozet::denetimler(lehce::Motor::PostgreSQL)) {
            if (satirlar(o.ozettenSorgu) != satirlar(o.kaynaktanSorgu))
                s.ozetFarklari << o.tablo;
        }
        if (!esit || !s.ozetFarklari.isEmpty())
            return hata(QStringLiteral("Aktarılan kayıtlar kaynakla aynı değil; ayrıntı aşağıda."));
    } catch (const VeritabaniHatasi &e) {
        s.satir = 0;
        return hata(QStringLiteral("Aktarım yapılamadı; sunucudaki veritabanı değiştirilmedi: %1").arg(e.mesaj()));
    }
    s.ok = true;
    return s;
}

QStringList rapor(const Sonuc &s)
{
    QStringList out;
    for (const TabloDenetimi &t : s.tablolar) {
        QStringList toplamlar;
        for (int i = 0; i < t.alanlar.size(); ++i) {
            const qint64 k = t.kaynakToplam.value(i);
            const qint64 h = t.hedefToplam.value(i);
            toplamlar << (k == h ? QStringLiteral("%1=%2").arg(t.alanlar[i]).arg(k)
                                 : QStringLiteral("%1=%2≠%3").arg(t.alanlar[i]).arg(k).arg(h));
        }
        out << QStringLiteral("%1 %2: %3 kayıt%4%5%6")
                   .arg(t.esit() ? QStringLiteral("[tamam]") : QStringLiteral("[FARK] "), t.tablo)
                   .arg(t.kaynakSatir == t.hedefSatir ? QString::number(t.kaynakSatir)
                                                      : QStringLiteral("%1 → %2").arg(t.kaynakSatir).arg(t.hedefSatir))
                   .arg(toplamlar.isEmpty() ? QString() : QStringLiteral("; toplamlar ") + toplamlar.join(QStringLiteral(", ")))
                   .arg(t.farkliSatir ? QStringLiteral("; %1 satır farklı").arg(t.farkliSatir) : QString())
                   .arg(QString());
    }
    for (const QString &o : s.ozetFarklari)
        out << QStringLiteral("[FARK]  özet tablosu %1 kaynak tablolarından hesaplananla aynı değil").arg(o);
    return out;
}

} // namespace kasa::aktarim
