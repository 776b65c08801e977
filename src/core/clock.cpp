/*
 * Holds the process-wide clock pointer; install swaps it, nullptr restoring the system clock.
 */
#include "core/clock.h"

namespace kasa {
namespace {
SystemClock g_system;
Clock *g_current = &g_system;
}

Clock &Clock::instance() { return *g_current; }
void Clock::install(Clock *clock) { g_current = clock ? clock : &g_system; }

} // namespace kasa
