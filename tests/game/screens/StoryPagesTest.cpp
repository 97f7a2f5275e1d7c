// The story pages update by update: typing, holding and clicking through an item, what the
// listener hears, how the pages file is read (both line forms, skipped lines, page counts
// the file does not back) and the bubble each item gets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreensTestSupport.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "game/app/LocaleStrings.h"
#include "game/screens/HistoryListener.h"
#include "game/screens/StoryPages.h"
#include "game/screens/TipWidget.h"

namespace {

using Lumo::IntRect;
using Lumo::RgbaColor;
using Lumo::StoryPages_t;

const std::string kHundred(100, 'x');

// Opaque red, give or take the blender's rounding.
bool IsRed(uint32_t pixel) { return (pixel >> 24) == 0xFF && ((pixel >> 16) & 0xFF) >= 0xF0 && (pixel & 0xFFFF) == 0; }

// Every report as "started 0 @1 (1)": the event, the item, the update it came on and the
// characters shown at that moment.
class Recorder : public Lumo::HistoryListener {
 public:
  // Holds the fixture's unique_ptr by reference, not the object behind it: the recorder is built
  // with the fixture, before SetUp has made the pages, and follows the pointer only when a report
  // arrives.
  explicit Recorder(const std::unique_ptr<StoryPages_t>& pages) : pages_(pages) {}
  void OnItemStarted(int item) override { Add("started " + std::to_string(item)); }
  void OnItemFinished(int item) override { Add("finished " + std::to_string(item)); }
  void OnPagesFinished() override { Add("pages finished"); }

  int update = 0;
  std::vector<std::string> reports;

 private:
  void Add(const std::string& what) {
    // The count is read inside the callback, so a report also pins down whether it was already
    // raised or reset when the listener was called.
    reports.push_back(what + " @" + std::to_string(update) + " (" + std::to_string(pages_->CharactersShown()) + ")");
  }
  const std::unique_ptr<StoryPages_t>& pages_;
};

// Gives each test its own pages, three texts and a recorder. Time passes only through Run, so a
// report's update number is exact and does not depend on the real clock.
class StoryPagesTest : public Lumo::Testing::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // The strings come before the pages file is read, because loading turns an item's key into its
    // text: Short becomes the five characters of Hello.
    WriteText("termins.txt", "[Story]\nLong=" + kHundred + "\nShort=Hello\nOther=Good bye\n");
    game_->strings.Load("termins.txt");
    pages_ = std::make_unique<StoryPages_t>(Services());
  }
  void TearDown() override {
    // The pages were built on the base fixture's Services(), so they go before the base takes its
    // own things down.
    pages_.reset();
    ScreensTest::TearDown();
  }
  void Load(const std::string& text) {
    WriteText("story.txt", text);
    pages_->Load("story.txt", &recorder_);
  }
  // Runs that many updates, counting them for the recorder.
  void Run(int updates) {
    for (int n = 0; n < updates; ++n) {
      // Counted before Tick, so that a report made during the first update reads @1 and not @0.
      ++recorder_.update;
      pages_->Tick();
    }
  }

  std::unique_ptr<StoryPages_t> pages_;
  Recorder recorder_{pages_};
};

// Both text lines have seven pieces and so take the default times, 300 updates of typing and 100
// of hold: the first item ends on update 400, the second on 800.
constexpr const char* kLongThenShort =
    "[Main]\nPagesCount=1\n[Page0]\nText0=10,20,300,50,Long,ffffff,0\nText1=10,20,300,50,Short,ffffff,0\n";

TEST_F(StoryPagesTest, AHundredCharactersStartWithOneGainOneEveryFiveUpdatesAndEndOnUpdate400With80) {
  Load(kLongThenShort);
  // The expected count is 1 + update / 5 in whole numbers: 4 gives 1, 5 gives 2, 300 gives 61 and
  // 399 gives 1 + 79 = 80. Typing goes on through the hold that begins at 300.
  const struct {
    int update;
    int shown;
  } steps[] = {{1, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 3}, {300, 61}, {399, 80}};
  for (const auto& step : steps) {
    Run(step.update - recorder_.update);
    EXPECT_EQ(pages_->CharactersShown(), step.shown) << "after update " << step.update;
  }
  Run(1);
  // By that formula update 400 would bring the 81st character, but the item ends first and is
  // reported with the 80 of update 399.
  EXPECT_EQ(recorder_.reports, (std::vector<std::string>{"started 0 @1 (1)", "finished 0 @400 (80)"}));
  EXPECT_EQ(pages_->ItemIndex(), 1);
  Run(5);
  EXPECT_EQ(recorder_.reports.back(), "started 1 @401 (1)") << "the next item starts from one character too";
  EXPECT_EQ(pages_->CharactersShown(), 2) << "and gains its second on its fifth update";
  // This reaches update 799, the second item's 399th, where the clock alone would give 80
  // characters; Hello has only 5.
  Run(394);
  EXPECT_EQ(pages_->CharactersShown(), 5) << "never beyond the text";
  EXPECT_FALSE(pages_->Finished());
  Run(1);
  EXPECT_TRUE(pages_->Finished());
  EXPECT_EQ(recorder_.reports.back(), "pages finished @800 (1)");
}

