// The game-over screen over a small story: clicks that complete an item and turn the page,
// the screen press and Escape acting as "Done", where the last click leads, the caption of
// "Done", and bad or missing files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ScreensTestSupport.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/ButtonWidget.h"
#include "game/app/LocaleStrings.h"
#include "game/app/Transition.h"
#include "game/screens/GameOverWidget.h"
#include "game/screens/UIDescription.h"
#include "platform/KeyCodes.h"

namespace {

using Lumo::GameOverWidget;

// Opaque red, give or take the blender's rounding.
bool IsRed(uint32_t pixel) { return (pixel >> 24) == 0xFF && ((pixel >> 16) & 0xFF) >= 0xF0 && (pixel & 0xFFFF) == 0; }

// Two pages of one item each (5 characters typed over 10 updates, held 5), the second page
// with a picture.
constexpr const char* kStory =
    "[Main]\nPagesCount=2\n"
    "[Page0]\nText0=100,100,300,40,First,ffffff,0,10,5\n"
    "[Page1]\nText0=100,100,300,40,Second,ffffff,0,10,5\nImage0=4,6,pictures/red.png\n";

class GameOverWidgetTest : public Lumo::Testing::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    WriteText("termins.txt", "[Interface]\nHelpNext=Next page\nHelpDone=The end\nFirst=Hello\nSecond=Bye now\n");
    // Loaded before any screen is made, because "Done" already carries a translated caption right
    // after the constructor. The texts of the story are keys into this file too: First is shown as
    // "Hello".
    game_->strings.Load("termins.txt");
    WriteText("UI/gameover.txt", "[Done]\nType=Button\nID=1\nPosition=900,700,100,40\n");
    WriteText("data/gameover.txt", kStory);
    WritePicture("pictures/red.png", 4, 4, 0xFFFF0000u);
  }
  // The cast is unchecked and relies on the [Done] section written above being a button. The test
  // with damaged files must not use it.
  static std::wstring Caption(const GameOverWidget& screen) {
    return static_cast<Lumo::ButtonWidget*>(screen.DoneButton())->label;
  }
  static void Run(GameOverWidget& screen, int updates) {
    for (int n = 0; n < updates; ++n) screen.Tick();
  }
};

TEST_F(GameOverWidgetTest, AClickWhileTypingShowsTheWholeTextAndTheNextTurnsThePage) {
  GameOverWidget screen(Services());
  EXPECT_EQ(screen.id, 999);
  EXPECT_TRUE(screen.modal);
  screen.OnScreenShown();
  // Five characters over 10 updates make one for every two, so after 3 updates one is shown.
  Run(screen, 3);
  ASSERT_EQ(screen.Pages().CharactersShown(), 1);
  screen.OnButtonClicked(GameOverWidget::kDoneButtonId);
  EXPECT_EQ(screen.Pages().CharactersShown(), 5) << "the whole of \"Hello\"";
  EXPECT_EQ(screen.Pages().PageIndex(), 0);
  // The text is complete, so this click ends its hold time. The page itself only turns inside the
  // next update, which also shows the first character of the new page.
  screen.OnButtonClicked(GameOverWidget::kDoneButtonId);
  Run(screen, 1);
  EXPECT_EQ(screen.Pages().PageIndex(), 1) << "the page turns with the update after the second click";
  EXPECT_EQ(screen.Pages().CharactersShown(), 1);
  EXPECT_EQ(game_->cues, (std::vector<std::string>{"MouseDown (base)", "MouseDown (base)"}));
  EXPECT_TRUE(game_->transitions.empty());
}

