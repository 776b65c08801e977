/*
 * Converts Windows line breaks in a caption into Qt's "\n" and flattens the caption into a
 * one-line name for screen readers.
 */
#include "ui/dugmeler.h"

namespace kasa {

QString dugmeYazisi(const QString &yazi)
{
    return QString(yazi).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString dugmeAdi(const QString &yazi)
{
    // "KAYDET\r\nÇIK" becomes "KAYDET ÇIK"; simplified also trims runs of blanks.
    return dugmeYazisi(yazi).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

} // namespace kasa
