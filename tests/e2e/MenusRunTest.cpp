// The main menu's ways recorded in one run and played back by the shipped program (see
// RecordedRunTest.h): the high scores, the options changed and kept, a second player made
// current and the first chosen again, the help pages, and the game left through the menu's
// own exit button. The recording stays in the recordings folder as
// "MenusLeadOnAndTheMenuExitEndsTheGame.dmo".
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RecordedRunTest.h"
#include "engine/app/RegistryAccess.h"
#include "engine/graphics/Font.h"
#include "engine/widgets/Checkbox.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "engine/widgets/ListWidget.h"
#include "engine/widgets/Slider.h"
#include "game/app/HighScoreTable.h"
#include "game/app/UserProfiles.h"
#include "game/screens/HelpWidget.h"
#include "game/screens/HighScoresDialog.h"
#include "game/screens/MainScreen.h"
#include "game/screens/NewUserDialog.h"
#include "game/screens/OptionsDialog.h"

namespace {

// The options dialog as "ui/options.txt" numbers it; the players' dialog holds the menu's
// check for a first player back by its id.
constexpr int kOptionsDialogId = 20;
constexpr int kPlayersDialogId = Lumo::DialogId::kHoldsPlayerCheck;

class MenusRun : public RecordedRunTest {
 protected:
  Lumo::MainScreen& Main() { return *static_cast<Lumo::MainScreen*>(app_->Screen(Lumo::kMainScreen)); }
  const Lumo::Widget* MenuButton(const char* name) { return Main().Description()->FindControl(name); }

  // The player selection opened by the menu's button, at rest.
  Lumo::NewUserDialog* OpenPlayers() {
    ClickOn(Main(), MenuButton("ChangeUser"));
    return dynamic_cast<Lumo::NewUserDialog*>(AwaitDialog(kPlayersDialogId, "the players"));
  }

  // A click on the line of the dialog's player list: the pointer over it first, so that the
  // list lights it, as a hand does.
  void ClickListLine(const Lumo::NewUserDialog& players, int line) {
    const Lumo::ListWidget& list = *players.List();
    const int row = list.font->Height();
    Click(players.x + list.x + list.width / 3, players.y + list.y + kListMargin + row * line + row / 2);
  }

  // Chooses the player of that list line and sends the dialog out with "Select".
  void SelectPlayer(int line, const std::wstring& name) {
    Lumo::NewUserDialog* players = OpenPlayers();
    ASSERT_NE(players, nullptr);
    ClickListLine(*players, line);
    ASSERT_EQ(players->List()->selection, line) << "the clicked line is selected";
    ClickOn(*players, players->SelectButton());
    ASSERT_TRUE(RunUntil([&] { return !app_->FindDialog(kPlayersDialogId); })) << "Select sends the players out";
    ASSERT_NE(app_->Profiles().CurrentUser(), nullptr);
    EXPECT_EQ(app_->Profiles().CurrentUser()->name, name);
    EXPECT_TRUE(RunUntil([&] { return Main().NameLabel()->label == name; })) << "the menu names the player";
  }

