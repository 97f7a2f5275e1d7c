#pragma once

namespace Lumo {

// How deeply the frame loop's drawing and safe-delete steps are nested: entering adds
// one, leaving takes one off but never goes below 0. Returns the new depth.
int AdjustBusyDepth(bool leave);

}  // namespace Lumo
