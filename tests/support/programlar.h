#pragma once
// Programs and files of the build that tests run.
#include <QString>

namespace kasa::test {

// Workbooks are read by the built program started as a helper; the test binary cannot be it.
void xlsOkuyucuKur();
// A stand-in for that helper which fails as the workbook's file name asks (tests/yardimci/).
QString sahteXlsYardimcisi();
// The source tree, for tests that run its scripts.
QString kaynakKlasoru();

} // namespace kasa::test
