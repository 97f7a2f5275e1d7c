#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "game/app/ResourceIds.h"

namespace Lumo {
class Font;
class MemoryImage;
class ResourceManager;
}  // namespace Lumo

// The loaded object of every resource id, filled group by group from the resource manager
// once the group has loaded. The objects stay the manager's: a slot only points at them, and
// after the manager releases a group its slots must not be used.
//
// A slot answers only lookups of its id's kind: a font id never yields an image, and no id
// outside the table yields anything.
class ResourceSlots {
 public:
  // Fills the slots of every id of the group, in the group's binding order, with the
  // manager's loaded objects. Stops at the first id the manager has no loaded object of the
  // id's kind for (its error text says which) and answers false; the slots filled before
  // keep their objects.
  bool BindGroup(ResourceGroup group, Lumo::ResourceManager& manager);
  // Fills the slots of the group's ids that the manager has a loaded object of the id's kind
  // for, in binding order, and leaves the others as they are; answers the names of the ids
  // left out. For tools and data checks that run on a manifest naming only part of the ids.
  std::vector<std::string> BindGroupLoaded(ResourceGroup group, Lumo::ResourceManager& manager);

  // Null for an id outside the table, of another kind or not bound yet.
  Lumo::Font* FontAt(int id) const;
  Lumo::MemoryImage* ImageAt(int id) const;
  // The sound id; -1 for an id outside the table, of another kind or not bound yet.
  int SoundAt(int id) const;

 private:
  using Slot = std::variant<std::monostate, Lumo::Font*, Lumo::MemoryImage*, int>;

  // The slot's value when it holds a T, else none.
  template <typename T>
  T ValueAt(int id, T none) const;

  std::array<Slot, ResourceId::kCount> slots_{};
};

// The program's slots. Init and TitleScreen are bound on the main thread, Game on the
// loading thread, which the main thread waits for before it reads them.
bool ExtractInitResources(Lumo::ResourceManager& manager);
bool ExtractTitleScreenResources(Lumo::ResourceManager& manager);
bool ExtractGameResources(Lumo::ResourceManager& manager);
// The program's slots through BindGroupLoaded.
std::vector<std::string> ExtractLoadedResources(ResourceGroup group, Lumo::ResourceManager& manager);
Lumo::Font* ResourceFontFromId(int id);
Lumo::MemoryImage* ResourceImageFromId(int id);
int ResourceSoundFromId(int id);
