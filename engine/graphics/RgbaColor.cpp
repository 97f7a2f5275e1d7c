/*
 * Maps a channel index to a writable reference, with a per-thread spare int absorbing out-of-range
 * writes.
 */
#include "engine/graphics/RgbaColor.h"

namespace Lumo {

int& RgbaColor::Channel(int index) {
  switch (index) {
    case 0:
      return red;
    case 1:
      return green;
    case 2:
      return blue;
    case 3:
      return alpha;
    default: {
      thread_local int spare = 0;
      return spare;
    }
  }
}

}  // namespace Lumo
