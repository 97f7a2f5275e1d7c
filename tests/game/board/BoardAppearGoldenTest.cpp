// The classic layout dealt with a fixed seed, its tiles coming up through the appearance
// effect half a second in: some tiles full, some fading, some not there yet, overlapping
// as the board draws them. Drawn from the game folder the build makes; set
// LUMO_UPDATE_GOLDEN=1 to write the picture afresh, and look at it before committing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "FxTestApp.h"
#include "engine/app/AppResourceHost.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "fx/BoardAppearEffect2.h"
#include "fx/BoardAppearEffect2Listener.h"
#include "fx/ImageObject.h"
#include "fx/ImagesManager.h"
#include "fx/SpriteCache.h"
#include "game/app/TilesetList.h"
#include "game/board/Layout.h"
#include "game/board/LayoutListener.h"
#include "game/board/LayoutTileView.h"
#include "game/board/LayoutView.h"
#include "lib/CRandom.h"
#include "tests/support/GoldenPicture.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kBackground = 0xFF23352Fu;
constexpr int kMargin = 8;

struct AppearRecorder : Lumo::BoardAppearEffect2Listener {
  void OnAllAppeared() override { ++reports; }
  int reports = 0;
};

// The game folder as the current folder, with the application, its images and the tile
// sets loaded.
class BoardAppearTest : public ::testing::Test {
 protected:
  void SetUp() override {
    startFolder_ = fs::current_path();
    fs::current_path(LUMO_GAMEDATA_DIR);
    app_ = std::make_unique<Lumo::Testing::FxTestApp>();
    host_ = std::make_unique<Lumo::AppResourceHost>(*app_);
    images_ = std::make_unique<Lumo::ImagesManager>(host_.get());
    app_->spriteImages = images_.get();
    tilesets_ = std::make_unique<TilesetList>(app_->Effects());
    tilesets_->Load("tilesets/tilesets.set");
    tilesets_->SelectAndLoadImages(0);
    layout_ = std::make_unique<Lumo::Layout_t>();
    layout_->tilesets = tilesets_.get();
    layout_->listener = &listener_;
    view_ = &Lumo::LayoutView::AttachTo(*layout_, app_->Effects());
    layout_->InitResources();
  }
  void TearDown() override {
    layout_.reset();
    tilesets_.reset();
    Lumo::FreeAllCachedSprites();
    app_->spriteImages = nullptr;
    images_.reset();
    host_.reset();
    app_.reset();
    fs::current_path(startFolder_);
  }

  fs::path startFolder_;
  std::unique_ptr<Lumo::Testing::FxTestApp> app_;
  std::unique_ptr<Lumo::AppResourceHost> host_;
  std::unique_ptr<Lumo::ImagesManager> images_;
  std::unique_ptr<TilesetList> tilesets_;
  LayoutListener listener_;
  std::unique_ptr<Lumo::Layout_t> layout_;
  Lumo::LayoutView* view_ = nullptr;
};

TEST_F(BoardAppearTest, TheDealtClassicLayoutHalfASecondIn) {
  ASSERT_TRUE(layout_->Load("classic.lay")) << layout_->LastLoadError();
  crt::srand(28);
  layout_->DealTiles(true);
  const Lumo::LayoutTileView view(*layout_, *view_);
  AppearRecorder recorder;
  Lumo::BoardAppearEffect2 effect(app_->Effects(), view, &recorder);
  ASSERT_FALSE(effect.Faders().empty());

  // The board's extent: every shown tile's picture around its centre.
  int left = 1 << 30, top = 1 << 30, right = -(1 << 30), bottom = -(1 << 30);
  for (const auto& fader : effect.Faders()) {
    ASSERT_NE(fader->Image(), nullptr);
    const int halfWidth = fader->Image()->PixelWidth() / 2;
    const int halfHeight = fader->Image()->PixelHeight() / 2;
    left = std::min(left, static_cast<int>(fader->x) - halfWidth);
    top = std::min(top, static_cast<int>(fader->y) - halfHeight);
    right = std::max(right, static_cast<int>(fader->x) + halfWidth);
    bottom = std::max(bottom, static_cast<int>(fader->y) + halfHeight);
  }
  for (int update = 0; update < 50; ++update) effect.Update();
  EXPECT_EQ(recorder.reports, 0);

  const int width = right - left + 2 * kMargin;
  const int height = bottom - top + 2 * kMargin;
  Lumo::MemoryImage canvas;
  canvas.MakeBlank(width, height);
  std::fill(canvas.AccessPixels(), canvas.AccessPixels() + canvas.PixelCount(), kBackground);
  canvas.MarkPixelsChanged();
  Lumo::Graphics graphics(&canvas);
  graphics.ShiftOrigin(kMargin - left, kMargin - top);
  effect.Draw(graphics);
  const uint32_t* pixels = canvas.AccessPixels();
  Lumo::Testing::ExpectMatchesGolden(std::string(LUMO_GOLDEN_DIR) + "/board_appear.png",
                                     {width, height, std::vector<uint32_t>(pixels, pixels + canvas.PixelCount())});

  // Every tile is there within two seconds and a quarter.
  for (int update = 50; update < 230; ++update) effect.Update();
  EXPECT_GT(recorder.reports, 0);
}

}  // namespace
