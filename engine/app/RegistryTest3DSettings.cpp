/*
 * Puts the tester's value names under "Test3D\" and hands them to RegistryAccess, which splits
 * them at the last backslash, so that "RuntimeError" ends up in the "Test3D" subkey.
 */
#include "engine/app/RegistryTest3DSettings.h"

namespace Lumo {

namespace {

std::string ValueName(const std::string& name) { return "Test3D\\" + name; }

}  // namespace

bool RegistryTest3DSettings::Read(const std::string& name, Platform::SettingType& type, std::vector<uint8_t>& data) {
  return registry_.ReadValue(registryKey_, ValueName(name), type, data);
}

bool RegistryTest3DSettings::Write(const std::string& name, Platform::SettingType type, const void* data, size_t size) {
  return registry_.WriteValue(registryKey_, ValueName(name), type, data, size);
}

}  // namespace Lumo
