#include "support/programlar.h"

#include <QFile>

namespace kasa::test {

void xlsOkuyucuKur() { xls::yardimciProgramiKur(QStringLiteral(KASAVERO_PROGRAM)); }
QString sahteXlsYardimcisi() { return QStringLiteral(KASAVERO_SAHTE_XLS_YARDIMCI); }
SahteXlsYardimcisi::SahteXlsYardimcisi(int sureMs) : m_eski(xls::sinirlar())
{
    xls::yardimciProgramiKur(sahteXlsYardimcisi());
    // The other two limits are 512 << 20 = 536870912 and 1 << 20 = 1048576.
    xls::sinirlariKur(xls::Sinirlar{sureMs, qint64(512) << 20, qint64(1) << 20});
}

SahteXlsYardimcisi::~SahteXlsYardimcisi()
{
    xls::sinirlariKur(m_eski);
    // Reinstalls the built program as the helper, whatever helper was set before construction.
    xlsOkuyucuKur();
}

bool bosXlsYaz(const QString &yol)
{
    QFile f(yol);
    // Succeeds only when all 512 bytes, 8 header bytes plus 504 zeros, were written.
    return f.open(QIODevice::WriteOnly) && f.write(QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0')) == 512;
}

QString kaynakKlasoru() { return QStringLiteral(KASAVERO_KAYNAK); }

} // namespace kasa::test
