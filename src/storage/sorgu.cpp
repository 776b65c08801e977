#include "storage/sorgu.h"

#include <QRegularExpression>
#include <QSqlError>

namespace kasa {
namespace {
[[noreturn]] void firlat(const QSqlError &e)
{
    QString text = e.databaseText();
    if (text.isEmpty())
        text = e.text();
    throw VeritabaniHatasi(hataMetni(text));
}
} // namespace

QString hataMetni(const QString &engineText)
{
    // Length limits are CHECK constraints named "uzunluk:<Tablo>.<Alan>:<n>".
    static const QRegularExpression re(QStringLiteral("uzunluk:([^.]+)\\.([^:]+):(\\d+)"));
    const auto m = re.match(engineText);
    if (m.hasMatch())
        return QStringLiteral("\"%1\" alanı en fazla %2 karakter olabilir (%3 tablosu).")
            .arg(m.captured(2), m.captured(3), m.captured(1));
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
        firlat(m_q.lastError());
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
    if (!m_q.exec())
        firlat(m_q.lastError());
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
    if (!m_db.transaction())
        firlat(m_db.lastError());
}

Transaction::~Transaction()
{
    if (!m_done)
        m_db.rollback();
}

void Transaction::commit()
{
    if (!m_db.commit()) {
        const QSqlError e = m_db.lastError();
        m_db.rollback();
        m_done = true;
        firlat(e);
    }
    m_done = true;
}

} // namespace kasa
