#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>

#include "RunProgram.h"
#include "ScopedEnvironment.h"
#include "StallWatch.h"
#include "TempFolder.h"
#include "platform/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kKey = "SOFTWARE\\Game";

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { file_ = folder_ / "config/Game.settings"; }

  static uint32_t Dword(const std::vector<uint8_t>& data) {
    uint32_t value = 0;
    std::memcpy(&value, data.data(), std::min<size_t>(4, data.size()));
    return value;
  }

  // The dword of the value, or nothing when the store finds none.
  static std::optional<uint32_t> StoredDword(const Platform::SettingsStore& store, const std::string& name) {
    Platform::SettingType type{};
    std::vector<uint8_t> data;
    if (!store.Read(kKey, name, type, data) || type != Platform::SettingType::kDword) return std::nullopt;
    return Dword(data);
  }
  static bool WriteDword(Platform::SettingsStore& store, const std::string& name, uint32_t value) {
    return store.Write(kKey, name, Platform::SettingType::kDword, &value, 4);
  }

  TempFolder folder_;
  std::string file_;
};

// A copy of the program in a process of its own, on the settings file: it reads its settings
// as a copy does when it starts, says so, and on the word writes its values one by one, each
// named after the copy and numbered.
class WritingCopy {
 public:
  WritingCopy(const std::string& file, const std::string& name, uint32_t values) {
    int ready[2];
    int go[2];
    if (::pipe2(ready, O_NONBLOCK) != 0) return;
    if (::pipe(go) != 0) {
      ::close(ready[0]);
      ::close(ready[1]);
      return;
    }
    process_ = ::fork();
    if (process_ == 0) {
      Platform::SettingsStore store(file);
      Platform::SettingType type{};
      std::vector<uint8_t> data;
      store.Read(kKey, "MusicVolume", type, data);
      char word = 0;
      bool written = ::write(ready[1], &word, 1) == 1 && ::read(go[0], &word, 1) == 1;
      for (uint32_t i = 0; written && i < values; ++i) {
        written = store.Write(kKey, name + std::to_string(i), Platform::SettingType::kDword, &i, 4);
      }
      ::_exit(written ? 0 : 1);
    }
    ::close(ready[1]);
    ::close(go[0]);
    ready_ = ready[0];
    go_ = go[1];
  }
  // A copy that has not been seen to the end stops (one still waiting for the word takes its
  // end of the pipe for it).
  ~WritingCopy() {
    ::close(ready_);
    ::close(go_);
    if (!finished_) StopProgram(process_);
  }
  // Waits until the copy has read its settings; false when it ended first or stood still.
  bool WaitUntilReady() {
    if (process_ <= 0) return false;
    Lumo::Testing::StallWatch watch = Lumo::Testing::ProgramWatch(process_, "a writing copy's first read");
    char word = 0;
    ssize_t got = -1;
    if (Lumo::Testing::WaitWhileAdvancing(watch, [&] { return (got = ::read(ready_, &word, 1)) >= 0; })) {
      return got == 1;
    }
    ADD_FAILURE() << watch.Stalled();
    return false;
  }
  void Go() {
    const char word = 0;
    EXPECT_EQ(::write(go_, &word, 1), 1);
  }
  // Its exit code once it has ended: 0 when every write succeeded.
  int Finish() {
    finished_ = true;
    return WaitForProgram(process_, "a writing copy's end");
  }

