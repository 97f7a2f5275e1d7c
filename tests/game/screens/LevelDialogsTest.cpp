// The in-game menu and the level-complete dialog on small fixtures: the menu's column, keys,
// buttons and the quit dialog's answers; the level-complete dialog's reveals under their
// bursts, the time bonus counted once, the fade around "Ok", and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ScreensTestSupport.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/ButtonWidget.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "fx/ParticleSystem.h"
#include "game/app/UserProfiles.h"
#include "game/screens/GameMenuWidjet.h"
#include "game/screens/LevelCompleteWidget.h"
#include "platform/KeyCodes.h"

namespace {

using Lumo::GameMenuWidjet_t;
using Lumo::LevelCompleteWidget_t;

// Only writes answers down and does not close the dialog. The tests therefore stop updating at the
// first answer.
class AnswerRecorder : public Lumo::DialogListener {
 public:
  void OnDialogButtonClicked(int dialogId, int buttonId) override {
    answers.push_back(std::to_string(dialogId) + " " + std::to_string(buttonId));
  }
  std::vector<std::string> answers;
};

// Bytes no tool wrote, the same on every run.
std::string RandomBytes(unsigned seed) {
  // The standard fixes the sequence of mt19937 for a given seed. Masking the low byte avoids a
  // distribution, whose results may differ between libraries.
  std::mt19937 generator(seed);
  std::string bytes(600, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
  return bytes;
}

// Flies in at once from above to a centre of (160, 400); the buttons stand in the corner, so
// only the layout can spread them.
std::string MenuFile(const std::string& lacking = "") {
  // The two points are the size and the corner of the area for the buttons: 320 by 300 at (0, 80).
  // All buttons start at 0,0, so any other place must come from the layout.
  const std::vector<std::pair<std::string, std::string>> sections = {
      {"ButtonsWH", "Type=Point\nX=320\nY=300\n"},
      {"ButtonsXY", "Type=Point\nX=0\nY=80\n"},
      {"Continue", "Type=Button\nID=4\nPosition=0,0,160,40\n"},
      {"Help", "Type=Button\nID=2\nPosition=0,0,160,40\n"},
      {"Options", "Type=Button\nID=1\nPosition=0,0,160,40\n"},
      {"Quit", "Type=Button\nID=3\nPosition=0,0,160,40\n"},
      {"Replay", "Type=Button\nID=5\nPosition=0,0,160,40\n"},
  };
  // Speed 1000 is more than the 700 pixels from -300 to 400, so one update is enough for the
  // flight. Modal=0 is there to show that the menu is modal all the same.
  std::string file =
      "[Main]\nID=55\nModal=0\nSpeed=1000\nBeginX=160\nBeginY=-300\nEndX=160\nEndY=-300\nPosition=160,400,320,400\n";
  for (const auto& [name, body] : sections) {
    // A section is left out when its name occurs anywhere in lacking. This works because no name
    // here is part of another.
    if (lacking.find(name) == std::string::npos) file += "[" + name + "]\n" + body;
  }
  return file;
}

std::string QuitFile(const std::string& caption) {
  // The ID has to match the one the menu looks for when the answer comes back. The caption is the
  // only difference between the two quit files and tells a test which one was opened.
  return "[Main]\nID=301\nModal=1\nSpeed=1000\nBeginX=400\nBeginY=-300\nEndX=400\nEndY=-300\n"
         "Position=400,300,300,200\nCaption=" +
         caption +
         "\n"
         "[Yes]\nType=Button\nID=1\nPosition=10,150,60,30\n"
         "[MainMenu]\nType=Button\nID=2\nPosition=80,150,60,30\n"
         "[No]\nType=Button\nID=3\nPosition=150,150,60,30\n"
         "[Simple]\nType=Button\nID=4\nPosition=220,150,60,30\n";
}

class LevelDialogsTest : public Lumo::Testing::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    UserProfiles& profiles = game_->profiles;
    profiles.LoadUsers("users.dat");
    auto player = std::make_unique<UserProfile>();
    player->name = L"Ann";
    profiles.AddUser(std::move(player));
    // The starting point for every score below: with the time bonus of 2500 it becomes 12500.
    profiles.CurrentProgress()->gameScore = 10000;
    profiles.CurrentProgress()->levelInProgress = true;
  }

