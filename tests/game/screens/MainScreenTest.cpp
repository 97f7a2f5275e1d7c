// The main menu on small fixtures: its button column, hover and keys, the lightning's
// cycle, the first player's name, the game start with the select-game dialog and the
// answers to it, the music and the fire's sound, and the link buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ScreensTestSupport.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/Dialog.h"
#include "engine/widgets/EditWidget.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "game/app/DialogId.h"
#include "game/app/LocaleStrings.h"
#include "game/app/StageList.h"
#include "game/app/UserProfiles.h"
#include "game/screens/FlyWidget.h"
#include "game/screens/MainScreen.h"
#include "game/screens/UIDescription.h"
#include "game/screens/UserNameDialog.h"
#include "platform/KeyCodes.h"

namespace {

using Lumo::MainScreen;

// Builds the shared opening of a dialog file: begin and end point are the same, so the dialog has
// no distance to fly in. The text ends with a newline so that callers can append control sections
// directly after it.
std::string Fly(int id) {
  return "[Main]\nBeginX=200\nBeginY=-100\nEndX=200\nEndY=-100\nSpeed=50\nPosition=200,150,300,200\nID=" +
         std::to_string(id) + "\nModal=1\n";
}

class MainMenuScreenTest : public Lumo::Testing::ScreensTest {
 protected:
  // The base set-up runs first, and each test builds its menu only after this one, so the files
  // are there when the menu is constructed. A test that wants other content writes the same path
  // again before it creates its MainScreen.
  void SetUp() override {
    ScreensTest::SetUp();
    // Six buttons of 40 in an area 300 high: a gap of (300 - 240) / 6 = 10 after each.
    WriteText("ui/main.txt",
              "[ButtonsXY]\nType=Point\nX=100\nY=50\n"
              "[ButtonsWH]\nType=Point\nX=200\nY=300\n"
              "[Exit]\nType=Button\nID=5\nPosition=0,0,90,40\n"
              "[Game_Adventure]\nType=Button\nID=11\nPosition=0,0,120,40\n"
              "[Game_Simple]\nType=Button\nID=1\nPosition=0,0,100,40\n"
              "[Help]\nType=Button\nID=3\nPosition=0,0,60,40\n"
              "[NameLbl]\nType=Link\nPosition=10,10,200,20\n"
              "[Options]\nType=Button\nID=2\nPosition=0,0,80,40\n"
              "[Scores]\nType=Button\nID=4\nPosition=0,0,140,40\n");
    // Dialog 101 asks for the name. "Edit" is the field AnswerName fills, and "Ok" has ID 1, the
    // answer AnswerName sends.
    WriteText("ui/newuser.txt", Fly(101) +
                                    "[Edit]\nType=Edit\nPosition=20,60,200,30\n"
                                    "[Ok]\nType=DialogButton\nID=1\nPosition=20,150,80,30\n");
    // Dialog 303 offers to continue (answer 1) or to start anew (answer 2). Its labels and
    // captions are looked up by section name in the game start test, so the names must match
    // there.
    WriteText("UI/SelectGame.txt", Fly(303) +
                                       "[Continue]\nType=DialogButton\nID=1\nPosition=20,150,80,30\n"
                                       "[LevelNameLbl]\nType=Link\nPosition=20,40,200,20\n"
                                       "[NewGame]\nType=DialogButton\nID=2\nPosition=120,150,80,30\n"
                                       "[ScoreCaption]\nType=Link\nPosition=0,70,20,20\n"
                                       "[ScoreLbl]\nType=Link\nPosition=20,70,200,20\n"
                                       "[StageCaption]\nType=Link\nPosition=0,10,20,20\n"
                                       "[StageLbl]\nType=Link\nPosition=20,10,200,20\n");
  }

  // The profiles take ownership of the player. Added to an empty set of profiles, the player is
  // also the current one, which the game start test relies on when it reads CurrentUser() right
  // after this call.
  void AddPlayer(const wchar_t* name) const {
    auto player = std::make_unique<UserProfile>();
    player->name = name;
    game_->profiles.AddUser(std::move(player));
  }

  // The name typed into the open user-name dialog, answered with "Ok".
  void AnswerName(MainScreen& menu, const std::wstring& name) {
    // A failed ASSERT returns from this helper only and the calling test runs on. The dialog
    // pointer must not be used once the answer is sent, because the answer closes the dialog.
    Lumo::UserNameDialog* dialog = game_->OpenedUserNameDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->EditField(), nullptr);
    dialog->EditField()->text = name;
    menu.OnDialogButtonClicked(MainScreen::kUserNameDialogId, 1);
    EXPECT_EQ(app_->FindDialog(MainScreen::kUserNameDialogId), nullptr) << "the answered dialog is closed";
  }

