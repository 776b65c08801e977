#pragma once
// The printer the customer and money windows print and preview with: one installed here (a
// test's KayitYazici), else the program's own (QtYazici).  The sale screen hands the customer
// reports it opens its own printer when one was set on it.
namespace kasa::rapor {
class Yazici;
}

namespace kasa {

rapor::Yazici &cariYazici();
void cariYaziciKur(rapor::Yazici *yazici);   // nullptr restores the program's own

} // namespace kasa
