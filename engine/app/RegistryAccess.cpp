/*
 * Maps the application's registry key and value names to a key path and a value name in a settings
 * store. Reading, writing and deleting a value share the same steps: refuse an empty key, split
 * the name, then pass the call to the store that StoreFor keeps open between calls.
 */
#include "engine/app/RegistryAccess.h"

#include "engine/base/PathText.h"

namespace Lumo {
namespace {

// The trailing separator is dropped because the callers add their own before a subkey.
std::string RootKey(const std::string& registryKey) { return "SOFTWARE\\" + StripTrailingSeparator(registryKey); }

// Splits "Sub\Key\Name" into the key path below the root and the value name.
struct ValuePath {
  std::string key;
  std::string name;
};

ValuePath SplitValueName(const std::string& registryKey, const std::string& name) {
  // The last backslash divides, so subkeys may be nested: "A\B\C" is the value "C" of the key
  // "A\B" below the root.
  const std::size_t separator = name.rfind('\\');
  if (separator == std::string::npos) return {RootKey(registryKey), name};
  return {RootKey(registryKey) + "\\" + name.substr(0, separator), name.substr(separator + 1)};
}

}  // namespace

RegistryAccess::RegistryAccess() = default;

RegistryAccess::~RegistryAccess() = default;

Platform::SettingsStore& RegistryAccess::StoreFor(const std::string& registryKey) {
  const std::string file = Platform::SettingsStore::FileFor(registryKey);
  // The file name is worked out at every call and compared with the open store's. The returned
  // reference lasts only until a call that needs another file, which replaces the store.
  if (!store_ || store_->FilePath() != file) store_ = std::make_unique<Platform::SettingsStore>(file);
  return *store_;
}

bool RegistryAccess::WriteValue(const std::string& registryKey, const std::string& name, Platform::SettingType type,
                                const void* data, std::size_t size) {
  if (registryKey.empty()) return false;
  const ValuePath path = SplitValueName(registryKey, name);
  return StoreFor(registryKey).Write(path.key, path.name, type, data, size);
}

bool RegistryAccess::ReadValue(const std::string& registryKey, const std::string& name, Platform::SettingType& type,
                               std::vector<std::uint8_t>& data) {
  if (registryKey.empty()) return false;
  const ValuePath path = SplitValueName(registryKey, name);
  return StoreFor(registryKey).Read(path.key, path.name, type, data);
}

bool RegistryAccess::DeleteKey(const std::string& registryKey, const std::string& subkey) {
  if (registryKey.empty()) return false;
  return StoreFor(registryKey).DeleteKey(RootKey(registryKey) + "\\" + subkey);
}

bool RegistryAccess::DeleteValue(const std::string& registryKey, const std::string& name) {
  if (registryKey.empty()) return false;
  const ValuePath path = SplitValueName(registryKey, name);
  return StoreFor(registryKey).DeleteValue(path.key, path.name);
}

}  // namespace Lumo