  // Returns the text of a link control and reports through shown whether it is visible. A control
  // that is absent or of another type gives "<missing>" and false, so a wrong fixture shows up as
  // a failed comparison and not as a crash.
  static std::wstring Label(const Lumo::FlyWidget_t& dialog, const char* name, bool* shown) {
    const auto* label = dynamic_cast<Lumo::HyperlinkWidget*>(dialog.GetUIDescription()->FindControl(name));
    *shown = label && label->visible;
    return label ? label->label : L"<missing>";
  }
};

TEST_F(MainMenuScreenTest, TheSixButtonsStandInTheirOrderDownTheAreaEachCentredAcrossIt) {
  MainScreen menu(Services());
  struct Place {
    const char* name;
    int x;
    int y;
  };
  // Across: x = 100 + (200 - width) / 2, so "Exit", 90 wide, stands at 100 + 55 = 155. Down: y =
  // 50 + 50 per place, so the sixth button stands at 300. The order differs from that of the
  // sections in the file, which shows that the menu sets it.
  const Place places[] = {{"Game_Adventure", 140, 50}, {"Game_Simple", 150, 100}, {"Scores", 130, 150},
                          {"Help", 170, 200},          {"Options", 160, 250},     {"Exit", 155, 300}};
  for (const Place& place : places) {
    const Lumo::Widget* button = menu.Description()->FindControl(place.name);
    ASSERT_NE(button, nullptr) << place.name;
    EXPECT_EQ(button->x, place.x) << place.name;
    EXPECT_EQ(button->y, place.y) << place.name;
  }
}

TEST_F(MainMenuScreenTest, AHoverPlaysMouseEnterAndTheKeysActAsExitAndHelp) {
  MainScreen menu(Services());
  // Id 4 is the "Scores" button and -1 is no button of the file; the single expected cue therefore
  // belongs to the first call.
  menu.OnButtonHover(4);
  menu.OnButtonHover(-1);
  EXPECT_EQ(game_->cues, std::vector<std::string>{"MouseEnter"}) << "by its description, never for a label";

  struct Case {
    int key;
    std::vector<std::string> cues;
    std::vector<int> messageKinds;
  };
  // Escape sounds and asks through a message box of kind 1, F1 sounds without a message box, and
  // the space bar stands for keys the menu ignores.
  const Case cases[] = {
      {Platform::kVkEscape, {"MouseDown (base)"}, {1}},
      {Platform::kVkF1, {"MouseDown (base)"}, {}},
      {Platform::kVkSpace, {}, {}},
  };
  for (const Case& c : cases) {
    // One menu serves all the cases, so the recorded calls are emptied before each key; otherwise
    // the cues of Escape would still be there for F1.
    game_->cues.clear();
    game_->messageKinds.clear();
    menu.OnKeyReleased(c.key);
    EXPECT_EQ(game_->cues, c.cues) << "key " << c.key;
    EXPECT_EQ(game_->messageKinds, c.messageKinds) << "key " << c.key;
    EXPECT_TRUE(game_->transitions.empty()) << "key " << c.key;
  }
}

