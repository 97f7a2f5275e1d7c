/*
 * Finds objects by name or by address among pointers it does not own.
 */
#include "game/app/ObjectRegistry.h"

#include <algorithm>

RegistryObject* ObjectRegistry::FindByName(const std::string& name) const {
  for (const auto& names : nameMaps_) {
    if (const auto found = names.find(name); found != names.end()) return found->second;
  }
  return nullptr;
}

int ObjectRegistry::IndexOf(const RegistryObject* object) const {
  const auto found = std::find(objects_.begin(), objects_.end(), object);
  // A result of 0 means either the first object or an unregistered one.
  return found == objects_.end() ? 0 : static_cast<int>(found - objects_.begin());
}
