/*
 * Row and advisory locks that keep tills apart on a server connection, each a no-op on SQLite,
 * plus a process-wide count of re-run transactions. musteri passes the customer table and key to
 * satir, which locks the row with SELECT ... FOR UPDATE until the caller's transaction ends;
 * siparisNumarasi takes a transaction-scoped advisory lock.
 */
#include "storage/kilit.h"

#include "storage/lehce.h"
#include "storage/sorgu.h"

#include <QAtomicInteger>

namespace kasa::kilit {
namespace {
// Atomic because yenidenDene may run on several threads at once; relaxed order is enough, since no
// other data is published through this count.
QAtomicInteger<qint64> g_tekrar;
// The advisory lock of the order numbers: the program's own id, then 1.
constexpr qint64 kNumaraKilidi = (qint64(0x4B535652) << 8) | 1;
} // namespace

void musteri(const QSqlDatabase &db, qint64 musteriNo)
{
    satir(db, QStringLiteral("Musteriler"), QStringLiteral("MusteriNo"), musteriNo);
}

bool satir(const QSqlDatabase &db, const QString &tablo, const QString &anahtar, qint64 deger)
{
    if (!lehce::sunucu(db))
        return true;
    // The table and column are pasted into the text rather than bound, so they must be schema
    // names; when no row matches, tekDeger's value is not a valid non-null one, so the result is
    // false.
    const QVariant v = tekDeger(db, QStringLiteral("SELECT 1 FROM \"%1\" WHERE \"%2\" = ? FOR UPDATE").arg(tablo, anahtar), {deger});
    return v.isValid() && !v.isNull();
}

void siparisNumarasi(const QSqlDatabase &db)
{
    // pg_advisory_xact_lock waits until no other transaction holds this key and releases it at
    // commit or rollback, which is why there is no unlock call.
    if (lehce::sunucu(db))
        tekDeger(db, QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kNumaraKilidi));
}

qint64 tekrarSayisi() { return g_tekrar.loadRelaxed(); }
void tekrarSay() { g_tekrar.fetchAndAddRelaxed(1); }

} // namespace kasa::kilit