TEST_F(GameOverWidgetTest, APressOnTheScreenAndEscapeActAsDone) {
  // Each lambda captures nothing and so fits a plain function pointer. After two updates one
  // character is shown; an action that counts as "Done" completes the text to 5, any other leaves
  // it at 1.
  const struct {
    const char* what;
    void (*act)(GameOverWidget&);
    bool acts;
  } actions[] = {
      {"Done", [](GameOverWidget& s) { s.OnButtonClicked(GameOverWidget::kDoneButtonId); }, true},
      {"a press on the screen", [](GameOverWidget& s) { s.OnClickDown(500, 300, 1); }, true},
      {"a right press", [](GameOverWidget& s) { s.OnClickDown(5, 5, -1); }, true},
      {"Escape", [](GameOverWidget& s) { s.OnKeyReleased(Platform::kVkEscape); }, true},
      {"Enter", [](GameOverWidget& s) { s.OnKeyReleased(Platform::kVkReturn); }, false},
      {"another button", [](GameOverWidget& s) { s.OnButtonClicked(2); }, false},
  };
  for (const auto& action : actions) {
    // A new screen for each action, so that text completed by one cannot pass for the work of the
    // next.
    GameOverWidget screen(Services());
    screen.OnScreenShown();
    Run(screen, 2);
    action.act(screen);
    EXPECT_EQ(screen.Pages().CharactersShown(), action.acts ? 5 : 1) << action.what;
  }
}

TEST_F(GameOverWidgetTest, AfterTheLastPageTheClickLeadsToTheHighScoresOnlyWhenTheirFlagIs1) {
  // The 2 shows that the flag is compared with 1 and not just tested for being set.
  for (const int flag : {1, 0, 2}) {
    game_->transitions.clear();
    game_->highScoresFlag = flag;
    GameOverWidget screen(Services());
    screen.OnScreenShown();
    // The first page takes 10 updates of typing and 5 of holding, so the 15th update turns it
    // without a click.
    Run(screen, 15);
    ASSERT_EQ(screen.Pages().PageIndex(), 1);
    screen.OnButtonClicked(GameOverWidget::kDoneButtonId);
    // The first of these clicks completes the text and the second ends its hold, but the story is
    // finished only by the update that follows. Until then no click leaves the screen.
    screen.OnButtonClicked(GameOverWidget::kDoneButtonId);
    EXPECT_TRUE(game_->transitions.empty()) << "the last page still runs";
    Run(screen, 1);
    ASSERT_TRUE(screen.Pages().Finished());
    screen.OnButtonClicked(GameOverWidget::kDoneButtonId);
    EXPECT_EQ(game_->transitions,
              std::vector<int>{flag == 1 ? Lumo::Transition::kGameOverToHighScores : Lumo::Transition::kGameOverToMain})
        << "flag " << flag;
  }
}

TEST_F(GameOverWidgetTest, DoneSaysNextUntilTheLastPageAndKeepsItsLastCaptionWhenShownAgain) {
  GameOverWidget screen(Services());
  EXPECT_EQ(Caption(screen), L"Next page") << "no page loaded yet";
  screen.OnScreenShown();
  EXPECT_EQ(Caption(screen), L"Next page");
  screen.OnButtonClicked(GameOverWidget::kDoneButtonId);
  EXPECT_EQ(Caption(screen), L"Next page") << "page 0 of 2";
  screen.OnButtonClicked(GameOverWidget::kDoneButtonId);
  Run(screen, 1);
  EXPECT_EQ(Caption(screen), L"Next page") << "turned by the update, not by a click";
  // The update has already made page 1 current, so this click finds the last page and changes the
  // caption.
  screen.OnButtonClicked(GameOverWidget::kDoneButtonId);
  EXPECT_EQ(Caption(screen), L"The end");

  screen.OnScreenHidden();
  EXPECT_EQ(screen.Pages().PageCount(), 0) << "the story is freed while hidden";
  // Showing the screen loads the story again from page 0 but leaves the caption alone, so "The
  // end" stands on the first page until someone clicks.
  screen.OnScreenShown();
  EXPECT_EQ(screen.Pages().PageIndex(), 0);
  EXPECT_EQ(Caption(screen), L"The end") << "the caption is refreshed only by a click";

  screen.OnButtonHover(-1);
  screen.OnButtonHover(GameOverWidget::kDoneButtonId);
  EXPECT_EQ(game_->cues.back(), "MouseEnter (base)");
  EXPECT_EQ(std::count(game_->cues.begin(), game_->cues.end(), "MouseEnter (base)"), 1);
}

