/*
 * Turns report cell values into display text. onBindeOku reduces Money, integers, doubles and
 * numeric text to a count of ten-thousandths, and sayiYaz rounds that count to the asked decimals
 * with Turkish separators. bicimle picks a path from the format: an empty one goes to duzMetin, a
 * number format such as "%.2n" goes through sayiBicimi, onBindeOku and sayiYaz, and a format with
 * date or time letters is rendered with a Turkish locale. A value that fits none of these falls
 * back to duzMetin.
 */
#include "report/bicim.h"

#include "core/anmetni.h"
#include "core/money.h"

#include <QDateTime>
#include <QLocale>
#include <QHash>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace kasa::rapor {
namespace {

constexpr qint64 OnBin = 10000;
// Beyond this, ten-thousandths no longer fit comfortably in 64 bits with room for sums.
constexpr double EnBuyuk = 9.0e14;

// Dots are dropped as thousand separators and the first comma splits whole from fraction; a second
// comma fails the digit check. Example: "-1.234,56789" gives 12340000 + 5678 + 1 (fifth digit 9) =
// 12345679, then negated.
std::optional<qint64> metniOku(QString t)
{
    t = t.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool eksi = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        eksi = t.startsWith(u'-');
        t = t.mid(1).trimmed();
    }
    t.remove(u'.');
    const qsizetype virgul = t.indexOf(u',');
    QString tam = virgul < 0 ? t : t.left(virgul);
    QString kesir = virgul < 0 ? QString() : t.mid(virgul + 1);
    if (tam.isEmpty() && kesir.isEmpty())
        return std::nullopt;
    for (QChar c : QString(tam + kesir))
        if (c < u'0' || c > u'9')
            return std::nullopt;
    // Fourteen whole digits keep deger*OnBin below about 1e18, inside qint64.
    if (tam.size() > 14)
        return std::nullopt;
    qint64 deger = tam.isEmpty() ? 0 : tam.toLongLong();
    deger *= OnBin;
    // Four decimals are kept; the fifth rounds half away from zero.
    QString dort = kesir.left(4);
    while (dort.size() < 4)
        dort.append(u'0');
    deger += dort.toLongLong();
    if (kesir.size() > 4 && kesir.at(4) >= u'5')
        deger += 1;
    return eksi ? -deger : deger;
}

// Letters between single quotes are literal and skipped; both flags are reported so bicimle can
// tell a date-only format from a time-only one.
bool zamanHarfiVar(const QString &bicim, bool *tarih, bool *saat)
{
    *tarih = false;
    *saat = false;
    bool tirnak = false;
    for (QChar c : bicim) {
        if (c == u'\'') {
            tirnak = !tirnak;
            continue;
        }
        if (tirnak)
            continue;
        if (c == u'd' || c == u'M' || c == u'y')
            *tarih = true;
        else if (c == u'h' || c == u'H' || c == u'm' || c == u's' || c == u'z')
            *saat = true;
    }
    return *tarih || *saat;
}

// Tries anMetniOku, then ISO date-time, then a bare yyyy-MM-dd date; gives an invalid QVariant
// when none reads.
QVariant metinTarihi(const QString &t)
{
    const QString s = t.trimmed();
    QDateTime dt = anMetniOku(s);
    if (dt.isValid())
        return dt;
    dt = QDateTime::fromString(s, Qt::ISODate);
    if (dt.isValid())
        return dt;
    const QDate d = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
    if (d.isValid())
        return d;
    return {};
}

} // namespace

// Integers are range-checked against EnBuyuk before scaling, so the multiplication cannot
// overflow; doubles round to the nearest ten-thousandth, e.g. 2.5 gives 25000. Any other type
// gives nullopt.
std::optional<qint64> onBindeOku(const QVariant &deger)
{
    if (!deger.isValid() || deger.isNull())
        return std::nullopt;
    if (deger.metaType() == QMetaType::fromType<kasa::Money>())
        return deger.value<kasa::Money>().raw();
    switch (deger.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::UShort: {
        const qint64 v = deger.toLongLong();
        if (v > qint64(EnBuyuk) || v < -qint64(EnBuyuk))
            return std::nullopt;
        return v * OnBin;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double v = deger.toDouble();
        if (!std::isfinite(v) || std::fabs(v) > EnBuyuk)
            return std::nullopt;
        return qint64(std::llround(v * double(OnBin)));
    }
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return metniOku(deger.toString());
    default:
        return std::nullopt;
    }
}

