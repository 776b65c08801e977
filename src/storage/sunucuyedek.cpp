#include "storage/sunucuyedek.h"

#include "storage/sorgu.h"
#include "storage/yedek.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QAtomicInt>
#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVersionNumber>
#include <optional>

namespace kasa::sunucuyedek {
namespace {

// A field of a password file line: ':' and '\' escaped.
QString pgpassAlani(const QString &s)
{
    QString out = s;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char(':'), QStringLiteral("\\:"));
    return out;
}

// The connection of `db` as pg_dump / pg_restore take it: options in their "--name=value"
// form (a value can never be read as an option), TLS and timeouts through the environment,
// a password through a password file in a private temporary folder of this run.
class Baglanti {
public:
    explicit Baglanti(const QSqlDatabase &db) : m_ortam(QProcessEnvironment::systemEnvironment())
    {
        // Nothing of the user's own environment may point the tools elsewhere.
        for (const char *ad : {"PGHOST", "PGHOSTADDR", "PGPORT", "PGDATABASE", "PGUSER", "PGPASSWORD", "PGSERVICE",
                               "PGSERVICEFILE", "PGOPTIONS"})
            m_ortam.remove(QString::fromLatin1(ad));
        if (!db.hostName().isEmpty())
            m_argumanlar << QStringLiteral("--host=") + db.hostName();
        if (db.port() > 0)
            m_argumanlar << QStringLiteral("--port=") + QString::number(db.port());
        if (!db.userName().isEmpty())
            m_argumanlar << QStringLiteral("--username=") + db.userName();
        m_argumanlar << QStringLiteral("--no-password");
        m_veritabani = db.databaseName();
        static const QHash<QString, QString> ortamAdlari{
            {QStringLiteral("sslmode"), QStringLiteral("PGSSLMODE")},
            {QStringLiteral("sslrootcert"), QStringLiteral("PGSSLROOTCERT")},
            {QStringLiteral("sslcert"), QStringLiteral("PGSSLCERT")},
            {QStringLiteral("sslkey"), QStringLiteral("PGSSLKEY")},
            {QStringLiteral("connect_timeout"), QStringLiteral("PGCONNECT_TIMEOUT")},
            {QStringLiteral("target_session_attrs"), QStringLiteral("PGTARGETSESSIONATTRS")},
        };
        for (const QString &s : db.connectOptions().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString k = s.section(QLatin1Char('='), 0, 0).trimmed();
            if (ortamAdlari.contains(k))
                m_ortam.insert(ortamAdlari.value(k), s.section(QLatin1Char('='), 1).trimmed());
        }
        m_ortam.insert(QStringLiteral("PGAPPNAME"), QStringLiteral("KASAVERO"));
        if (!db.password().isEmpty() && m_klasor.isValid()) {
            QFile::setPermissions(m_klasor.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            const QString yol = m_klasor.filePath(QStringLiteral("pgpass"));
            QFile f(yol);
            // Created readable by its owner alone (libpq ignores a file others can read).
            if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
                f.write(QStringLiteral("*:*:%1:%2:%3\n")
                            .arg(pgpassAlani(m_veritabani), pgpassAlani(db.userName()), pgpassAlani(db.password()))
                            .toUtf8());
                f.close();
                m_ortam.insert(QStringLiteral("PGPASSFILE"), yol);
            }
        }
    }
    // The options, then the database (for pg_dump its name; pg_restore takes --dbname=).
    QStringList argumanlar() const { return m_argumanlar; }
    QString veritabani() const { return m_veritabani; }
    QProcessEnvironment ortam() const { return m_ortam; }

private:
    QTemporaryDir m_klasor;
    QStringList m_argumanlar;
    QString m_veritabani;
    QProcessEnvironment m_ortam;
};

// The program's own error output, without the lines repeating the connection.
QString hataMetni(QProcess &p)
{
    QString e = QString::fromUtf8(p.readAllStandardError()).trimmed();
    if (e.size() > 2000)
        e = e.left(2000) + QStringLiteral("…");
    if (e.isEmpty())
        e = p.error() == QProcess::FailedToStart ? QStringLiteral("program başlatılamadı: %1").arg(p.program())
                                                 : QStringLiteral("çıkış kodu %1").arg(p.exitCode());
    return e;
}

QAtomicInt g_dokumSayaci;

// How far a pg_dump has got, from the server's own account of the COPY it is running
// (pg_stat_progress_copy).  The work is the tables' size on disk; a table counts whole once
// the dump has gone past it, the one being copied by the rows sent of the rows it holds.  The
// dump's session is found by the application name it was given.
class DokumIzleyici {
public:
    DokumIzleyici(const QSqlDatabase &db, const QString &uygulama) : m_db(db), m_uygulama(uygulama)
    {
        try {
            Sorgu q(db, QStringLiteral("SELECT c.oid::bigint, pg_table_size(c.oid), c.reltuples::bigint, "
                                       "quote_ident(n.nspname) || '.' || quote_ident(c.relname) "
                                       "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                       "WHERE c.relkind = 'r' AND n.nspname NOT IN ('pg_catalog', 'information_schema') "
                                       "AND n.nspname !~ '^pg_(toast|temp)'"));
            q.exec();
            QList<QPair<qint64, QString>> sayilacak;
            while (q.next()) {
                const qint64 oid = q.value(0).toLongLong();
                Tablo t{q.value(1).toLongLong(), q.value(2).toLongLong()};
                // Never counted by the server yet (a table just filled): its rows are counted.
                if (t.satir < 0 && t.agirlik > 0)
                    sayilacak.append({oid, q.value(3).toString()});
                m_tablolar.insert(oid, t);
                m_toplam += t.agirlik;
            }
            for (const auto &[oid, ad] : sayilacak)
                m_tablolar[oid].satir = tekDeger(db, QStringLiteral("SELECT count(*) FROM %1").arg(ad)).toLongLong();
        } catch (const VeritabaniHatasi &) {
            m_tablolar.clear();
            m_toplam = 0;
        }
        m_izle = m_toplam > 0;
    }

