#pragma once
// "Veritabanı yedekle" and "Yedekten Geri Yükle" when the database is on a server: the
// server's own tools (storage/sunucuyedek) in place of SQLite's backup, the same messages and
// the same order of steps (check the backup, keep the current content aside, put it in place).
#include "services/admin/yedekleme.h"

namespace kasa::yedekleme {

Sonuc sunucudaYedekle(const QSqlDatabase &db, const QString &chosen, const QDate &day, const Ilerleme &ilerleme);

// Where the current content is kept before a restore: the per-user data folder,
// "sunucu-<database>.<yyyyMMdd-HHmmss>.onceki" (a backup archive of its own).
QString sunucuOncekiAdi(const QSqlDatabase &db, const QDateTime &an);

GeriYukleme sunucudaGeriYukle(const QSqlDatabase &db, const QString &yedekYolu, const QDateTime &an,
                              const Ilerleme &ilerleme);

} // namespace kasa::yedekleme