// Rounds half up on the magnitude, so signs stay symmetric: 123456 at two decimals gives
// (123456+50)/100 = 1235, "12,35". A negative that rounds to zero loses its sign: -10 at two
// decimals shows "0,00".
QString sayiYaz(qint64 onBinde, int ondalik, bool binlikAyraci)
{
    ondalik = qBound(0, ondalik, 4);
    qint64 bolen = 1;
    for (int i = ondalik; i < 4; ++i)
        bolen *= 10;
    const bool eksi = onBinde < 0;
    const quint64 mutlak = eksi ? quint64(0) - quint64(onBinde) : quint64(onBinde);
    const quint64 yuvarlak = (mutlak + quint64(bolen) / 2) / quint64(bolen);
    quint64 kesirBoleni = 1;
    for (int i = 0; i < ondalik; ++i)
        kesirBoleni *= 10;
    const QString tam = QString::number(yuvarlak / kesirBoleni);
    QString sonuc;
    for (qsizetype i = 0; i < tam.size(); ++i) {
        if (binlikAyraci && i > 0 && (tam.size() - i) % 3 == 0)
            sonuc.append(u'.');
        sonuc.append(tam.at(i));
    }
    if (ondalik > 0)
        sonuc += u',' + QStringLiteral("%1").arg(yuvarlak % kesirBoleni, ondalik, 10, QLatin1Char('0'));
    if (eksi && yuvarlak != 0)
        sonuc.prepend(u'-');
    return sonuc;
}

// Amounts and floating values go through four decimals with trailing zeros dropped, so 12,5000
// prints "12,5" and 3,0000 prints "3"; out of range, 15 significant digits are used instead.
QString duzMetin(const QVariant &deger)
{
    if (!deger.isValid() || deger.isNull())
        return QString();
    if (deger.metaType() == QMetaType::fromType<kasa::Money>()
        || deger.typeId() == QMetaType::Double || deger.typeId() == QMetaType::Float) {
        const auto v = onBindeOku(deger);
        if (!v)
            return QString::number(deger.toDouble(), 'g', 15);
        QString s = sayiYaz(*v, 4, false);
        if (s.contains(u',')) {
            while (s.endsWith(u'0'))
                s.chop(1);
            if (s.endsWith(u','))
                s.chop(1);
        }
        return s;
    }
    switch (deger.typeId()) {
    case QMetaType::QDate:
        return deger.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QTime:
        return deger.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime dt = deger.toDateTime();
        // A date-time at midnight is shown as its date alone.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
        return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    case QMetaType::Bool:
        return deger.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return deger.toString();
    }
}

// Accepts "%.2n", "%12f", "%N": n/N adds thousand separators, f/F none, a missing precision means
// 2, and precision is clamped to 4. The width is matched but unused. The cache is per thread, so
// it needs no lock.
bool sayiBicimi(const QString &bicim, int *ondalik, bool *binlik)
{
    // A layout has a handful of formats, each applied to thousands of cells: read each once.
    struct Okunan {
        bool sayi = false;
        int ondalik = 2;
        bool binlik = true;
    };
    thread_local QHash<QString, Okunan> okunanlar;
    auto it = okunanlar.constFind(bicim);
    if (it == okunanlar.constEnd()) {
        static const QRegularExpression re(QStringLiteral("^%(\\d*)(?:\\.(\\d+))?([nNfF])$"));
        const auto m = re.match(bicim.trimmed());
        Okunan o;
        o.sayi = m.hasMatch();
        if (o.sayi) {
            o.ondalik = m.captured(2).isEmpty() ? 2 : qBound(0, m.captured(2).toInt(), 4);
            o.binlik = m.captured(3).compare(QStringLiteral("n"), Qt::CaseInsensitive) == 0;
        }
        it = okunanlar.insert(bicim, o);
    }
    if (!it->sayi)
        return false;
    if (ondalik)
        *ondalik = it->ondalik;
    if (binlik)
        *binlik = it->binlik;
    return true;
}

QString bicimle(const QVariant &deger, const QString &bicim)
{
    if (bicim.trimmed().isEmpty())
        return duzMetin(deger);
    int ondalik = 2;
    bool binlik = true;
    if (sayiBicimi(bicim, &ondalik, &binlik)) {
        const auto v = onBindeOku(deger);
        return v ? sayiYaz(*v, ondalik, binlik) : duzMetin(deger);
    }
    bool tarihHarfi = false, saatHarfi = false;
    if (!zamanHarfiVar(bicim, &tarihHarfi, &saatHarfi))
        return duzMetin(deger);
    QVariant v = deger;
    // Text is read as a date first, so a stored date string can take a date format.
    if (v.typeId() == QMetaType::QString)
        v = metinTarihi(v.toString());
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return tr.toString(v.toDateTime(), bicim);
    case QMetaType::QDate:
        // A date under a time-only format, or a time under a format with date letters, has nothing
        // to show for those letters and falls back to plain text.
        return saatHarfi && !tarihHarfi ? duzMetin(v) : tr.toString(v.toDate().startOfDay(), bicim);
    case QMetaType::QTime:
        return tarihHarfi ? duzMetin(v) : tr.toString(v.toTime(), bicim);
    default:
        return duzMetin(deger);
    }
}

// Wrapping the count as Money lets onBindeOku take it exactly rather than through a double.
QVariant paraDegeri(qint64 onBinde)
{
    return QVariant::fromValue(kasa::Money::fromRaw(onBinde));
}

} // namespace kasa::rapor
