#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/SettingsStore.h"

namespace Lumo {

// The application's settings key "Test3D": the hardware tester keeps its results there, and
// the renderer the text of its last failed step (value "RuntimeError").
class Test3DSettings {
 public:
  virtual ~Test3DSettings() = default;
  virtual bool Read(const std::string& name, Platform::SettingType& type, std::vector<uint8_t>& data) = 0;
  virtual bool Write(const std::string& name, Platform::SettingType type, const void* data, size_t size) = 0;
};

}  // namespace Lumo
