// The game's program started as a player starts it, from game folders laid out as the build
// describes them: "main.pak" with the plain files beside it, and the loose files without the
// archive, each up to its main menu on the virtual X server the test runs on; and a folder that
// lacks a file the game needs, which ends with a message naming it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "PngFile.h"
#include "RunProgram.h"
#include "ScreenFrames.h"
#include "StallWatch.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGameData = ZENTARIA_GAMEDATA;
const fs::path kShots = ZENTARIA_SHOTS;

std::vector<std::string> PlainFiles() {
  std::ifstream list(ZENTARIA_PLAIN_LIST);
  std::vector<std::string> files;
  for (std::string line; std::getline(list, line);) {
    if (!line.empty()) files.push_back(line);
  }
  return files;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void CopyInto(const fs::path& folder, const std::string& file) {
  fs::create_directories((folder / file).parent_path());
  fs::copy_file(kGameData / file, folder / file);
}

class GameFolderEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(kShots);
    for (const char* name : {"home", "config", "data", "cache", "runtime"}) {
      fs::create_directories(home_.Path() / name);
    }
  }

  // Fresh folders for the player's files, the X server's window or no display at all, and no
  // sound device.
  std::vector<std::string> Environment(const std::string& videoDriver) const {
    const fs::path home = home_.Path();
    const char* display = std::getenv("DISPLAY");
    const std::string shownOn = videoDriver == "x11" && display ? display : "";
    return {"SDL_VIDEODRIVER=" + videoDriver, "DISPLAY=" + shownOn, "HOME=" + (home / "home").string(),
            "XDG_CONFIG_HOME=" + (home / "config").string(), "XDG_DATA_HOME=" + (home / "data").string(),
            "XDG_CACHE_HOME=" + (home / "cache").string(), "XDG_RUNTIME_DIR=" + (home / "runtime").string(),
            "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software",
            // The program is ended from outside; what X keeps at that point is not its leak.
            "ASAN_OPTIONS=detect_leaks=0"};
  }

  // The program copied into the folder: it plays the game of the folder it lies in.
  std::string PlaceProgram() const {
    const fs::path program = game_.Path() / "zentaria";
    fs::copy_file(kGameData / "zentaria", program);
    return program.string();
  }

  // Starts the program from the game folder and waits for the main menu on the screen; the
  // screen then is written as the picture of that name.
  void ExpectTheMainMenu(const std::string& shot) {
    const std::string program = PlaceProgram();
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "the test runs on a virtual X server";
    const pid_t child = StartProgram(program, {}, {game_.Path().string(), "", "", Environment("x11")});
    ASSERT_GT(child, 0);

    // The start may take minutes on a busy machine: the menu is waited for while it works.
    bool shown = false;
    bool ended = false;
    Lumo::Testing::StallWatch watch = Lumo::Testing::ProgramWatch(child, "the main menu");
    Lumo::Testing::WaitWhileAdvancing(
        watch,
        [&] {
          ended = Lumo::Testing::ProcessEnded(child);
          XImage* frame =
              ended ? nullptr : XGetImage(display, DefaultRootWindow(display), 0, 0, 1024, 768, AllPlanes, ZPixmap);
          if (!frame) return ended;
          shown = ShowsMainMenu(*frame);
          if (shown) {
            Lumo::Testing::PngPicture picture{1024, 768, {}};
            for (int y = 0; y < 768; ++y) {
              for (int x = 0; x < 1024; ++x) picture.pixels.push_back(XGetPixel(frame, x, y) | 0xFF000000u);
            }
            EXPECT_TRUE(Lumo::Testing::WritePng((kShots / (shot + ".png")).string(), picture));
          }
          XDestroyImage(frame);
          return shown;
        },
        std::chrono::milliseconds(100));
    XCloseDisplay(display);
    ASSERT_FALSE(ended) << "the program ended before its main menu: " << StopProgram(child);
    EXPECT_TRUE(shown) << watch.Stalled();
    // As a window manager's close: the game ends in order.
    ::kill(child, SIGTERM);
    EXPECT_EQ(WaitForProgram(child, "the program's end after its window was closed"), 0);
  }

  TempFolder home_;
  TempFolder game_;
};

TEST_F(GameFolderEndToEnd, TheArchiveWithThePlainFilesBesideItStartsToTheMainMenu) {
  fs::copy_file(kGameData / "main.pak", game_.Path() / "main.pak");
  for (const std::string& file : PlainFiles()) CopyInto(game_.Path(), file);
  ExpectTheMainMenu("folder-pak-and-plain");
}

TEST_F(GameFolderEndToEnd, TheLooseFilesWithoutTheArchiveStartToTheMainMenu) {
  for (const auto& entry : fs::recursive_directory_iterator(kGameData)) {
    const fs::path relative = fs::relative(entry.path(), kGameData);
    if (!entry.is_regular_file() || relative == "main.pak" || relative == "zentaria") continue;
    CopyInto(game_.Path(), relative.string());
  }
  ExpectTheMainMenu("folder-loose");
}

TEST_F(GameFolderEndToEnd, AFileTheGameNeedsInNeitherEndsItWithAMessageToReinstall) {
  for (const std::string& file : PlainFiles()) {
    if (file != "termins.txt") CopyInto(game_.Path(), file);
  }
  const std::string program = PlaceProgram();
  const fs::path errors = home_.Path() / "errors.txt";
  // No display: the message goes to the standard error instead of a box nobody answers.
  const pid_t child = StartProgram(program, {}, {game_.Path().string(), "", errors.string(), Environment("dummy")});
  ASSERT_GT(child, 0);
  EXPECT_EQ(WaitForProgram(child, "the program's end over a missing file"), 1);
  const std::string message = ReadFile(errors);
  EXPECT_NE(message.find("\"termins.txt\""), std::string::npos) << message;
  EXPECT_NE(message.find("reinstall"), std::string::npos) << message;
}

}  // namespace