TEST_F(StoryPagesTest, AClickBeforeUpdate300ShowsTheWholeTextAndAClickInTheHoldEndsItWithTheNextUpdate) {
  // A click while the duration runs moves the item to the duration's end and leaves the whole
  // hold: after 150 it ends on 150 + 100 = 250. From 300 on a click moves it to the hold's end, so
  // the text stays at 1 + 300 / 5 = 61 and the next update, 301, finishes it.
  const struct {
    int clickAfter;
    int shownAfterClick;
    int finishedOn;
  } cases[] = {
      {1, 100, 101},    // the duration is over at once, the hold still runs
      {150, 100, 250},  //
      {299, 100, 399},  // the last update of the duration
      {300, 61, 301},   // the hold has begun: the click ends it
      {350, 71, 351},   //
      {399, 80, 400},   // the item's last update comes as it would have
  };
  for (const auto& c : cases) {
    Load(kLongThenShort);
    recorder_.update = 0;
    recorder_.reports.clear();
    Run(c.clickAfter);
    pages_->SkipAhead();
    EXPECT_EQ(pages_->CharactersShown(), c.shownAfterClick) << "click after update " << c.clickAfter;
    while (pages_->ItemIndex() == 0 && recorder_.update < 500) Run(1);
    // Entry 0 is the start of item 0, so entry 1 has to be its finish. The loop above gives up at
    // update 500, so an item that does not end fails here instead of hanging the test.
    EXPECT_EQ(recorder_.reports.at(1),
              "finished 0 @" + std::to_string(c.finishedOn) + " (" + std::to_string(c.shownAfterClick) + ")")
        << "click after update " << c.clickAfter;
  }
}

TEST_F(StoryPagesTest, TheListenerHearsEachItemStartAndFinishAcrossPagesThenTheEndAndThenNothing) {
  Load(
      "[Main]\nPagesCount=2\n"
      "[Page0]\nText0=0,0,100,20,Short,ffffff,0,10,5\nText1=0,0,100,20,Other,ffffff,0,10,5\n"
      "[Page1]\nText0=0,0,100,20,Short,ffffff,0,4,2\n");
  // Each item of page 0 lasts 10 + 5 = 15 updates and ends showing 1 + 14 / 5 = 3 characters; the
  // one on page 1 lasts 6 and ends with 1 + 5 / 5 = 2. The 64 updates left over must add no
  // report.
  Run(100);
  EXPECT_EQ(recorder_.reports, (std::vector<std::string>{"started 0 @1 (1)", "finished 0 @15 (3)", "started 1 @16 (1)",
                                                         "finished 1 @30 (3)", "started 0 @31 (1)",
                                                         "finished 0 @36 (2)", "pages finished @36 (1)"}));
  EXPECT_EQ(pages_->PageIndex(), 2);
  EXPECT_TRUE(pages_->IsPageComplete());
}

TEST_F(StoryPagesTest, ASecondPagesFirstItemGetsItsOwnMeasuredBubble) {
  Load(
      "[Main]\nPagesCount=2\n"
      "[Page0]\nText0=0,0,300,50,Short,ffffff,0,10,5\n"
      "[Page1]\nText0=500,400,200,50,Other,ffffff,0,10,5\n");
  ASSERT_NE(pages_->Bubble(), nullptr);
  EXPECT_EQ(pages_->Bubble()->width, 370) << "the item's width and 70";
  // These 10 + 5 updates end the only item of page 0 and turn the page within the same update, so
  // the new bubble is in place before the next Tick.
  Run(15);
  ASSERT_EQ(pages_->PageIndex(), 1);
  const StoryPages_t::TextItem* item = pages_->CurrentItem();
  ASSERT_NE(item, nullptr);
  // No default font is loaded here: a measured text is 0 high, the file's height was 50.
  EXPECT_EQ(item->rect, IntRect(500, 400, 200, 0));
  ASSERT_NE(pages_->Bubble(), nullptr);
  const Lumo::TipWidget& bubble = *pages_->Bubble();
  EXPECT_EQ(IntRect(bubble.x, bubble.y, bubble.width, bubble.height), IntRect(500, 400, 270, 90));
  EXPECT_FALSE(bubble.tailShown);
  EXPECT_TRUE(bubble.lines.empty()) << "the pages type the text themselves";
  EXPECT_FLOAT_EQ(pages_->BubbleTransform().ScaleX(), 200.0f / 90.0f);
  EXPECT_TRUE(game_->cues.empty()) << "a story bubble is placed silently";
}

