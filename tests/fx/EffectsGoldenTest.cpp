// The game effects drawn at chosen moments, side by side in one strip of 128 x 128 frames;
// the rings, the blink, the marker and the fonts are the game's own (the game folder the
// build makes). Set LUMO_UPDATE_GOLDEN=1 to write the strip afresh, and look at it before
// committing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EffectsTestServices.h"
#include "FxTestSupport.h"
#include "engine/graphics/DDImage.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/resources/ImageFont.h"
#include "fx/BonusText.h"
#include "fx/EffectBlinkCell.h"
#include "fx/EffectChange3One.h"
#include "fx/EffectGo.h"
#include "fx/HintEffect.h"
#include "fx/ObjectsManager.h"
#include "fx/ScoreEffect2.h"
#include "fx/ScrollAnimObject.h"
#include "fx/Shadow.h"
#include "fx/XmlFrameAnim.h"
#include "lib/CRandom.h"
#include "tests/support/GoldenPicture.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFrame = 128;
constexpr uint32_t kBackground = 0xFF182040;

std::string GameFile(const std::string& name) { return std::string(LUMO_GAMEDATA_DIR) + "/" + name; }

class EffectsGoldenTest : public Lumo::Testing::FxTest {
 protected:
  // Paints the frame's background, then lets the test draw.
  template <typename Paint>
  void Frame(int index, Paint paint) {
    Lumo::MemoryImage target;
    target.MakeBlank(kFrame, kFrame);
    std::fill(target.AccessPixels(), target.AccessPixels() + kFrame * kFrame, kBackground);
    target.MarkPixelsChanged();
    Lumo::Graphics graphics(&target);
    paint(graphics);
    const uint32_t* pixels = target.AccessPixels();
    for (int y = 0; y < kFrame; ++y) {
      for (int x = 0; x < kFrame; ++x) {
        strip_.pixels[static_cast<size_t>(y) * strip_.width + index * kFrame + x] = pixels[y * kFrame + x];
      }
    }
  }
  void StartStrip(int frames) {
    strip_ = {kFrame * frames, kFrame, std::vector<uint32_t>(static_cast<size_t>(kFrame) * kFrame * frames, 0)};
  }
  // A game picture copied into the test's folder.
  void CopyGameFile(const std::string& name) {
    fs::create_directories(fs::path(name).parent_path());
    fs::copy_file(GameFile(name), name, fs::copy_options::overwrite_existing);
  }
  // A checker of 16-pixel squares in two greys, to show what lies under a veil.
  static void PaintChecker(Lumo::Graphics& graphics) {
    for (int y = 0; y < kFrame; y += 16) {
      for (int x = 0; x < kFrame; x += 16) {
        graphics.SetPaintColor(((x + y) / 16) % 2 ? Lumo::RgbaColor(200, 200, 200) : Lumo::RgbaColor(90, 90, 90));
        graphics.PaintBox(x, y, 16, 16);
      }
    }
  }

  void SetUp() override {
    FxTest::SetUp();
    services_->StandOver(app_->Effects());
  }
  // The table's pictures and fonts are the application's images: they go before it does.
  void TearDown() override {
    services_.reset();
    FxTest::TearDown();
  }

  Lumo::Testing::PngPicture strip_;
  std::unique_ptr<Lumo::Testing::EffectsTestServices> services_ =
      std::make_unique<Lumo::Testing::EffectsTestServices>();
};