    qint64 toplam() const { return m_toplam; }

    // The work done so far; never less than the last answer.
    qint64 yapilan()
    {
        if (!m_izle)
            return m_son;
        qint64 tablo = -1, satir = 0;
        try {
            Sorgu q(m_db, QStringLiteral("SELECT p.relid::bigint, p.tuples_processed FROM pg_stat_progress_copy p "
                                         "JOIN pg_stat_activity a ON a.pid = p.pid WHERE a.application_name = ?"));
            q.bind(m_uygulama).exec();
            if (q.next()) {
                tablo = q.value(0).toLongLong();
                satir = q.value(1).toLongLong();
            }
        } catch (const VeritabaniHatasi &) {
            m_izle = false;   // a server without the view: the whole counts at the end
            return m_son;
        }
        if (m_simdiki >= 0 && m_simdiki != tablo && !m_biten.contains(m_simdiki)) {
            m_biten.insert(m_simdiki);
            m_bitenAgirlik += m_tablolar.value(m_simdiki).agirlik;
        }
        m_simdiki = m_biten.contains(tablo) ? -1 : tablo;
        qint64 kismi = 0;
        if (m_simdiki >= 0) {
            const Tablo t = m_tablolar.value(m_simdiki);
            kismi = t.satir > 0 ? qint64(double(t.agirlik) * qMin(1.0, double(satir) / double(t.satir))) : 0;
        }
        m_son = qBound(m_son, m_bitenAgirlik + kismi, m_toplam);
        return m_son;
    }

private:
    struct Tablo {
        qint64 agirlik = 0;   // bytes on disk
        qint64 satir = 0;     // rows, as the server last counted them
    };
    QSqlDatabase m_db;
    QString m_uygulama;
    QHash<qint64, Tablo> m_tablolar;
    QSet<qint64> m_biten;
    qint64 m_toplam = 0;
    qint64 m_bitenAgirlik = 0;
    qint64 m_simdiki = -1;
    qint64 m_son = 0;
    bool m_izle = false;
};

// Runs `p` to its end, asking `ilerleme` every fifth of a second with what `olcum` says is
// done of `toplam`; false when it failed or was stopped (`durdu`: the program is ended).
bool bitir(QProcess &p, const Ilerleme &ilerleme, bool *durdu, const std::function<qint64()> &olcum = {},
           qint64 toplam = 0)
{
    if (!p.waitForStarted(30000))
        return false;
    while (!p.waitForFinished(200)) {
        if (p.state() == QProcess::NotRunning)
            break;
        if (!ilerle(ilerleme, olcum ? olcum() : 0, toplam)) {
            p.kill();
            p.waitForFinished(10000);
            if (durdu)
                *durdu = true;
            return false;
        }
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

QString program(const QString &ad)
{
    // A folder named in KASAVERO_PG_BINDIR first (a server installed elsewhere).
    if (const QString d = qEnvironmentVariable("KASAVERO_PG_BINDIR"); !d.isEmpty())
        return QDir(d).filePath(ad);
    // pg_dump must be at least as new as the server: the newest installed one.
    QString enIyi;
    QVersionNumber enYeni;
    const QDir kok(QStringLiteral("/usr/lib/postgresql"));
    for (const QString &s : kok.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString yol = kok.filePath(s + QStringLiteral("/bin/") + ad);
        const QVersionNumber v = QVersionNumber::fromString(s);
        if (QFileInfo(yol).isExecutable() && (enIyi.isEmpty() || v > enYeni)) {
            enIyi = yol;
            enYeni = v;
        }
    }
    if (!enIyi.isEmpty())
        return enIyi;
    return QStandardPaths::findExecutable(ad);
}

bool denetle(const QString &dosya, QString *hata)
{
    auto fail = [&](const QString &e) {
        if (hata)
            *hata = e;
        return false;
    };
    const QString pr = program(QStringLiteral("pg_restore"));
    if (pr.isEmpty())
        return fail(QStringLiteral("pg_restore bulunamadı (Debian: postgresql-client)."));
    // Said plainly before the tool is asked: a file that is not there, and one that is not an
    // archive of the server's own format (which begins "PGDMP").
    const QFileInfo fi(dosya);
    if (!fi.isFile() || fi.size() == 0)
        return fail(QStringLiteral("Seçilen dosya bulunamadı veya boş: %1").arg(QDir::toNativeSeparators(dosya)));
    {
        QFile f(dosya);
        if (!f.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("Yedek dosyası okunamadı: %1").arg(f.errorString()));
        if (f.read(5) != QByteArrayLiteral("PGDMP"))
            return fail(QStringLiteral("Bu dosya bir KASAVERO sunucu yedeği değil."));
    }
    QProcess p;
    p.setProgram(pr);
    p.setArguments({QStringLiteral("--list"), QStringLiteral("--"), dosya});
    p.start();
    if (!p.waitForStarted(30000) || !p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit
        || p.exitCode() != 0)
        return fail(QStringLiteral("Yedek dosyası okunamadı: %1").arg(hataMetni(p)));
    const QString liste = QString::fromUtf8(p.readAllStandardOutput());
    // The archive's table of contents names this program's version table.
    static const QRegularExpression surum(QStringLiteral("\\bTABLE\\s+\\S+\\s+kasavero_sema\\b"));
    if (!surum.match(liste).hasMatch())
        return fail(QStringLiteral("Bu dosya bir KASAVERO sunucu yedeği değil."));
    return true;
}

bool yedekle(const QSqlDatabase &db, const QString &hedef, QString *hata, const Ilerleme &ilerleme, bool *durduruldu)
{
    auto fail = [&](const QString &e) {
        if (hata)
            *hata = e;
        return false;
    };
    const QString pd = program(QStringLiteral("pg_dump"));
    if (pd.isEmpty())
        return fail(QStringLiteral("pg_dump bulunamadı (Debian: postgresql-client)."));
    const QFileInfo fi(hedef);
    if (!fi.absoluteDir().exists())
        return fail(QStringLiteral("klasör yok: %1").arg(fi.absolutePath()));
    // The archive is written beside the target under a name of its own and renamed only once
    // it has been read back whole.
    const QString gecici = fi.absoluteDir().filePath(QStringLiteral(".%1.yaziliyor").arg(fi.fileName()));
    QFile::remove(gecici);
    struct Temizle {
        QString yol;
        bool birak = false;
        ~Temizle()
        {
            if (!birak)
                QFile::remove(yol);
        }
    } temizle{gecici};

    auto durdur = [&] {
        if (durduruldu)
            *durduruldu = true;
        return fail(QStringLiteral("Yedekleme durduruldu."));
    };
    const Baglanti b(db);
    QProcess p;
    p.setProgram(pd);
    // The dump's own session name, by which its progress is found on the server.
    const QString uygulama = QStringLiteral("KASAVERO yedek %1-%2")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(g_dokumSayaci.fetchAndAddRelaxed(1));
    QProcessEnvironment ortam = b.ortam();
    ortam.insert(QStringLiteral("PGAPPNAME"), uygulama);
    p.setProcessEnvironment(ortam);
    p.setArguments(b.argumanlar() + QStringList{QStringLiteral("--format=custom"), QStringLiteral("--no-owner"),
                                                QStringLiteral("--no-privileges"), QStringLiteral("--file=") + gecici,
                                                QStringLiteral("--dbname=") + b.veritabani()});
    // The tables' data is the work; reading the archive back and writing it to the disk a
    // twentieth more.
    std::optional<DokumIzleyici> izleyici;
    if (ilerleme)
        izleyici.emplace(db, uygulama);
    const qint64 veri = izleyici ? qMax<qint64>(izleyici->toplam(), 1) : 0;
    const qint64 toplam = veri + qMax<qint64>(veri / 20, 1);
    if (!ilerle(ilerleme, 0, toplam))
        return durdur();
    p.start();
    bool durdu = false;
    const std::function<qint64()> olcum = [&]() -> qint64 { return izleyici ? izleyici->yapilan() : 0; };
    if (!bitir(p, ilerleme, &durdu, olcum, toplam)) {
        if (durdu)
            return durdur();
        return fail(QStringLiteral("pg_dump: %1").arg(hataMetni(p)));
    }
    if (!ilerle(ilerleme, veri, toplam))
        return durdur();
    QFile::setPermissions(gecici, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString neden;
    if (!denetle(gecici, &neden))
        return fail(QStringLiteral("Yedek denetimi başarısız: %1").arg(neden));
    if (!yedek::diskeYaz(gecici, false))
        return fail(QStringLiteral("Yedek diske yazılamadı."));
    // The last moment to stop: nothing has replaced the target yet.
    if (!ilerle(ilerleme, veri + (toplam - veri) / 2, toplam))
        return durdur();
    QFile::remove(hedef);
    if (!QFile::rename(gecici, hedef))
        return fail(QStringLiteral("Yedek dosyası yerine konamadı: %1").arg(hedef));
    temizle.birak = true;
    yedek::diskeYaz(fi.absolutePath(), true);
    ilerle(ilerleme, toplam, toplam);
    return true;
}

bool geriYukle(const QSqlDatabase &db, const QString &dosya, QString *hata)
{
    auto fail = [&](const QString &e) {
        if (hata)
            *hata = e;
        return false;
    };
    const QString pr = program(QStringLiteral("pg_restore"));
    if (pr.isEmpty())
        return fail(QStringLiteral("pg_restore bulunamadı (Debian: postgresql-client)."));
    // The archive's table of contents without the extensions: the open database has them
    // already (its set-up made them), and dropping one may need rights over the whole server.
    QTemporaryDir klasor;
    if (!klasor.isValid())
        return fail(QStringLiteral("Geçici klasör oluşturulamadı."));
    const QString liste = klasor.filePath(QStringLiteral("liste"));
    {
        QProcess l;
        l.setProgram(pr);
        l.setArguments({QStringLiteral("--list"), QStringLiteral("--"), dosya});
        l.start();
        if (!l.waitForStarted(30000) || !l.waitForFinished(300000) || l.exitStatus() != QProcess::NormalExit
            || l.exitCode() != 0)
            return fail(QStringLiteral("Yedek dosyası okunamadı: %1").arg(hataMetni(l)));
        QFile f(liste);
        if (!f.open(QIODevice::WriteOnly))
            return fail(QStringLiteral("Geçici dosya yazılamadı."));
        static const QRegularExpression uzanti(QStringLiteral("^\\d+;.*\\sEXTENSION\\s"));
        for (const QByteArray &satir : l.readAllStandardOutput().split('\n'))
            if (!uzanti.match(QString::fromUtf8(satir)).hasMatch())
                f.write(satir + '\n');
    }
    const Baglanti b(db);
    QProcess p;
    p.setProgram(pr);
    p.setProcessEnvironment(b.ortam());
    p.setArguments(b.argumanlar() + QStringList{QStringLiteral("--use-list=") + liste, QStringLiteral("--clean"), QStringLiteral("--if-exists"),
                                                QStringLiteral("--single-transaction"), QStringLiteral("--exit-on-error"),
                                                QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"),
                                                QStringLiteral("--dbname=") + b.veritabani(), QStringLiteral("--"), dosya});
    p.start();
    if (!bitir(p, {}, nullptr))
        return fail(QStringLiteral("pg_restore: %1").arg(hataMetni(p)));
    return true;
}

} // namespace kasa::sunucuyedek
