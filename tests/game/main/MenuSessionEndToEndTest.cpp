// A player's first session in the main menu of the game's program, driven through the X
// server as a player drives it: clicks at the centres of the controls the shipped UI files
// place and keys typed, each screen waited for in the window's pixels. The players' list, the
// chosen player and his music level must survive the program's own exit into a second run,
// and the menu's music must reach the sound device neither silent nor clipped.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "PngFile.h"
#include "RunProgram.h"
#include "StallWatch.h"
#include "TempFolder.h"
#include "XTestScreen.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
using Lumo::Testing::ProcessTreeTime;
using Lumo::Testing::ProgramWatch;
using Lumo::Testing::StallWatch;
using Lumo::Testing::WaitWhileAdvancing;

// How often the screen is looked at.
constexpr auto kLookPause = std::chrono::milliseconds(150);
// How much processor time the program must have had while an area stood still for it to count
// as at rest: on a busy machine the game may get no turn for longer than a few looks, and a
// dialog caught mid-flight then looks as still as one at rest.
constexpr long long kStillWorkMs = 30;

const fs::path kGameData = ZENTARIA_GAMEDATA;
const fs::path kShots = ZENTARIA_SHOTS;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void Save(const Frame& frame, const std::string& name) {
  Lumo::Testing::PngPicture picture{kScreenWidth, kScreenHeight, {}};
  picture.pixels.reserve(frame.pixels.size());
  for (const std::uint32_t pixel : frame.pixels) picture.pixels.push_back(pixel | 0xFF000000u);
  EXPECT_TRUE(Lumo::Testing::WritePng((kShots / ("menu-" + name + ".png")).string(), picture));
}

// "users.dat" as the game writes it, read by hand: the count and the current index as 32-bit
// little-endian numbers, then each name as a 16-bit length and its bytes.
struct StoredPlayers {
  std::vector<std::string> names;
  int current = -1;
};

std::int32_t Int32At(const std::string& bytes, size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes.at(at + static_cast<size_t>(i)));
  return static_cast<std::int32_t>(value);
}

std::string TextAt(const std::string& bytes, size_t& at) {
  const size_t length = static_cast<std::uint8_t>(bytes.at(at)) | static_cast<std::uint8_t>(bytes.at(at + 1)) << 8;
  std::string text = bytes.substr(at + 2, length);
  at += 2 + length;
  return text;
}

StoredPlayers ReadPlayers(const fs::path& file) {
  const std::string bytes = ReadFile(file);
  StoredPlayers players;
  if (bytes.size() < 8) return players;
  const int count = Int32At(bytes, 0);
  players.current = Int32At(bytes, 4);
  size_t at = 8;
  for (int i = 0; i < count; ++i) players.names.push_back(TextAt(bytes, at));
  return players;
}

// A player's record begins with his name, then the effects and the music level in percent.
int StoredMusicPercent(const fs::path& record) {
  const std::string bytes = ReadFile(record);
  size_t at = 0;
  TextAt(bytes, at);
  return Int32At(bytes, at + 4);
}

fs::path FindFile(const fs::path& folder, const std::string& name) {
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().filename() == name) return entry.path();
  }
  return {};
}

class MenuSessionEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(kShots);
    for (const char* name : {"home", "config", "data", "cache", "runtime"}) {
      fs::create_directories(home_.Path() / name);
    }
    for (const auto& entry : fs::recursive_directory_iterator(kGameData)) {
      if (!entry.is_regular_file()) continue;
      const fs::path relative = fs::relative(entry.path(), kGameData);
      fs::create_directories((game_.Path() / relative).parent_path());
      fs::copy_file(entry.path(), game_.Path() / relative);
    }
  }

  // Starts the program, which the screens are waited for from then on.
  pid_t Start(const fs::path& audioFile) {
    const fs::path home = home_.Path();
    const char* display = std::getenv("DISPLAY");
    program_ =
        StartProgram((game_.Path() / "zentaria").string(), {},
                     {game_.Path().string(),
                      "",
                      (home / "errors.txt").string(),
                      {"DISPLAY=" + std::string(display ? display : ""), "HOME=" + (home / "home").string(),
                       "XDG_CONFIG_HOME=" + (home / "config").string(), "XDG_DATA_HOME=" + (home / "data").string(),
                       "XDG_CACHE_HOME=" + (home / "cache").string(), "XDG_RUNTIME_DIR=" + (home / "runtime").string(),
                       "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + audioFile.string()}});
    return program_;
  }

  // Waits until the area shows something else than `before` and holds still over a few looks
  // while the program works: a dialog or a page at rest, not one flying or fading. The frame
  // then is kept and saved. A busy machine may take minutes for it: the wait gives up only once
  // the program stalls.
  Frame WaitForSettled(const Rect& area, const Frame& before, const std::string& shot, double share = 0.02) {
    Frame last = screen_.Grab();
    int still = 0;
    long long workedWhenStill = ProcessTreeTime(program_);
    const auto settled = [&] {
      std::this_thread::sleep_for(kLookPause);
      Frame next = screen_.Grab();
      const long long worked = ProcessTreeTime(program_);
      const bool moved = ChangedShare(last, next, area) > 0.001;
      const bool changed = ChangedShare(before, next, area) > share;
      if (moved || !changed) {
        still = 0;
        workedWhenStill = worked;
      } else {
        ++still;
      }
      last = std::move(next);
      return still >= 3 && worked - workedWhenStill >= kStillWorkMs;
    };
    // After one screen failed to show, the rest of the script cannot find its screens either.
    if (!lost_) {
      StallWatch watch = ProgramWatch(program_, "\"" + shot + "\" to settle");
      if (WaitWhileAdvancing(watch, settled, std::chrono::milliseconds(0))) {
        Save(last, shot);
        return last;
      }
      ADD_FAILURE() << watch.Stalled();
    }
    lost_ = true;
    Save(last, shot + "-stalled");
    return last;
  }

  Frame WaitForMainMenu(const std::string& shot) {
    WaitForMainMenuShown(shot);
    // The dialog that covered it may still be flying out of the buttons' area.
    return WaitForSettled(topButton_, Frame{std::vector<std::uint32_t>(kScreenWidth * kScreenHeight, 0)}, shot);
  }

  void WaitForMainMenuShown(const std::string& shot) {
    if (lost_) return;
    StallWatch watch = ProgramWatch(program_, "the main menu for \"" + shot + "\"");
    const auto shown = [&] { return screen_.MainMenuShown(); };
    if (WaitWhileAdvancing(watch, shown, kLookPause)) return;
    ADD_FAILURE() << watch.Stalled();
    lost_ = true;
  }

  // Clicks a control that leads back to the main menu, and again while the menu has not come
  // five seconds after a click: on a busy machine a screen can stall while it is still
  // arriving, long enough to look settled, and a click it gets then is not heard. A player
  // clicks again; where the control stands nothing of the menu does, so a click that was heard
  // late does no harm. The clicks stop when the program stalls.
  void ClickBackToMainMenu(const Rect& control) {
    constexpr auto kPatience = std::chrono::seconds(5);
    StallWatch watch = ProgramWatch(program_, "the main menu after a click back to it");
    bool shown = false;
    bool advancing = true;
    do {
      screen_.Click(control);
      const auto clickAgain = Clock::now() + kPatience;
      advancing = WaitWhileAdvancing(
          watch,
          [&] {
            shown = screen_.MainMenuShown();
            return shown || Clock::now() >= clickAgain;
          },
          kLookPause);
    } while (!shown && advancing && !lost_);
  }

  // The menu's top button, which stands still while the sky and the sea move and which a
  // dialog flying out upward crosses last.
  Rect topButton_;

  TempFolder home_;
  TempFolder game_;
  XTestScreen screen_;
  pid_t program_ = -1;
  bool lost_ = false;
};

TEST_F(MenuSessionEndToEnd, APlayersFirstSessionIsKeptForTheNextRun) {
  ASSERT_TRUE(screen_.Open()) << "the test runs on a virtual X server";
  UiFile menu(kGameData, "ui/main.txt");
  topButton_ = menu.Control("Game_Adventure");
  UiFile nameDialog(kGameData, "ui/newuser.txt");
  UiFile help(kGameData, "ui/Help.txt");
  UiFile scores(kGameData, "ui/highscores.txt");
  UiFile players(kGameData, "ui/ChangeUser.txt");
  UiFile options(kGameData, "ui/options.txt");
  UiFile message(kGameData, "ui/messagebox.txt");
  UiFile question(kGameData, "ui/messageboxOKC.txt");
  // The help is as large as its backdrop, centred in the window.
  const Rect helpBack = help.Control("Back");
  const Rect helpArea{(kScreenWidth - helpBack.width) / 2, (kScreenHeight - helpBack.height) / 2, helpBack.width,
                      helpBack.height};
  const auto helpButton = [&](const char* name) {
    const Rect control = help.Control(name);
    return Rect{helpArea.x + control.x, helpArea.y + control.y, control.width, control.height};
  };
  // The players' list holds seven lines inside its 4-pixel margin; line 0 makes a new player.
  const Rect playersArea = players.RestingDialog();
  const int listX = playersArea.x + players.PointValue("LBPos", "X");
  const int listY = playersArea.y + players.PointValue("LBPos", "Y") + 4;
  const int rowHeight = (players.PointValue("LBSize", "Y") - 8) / 7;
  const int listCentreX = listX + players.PointValue("LBSize", "X") / 2;
  const auto lineY = [&](int line) { return listY + line * rowHeight + rowHeight / 2; };

  const fs::path firstAudio = home_.Path() / "first.raw";
  const pid_t first = Start(firstAudio);
  ASSERT_GT(first, 0);

  // A fresh game asks for the first player's name over the menu.
  WaitForMainMenuShown("1-name-dialog");
  WaitForSettled(nameDialog.RestingDialog(), Frame{std::vector<std::uint32_t>(kScreenWidth * kScreenHeight, 0)},
                 "1-name-dialog", 0.5);
  screen_.Click(nameDialog.DialogControl("Edit"));
  screen_.Type("Ann");
  screen_.Click(nameDialog.DialogControl("Ok"));
  Frame main = WaitForMainMenu("2-main-menu");

  screen_.Key(XK_F1);
  Frame page = WaitForSettled(helpArea, main, "3-help-first-page");
  for (int next = 1; next < 8; ++next) {
    screen_.Click(helpButton("Next"));
    page = WaitForSettled(helpArea, page, "4-help-page-" + std::to_string(next), 0.005);
  }
  screen_.Click(helpButton("Prev"));
  page = WaitForSettled(helpArea, page, "5-help-previous-page", 0.005);
  screen_.Click(helpButton("Close"));
  main = WaitForMainMenu("6-main-after-help");

  screen_.Click(menu.Control("Scores"));
  const Rect back = scores.Control("Back");
  WaitForSettled(back, main, "7-high-scores", 0.2);
  ClickBackToMainMenu(back);
  main = WaitForMainMenu("8-main-after-scores");

  // Bob, then "bob", which the game refuses and asks again; that second ask is cancelled.
  screen_.Click(menu.Control("ChangeUser"));
  Frame list = WaitForSettled(playersArea, main, "9-players");
  const auto addPlayer = [&](const std::string& name, const std::string& shot) {
    screen_.ClickAt(listCentreX, lineY(0));
    WaitForSettled(nameDialog.RestingDialog(), list, shot);
    screen_.Click(nameDialog.DialogControl("Edit"));
    screen_.Type(name);
    screen_.Click(nameDialog.DialogControl("Ok"));
    list = WaitForSettled(playersArea, list, shot + "-added", 0.001);
  };
  addPlayer("Bob", "10-name-bob");
  screen_.ClickAt(listCentreX, lineY(0));
  Frame asked = WaitForSettled(nameDialog.RestingDialog(), list, "11-name-bob-again");
  screen_.Click(nameDialog.DialogControl("Edit"));
  screen_.Type("bob");
  screen_.Click(nameDialog.DialogControl("Ok"));
  Frame refused = WaitForSettled(message.RestingDialog(), asked, "12-bob-refused", 0.005);
  screen_.Click(message.DialogControl("Ok"));
  WaitForSettled(nameDialog.RestingDialog(), refused, "13-name-asked-again", 0.005);
  screen_.Click(nameDialog.DialogControl("Cancel"));
  list = WaitForSettled(playersArea, refused, "14-players-after-refusal", 0.005);
  for (const char* name : {"Cid", "Dee", "Eve", "Fay"}) addPlayer(name, std::string("15-name-") + name);
  screen_.ClickAt(listCentreX, lineY(0));
  refused = WaitForSettled(message.RestingDialog(), list, "16-seventh-refused", 0.005);
  screen_.Click(message.DialogControl("Ok"));
  list = WaitForSettled(playersArea, refused, "17-six-players", 0.005);
  // Ann is line 1, Bob line 2.
  screen_.ClickAt(listCentreX, lineY(2));
  list = WaitForSettled(playersArea, list, "18-bob-chosen", 0.001);
  screen_.Click(players.DialogControl("Select"));
  main = WaitForMainMenu("19-main-with-bob");

  // The music slider clicked at a quarter of its track.
  screen_.Click(menu.Control("Options"));
  Frame dialog = WaitForSettled(options.RestingDialog(), main, "20-options");
  const Rect slider = options.DialogControl("MusicVolume");
  screen_.ClickAt(slider.x + slider.width / 4, slider.CentreY());
  WaitForSettled(options.RestingDialog(), dialog, "21-music-at-a-quarter", 0.001);
  screen_.Click(options.DialogControl("Ok"));
  main = WaitForMainMenu("22-main-after-options");

  screen_.Click(menu.Control("Exit"));
  WaitForSettled(question.RestingDialog(), main, "23-exit-question");
  screen_.Click(question.DialogControl("Ok"));
  EXPECT_EQ(WaitForProgram(first, "the first run's end"), 0) << ReadFile(home_.Path() / "errors.txt");

  const fs::path usersFile = FindFile(home_.Path() / "data", "users.dat");
  ASSERT_FALSE(usersFile.empty()) << "users.dat in the data folder";
  const StoredPlayers stored = ReadPlayers(usersFile);
  EXPECT_EQ(stored.names, (std::vector<std::string>{"Ann", "Bob", "Cid", "Dee", "Eve", "Fay"}));
  EXPECT_EQ(stored.current, 1) << "Bob";
  const int musicPercent = StoredMusicPercent(usersFile.parent_path() / "Bob.dat");
  EXPECT_GE(musicPercent, 20);
  EXPECT_LE(musicPercent, 30);

  // The menu's music as the sound device received it: 32-bit floats, heard and never cut off.
  const std::string audio = ReadFile(firstAudio);
  ASSERT_GT(audio.size(), 44100u * 2 * 4) << "at least a second of sound";
  double sumOfSquares = 0;
  size_t clipped = 0;
  const size_t samples = audio.size() / 4;
  for (size_t i = 0; i < samples; ++i) {
    float sample = 0;
    std::memcpy(&sample, audio.data() + i * 4, 4);
    sumOfSquares += static_cast<double>(sample) * sample;
    if (std::fabs(sample) >= 0.999f) ++clipped;
  }
  const double rms = std::sqrt(sumOfSquares / static_cast<double>(samples));
  EXPECT_GT(rms, 0.005) << "the menu's music is heard";
  EXPECT_LT(clipped, samples / 10000) << "of " << samples << " samples";
  RecordProperty("first_run_rms", std::to_string(rms));

  // The second run: Bob's music level where he left it.
  const pid_t second = Start(home_.Path() / "second.raw");
  ASSERT_GT(second, 0);
  main = WaitForMainMenu("24-second-run-main");
  screen_.Click(menu.Control("Options"));
  WaitForSettled(options.RestingDialog(), main, "25-second-run-options");
  screen_.Click(options.DialogControl("Ok"));
  main = WaitForMainMenu("26-second-run-main-after-options");
  screen_.Click(menu.Control("Exit"));
  WaitForSettled(question.RestingDialog(), main, "27-second-run-exit-question");
  screen_.Click(question.DialogControl("Ok"));
  EXPECT_EQ(WaitForProgram(second, "the second run's end"), 0) << ReadFile(home_.Path() / "errors.txt");
  EXPECT_EQ(ReadPlayers(usersFile).current, 1);
  EXPECT_EQ(StoredMusicPercent(usersFile.parent_path() / "Bob.dat"), musicPercent);
}

}  // namespace
