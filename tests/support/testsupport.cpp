#include "support/testsupport.h"
#include "core/ayarlar.h"

namespace kasa::test {

GeciciAyarlar::GeciciAyarlar() { AyarDeposu::useFile(path()); }
GeciciAyarlar::~GeciciAyarlar() { AyarDeposu::useFile(QString()); }
QString GeciciAyarlar::path() const { return m_dir.filePath(QStringLiteral("TARVEN.ini")); }

} // namespace kasa::test
