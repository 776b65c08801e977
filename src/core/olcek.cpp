/*
 * Maps screen width to a scale: 1600 with reference 1171 gives about 1.366.
 */
#include "core/olcek.h"

namespace kasa {

double ekranOlcegi(int w, double referenceWidth)
{
    if (w >= 1028 && w <= 1976)
        return w / referenceWidth;
    if (w == 1024)
        return 1024.0 / 977.0;
    if (w > 1976)
        return w / 2247.0;
    return 1.0;
}

} // namespace kasa
