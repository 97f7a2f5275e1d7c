/*
 * Looks up images and fonts in two steps, name to id and id to object, and keeps the installed
 * context in one file-level pointer.
 */
#include "fx/EffectContext.h"

#include "engine/graphics/DDImage.h"

namespace Lumo {
namespace {

EffectContext* gInstalled = nullptr;

}  // namespace

std::unique_ptr<DDImage> EffectContext::LoadImageFile(const std::string& /*path*/) const { return nullptr; }

MemoryImage* EffectContext::TableImage(const std::string& name) const {
  const int id = ResourceIdFromName(name);
  return id == kNotInTable ? nullptr : ImageFromId(id);
}

Font* EffectContext::TableFont(const std::string& name) const {
  const int id = ResourceIdFromName(name);
  return id == kNotInTable ? nullptr : FontFromId(id);
}

EffectContext& EffectContext::Current() {
  // Built on the first call and used while nothing is installed, so callers get a valid reference;
  // Installed returns null in that state.
  static EffectContext noApplication;
  return gInstalled ? *gInstalled : noApplication;
}

EffectContext* EffectContext::Installed() { return gInstalled; }

void EffectContext::Install(EffectContext* context) { gInstalled = context; }

}  // namespace Lumo
