/*
 * Keeps the current strip drawer in one process-wide atomic pointer, so a replacement swaps and
 * returns the old one in a single step.
 */
#include "engine/graphics/StripDrawer.h"

#include <atomic>

namespace Lumo {

namespace {

std::atomic<StripDrawFunction> gStripDrawer{&SoftRasterDrawStrip};

}  // namespace

StripDrawFunction CurrentStripDrawer() { return gStripDrawer.load(); }

StripDrawFunction ReplaceStripDrawer(StripDrawFunction drawer) { return gStripDrawer.exchange(drawer); }

}  // namespace Lumo
