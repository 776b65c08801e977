#pragma once
// Programs and files of the build that tests run.
#include "services/exchange/xls_okuyucu.h"

#include <QString>

namespace kasa::test {

// Workbooks are read by the built program started as a helper; the test binary cannot be it.
void xlsOkuyucuKur();
// A stand-in for that helper which fails as the workbook's file name asks (tests/yardimci/).
QString sahteXlsYardimcisi();
// For the life of one test: the stand-in helper in place of the real one, with a time limit of
// `sureMs`; the real helper and the limits as they were come back at the end.
class SahteXlsYardimcisi {
public:
    explicit SahteXlsYardimcisi(int sureMs);
    ~SahteXlsYardimcisi();
    SahteXlsYardimcisi(const SahteXlsYardimcisi &) = delete;
    SahteXlsYardimcisi &operator=(const SahteXlsYardimcisi &) = delete;

private:
    xls::Sinirlar m_eski;
};
// An empty compound file at `yol`: it passes for a workbook, so the helper is started for it.
bool bosXlsYaz(const QString &yol);

// The source tree, for tests that run its scripts.
QString kaynakKlasoru();

} // namespace kasa::test