TEST_F(StoryPagesTest, ASevenPieceLineReadsWithTheDefaultTimesAndEmptyPiecesAreDropped) {
  for (const char* line : {"10, 20, 300, 50, Short, ffffff, 0", "10,, 20, 300, 50, Short, ffffff, 0,"}) {
    Load(std::string("[Main]\nPagesCount=1\n[Page0]\nText0=0,0,10,10,Other,0,0\nText1=") + line + "\n");
    const StoryPages_t::Page* page = pages_->PageAt(0);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->items.size(), 2u) << line;
    // The second item is checked because the first is current after Load and has its height
    // measured, while this one still carries the 50 from the file.
    const StoryPages_t::TextItem& item = page->items[1];
    EXPECT_EQ(item.rect, IntRect(10, 20, 300, 50)) << line;
    EXPECT_EQ(item.key, "Short");
    EXPECT_EQ(item.text, L"Hello");
    EXPECT_EQ(item.colour, RgbaColor(255, 255, 255, 255)) << "a top byte of 0 is opaque";
    EXPECT_EQ(item.duration, 300);
    EXPECT_EQ(item.hold, 100);
    EXPECT_EQ(item.bubbleKind, 0);
    EXPECT_EQ(item.font, nullptr);
  }
}

TEST_F(StoryPagesTest, BothLineFormsReadTheirOptionalPiecesAndBadLinesAreSkipped) {
  // Text3 gives a duration but no hold, which therefore stays at 100. It lands in items[2] because
  // the skipped Text2 leaves no gap, so an item's index need not match the number in its key.
  Load(
      "[Main]\nPagesCount=1\n[Page0]\n"
      "Text0=1,2,3,4,Short,80ff0000,9,50,20,1,FONT_DEFAULT\n"
      "Text1=1,2,3,4,Short,ff,9\nText2=1,2,3,4,Short,ff\nText3=1,2,3,4,Other,ff,0,60\n"
      "Image0=5,6\nImage1=5,6,missing.png\n");
  const StoryPages_t::Page* page = pages_->PageAt(0);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->items.size(), 3u) << "the six-piece line is skipped, the later ones still read";
  EXPECT_EQ(page->items[0].colour, RgbaColor(255, 0, 0, 0x80));
  EXPECT_EQ(page->items[0].spare, 9);
  EXPECT_EQ(page->items[0].duration, 50);
  EXPECT_EQ(page->items[0].hold, 20);
  EXPECT_EQ(page->items[0].bubbleKind, 1);
  EXPECT_EQ(page->items[2].duration, 60);
  EXPECT_EQ(page->items[2].hold, 100);
  EXPECT_EQ(page->pictures.size(), 1u) << "a picture line of two pieces is skipped; a missing file still counts";

  // The short form gives the index of a [Main] rectangle in place of four numbers. Text0 here has
  // seven pieces, as many as the shortest line of the other form, so the number of pieces alone
  // cannot tell the two apart.
  Load(
      "[Main]\nPagesCount=1\nRect0=10,20,30,40\nRect1=50,60,70,80\nX=7\nY=8\nShowGirl=0\n[Page0]\n"
      "Text0=1,Other,ff0000,3,50,20,1\nText1=1,Short,ff0000,3\nText2=2,Short,ff0000,3\n"
      "Text3=-1,Short,ff0000,3\nText4=0,Short,ff\nText5=0,Other,ff00,0\n");
  EXPECT_EQ(pages_->Rects(), (std::vector<IntRect>{{10, 20, 30, 40}, {50, 60, 70, 80}}));
  EXPECT_EQ(pages_->x, 7);
  EXPECT_EQ(pages_->y, 8);
  EXPECT_FALSE(pages_->showGirl);
  page = pages_->PageAt(0);
  ASSERT_EQ(page->items.size(), 3u) << "indices 2 and -1 and a three-piece line are skipped";
  EXPECT_EQ(page->items[0].key, "Other");
  EXPECT_EQ(page->items[0].duration, 50) << "duration, hold and kind follow the spare int as in the other form";
  EXPECT_EQ(page->items[0].hold, 20);
  EXPECT_EQ(page->items[0].bubbleKind, 1);
  EXPECT_EQ(page->items[1].rect, IntRect(50, 60, 70, 80));
  EXPECT_EQ(page->items[1].spare, 3);
  EXPECT_EQ(page->items[1].duration, 300);
  EXPECT_EQ(page->items[2].rect, IntRect(10, 20, 30, 40));
}

