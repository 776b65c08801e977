#pragma once
// The one conversion between Qt dates and the stored form "yyyy-MM-dd HH:mm:ss".
#include "core/anmetni.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace kasa::tarih {

inline QString an(const QDateTime &dt) { return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
inline QString gun(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"); }
// Half-open day ranges: [gun(start), gun(end + 1)).
inline QString gunSonrasi(const QDate &d) { return gun(d.addDays(1)); }

inline QDateTime oku(const QVariant &v)
{
    if (v.isNull())
        return {};
    return anMetniOku(v.toString());
}
inline QVariant anDegeri(const QDateTime &dt) { return dt.isValid() ? QVariant(an(dt)) : QVariant(QMetaType(QMetaType::QString)); }
inline QVariant gunDegeri(const QDate &d) { return d.isValid() ? QVariant(gun(d)) : QVariant(QMetaType(QMetaType::QString)); }

} // namespace kasa::tarih