  // Updates while the state holds, at most `limit` times; the updates taken.
  static int UpdatesWhile(Lumo::FlyWidget_t& dialog, Lumo::FlyState state, int limit = 1000) {
    int updates = 0;
    while (dialog.state == state && updates < limit) {
      dialog.Tick();
      ++updates;
    }
    return updates;
  }
  // Updates until the listener has an answer, at most `limit` times.
  static void UpdateUntilAnswered(Lumo::FlyWidget_t& dialog, const AnswerRecorder& listener, int limit = 1000) {
    // Has to stop at once, since a dialog that is not closed would report again with every further
    // update.
    for (int update = 0; update < limit && listener.answers.empty(); ++update) dialog.Tick();
  }
  int GameScore() const { return game_->profiles.CurrentProgress()->gameScore; }
  // The game score stored in the players' files.
  int SavedGameScore() {
    // Replaces the profiles in memory with new ones read from disk, so the number cannot come from
    // an unsaved change. Pointers into the old profiles are dead afterwards, so call it last.
    // Without a current player it gives -1.
    game_->profiles = UserProfiles(*game_);
    UserProfiles& profiles = game_->profiles;
    profiles.LoadUsers("users.dat");
    return profiles.CurrentProgress() ? profiles.CurrentProgress()->gameScore : -1;
  }
  int CueCount(const std::string& cue) const {
    return static_cast<int>(std::count(game_->cues.begin(), game_->cues.end(), cue));
  }
};

// ---------------------------------------------------------------- in-game menu

class GameMenuTest : public LevelDialogsTest {
 protected:
  void SetUp() override {
    LevelDialogsTest::SetUp();
    WriteText("UI/GameMenuUI.txt", MenuFile());
    WriteText("UI/QuitGame.txt", QuitFile("Adventure"));
    WriteText("UI/QuitGameSimple.txt", QuitFile("Simple"));
  }
  // A menu the application holds, flown in, with the keyboard.
  GameMenuWidjet_t* OpenMenu() {
    // Handed over to the application, so the tests do not delete it. A menu that has to go before
    // the test ends is closed through CloseDialog.
    auto* menu = new GameMenuWidjet_t(GameMenuWidjet_t::kFile, Services());
    menu->dialogListener = &listener_;
    // Not an ASSERT, because those return without a value and cannot be used in a function that
    // returns a pointer.
    EXPECT_TRUE(game_->AttachDialog(menu));
    // The keyboard is given to the menu here so that the tests can check that it comes back after
    // another dialog closes.
    app_->widgetManager->MoveFocusTo(menu);
    UpdatesWhile(*menu, Lumo::kFlyingIn);
    return menu;
  }
  Lumo::Widget* Focus() const { return app_->widgetManager->FocusWidget(); }

  AnswerRecorder listener_;
};

TEST_F(GameMenuTest, TheButtonsSpreadDownTheColumnAndReplayOnlyShowsWhileALevelRuns) {
  const struct {
    int playState;
    bool replayShown;
  } cases[] = {{-1, false}, {2, false}, {3, true}, {8, false}};
  // Of these play states only 3 shows Replay. The places below are the same for every state, so a
  // hidden Replay still takes its share of the column.
  for (const auto& c : cases) {
    game_->playScreenState = c.playState;
    GameMenuWidjet_t menu(GameMenuWidjet_t::kFile, Services());
    EXPECT_TRUE(menu.modal) << "modal whatever the file says";
    EXPECT_EQ(menu.id, 55);
    const Lumo::UIDescription_t& description = *menu.GetUIDescription();
    EXPECT_EQ(description.FindControl("Replay")->visible, c.replayShown) << "play state " << c.playState;
    // Five buttons of 40 in 300 leave 100: six gaps of 16, the first below the top.
    const struct {
      const char* name;
      int y;
    } column[] = {{"Help", 96}, {"Options", 152}, {"Quit", 208}, {"Continue", 264}, {"Replay", 320}};
    for (const auto& button : column) {
      const Lumo::Widget* widget = description.FindControl(button.name);
      EXPECT_EQ(widget->y, button.y) << button.name << ", play state " << c.playState;
      EXPECT_EQ(widget->x, 80) << button.name;
    }
  }
}

TEST_F(GameMenuTest, EscapeFliesTheMenuOutWithContinuesAnswerOtherKeysDoNothing) {
  GameMenuWidjet_t* menu = OpenMenu();
  ASSERT_EQ(menu->state, Lumo::kShown);
  // Drops the cues of opening, so the list below holds only what the keys cause.
  game_->cues.clear();
  menu->OnKeyReleased('A');
  menu->OnKeyReleased(Platform::kVkReturn);
  EXPECT_EQ(menu->state, Lumo::kShown);
  EXPECT_TRUE(game_->cues.empty());

  menu->OnKeyReleased(Platform::kVkEscape);
  // The single cue is the click: the menu starts its way out without a fly cue.
  EXPECT_EQ(game_->cues, std::vector<std::string>{"MouseDown (base)"});
  EXPECT_EQ(menu->state, Lumo::kFlyingOut);
  UpdatesWhile(*menu, Lumo::kFlyingOut);
  EXPECT_EQ(menu->result, GameMenuWidjet_t::kDoneResult) << "flown out, waiting to be closed";
  UpdateUntilAnswered(*menu, listener_);
  // The listener gets 4, the ID of Continue, although the menu's own result is kDoneResult.
  EXPECT_EQ(listener_.answers, std::vector<std::string>{"55 4"});
  EXPECT_FALSE(menu->ToMainMenu() || menu->ToSimpleScreen());
}

