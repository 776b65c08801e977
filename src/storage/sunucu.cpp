#include "storage/sunucu.h"

#include "core/ayarlar.h"
#include "storage/koruma.h"
#include "storage/lehce.h"
#include "storage/sema.h"
#include "storage/sorgu.h"
#include "storage/veritabani.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>

namespace kasa {
namespace sunucu {
namespace {

QAtomicInt g_sayac;

// The parameters an address may carry, and the characters their values may hold (Qt hands
// them to libpq unquoted).
const QStringList &izinliSecenekler()
{
    static const QStringList s{QStringLiteral("sslmode"), QStringLiteral("sslrootcert"), QStringLiteral("sslcert"),
                               QStringLiteral("sslkey"), QStringLiteral("connect_timeout"),
                               QStringLiteral("target_session_attrs")};
    return s;
}

bool duzDeger(const QString &v)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_./~:-]+$"));
    return re.match(v).hasMatch();
}

// TR_BUYUK and TR_KATLA as the program computes them (core/turkce): the Turkish i's first, then
// the Unicode upper case (ICU's, the same tables Qt uses), the result compared byte by byte.
// IMMUTABLE, so that the name search's index can hold TR_BUYUK of every name.
QStringList islevKomutlari()
{
    return {
        QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm"),
        QStringLiteral("CREATE OR REPLACE FUNCTION tr_buyuk(t text) RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE "
                       "AS $$ SELECT upper(translate(t, 'ıi', 'Iİ') COLLATE \"und-x-icu\") COLLATE \"C\" $$"),
        // Folding upper-cases letter by letter (as QChar does): a letter whose upper case is
        // longer (ß, the ligatures, some Greek) stays one letter, so those texts go letter by letter.
        QStringLiteral("CREATE OR REPLACE FUNCTION tr_katla(t text) RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE "
                       "AS $$ SELECT CASE WHEN x !~ '[%1]' THEN upper(x COLLATE \"und-x-icu\") "
                       "ELSE (SELECT string_agg(CASE WHEN c ~ '[%1]' THEN translate(c, '%2', '%3') "
                       "ELSE upper(c COLLATE \"und-x-icu\") END, '' ORDER BY n) "
                       "FROM regexp_split_to_table(x, '') WITH ORDINALITY AS h(c, n)) END COLLATE \"C\" "
                       "FROM (SELECT translate(t, 'iIİıoOöÖuUüÜcCçÇğĞgGsSşŞ', 'IIIIOOOOUUUUCCCCGGGGSSSS') AS x) AS k $$")
            .arg(QStringLiteral("ßŉǰΐΰևẖẗẘẙẚὐὒὔὖᾀᾁᾂᾃᾄᾅᾆᾇᾈᾉᾊᾋᾌᾍᾎᾏᾐᾑᾒᾓᾔᾕᾖᾗᾘᾙᾚᾛᾜᾝᾞᾟᾠᾡᾢᾣᾤᾥᾦᾧᾨᾩᾪᾫᾬᾭᾮᾯᾲᾳᾴᾶᾷᾼῂῃῄῆῇῌῒΐῖῗῢΰῤῦῧῲῳῴῶῷῼﬀﬁﬂﬃﬄﬅﬆﬓﬔﬕﬖﬗ"), QStringLiteral("ᾀᾁᾂᾃᾄᾅᾆᾇᾐᾑᾒᾓᾔᾕᾖᾗᾠᾡᾢᾣᾤᾥᾦᾧᾳῃῳ"), QStringLiteral("ᾈᾉᾊᾋᾌᾍᾎᾏᾘᾙᾚᾛᾜᾝᾞᾟᾨᾩᾪᾫᾬᾭᾮᾯᾼῌῼ")),
        // Which program's database this is, and its schema version (SQLite keeps both in the
        // file's header).
        QStringLiteral("CREATE TABLE kasavero_sema (uygulama INTEGER NOT NULL, surum INTEGER NOT NULL)"),
        QStringLiteral("INSERT INTO kasavero_sema (uygulama, surum) VALUES (%1, 1)").arg(sema::UygulamaKimligi),
    };
}

} // namespace

