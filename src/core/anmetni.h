#pragma once
// Reading a moment written as "yyyy-MM-dd HH:mm:ss" (local time), as the database stores them.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace kasa {

// Lists, statements and printouts read thousands of these, so the exact stored shape is taken
// apart by hand; anything else goes through Qt's parser, which gives the same answer slower.
// Invalid when the text is not such a moment.
inline QDateTime anMetniOku(const QString &s)
{
    if (s.size() == 19 && s[4] == u'-' && s[7] == u'-' && s[10] == u' ' && s[13] == u':' && s[16] == u':') {
        bool rakam = true;
        auto sayi = [&](int from, int n) {
            int out = 0;
            for (int i = from; i < from + n; ++i) {
                const char16_t c = s[i].unicode();
                rakam = rakam && c >= u'0' && c <= u'9';
                out = out * 10 + (c - u'0');
            }
            return out;
        };
        const QDate gun(sayi(0, 4), sayi(5, 2), sayi(8, 2));
        const QTime saat(sayi(11, 2), sayi(14, 2), sayi(17, 2));
        if (rakam)
            return gun.isValid() && saat.isValid() ? QDateTime(gun, saat) : QDateTime();
    }
    return QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace kasa
