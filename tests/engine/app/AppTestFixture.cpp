/*
 * Redirects process-wide state to a test's own home and puts it back afterwards: environment
 * variables, data folder, current folder and the two desktop handlers. SetUp must run before an
 * application is created, so that its files and boxes go to the test. The two helpers read the
 * config folder directly, which lets tests check what an application really stored.
 */
#include "AppTestFixture.h"

#include <cstdlib>
#include <cstring>

#include "engine/base/DataFolder.h"
#include "platform/Desktop.h"
#include "platform/SettingsStore.h"

namespace fs = std::filesystem;

void AppTest::SetUp() {
  configHome_.emplace("XDG_CONFIG_HOME", ConfigFolder());
  dataHome_.emplace("XDG_DATA_HOME", DataFolder());
  fs::create_directories(ConfigFolder());
  fs::create_directories(DataFolder());
  startFolder_ = fs::current_path();
  fs::current_path(home_.Path());
  Lumo::SetDataFolder(DataFolder());
  Platform::SetMessageBoxHandler([this](const std::string& text, const std::string& caption, unsigned flags) {
    boxes_.push_back({text, caption, flags});
    return boxAnswer_;
  });
  Platform::SetUrlLauncher([this](const std::string& url) {
    openedUrls_.push_back(url);
    return true;
  });
}

void AppTest::TearDown() {
  // Both handlers capture this fixture, so they have to be removed before it is destroyed.
  Platform::SetUrlLauncher(nullptr);
  Platform::SetMessageBoxHandler(nullptr);
  Lumo::SetDataFolder("");
  // The process must leave home_ before that member's lifetime ends with the fixture.
  fs::current_path(startFolder_);
  dataHome_.reset();
  configHome_.reset();
}

std::vector<std::string> AppTest::ConfigFiles() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(ConfigFolder())) names.push_back(entry.path().filename());
  return names;
}

std::optional<std::int32_t> AppTest::StoredDword(const std::string& registryKey, const std::string& key,
                                                 const std::string& name) {
  const Platform::SettingsStore store(Platform::SettingsStore::FileFor(registryKey));
  Platform::SettingType type{};
  std::vector<std::uint8_t> data;
  // The size check also keeps the copy below within the data, since a stored dword can have
  // another length.
  if (!store.Read(key, name, type, data) || type != Platform::SettingType::kDword || data.size() != 4) {
    return std::nullopt;
  }
  std::int32_t value = 0;
  std::memcpy(&value, data.data(), 4);
  return value;
}
