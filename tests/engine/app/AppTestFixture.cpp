#include "AppTestFixture.h"

#include <cstdlib>

#include "engine/base/DataFolder.h"
#include "platform/Desktop.h"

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
  Platform::SetUrlLauncher(nullptr);
  Platform::SetMessageBoxHandler(nullptr);
  Lumo::SetDataFolder("");
  fs::current_path(startFolder_);
  dataHome_.reset();
  configHome_.reset();
}

std::vector<std::string> AppTest::ConfigFiles() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(ConfigFolder())) names.push_back(entry.path().filename());
  return names;
}