// Places and sizes stop a million pixels from the origin, an item's duration and hold at an
// hour of updates each and at 0, so the bubble's size and an item's whole time fit an int.
// The first two lines are damaged ones as found.
TEST_F(StoryPagesTest, NumbersBeyondWhatAStoryCanUseStopAtTheirBounds) {
  const struct {
    const char* file;
    IntRect rect;  // its height is measured
    int duration;
    int hold;
  } cases[] = {
      {"[Main]\nPagesCount=1\n[Page0]\nText0=150,574,2147483647,60,Short,FFF4EBD9,0,430,250\n",
       {150, 574, 1000000, 0},
       430,
       250},
      {"[Main]\nPagesCount=1\n[Page0]\nText0=150,574,724,60,Short,FFF4EBD9,0,2147483647,250\n",
       {150, 574, 724, 0},
       360000,
       250},
      {"[Main]\nPagesCount=1\n[Page0]\nText0=-2147483648,2147483647,-2147483648,9,Short,ff,0,-2147483648,"
       "2147483647\n",
       {-1000000, 1000000, -1000000, 0},
       0,
       360000},
      {"[Main]\nPagesCount=1\nRect0=2147483647,-2147483648,2147483647,2147483647\n[Page0]\nText0=0,Short,ff,0,"
       "360001,-1\n",
       {1000000, -1000000, 1000000, 0},
       360000,
       0},
      {"[Main]\nPagesCount=1\n[Page0]\nText0=-1000000,1000000,1000000,9,Short,ff,0,360000,0\n",
       {-1000000, 1000000, 1000000, 0},
       360000,
       0},
  };
  for (const auto& c : cases) {
    Load(c.file);
    const StoryPages_t::TextItem* item = pages_->CurrentItem();
    ASSERT_NE(item, nullptr) << c.file;
    EXPECT_EQ(IntRect(item->rect.x, item->rect.y, item->rect.width, 0), c.rect) << c.file;
    EXPECT_EQ(item->duration, c.duration) << c.file;
    EXPECT_EQ(item->hold, c.hold) << c.file;
    // After two updates the first click ends the duration and the second the hold, so a single
    // update finishes even an item of 360000. Where the duration is 0, the first click already
    // ends the hold and the second must do no harm.
    Run(2);
    pages_->SkipAhead();
    pages_->SkipAhead();
    Run(1);
    EXPECT_TRUE(pages_->Finished()) << c.file;
  }
}

TEST_F(StoryPagesTest, PageCountsTheFileDoesNotBackGiveOnlyThePagesItHas) {
  // 4294967296 is 2^32, which would turn into 0 if cut to 32 bits. Page999999999 lies below the
  // stated count, yet the pages are not filled up to it, while the small gap before Page2 does
  // become a page.
  const struct {
    const char* file;
    int pages;
  } cases[] = {
      {"[Main]\nPagesCount=0\n[Page0]\nText0=0,0,10,10,Short,ff,0\n", 0},
      {"[Main]\n[Page0]\nText0=0,0,10,10,Short,ff,0\n", 0},
      {"[Main]\nPagesCount=-5\n[Page0]\nText0=0,0,10,10,Short,ff,0\n", 0},
      {"[Main]\nPagesCount=2147483647\n[Page0]\nText0=0,0,10,10,Short,ff,0\n[Page1]\n[Page2]\n", 3},
      {"[Main]\nPagesCount=2147483647\n[Page0]\n[Page999999999]\n[Page4294967296]\n[Page-1]\n[Page01]\n", 1},
      {"[Main]\nPagesCount=3\n[Page0]\nText0=0,0,10,10,Short,ff,0\n[Page2]\n", 3},  // a gap is an empty page
      {"[Main]\nPagesCount=2\n[Page0]\n[Page1]\n[Page2]\n", 2},
  };
  for (const auto& c : cases) {
    Load(c.file);
    EXPECT_EQ(pages_->PageCount(), c.pages) << c.file;
  }
}

