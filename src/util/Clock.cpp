#include "util/Clock.h"

namespace velarin {

namespace {
const SystemClock g_system;
const Clock* g_instance = nullptr;
} // namespace

void Clock::setInstance(const Clock* instance) { g_instance = instance; }

const Clock& Clock::instance() { return g_instance ? *g_instance : g_system; }

} // namespace velarin
