#include "game/screens/ControlImage.h"

#include "engine/graphics/DDImage.h"
#include "engine/graphics/MemoryImage.h"
#include "game/app/GameContext.h"
#include "game/app/ResourceSlots.h"

namespace Lumo {

void ControlImage::Clear() {
  image_ = nullptr;
  owned_.reset();
}

bool LoadControlImage(ControlImage& slot, const std::string& name, const std::string& fallback) {
  slot.Clear();
  if (name.empty() && fallback.empty()) return false;
  GameContext& context = GameContext::Current();
  if (!name.empty() && context.CheckFileExists(name)) {
    slot.owned_ = context.LoadImageFile(name);
    slot.image_ = slot.owned_.get();
    return slot.image_ != nullptr;
  }
  slot.image_ = ResourceImageFromId(ResourceIdFromName(name.empty() ? fallback : name));
  return false;
}

}  // namespace Lumo
