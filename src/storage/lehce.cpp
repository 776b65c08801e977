#include "storage/lehce.h"

#include "storage/sema.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <libpq-fe.h>

namespace kasa::lehce {

Motor motor(const QSqlDriver *driver)
{
    return driver && driver->dbmsType() == QSqlDriver::PostgreSQL ? Motor::PostgreSQL : Motor::SQLite;
}

Motor motor(const QSqlDatabase &db) { return motor(db.driver()); }

QString ad(const QString &ad)
{
    QString out = ad;
    for (QChar &c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return out;
}

bool hazirlanabilir(const QString &sql)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(SELECT|INSERT|UPDATE|DELETE|WITH|VALUES)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

namespace {

// The automatic number of the table a statement inserts into; empty when it has none.
QString eklenenNumara(const QString &sql)
{
    static const QRegularExpression re(QStringLiteral("^\\s*INSERT\\s+INTO\\s+\"?([^\\s\"(]+)\"?"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    if (!m.hasMatch())
        return {};
    for (const sema::Tablo &t : sema::tablolar())
        if (t.ad.compare(m.captured(1), Qt::CaseInsensitive) == 0)
            for (const sema::Alan &a : t.alanlar)
                if (a.tur == sema::Tur::OtomatikSayi)
                    return a.ad;
    return {};
}

} // namespace

QString uyarla(Motor m, const QString &sql, bool *numaraDoner)
{
    if (numaraDoner)
        *numaraDoner = false;
    if (m == Motor::SQLite)
        return sql;
    QString out;
    out.reserve(sql.size() + 32);
    // Statement text outside literals, quoted names and comments, rewritten as a whole piece.
    QString kod;
    auto kodBitir = [&] {
        // "IS ?" compares two values with NULL equal to NULL; PostgreSQL names that operator.
        static const QRegularExpression isNot(QStringLiteral("\\bIS\\s+NOT\\s+\\?"), QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression is(QStringLiteral("\\bIS\\s+\\?"), QRegularExpression::CaseInsensitiveOption);
        // SQLite's index hints name SQLite's own plan; the server's planner picks its own.
        static const QRegularExpression ipucu(QStringLiteral("\\s+(?:INDEXED\\s+BY\\s+\\w+|NOT\\s+INDEXED)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
        if (kod.contains(QLatin1String("INDEXED"), Qt::CaseInsensitive))
            kod.remove(ipucu);
        if (kod.contains(QLatin1Char('?'))) {
            kod.replace(isNot, QStringLiteral("IS DISTINCT FROM ?"));
            kod.replace(is, QStringLiteral("IS NOT DISTINCT FROM ?"));
        }
        out += kod;
        kod.clear();
    };
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'')) {
            kodBitir();
            // A literal, its doubled quotes included, goes as it is.
            qsizetype j = i + 1;
            while (j < n) {
                if (sql.at(j) == QLatin1Char('\'')) {
                    if (j + 1 < n && sql.at(j + 1) == QLatin1Char('\'')) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += QStringView(sql).mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == QLatin1Char('"')) {
            kodBitir();
            qsizetype j = sql.indexOf(QLatin1Char('"'), i + 1);
            if (j < 0)
                j = n - 1;
            // A guard's name carries the field it names for the message (it holds a ':'), and
            // a collation's name is its own.
            const QString isim = sql.mid(i, j + 1 - i);
            const bool harmanlama = QStringView(out).right(12).trimmed().endsWith(QLatin1String("COLLATE"), Qt::CaseInsensitive);
            out += isim.contains(QLatin1Char(':')) || harmanlama ? isim : ad(isim);
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            kodBitir();
            qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                j = n;
            out += QStringView(sql).mid(i, j - i);
            i = j;
        } else {
            kod += c;
            ++i;
        }
    }
    kodBitir();

    if (const QString numara = eklenenNumara(out);
        !numara.isEmpty() && !out.contains(QLatin1String("RETURNING"), Qt::CaseInsensitive)) {
        while (out.endsWith(QLatin1Char(';')) || out.endsWith(QLatin1Char(' ')) || out.endsWith(QLatin1Char('\n')))
            out.chop(1);
        out += QStringLiteral(" RETURNING \"%1\"").arg(ad(numara));
        if (numaraDoner)
            *numaraDoner = true;
    }
    return out;
}

bool sunucuIslemde(const QSqlDriver *driver)
{
    if (!driver || !driver->isOpen() || motor(driver) != Motor::PostgreSQL)
        return false;
    const QVariant v = driver->handle();
    // The driver names the handle's type after libpq's struct (PGconn is a typedef of it).
    if (!v.isValid() || (qstrcmp(v.typeName(), "PGconn*") != 0 && qstrcmp(v.typeName(), "pg_conn*") != 0))
        return false;
    PGconn *c = *static_cast<PGconn *const *>(v.data());
    // A result still being read (ACTIVE) is not taken for a transaction left open: a list that
    // streams its rows outside any transaction shows the connection so.
    const PGTransactionStatusType durum = c ? PQtransactionStatus(c) : PQTRANS_UNKNOWN;
    return durum == PQTRANS_INTRANS || durum == PQTRANS_INERROR;
}

bool yenidenDenenebilir(const QString &sqlState)
{
    // serialization_failure, deadlock_detected
    return sqlState == QLatin1String("40001") || sqlState == QLatin1String("40P01");
}

} // namespace kasa::lehce