TEST_F(EffectsGoldenTest, EachEffectAtAChosenMoment) {
  WriteQuarters("images/quarters.png", 32, 32);
  WriteText("data/layer.anim",
            "[Main]\nSprite=Sheet\nX=32\nY=32\nWidth=64\nHeight=64\nSpeedX=1\nSpeedY=0.5\n[Sheet]\n"
            "ImageFile=images/quarters.png\nRects=0,0,32,32\n");
  WriteText("data/fire.xml",
            "<anims><fire x=\"40\" y=\"30\"><item name=\"images/quarters.png\"/>"
            "<item name=\"images/quarters.png\" x=\"20\" y=\"40\"/></fire></anims>");
  CopyGameFile("data/hint.anim");
  CopyGameFile("images/hint.png");
  std::unique_ptr<Lumo::MemoryImage> blueRing = services_->LoadImageFile(GameFile("images/rings/ring_blue.png"));
  std::unique_ptr<Lumo::MemoryImage> blink = services_->LoadImageFile(GameFile("images/blink_coll.png"));
  std::unique_ptr<Lumo::MemoryImage> tile = services_->LoadImageFile(GameFile("images/tiles/classic/bamboo3.png"));
  std::unique_ptr<Lumo::MemoryImage> quarters = services_->LoadImageFile("images/quarters.png");
  ASSERT_TRUE(blueRing && blink && tile && quarters);
  services_->AddTableImage("IMAGE_RING_BLUE", std::move(blueRing));
  ASSERT_NE(
      services_->AddTableFont("FONT_DEFAULT", std::make_unique<Lumo::ImageFont>(app_.get(), GameFile("fonts/default"))),
      nullptr);
  services_->AddTableFont("FONT_NUMBERS", std::make_unique<Lumo::ImageFont>(app_.get(), GameFile("fonts/numbers")));

  StartStrip(8);
  // A 2 x 2-copy scroll area with offsets of (10, 5): the copies wrap at the area's edges.
  Lumo::EffectHost& host = *services_;
  Frame(0, [&host](Lumo::Graphics& graphics) {
    Lumo::ScrollAnimObject layer(host);
    ASSERT_TRUE(layer.LoadFromFile("data/layer.anim"));
    layer.Reset();
    for (int i = 0; i < 10; ++i) layer.Advance(1.0f);
    layer.Draw(graphics);
  });
  // The XML animation's second frame, at its offset.
  Frame(1, [&host](Lumo::Graphics& graphics) {
    Lumo::XmlFrameAnim fire(host);
    ASSERT_TRUE(fire.LoadFromFile("data/fire.xml", "fire", true));
    fire.Start();
    for (int i = 0; i < 20; ++i) fire.Advance(0.01f);
    fire.Draw(graphics);
  });
  // The veil at its maximum over a checker.
  Frame(2, [&host](Lumo::Graphics& graphics) {
    PaintChecker(graphics);
    Lumo::Shadow shadow(host);
    for (int i = 0; i < 30; ++i) shadow.Update();
    shadow.Draw(graphics);
  });
  // Both texts after 70 updates: the bonus in blue, fading, the score in the numbers font.
  Frame(3, [&host](Lumo::Graphics& graphics) {
    Lumo::BonusText bonus(host, 1500, 12.0f, 100.0f);
    Lumo::ScoreEffect2 score(host, Lumo::ScoreRecord{0, 240, 30, 120});
    for (int i = 0; i < 70; ++i) {
      bonus.Update();
      bonus.Advance(1.0f);
      score.Update();
      score.Advance(1.0f);
    }
    graphics.SetPaintColor(Lumo::RgbaColor(244, 235, 217));
    graphics.PaintBox(0, 0, kFrame, 40);
    bonus.Draw(graphics);
    score.Draw(graphics);
  });
  // The announcement 25 updates into vanishing: half alpha, grown by a third of its 10 %.
  // Scaled pictures show their tint through the quick stretch (the smooth one draws them
  // untinted).
  Frame(4, [&host, &quarters](Lumo::Graphics& graphics) {
    graphics.SetQuickStretch(true);
    Lumo::EffectGo go(host, quarters.get(), 64, 64, 100, nullptr, 50);
    for (int i = 0; i < 125; ++i) go.Update();
    go.Draw(graphics);
  });
  // A blue ring 20 updates after it started.
  Frame(5, [&host](Lumo::Graphics& graphics) {
    graphics.SetQuickStretch(true);
    crt::srand(7);
    Lumo::EffectChange3One ring(host, 64, 64, 0, 0, nullptr, false);
    ring.picture = host.TableImage("IMAGE_RING_BLUE");
    for (int i = 0; i < 20; ++i) ring.Update();
    ring.Draw(graphics);
  });
  // The hint blink over a tile, 10 updates into its first half.
  Frame(6, [&host, &tile, &blink](Lumo::Graphics& graphics) {
    graphics.PaintImage(*tile, 35, 30);
    Lumo::EffectBlinkCell cell(host, 35 + 29, 30 + 34, blink.get(), 0, 20, true, 0);
    for (int i = 0; i < 10; ++i) cell.Update();
    cell.Draw(graphics);
  });
  // The hint marker over a tile, drawn by an effect list 30 updates in.
  Frame(7, [&host, &tile](Lumo::Graphics& graphics) {
    graphics.PaintImage(*tile, 35, 30);
    Lumo::ObjectsManager list;
    list.Add(std::make_unique<Lumo::HintEffect>(host, 64.0f, 50.0f));
    for (int i = 0; i < 30; ++i) list.Update();
    list.Draw(graphics);
  });
  Lumo::Testing::ExpectMatchesGolden(std::string(LUMO_FX_GOLDEN_DIR) + "/effects.png", strip_);
}

}  // namespace
