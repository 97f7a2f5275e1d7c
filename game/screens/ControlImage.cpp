#include "game/screens/ControlImage.h"

#include "engine/graphics/MemoryImage.h"
#include "game/app/ResourceSlots.h"
#include "game/screens/ScreenServices.h"

namespace Lumo {

void ControlImage::Clear() {
  image_ = nullptr;
  owned_.reset();
}

bool LoadControlImage(ControlImage& slot, const std::string& name, const std::string& fallback) {
  slot.Clear();
  if (name.empty() && fallback.empty()) return false;
  if (!name.empty() && GameFileExists(name)) {
    slot.owned_ = LoadGameImageFile(name);
    slot.image_ = slot.owned_.get();
    return slot.image_ != nullptr;
  }
  slot.image_ = ResourceImageFromId(ResourceIdFromName(name.empty() ? fallback : name));
  return false;
}

}  // namespace Lumo