TEST_F(StoryPagesTest, WithoutPagesNothingIsReportedOrDrawnAndThePagesAreOver) {
  Lumo::MemoryImage target;
  target.MakeBlank(64, 64);
  Lumo::Graphics graphics(&target);
  std::string randomBytes;
  // 7919 is odd, so 256 steps in a row give each byte value once. The file holds each of them 16
  // times, zero bytes and line breaks included, and is the same on every run.
  for (int n = 0; n < 4096; ++n) randomBytes += static_cast<char>((n * 7919 + 13) % 256);
  folder_.Write("random.txt", randomBytes);
  for (const char* path : {"story.txt", "missing.txt", "random.txt"}) {
    if (std::string(path) == "story.txt") {
      Load("[Main]\nPagesCount=0\n");
    } else {
      pages_->Load(path, &recorder_);
    }
    Run(1000);
    pages_->SkipAhead();
    pages_->Paint(graphics);
    EXPECT_TRUE(recorder_.reports.empty()) << path;
    EXPECT_EQ(pages_->Bubble(), nullptr) << path;
    EXPECT_TRUE(pages_->IsPageComplete()) << path;
    EXPECT_FALSE(pages_->NextPage()) << path;
    EXPECT_TRUE(pages_->Finished()) << path;
  }
}

TEST_F(StoryPagesTest, TurningThePageDuringTheLastHoldStartsTheNextPageFromItsFirstItem) {
  Load(
      "[Main]\nPagesCount=2\n"
      "[Page0]\nText0=0,0,100,20,Short,ffffff,0,10,5\nText1=0,0,100,20,Other,ffffff,0,10,5\n"
      "[Page1]\nText0=0,0,100,20,Short,ffffff,0,10,5\nText1=0,0,120,20,Other,ffffff,0,10,5\n");
  // Item 0 ends on update 15 and item 1 starts on 16. The first click below ends its duration and
  // the second its hold, which completes the page without another update.
  Run(16);
  ASSERT_EQ(pages_->ItemIndex(), 1);
  pages_->SkipAhead();
  pages_->SkipAhead();
  ASSERT_TRUE(pages_->IsPageComplete());
  ASSERT_TRUE(pages_->NextPage());
  EXPECT_EQ(pages_->PageIndex(), 1);
  EXPECT_EQ(pages_->ItemIndex(), 0);
  EXPECT_EQ(pages_->CharactersShown(), 1);
  // The first item of page 1 is 100 wide, which gives 100 + 70; a bubble made for the second, 120
  // wide, would measure 190.
  EXPECT_EQ(pages_->Bubble()->width, 170);
  Run(1);
  EXPECT_EQ(recorder_.reports.back(), "started 0 @17 (1)");
  EXPECT_FALSE(pages_->IsPageComplete());
}

TEST_F(StoryPagesTest, APagePaintsItsPicturesTheBubbleAndTheTypedText) {
  WritePicture("pictures/red.png", 4, 4, 0xFFFF0000u);
  // The text item sits at (150, 150), away from the picture, so its bubble cannot colour the
  // pixels tested. The missing gone.png must not stop the painting.
  Load(
      "[Main]\nPagesCount=1\n[Page0]\nText0=150,150,40,20,Short,ffffff,0\n"
      "Image0=10,12,pictures/red.png\nImage1=0,0,pictures/gone.png\n");
  Lumo::MemoryImage target;
  target.MakeBlank(200, 200);
  Lumo::Graphics graphics(&target);
  pages_->Paint(graphics);
  const uint32_t* pixels = target.AccessPixels();
  // Rows are 200 pixels long, so (x, y) is at y * 200 + x. Four pixels each way from (10, 12) end
  // at (13, 15), and (14, 16) is the first pixel past that corner.
  EXPECT_TRUE(IsRed(pixels[12 * 200 + 10])) << "the picture's corner at (10, 12)";
  EXPECT_TRUE(IsRed(pixels[15 * 200 + 13]));
  EXPECT_FALSE(IsRed(pixels[16 * 200 + 14]));
  pages_->Clear();
  EXPECT_EQ(pages_->PageCount(), 0);
  EXPECT_EQ(pages_->Bubble(), nullptr);
  pages_->Paint(graphics);
}

}  // namespace
