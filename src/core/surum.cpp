#include "core/surum.h"

namespace kasa {

QString SurumNo() { return QStringLiteral("5.7.1.0.2"); }

int surumKarsilastir(const QString &a, const QString &b)
{
    // Plain code-unit order: QString::compare with case sensitivity is exactly that, and a
    // prefix sorts first.
    const int c = a.compare(b, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace kasa
