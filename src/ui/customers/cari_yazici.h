#pragma once
// The printer the customer and money windows print and preview with: the program's own
// (QtYazici) unless a test installed another (a KayitYazici that records).
namespace kasa::rapor {
class Yazici;
}

namespace kasa {

rapor::Yazici &cariYazici();
void cariYaziciKur(rapor::Yazici *yazici);   // nullptr restores the program's own

} // namespace kasa
