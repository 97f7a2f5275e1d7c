// The closing story and the game-over screen in the built game folder: "Done" with id 1, and
// three or more pages, each with pictures that load inside the window and two or three texts
// of the string table that type out whole within their time, in bubbles measured to their
// text that stay inside the window above "Done". Each page's bubbles, painted as the screen
// shows them, are written as pictures beside the test for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "GameFolder.h"
#include "PngFile.h"
#include "RectInside.h"
#include "engine/base/TextConversion.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/WidgetManager.h"
#include "game/app/LocaleStrings.h"
#include "game/app/ResourceIds.h"
#include "game/app/ResourceSlots.h"
#include "game/screens/GameOverWidget.h"
#include "game/screens/KTRDialogButton.h"
#include "game/screens/StoryPages.h"
#include "game/screens/TipWidget.h"
#include "game/screens/UIDescription.h"

namespace {

using Lumo::IntRect;
using Lumo::StoryPages_t;
using Lumo::Testing::GameFolder;

const ::testing::Environment* const kGameFolder =
    ::testing::AddGlobalTestEnvironment(new Lumo::Testing::GameFolderEnvironment);

constexpr IntRect kWindow = DataTesting::kGameWindow;

TEST(StoryDataTest, TheGameOverScreensDoneCarriesId1AndItsCaptionsAreStrings) {
  ASSERT_TRUE(GameFolder::Get().Problems().empty()) << GameFolder::Get().Problems().front();
  Lumo::GameOverWidget screen(GameFolder::Get().Services());
  ASSERT_TRUE(screen.Description()->Problems().empty()) << screen.Description()->Problems().front();
  const auto* done = dynamic_cast<const Lumo::KTRDialogButton*>(screen.DoneButton());
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->id, 1);
  EXPECT_TRUE(DataTesting::LiesInside(IntRect(done->x, done->y, done->width, done->height), kWindow));
  for (const char* key : {"HelpNext", "HelpDone"}) {
    EXPECT_NE(Lumo::NarrowString(GameFolder::Get().Strings().Lookup(key)), key) << key;
  }
  EXPECT_EQ(done->label, GameFolder::Get().Strings().Lookup("HelpNext"));
}

TEST(StoryDataTest, TheClosingStoryHasIllustratedPagesOfTextsThatTypeOutWithinTheirTime) {
  StoryPages_t pages(GameFolder::Get().Services());
  pages.Load(Lumo::GameOverWidget::kStoryFile, nullptr);
  EXPECT_TRUE(pages.Rects().empty()) << "the form without rectangles";
  ASSERT_GE(pages.PageCount(), 3);
  std::set<std::string> keys;
  for (int index = 0; index < pages.PageCount(); ++index) {
    SCOPED_TRACE("page " + std::to_string(index));
    const StoryPages_t::Page& page = *pages.PageAt(index);
    EXPECT_GE(page.items.size(), 2u);
    EXPECT_LE(page.items.size(), 3u);
    ASSERT_GE(page.pictures.size(), 1u);
    for (const auto& picture : page.pictures) {
      const Lumo::MemoryImage* image = picture->Image();
      ASSERT_NE(image, nullptr) << picture->Name();
      EXPECT_TRUE(DataTesting::LiesInside(IntRect(static_cast<int>(picture->x), static_cast<int>(picture->y),
                                                  image->PixelWidth(), image->PixelHeight()),
                                          kWindow))
          << picture->Name();
    }
    for (const StoryPages_t::TextItem& item : page.items) {
      EXPECT_TRUE(keys.insert(item.key).second) << item.key << " told twice";
      EXPECT_NE(Lumo::NarrowString(item.text), item.key) << "a key of the string table";
      ASSERT_FALSE(item.text.empty()) << item.key;
      // One character every five updates from the first: whole by the end of the duration.
      EXPECT_LE(5 * (static_cast<int>(item.text.size()) - 1), item.duration) << item.key;
      EXPECT_GE(item.hold, 100) << item.key << ": time to read the end";
      EXPECT_EQ(item.colour.alpha, 255) << item.key;
    }
  }
}

class StoryShotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen_.MakeBlank(kWindow.width, kWindow.height);
    manager().screenImage = &screen_;
  }
  void TearDown() override {
    manager().DetachAllChildren(false, false);
    manager().screenImage = nullptr;
  }
  Lumo::WidgetManager& manager() { return *GameFolder::Get().App().widgetManager; }
  void Shoot(const std::string& name) {
    for (Lumo::Widget* widget : manager().Children()) widget->Invalidate();
    manager().PaintScreen();
    std::filesystem::create_directories(ZENTARIA_STORY_SHOTS);
    Lumo::Testing::PngPicture picture{kWindow.width, kWindow.height, {}};
    const uint32_t* pixels = screen_.AccessPixels();
    picture.pixels.assign(pixels, pixels + kWindow.width * kWindow.height);
    EXPECT_TRUE(Lumo::Testing::WritePng(std::string(ZENTARIA_STORY_SHOTS) + "/" + name + ".png", picture));
  }

  Lumo::MemoryImage screen_;
};

TEST_F(StoryShotsTest, EachTextsBubbleIsMeasuredToItAndStaysInTheWindowAboveDone) {
  Lumo::GameOverWidget screen(GameFolder::Get().Services());
  screen.SetBounds(kWindow.x, kWindow.y, kWindow.width, kWindow.height);
  manager().AttachChild(&screen);
  screen.OnScreenShown();
  const StoryPages_t& pages = screen.Pages();
  const Lumo::Widget& done = *screen.DoneButton();
  Lumo::Graphics measuring(nullptr);
  measuring.UseFont(ResourceFontFromId(ResourceId::FONT_DEFAULT));
  int shots = 0;
  for (int update = 0; update < 100000 && !pages.Finished(); ++update) {
    screen.Tick();
    const StoryPages_t::TextItem* item = pages.CurrentItem();
    if (!item || pages.Counter() != item->duration) continue;
    SCOPED_TRACE(item->key);
    EXPECT_EQ(pages.CharactersShown(), static_cast<int>(item->text.size())) << "whole by the end of its duration";
    const Lumo::TipWidget& bubble = *pages.Bubble();
    const int measured = measuring.MeasureWrappedTextHeight(item->rect.width, item->text, -1, nullptr);
    EXPECT_EQ(item->rect.height, measured);
    EXPECT_EQ(bubble.height, measured + 90) << "the bubble of this text, also first on its page";
    // The frame is painted 30 pixels up and left of the bubble's place.
    const IntRect frame(bubble.x - 30, bubble.y - 30, bubble.width, bubble.height);
    EXPECT_TRUE(DataTesting::LiesInside(frame, kWindow));
    EXPECT_LE(frame.y + frame.height, done.y) << "above Done";
    // The frame is a nine-patch with corners a third of its picture: lower than two corners,
    // they would overlap and show their straight sides past the curves.
    const Lumo::MemoryImage* tip = ResourceImageFromId(ResourceId::IMAGE_TIP);
    ASSERT_NE(tip, nullptr);
    EXPECT_GE(bubble.height, 2 * (tip->PixelHeight() / 3));
    EXPECT_GE(bubble.width, 2 * (tip->PixelWidth() / 3));
    Shoot("story-page" + std::to_string(pages.PageIndex()) + "-text" + std::to_string(pages.ItemIndex()));
    ++shots;
  }
  EXPECT_TRUE(pages.Finished());
  EXPECT_GE(shots, 6);
  screen.OnScreenHidden();
  manager().DetachChild(&screen);
}

}  // namespace
