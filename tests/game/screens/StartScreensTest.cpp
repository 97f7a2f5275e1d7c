// The screens and dialogs of the game's start: the logos' order and timing, the title's
// progress picture, the message box's keys and wrapped text, the pause panel, the level
// announcement, the user-name dialog's rules and the tip bubble's placement.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ScreensTestSupport.h"
#include "TestFont.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/resources/ResourceManager.h"
#include "engine/widgets/EditWidget.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "game/app/ResourceSlots.h"
#include "game/screens/LayoutNameWidget.h"
#include "game/screens/LogosScreen.h"
#include "game/screens/MainScreen.h"
#include "game/screens/MessageDialog.h"
#include "game/screens/PauseDialog.h"
#include "game/screens/TipWidget.h"
#include "game/screens/TitleScreen.h"
#include "game/screens/UserNameDialog.h"
#include "platform/KeyCodes.h"

namespace {

using Lumo::LogosScreen;
using Lumo::SplashEntry;

// Logs each answer as one "dialogId buttonId" string, so a single vector comparison checks both
// ids, their order and how often the dialog reported. The level announcement closing alone, for
// example, leaves "444 1000".
class AnswerRecorder : public Lumo::DialogListener {
 public:
  void OnDialogButtonClicked(int dialogId, int buttonId) override {
    answers.push_back(std::to_string(dialogId) + " " + std::to_string(buttonId));
  }
  std::vector<std::string> answers;
};

// A fly-in dialog at rest after its fly-in.
template <typename Dialog>
void FlyIn(Dialog& dialog) {
  // Bounded at 1000 updates so that a dialog that never lands fails the check below instead of
  // hanging the run. The fatal ASSERT compiles only in a function returning void, so this helper
  // hands nothing back.
  for (int update = 0; update < 1000 && dialog.state == Lumo::kFlyingIn; ++update) dialog.Tick();
  ASSERT_EQ(dialog.state, Lumo::kShown);
}

// The [Main] section shared by the dialog fixtures; only the id varies, and the tests read it back
// as dialog.id. The text ends in a line break, so callers can append further sections directly.
std::string FlyMain(int id) {
  return "[Main]\nBeginX=200\nBeginY=-100\nEndX=200\nEndY=-100\nSpeed=50\nPosition=200,150,300,200\nID=" +
         std::to_string(id) + "\nModal=1\n";
}

// ---------------------------------------------------------------- logos

std::vector<std::string> Paths(const std::vector<SplashEntry>& list) {
  std::vector<std::string> paths;
  for (const SplashEntry& entry : list) {
    paths.push_back(entry.imagePath);
    // Checked here so that each row of the splash table also covers the standing time. EXPECT
    // rather than ASSERT, because a function with a return value cannot use the fatal form.
    EXPECT_EQ(entry.displayTime, 200);
  }
  return paths;
}

// BuildSplashList learns which files exist only through the function it is given, so the table
// describes a folder as a set of names and nothing is written to disk.
TEST(LogosSplashListTest, PartnerSplashesComeFirstThenTheNumberedOnesUpToTheFirstGap) {
  struct Case {
    const char* what;
    std::set<std::string> files;
    std::vector<std::string> expected;
  };
  // Paths are compared as exact strings, so the separators matter too: the partner pictures are
  // asked for with a backslash, the numbered ones with a forward slash. A lookup spelled the other
  // way would miss the set and shorten the list.
  const Case cases[] = {
      {"both partner pictures: 2 before 1",
       {"fsdata\\splash1.jpg", "fsdata\\splash2.jpg", "branding/splash1.png"},
       {"fsdata\\splash2.jpg", "fsdata\\splash1.jpg", "branding/splash1.png"}},
      {"PNG 1 and JPEG 2 mixed, in number order",
       {"branding/splash1.png", "branding/splash2.jpg"},
       {"branding/splash1.png", "branding/splash2.jpg"}},
      {"the JPEG form wins over the PNG of the same number",
       {"branding/splash1.png", "branding/splash1.jpg"},
       {"branding/splash1.jpg"}},
      {"a gap ends the list", {"branding/splash1.png", "branding/splash3.png"}, {"branding/splash1.png"}},
      {"no splash at all", {}, {}},
  };
  for (const Case& c : cases) {
    const auto exists = [&](const std::string& path) { return c.files.count(path) != 0; };
    EXPECT_EQ(Paths(LogosScreen::BuildSplashList(exists)), c.expected) << c.what;
  }
}

// Drives the logos screen by hand, one Tick per update, and learns of the end of the logos through
// the callback that sets handedOver_. Tests write their splash pictures before making the screen,
// since the list can be read before the first Tick.
class LogosScreenTest : public Lumo::Testing::ScreensTest {
 protected:
  // Updates until the loading is handed over, at most the limit; the updates taken.
  int UpdatesUntilHandedOver(LogosScreen& screen, int limit = 5000) {
    // Stays 0 if the screen has already handed over before the first Tick, so an expected count of
    // 1 also proves that constructing the screen does not hand over by itself.
    int updates = 0;
    while (!handedOver_ && updates < limit) {
      screen.Tick();
      ++updates;
    }
    return updates;
  }
  // Counts the updates that begin in the given state, including the one that leaves it. Two calls
  // in a row therefore never count the same update twice.
  int UpdatesWhile(LogosScreen& screen, LogosScreen::State state) {
    int updates = 0;
    // The handover has to end the loop as well: after the last splash the screen remains in
    // kPausing, and waiting for a change of state alone would run to the limit.
    while (screen.state() == state && !handedOver_ && updates < 5000) {
      screen.Tick();
      ++updates;
    }
    return updates;
  }
  std::unique_ptr<LogosScreen> MakeScreen() {
    // The callback captures the fixture, which outlives the screen because the screen is a local
    // of the test. GoogleTest builds a fresh fixture per test, so the flag starts false without a
    // reset.
    auto screen = std::make_unique<LogosScreen>([this] { handedOver_ = true; }, Services());
    screen->SetBounds(0, 0, 640, 480);
    return screen;
  }
  bool handedOver_ = false;
};

TEST_F(LogosScreenTest, WithoutSplashesTheFirstUpdateHandsOver) {
  auto screen = MakeScreen();
  EXPECT_EQ(UpdatesUntilHandedOver(*screen), 1);
}

TEST_F(LogosScreenTest, EachSplashStands200UpdatesAndThePauseAfterItLasts50ButNotAfterTheLast) {
  WritePicture("branding/splash1.png", 8, 8, 0xFFFF0000u);
  WritePicture("branding/splash2.png", 8, 8, 0xFF00FF00u);
  auto screen = MakeScreen();
  ASSERT_EQ(screen->Splashes().size(), 2u);

  // The first update opens splash 0 and enters the fade-in. It is spent before UpdatesWhile starts
  // counting, which is why 1 is added to the fade-in's length below.
  screen->Tick();
  EXPECT_EQ(screen->CurrentIndex(), 0);
  EXPECT_EQ(screen->state(), LogosScreen::kFadingIn);
  const int fadeIn = 1 + UpdatesWhile(*screen, LogosScreen::kFadingIn);
  // 255 / 2.55 is 100 updates; the tolerance of 1 allows for rounding when the float steps add up.
  // The fade-out is measured with the same tolerance.
  EXPECT_NEAR(fadeIn, 100, 1) << "a step of 2.55 per update";
  // The update that ends the fade-in already counts as the first of the 200 standing, and the
  // one that ends the fade-out as the first of the 50 of black.
  EXPECT_EQ(UpdatesWhile(*screen, LogosScreen::kStanding), 199);
  EXPECT_NEAR(UpdatesWhile(*screen, LogosScreen::kFadingOut), 100, 1);
  EXPECT_EQ(UpdatesWhile(*screen, LogosScreen::kPausing), 49);
  // The index moves on no later than the end of the pause, so the second round of waits below
  // already concerns splash 1.
  EXPECT_EQ(screen->CurrentIndex(), 1);
  UpdatesWhile(*screen, LogosScreen::kFadingIn);
  UpdatesWhile(*screen, LogosScreen::kStanding);
  EXPECT_FALSE(handedOver_);
  UpdatesWhile(*screen, LogosScreen::kFadingOut);
  EXPECT_TRUE(handedOver_) << "the update that ends the last fade-out hands over";
  // The state is still kPausing although no pause follows: the handover replaces the 50 black
  // updates that would come before another splash.
  EXPECT_EQ(screen->state(), LogosScreen::kPausing);
}

TEST_F(LogosScreenTest, AClickWhileStandingHandsOver50UpdatesLaterAndOneDuringAFadeOutIsIgnored) {
  WritePicture("branding/splash1.png", 8, 8, 0xFFFF0000u);
  WritePicture("branding/splash2.png", 8, 8, 0xFF00FF00u);
  auto screen = MakeScreen();
  screen->Tick();
  UpdatesWhile(*screen, LogosScreen::kFadingIn);
  // One of the 200 standing updates was used by the end of the fade-in, so the 199th Tick here
  // starts the fade-out and the 200th is already inside it.
  for (int update = 0; update < 200; ++update) screen->Tick();
  ASSERT_EQ(screen->state(), LogosScreen::kFadingOut);
  screen->Tick();
  // Taken right before the click with no Tick in between, so even a tiny change could come only
  // from the click. That makes the exact float comparison valid.
  const float alpha = screen->Fader().alpha;
  screen->OnClickDown(5, 5, 1);
  EXPECT_EQ(screen->Fader().alpha, alpha) << "ignored during the fade-out";
  EXPECT_EQ(screen->CurrentIndex(), 0);

  // Walks through the rest of the first splash's cycle to the second splash, which is the last
  // one. The click that follows is therefore tested with no further picture waiting.
  UpdatesWhile(*screen, LogosScreen::kFadingOut);
  UpdatesWhile(*screen, LogosScreen::kPausing);
  UpdatesWhile(*screen, LogosScreen::kFadingIn);
  ASSERT_EQ(screen->state(), LogosScreen::kStanding);
  screen->Tick();
  screen->OnClickDown(5, 5, -1);
  EXPECT_EQ(screen->state(), LogosScreen::kFadingOut);
  // Half the length of an ordinary fade-out, which takes about 100 updates. The count starts right
  // after the click, as no Tick has run since.
  EXPECT_EQ(UpdatesUntilHandedOver(*screen), 50);
  EXPECT_EQ(screen->Fader().Image(), nullptr) << "the picture is freed";
}

// ---------------------------------------------------------------- title

class TitleScreenTest : public Lumo::Testing::ScreensTest {
 protected:
  // The order matters: the pictures and the manifest must be on disk before the manifest is read,
  // the group loaded before its images are extracted, and all of it done before a TitleScreen is
  // built. The ASSERTs stop at the first failing step and show the manager's own message.
  void SetUp() override {
    ScreensTest::SetUp();
    WritePicture("back.png", 4, 4, 0xFF000000u);
    WritePicture("progress.png", 40, 20, 0xFFFF0000u);
    WriteText("resources.xml",
              "<ResourceManifest><Resources id=\"TitleScreen\">"
              "<Image id=\"IMAGE_TITLE_BACK\" path=\"back.png\"/>"
              "<Image id=\"IMAGE_TITLE_PROGRESS\" path=\"progress.png\"/>"
              "</Resources></ResourceManifest>\n");
    Lumo::ResourceManager& manager = *app_->resourceManager;
    ASSERT_TRUE(manager.ReadManifestFile("resources.xml")) << manager.ErrorMessage();
    ASSERT_TRUE(manager.LoadGroup("TitleScreen")) << manager.ErrorMessage();
    ASSERT_TRUE(ExtractTitleScreenResources(manager));
    // The slider point at 10,50 is the upper left corner of the 40 x 20 progress picture, which
    // thus covers columns 10 to 49 and rows 50 to 69. The button begins at row 80, so it cannot
    // disturb the rows being counted.
    WriteText("ui/title.txt",
              "[Continue]\nType=Button\nID=0\nVisible=0\nPosition=10,80,60,16\n"
              "[Slider]\nType=Point\nX=10\nY=50\n");
  }

