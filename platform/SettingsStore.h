#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/CaseBlind.h"

namespace Platform {

// Value types with the registry's numbers, as demo records store them.
enum class SettingType : uint32_t {
  kText = 1,    // REG_SZ
  kBinary = 3,  // REG_BINARY
  kDword = 4,   // REG_DWORD
};

// The registry under the current user's key, kept as typed values in one text file.
// Keys are paths with "\" between their parts and, like value names, are compared
// without regard to ASCII case. Every change is saved at once, atomically; a file that
// cannot be read, or lines that make no sense, count as absent values.
class SettingsStore {
 public:
  explicit SettingsStore(std::string filePath);

  bool Write(const std::string& key, const std::string& valueName, SettingType type, const void* data, size_t size);
  bool Read(const std::string& key, const std::string& valueName, SettingType& type, std::vector<uint8_t>& data) const;
  // Fails when the key does not exist or still has subkeys.
  bool DeleteKey(const std::string& key);
  bool DeleteValue(const std::string& key, const std::string& valueName);

  const std::string& FilePath() const { return filePath_; }

  // The file of a registry key: one file named after the key in the config folder.
  static std::string FileFor(const std::string& registryKey);

 private:
  struct Value {
    SettingType type;
    std::vector<uint8_t> data;
  };
  using Key = std::map<std::string, Value, LessNoCase>;

  void Load();
  bool Save() const;

  std::string filePath_;
  std::map<std::string, Key, LessNoCase> keys_;
};

}  // namespace Platform