TEST_F(GameMenuTest, EachButtonPlaysItsCueAndBecomesTheAnswerContinueAndReplaySendTheMenuAway) {
  const struct {
    int button;
    const char* cue;
    Lumo::FlyState state;
  } cases[] = {
      {4, "MouseDown (base)", Lumo::kFlyingOut},
      {5, "PrevNext (base)", Lumo::kFlyingOut},
      {6, "PrevNext (base)", Lumo::kShown},
      {7, "MouseDown (base)", Lumo::kShown},
  };
  for (const auto& c : cases) {
    GameMenuWidjet_t menu(GameMenuWidjet_t::kFile, Services());
    UpdatesWhile(menu, Lumo::kFlyingIn);
    game_->cues.clear();
    menu.OnButtonClicked(c.button);
    EXPECT_EQ(game_->cues, std::vector<std::string>{c.cue}) << "button " << c.button;
    EXPECT_EQ(menu.state, c.state) << "button " << c.button;
    EXPECT_EQ(menu.answer, c.button);
  }
  // A fresh menu, so an answer of 0 shows that -1 was not stored.
  GameMenuWidjet_t menu(GameMenuWidjet_t::kFile, Services());
  game_->cues.clear();
  menu.OnButtonClicked(-1);
  EXPECT_TRUE(game_->cues.empty()) << "-1 is no button";
  EXPECT_EQ(menu.answer, 0);
}

TEST_F(GameMenuTest, TheQuitDialogsAnswersShutDownLeaveOrCloseItAndGiveTheMenuTheKeyboardBack) {
  const struct {
    int button;
    const char* what;
    bool shutDown;
    Lumo::FlyState menuState;
    bool toMainMenu;
    bool toSimpleScreen;
    bool levelInProgress;
  } cases[] = {
      {1, "shut down at once, the menu stays", true, Lumo::kShown, false, false, true},
      {2, "to the main menu", false, Lumo::kFlyingOut, true, false, true},
      {4, "to the simple-mode screen, the level no longer in progress", false, Lumo::kFlyingOut, false, true, false},
      {3, "back to the menu", false, Lumo::kShown, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game_->gameMode = 1;
    // The case with button 4 clears this mark, so it is set again for the next one.
    game_->profiles.CurrentProgress()->levelInProgress = true;
    // Removed before each case, so that finding the file afterwards proves that this case saved
    // the players.
    std::filesystem::remove("users.dat");
    GameMenuWidjet_t* menu = OpenMenu();
    game_->requests.clear();

    menu->OnButtonClicked(GameMenuWidjet_t::kQuitButtonId);
    auto* quit = dynamic_cast<Lumo::FlyWidget_t*>(game_->FindDialog(GameMenuWidjet_t::kQuitDialogId));
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->header, L"Adventure");
    EXPECT_EQ(Focus(), quit);
    UpdatesWhile(*quit, Lumo::kFlyingIn);
    quit->OnButtonClicked(c.button);
    // The dialog is looked up before every update because the menu closes it when it answers.
    // After that quit must not be used any more.
    for (int update = 0; update < 100 && game_->FindDialog(GameMenuWidjet_t::kQuitDialogId); ++update) quit->Tick();

    EXPECT_EQ(game_->FindDialog(GameMenuWidjet_t::kQuitDialogId), nullptr) << "closed on its answer";
    EXPECT_EQ(Focus(), menu);
    const auto& requests = game_->requests;
    EXPECT_EQ(std::find(requests.begin(), requests.end(), "shut down") != requests.end(), c.shutDown);
    EXPECT_EQ(menu->state, c.menuState);
    // The menu keeps the quit button as its answer even when the question was answered with No.
    EXPECT_EQ(menu->answer, GameMenuWidjet_t::kQuitButtonId);
    EXPECT_EQ(menu->ToMainMenu(), c.toMainMenu);
    EXPECT_EQ(menu->ToSimpleScreen(), c.toSimpleScreen);
    EXPECT_EQ(game_->profiles.CurrentProgress()->levelInProgress, c.levelInProgress);
    EXPECT_EQ(std::filesystem::exists("users.dat"), !c.levelInProgress) << "saved with the mark cleared";
    // Takes the menu away again, as the next case opens another one with the same ID.
    game_->CloseDialog(menu->id);
  }
}

TEST_F(GameMenuTest, SimpleModeAsksWithItsOwnQuitFile) {
  // Mode 0 selects the other quit file, which only the caption can show, since both files share
  // one ID.
  game_->gameMode = 0;
  GameMenuWidjet_t* menu = OpenMenu();
  menu->OnButtonClicked(GameMenuWidjet_t::kQuitButtonId);
  auto* quit = dynamic_cast<Lumo::FlyWidget_t*>(game_->FindDialog(GameMenuWidjet_t::kQuitDialogId));
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->header, L"Simple");
}