  // The red rows of the column x = 20 in the picture painted at that progress.
  std::vector<int> RedRows(double progress) {
    // The screen asks this function for the progress, so a fixed value stands in for real loading
    // and no Tick is needed before painting.
    Lumo::TitleScreen screen([progress] { return progress; }, Services());
    screen.SetBounds(0, 0, 100, 100);
    Lumo::MemoryImage target;
    target.MakeBlank(100, 100);
    Lumo::Graphics graphics(&target);
    screen.Paint(graphics);
    std::vector<int> rows;
    const uint32_t* pixels = target.AccessPixels();
    for (int y = 0; y < 100; ++y) {
      // Within the display's colour precision.
      const uint32_t pixel = pixels[y * 100 + 20];
      // Red must exceed 0xF0, and the lower two bytes, read as one number, must stay below 0x1010.
      // A slightly altered red such as 0xFFF80000 still counts, while the black background fails
      // on its red byte.
      if (((pixel >> 16) & 0xFF) > 0xF0 && (pixel & 0xFFFF) < 0x1010) rows.push_back(y);
    }
    return rows;
  }

  // Both ends are included: Range(60, 69) gives ten rows.
  static std::vector<int> Range(int first, int last) {
    std::vector<int> rows;
    for (int y = first; y <= last; ++y) rows.push_back(y);
    return rows;
  }
};

TEST_F(TitleScreenTest, TheProgressPictureFillsUpwardFromItsBottomRows) {
  EXPECT_EQ(RedRows(0.0), std::vector<int>()) << "nothing at 0";
  // Half of the picture's 20 rows is 10. They appear at rows 60 to 69, where they also lie in the
  // full picture, so the picture is uncovered from below and does not slide into place.
  EXPECT_EQ(RedRows(0.5), Range(60, 69)) << "the bottom half, at its final place";
  EXPECT_EQ(RedRows(1.0), Range(50, 69)) << "the whole picture";
}

TEST_F(TitleScreenTest, ContinueReadsLoadingAndAFileWithoutItOrTheSliderLeavesThatPartOut) {
  {
    Lumo::TitleScreen screen([] { return 1.0; }, Services());
    ASSERT_NE(screen.ContinueButton(), nullptr);
    // The fixture's file says Visible=0 for this button, so the screen itself must have made it
    // visible.
    EXPECT_TRUE(screen.ContinueButton()->visible);
    EXPECT_EQ(screen.ContinueButton()->label, L"Loading") << "the key itself without a strings file";
    screen.OnButtonHover(0);
    EXPECT_EQ(game_->cues, std::vector<std::string>{"MouseEnter (base)"});
  }
  // Replaces the layout written by SetUp. The next screen must be constructed after this line to
  // see a file with neither [Continue] nor [Slider].
  WriteText("ui/title.txt", "[Other]\nType=Point\nX=1\nY=1\n");
  Lumo::TitleScreen bare([] { return 1.0; }, Services());
  EXPECT_EQ(bare.ContinueButton(), nullptr);
  EXPECT_EQ(bare.SliderPoint(), nullptr);
  Lumo::MemoryImage target;
  target.MakeBlank(100, 100);
  Lumo::Graphics graphics(&target);
  // Painting at full progress without a slider point checks that the missing position is handled
  // and not dereferenced.
  bare.Paint(graphics);
  bare.OnClickDown(1, 1, 1);
  bare.OnButtonClicked(0);
  EXPECT_FALSE(bare.LoadingFinished()) << "clicks before the end of loading do nothing";
}

// The end of loading hands over at once: the title's pictures go and the main menu follows
// through transition 13, the one without the curtain.
TEST_F(TitleScreenTest, TheEndOfLoadingUnloadsTheTitlePicturesAndSwitchesToTheMainMenu) {
  Lumo::TitleScreen screen([] { return 1.0; }, Services());
  // Called directly, without ticking, to show that unloading and the switch happen within this one
  // call. The exact list comparisons would also fail if either were requested twice.
  screen.FinishLoading();
  EXPECT_TRUE(screen.LoadingFinished());
  EXPECT_EQ(game_->requests, std::vector<std::string>{"unload title group"});
  EXPECT_EQ(game_->transitions, std::vector<int>{13});
}

// ---------------------------------------------------------------- main menu

using MainMenuTest = Lumo::Testing::ScreensTest;

// "Exit" asks with the message box of kind 1 ("SureExit") and ends the game only on yes.
TEST_F(MainMenuTest, TheMainMenusExitAsksFirstAndShutsDownOnlyOnYes) {
  // The game double answers no until messageAnswer is set, so the first Exit covers refusal and
  // the second, through Escape, covers consent. Its lists are not cleared in between, hence two
  // message kinds but a single shutdown at the end.
  Lumo::MainScreen menu(Services());
  menu.OnButtonClicked(Lumo::MainScreen::kExitButtonId);
  EXPECT_EQ(game_->cues, std::vector<std::string>{"MouseDown (base)"});
  EXPECT_EQ(game_->messageKinds, std::vector<int>{1});
  EXPECT_TRUE(game_->requests.empty()) << "answered no";
  game_->messageAnswer = true;
  menu.OnKeyReleased(Platform::kVkEscape);
  EXPECT_EQ(game_->messageKinds, (std::vector<int>{1, 1})) << "Escape acts as Exit";
  EXPECT_EQ(game_->requests, std::vector<std::string>{"shut down"});
}

// ---------------------------------------------------------------- message box

class MessageDialogTest : public Lumo::Testing::ScreensTest {
 protected:
  // Leaving a flag false omits that button's section altogether, which is how the tests get a box
  // without it. OK has id 1 and Cancel id 2, the values expected in dialog.answer. The message
  // label is only 50 pixels wide so that a few short words must wrap.
  void WriteBox(const char* name, bool ok, bool cancel) {
    std::string text = FlyMain(12) +
                       "[Caption]\nType=Link\nPosition=10,10,280,20\n"
                       "[Message]\nType=Link\nPosition=20,40,50,100\n";
    if (ok) text += "[Ok]\nType=DialogButton\nID=1\nPosition=20,160,80,30\n";
    if (cancel) text += "[Cancel]\nType=DialogButton\nID=2\nPosition=120,160,80,30\n";
    WriteText(name, text);
  }
};

TEST_F(MessageDialogTest, EscapeAndEnterAnswerOnlyWhenTheirButtonExists) {
  struct Case {
    bool ok;
    bool cancel;
    int key;
    int result;
    int answer;
    Lumo::FlyState state;
  };
  constexpr int kUnanswered = Lumo::Dialog::kUnanswered;
  // A key that answers sets two different numbers: Enter gives result 1000 and answer 1, Escape
  // gives 1001 and 2. The last three rows leave both unset and the box standing: Escape with no
  // Cancel, Enter with no OK, and a key that belongs to neither button.
  const Case cases[] = {
      {true, true, Platform::kVkEscape, 1001, 2, Lumo::kFlyingOut},
      {true, true, Platform::kVkReturn, 1000, 1, Lumo::kFlyingOut},
      {true, false, Platform::kVkEscape, kUnanswered, 0, Lumo::kShown},
      {false, true, Platform::kVkReturn, kUnanswered, 0, Lumo::kShown},
      {true, true, Platform::kVkSpace, kUnanswered, 0, Lumo::kShown},
  };
  for (const Case& c : cases) {
    // The same file is rewritten for each row, so this has to come before the dialog is
    // constructed from it.
    WriteBox("UI/box.txt", c.ok, c.cancel);
    Lumo::MessageDialog dialog("UI/box.txt", L"Quit", L"Sure?", Services());
    // The key is sent only once the box is at rest; otherwise the rows expecting kShown would find
    // it still flying in.
    FlyIn(dialog);
    dialog.OnKeyReleased(c.key);
    EXPECT_EQ(dialog.result, c.result) << "key " << c.key << " ok " << c.ok << " cancel " << c.cancel;
    EXPECT_EQ(dialog.answer, c.answer) << "key " << c.key;
    EXPECT_EQ(dialog.state, c.state) << "key " << c.key;
  }
}

TEST_F(MessageDialogTest, TheCaptionIsSetAndTheMessageIsWrappedInItsLabel20PixelsApart) {
  WriteBox("UI/box.txt", true, false);
  Lumo::MessageDialog dialog("UI/box.txt", L"Quit", L"one two three", Services());
  // The cast gives null both for a missing control and for one of another type, so the ASSERTs
  // below cover the two mistakes together.
  auto* caption = dynamic_cast<Lumo::HyperlinkWidget*>(dialog.GetUIDescription()->FindControl("Caption"));
  auto* message = dynamic_cast<Lumo::HyperlinkWidget*>(dialog.GetUIDescription()->FindControl("Message"));
  ASSERT_NE(caption, nullptr);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(caption->label, L"Quit");
  EXPECT_FALSE(message->visible) << "the dialog paints the message itself";

  auto font = std::make_unique<Lumo::Testing::TestFont>();
  // The label takes ownership of the font in the next line; this plain pointer is kept to read the
  // recorded drawing calls and is valid only while the label keeps that font.
  Lumo::Testing::TestFont* drawn = font.get();
  message->font = std::move(font);
  // Set on the hidden label and expected on the drawn text: the dialog paints the message itself
  // but takes font, colour and area from the label.
  message->colour = Lumo::RgbaColor(0, 255, 0);
  Lumo::MemoryImage target;
  target.MakeBlank(300, 200);
  Lumo::Graphics graphics(&target);
  dialog.Paint(graphics);
  // The label is 50 pixels wide: "one two" (56 px) does not fit, each word does.
  ASSERT_EQ(drawn->drawn.size(), 3u);
  EXPECT_EQ(drawn->drawn[0].text, L"one");
  EXPECT_EQ(drawn->drawn[1].text, L"two");
  EXPECT_EQ(drawn->drawn[2].text, L"three");
  EXPECT_EQ(drawn->drawn[1].y - drawn->drawn[0].y, 20);
  EXPECT_EQ(drawn->drawn[2].y - drawn->drawn[1].y, 20);
  // The label starts at x = 20 and "one" measures 24 pixels, 8 per character, so 13 pixels are
  // left on its left side and the text begins at 33.
  EXPECT_EQ(drawn->drawn[0].x, 20 + (50 - 24) / 2) << "centred in the label";
  EXPECT_EQ(drawn->drawn[0].colour, Lumo::RgbaColor(0, 255, 0));
}

// ---------------------------------------------------------------- pause and level name

using SmallDialogTest = Lumo::Testing::ScreensTest;

TEST_F(SmallDialogTest, PauseEndsOnAnyClickOrButtonOrTheSpaceBarOnly) {
  WriteText("UI/pause.txt", FlyMain(103) + "[Resume]\nType=DialogButton\nID=1\nPosition=20,150,80,30\n");
  enum Input { kClick, kButton, kSpace, kLetter, kEscape };
  // A new dialog for each input, because the first one that ends the pause would leave the dialog
  // flying out for the rest.
  for (const Input input : {kClick, kButton, kSpace, kLetter, kEscape}) {
    Lumo::PauseDialog dialog("UI/pause.txt", Services());
    EXPECT_EQ(dialog.id, 103);
    FlyIn(dialog);
    // Empties the record after the fly-in, so the check for silence at the end concerns the input
    // alone.
    game_->cues.clear();
    switch (input) {
      case kClick:
        dialog.OnClickUp(3, 3, -1);
        break;
      case kButton:
        // The layout has only a button with id 1. Sending 5 shows that the id is not examined, and
        // the answer is still 1.
        dialog.OnButtonClicked(5);
        break;
      case kSpace:
        dialog.OnKeyReleased(Platform::kVkSpace);
        break;
      case kLetter:
        dialog.OnKeyReleased('A');
        break;
      case kEscape:
        dialog.OnKeyReleased(Platform::kVkEscape);
        break;
    }
    // Escape is on the side that does not end the pause, unlike in the message box, where it acts
    // as Cancel.
    const bool ends = input == kClick || input == kButton || input == kSpace;
    EXPECT_EQ(dialog.state, ends ? Lumo::kFlyingOut : Lumo::kShown) << "input " << input;
    EXPECT_EQ(dialog.answer, ends ? 1 : 0) << "input " << input;
    EXPECT_TRUE(game_->cues.empty()) << "no cue, input " << input;
  }
}

TEST_F(SmallDialogTest, TheLevelNameFindsItsLabelsAndFliesOutAloneAfterItsDisplayTime) {
  WriteText("UI/LevelName.txt", FlyMain(444) +
                                    "[GameTypeLbl]\nType=Link\nPosition=10,100,280,20\n"
                                    "[LevelName]\nType=Link\nPosition=10,60,280,20\n"
                                    "[Stage]\nType=Link\nPosition=10,20,280,20\n"
                                    "[ImagePos]\nType=Point\nX=5\nY=5\n");
  Lumo::LayoutNameWidget dialog("UI/LevelName.txt", Services());
  EXPECT_EQ(dialog.id, 444);
  EXPECT_TRUE(dialog.modal);
  ASSERT_NE(dialog.GameTypeLabel(), nullptr);
  ASSERT_NE(dialog.LevelNameLabel(), nullptr);
  ASSERT_NE(dialog.StageLabel(), nullptr);
  AnswerRecorder listener;
  dialog.dialogListener = &listener;
  // Set before the fly-in so that the short time is in force when the dialog comes to rest;
  // counting starts after that.
  dialog.displayTime = 7;
  FlyIn(dialog);
  int updates = 0;
  while (listener.answers.empty() && updates < 1000) {
    dialog.Tick();
    ++updates;
  }
  // No button was pressed, so the dialog closes by itself with button id 1000 and reports exactly
  // once.
  EXPECT_EQ(listener.answers, std::vector<std::string>{"444 1000"});
  // Only a lower bound, since the updates spent flying out are counted along with the 7 of
  // display.
  EXPECT_GE(updates, 7);
}

// ---------------------------------------------------------------- user name

class UserNameDialogTest : public Lumo::Testing::ScreensTest {
 protected:
  // The default layout has the edit field and both buttons. A test that needs another layout
  // overwrites the file before constructing its dialog.
  void SetUp() override {
    ScreensTest::SetUp();
    WriteText("ui/newuser.txt", FlyMain(101) +
                                    "[Edit]\nType=Edit\nPosition=20,60,200,24\n"
                                    "[Ok]\nType=DialogButton\nID=1\nPosition=20,150,80,30\n"
                                    "[Cancel]\nType=DialogButton\nID=2\nPosition=120,150,80,30\n");
  }
};

TEST_F(UserNameDialogTest, OnlyLettersAndDigitsAreTypedAndTheEleventhIsRefused) {
  Lumo::UserNameDialog dialog("ui/newuser.txt", Services());
  EXPECT_EQ(dialog.id, 101);
  ASSERT_NE(dialog.EditField(), nullptr);
  // The fixture has no font files: a font that measures every character.
  dialog.EditField()->font = std::make_unique<Lumo::Testing::TestFont>();
  struct Case {
    wchar_t character;
    bool accepted;
  };
  // The accepted rows are the ends of the three ranges a-z, A-Z and 0-9. Among the refused, '`'
  // and '@' sit directly before 'a' and 'A', and the accented and Cyrillic characters show that
  // being a letter is not enough.
  const Case cases[] = {{L'a', true},  {L'z', true},  {L'A', true},   {L'Z', true},  {L'0', true},
                        {L'9', true},  {L' ', false}, {L'-', false},  {L'_', false}, {L'.', false},
                        {L'é', false}, {L'Ж', false}, {L'\t', false}, {L'@', false}, {L'`', false}};
  for (const Case& c : cases) {
    EXPECT_EQ(dialog.AcceptsEditChar(0, c.character), c.accepted) << static_cast<int>(c.character);
  }
  // Typed through the edit field this time, so the rule is also proven to be wired to the field
  // and not merely correct when asked directly.
  for (const wchar_t c : std::wstring(L"Ann Lee")) dialog.EditField()->OnChar(c);
  EXPECT_EQ(dialog.Name(), L"AnnLee") << "the space is refused";
  // Six characters are in the field already, so of these seven only "abcd" fits before the limit
  // of ten, and "efg" is dropped.
  for (const wchar_t c : std::wstring(L"abcdefg")) dialog.EditField()->OnChar(c);
  EXPECT_EQ(dialog.Name(), L"AnnLeeabcd") << "ten characters at most";
}

TEST_F(UserNameDialogTest, EnterDoesNothingWhileEmptyAndConfirmsANameCancelClosesAnyway) {
  {
    Lumo::UserNameDialog dialog("ui/newuser.txt", Services());
    FlyIn(dialog);
    // Text assigned directly bypasses the typing rule, which would refuse spaces. That is the way
    // to reach the trimming that happens on Enter.
    dialog.EditField()->text = L"   ";
    dialog.OnEditTextEntered(0, dialog.EditField()->text);
    EXPECT_EQ(dialog.state, Lumo::kShown) << "an empty name after trimming stays";
    EXPECT_EQ(dialog.Name(), L"");
    dialog.EditField()->text = L" Ann ";
    dialog.OnEditTextEntered(0, dialog.EditField()->text);
    EXPECT_EQ(dialog.state, Lumo::kFlyingOut);
    EXPECT_EQ(dialog.answer, 1);
    EXPECT_EQ(dialog.Name(), L"Ann");
  }
  // A second dialog is needed because the first is already flying out with an answer. Its field is
  // left empty, so Cancel is seen to skip the check that holds Enter back.
  Lumo::UserNameDialog dialog("ui/newuser.txt", Services());
  FlyIn(dialog);
  dialog.OnButtonClicked(2);
  EXPECT_EQ(dialog.state, Lumo::kFlyingOut) << "Cancel with an empty field";
  EXPECT_EQ(dialog.answer, 2);
}

TEST_F(UserNameDialogTest, AFileWithoutAnEditFieldGivesAnEmptyName) {
  WriteText("ui/newuser.txt", FlyMain(101) + "[Ok]\nType=DialogButton\nID=1\nPosition=20,150,80,30\n");
  Lumo::UserNameDialog dialog("ui/newuser.txt", Services());
  FlyIn(dialog);
  EXPECT_EQ(dialog.EditField(), nullptr);
  // Without a field the name counts as empty, so OK is refused just as for a blank name, and the
  // missing control must not be dereferenced.
  dialog.OnButtonClicked(1);
  EXPECT_EQ(dialog.Name(), L"");
  EXPECT_EQ(dialog.state, Lumo::kShown);
}

// ---------------------------------------------------------------- tip

TEST(TipTextKeyTest, NumbersWithoutATipGiveAnEmptyKey) {
  EXPECT_EQ(Lumo::TipTextKey(0), "TipGreatTree1");
  EXPECT_EQ(Lumo::TipTextKey(4), "TipPuzzl15eWrongSwap");
  EXPECT_EQ(Lumo::TipTextKey(14), "TipGameTypeTumb");
  EXPECT_EQ(Lumo::TipTextKey(23), "TipHint");
  // The numbers lie on the edges of the gaps: -1 just below the first tip, 15 just after 14, and
  // 22 and 24 on either side of 23. The empty string is the answer for "no tip", so callers need
  // no separate range check.
  for (const int number : {-1, 15, 16, 19, 22, 24, 1000}) EXPECT_EQ(Lumo::TipTextKey(number), "") << number;
}

class TipWidgetTest : public Lumo::Testing::ScreensTest {
 protected:
  // The window size must be set before a tip is placed, since it decides which quarter a point
  // belongs to: the middle is at 512, 384. The pictures then follow the order of manifest, loading
  // and extraction, because the tail's size enters the placement.
  void SetUp() override {
    ScreensTest::SetUp();
    app_->ScreenModeState().width = 1024;
    app_->ScreenModeState().height = 768;
    WritePicture("tip.png", 96, 96, 0xFF2A1E1Au);
    WritePicture("tail.png", 48, 40, 0xFFC9A227u);
    WriteText("resources.xml",
              "<ResourceManifest><Resources id=\"Game\">"
              "<Image id=\"IMAGE_TIP\" path=\"tip.png\"/><Image id=\"IMAGE_TIP_ARROW\" path=\"tail.png\"/>"
              "</Resources></ResourceManifest>\n");
    Lumo::ResourceManager& manager = *app_->resourceManager;
    ASSERT_TRUE(manager.ReadManifestFile("resources.xml")) << manager.ErrorMessage();
    ASSERT_TRUE(manager.LoadGroup("Game")) << manager.ErrorMessage();
    ExtractLoadedResources(ResourceGroup::kGame, manager);
    // The [TextColor] point carries a colour in its X value: 0xF4EBD9 is read as red F4, green EB
    // and blue D9, which a test below finds in the palette.
    WriteText("ui/tip.txt",
              "[Ok]\nType=DialogButton\nID=1\nPosition=0,0,140,36\n[TextColor]\nType=Point\nX=0xF4EBD9\nY=0\n");
  }
};

TEST_F(TipWidgetTest, TheBubbleGoesToTheOtherSideOfThePointWithItsTailMirroredTowardIt) {
  struct Case {
    const char* quarter;
    int pointX, pointY;
    int bubbleX, bubbleY;
    int tailX, tailY;
    float mirrorX, mirrorY;
  };
  // Bubble 351 x 243, tail 48 x 40, tail offset 80, window 1024 x 768.
  const Case cases[] = {
      {"upper left", 100, 100, 20, 140, 80, -23, 1.0f, -1.0f},
      {"upper right", 900, 100, 629, 140, 223, -23, -1.0f, -1.0f},
      {"lower left", 100, 700, 20, 417, 80, 218, 1.0f, 1.0f},
      {"lower right", 900, 700, 629, 417, 223, 218, -1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    game_->cues.clear();
    Lumo::TipWidget tip(L"Stuck? Ask for a hint.", Services());
    tip.PlaceNear(c.pointX, c.pointY);
    EXPECT_EQ(tip.x, c.bubbleX) << c.quarter;
    EXPECT_EQ(tip.y, c.bubbleY) << c.quarter;
    EXPECT_EQ(tip.TailX(), c.tailX) << c.quarter;
    EXPECT_EQ(tip.TailY(), c.tailY) << c.quarter;
    // The diagonal holds the mirroring and the last column the tail's centre, half of 48 x 40 from
    // its corner: in the first row 80 + 24 = 104 and -23 + 20 = -3. Mirroring about the centre
    // keeps the picture within the same rectangle. The values are small whole numbers, so exact
    // float comparison is fine.
    const Lumo::Matrix3x3& matrix = tip.TailMatrix();
    EXPECT_EQ(matrix.m[0][0], c.mirrorX) << c.quarter;
    EXPECT_EQ(matrix.m[1][1], c.mirrorY) << c.quarter;
    EXPECT_EQ(matrix.m[0][2], static_cast<float>(c.tailX) + 24.0f) << c.quarter;
    EXPECT_EQ(matrix.m[1][2], static_cast<float>(c.tailY) + 20.0f) << c.quarter;
    EXPECT_EQ(game_->cues, std::vector<std::string>{"tipwindow (base)"}) << c.quarter;
  }
}

TEST_F(TipWidgetTest, AFixedTipKeeps351By243WithOkCentredAtTheBottom) {
  Lumo::TipWidget tip(L"text", Services());
  EXPECT_EQ(tip.id, 1024);
  EXPECT_FALSE(tip.modal);
  EXPECT_EQ(tip.tipNumber, -1) << "no tip until the opener names one";
  EXPECT_EQ(tip.PaletteEntry(Lumo::Dialog::kLinesColour), Lumo::RgbaColor(0xF4, 0xEB, 0xD9, 255));
  // The requested 100 x 50 is ignored and only the position is taken, because the size of a fixed
  // tip does not change.
  tip.SetBounds(5, 6, 100, 50);
  EXPECT_EQ((Lumo::IntRect(tip.x, tip.y, tip.width, tip.height)), Lumo::IntRect(5, 6, 351, 243));
  ASSERT_NE(tip.OkButton(), nullptr);
  EXPECT_EQ(tip.OkButton()->x, (351 - 140) / 2);
  // Comes to 157 from the top of the bubble, so the 36 pixel high button ends at 193.
  EXPECT_EQ(tip.OkButton()->y, 243 - 36 - 57 - 0 + 7);
  tip.MoveTo(40, 50);
  EXPECT_EQ((Lumo::IntRect(tip.x, tip.y, tip.width, tip.height)), Lumo::IntRect(40, 50, 351, 243));
  // Still (351 - 140) / 2: the button is placed relative to the bubble, so moving the bubble
  // leaves its coordinates alone.
  EXPECT_EQ(tip.OkButton()->x, 105);
}

TEST_F(TipWidgetTest, AFreeBubbleWithoutATailGoesExactlyToThePointAndReportsItsButton) {
  // The constructor with a width and height makes a bubble of that size instead of 351 x 243.
  Lumo::TipWidget tip(L"text", 200, 100, Services());
  // With no tail to make room for, the offsets of 80 and 40 fall away, and the point becomes the
  // bubble's upper left corner. Both switches must be set before PlaceNear, which reads them.
  tip.tailShown = false;
  tip.soundOnPlacing = false;
  tip.PlaceNear(30, 40);
  EXPECT_EQ((Lumo::IntRect(tip.x, tip.y, tip.width, tip.height)), Lumo::IntRect(30, 40, 200, 100));
  EXPECT_TRUE(game_->cues.empty());
  AnswerRecorder listener;
  tip.dialogListener = &listener;
  // A negative id is no button: the listener hears nothing of it, and only the next click is
  // recorded.
  tip.OnButtonClicked(-1);
  tip.OnButtonClicked(1);
  EXPECT_EQ(listener.answers, std::vector<std::string>{"1024 1"});
  // The result is the button's own id here, whereas OK in the message box gives 1000.
  EXPECT_EQ(tip.result, 1);
}

// ---------------------------------------------------------------- bad input

TEST_F(SmallDialogTest, RandomBytesInTheirUIFilesNeverCrashTheStartScreensAndDialogs) {
  std::string noise;
  // A fixed formula instead of a random generator, so a failure can be repeated. The factor is
  // odd, so 256 steps in a row run through all byte values, starting with 17 and then 0; zero
  // bytes and bytes above 127 are thus included.
  for (int i = 0; i < 3000; ++i) noise += static_cast<char>((i * 7919 + 17) % 256);
  // Readable sections follow the noise so that bad values are offered as well as garbage: a
  // negative speed, a position with two numbers instead of four, and one that is no number.
  noise += "\r\n[Main]\r\nSpeed=-4\r\nPosition=9,9\r\n[Edit]\r\nType=Edit\r\nPosition=x\r\n";
  for (const char* name : {"UI/logos.txt", "ui/title.txt", "UI/box.txt", "UI/pause.txt", "UI/LevelName.txt",
                           "ui/newuser.txt", "ui/tip.txt"}) {
    std::filesystem::create_directories((folder_.Path() / name).parent_path());
    folder_.Write(name, noise);
  }
  Lumo::MemoryImage target;
  target.MakeBlank(200, 200);
  Lumo::Graphics graphics(&target);
  // Has no expectations of its own; getting to the end is the test. The updates run first so that
  // flights and timers have moved before painting, and then come the two keys that can close a
  // dialog.
  const auto exercise = [&](Lumo::Widget& widget) {
    for (int update = 0; update < 30; ++update) widget.Tick();
    widget.Paint(graphics);
    widget.OnKeyReleased(Platform::kVkReturn);
    widget.OnKeyReleased(Platform::kVkEscape);
  };
  LogosScreen logos([] {}, Services());
  exercise(logos);
  Lumo::TitleScreen title([] { return 0.5; }, Services());
  exercise(title);
  Lumo::MessageDialog box("UI/box.txt", L"c", L"m", Services());
  exercise(box);
  Lumo::PauseDialog pause("UI/pause.txt", Services());
  exercise(pause);
  Lumo::LayoutNameWidget name("UI/LevelName.txt", Services());
  exercise(name);
  Lumo::UserNameDialog user("ui/newuser.txt", Services());
  exercise(user);
  // OK is pressed separately, because it reads and checks the name, which must work whatever
  // became of the [Edit] section.
  user.OnButtonClicked(1);
  Lumo::TipWidget tip(L"tip", Services());
  tip.PlaceNear(10, 10);
  exercise(tip);
  // Missing files give the defaults.
  Lumo::MessageDialog missing("UI/none.txt", L"c", L"m", Services());
  exercise(missing);
  // Enter and Escape were both sent, yet without a file there are no buttons for them to stand
  // for, so the box stays unanswered.
  EXPECT_EQ(missing.answer, 0);
}

}  // namespace