// The flash rises over ten updates from update 1000, fades over ten from 1020, and the
// thunder rolls at 1030, which starts the next cycle.
TEST_F(MainMenuScreenTest, TheLightningFlashesEvery1030UpdatesAndTheThunderFollows30AfterTheFlash) {
  // With a player present the updates do not open the name dialog, so only the lightning is at
  // work in the loop.
  AddPlayer(L"Ann");
  MainScreen menu(Services());
  std::vector<int> thunders;
  std::vector<int> risesFromDark;
  std::vector<int> darkAgain;
  float before = 0.0f;
  // Two full cycles and five updates more, 2065 in all; the five left over are what
  // LightningCounter() must show at the end.
  for (int update = 1; update <= 2 * 1030 + 5; ++update) {
    const size_t cues = game_->cues.size();
    menu.Tick();
    // A grown cue list marks the update on which a sound was played. Since the text is checked
    // too, any other cue in the run would fail the test.
    if (game_->cues.size() != cues) {
      EXPECT_EQ(game_->cues.back(), "lightning (base)");
      thunders.push_back(update);
    }
    const float alpha = menu.Lightning().alpha;
    // Compares with the alpha of the previous update, so each list gets only the update on which
    // the flash leaves or reaches zero and not the whole bright or dark stretch.
    if (before == 0.0f && alpha > 0.0f) risesFromDark.push_back(update);
    if (before > 0.0f && alpha == 0.0f) darkAgain.push_back(update);
    // A step is 255 / 10 = 25.5. Update 1000 makes the first step and 1009 the tenth, 255 is held
    // up to 1019, and 1024 is the fifth step down: 255 - 5 * 25.5 = 127.5. These values are exact
    // in a float, so they can be compared with ==.
    if (update == 1000) {
      EXPECT_EQ(alpha, 25.5f);
    } else if (update == 1009 || update == 1019) {
      EXPECT_EQ(alpha, 255.0f) << update;
    } else if (update == 1024) {
      EXPECT_EQ(alpha, 127.5f) << "half way down";
    }
    before = alpha;
  }
  // The second entries lie one cycle of 1030 after the first: 1000 + 1030 = 2030, 1029 + 1030 =
  // 2059 and 1030 + 1030 = 2060.
  EXPECT_EQ(risesFromDark, (std::vector<int>{1000, 2030}));
  EXPECT_EQ(darkAgain, (std::vector<int>{1029, 2059}));
  EXPECT_EQ(thunders, (std::vector<int>{1030, 2060}));
  EXPECT_EQ(menu.LightningCounter(), 5);
}

// Options, help and the player selection open over the menu with it as their listener.
TEST_F(MainMenuScreenTest, TheOptionsHelpAndPlayerButtonsOpenTheirDialogsForTheMenu) {
  AddPlayer(L"Ann");
  WriteText("ui/options.txt", Fly(20));
  WriteText("UI/ChangeUser.txt", Fly(12));
  MainScreen menu(Services());
  const struct {
    int button;
    int dialog;
  } cases[] = {{MainScreen::kOptionsButtonId, 20},
               {MainScreen::kHelpButtonId, Lumo::DialogId::kHelp},
               {MainScreen::kChangeUserButtonId, Lumo::DialogId::kHoldsPlayerCheck}};
  for (const auto& c : cases) {
    menu.OnButtonClicked(c.button);
    Lumo::Dialog* dialog = app_->FindDialog(c.dialog);
    ASSERT_NE(dialog, nullptr) << "button " << c.button;
    EXPECT_EQ(dialog->dialogListener, &menu) << "button " << c.button;
    // Each dialog is closed before the next button is clicked, so no two of them are open
    // together.
    app_->CloseDialog(c.dialog);
  }
}

// No scroll layer, fire, torch or lightning picture and a UI file without its points: the menu
// still runs and paints its black ground.
TEST_F(MainMenuScreenTest, AMenuWithoutItsSceneFilesRunsAndPaintsBlack) {
  AddPlayer(L"Ann");
  // Replaces the menu file written by SetUp, leaving one button and neither "ButtonsXY" nor
  // "ButtonsWH". It has to happen before the menu is built.
  WriteText("ui/main.txt", "[Exit]\nType=Button\nID=5\nPosition=0,0,90,40\n");
  WriteText("data/fire.xml", "<anims><torch><item name=\"images/none.png\"/></torch></anims>\n");
  WriteText("data/waves.anim", "[Main]\nSprite=W\nWidth=100\nHeight=100\nSpeedX=1\n[W]\nImageFile=images/none.png\n");
  MainScreen menu(Services());
  menu.SetBounds(0, 0, 64, 48);
  // 1030 updates take the lightning through one whole cycle, so rise, hold, fade and thunder each
  // run without a picture.
  for (int update = 0; update < 1030; ++update) menu.Tick();
  EXPECT_EQ(menu.Fire().FrameCount(), 0);
  Lumo::MemoryImage target;
  target.MakeBlank(64, 48);
  Lumo::Graphics graphics(&target);
  // The target is filled with white first; black found afterwards can then only come from the
  // menu's own painting.
  graphics.SetPaintColor(Lumo::RgbaColor(255, 255, 255, 255));
  graphics.PaintBox(0, 0, 64, 48);
  menu.Paint(graphics);
  // Pixels lie row by row, so column 10 of row 10 is at 10 * 64 + 10 = 650. The mask drops the
  // alpha byte and compares the colour alone.
  EXPECT_EQ(target.AccessPixels()[10 * 64 + 10] & 0xFFFFFFu, 0u);
}