TEST_F(GameOverWidgetTest, TheScreenIsBlackUnderThePicturesOfThePage) {
  GameOverWidget screen(Services());
  screen.SetBounds(0, 0, 64, 48);
  screen.OnScreenShown();
  Run(screen, 15);
  ASSERT_EQ(screen.Pages().PageIndex(), 1);
  Lumo::MemoryImage target;
  target.MakeBlank(64, 48);
  // Filled with a colour the screen does not use, so black pixels afterwards must have been
  // painted by it.
  std::fill(target.AccessPixels(), target.AccessPixels() + 64 * 48, 0xFF2040A0u);
  target.MarkPixelsChanged();
  Lumo::Graphics graphics(&target);
  screen.Paint(graphics);
  const uint32_t* pixels = target.AccessPixels();
  EXPECT_EQ(pixels[0], 0xFF000000u);
  // Index 47 * 64 + 63 is the bottom right pixel. Both corners lie outside the 4 by 4 picture, and
  // the text at (100, 100) lies outside the target.
  EXPECT_EQ(pixels[47 * 64 + 63], 0xFF000000u);
  EXPECT_TRUE(IsRed(pixels[6 * 64 + 4])) << "the picture at (4, 6)";
}

TEST_F(GameOverWidgetTest, MissingOrGarbledFilesStillLeadOnWithTheFirstClick) {
  std::string randomBytes;
  // A fixed formula instead of a random generator, so each run gets the same bytes. The factor is
  // odd, so every 256 steps run through all byte values once.
  for (int n = 0; n < 4096; ++n) randomBytes += static_cast<char>((n * 7919 + 13) % 256);
  const struct {
    const char* what;
    bool uiFile;
    const char* story;  // null: no story file
  } cases[] = {
      {"no files", false, nullptr},
      {"random bytes", true, "random"},
      {"a huge page count without pages", true, "[Main]\nPagesCount=2147483647\n"},
      {"missing pictures", true,
       "[Main]\nPagesCount=1\n[Page0]\nText0=1,1,50,20,First,ff,0,1,1\nImage0=0,0,gone/none.png\n"},
  };
  Lumo::MemoryImage target;
  target.MakeBlank(128, 96);
  for (const auto& c : cases) {
    // Clears the files of SetUp and of the previous case, so a case that writes none really has
    // none.
    std::filesystem::remove(folder_.Path() / "UI/gameover.txt");
    std::filesystem::remove(folder_.Path() / "data/gameover.txt");
    if (c.uiFile) folder_.Write("UI/gameover.txt", randomBytes);
    // The word "random" stands for the byte block. The null check has to come first, as a
    // std::string cannot be made from a null pointer.
    if (c.story) folder_.Write("data/gameover.txt", std::string(c.story) == "random" ? randomBytes : c.story);
    game_->transitions.clear();
    GameOverWidget screen(Services());
    screen.SetBounds(0, 0, 128, 96);
    screen.OnScreenShown();
    Run(screen, 3);
    Lumo::Graphics graphics(&target);
    screen.Paint(graphics);
    // Stops at the first transition, so a further click cannot add a second one to the list
    // compared below.
    for (int click = 0; click < 3 && game_->transitions.empty(); ++click) {
      screen.OnButtonClicked(GameOverWidget::kDoneButtonId);
      Run(screen, 1);
    }
    EXPECT_EQ(game_->transitions, std::vector<int>{Lumo::Transition::kGameOverToMain}) << c.what;
  }
}

}  // namespace
