/*
 * Fills a slot from one of two sources: owned_ keeps a decoded file alive, while image_ points at
 * the picture shown, owned or shared.
 */
#include "game/screens/ControlImage.h"

#include "engine/graphics/DDImage.h"
#include "engine/graphics/MemoryImage.h"
#include "fx/EffectHost.h"
#include "game/app/ResourceSlots.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/UiHost.h"

namespace Lumo {

void ControlImage::Clear() {
  image_ = nullptr;
  owned_.reset();
}

bool LoadControlImage(ControlImage& slot, const std::string& name, const std::string& fallback,
                      const ScreenServices& services) {
  slot.Clear();
  if (name.empty() && fallback.empty()) return false;
  if (!name.empty() && services.ui.CheckFileExists(name)) {
    slot.owned_ = services.effects.LoadImageFile(name);
    slot.image_ = slot.owned_.get();
    // A file that exists but fails to decode leaves the slot empty; no resource is tried.
    return slot.image_ != nullptr;
  }
  // A given name that matches nothing does not bring in the fallback.
  slot.image_ = ResourceImageFromId(ResourceIdFromName(name.empty() ? fallback : name));
  return false;
}

}  // namespace Lumo
