#include "storage/sorgu.h"

#include "core/tutarsiniri.h"
#include "storage/girdihatasi.h"
#include "storage/koruma.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlError>

namespace kasa {
namespace {
// A damaged file is marked so that nothing more is written to it; a write the guard refused
// (file gone, replaced or damaged) is explained by the guard rather than by the engine's
// "constraint failed".
[[noreturn]] void firlat(const QSqlError &e, const QSqlDriver *driver)
{
    if (koruma::hasarKodu(e.nativeErrorCode().toInt()))
        koruma::hasarBildir(driver, e.databaseText());
    const QString engel = koruma::engel(driver);
    if (!engel.isEmpty())
        throw VeritabaniHatasi(engel);
    QString text = e.databaseText();
    if (text.isEmpty())
        text = e.text();
    if (girdiKisitiMi(text))
        throw GirdiHatasi(hataMetni(text));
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
    m_q.setForwardOnly(true);
    if (!m_q.prepare(sql))
        firlat(m_q.lastError(), m_q.driver());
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
    if (!m_q.exec()) {
        // The engine rolled the whole transaction back (busy, full or failing disk): the rest
        // of the operation must not be stored statement by statement.
        if (islemde && koruma::otomatikOnayda(d))
            koruma::islemKendiligindenBitti(d);
        firlat(m_q.lastError(), d);
    }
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
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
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
