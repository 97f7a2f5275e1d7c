/*
 * Passes the 3-D test's settings through to a real settings store under one fixed key. Code under
 * test uses Read and Write, while fixtures use the helpers, which write to the store directly so
 * that `writes` counts only calls to Write.
 */
#pragma once

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/graphics/Test3DSettings.h"
#include "platform/SettingsStore.h"

namespace Lumo::Testing {

// The "Test3D" settings kept in a settings file of their own (in a test's temporary folder),
// counting the writes.
class FileTest3DSettings : public Test3DSettings {
 public:
  explicit FileTest3DSettings(const std::string& filePath) : store_(filePath) {}

  bool Read(const std::string& name, Platform::SettingType& type, std::vector<uint8_t>& data) override {
    return store_.Read(kKey, name, type, data);
  }
  bool Write(const std::string& name, Platform::SettingType type, const void* data, size_t size) override {
    // Counted before the store answers, so failed writes are included.
    ++writes;
    return store_.Write(kKey, name, type, data, size);
  }

  // Convenience for checks and fixtures.
  std::string Text(const std::string& name) {
    Platform::SettingType type{};
    std::vector<uint8_t> data;
    // A marker that tells a value that is not there from one that is empty.
    if (!Read(name, type, data)) return "<absent>";
    std::string text(data.begin(), data.end());
    // Drops one closing zero byte, the one WriteText stores by passing size() + 1.
    if (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
  }
  void WriteDword(const std::string& name, uint32_t value) {
    store_.Write(kKey, name, Platform::SettingType::kDword, &value, 4);
  }
  void WriteText(const std::string& name, const std::string& text) {
    store_.Write(kKey, name, Platform::SettingType::kText, text.c_str(), text.size() + 1);
  }
  bool Has(const std::string& name) {
    Platform::SettingType type{};
    std::vector<uint8_t> data;
    // True for a value of whatever type, even an empty one.
    return Read(name, type, data);
  }

  int writes = 0;

 private:
  static constexpr const char* kKey = "SOFTWARE\\Test\\Test3D";
  Platform::SettingsStore store_;
};

}  // namespace Lumo::Testing