bool adresMi(const QString &yol)
{
    return yol.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
           || yol.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

std::optional<Adres> coz(const QString &yol, QString *hata)
{
    auto hatali = [&](const QString &neden) -> std::optional<Adres> {
        if (hata)
            *hata = QStringLiteral("Veritabanı sunucusunun adresi okunamadı: %1").arg(neden);
        return std::nullopt;
    };
    const QUrl url(yol, QUrl::StrictMode);
    if (!url.isValid())
        return hatali(QStringLiteral("adres biçimi postgresql://kullanici@sunucu:port/veritabani olmalı"));
    Adres a;
    a.kullanici = url.userName(QUrl::FullyDecoded);
    a.sifre = url.password(QUrl::FullyDecoded);
    a.sunucu = url.host(QUrl::FullyDecoded);
    a.port = url.port(-1);
    a.veritabani = url.path(QUrl::FullyDecoded);
    if (a.veritabani.startsWith(QLatin1Char('/')))
        a.veritabani.remove(0, 1);
    if (a.veritabani.isEmpty() || a.veritabani.contains(QLatin1Char('/')))
        return hatali(QStringLiteral("veritabanının adı eksik (…/veritabani)"));
    bool sslVar = false;
    for (const auto &[k, v] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        if (k == QLatin1String("host")) {
            a.sunucu = v;
            continue;
        }
        if (k == QLatin1String("port")) {
            bool ok = false;
            a.port = v.toInt(&ok);
            if (!ok)
                return hatali(QStringLiteral("port bir sayı olmalı"));
            continue;
        }
        if (!izinliSecenekler().contains(k))
            return hatali(QStringLiteral("bilinmeyen seçenek \"%1\"").arg(k));
        if (!duzDeger(v))
            return hatali(QStringLiteral("\"%1\" seçeneğinin değeri kullanılamaz").arg(k));
        sslVar = sslVar || k == QLatin1String("sslmode");
        a.secenekler.append({k, v});
    }
    // TLS whenever the server offers it.
    if (!sslVar)
        a.secenekler.prepend({QStringLiteral("sslmode"), QStringLiteral("prefer")});
    return a;
}

QString Adres::gosterim() const
{
    QUrl u;
    u.setScheme(QStringLiteral("postgresql"));
    u.setUserName(kullanici);
    QUrlQuery q;
    if (sunucu.startsWith(QLatin1Char('/')))
        q.addQueryItem(QStringLiteral("host"), sunucu);
    else
        u.setHost(sunucu);
    if (port > 0)
        u.setPort(port);
    u.setPath(QLatin1Char('/') + veritabani);
    for (const auto &[k, v] : secenekler)
        if (k != QLatin1String("sslmode") || v != QLatin1String("prefer"))
            q.addQueryItem(k, v);
    u.setQuery(q);
    return u.toString();
}

QString Adres::baglantiSecenekleri() const
{
    QStringList s;
    for (const auto &[k, v] : secenekler)
        s << k + QLatin1Char('=') + v;
    s << QStringLiteral("application_name=KASAVERO");
    return s.join(QLatin1Char(';'));
}

const QStringList &kasayaOzelTablolar()
{
    static const QStringList t{QStringLiteral("gecici_uretim_hizmet"), QStringLiteral("Tablo3"), QStringLiteral("YEDEK_1")};
    return t;
}

int semaSurumu(const QSqlDatabase &db)
{
    try {
        return tekDeger(db, QStringLiteral("SELECT surum FROM kasavero_sema")).toInt();
    } catch (const VeritabaniHatasi &) {
        return 0;
    }
}

void numaralariIlerlet(const QSqlDatabase &db)
{
    for (const sema::Tablo &t : sema::tablolar())
        for (const sema::Alan &a : t.alanlar)
            if (a.tur == sema::Tur::OtomatikSayi)
                tekDeger(db,
                         QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), "
                                        "coalesce((SELECT max(\"%2\") FROM \"%1\"), 0) + 1, false)")
                             .arg(t.ad, a.ad),
                         {lehce::ad(t.ad), lehce::ad(a.ad)});
}

} // namespace sunucu