TEST_F(MainMenuScreenTest, WithoutAPlayerTheNameDialogOpensOnceAndANameMakesThePlayer) {
  // Two different volumes, set before a player exists, are expected in the new profile further
  // down. Both are exact in binary, so the stored floats can be compared with ==.
  app_->Volumes().effectsVolume = 0.25;
  app_->Volumes().musicVolume = 0.75;
  MainScreen menu(Services());
  auto* box = new Lumo::Dialog(nullptr, nullptr, MainScreen::kMessageBoxDialogId, true, L"", L"", L"",
                               Lumo::Dialog::kNoButtons);
  // The check looks for an open dialog with this id, so an empty box without buttons is enough to
  // hold it back for the update that follows.
  app_->AttachDialog(box);
  menu.Tick();
  EXPECT_TRUE(game_->namePurposes.empty()) << "a message box holds the check back";
  app_->CloseDialog(MainScreen::kMessageBoxDialogId);
  for (int update = 0; update < 5; ++update) menu.Tick();
  // Purpose 0 is the menu asking of its own accord, purpose 1 a game button asking because there
  // is no player. Five updates leave one entry, so the question is not repeated while the dialog
  // is open.
  EXPECT_EQ(game_->namePurposes, std::vector<int>{0});

  AnswerName(menu, L"");
  EXPECT_EQ(game_->profiles.UserCount(), 0) << "an empty name makes no player";
  for (int update = 0; update < 5; ++update) menu.Tick();
  EXPECT_EQ(game_->namePurposes, std::vector<int>{0}) << "the check is off for the rest of the run";

  // Asked for a game, the name continues into that game's start.
  menu.OnButtonClicked(MainScreen::kSimpleButtonId);
  EXPECT_EQ(game_->namePurposes, (std::vector<int>{0, 1}));
  EXPECT_TRUE(game_->transitions.empty());
  AnswerName(menu, L"Ann");
  ASSERT_EQ(game_->profiles.UserCount(), 1);
  const UserProfile* player = game_->profiles.CurrentUser();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->name, L"Ann");
  EXPECT_EQ(player->effectsVolume, 0.25f);
  EXPECT_EQ(player->musicVolume, 0.75f);
  EXPECT_EQ(game_->transitions, std::vector<int>{18}) << "the simple mode's new game";
  // The name label is read only after one more update, which gives the menu the chance to take
  // over the new player's name.
  menu.Tick();
  EXPECT_EQ(menu.NameLabel()->label, L"Ann");
}

TEST_F(MainMenuScreenTest, ANameGivenAtTheFirstAskKeepsTheMenu) {
  MainScreen menu(Services());
  menu.Tick();
  AnswerName(menu, L"Bob");
  EXPECT_EQ(game_->profiles.UserCount(), 1);
  EXPECT_TRUE(game_->transitions.empty());
  // The full list is compared: the dialog is opened for purpose 0 and closed, and nothing else is
  // requested. With purpose 1 the same answer would lead on into a game.
  EXPECT_EQ(game_->requests, (std::vector<std::string>{"name dialog 0", "close 101"}));
}

