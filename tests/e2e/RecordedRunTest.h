// A scripted run of the game recorded and played back: the game runs in the test's process
// under "-record" from fresh folders (their data folder seeded with files when the test asks)
// while a scripted player acts on it through window events alone; the window is then closed,
// or the game left through its menu, which ends the recording. The shipped program plays the
// recording from fresh folders of its own, seeded alike, with its sound written to a file, and
// must end as the recording did: exit code 0 and the same player files, byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "PlaybackViewer.h"
#include "RunProgram.h"
#include "ScriptedPlayer.h"
#include "TempFolder.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "game/app/DialogId.h"
#include "game/main/ScreenTransitions.h"
#include "game/screens/BaseDialogWidget.h"
#include "game/screens/FlyWidget.h"
#include "game/screens/GameMenuWidjet.h"
#include "game/screens/IceWidget.h"
#include "game/screens/MainScreen.h"
#include "game/screens/UIDescription.h"

// The game's files below a data folder: the path below it and the bytes of each.
using FolderFiles = std::map<std::string, std::string>;

inline FolderFiles ReadFolderFiles(const std::filesystem::path& folder) {
  FolderFiles files;
  if (!std::filesystem::exists(folder)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[std::filesystem::relative(entry.path(), folder).string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

// The four-byte int of the game's files at that place of their bytes, least significant byte
// first.
inline std::int32_t StoredInt(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t byte = 4; byte-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes.at(at + byte));
  return static_cast<std::int32_t>(value);
}

// Where recordings are kept after their test: the folder named by ZENTARIA_RECORDINGS in the
// environment, else the build's own, so that other tests can play them.
inline std::filesystem::path RecordingsFolder() {
  const char* named = std::getenv("ZENTARIA_RECORDINGS");
  return named && *named ? std::filesystem::path(named) : std::filesystem::path(ZENTARIA_RECORDINGS_DEFAULT);
}

class RecordedRunTest : public ScriptedPlayerTest {
 protected:
  // The game's data folder below the XDG data folder of that home.
  static std::filesystem::path DataFolderBelow(const std::filesystem::path& home) {
    return home / "XDG_DATA_HOME" / "Orvik Games" / "Zentaria Mahjong";
  }

  // A game folder of the test's own: the shipped files seen through links, the program
  // copied (it plays the game of the folder it lies in) and "debug.txt", which turns the
  // board's developer keys on.
  void UseGameFolderWithDeveloperKeys() {
    for (const auto& entry : std::filesystem::directory_iterator(ZENTARIA_GAMEDATA)) {
      if (entry.path().filename() == "zentaria") continue;
      std::filesystem::create_symlink(entry.path(), ownGame_.Path() / entry.path().filename());
    }
    std::filesystem::copy_file(std::filesystem::path(ZENTARIA_GAMEDATA) / "zentaria", ownGame_.Path() / "zentaria");
    std::ofstream(ownGame_.Path() / "debug.txt") << "\r\n";
    gameFolder_ = ownGame_.Path();
  }

  // The scripted runs play at four times the game's pace. Its world moves by its updates, and
  // the recording notes each event at its update, so a run recorded faster is the same game
  // played, and its playback the same; the scripted player's waits count in the game's time
  // (RunFor), so the recording holds as many updates as at the game's pace.
  static constexpr double kScriptedPace = 4.0;

  // Starts the game recording into the demo file, its updates at that multiple of their pace.
  void StartRecording(double pace = kScriptedPace) {
    demoFile_ =
        recordings_.Path() / (::testing::UnitTest::GetInstance()->current_test_info()->name() + std::string(".dmo"));
    ASSERT_NO_FATAL_FAILURE(StartGame(gameFolder_, {"-record", "-demofile=" + demoFile_.string()}));
    ASSERT_TRUE(app_->Demo().recording);
    app_->Timing().updateMultiplier = pace;
  }

  // Files the data folder holds before the recording starts: written there, and the same
  // bytes again into the playback's data folder, so that both runs start from one folder.
  void SeedDataFolder(const FolderFiles& files) {
    const std::filesystem::path folder = DataFolderBelow(home_.Path());
    for (const auto& [name, bytes] : files) WriteFileBelow(folder, name, bytes);
    seeded_ = ReadFolderFiles(folder);
  }

  // Closes the window as a player would: the game ends, saves its players and the demo. The
  // application's own loop takes the close, so that the run ends as the program's does.
  void EndRecording() {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = WindowId();
    SDL_PushEvent(&close);
    EXPECT_TRUE(app_->RunApplication()) << "the settings are saved";
    KeepRecording();
  }

  // From now on the next message box is answered as a player does: it waits for its answer in
  // a loop of its own, inside the step that opened it, and once it has flown in its frame is
  // written as the picture of that name and its "Ok" is clicked. Taken back by
  // StopAnsweringMessageBoxes.
  void AnswerNextMessageBox(const std::string& shot) {
    messageBoxAnswered_ = false;
    app_->afterEveryStep = [this, shot] {
      auto* box = dynamic_cast<Lumo::FlyWidget_t*>(app_->FindDialog(kMessageBoxId));
      if (messageBoxAnswered_ || !box || box->state != Lumo::kShown) return;
      messageBoxAnswered_ = true;
      Shoot(shot);
      PushClickOn(*box, box->GetUIDescription()->FindControl("Ok"));
    };
  }
  void StopAnsweringMessageBoxes() { app_->afterEveryStep = nullptr; }

  // Ends the game through the menu's exit button as a player would: the application's own
  // loop takes the click, and the question whether to leave is answered "Ok" (its frame the
  // picture of that name). The game then ends as the program's does, by itself.
  void EndRecordingThroughExit(const Lumo::Widget& menu, const Lumo::Widget* exitButton, const std::string& shot) {
    AnswerNextMessageBox(shot);
    PushClickOn(menu, exitButton);
    EXPECT_TRUE(app_->RunApplication()) << "the settings are saved";
    StopAnsweringMessageBoxes();
    EXPECT_TRUE(messageBoxAnswered_) << "the question flew in";
    KeepRecording();
  }

  // A click on the centre of the control pushed at once, pointer move, press and release, for
  // the game's own loop to take.
  void PushClickOn(const Lumo::Widget& owner, const Lumo::Widget* control) {
    ASSERT_NE(control, nullptr);
    const int x = owner.x + control->x + control->width / 2;
    const int y = owner.y + control->y + control->height / 2;
    Lumo::Testing::PushPointerMove(WindowId(), x, y);
    Lumo::Testing::PushLeftButton(WindowId(), x, y, true);
    Lumo::Testing::PushLeftButton(WindowId(), x, y, false);
  }

  // The ended game's update count and player files, and its demo file kept for other tests.
  void KeepRecording() {
    recordedUpdates_ = app_->Timing().updateCount;
    app_.reset();
    ASSERT_TRUE(std::filesystem::exists(demoFile_)) << demoFile_;
    recorded_ = ReadFolderFiles(DataFolderBelow(home_.Path()));
    ASSERT_FALSE(recorded_.empty()) << "the recording left player files";
    std::filesystem::create_directories(RecordingsFolder());
    std::filesystem::copy_file(demoFile_, RecordingsFolder() / demoFile_.filename(),
                               std::filesystem::copy_options::overwrite_existing);
  }

  // The shipped program plays the recording from fresh folders, its sound written by SDL's
  // disk driver; it must end by itself with 0 and leave the recording's files.
  void ExpectPlaybackEndsAsRecorded() {
    TempFolder played;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "home"}) {
      std::filesystem::create_directories(played.Path() / name);
    }
    for (const auto& [name, bytes] : seeded_) WriteFileBelow(DataFolderBelow(played.Path()), name, bytes);
    const std::filesystem::path sound = played.Path() / "sound.raw";
    const std::vector<std::string> environment = {
        "HOME=" + (played.Path() / "home").string(), "XDG_CONFIG_HOME=" + (played.Path() / "XDG_CONFIG_HOME").string(),
        "XDG_DATA_HOME=" + (played.Path() / "XDG_DATA_HOME").string(),
        "XDG_RUNTIME_DIR=" + (played.Path() / "XDG_RUNTIME_DIR").string(), "SDL_AUDIODRIVER=disk",
        "SDL_DISKAUDIOFILE=" + sound.string(),
        // What the X libraries keep in a child is not named there, so no suppression matches.
        "ASAN_OPTIONS=detect_leaks=0"};
    const std::string program = (gameFolder_ / "zentaria").string();
    PlaybackViewer viewer;
    const pid_t child = StartProgram(program, {"-play", "-demofile=" + demoFile_.string()},
                                     {gameFolder_.string(), (played.Path() / "out.txt").string(),
                                      (played.Path() / "err.txt").string(), environment});
    ASSERT_GT(child, 0);
    // The viewer's "+" twelve times: about 130 times the recorded pace, more than any machine
    // plays, so the playback runs at the machine's pace; its world and its files stay as they
    // are, and its music plays on. However long the machine takes for it, the playback is
    // waited for while it works.
    viewer.SpeedUp(12, child);
    const int exitCode = WaitForProgram(child, "the played program's end");
    EXPECT_EQ(exitCode, 0) << "the played program ends by itself with 0 (" << recordedUpdates_ << " updates recorded)\n"
                           << played.Read("err.txt");

    // Files missing are told with those the played program wrote instead, and with its output
    // once: the updates it ran to, or why it ended early.
    const FolderFiles playedFiles = ReadFolderFiles(DataFolderBelow(played.Path()));
    bool outputTold = false;
    for (const auto& [name, bytes] : recorded_) {
      const auto found = playedFiles.find(name);
      if (found == playedFiles.end()) {
        ADD_FAILURE() << name << " is missing after the playback"
                      << (outputTold ? "" : "; its output:\n" + played.Read("out.txt") + played.Read("err.txt"));
        outputTold = true;
        continue;
      }
      EXPECT_TRUE(found->second == bytes) << name << " differs from the recording's";
    }
    for (const auto& [name, bytes] : playedFiles) {
      EXPECT_TRUE(recorded_.contains(name)) << name << " was not written by the recording";
    }
    ExpectSoundHeard(sound);
    playedSettings_ = ReadFolderFiles(played.Path() / "XDG_CONFIG_HOME");
  }

  // The bytes of a file the recording left in the data folder; empty, and a failure, when it
  // left none.
  std::string RecordedFile(const std::string& name) const {
    const auto found = recorded_.find(name);
    EXPECT_NE(found, recorded_.end()) << name << " was not written by the recording";
    return found == recorded_.end() ? std::string() : found->second;
  }

  static void WriteFileBelow(const std::filesystem::path& folder, const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories((folder / name).parent_path());
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }

  // SDL's disk driver writes the mixed samples as they are played: the music and the cues
  // of the run make most of them more than silence.
  static void ExpectSoundHeard(const std::filesystem::path& sound) {
    std::ifstream in(sound, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 44100u) << "a second of sound at least";
    std::size_t heard = 0;
    for (const char byte : bytes) heard += byte != 0;
    EXPECT_GT(heard, bytes.size() / 4) << heard << " of " << bytes.size() << " bytes are not silence";
  }

  // Waits until the screen is the one shown and its curtain has opened.
  bool AwaitScreen(Lumo::GameScreen screen, const char* what) {
    Lumo::BaseDialogWidget* widget = nullptr;
    const bool shown = RunUntil(
        [&] {
          widget = app_->Screen(screen);
          return widget && widget->visible && app_->NewScreen() == widget &&
                 (!app_->Curtain() || !app_->Curtain()->visible);
        },
        what);
    EXPECT_TRUE(shown) << what;
    Settle();
    return shown;
  }

  // The fly-in dialog with that id at rest.
  Lumo::FlyWidget_t* AwaitDialog(int id, const char* what) {
    Lumo::FlyWidget_t* dialog = nullptr;
    const bool shown = RunUntil(
        [&] {
          dialog = dynamic_cast<Lumo::FlyWidget_t*>(app_->FindDialog(id));
          return dialog && dialog->state == Lumo::kShown;
        },
        what);
    EXPECT_TRUE(shown) << what << " (dialog " << id << ")";
    return shown ? dialog : nullptr;
  }

  // How a player answers the level-complete dialog: "Ok" as soon as it is at rest, or after
  // watching its tally count the level's numbers up, the frame then written as the picture
  // of that name when one is given.
  enum class Tally { kSkipped, kWatched };
  void AnswerLevelComplete(Tally tally, const std::string& shot = "") {
    Lumo::FlyWidget_t* complete = AwaitDialog(Lumo::DialogId::kLevelComplete, "the level-complete dialog");
    ASSERT_NE(complete, nullptr);
    if (tally == Tally::kWatched) {
      const auto* gameScore =
          dynamic_cast<const Lumo::HyperlinkWidget*>(complete->GetUIDescription()->FindControl("GameScoreLblValue"));
      ASSERT_NE(gameScore, nullptr);
      ASSERT_TRUE(RunUntil([&] { return gameScore->visible; })) << "the tally ends";
      Settle();
      if (!shot.empty()) Shoot(shot);
    }
    ClickOn(*complete, complete->GetUIDescription()->FindControl("Ok"));
  }

  // A level left as a player leaves it: Escape, the in-game menu's Quit and its question's
  // "Menu" back to the main menu; then the adventure again, where the main menu asks about the
  // game in progress and "Continue" leads to the map. With a prefix, the menu and the question
  // are written as pictures of those names.
  void QuitToMainMenuAndContinueAdventure(const std::string& shots = "") {
    Press(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    Lumo::FlyWidget_t* menu = AwaitDialog(Lumo::DialogId::kInGameMenu, "the in-game menu");
    ASSERT_NE(menu, nullptr);
    if (!shots.empty()) Shoot(shots + "-game-menu");
    ClickOn(*menu, menu->GetUIDescription()->FindControl("Quit"));
    Lumo::FlyWidget_t* quit = AwaitDialog(Lumo::GameMenuWidjet_t::kQuitDialogId, "the quit question");
    ASSERT_NE(quit, nullptr);
    ClickOn(*quit, quit->GetUIDescription()->FindControl("Menu"));
    ASSERT_TRUE(AwaitScreen(Lumo::kMainScreen, "the main menu after quitting the level"));

    auto& main = *static_cast<Lumo::MainScreen*>(app_->Screen(Lumo::kMainScreen));
    ClickOn(main, main.Description()->FindControl("Game_Adventure"));
    Lumo::FlyWidget_t* select = AwaitDialog(Lumo::DialogId::kSelectGame, "the game in progress offered");
    ASSERT_NE(select, nullptr);
    if (!shots.empty()) Shoot(shots + "-continue-game");
    ClickOn(*select, select->GetUIDescription()->FindControl("Continue"));
    ASSERT_TRUE(AwaitScreen(Lumo::kMapScreen, "the map of the game continued"));
  }

  TempFolder ownGame_;
  std::filesystem::path gameFolder_ = ZENTARIA_GAMEDATA;
  TempFolder recordings_;
  std::filesystem::path demoFile_;
  int recordedUpdates_ = 0;
  FolderFiles recorded_;
  // The settings folder after the playback: a played demo takes the settings it saves from its
  // file and leaves the viewer's own alone.
  FolderFiles playedSettings_;
  FolderFiles seeded_;
  bool messageBoxAnswered_ = false;
  // The message boxes as their files ("UI/messagebox.txt", "UI/messageboxOKC.txt") number them.
  static constexpr int kMessageBoxId = 13;
};
