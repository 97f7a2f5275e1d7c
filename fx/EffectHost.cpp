/*
 * Resolves names in two steps, name to id and id to object, through virtual functions, so a
 * derived host that overrides those gets working TableImage and TableFont without touching them.
 */
#include "fx/EffectHost.h"

#include "engine/graphics/DDImage.h"

namespace Lumo {

std::unique_ptr<DDImage> EffectHost::LoadImageFile(const std::string& /*path*/) const { return nullptr; }

MemoryImage* EffectHost::TableImage(const std::string& name) const {
  const int id = ResourceIdFromName(name);
  return id == kNotInTable ? nullptr : ImageFromId(id);
}

Font* EffectHost::TableFont(const std::string& name) const {
  const int id = ResourceIdFromName(name);
  return id == kNotInTable ? nullptr : FontFromId(id);
}

}  // namespace Lumo