TEST_F(GameMenuTest, HelpAndOptionsOpenOverTheMenuWhichClosesThemOnTheirAnswer) {
  WriteText("ui/options.txt", "[Main]\nID=20\nModal=1\nPosition=400,300,300,200\n");
  GameMenuWidjet_t* menu = OpenMenu();
  const struct {
    int button;
    int dialogId;
  } cases[] = {{GameMenuWidjet_t::kHelpButtonId, 333}, {GameMenuWidjet_t::kOptionsButtonId, 20}};
  for (const auto& c : cases) {
    menu->OnButtonClicked(c.button);
    Lumo::Dialog* opened = game_->FindDialog(c.dialogId);
    ASSERT_NE(opened, nullptr) << "button " << c.button;
    EXPECT_EQ(opened->dialogListener, menu);
    EXPECT_EQ(Focus(), opened);
    EXPECT_EQ(menu->state, Lumo::kShown) << "the menu stays under it";
    // The answer is given by a direct call, so neither dialog has to fly in and out first. The
    // menu has to close the dialog by the ID it is told and take the keyboard back.
    menu->OnDialogButtonClicked(c.dialogId, 2);
    EXPECT_EQ(game_->FindDialog(c.dialogId), nullptr);
    EXPECT_EQ(Focus(), menu);
  }
}

