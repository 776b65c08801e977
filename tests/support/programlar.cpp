#include "support/programlar.h"

#include "services/exchange/xls_okuyucu.h"

namespace kasa::test {

void xlsOkuyucuKur() { xls::yardimciProgramiKur(QStringLiteral(KASAVERO_PROGRAM)); }
QString sahteXlsYardimcisi() { return QStringLiteral(KASAVERO_SAHTE_XLS_YARDIMCI); }
QString kaynakKlasoru() { return QStringLiteral(KASAVERO_KAYNAK); }

} // namespace kasa::test