std::unique_ptr<Veritabani> Veritabani::acSunucu(const QString &adres, QString *error, const QString &connectionName)
{
    auto fail = [&](const QString &e) -> std::unique_ptr<Veritabani> {
        if (error)
            *error = e;
        return nullptr;
    };
    const std::optional<sunucu::Adres> a = sunucu::coz(adres, error);
    if (!a)
        return nullptr;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        return fail(QStringLiteral("PostgreSQL sürücüsü kurulu değil (Debian: libqt6sql6-psql)."));

    std::unique_ptr<Veritabani> v(new Veritabani);
    v->m_sunucu = true;
    v->m_path = a->gosterim();
    v->m_connection = connectionName.isEmpty()
                          ? QStringLiteral("kasavero-sunucu-%1").arg(sunucu::g_sayac.fetchAndAddRelaxed(1))
                          : connectionName;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), v->m_connection);
        db.setHostName(a->sunucu);
        if (a->port > 0)
            db.setPort(a->port);
        db.setUserName(a->kullanici);
        db.setDatabaseName(a->veritabani);
        // The address's own password first, then the setting; without either libpq reads its
        // password file.  The setting's built-in value belongs to the earlier file format.
        const QString ayar = AyarDeposu::okuMetin(Ayar::VeritabaniSifresi);
        if (!a->sifre.isEmpty())
            db.setPassword(a->sifre);
        else if (!ayar.isEmpty() && ayar != Ayar::VarsayilanVeritabaniSifresi)
            db.setPassword(ayar);
        db.setConnectOptions(a->baglantiSecenekleri());
        // Sums of amounts come back whole, as text, never through a double.
        db.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!db.open()) {
            QString neden = db.lastError().databaseText().trimmed();
            if (neden.isEmpty())
                neden = db.lastError().text();
            return fail(QStringLiteral("Veritabanı sunucusuna bağlanılamadı: %1 (%2)").arg(v->m_path, neden));
        }
    }
    QSqlDatabase db = v->db();
    try {
        calistir(db, QStringLiteral("SET client_min_messages = warning"));
        Transaction t(db);
        // One till sets an empty database up; another starting at the same moment waits for it.
        tekDeger(db, QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(sema::UygulamaKimligi));
        const qint64 tablo = tekDeger(db, QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = current_schema()"))
                                 .toLongLong();
        if (tablo == 0) {
            for (const QString &sql : sunucu::islevKomutlari())
                calistir(db, sql);
            for (const QString &sql : sema::olusturmaKomutlari(lehce::Motor::PostgreSQL))
                calistir(db, sql);
            detay::ilkIcerik(db);
            sunucu::numaralariIlerlet(db);
            v->m_created = true;
        }
        if (tekDeger(db, QStringLiteral("SELECT to_regclass('kasavero_sema') IS NOT NULL")).toBool() == false
            || tekDeger(db, QStringLiteral("SELECT count(*) FROM kasavero_sema WHERE uygulama = %1").arg(sema::UygulamaKimligi))
                       .toLongLong()
                   != 1)
            return fail(QStringLiteral("Bu veritabanı KASAVERO veritabanı değil: %1").arg(v->m_path));
        const int surum = sunucu::semaSurumu(db);
        if (surum > sema::SurumNo)
            return fail(QStringLiteral("Veritabanı bu programdan daha yeni bir sürümle oluşturulmuş (şema %1, program %2). "
                                       "Lütfen programı güncelleyiniz.")
                            .arg(surum)
                            .arg(sema::SurumNo));
        for (int ver = surum; ver < sema::SurumNo; ++ver) {
            detay::semaAdimi(db, ver);
            calistir(db, QStringLiteral("UPDATE kasavero_sema SET surum = ?"), {ver + 1});
        }
        t.commit();
        // Each till keeps its own basket and receipt buffers: tables of this connection alone,
        // standing in front of the shared ones of the same name until the connection ends.
        for (const QString &tablo : sunucu::kasayaOzelTablolar())
            calistir(db, QStringLiteral("CREATE TEMP TABLE \"%1\" (LIKE \"%1\" INCLUDING ALL)").arg(tablo));
    } catch (const VeritabaniHatasi &e) {
        return fail(QStringLiteral("Veritabanı hazırlanamadı: %1").arg(e.mesaj()));
    }
    koruma::izle(db, v->m_path);
    return v;
}

} // namespace kasa
