#pragma once
// The operation catalogue (YapilacakIslemler) as the quick buttons need it.
#include "core/money.h"
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace kasa::katalog {

struct Islem {
    qint64 no = 0;
    QString ad;
    int sira = 0;
    Money fiyat;
};

// Every operation in Sira order (ties by no, so the order is stable).
QList<Islem> sirali(const QSqlDatabase &db);

} // namespace kasa::katalog