  // The list's lines start below its margin.
  static constexpr int kListMargin = 4;
};

// The whole number the settings keep under that name; -1 when they keep none.
std::int32_t StoredSetting(const std::string& registryKey, const std::string& name) {
  Lumo::RegistryAccess registry;
  Platform::SettingType type{};
  std::vector<std::uint8_t> data;
  if (!registry.ReadValue(registryKey, name, type, data) || data.size() != 4) return -1;
  return StoredInt(std::string(data.begin(), data.end()), 0);
}

// A first run through the main menu's other ways: "Ann", the high scores and back, the
// options with the music lowered to a quarter by a click on its track, the effects to a
// half, the painted cursors ticked and full screen unticked, kept by "Ok" (the game goes on in
// a window); the players with "Bob" made on the
// list's first line and made current, then Ann chosen again; every help page and "Close";
// and "Exit" with its question answered "Ok", which ends the program by itself.
TEST_F(MenusRun, MenusLeadOnAndTheMenuExitEndsTheGame) {
  ASSERT_NO_FATAL_FAILURE(StartRecording());
  ASSERT_NO_FATAL_FAILURE(NameFirstPlayer("Ann"));
  Settle();

  ClickOn(Main(), MenuButton("Scores"));
  ASSERT_TRUE(AwaitScreen(Lumo::kHighScoresScreen, "the high scores"));
  auto& scores = *static_cast<Lumo::HighScoresDialog*>(app_->Screen(Lumo::kHighScoresScreen));
  ASSERT_NE(app_->HighScores().EntryAt(9), nullptr);
  EXPECT_EQ(app_->HighScores().EntryAt(9)->score, 1000) << "a fresh game's made-up table";
  Shoot("e2e-high-scores");
  ClickOn(scores, scores.Description()->FindControl("Back"));
  ASSERT_TRUE(AwaitScreen(Lumo::kMainScreen, "the main menu after the high scores"));

  ClickOn(Main(), MenuButton("Options"));
  auto* options = dynamic_cast<Lumo::OptionsDialog*>(AwaitDialog(kOptionsDialogId, "the options"));
  ASSERT_NE(options, nullptr);
  Lumo::Slider& music = *options->MusicSlider();
  Lumo::Slider& effects = *options->EffectsSlider();
  Click(options->x + music.x + music.width / 4, options->y + music.y + music.height / 2);
  ClickOn(*options, &effects);
  ClickOn(*options, options->CursorBox());
  ClickOn(*options, options->FullScreenBox());
  EXPECT_DOUBLE_EQ(music.value, 0.25);
  EXPECT_DOUBLE_EQ(effects.value, 0.5);
  EXPECT_TRUE(options->CursorBox()->IsTicked());
  EXPECT_FALSE(options->FullScreenBox()->IsTicked());
  Settle();
  Shoot("e2e-options-changed");
  ClickOn(*options, options->GetUIDescription()->FindControl("Ok"));
  ASSERT_TRUE(RunUntil([&] { return !app_->FindDialog(kOptionsDialogId); })) << "Ok closes the options";
  EXPECT_DOUBLE_EQ(app_->MusicVolume(), 0.25);
  EXPECT_DOUBLE_EQ(app_->EffectsVolume(), 0.5);
  EXPECT_TRUE(app_->imageCursorsOn);
  EXPECT_TRUE(app_->ScreenModeState().windowed);
  EXPECT_FLOAT_EQ(app_->Profiles().CurrentUser()->musicVolume, 0.25f);

  Lumo::NewUserDialog* players = OpenPlayers();
  ASSERT_NE(players, nullptr);
  ClickListLine(*players, 0);
  ASSERT_NO_FATAL_FAILURE(AnswerNameDialog("Bob", "the players' first line asks for a new name"));
  ASSERT_EQ(players->List()->LineCount(), 3);
  EXPECT_EQ(players->List()->selection, 2) << "the new player's line is selected";
  Settle();
  Shoot("e2e-players-bob");
  ClickOn(*players, players->SelectButton());
  ASSERT_TRUE(RunUntil([&] { return !app_->FindDialog(kPlayersDialogId); }));
  EXPECT_EQ(app_->Profiles().CurrentUser()->name, L"Bob");
  ASSERT_TRUE(RunUntil([&] { return Main().NameLabel()->label == L"Bob"; })) << "the menu names Bob";
  ASSERT_NO_FATAL_FAILURE(SelectPlayer(1, L"Ann"));
  EXPECT_FLOAT_EQ(app_->Profiles().CurrentUser()->musicVolume, 0.25f) << "Ann's record read back";

  ClickOn(Main(), MenuButton("Help"));
  Lumo::HelpWidget_t* help = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    help = dynamic_cast<Lumo::HelpWidget_t*>(app_->FindDialog(Lumo::HelpWidget_t::kDialogId));
    return help && help->visible;
  })) << "the help";
  Settle();
  Shoot("e2e-menu-help");
  for (int page = 1; page < help->Pages().PageCount(); ++page) {
    ClickOn(*help, help->NextButton());
    ASSERT_EQ(help->Pages().CurrentPage(), page);
  }
  ClickOn(*help, help->CloseButton());
  ASSERT_TRUE(RunUntil([&] { return !app_->FindDialog(Lumo::HelpWidget_t::kDialogId); })) << "Close closes the help";
  Settle();

  const std::string registryKey = app_->registryKey;
  ASSERT_NO_FATAL_FAILURE(EndRecordingThroughExit(Main(), MenuButton("Exit"), "e2e-exit-question"));
  EXPECT_EQ(StoredSetting(registryKey, "MusicVolume"), 25);
  EXPECT_EQ(StoredSetting(registryKey, "SfxVolume"), 50);
  EXPECT_EQ(StoredSetting(registryKey, "CustomCursors"), 1);
  EXPECT_EQ(StoredSetting(registryKey, "ScreenMode"), 0) << "windowed";
  // Ann's record: her name as text (two length bytes, three letters), then the effects and
  // the music volume in hundredths.
  EXPECT_EQ(StoredInt(RecordedFile("Ann.dat"), 5), 50);
  EXPECT_EQ(StoredInt(RecordedFile("Ann.dat"), 9), 25);
  EXPECT_TRUE(recorded_.contains("Bob.dat"));
  ExpectPlaybackEndsAsRecorded();
  // The played demo takes the settings it saves from its file: the viewer's own settings hold
  // no volume of the recorded run (only the mark of a run under way that start-up writes
  // before it knows of a demo).
  for (const auto& [name, bytes] : playedSettings_) {
    EXPECT_EQ(bytes.find("Volume"), std::string::npos) << name << " holds:\n" << bytes;
  }
}

}  // namespace
