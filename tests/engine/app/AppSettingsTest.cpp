/*
 * Checks how an application's settings and registry-style values reach the settings file and come
 * back. A TestApp writes through its own calls, and the result is judged by a second application,
 * by reads on the same one, or by StoredDword and ConfigFiles, which look past the application.
 * registryKey has to be set before loading or saving, because it selects the file and the root of
 * its keys; without it nothing is stored.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "AppTestFixture.h"
#include "platform/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

using Platform::SettingType;

class AppSettingsTest : public AppTest {
 protected:
  static constexpr const char* kKey = "Zentaria\\Mahjong\\";  // one trailing separator is dropped
  // The same key as the file holds it. StoredDword needs both spellings: kKey to find the file and
  // kRoot to find the value in it.
  static constexpr const char* kRoot = "SOFTWARE\\Zentaria\\Mahjong";
};

TEST_F(AppSettingsTest, SavedSettingsComeBackInTheNextRun) {
  {
    TestApp first;
    first.registryKey = kKey;
    first.Volumes().musicVolume = 0.4;
    first.Volumes().effectsVolume = 0.29;  // 28.999... is saved as 28
    first.ScreenModeState().windowed = false;
    first.ScreenModeState().preferredX = -20;
    first.ScreenModeState().preferredY = 33;
    // Two mutes, one of them automatic, leave 2 - 1 = 1 for the next run.
    first.Volumes().muteCount = 2;
    first.Volumes().automaticMuteCount = 1;  // only the user's own mute is kept
    first.imageCursorsOn = true;
    first.Timing().waitForVSync = true;
    EXPECT_TRUE(first.SaveSettings());
  }
  EXPECT_EQ(StoredDword(kKey, kRoot, "PreferredX"), -20);
  EXPECT_EQ(StoredDword(kKey, kRoot, "SfxVolume"), 28);

  TestApp second;
  second.registryKey = kKey;
  second.LoadSettings();
  EXPECT_TRUE(second.settingsRead);
  // Volumes are stored as whole percents: 0.4 returns by way of 40, while 0.29 was cut to 28 and
  // returns as 0.28.
  EXPECT_DOUBLE_EQ(second.Volumes().musicVolume, 0.4);
  EXPECT_DOUBLE_EQ(second.Volumes().effectsVolume, 0.28);
  EXPECT_FALSE(second.ScreenModeState().windowed);
  EXPECT_EQ(second.ScreenModeState().preferredX, -20);
  EXPECT_EQ(second.ScreenModeState().preferredY, 33);
  EXPECT_EQ(second.Volumes().muteCount, 1);
  EXPECT_TRUE(second.imageCursorsOn);
  EXPECT_TRUE(second.Timing().waitForVSync);
  EXPECT_EQ(StoredDword(kKey, kRoot, "InProgress"), 1);
  std::vector<std::string> files = ConfigFiles();
  // A folder is listed in no fixed order. Sorted, the settings file comes before its lock, whose
  // name is the same with a suffix.
  std::sort(files.begin(), files.end());
  const std::string file = fs::path(Platform::SettingsStore::FileFor(kKey)).filename();
  EXPECT_EQ(files, (std::vector<std::string>{file, file + ".lock"}));  // the lock lets copies take turns
}

TEST_F(AppSettingsTest, ValuesAreAppliedAsStoredAndWrongTypesAreIgnored) {
  TestApp app;
  app.registryKey = kKey;
  // Each value tries one rule. 150 percent is applied unclamped as 1.5. Text in place of a number,
  // a dword of two bytes and a binary block in place of a dword are passed over, which leaves the
  // defaults 0.85, windowed and -1.
  const std::int32_t loud = 150;
  ASSERT_TRUE(app.WriteRegistryValue("MusicVolume", SettingType::kDword, &loud, 4));
  ASSERT_TRUE(app.StoreRegistryText("SfxVolume", "40"));
  const std::uint8_t twoBytes[] = {1, 0};
  ASSERT_TRUE(app.WriteRegistryValue("ScreenMode", SettingType::kDword, twoBytes, 2));
  ASSERT_TRUE(app.WriteRegistryValue("PreferredX", SettingType::kBinary, &loud, 4));
  app.LoadSettings();
  EXPECT_DOUBLE_EQ(app.Volumes().musicVolume, 1.5);
  EXPECT_EQ(app.Volumes().effectsVolume, 0.85);
  EXPECT_TRUE(app.ScreenModeState().windowed);
  EXPECT_EQ(app.ScreenModeState().preferredX, -1);

  std::int32_t value = 0;
  EXPECT_FALSE(app.ReadRegistryInteger("SfxVolume", value));
  bool flag = false;
  EXPECT_FALSE(app.ReadRegistryBoolean("PreferredX", flag));
  std::uint8_t binary[4] = {};
  // size goes in as the room in the buffer and comes back as the length of the value, so it has to
  // be set again before the next read.
  std::uint32_t size = sizeof(binary);
  ASSERT_TRUE(app.ReadRegistryBinary("PreferredX", binary, size));
  EXPECT_EQ(size, 4u);
  std::uint8_t small[2] = {};
  size = sizeof(small);
  EXPECT_FALSE(app.ReadRegistryBinary("PreferredX", small, size));  // does not fit
}

TEST_F(AppSettingsTest, ASubkeyInAValueNameIsAKeyBelowTheApplicationsKey) {
  TestApp app;
  app.registryKey = kKey;
  ASSERT_TRUE(app.StoreRegistryText("Test3D\\RuntimeError", "lost device"));
  const std::int32_t one = 1;
  // The last backslash separates the key from the value: this is Flag in the key Test3D\Deeper.
  ASSERT_TRUE(app.WriteRegistryValue("Test3D\\Deeper\\Flag", SettingType::kDword, &one, 4));

  char text[32] = {};
  std::uint32_t size = sizeof(text);
  SettingType type{};
  ASSERT_TRUE(app.ReadRegistryValue("Test3D\\RuntimeError", type, text, size));
  EXPECT_EQ(type, SettingType::kText);
  // size is now 11, the characters of the text without a terminating zero.
  EXPECT_EQ(std::string(text, size), "lost device");
  EXPECT_TRUE(StoredDword(kKey, std::string(kRoot) + "\\Test3D\\Deeper", "Flag"));

  // Keys must be deleted from the bottom up. Only a subkey stands in the way: Test3D still holds
  // the value RuntimeError when its deletion succeeds.
  EXPECT_FALSE(app.DeleteRegistryKey(L"Test3D"));  // it still has a subkey
  EXPECT_TRUE(app.DeleteRegistryKey(L"Test3D\\Deeper"));
  EXPECT_TRUE(app.DeleteRegistryKey(L"Test3D"));
  // size still has room for the 11 characters, so this read fails because the value is gone and
  // not for lack of space.
  EXPECT_FALSE(app.ReadRegistryValue("Test3D\\RuntimeError", type, text, size));

  ASSERT_TRUE(app.WriteRegistryValue("Sub\\Gone", SettingType::kDword, &one, 4));
  app.DeleteRegistryValue(L"Sub\\Gone");
  std::int32_t value = 0;
  EXPECT_FALSE(app.ReadRegistryInteger("Sub\\Gone", value));
}

TEST_F(AppSettingsTest, WithoutARegistryKeyNothingIsReadOrWritten) {
  TestApp app;
  // 0.3 is not the default, so a load that reset the volume would be noticed.
  app.Volumes().musicVolume = 0.3;
  app.LoadSettings();
  EXPECT_TRUE(app.settingsRead);
  EXPECT_EQ(app.Volumes().musicVolume, 0.3);
  EXPECT_FALSE(app.SaveSettings());
  const std::int32_t one = 1;
  EXPECT_FALSE(app.WriteRegistryValue("X", SettingType::kDword, &one, 4));
  EXPECT_FALSE(app.DeleteRegistryKey(L"X"));
  EXPECT_TRUE(ConfigFiles().empty());
}

TEST_F(AppSettingsTest, ASettingsFileOfRandomBytesLeavesTheDefaults) {
  // The fixed seed gives the same ten files in each run, so a failure can be repeated.
  std::mt19937 generator(11);
  for (int round = 0; round < 10; ++round) {
    std::string bytes(3000, '\0');
    // About one byte in four comes from the eight listed characters and the rest can have any
    // value, zero included. The index ends at 7 and so never picks the literal's closing zero.
    for (char& c : bytes) c = static_cast<char>(generator() % 4 == 0 ? "[]=:%\\\n4"[generator() % 8] : generator());
    // Overwrites what SaveSettings stored in the round before.
    std::ofstream(Platform::SettingsStore::FileFor(kKey), std::ios::binary) << bytes;
    TestApp app;
    app.registryKey = kKey;
    app.LoadSettings();
    EXPECT_EQ(app.Volumes().musicVolume, 0.85);
    EXPECT_EQ(app.ScreenModeState().preferredX, -1);
    EXPECT_TRUE(app.SaveSettings());
  }
}

TEST_F(AppSettingsTest, ARegistryKeyFromAPropertiesFileStaysInsideTheConfigFolder) {
  home_.Write("props.xml", "<Properties><String id=\"RegistryKey\">../../x</String></Properties>");
  TestApp app;
  app.registryKey = kKey;
  ASSERT_TRUE(app.LoadPropertiesFile("props.xml", true, false));
  app.LoadSettings();
  // The key keeps its dots and slashes, so it is the file name made from it that must not lead out
  // of the folder.
  EXPECT_EQ(app.registryKey, "../../x");
  EXPECT_TRUE(app.SaveSettings());
  const std::vector<std::string> files = ConfigFiles();
  ASSERT_EQ(files.size(), 2u);  // the file and its lock
  for (const std::string& file : files) {
    EXPECT_EQ(file.find('/'), std::string::npos);
    EXPECT_NE(file.front(), '.');
  }
  // Followed from the config folder, ../../x would be x beside the test's home; from one folder
  // deeper it would be x inside the home.
  EXPECT_FALSE(fs::exists(home_.Path().parent_path() / "x"));
  EXPECT_FALSE(fs::exists(home_.Path() / "x"));
}

}  // namespace
