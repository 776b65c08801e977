#include "ui/reports/onizleme.h"

namespace kasa::onizleme {
namespace {
Kanca &kanca()
{
    static Kanca k;
    return k;
}
} // namespace

void kancaKur(Kanca k) { kanca() = std::move(k); }

void goster(QWidget *opener, const Istek &istek)
{
    if (kanca()) {
        kanca()(opener, istek);
        return;
    }
    // The report engine's preview is connected here once it is part of the program.
}

} // namespace kasa::onizleme
