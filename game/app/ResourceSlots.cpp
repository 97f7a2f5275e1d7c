/*
 * Keeps one slot for each resource id and fills it from the resource manager in two ways: a strict
 * pass that stops at the first missing object, and a lenient one that collects the missing names.
 * Lookups then go by id and by the type stored in the slot. The free functions share one
 * program-wide instance, so a group must be bound before its ids give anything but null or -1.
 */
#include "game/app/ResourceSlots.h"

#include "engine/resources/ResourceManager.h"

namespace {

// constinit has the empty slots ready before any dynamic initialisation runs, so the start-up
// order between source files does not matter.
constinit ResourceSlots programSlots;

}  // namespace

bool ResourceSlots::BindGroup(ResourceGroup group, Lumo::ResourceManager& manager) {
  try {
    for (const int id : ResourceIdsInBindingOrder(group)) {
      const std::string name = ResourceNameFromId(id);
      if (IsResourceOfKind(id, ResourceKind::kFont)) {
        slots_[id] = manager.RequireFont(name);
      } else if (IsResourceOfKind(id, ResourceKind::kImage)) {
        slots_[id] = manager.RequireImage(name).AsMemoryImage();
      } else {
        slots_[id] = manager.RequireSound(name);
      }
    }
  } catch (const Lumo::ResourceManagerException&) {
    return false;
  }
  return true;
}

std::vector<std::string> ResourceSlots::BindGroupLoaded(ResourceGroup group, Lumo::ResourceManager& manager) {
  std::vector<std::string> missing;
  for (const int id : ResourceIdsInBindingOrder(group)) {
    const std::string name = ResourceNameFromId(id);
    // Starts out empty and stays so when the manager finds nothing, which puts the name in the
    // missing list and leaves an earlier binding in place.
    Slot loaded;
    if (IsResourceOfKind(id, ResourceKind::kFont)) {
      if (Lumo::Font* const font = manager.FindFont(name)) loaded = font;
    } else if (IsResourceOfKind(id, ResourceKind::kImage)) {
      if (Lumo::MemoryImage* const image = manager.ImageById(name)) loaded = image;
    } else if (const auto sound = manager.Sounds().find(name); sound != manager.Sounds().end()) {
      const int soundId = static_cast<const Lumo::SoundRes&>(*sound->second).soundId;
      // A sound entry with a negative id counts as not loaded, so its name is reported as missing.
      if (soundId >= 0) loaded = soundId;
    }
    if (std::holds_alternative<std::monostate>(loaded)) {
      missing.push_back(name);
    } else {
      slots_[id] = loaded;
    }
  }
  return missing;
}

// The stored type alone tells the kinds apart: SoundAt on a bound font id finds no int and gives
// -1.
template <typename T>
T ResourceSlots::ValueAt(int id, T none) const {
  if (id < 0 || id >= ResourceId::kCount) return none;
  const T* value = std::get_if<T>(&slots_[id]);
  return value ? *value : none;
}

Lumo::Font* ResourceSlots::FontAt(int id) const { return ValueAt<Lumo::Font*>(id, nullptr); }
Lumo::MemoryImage* ResourceSlots::ImageAt(int id) const { return ValueAt<Lumo::MemoryImage*>(id, nullptr); }
int ResourceSlots::SoundAt(int id) const { return ValueAt(id, -1); }

bool ExtractInitResources(Lumo::ResourceManager& manager) {
  return programSlots.BindGroup(ResourceGroup::kInit, manager);
}

bool ExtractTitleScreenResources(Lumo::ResourceManager& manager) {
  return programSlots.BindGroup(ResourceGroup::kTitleScreen, manager);
}

bool ExtractGameResources(Lumo::ResourceManager& manager) {
  return programSlots.BindGroup(ResourceGroup::kGame, manager);
}

std::vector<std::string> ExtractLoadedResources(ResourceGroup group, Lumo::ResourceManager& manager) {
  return programSlots.BindGroupLoaded(group, manager);
}

Lumo::Font* ResourceFontFromId(int id) { return programSlots.FontAt(id); }
Lumo::MemoryImage* ResourceImageFromId(int id) { return programSlots.ImageAt(id); }
int ResourceSoundFromId(int id) { return programSlots.SoundAt(id); }
