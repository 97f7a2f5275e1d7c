// The game's application headless: its defaults, the screen switch with and without the
// curtain, message kinds, the tip window's closing, sound cues around the sound library's
// life, the developer-keys file and the shut-down.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "GameAppTestSupport.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/SoundStorages.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "fx/EffectHost.h"
#include "game/app/MessageKind.h"
#include "game/app/ResourceIds.h"
#include "game/app/Transition.h"
#include "game/app/UserProfiles.h"
#include "game/main/GameAppContext.h"
#include "game/play/BoardWidjet.h"
#include "game/screens/IceWidget.h"
#include "game/screens/LogosScreen.h"
#include "game/screens/MessageDialog.h"
#include "game/screens/TipWidget.h"
#include "lib/FileStg.h"
#include "lib/Stg.h"
#include "platform/KeyCodes.h"

namespace {

using Lumo::GameScreen;
using Lumo::Testing::GameAppTest;
using Lumo::Testing::LoggingScreen;

// The title comes from termins.txt and not from the product name: the two are given different
// texts here, "Zentaria Test" and "Zentaria Mahjong", so that a mix-up would show.
TEST_F(GameAppTest, TheConstructorSetsTheGamesDefaultsAndTitle) {
  // The file has to be there before MakeApp, since the title is checked straight after
  // construction with no loading step between.
  WriteText("termins.txt", "[Game]\nGameName=Zentaria Test\n");
  Lumo::GameApp& app = MakeApp();
  EXPECT_EQ(std::filesystem::current_path(), gameFolder_) << "the game folder becomes the current folder";
  EXPECT_EQ(app.ScreenModeState().width, 1024);
  EXPECT_EQ(app.ScreenModeState().height, 768);
  EXPECT_DOUBLE_EQ(app.Volumes().musicVolume, 0.4);
  EXPECT_DOUBLE_EQ(app.Volumes().effectsVolume, 0.85);
  EXPECT_EQ(app.ScreenModeState().fullScreenBitDepth, 32);
  EXPECT_FALSE(app.ScreenModeState().windowed);
  EXPECT_FALSE(app.loadingAutoStart);
  EXPECT_TRUE(app.Timing().vsyncPacedUpdates);
  EXPECT_TRUE(app.Timing().waitForVSync);
  EXPECT_FALSE(app.Timing().softVSync);
  EXPECT_TRUE(app.ScreenModeState().askAboutHardware);
  EXPECT_EQ(app.companyName, "Orvik Games");
  EXPECT_EQ(app.productName, "Zentaria Mahjong");
  EXPECT_EQ(app.registryKey, "ZentariaQV");
  EXPECT_EQ(app.productVersion, "1.0");
  EXPECT_EQ(app.windowTitle, L"Zentaria Test");
  EXPECT_EQ(Lumo::gGameApp, &app);
  EXPECT_EQ(app.GameMode(), 0);
  for (int screen = 0; screen < Lumo::kGameScreenCount; ++screen) {
    EXPECT_EQ(app.Screen(static_cast<GameScreen>(screen)), nullptr) << screen;
  }
  // The reference app dangles from here on. The global pointer must go back to null with the
  // object, or later users would reach a destroyed application.
  app_.reset();
  EXPECT_EQ(Lumo::gGameApp, nullptr);
}

// The effects find the game's resource table through the host the application hands them: a
// table name gives its id, any other name none, and an id that is bound to nothing gives no
// picture.
TEST_F(GameAppTest, TheEffectsSeeTheGamesResourceTableAndFrame) {
  const Lumo::EffectHost& effects = MakeApp().Context();
  EXPECT_EQ(effects.ResourceIdFromName("IMAGE_SPARKLE"), ResourceId::IMAGE_SPARKLE);
  EXPECT_EQ(effects.ResourceIdFromName("image_sparkle"), Lumo::EffectHost::kNotInTable) << "names match exactly";
  EXPECT_EQ(effects.ResourceIdFromName("IMAGE_NOWHERE"), Lumo::EffectHost::kNotInTable);
  // The name is in the table, as the id found above shows, so null here means a picture not yet
  // loaded and not an unknown name.
  EXPECT_EQ(effects.TableImage("IMAGE_SPARKLE"), nullptr) << "nothing loaded yet";
  EXPECT_EQ(effects.FrameSize().x, 1024);
  EXPECT_EQ(effects.FrameSize().y, 768);
}

// The in-game menu asks the game's context for the play screen's state.
TEST_F(GameAppTest, ThePlayScreensStateReachesTheGamesContextOnceThePlayScreenExists) {
  Lumo::GameApp& app = MakeApp();
  // With no play screen set the context answers -1 instead of reaching through a null screen.
  EXPECT_EQ(app.Context().PlayScreenState(), -1);
  app.SetScreen(Lumo::kPlayScreen, std::make_unique<Lumo::BoardWidjet_t>(app.Services(), app.Context(), app.Objects()));
  const auto& board = static_cast<const Lumo::BoardWidjet_t&>(*app.Screen(Lumo::kPlayScreen));
  // The expected state is read from the board itself, so the test holds whatever state a new board
  // starts in.
  EXPECT_EQ(app.Context().PlayScreenState(), static_cast<int>(board.State()));
}

TEST_F(GameAppTest, DebugTxtOnDiskSwitchesTheDeveloperKeysOnAndInitialisationShowsTheLogos) {
  // The round without the file must come first: debug.txt, once written, stays in the game folder
  // for the next round.
  for (const bool present : {false, true}) {
    if (present) WriteText("debug.txt", "\n");
    Lumo::GameApp& app = MakeApp();
    app.OnInitialised();
    EXPECT_EQ(app.DeveloperKeysFlag(), present);
    ASSERT_NE(app.Logos(), nullptr);
    EXPECT_TRUE(app.widgetManager->IsChild(app.Logos()));
    EXPECT_EQ(app.Logos()->width, 1024);
    // Only the tick bit is compared, so other flags may be removed below a modal dialog without
    // failing this check.
    EXPECT_EQ(app.widgetManager->defaultBelowModalAdjust.remove & Lumo::kFlagTick, Lumo::kFlagTick)
        << "screens under a modal dialog stop updating";
    // The old application goes before the next one is made, because its end sets gGameApp to null
    // and its successor's constructor sets it again.
    app_.reset();
  }
}

// Four logging screens write to one shared log_, so the order of starts, shows, hides and keys
// across screens can be compared as one list. The curtain is the real one, and as no frame loop
// runs, a test must tick it by hand or the new screen never comes.
class ScreenSwitchTest : public GameAppTest {
 protected:
  void SetUp() override {
    GameAppTest::SetUp();
    Lumo::GameApp& app = MakeApp();
    // The first entry alone spells out std::pair. It fixes the element type of the list, and the
    // braced entries after it are converted to that type.
    for (const auto& [screen, name] : {std::pair{Lumo::kMainScreen, "main"},
                                       {Lumo::kTitleScreen, "title"},
                                       {Lumo::kHighScoresScreen, "scores"},
                                       {Lumo::kGameOverScreen, "over"}}) {
      app.SetScreen(screen, std::make_unique<LoggingScreen>(name, log_));
    }
    // The title is attached by hand because no switch has put it on show; the other three are only
    // registered and come in through SwitchScreen.
    app.widgetManager->AttachChild(app.Screen(Lumo::kTitleScreen));
    app.SetCurtain(std::make_unique<Lumo::IceWidget>(&app, app.Context()));
  }
  bool Attached(GameScreen screen) { return app_->widgetManager->IsChild(app_->Screen(screen)); }
  bool CurtainAttached() { return app_->widgetManager->IsChild(app_->Curtain()); }
  // The curtain's updates until it has gone.
  void RunCurtain() {
    // The curtain is looked for before each tick, so it gets none after it has gone. The limit of
    // 400 turns a curtain that never leaves into a failure instead of an endless loop. The
    // assertion ends only this helper; the calling test runs on, marked as failed.
    for (int update = 0; update < 400 && CurtainAttached(); ++update) app_->Curtain()->Tick();
    ASSERT_FALSE(CurtainAttached());
  }
  std::vector<std::string> log_;
};

TEST_F(ScreenSwitchTest, TheTitleGoesToTheMainMenuAtOnceWithoutTheCurtain) {
  app_->SwitchScreen(Lumo::Transition::kTitleToMain);
  // Without the curtain the new screen is started and shown before the old one is hidden. Behind
  // the curtain the old one is hidden before the new one is shown, as the next test's log has it.
  EXPECT_EQ(log_, (std::vector<std::string>{"main start 0", "main shown", "title hidden"}));
  EXPECT_TRUE(Attached(Lumo::kMainScreen));
  EXPECT_TRUE(app_->Screen(Lumo::kMainScreen)->visible);
  EXPECT_FALSE(Attached(Lumo::kTitleScreen));
  EXPECT_FALSE(CurtainAttached());
  EXPECT_EQ(app_->widgetManager->FocusWidget(), app_->Screen(Lumo::kMainScreen));
  EXPECT_EQ(app_->Screen(Lumo::kMainScreen)->width, 1024);
}

TEST_F(ScreenSwitchTest, BehindTheCurtainTheNewScreenComesWhenItIsDarkAndBack30ReturnsToThePrevious) {
  app_->SwitchScreen(Lumo::Transition::kTitleToMain);
  Lumo::BaseDialogWidget& scores = *app_->Screen(Lumo::kHighScoresScreen);
  // Non-zero values tell a cleared parameter from an untouched one: the switch from the menu turns
  // 5 and 6 into 0 and leaves 7. It does so at the call itself, before the curtain has moved.
  scores.screenParameters = {5, 6, 7, 0, 0, 0};
  // Drops the entries of the switch to the main menu, so that the whole list compared below
  // belongs to this one switch.
  log_.clear();
  app_->SwitchScreen(Lumo::Transition::kMainToHighScores);
  EXPECT_EQ(scores.screenParameters[0], 0);
  EXPECT_EQ(scores.screenParameters[1], 0) << "the table opened from the menu marks no new entry";
  EXPECT_EQ(scores.screenParameters[2], 7);
  EXPECT_TRUE(CurtainAttached());
  EXPECT_FALSE(Attached(Lumo::kHighScoresScreen)) << "not before the curtain has closed";
  // Keys while the curtain runs, darkening or clearing, reach neither screen.
  app_->widgetManager->KeyReleased(Platform::kVkEscape);
  // 85 updates take the curtain past its dark point, where the new screen is attached, but not to
  // its end: it is still the last child, which is the one in front.
  for (int update = 0; update < 85; ++update) app_->Curtain()->Tick();
  EXPECT_TRUE(Attached(Lumo::kHighScoresScreen));
  EXPECT_EQ(app_->widgetManager->Children().back(), app_->Curtain()) << "the curtain stays in front";
  app_->widgetManager->KeyReleased(Platform::kVkEscape);
  RunCurtain();
  // The exact list also proves that both Escape keys sent while the curtain ran were dropped;
  // either would have added a key entry.
  EXPECT_EQ(log_, (std::vector<std::string>{"scores start 0", "main hidden", "scores shown"}));
  EXPECT_EQ(app_->widgetManager->FocusWidget(), &scores);
  app_->widgetManager->KeyReleased(Platform::kVkEscape);
  EXPECT_EQ(log_.back(), "scores key 27") << "the first key once the curtain has gone";

  app_->SwitchScreen(Lumo::Transition::kBack);
  RunCurtain();
  EXPECT_TRUE(Attached(Lumo::kMainScreen));
  EXPECT_FALSE(Attached(Lumo::kHighScoresScreen));
  EXPECT_EQ(app_->NewScreen(), app_->Screen(Lumo::kMainScreen)) << "30 after 2 returns to the main menu";

  app_->SwitchScreen(
      Lumo::Transition::kGameOverToMain);  // main menu from game over: main stays, game over becomes the old screen
  RunCurtain();
  // The high scores are now reached from game over, so the same kBack that led from them to the
  // main menu above has to lead elsewhere.
  app_->SwitchScreen(Lumo::Transition::kGameOverToHighScores);
  RunCurtain();
  EXPECT_TRUE(Attached(Lumo::kHighScoresScreen));
  app_->SwitchScreen(Lumo::Transition::kBack);
  RunCurtain();
  EXPECT_EQ(app_->NewScreen(), app_->Screen(Lumo::kGameOverScreen)) << "30 after 4 returns to game over";
  EXPECT_TRUE(Attached(Lumo::kGameOverScreen));
}

TEST_F(ScreenSwitchTest, TransitionsToAbsentScreensAndRepeatsBeforeAnySwitchDoNothing) {
  // No switch has been made yet, so there is no pair of screens to repeat or go back to; 99 stands
  // for a number outside the known transitions.
  for (const int transition : {5, 6, 9, 10, 11, 12, 30, 99}) {
    app_->SwitchScreen(transition);
    EXPECT_EQ(app_->NewScreen(), nullptr) << transition;
  }
  app_->SwitchScreen(Lumo::Transition::kTitleToMain);
  log_.clear();
  // A refused transition must leave everything as it was: no curtain, the main menu still the new
  // screen, and no screen started, shown or hidden.
  for (const int transition : {7, 14, 17, 18, 22, 23, 24, 27, 29}) {
    app_->SwitchScreen(transition);
    EXPECT_FALSE(CurtainAttached()) << transition;
    EXPECT_EQ(app_->NewScreen(), app_->Screen(Lumo::kMainScreen)) << transition;
  }
  EXPECT_TRUE(log_.empty());
  EXPECT_TRUE(Attached(Lumo::kMainScreen));
  // The same 5 did nothing in the first loop. Now a pair has been recorded, title to main, and it
  // is run again from the start of the main menu.
  app_->SwitchScreen(5);
  EXPECT_EQ(log_.front(), "main start 0") << "a repeat shows the latest pair again";
}

// The flag has no storage of its own. It is written through the context and read in the screen's
// parameters, then the other way round, so that a separate copy would be noticed.
TEST_F(ScreenSwitchTest, TheHighScoreFlagTheGameOverScreenReadsIsTheHighScoreScreensFirstParameter) {
  Lumo::GameAppContext& game = app_->Context();
  Lumo::BaseDialogWidget& scores = *app_->Screen(Lumo::kHighScoresScreen);
  game.SetHighScoresScreenFlag(1);
  EXPECT_EQ(scores.screenParameters[0], 1);
  app_->SwitchScreen(Lumo::Transition::kPlayToGameOver);
  // Both switches are checked without running the curtain. The switch from the main menu, unlike
  // these, clears this parameter, and does so at the call.
  app_->SwitchScreen(Lumo::Transition::kGameOverToHighScores);
  EXPECT_EQ(game.HighScoresScreenFlag(), 1) << "neither switch writes it: the table then leads to the main menu";
  scores.screenParameters[0] = 0;
  EXPECT_EQ(game.HighScoresScreenFlag(), 0);
}

TEST_F(GameAppTest, MessageKindsOutsideOneToEightShowNothingAndAnUnansweredBoxAnswersNo) {
  Lumo::GameApp& app = MakeApp();
  // The values lie on both sides of the range 1 to 8, with 0 and 9 right at its edges.
  for (const int kind : {-1, 0, 9, 1000}) {
    EXPECT_FALSE(app.ShowMessageDialog(kind)) << kind;
    EXPECT_EQ(app.OpenDialogCount(), 0) << kind;
  }
  // No frame loop runs here: the box is never answered, and it is closed all the same.
  EXPECT_FALSE(app.ShowMessageDialog(Lumo::MessageKind::kSureExit));
  EXPECT_EQ(app.OpenDialogCount(), 0);
}

// The application that reads the message box it runs, as it waits for the answer, and
// answers nothing.
class BoxReadingApp : public Lumo::Testing::HeadlessGameApp {
 public:
  using HeadlessGameApp::HeadlessGameApp;
  // Called while ShowMessageDialog waits, when the box has the focus. Returning false ends the
  // wait, so each box adds exactly one caption. A missing box and a box without a Caption link
  // both give "(none)", which matches no expected title.
  bool PumpUntilUpdate() override {
    const auto* box = dynamic_cast<const Lumo::MessageDialog*>(widgetManager->FocusWidget());
    const auto* caption =
        box ? dynamic_cast<const Lumo::HyperlinkWidget*>(box->GetUIDescription()->FindControl("Caption")) : nullptr;
    captions.push_back(caption ? caption->label : L"(none)");
    return false;
  }
  std::vector<std::wstring> captions;
};

// Every box that warns of something the player cannot do carries a title, the full player
// list's as well.
TEST_F(GameAppTest, EveryWarningBoxHasATitle) {
  // Each text differs from the others except that two kinds share "Warning!", so a box with
  // another kind's title is caught.
  WriteText("termins.txt",
            "[Messages]\nWarning=Warning!\nNotSupported=Not supported!\nNotRecommended=Not recommended!\n"
            "NoWindowedMode=No window!\n");
  // The caption is laid out as a Link because the reader looks for a HyperlinkWidget under that
  // name.
  WriteText("UI/messagebox.txt",
            "[Main]\nModal=1\nPosition=512,384,400,240\n[Caption]\nType=Link\nPosition=30,34,340,30\n"
            "[Message]\nType=Link\nPosition=40,70,320,96\n[Ok]\nType=DialogButton\nID=1\nPosition=130,182,140,36\n");
  auto app = std::make_unique<BoxReadingApp>(gameFolder_.string(), "en");
  // The reference is taken before the move: app is empty afterwards, while the object itself stays
  // where it is, now owned by app_.
  BoxReadingApp& reader = *app;
  app_ = std::move(app);
  const std::pair<int, std::wstring> boxes[] = {
      {Lumo::MessageKind::kEnterCorrectName, L"Warning!"},
      {Lumo::MessageKind::kHardwareNotSupported, L"Not supported!"},
      {Lumo::MessageKind::kHardwareNotRecommended, L"Not recommended!"},
      {Lumo::MessageKind::kNoWindowedMode, L"No window!"},
      {Lumo::MessageKind::kNoMorePlayers, L"Warning!"},
  };
  for (const auto& [kind, title] : boxes) {
    reader.captions.clear();
    reader.ShowMessageDialog(kind);
    // An assertion and not an expectation, since the next line reads the first element; the clear
    // above makes that element this box's own.
    ASSERT_EQ(reader.captions.size(), 1u) << kind;
    EXPECT_EQ(reader.captions[0], title) << kind;
  }
}

TEST_F(GameAppTest, ATipClosedWhileYoungStaysUpTo500UpdatesThenClosesAndIsMarkedShown) {
  Lumo::GameApp& app = MakeApp();
  auto player = std::make_unique<UserProfile>();
  player->name = L"Ann";
  app.Profiles().AddUser(std::move(player));
  // The id 1024 used below is the tip window's own, so FindDialog tells whether the tip is still
  // open without touching a pointer to a closed one.
  const auto open = [&](int number) {
    auto* tip = new Lumo::TipWidget(L"tip", app.Services());
    tip->tipNumber = number;
    app.AttachDialog(tip);
    return tip;
  };
  Lumo::TipWidget* tip = open(23);
  for (int update = 0; update < 300; ++update) tip->Tick();
  app.CloseTipDialog(true);
  EXPECT_EQ(app.FindDialog(1024), tip) << "300 updates old: stays";
  // Counting on from 300 keeps update equal to the tip's age: 201 more ticks make 501, the first
  // age past the limit of 500.
  for (int update = 300; update < 501; ++update) tip->Tick();
  app.CloseTipDialog(true);
  EXPECT_EQ(app.FindDialog(1024), nullptr) << "501 updates old: closes";
  const ModeProgress* progress = app.Profiles().CurrentProgress();
  ASSERT_NE(progress, nullptr);
  EXPECT_TRUE(progress->tipShown[23]);

  // The number indexes tipShown, so -1 must be left out when the tip closes or it would write
  // before the array.
  open(-1);
  app.CloseTipDialog(false);
  EXPECT_EQ(app.FindDialog(1024), nullptr) << "without keep-young it closes at once";
  int marked = 0;
  // Each true adds 1, so a total of 1 means that only tip 23, marked above, is set.
  for (const bool shown : progress->tipShown) marked += shown;
  EXPECT_EQ(marked, 1) << "a tip without a number marks nothing";
  app.CloseTipDialog(true);  // none open: nothing
}

// A 16-bit mono WAV of a short square wave.
std::string SquareWave() {
  // At 22050 samples a second this is a tenth of a second, 4410 bytes of sound data.
  const int samples = 2205;
  std::string data;
  for (int i = 0; i < samples; ++i) {
    // The sign changes every 20 samples: 0 to 19 are -8000, 20 to 39 are 8000, which gives a
    // period of 40 samples, about 551 Hz.
    const int16_t value = (i / 20) % 2 ? 8000 : -8000;
    data.append(reinterpret_cast<const char*>(&value), 2);
  }
  // Copies the number's bytes as they lie in memory, which matches the little-endian WAV format on
  // a little-endian machine.
  const auto word = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  const auto half = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
  // The RIFF size leaves out its own first 8 bytes: 36 bytes of header after them plus 4410 of
  // data give 4446. The byte rate 44100 is 22050 samples of 2 bytes each.
  return "RIFF" + word(36 + static_cast<uint32_t>(data.size())) + "WAVEfmt " + word(16) + half(1) + half(1) +
         word(22050) + word(44100) + half(2) + half(16) + "data" + word(static_cast<uint32_t>(data.size())) + data;
}

TEST_F(GameAppTest, CuesPlayOnlyWhileTheSoundLibraryRunsAndNamedOnesNeedTheirDescription) {
  // The description is called "base" and the wave "MouseDown", so the two names cannot stand in
  // for each other in the checks below.
  WriteText("sounddescr/base", "WaveName=MouseDown\nGroup=Effect\n");
  std::filesystem::create_directories(gameFolder_ / "sounds");
  home_.Write("game/sounds/MouseDown.wav", SquareWave());
  Lumo::GameApp& app = MakeApp();
  Stg_t* waves = OpenStgString((gameFolder_ / "sounds").string(), 0);
  Stg_t* descriptions = OpenStgString((gameFolder_ / "sounddescr").string(), 0);
  Sound::SetWaveStorage(waves);
  Sound::SetDescrStorage(descriptions);

  EXPECT_EQ(app.PlayCue("MouseDown", true), 0) << "before the sound library has started";
  app.OnLoadingFinished();
  ASSERT_TRUE(Sound::IsStarted());
  // The application's volumes are fractions and the library's are percentages: 0.85 becomes 85 and
  // 0.4 becomes 40.
  EXPECT_EQ(Sound::GroupVolume(1), 85) << "effects volume";
  EXPECT_EQ(Sound::GroupVolume(3), 40) << "music volume";
  EXPECT_GT(app.PlayCue("MouseDown", true), 0) << "the base description with the cue's wave";
  // With false the cue's name is looked up among the descriptions, and MouseDown exists only as a
  // wave; with true, above, the same name was enough.
  EXPECT_EQ(app.PlayCue("MouseDown", false), 0) << "no description of that name";
  EXPECT_GT(app.PlayCue("base", false), 0);
  // The hook is called directly and the application lives on, so the cues asked for next come when
  // the library has stopped but their caller still exists.
  app.OnShuttingDown();
  EXPECT_FALSE(Sound::IsStarted()) << "the sound library stops first";
  EXPECT_EQ(app.PlayCue("MouseDown", true), 0) << "after the shut-down hook";
  EXPECT_EQ(app.Context().PlayCue("MouseDown", true), 0) << "the screens' cues after the hook";
  EXPECT_TRUE(app.widgetManager->Children().empty()) << "every widget detached";
  // The library lets go of both storages before they are released, so that it is not left with
  // pointers to them.
  Sound::SetWaveStorage(nullptr);
  Sound::SetDescrStorage(nullptr);
  waves->Release();
  descriptions->Release();
}

}  // namespace
