#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/SettingsStore.h"

namespace Lumo {

// The application's settings under "SOFTWARE\" + its registry key, kept in the settings
// store of that key (one file per key in the user's config folder). A value name may carry
// a subkey: "Test3D\RuntimeError" is the value "RuntimeError" of the subkey "Test3D". With
// an empty registry key nothing is read, written or deleted.
class RegistryAccess {
 public:
  RegistryAccess();
  ~RegistryAccess();
  RegistryAccess(const RegistryAccess&) = delete;
  RegistryAccess& operator=(const RegistryAccess&) = delete;

  bool WriteValue(const std::string& registryKey, const std::string& name, Platform::SettingType type, const void* data,
                  std::size_t size);
  bool ReadValue(const std::string& registryKey, const std::string& name, Platform::SettingType& type,
                 std::vector<std::uint8_t>& data);
  // Fails when the key still has subkeys.
  bool DeleteKey(const std::string& registryKey, const std::string& subkey);
  bool DeleteValue(const std::string& registryKey, const std::string& name);

 private:
  // The store of the key's file, opened again when the key or the config folder changed.
  Platform::SettingsStore& StoreFor(const std::string& registryKey);

  std::unique_ptr<Platform::SettingsStore> store_;
};

}  // namespace Lumo
