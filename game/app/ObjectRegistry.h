#pragma once

#include <map>
#include <string>
#include <vector>

// A game object as the play screen's pickups read it.
struct RegistryObject {
  bool active = false;
  int value = 0;
};

// A directory of named game objects that the play screen's pickups consult. Nothing
// registers objects yet, so every lookup answers none; the objects are never owned. The
// application holds the program's one registry and hands it to the play screen.
class ObjectRegistry {
 public:
  // The object registered under the name in the first name map holding it; null when none.
  RegistryObject* FindByName(const std::string& name) const;
  // The object's place in registration order; 0 when it is not registered.
  int IndexOf(const RegistryObject* object) const;

 private:
  std::vector<std::map<std::string, RegistryObject*>> nameMaps_;
  std::vector<RegistryObject*> objects_;
};