 private:
  pid_t process_ = -1;
  bool finished_ = false;
  int ready_ = -1;
  int go_ = -1;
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

TEST_F(SettingsStoreTest, TwoStoresOnOneFileSeeAndKeepEachOthersChanges) {
  Platform::SettingsStore first(file_);
  Platform::SettingsStore second(file_);
  EXPECT_FALSE(StoredDword(first, "A"));
  EXPECT_FALSE(StoredDword(second, "A"));
  ASSERT_TRUE(WriteDword(first, "A", 1));
  ASSERT_TRUE(WriteDword(second, "B", 2));
  EXPECT_EQ(StoredDword(second, "A"), 1u);
  ASSERT_TRUE(WriteDword(first, "C", 3));
  EXPECT_EQ(StoredDword(first, "B"), 2u);
  EXPECT_TRUE(second.DeleteValue(kKey, "A"));
  EXPECT_FALSE(StoredDword(first, "A"));
  EXPECT_FALSE(first.DeleteValue(kKey, "A"));
  const uint32_t four = 4;
  ASSERT_TRUE(first.Write("SOFTWARE\\Game\\Sub", "D", Platform::SettingType::kDword, &four, 4));
  EXPECT_FALSE(second.DeleteKey(kKey));  // the other store made it a subkey

  const Platform::SettingsStore reloaded(file_);
  EXPECT_FALSE(StoredDword(reloaded, "A"));
  EXPECT_EQ(StoredDword(reloaded, "B"), 2u);
  EXPECT_EQ(StoredDword(reloaded, "C"), 3u);
  Platform::SettingType type{};
  std::vector<uint8_t> data;
  EXPECT_TRUE(reloaded.Read("SOFTWARE\\Game\\Sub", "D", type, data));
}

TEST_F(SettingsStoreTest, TwoProcessesWritingAtOnceLoseNothing) {
  constexpr uint32_t kValues = 100;
  WritingCopy first(file_, "First", kValues);
  WritingCopy second(file_, "Second", kValues);
  ASSERT_TRUE(first.WaitUntilReady());
  ASSERT_TRUE(second.WaitUntilReady());
  first.Go();
  second.Go();
  EXPECT_EQ(first.Finish(), 0);
  EXPECT_EQ(second.Finish(), 0);

  const Platform::SettingsStore store(file_);
  int lost = 0;
  for (const std::string name : {"First", "Second"}) {
    for (uint32_t i = 0; i < kValues; ++i) lost += StoredDword(store, name + std::to_string(i)) != i;
  }
  EXPECT_EQ(lost, 0);
  // Nothing left behind but the file and its lock; the file as every file the game makes.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder_.Path() / "config")) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Game.settings", "Game.settings.lock"}));
  EXPECT_EQ(fs::status(file_).permissions(), static_cast<fs::perms>(0644));
}

// What makes no sense is dropped and the rest kept, by a read and by the next write.
TEST_F(SettingsStoreTest, ADamagedFileKeepsWhatItCanRead) {
  folder_.Write("config/Game.settings",
                "Lost=4:01000000\n"
                "[SOFTWARE\\Game]\n"
                "MusicVolume=4:28000000\n"
                "a line of noise\n"
                "Odd=4:zz\n"
                "Strange=9:00\n"
                "[unclosed\n"
                "SfxVolume=4:55000000\n");
  Platform::SettingsStore store(file_);
  EXPECT_EQ(StoredDword(store, "MusicVolume"), 40u);
  EXPECT_FALSE(StoredDword(store, "Odd"));
  ASSERT_TRUE(WriteDword(store, "New", 1));
  EXPECT_EQ(folder_.Read("config/Game.settings"),
            "[SOFTWARE\\Game]\n"
            "MusicVolume=4:28000000\n"
            "New=4:01000000\n"
            "SfxVolume=4:55000000\n");
}

// A write that cannot replace the file, or read it first, says so, and the file and what
// reads find afterwards stay as they were.
TEST_F(SettingsStoreTest, AFailedWriteLeavesTheOldFile) {
  struct Case {
    const char* what;
    std::string file;
    fs::path lockedOut;  // made unreadable and unwritable but for its owner's reading
  };
  const Case cases[] = {
      {"a folder that cannot be written", "ro/Game.settings", "ro"},
      {"a file that cannot be read", "unread/Game.settings", "unread/Game.settings"},
      // The new file beside it would need a name longer than the system takes.
      {"a name with no room beside it", "long/" + std::string(250, 'n'), ""},
  };
  const std::string text = "[SOFTWARE\\Game]\nMusicVolume=4:28000000\n";
  for (const Case& c : cases) {
    if (!c.lockedOut.empty() && ::geteuid() == 0) continue;  // root reads and writes anywhere
    folder_.Write(c.file, text);
    const fs::path lockedOut = folder_.Path() / c.lockedOut;
    const fs::perms lockedOutPerms =
        fs::is_directory(lockedOut) ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::none;
    if (!c.lockedOut.empty()) fs::permissions(lockedOut, lockedOutPerms);
    Platform::SettingsStore store(folder_ / c.file);
    EXPECT_FALSE(WriteDword(store, "MusicVolume", 90)) << c.what;
    EXPECT_FALSE(WriteDword(store, "New", 1)) << c.what;
    if (!c.lockedOut.empty()) fs::permissions(lockedOut, fs::perms::owner_all);
    EXPECT_EQ(StoredDword(store, "MusicVolume"), 40u) << c.what;
    EXPECT_FALSE(StoredDword(store, "New")) << c.what;
    EXPECT_EQ(folder_.Read(c.file), text) << c.what;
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
