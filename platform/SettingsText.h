#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CaseBlind.h"

namespace Platform {

// Value types with the registry's numbers, as demo records store them.
enum class SettingType : uint32_t {
  kText = 1,    // REG_SZ
  kBinary = 3,  // REG_BINARY
  kDword = 4,   // REG_DWORD
};

bool KnownSettingType(uint32_t type);

struct SettingValue {
  SettingType type;
  std::vector<uint8_t> data;
};
// Keys by their path, each with its values by name, both without regard to ASCII case.
using SettingsKey = std::map<std::string, SettingValue, LessNoCase>;
using SettingsKeys = std::map<std::string, SettingsKey, LessNoCase>;

// The settings file's text: a "[<key>]" line opens each key, and each of its values is a line
// "<value name>=<type number>:<hex bytes>"; names are percent-escaped so that any byte
// survives. Lines that make no sense are passed over: they count as absent values.
SettingsKeys ParseSettings(std::string_view text);
std::string FormatSettings(const SettingsKeys& keys);

}  // namespace Platform
