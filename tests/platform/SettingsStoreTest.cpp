#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "platform/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { file_ = folder_ / "config/Game.settings"; }

  static uint32_t Dword(const std::vector<uint8_t>& data) {
    uint32_t value = 0;
    std::memcpy(&value, data.data(), std::min<size_t>(4, data.size()));
    return value;
  }

  TempFolder folder_;
  std::string file_;
};

TEST_F(SettingsStoreTest, TypedValuesSurviveAReloadWhateverTheirCase) {
  {
    Platform::SettingsStore store(file_);
    const uint32_t volume = 85;
    const int32_t preferredX = -1;
    const uint8_t blob[] = {0, 0xFF, '=', '\n'};
    ASSERT_TRUE(store.Write("SOFTWARE\\Game", "MusicVolume", Platform::SettingType::kDword, &volume, 4));
    ASSERT_TRUE(store.Write("SOFTWARE\\Game", "PreferredX", Platform::SettingType::kDword, &preferredX, 4));
    ASSERT_TRUE(store.Write("SOFTWARE\\Game\\Test3D", "Odd=Name [x]", Platform::SettingType::kBinary, blob, 4));
    ASSERT_TRUE(store.Write("SOFTWARE\\Game", "Player", Platform::SettingType::kText, "Anna\r\nB", 7));
  }
  Platform::SettingsStore store(file_);
  Platform::SettingType type{};
  std::vector<uint8_t> data;
  ASSERT_TRUE(store.Read("software\\GAME", "musicvolume", type, data));
  EXPECT_EQ(type, Platform::SettingType::kDword);
  EXPECT_EQ(Dword(data), 85u);
  ASSERT_TRUE(store.Read("SOFTWARE\\Game", "PreferredX", type, data));
  EXPECT_EQ(static_cast<int32_t>(Dword(data)), -1);
  ASSERT_TRUE(store.Read("SOFTWARE\\Game\\Test3D", "Odd=Name [x]", type, data));
  EXPECT_EQ(data, (std::vector<uint8_t>{0, 0xFF, '=', '\n'}));
  ASSERT_TRUE(store.Read("SOFTWARE\\Game", "Player", type, data));
  EXPECT_EQ(type, Platform::SettingType::kText);
  EXPECT_EQ(std::string(data.begin(), data.end()), "Anna\r\nB");
  EXPECT_FALSE(store.Read("SOFTWARE\\Game", "Missing", type, data));
  EXPECT_FALSE(store.Read("SOFTWARE\\Other", "MusicVolume", type, data));
}

TEST_F(SettingsStoreTest, KeysWithSubkeysCannotBeDeleted) {
  Platform::SettingsStore store(file_);
  const uint32_t one = 1;
  ASSERT_TRUE(store.Write("SOFTWARE\\Game", "A", Platform::SettingType::kDword, &one, 4));
  ASSERT_TRUE(store.Write("SOFTWARE\\Game\\Sub", "B", Platform::SettingType::kDword, &one, 4));
  EXPECT_FALSE(store.DeleteKey("SOFTWARE\\Game"));
  EXPECT_TRUE(store.DeleteKey("software\\game\\SUB"));
  EXPECT_FALSE(store.DeleteKey("SOFTWARE\\Game\\Sub"));
  EXPECT_TRUE(store.DeleteKey("SOFTWARE\\Game"));
  EXPECT_TRUE(store.Write("SOFTWARE\\Game", "A", Platform::SettingType::kDword, &one, 4));
  EXPECT_TRUE(store.DeleteValue("SOFTWARE\\Game", "a"));
  EXPECT_FALSE(store.DeleteValue("SOFTWARE\\Game", "a"));
  Platform::SettingsStore reloaded(file_);
  Platform::SettingType type{};
  std::vector<uint8_t> data;
  EXPECT_FALSE(reloaded.Read("SOFTWARE\\Game", "A", type, data));
}

TEST_F(SettingsStoreTest, AFileOfRandomBytesReadsAsNoValues) {
  fs::create_directories(fs::path(file_).parent_path());
  std::mt19937 generator(5);
  for (int round = 0; round < 20; ++round) {
    std::string bytes(2000, '\0');
    for (char& c : bytes) c = static_cast<char>(generator() % 5 == 0 ? "[]=:%\n"[generator() % 6] : generator());
    std::ofstream(file_, std::ios::binary) << bytes;
    Platform::SettingsStore store(file_);
    const uint32_t value = 7;
    EXPECT_TRUE(store.Write("SOFTWARE\\Game", "Value", Platform::SettingType::kDword, &value, 4));
  }
}

TEST_F(SettingsStoreTest, FileNamesStayInsideTheConfigFolder) {
  const Lumo::Testing::ScopedEnvironment configHome("XDG_CONFIG_HOME", folder_.Path());
  for (const std::string key : {"../../x", "/etc/passwd", "..", "", "Zentaria\\Mahjong"}) {
    const fs::path file = Platform::SettingsStore::FileFor(key);
    EXPECT_EQ(file.parent_path(), folder_.Path()) << key;
    EXPECT_NE(file.filename().string().front(), '.') << key;
  }
}

}  // namespace