// The game buttons and the answers of the dialogs they lead to, over a player's progress.
TEST_F(MainMenuScreenTest, GameStartAndTheAnswersFollowTheProgressAndTheMode) {
  WriteText("stages/list.txt", "[Stages]\n01=stages/a.txt\n02=stages/b.txt\n");
  WriteText("stages/a.txt", "[Level01]\nName=LevelA1\n");
  WriteText("stages/b.txt", "[Level01]\nName=LevelB1\n[Level02]\nName=LevelB2\n[Level03]\nName=LevelB3\n");
  const StageList stages("stages/list.txt");
  // game_ keeps a plain pointer, so the list must outlive the menus built in the loop below.
  game_->stageList = &stages;

  struct Case {
    const char* what;
    int button;
    bool gameInProgress;
    bool levelInProgress;
    int answer;  // of dialog 303, 0: none opened
    std::vector<int> transitions;
    bool musicFadesAsTheMenuHides;
  };
  // Button 11 plays mode 1, the adventure, and button 1 mode 0, the simple game. Answer 1
  // continues, 2 starts anew and 3 does nothing but close the dialog. A simple game continued
  // inside a level is the one case that also fades the music when the menu hides.
  const Case cases[] = {
      {"adventure, new: the comic", 11, false, false, 0, {27}, false},
      {"simple, new: the level browser", 1, false, false, 0, {18}, false},
      {"adventure, continued in a level: the map", 11, true, true, 1, {17}, false},
      {"simple, continued in a level: the play screen", 1, true, true, 1, {7}, true},
      {"adventure, continued between levels: the map", 11, true, false, 1, {17}, false},
      {"simple, continued between levels: the level browser", 1, true, false, 1, {18}, false},
      {"adventure, a new game instead", 11, true, true, 2, {27}, false},
      {"simple, a new game instead", 1, true, true, 2, {18}, false},
      {"adventure, the dialog answered otherwise", 11, true, true, 3, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh profiles for each case, so that progress changed by one answer does not reach the
    // next. The reference to the mode's progress is taken after the player is added and stays in
    // use after the answer, so a restart has to change that block in place.
    game_->profiles = UserProfiles(*game_);
    AddPlayer(L"Ann");
    const int mode = c.button == 11 ? 1 : 0;
    ModeProgress& block = game_->profiles.CurrentUser()->progress[mode];
    block.gameInProgress = c.gameInProgress;
    block.levelInProgress = c.levelInProgress;
    block.gameScore = 1234567;
    // Both positions count from 0: stage 1 is the second file and position 2 its third level,
    // hence "LevelB3" and the label "2-3".
    block.stageIndex = 1;
    block.levelPosition = 2;
    block.tilesetIndex = 3;
    block.levelListType = 0;
    MainScreen menu(Services());
    menu.OnScreenShown();
    // Showing the menu has already recorded its music requests. They are cleared so that the first
    // request seen below comes from the button.
    game_->transitions.clear();
    game_->requests.clear();
    menu.OnButtonClicked(c.button);
    EXPECT_EQ(game_->GameMode(), mode);
    EXPECT_EQ(game_->profiles.CurrentMode(), mode);
    EXPECT_EQ(game_->requests.front(), "tileset 3") << "the player's tileset, before the rest";

    // The cast gives null both for no dialog and for one of another type, so one pointer answers
    // whether the select-game dialog is open.
    auto* dialog = dynamic_cast<Lumo::FlyWidget_t*>(app_->FindDialog(303));
    EXPECT_EQ(dialog != nullptr, c.answer != 0) << "the select-game dialog only for a game in progress";
    if (dialog) {
      EXPECT_TRUE(game_->transitions.empty());
      EXPECT_EQ(dialog->dialogListener, &menu);
      bool shown = false;
      // The texts are expected in both modes, and only the visibility depends on the mode: in the
      // simple game the labels are filled in but hidden.
      EXPECT_EQ(Label(*dialog, "ScoreLbl", &shown), L"1,234,567");
      EXPECT_EQ(shown, mode == 1) << "the score only in the adventure";
      EXPECT_EQ(Label(*dialog, "LevelNameLbl", &shown), L"LevelB3");
      EXPECT_EQ(shown, mode == 1);
      EXPECT_EQ(Label(*dialog, "StageLbl", &shown), L"2-3");
      EXPECT_EQ(shown, mode == 1);
      for (const char* caption : {"ScoreCaption", "StageCaption"}) {
        Label(*dialog, caption, &shown);
        EXPECT_EQ(shown, mode == 1) << caption << " goes with its value";
      }
      menu.OnDialogButtonClicked(303, c.answer);
      EXPECT_EQ(app_->FindDialog(303), nullptr) << "closed whatever the answer";
    }
    EXPECT_EQ(game_->transitions, c.transitions);
    // Transition 18 alone does not prove a new game, because a simple game continued between
    // levels leads there as well. That is why the next condition also rules out answer 1.
    const bool newGame = c.transitions == std::vector<int>{27} || c.transitions == std::vector<int>{18};
    if (newGame && c.answer != 1) {
      EXPECT_FALSE(block.gameInProgress) << "the mode restarted";
      EXPECT_EQ(block.levelListType, 0);
      EXPECT_EQ(block.levelRecords.size(), mode == 0 ? 2u : 0u) << "the simple mode opens its first two levels";
      EXPECT_NE(std::find(game_->requests.begin(), game_->requests.end(), "stage list type 0"), game_->requests.end());
    }
    game_->requests.clear();
    menu.OnScreenHidden();
    // The fire started by OnScreenShown has sound id 1 and is stopped on hiding in each case. The
    // whole list is compared, so a music fade in the wrong case fails too.
    std::vector<std::string> hidden = {"stop sound 1 over 100 ms, deleted"};
    if (c.musicFadesAsTheMenuHides) hidden.push_back("fade out music");
    EXPECT_EQ(game_->requests, hidden);
  }
}

TEST_F(MainMenuScreenTest, TheNewGameDialogsSecondAnswerTakesTheSecondLevelListAndOthersNothing) {
  AddPlayer(L"Ann");
  MainScreen menu(Services());
  // The answer is sent without a button click before it, so the mode that a click would have set
  // is set here by hand, in the game and in the profiles.
  game_->gameMode = 1;
  game_->profiles.SetCurrentMode(1);
  // Answer 2 picks level list 1 and goes on to the adventure's new game, whereas a new game from
  // dialog 303 keeps list type 0.
  menu.OnDialogButtonClicked(302, 2);
  EXPECT_EQ(game_->profiles.CurrentProgress()->levelListType, 1);
  EXPECT_EQ(game_->transitions, std::vector<int>{27});
  game_->transitions.clear();
  menu.OnDialogButtonClicked(302, 3);
  EXPECT_TRUE(game_->transitions.empty());
}

TEST_F(MainMenuScreenTest, ShowingRestartsTheMenuMusicAndTheFireHidingStopsTheFire) {
  AddPlayer(L"Ann");
  MainScreen menu(Services());
  menu.OnScreenShown();
  EXPECT_EQ(game_->requests, (std::vector<std::string>{"close song 0", "open song 0 sounds/music/mainmenu.ogg",
                                                       "fade in song 0 from 0 by 0.002 looping"}));
  EXPECT_EQ(game_->cues, std::vector<std::string>{"fire"}) << "by its description, looping";
  EXPECT_EQ(menu.FireSoundId(), 1);
  // Forgets the requests of the showing, so that the comparison after hiding sees only what hiding
  // does. The sound id goes back from 1 to 0 with it.
  game_->requests.clear();
  menu.OnScreenHidden();
  EXPECT_EQ(game_->requests, std::vector<std::string>{"stop sound 1 over 100 ms, deleted"});
  EXPECT_EQ(menu.FireSoundId(), 0);
}

TEST_F(MainMenuScreenTest, TheLinkButtonsOpenOnlyWebAddressesFromTheirFiles) {
  WriteText("strings.txt", "[Strings]\nSponsorLink=https://sponsor.example/\n");
  // The sponsor's address comes from the loaded strings, the shop's and the website's from their
  // own files; button 777 is the one that uses both sources.
  game_->strings.Load("strings.txt");
  struct Case {
    const char* what;
    const char* file;
    std::string text;  // empty: no file
    int button;
    std::vector<std::string> pages;
  };
  // A page opens only when the file has its section and the address begins with http or https and
  // holds no blank. An address that fails is dropped whole: the one with a blank inside is not cut
  // at the blank and opened.
  const Case cases[] = {
      {"the sponsor, then the shop",
       "buynow.url",
       "[InternetShortcut]\nURL=http://shop.example/buy\n",
       777,
       {"https://sponsor.example/", "http://shop.example/buy"}},
      {"the shop alone",
       "buynow.url",
       "[InternetShortcut]\nURL=https://shop.example/buy\n",
       888,
       {"https://shop.example/buy"}},
      {"no shop file", "buynow.url", "", 888, {}},
      {"a shop file without a section", "buynow.url", "URL=http://shop.example/\n", 888, {}},
      {"a local file", "buynow.url", "[InternetShortcut]\nURL=file:///etc/passwd\n", 888, {}},
      {"a program", "website.url", "[InternetShortcut]\nURL=/usr/bin/xterm\n", 1000, {}},
      {"a script address", "website.url", "[InternetShortcut]\nURL=javascript:alert(1)\n", 1000, {}},
      {"a blank inside", "website.url", "[InternetShortcut]\nURL=http://a.example/ --help\n", 1000, {}},
      {"the website",
       "website.url",
       "[InternetShortcut]\nURL=https://www.example.org/\n",
       1000,
       {"https://www.example.org/"}},
  };
  MainScreen menu(Services());
  for (const Case& c : cases) {
    // Both files are removed before each case, so one left by an earlier case cannot answer for a
    // later one. Removing a file that does not exist is no error here.
    std::filesystem::remove(folder_.Path() / "buynow.url");
    std::filesystem::remove(folder_.Path() / "website.url");
    if (!c.text.empty()) WriteText(c.file, c.text);
    game_->pages.clear();
    menu.OnButtonClicked(c.button);
    EXPECT_EQ(game_->pages, c.pages) << c.what;
    EXPECT_TRUE(game_->requests.empty()) << c.what << ": nothing shuts the game down";
  }
}

}  // namespace
