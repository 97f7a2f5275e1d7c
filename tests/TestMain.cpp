#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// Set in the environment of every process a suite starts, so that a death test's child
// (a fork, or this program started again) puts its temporary folders in the parent's.
constexpr const char* kRunFolderVariable = "LUMO_TEST_RUN_FOLDER";

// Every temporary folder of a run lives in one folder that the process that made it
// removes at the end. A death test's child leaves by exit, before its fixture's folders
// are removed; the parent removes them with its own.
class RunFolder {
 public:
  RunFolder() {
    if (std::getenv(kRunFolderVariable)) return;  // the parent owns it
    std::string pattern = (std::filesystem::temp_directory_path() / "lumo_test_XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return;
    path_ = pattern;
    ::setenv(kRunFolderVariable, path_.c_str(), 1);
    ::setenv("TMPDIR", path_.c_str(), 1);
    // Settings and saves of the programs a test runs stay in the run too: a window left
    // in full screen by one run must not change the pictures of the next.
    ::setenv("XDG_CONFIG_HOME", (path_ / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (path_ / "data").c_str(), 1);
  }
  ~RunFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

 private:
  std::filesystem::path path_;
};

}  // namespace

// ThreadSanitizer: the deadlock reports name both stacks. No report is suppressed: the
// suites that open a real window keep the GL driver out of the process (see
// LUMO_SOFTWARE_WINDOW in cmake/LumoTesting.cmake), so every report is about our code.
extern "C" const char* __tsan_default_options() { return "second_deadlock_stack=1"; }

// Every suite runs headless: SDL gets its dummy drivers unless the caller chose others.
int main(int argc, char** argv) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  const RunFolder runFolder;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
