/*
 * Keeps one program-wide nesting count; a leave at 0 changes nothing.
 */
#include "engine/base/BusyDepth.h"

namespace Lumo {
namespace {

int gBusyDepth = 0;

}  // namespace

int AdjustBusyDepth(bool leave) {
  if (!leave) return ++gBusyDepth;
  if (gBusyDepth > 0) --gBusyDepth;
  return gBusyDepth;
}

}  // namespace Lumo
