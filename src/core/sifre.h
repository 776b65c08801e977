#pragma once
#include <QString>

namespace kasa {

// Password digest: MD5 over the UTF-16 code units packed one per byte position (a code above
// 255 spills into the next byte of the same word), as 32 lower-case hex digits.  Equals the
// plain MD5 of the Latin-1 bytes for texts made of codes up to 255.
QString sifreOzeti(const QString &password);

} // namespace kasa
