/*
 * Takes at most one pickup per click, the first match in list order, and starts its fade-out; the
 * found mark then keeps later clicks off it.
 */
#include "game/play/PickupList.h"

#include "engine/graphics/MemoryImage.h"

namespace Lumo {
namespace {

bool Holds(const PickupRecord& record, int px, int py) {
  const MemoryImage* image = record.picture.Image();
  // Without an image the size is 0 by 0, so no point can hit the record.
  const int width = image ? image->PixelWidth() : 0;
  const int height = image ? image->PixelHeight() : 0;
  return px >= record.x && px < record.x + width && py >= record.y && py < record.y + height;
}

}  // namespace

bool PickupList::Click(int px, int py) {
  for (PickupRecord& record : pickups) {
    if (record.found || static_cast<int>(record.picture.alpha) <= kTakeableAboveAlpha) continue;
    if (!Holds(record, px, py)) continue;
    // The listener must not add or remove pickups here: the record is still written after the
    // call.
    if (listener) listener->OnPickupFound(record);
    AlphaStaticImage& picture = record.picture;
    picture.delay = 0;
    picture.alpha = 255.0f;
    picture.target = 0.0f;
    picture.step = kTakenFadeStep;
    record.found = true;
    return true;
  }
  return false;
}

}  // namespace Lumo
