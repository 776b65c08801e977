#include "storage/sorgu.h"

#include "core/tutarsiniri.h"
#include "storage/girdihatasi.h"
#include "storage/kilit.h"
#include "storage/koruma.h"
#include "storage/lehce.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlError>

namespace kasa {
namespace {
// A damaged file is marked so that nothing more is written to it; a write the guard refused
// (file gone, replaced or damaged) is explained by the guard rather than by the engine's
// "constraint failed".
// The server's refusal in the words hataMetni knows from SQLite where they mean the same; its
// own first line otherwise.
QString sunucuMetni(const QSqlError &e)
{
    const QString kod = e.nativeErrorCode();
    QString text = e.databaseText();
    text.remove(QRegularExpression(QStringLiteral("\\(\\w{5}\\)\\s*$")));
    text.remove(QRegularExpression(QStringLiteral("^(ERROR|HATA|FATAL):\\s*")));
    text = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (kod == QLatin1String("22003"))
        return QStringLiteral("integer overflow");
    if (kod == QLatin1String("23505") && text.contains(QLatin1String("ux_uretim_hizmet_hizmetno")))
        return QStringLiteral("UNIQUE constraint failed: uretim_hizmet.HizmetNo");
    if (kod == QLatin1String("53100"))
        return QStringLiteral("disk is full");
    if (kod == QLatin1String("25006"))
        return QStringLiteral("readonly");
    if (lehce::yenidenDenenebilir(kod))
        return QStringLiteral("Veritabanı başka bir kasanın işlemiyle çakıştı, lütfen tekrar deneyin.");
    return text.isEmpty() ? e.text() : text;
}

[[noreturn]] void firlat(const QSqlError &e, const QSqlDriver *driver)
{
    const bool sunucu = lehce::sunucu(driver);
    if (!sunucu && koruma::hasarKodu(e.nativeErrorCode().toInt()))
        koruma::hasarBildir(driver, e.databaseText());
    const QString engel = koruma::engel(driver);
    if (!engel.isEmpty())
        throw VeritabaniHatasi(engel);
    QString text = sunucu ? sunucuMetni(e) : e.databaseText();
    if (text.isEmpty())
        text = e.text();
    if (girdiKisitiMi(text))
        throw GirdiHatasi(hataMetni(text));
    // Given up for another till's transaction: the caller may run the whole of it again.
    if (sunucu && lehce::yenidenDenenebilir(e.nativeErrorCode()))
        throw CakismaHatasi(hataMetni(text));
    throw VeritabaniHatasi(hataMetni(text));
}

// The name the windows give a field the user types into; other fields keep their own name.
QString alanAdi(const QString &alan)
{
    static const QHash<QString, QString> adlar{
        {QStringLiteral("MusteriAdi"), QStringLiteral("Müşteri Adı")},
        {QStringLiteral("AdiSoyadi"), QStringLiteral("Müşteri Adı")},
        {QStringLiteral("MusteriTelefon"), QStringLiteral("Telefon")},
        {QStringLiteral("TelefonNumarasi"), QStringLiteral("Telefon")},
        {QStringLiteral("SiparisNotu"), QStringLiteral("Sipariş Notu")},
        {QStringLiteral("Aciklama"), QStringLiteral("Açıklama")},
        {QStringLiteral("GiderAdi"), QStringLiteral("Gider Adı")},
        {QStringLiteral("GiderAciklamasi"), QStringLiteral("Gider Açıklaması")},
        {QStringLiteral("IslemAdi"), QStringLiteral("İşlem Adı")},
        {QStringLiteral("YapilacakIslemAdi"), QStringLiteral("İşlem Adı")},
        {QStringLiteral("FaturaAdresi"), QStringLiteral("Adres")},
        {QStringLiteral("KullaniciAdi"), QStringLiteral("Kullanıcı Adı")},
    };
    return adlar.value(alan, alan);
}

// A statement that only reads (on the server, where writes outside a transaction are checked
// before they run).
bool saltOkuma(const QString &sql)
{
    static const QRegularExpression okuma(QStringLiteral("^\\s*(SELECT|SHOW|VALUES)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression icine(QStringLiteral("\\bINTO\\b"), QRegularExpression::CaseInsensitiveOption);
    return okuma.match(sql).hasMatch() && !icine.match(sql).hasMatch();
}

// The connection leaves the transaction whatever happens: a ROLLBACK refused by Qt is tried
// again on the handle itself.
void geriAl(QSqlDatabase &db)
{
    if (!db.rollback() && !koruma::otomatikOnayda(db))
        koruma::acikKalanIslemiGeriAl(db);
}
} // namespace

// Length limits are CHECK constraints named "uzunluk:<Tablo>.<Alan>:<n>", amount limits
// "tutar:<Tablo>.<Alan>".
bool girdiKisitiMi(const QString &engineText)
{
    return engineText.contains(QLatin1String("uzunluk:")) || engineText.contains(QLatin1String("tutar:"));
}

QString hataMetni(const QString &engineText)
{
    static const QRegularExpression re(QStringLiteral("uzunluk:([^.]+)\\.([^:]+):(\\d+)"));
    const auto m = re.match(engineText);
    if (m.hasMatch())
        return QStringLiteral("\"%1\" alanı çok uzun: en fazla %2 karakter olabilir.")
            .arg(alanAdi(m.captured(2)), m.captured(3));
    static const QRegularExpression tutarRe(QStringLiteral("tutar:([^.]+)\\.([A-Za-z0-9_]+)"));
    const auto t = tutarRe.match(engineText);
    if (t.hasMatch()) {
        // A sum the engine computed (a balance raised past the limit) names its column.
        const QString alan = t.captured(2) == QLatin1String("ToplamBorc") || t.captured(2) == QLatin1String("Bakiye")
                                     || t.captured(2) == QLatin1String("bakiye")
                                 ? QStringLiteral("Bakiye")
                                 : alanAdi(t.captured(2));
        return sinir::tavanMesaji(alan);
    }
    if (engineText.contains(QLatin1String("integer overflow")))
        return QStringLiteral("Toplam, bir tutarın sınırını aşıyor: işlem yapılamadı.");
    if (engineText.contains(QLatin1String("UNIQUE constraint failed: uretim_hizmet.HizmetNo")))
        return QStringLiteral("Bu fiş numarası zaten kullanılmış.");
    if (engineText.contains(QLatin1String("database is locked")))
        return QStringLiteral("Veritabanı başka bir işlem tarafından kilitli, lütfen tekrar deneyin.");
    if (engineText.contains(QLatin1String("disk is full")) || engineText.contains(QLatin1String("database or disk is full")))
        return QStringLiteral("Disk dolu: kayıt yazılamadı.");
    if (engineText.contains(QLatin1String("readonly")))
        return QStringLiteral("Veritabanı salt okunur: kayıt yazılamadı.");
    return engineText;
}

Sorgu::Sorgu(const QSqlDatabase &db, const QString &sql) : m_q(db)
{
    const lehce::Motor motor = lehce::motor(db);
    // SQLite steps a statement as its rows are read, however many run side by side.  The
    // server's driver, asked for the same, takes the rows off the connection one at a time and
    // drops the rest when another statement runs on it; statements are read side by side (a
    // list and a look-up per row), so there a result comes whole, unless akarak() asks otherwise.
    m_q.setForwardOnly(motor == lehce::Motor::SQLite);
    if (motor == lehce::Motor::SQLite) {
        if (!m_q.prepare(sql))
            firlat(m_q.lastError(), m_q.driver());
        return;
    }
    const QString metin = lehce::uyarla(motor, sql, &m_numaraDoner);
    if (!lehce::hazirlanabilir(metin)) {
        m_dogrudan = metin;
        return;
    }
    if (!m_q.prepare(metin))
        firlat(m_q.lastError(), m_q.driver());
}

Sorgu &Sorgu::akarak()
{
    m_q.setForwardOnly(true);
    return *this;
}

Sorgu &Sorgu::bind(const QVariant &value) { m_q.addBindValue(value); return *this; }
Sorgu &Sorgu::bind(const QString &name, const QVariant &value) { m_q.bindValue(name, value); return *this; }
Sorgu &Sorgu::bindAt(int i, const QVariant &value) { m_q.bindValue(i, value); return *this; }
Sorgu &Sorgu::bindAll(std::initializer_list<QVariant> values)
{
    for (const auto &v : values)
        m_q.addBindValue(v);
    return *this;
}

Sorgu &Sorgu::exec()
{
    const QSqlDriver *d = m_q.driver();
    const bool islemde = !koruma::otomatikOnayda(d);
    // SQLite's commit hook refuses a write outside a transaction while the guard stops writes;
    // the server has no such hook, so a statement that may write is asked about here.
    if (!islemde && lehce::sunucu(d) && !saltOkuma(m_dogrudan.isEmpty() ? m_q.lastQuery() : m_dogrudan))
        if (const QString engel = koruma::engel(d); !engel.isEmpty())
            throw VeritabaniHatasi(engel);
    if (!(m_dogrudan.isEmpty() ? m_q.exec() : m_q.exec(m_dogrudan))) {
        // The engine rolled the whole transaction back (busy, full or failing disk): the rest
        // of the operation must not be stored statement by statement.
        if (islemde && koruma::otomatikOnayda(d))
            koruma::islemKendiligindenBitti(d);
        firlat(m_q.lastError(), d);
    }
    if (m_numaraDoner && m_q.next())
        m_numara = m_q.value(0).toLongLong();
    return *this;
}

QVariant tekDeger(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values)
{
    Sorgu q(db, sql);
    q.bindAll(values).exec();
    return q.next() ? q.value(0) : QVariant();
}

int calistir(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values)
{
    Sorgu q(db, sql);
    q.bindAll(values).exec();
    return q.rowsAffected();
}

Transaction::Transaction(const QSqlDatabase &db) : m_db(db)
{
    koruma::yazmayaHazir(m_db);
    // BEGIN IMMEDIATE: the write lock is taken (waiting out the busy timeout) before any work.
    // The server locks by row as the work reaches them.
    QSqlQuery q(m_db);
    if (!q.exec(lehce::sunucu(m_db) ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE")))
        firlat(q.lastError(), m_db.driver());
    koruma::islemBasladi(m_db);
}

Transaction::~Transaction()
{
    if (!m_done)
        geriAl(m_db);
    koruma::islemBitti(m_db);
}

void Transaction::commit()
{
    // The server answers a COMMIT outside a transaction with a warning only: a transaction
    // rolled back under the operation (by the guard) must not be reported saved.
    if (lehce::sunucu(m_db) && koruma::otomatikOnayda(m_db)) {
        m_done = true;
        koruma::yazmayaHazir(m_db);
        throw VeritabaniHatasi(QStringLiteral("Kayıt tamamlanamadı ve geri alındı; lütfen tekrar deneyiniz."));
    }
    if (!m_db.commit()) {
        const QSqlError e = m_db.lastError();
        m_done = true;
        geriAl(m_db);
        firlat(e, m_db.driver());
    }
    m_done = true;
    // COMMIT returned without an error yet the transaction stayed open: never report it saved.
    if (!koruma::otomatikOnayda(m_db)) {
        koruma::acikKalanIslemiGeriAl(m_db);
        throw VeritabaniHatasi(QStringLiteral("Kayıt tamamlanamadı ve geri alındı; lütfen tekrar deneyiniz."));
    }
}

} // namespace kasa