TEST_F(GameMenuTest, ADamagedMenuFileStillFliesInAndEscapeStillSendsItAway) {
  // An empty file text stands for no file. An empty answer means that only the button is checked,
  // since the ID that random bytes lead to is not laid down.
  const struct {
    const char* what;
    std::string file;
    const char* answer;
  } cases[] = {
      {"no file: the default dialog", "", "55 4"},
      {"random bytes", RandomBytes(36), nullptr},
      {"no Quit, no Replay, no column area", MenuFile("Quit Replay ButtonsWH"), "55 4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove("UI/GameMenuUI.txt");
    if (!c.file.empty()) WriteText("UI/GameMenuUI.txt", c.file);
    listener_.answers.clear();
    GameMenuWidjet_t menu(GameMenuWidjet_t::kFile, Services());
    menu.dialogListener = &listener_;
    EXPECT_TRUE(menu.modal);
    // The flight may take far longer here than with MenuFile: the default dialog moves by 10 and
    // needs 60 updates. The usual limit of 1000 covers that.
    UpdatesWhile(menu, Lumo::kFlyingIn);
    ASSERT_EQ(menu.state, Lumo::kShown);
    // Only checked where the file still gives a Help button. Its Position starts at 0,0, so a y of
    // 0 means the layout left it alone.
    if (const Lumo::Widget* help = menu.GetUIDescription()->FindControl("Help")) {
      EXPECT_EQ(help->y, 0) << "without its area the column keeps the file's places";
    }
    menu.OnKeyReleased(Platform::kVkEscape);
    UpdateUntilAnswered(menu, listener_);
    ASSERT_EQ(listener_.answers.size(), 1u);
    if (c.answer) {
      EXPECT_EQ(listener_.answers[0], c.answer);
    } else {
      // Compares from the space on, which the recorder puts into every answer.
      EXPECT_EQ(listener_.answers[0].substr(listener_.answers[0].find(' ')), " 4");
    }
  }
}

// ---------------------------------------------------------------- level complete

// The captions and the numbers stand in the corner; the layout spreads them over the areas.
std::string LevelCompleteFile(const std::string& lacking = "") {
  // The areas without a 2 in the name take the captions and those with a 2 take the numbers. Ok
  // and LevelLbl have fixed places outside both columns.
  const std::vector<std::pair<std::string, std::string>> sections = {
      {"Buttons2WH", "Type=Point\nX=160\nY=180\n"},
      {"Buttons2XY", "Type=Point\nX=240\nY=110\n"},
      {"ButtonsWH", "Type=Point\nX=200\nY=180\n"},
      {"ButtonsXY", "Type=Point\nX=40\nY=110\n"},
      {"GameScoreLbl", "Type=Link\nCaption=GameScore\nAddToWidget=0\nPosition=0,0,200,30\n"},
      {"GameScoreLblValue", "Type=NumberLabel\nAddToWidget=0\nPosition=0,0,100,30\n"},
      {"LevelLbl", "Type=Link\nAddToWidget=0\nPosition=30,50,380,30\n"},
      {"Ok", "Type=Button\nID=0\nPosition=150,330,140,40\n"},
      {"ScoreLbl", "Type=Link\nCaption=LevelScore\nAddToWidget=0\nPosition=0,0,200,30\n"},
      {"ScoreLblValue", "Type=NumberLabel\nAddToWidget=0\nPosition=0,0,100,30\n"},
      {"TimeLbl", "Type=Link\nCaption=TimeBonus\nAddToWidget=0\nPosition=0,0,200,30\n"},
      {"TimeLblValue", "Type=NumberLabel\nAddToWidget=0\nPosition=0,0,100,30\n"},
      {"TotalScoreLbl", "Type=Link\nCaption=TotalScore\nAddToWidget=0\nPosition=0,0,200,30\n"},
      {"TotalScoreLblValue", "Type=NumberLabel\nAddToWidget=0\nPosition=0,0,100,30\n"},
  };
  std::string file =
      "[Main]\nID=15\nModal=1\nSpeed=1000\nBeginX=220\nBeginY=-300\nEndX=220\nEndY=-300\nPosition=220,300,440,400\n";
  for (const auto& [name, body] : sections) {
    // The names are matched with their brackets because some are part of others: leaving out
    // TimeLblValue would otherwise take TimeLbl with it.
    if (lacking.find("[" + name + "]") == std::string::npos) file += "[" + name + "]\n" + body;
  }
  return file;
}

// A burst of `seconds` whose one emitter reports its progress.
std::string BurstFile(const char* seconds) {
  // The time sets how long a number has to wait: "1.0" lasts 100 updates. Width and height are 5
  // here so that a test can see them replaced by the size of the label.
  return std::string("[Main]\nTime=") + seconds + "\n[Item1]\nWIDTH=0,5\nHEIGHT=0,5\nNUMBER=0,3\nLIFE=0,0.02\n";
}

// The 1234 is the level score and the 2500 the time bonus. Their sum 3734 is the total, while the
// game score shown is 10000 + 2500, without the level score.
constexpr std::array<int, 5> kResult{3, 2, 300, 1234, 2500};
// In the order of the reveal steps, so the index of a name is also its step.
constexpr const char* kValueNames[] = {"ScoreLblValue", "TimeLblValue", "TotalScoreLblValue", "GameScoreLblValue"};

class LevelCompleteTest : public LevelDialogsTest {
 protected:
  void SetUp() override {
    LevelDialogsTest::SetUp();
    WriteText(LevelCompleteWidget_t::kFile, LevelCompleteFile());
    WriteText(LevelCompleteWidget_t::kBurstFile, BurstFile("0.1"));
  }
  static int ShownCount(const LevelCompleteWidget_t& dialog) {
    int shown = 0;
    for (int step = 0; step < LevelCompleteWidget_t::kRevealStepCount; ++step) {
      const Lumo::HyperlinkWidget* label = dialog.RevealLabel(step);
      // A step whose label is missing from the file counts as not shown, so a damaged dialog can
      // end with fewer than four.
      if (label && label->visible) ++shown;
    }
    return shown;
  }
  static bool Shown(const LevelCompleteWidget_t& dialog, int step) {
    return dialog.RevealLabel(step) && dialog.RevealLabel(step)->visible;
  }
};

TEST_F(LevelCompleteTest, TheNumbersAreSetAndHiddenAndBothColumnsSpreadOverTheirAreas) {
  LevelCompleteWidget_t dialog(LevelCompleteWidget_t::kFile, kResult, Services());
  EXPECT_EQ(dialog.id, 15);
  EXPECT_TRUE(dialog.modal);
  const Lumo::UIDescription_t& description = *dialog.GetUIDescription();
  ASSERT_NE(dialog.LevelLabel(), nullptr);
  EXPECT_EQ(dialog.LevelLabel(), description.FindControl("LevelLbl"));
  const wchar_t* texts[] = {L"1,234", L"2,500", L"3,734", L"12,500"};
  // The texts are set from the start and only the visibility changes later, so a number must be
  // right while it is still hidden.
  for (int step = 0; step < 4; ++step) {
    const Lumo::HyperlinkWidget* label = dialog.RevealLabel(step);
    ASSERT_EQ(label, description.FindControl(kValueNames[step]));
    EXPECT_EQ(label->label, texts[step]) << kValueNames[step];
    EXPECT_FALSE(label->visible) << kValueNames[step];
  }
  // Four of 30 in 180 leave 60: a gap of 15 under each, the first on the top edge.
  const struct {
    const char* name;
    int x;
    int y;
  } places[] = {{"ScoreLbl", 40, 110},
                {"TimeLbl", 40, 155},
                {"TotalScoreLbl", 40, 200},
                {"GameScoreLbl", 40, 245},
                {"ScoreLblValue", 270, 110},
                {"TimeLblValue", 270, 155},
                {"TotalScoreLblValue", 270, 200},
                {"GameScoreLblValue", 270, 245}};
  for (const auto& place : places) {
    const Lumo::Widget* label = description.FindControl(place.name);
    EXPECT_EQ(label->x, place.x) << place.name;
    EXPECT_EQ(label->y, place.y) << place.name;
  }
  EXPECT_EQ(dialog.FadeValue(), 0.0f);
}

TEST_F(LevelCompleteTest, TheFourNumbersShowInOrderUnderTheirBurstsAndTheBonusCountsOnceWhenItShows) {
  LevelCompleteWidget_t dialog(LevelCompleteWidget_t::kFile, kResult, Services());
  UpdatesWhile(dialog, Lumo::kFlyingIn);
  ASSERT_EQ(dialog.state, Lumo::kShown);
  ASSERT_EQ(dialog.Effects().Count(), 1u) << "the first burst starts on the first shown update";
  const auto* burst = dynamic_cast<const Lumo::ParticleSystem*>(dialog.Effects().ObjectAt(0));
  ASSERT_TRUE(burst && !burst->emitters.empty());
  const Lumo::ParticleEmitter& emitter = *burst->emitters[0];
  // One key is left and it holds the label's size, so the 5 from the file was replaced and not
  // added to.
  ASSERT_EQ(emitter.description.width.keys.size(), 1u);
  EXPECT_EQ(emitter.description.width.keys[0].v, 100.0f) << "the label's width";
  ASSERT_EQ(emitter.description.height.keys.size(), 1u);
  EXPECT_EQ(emitter.description.height.keys[0].v, 30.0f);
  // The label is at (270, 110) and 100 by 30 in size, so its centre is 270 + 50 = 320 and 110 + 15
  // = 125.
  EXPECT_EQ(emitter.x, 320.0f) << "the label's centre";
  EXPECT_EQ(emitter.y, 125.0f);

  std::vector<int> order;
  for (int update = 0; update < 1000 && order.size() < 4; ++update) {
    dialog.Tick();
    for (int step = 0; step < 4; ++step) {
      if (Shown(dialog, step) && std::find(order.begin(), order.end(), step) == order.end()) order.push_back(step);
    }
    // Checked in both directions after every update: the score may change neither before the
    // number is visible nor later than that.
    ASSERT_EQ(GameScore() == 12500, Shown(dialog, LevelCompleteWidget_t::kTimeBonusStep))
        << "the bonus counts from the update its number shows, update " << update;
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(CueCount("scorecomplete (base)"), 4);
  // Long enough for the last burst to run out, and to show that neither a cue nor the bonus is
  // repeated.
  for (int update = 0; update < 300; ++update) dialog.Tick();
  EXPECT_EQ(dialog.Effects().Count(), 0u) << "no burst after the fourth";
  EXPECT_EQ(CueCount("scorecomplete (base)"), 4);
  EXPECT_EQ(GameScore(), 12500);
  // Comes last because it replaces the profiles that GameScore reads.
  EXPECT_EQ(SavedGameScore(), 12500);
}

TEST_F(LevelCompleteTest, ABurstEndingAtProgressOneChainsTheNextAndNoneFollowsTheFourth) {
  LevelCompleteWidget_t dialog(LevelCompleteWidget_t::kFile, kResult, Services());
  UpdatesWhile(dialog, Lumo::kFlyingIn);
  const struct {
    float progress;
    int shown;
    int index;
    // Reports go in directly, without updates, so bursts only add up. At 0.96 the number shows but
    // the next burst waits; 1.02 does nothing, as only a report of exactly 1 moves on. A 1 that
    // comes without an earlier report near the end shows the number and starts the next burst
    // together. After the fourth, further reports change nothing.
    std::size_t bursts;
  } reports[] = {
      {0.5f, 0, 0, 1}, {0.96f, 1, 0, 1}, {1.02f, 1, 0, 1}, {1.0f, 1, 1, 2}, {1.0f, 2, 2, 3},
      {0.3f, 2, 2, 3}, {1.0f, 3, 3, 4},  {1.0f, 4, 3, 4},  {1.0f, 4, 3, 4},
  };
  for (const auto& report : reports) {
    dialog.OnEmitterProgress(0, report.progress);
    EXPECT_EQ(ShownCount(dialog), report.shown) << "after " << report.progress;
    EXPECT_EQ(dialog.RevealIndex(), report.index) << "after " << report.progress;
    EXPECT_EQ(dialog.Effects().Count(), report.bursts) << "after " << report.progress;
  }
  // The step of the time bonus passed only once among these reports, so the 2500 was added once.
  EXPECT_EQ(GameScore(), 12500);
}

TEST_F(LevelCompleteTest, OkEnterAndEscapeFadeOutFromFullOverFiftyUpdatesThenTheDialogFliesOutAnswering1) {
  const struct {
    const char* what;
    bool key;
    int code;
  } cases[] = {{"Ok", false, LevelCompleteWidget_t::kOkButtonId},
               {"Enter", true, Platform::kVkReturn},
               {"Escape", true, Platform::kVkEscape}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LevelCompleteWidget_t dialog(LevelCompleteWidget_t::kFile, kResult, Services());
    AnswerRecorder listener;
    dialog.dialogListener = &listener;
    // A full fade takes 50 updates, so a step is 255 / 50 = 5.1 and three make 15.3. Bounds are
    // used instead of an exact float.
    for (int update = 0; update < 3; ++update) dialog.Tick();
    ASSERT_EQ(dialog.state, Lumo::kShown);
    ASSERT_GT(dialog.FadeValue(), 15.0f);
    ASSERT_LT(dialog.FadeValue(), 16.0f);
    // Ok has the ID 0 in the file, so 1 is some other button. The cue of this click is cleared
    // before the real one.
    dialog.OnButtonClicked(1);
    EXPECT_LT(dialog.FadeValue(), 16.0f) << "another button only clicks";
    game_->cues.clear();

    if (c.key) {
      dialog.OnKeyReleased(c.code);
    } else {
      dialog.OnButtonClicked(c.code);
    }
    // The fade jumps from about 15 to full before it falls, so leaving takes 50 updates however
    // early the player presses Ok.
    EXPECT_EQ(dialog.FadeValue(), 255.0f);
    EXPECT_EQ(game_->cues.front(), "MouseDown (base)");
    // After 49 steps about 5.1 is left, so the dialog must still be in place. Only the 50th update
    // reaches 0 and starts the flight.
    for (int update = 1; update < 50; ++update) {
      dialog.Tick();
      ASSERT_GT(dialog.FadeValue(), 0.0f) << "update " << update;
      ASSERT_EQ(dialog.state, Lumo::kShown);
    }
    dialog.Tick();
    EXPECT_EQ(dialog.FadeValue(), 0.0f);
    EXPECT_EQ(dialog.state, Lumo::kFlyingOut);
    UpdateUntilAnswered(dialog, listener);
    // The answer is 1 for all three ways out, although the ID of Ok is 0.
    EXPECT_EQ(listener.answers, std::vector<std::string>{"15 1"});
  }
}

TEST_F(LevelCompleteTest, OkBeforeTheTimeBonusShowsAddsNoneAndTheRevealsGoOnUnderTheFade) {
  // Bursts of 100 updates against a fade of 50: the reveals can go on but none is completed before
  // the dialog has gone.
  WriteText(LevelCompleteWidget_t::kBurstFile, BurstFile("1.0"));
  const struct {
    int okAfterStep;
    int gameScore;
  } cases[] = {{LevelCompleteWidget_t::kLevelScoreStep, 10000}, {LevelCompleteWidget_t::kTimeBonusStep, 12500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.okAfterStep);
    // The score is kept by the fixture and not by the dialog, so a bonus from an earlier case
    // would still be in it.
    game_->profiles.CurrentProgress()->gameScore = 10000;
    LevelCompleteWidget_t dialog(LevelCompleteWidget_t::kFile, kResult, Services());
    AnswerRecorder listener;
    dialog.dialogListener = &listener;
    for (int update = 0; update < 1000 && !Shown(dialog, c.okAfterStep); ++update) dialog.Tick();
    ASSERT_TRUE(Shown(dialog, c.okAfterStep));
    dialog.OnButtonClicked(LevelCompleteWidget_t::kOkButtonId);
    const int shownAtOk = ShownCount(dialog);
    UpdateUntilAnswered(dialog, listener);
    EXPECT_EQ(listener.answers, std::vector<std::string>{"15 1"});
    EXPECT_EQ(ShownCount(dialog), shownAtOk) << "a burst of 100 updates cannot end within the fade";
    // Leaving after the first number forfeits the bonus and the score stays at 10000. After the
    // second it is already counted.
    EXPECT_EQ(GameScore(), c.gameScore);
  }
}

TEST_F(LevelCompleteTest, ATimeBonusOf0StillShows0AndSaves) {
  // Only the level score is set, so the zero in the time step must be shown as a number and must
  // not be taken for a missing one.
  LevelCompleteWidget_t dialog(LevelCompleteWidget_t::kFile, {0, 0, 0, 500, 0}, Services());
  for (int update = 0; update < 1000 && ShownCount(dialog) < 4; ++update) dialog.Tick();
  const Lumo::HyperlinkWidget* time = dialog.RevealLabel(LevelCompleteWidget_t::kTimeBonusStep);
  EXPECT_TRUE(time->visible);
  EXPECT_EQ(time->label, L"0");
  EXPECT_EQ(dialog.RevealLabel(LevelCompleteWidget_t::kGameScoreStep)->label, L"10,000");
  EXPECT_TRUE(std::filesystem::exists("users.dat"));
  // Read from disk, so the step has saved even though the score did not change.
  EXPECT_EQ(SavedGameScore(), 10000);
}

// A burst that cannot load never reports: its number must not wait for it.
TEST_F(LevelCompleteTest, ABurstThatCannotLoadShowsEveryNumberAtOnce) {
  const struct {
    const char* what;
    std::string file;
  } cases[] = {{"no file", ""}, {"no emitter", "[Main]\nTime=1\n"}, {"random bytes", RandomBytes(8133)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case adds 2500 and plays four cues, so both are set back before the next one.
    game_->profiles.CurrentProgress()->gameScore = 10000;
    game_->cues.clear();
    std::filesystem::remove(LevelCompleteWidget_t::kBurstFile);
    if (!c.file.empty()) WriteText(LevelCompleteWidget_t::kBurstFile, c.file);
    LevelCompleteWidget_t dialog(LevelCompleteWidget_t::kFile, kResult, Services());
    UpdatesWhile(dialog, Lumo::kFlyingIn);
    // Already after the update that ends the flight: each burst that fails shows its number and
    // moves on to the next step, so all four pass in one go.
    EXPECT_EQ(ShownCount(dialog), 4);
    EXPECT_EQ(dialog.RevealIndex(), LevelCompleteWidget_t::kGameScoreStep);
    EXPECT_EQ(GameScore(), 12500);
    // The cue belongs to the step and not to the burst, so it plays even when nothing can be
    // drawn.
    EXPECT_EQ(CueCount("scorecomplete (base)"), 4);
  }
}

TEST_F(LevelCompleteTest, ADamagedDialogFileStillRevealsCountsTheBonusAndCloses) {
  const struct {
    const char* what;
    std::string file;
    int shown;
    // Also stands for the presence of LevelLbl: in these cases the areas and that label are either
    // both there or both missing.
    bool areas;
    const char* answer;
  } cases[] = {
      {"no file: the default dialog", "", 0, false, "15 1"},
      {"random bytes", RandomBytes(15), 0, false, nullptr},
      {"no time label: its step passes", LevelCompleteFile("[TimeLblValue]"), 3, true, "15 1"},
      {"no Ok, no level label, no areas", LevelCompleteFile("[Ok] [LevelLbl] [ButtonsWH] [Buttons2XY]"), 4, false,
       "15 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game_->profiles.CurrentProgress()->gameScore = 10000;
    std::filesystem::remove(LevelCompleteWidget_t::kFile);
    if (!c.file.empty()) WriteText(LevelCompleteWidget_t::kFile, c.file);
    LevelCompleteWidget_t dialog(LevelCompleteWidget_t::kFile, kResult, Services());
    AnswerRecorder listener;
    dialog.dialogListener = &listener;
    // The index stops at 3, the last step, so it cannot tell when that step is over. The 200
    // updates after this loop give the last burst time to end.
    for (int update = 0; update < 2000 && dialog.RevealIndex() < 3; ++update) dialog.Tick();
    for (int update = 0; update < 200; ++update) dialog.Tick();
    EXPECT_EQ(ShownCount(dialog), c.shown);
    EXPECT_EQ(GameScore(), 12500) << "the bonus is not lost with its label";
    if (const Lumo::Widget* score = dialog.GetUIDescription()->FindControl("ScoreLbl")) {
      EXPECT_EQ(score->y, c.areas ? 110 : 0) << "without its area the column keeps the file's places";
    }
    EXPECT_EQ(dialog.LevelLabel() != nullptr, c.areas);
    // The key is used because some of these files have no Ok button, and the dialog must still be
    // able to close.
    dialog.OnKeyReleased(Platform::kVkReturn);
    // A higher limit than usual, for the slower flight of a dialog that does not get its speed
    // from the file.
    UpdateUntilAnswered(dialog, listener, 3000);
    ASSERT_EQ(listener.answers.size(), 1u);
    if (c.answer) {
      EXPECT_EQ(listener.answers[0], c.answer);
    } else {
      EXPECT_EQ(listener.answers[0].substr(listener.answers[0].find(' ')), " 1");
    }
  }
}

TEST_F(LevelCompleteTest, PaintingGivesTheOkButtonAndEveryShownLabelTheFade) {
  LevelCompleteWidget_t dialog(LevelCompleteWidget_t::kFile, kResult, Services());
  // Ten steps of 5.1 make about 51. A value between the two ends cannot be mistaken for a control
  // that is simply hidden or fully shown.
  for (int update = 0; update < 10; ++update) dialog.Tick();
  // Cut to a whole number, because the button takes an integer and the labels are expected to get
  // that same whole value as a float.
  const int fade = static_cast<int>(dialog.FadeValue());
  ASSERT_GT(fade, 0);
  ASSERT_LT(fade, 255);
  Lumo::MemoryImage target;
  target.MakeBlank(dialog.width, dialog.height);
  Lumo::Graphics graphics(&target);
  // The updates only move the fade; it is painting that hands it on to the controls, so they are
  // checked after this call.
  dialog.Paint(graphics);
  const Lumo::UIDescription_t& description = *dialog.GetUIDescription();
  EXPECT_EQ(dynamic_cast<Lumo::ButtonWidget*>(description.FindControl("Ok"))->faceAlpha, fade);
  for (const char* name : {"ScoreLbl", "LevelLbl"}) {
    EXPECT_EQ(dynamic_cast<Lumo::HyperlinkWidget*>(description.FindControl(name))->fadeValue, static_cast<float>(fade))
        << name;
  }
}

}  // namespace
