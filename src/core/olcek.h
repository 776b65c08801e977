#pragma once

namespace kasa {

// The scale factor a window applies to itself for a screen width: between 1028 and 1976
// pixels width/reference, exactly 1024 1024/977, above 1976 width/2247, otherwise 1.
// Each window has its own reference width (the sale screen 1171, the password screen 927...).
double ekranOlcegi(int screenWidth, double referenceWidth);

// Reference widths of the windows that scale themselves.
namespace ReferansGenislik {
inline constexpr double AnaPencere = 1171;      // TMdiForm
inline constexpr double Guvenlik = 927;         // TFormGUVENLIK
inline constexpr double SifreDegisimi = 1177;   // TformSifreDegisimi (always width/1177)
inline constexpr double TasarimDizayn = 1024;   // TFormTASARIMDIZAYN (always width/1024)
}

} // namespace kasa
