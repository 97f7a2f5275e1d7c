#pragma once

#include <string>

#include "engine/app/RegistryAccess.h"
#include "engine/graphics/Test3DSettings.h"

namespace Lumo {

// The "Test3D" subkey of the application's settings, read and written directly (the
// hardware tester's results are not demo-aware values).
class RegistryTest3DSettings : public Test3DSettings {
 public:
  // Both are the application's and outlive this object; the key is read at every call.
  RegistryTest3DSettings(RegistryAccess& registry, const std::string& registryKey)
      : registry_(registry), registryKey_(registryKey) {}

  bool Read(const std::string& name, Platform::SettingType& type, std::vector<uint8_t>& data) override;
  bool Write(const std::string& name, Platform::SettingType type, const void* data, size_t size) override;

 private:
  RegistryAccess& registry_;
  const std::string& registryKey_;
};

}  // namespace Lumo
