// The effects' sparks drawn by the sparks themselves, with the game's own spark pictures, onto
// a board of tiles: once on a display that draws in 2-D, once on one that draws in 3-D through
// SDL's software renderer (as under a virtual X server). A spark is tinted, faded and added to
// what lies under it; both paths must give the same pixels within a step or two, so that a
// trail is as bright in 3-D as in 2-D, spark for spark.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FakeEffectHost.h"
#include "PngFile.h"
#include "ScopedEnvironment.h"
#include "engine/graphics/DDInterface.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "fx/EffectHost.h"
#include "fx/Particle.h"
#include "tests/support/DisplayFixture.h"

namespace Lumo {
namespace {

constexpr int kBoardWidth = 480;
constexpr int kBoardHeight = 192;
constexpr int kTileWidth = 48;
constexpr int kTileHeight = 60;

// One of the game's spark pictures, cut into its cells as the resource list cuts it.
std::unique_ptr<MemoryImage> GamePicture(const std::string& name, int columns) {
  Testing::PngPicture png;
  if (!Testing::ReadPng(std::string(LUMO_GAMEDATA_DIR) + "/images/particles/" + name, png)) return nullptr;
  return Testing::MakePicture(png.width, png.height, png.pixels, 1, columns);
}

// Tiles side by side on a dark green cloth: cream faces, almost white, with a darker ink mark
// in each, where added light saturates soonest, as on the board. Their corners are clear, as a
// tile picture's are; a picture without any clear pixel would be held in 16-bit texels in 3-D.
std::unique_ptr<MemoryImage> BoardPicture() {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < kBoardHeight; ++y) {
    for (int x = 0; x < kBoardWidth; ++x) {
      const int tx = x % kTileWidth;
      const int ty = y % kTileHeight;
      const bool corner = (tx == 0 || tx == kTileWidth - 1) && (ty == 0 || ty == kTileHeight - 1);
      uint32_t pixel = corner ? 0 : 0xFF2E5A3C;
      if (tx >= 3 && tx < kTileWidth - 3 && ty >= 3 && ty < kTileHeight - 3) {
        const bool ink = tx > 16 && tx < 30 && ty > 18 && ty < 40;
        pixel = ink ? 0xFF9A3028 : 0xFFF4EEDE;
      }
      pixels.push_back(pixel);
    }
  }
  auto board = std::make_unique<MemoryImage>();
  board->LoadPixels(pixels.data(), kBoardWidth, kBoardHeight, true);
  return board;
}

// The effects' view of a display: whether it draws in 3-D decides how a spark is placed.
class PathHost : public EffectHost {
 public:
  explicit PathHost(bool threeD) : threeD_(threeD) {}
  bool HardwareRenderingActive() const override { return threeD_; }

 private:
  bool threeD_;
};

// A display of the board's size with the effects' view of it.
struct BoardScreen : Testing::WindowedDisplay {
  explicit BoardScreen(bool threeD) : WindowedDisplay(threeD, kBoardWidth, kBoardHeight), host(threeD) {}

  PathHost host;
};

// A kind of spark as an effect makes it: its picture, its colours in turn and its cell period.
struct SparkKind {
  const char* picture;
  int columns;
  std::vector<RgbaColor> colours;
  int celPeriod;
};

const RgbaColor kWhite{255, 255, 255, 255};
const RgbaColor kRed{255, 0, 0, 255};
const RgbaColor kGreen{0, 255, 0, 255};
const RgbaColor kBlue{0, 0, 255, 255};
const RgbaColor kMagenta{255, 0, 255, 255};
const RgbaColor kCyan{0, 255, 255, 255};

// Where a spark of an age lies.
struct Placement {
  float x;
  float y;
};

class SparksOnBothPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    board_ = BoardPicture();
    flat_ = std::make_unique<BoardScreen>(false);
    threeD_ = std::make_unique<BoardScreen>(true);
    ASSERT_TRUE(flat_->opened) << flat_->display->LastError();
    ASSERT_TRUE(threeD_->opened) << threeD_->display->LastError();
  }
  // The displays hold textures of the pictures: they go first.
  void TearDown() override {
    threeD_.reset();
    flat_.reset();
  }

  // The frames of both displays with the sparks of that kind drawn over the board, 2-D first:
  // sparks aged 0 to 84 advances (the newest at full alpha, each older one fainter and on a
  // later cell), each placed where the layout puts its age.
  template <typename Layout>
  std::pair<std::vector<uint32_t>, std::vector<uint32_t>> PaintBoth(const SparkKind& kind, Layout place) {
    // Each display gets a picture of its own: the 3-D one keeps textures of it.
    const std::unique_ptr<MemoryImage> flatPicture = GamePicture(kind.picture, kind.columns);
    const std::unique_ptr<MemoryImage> threeDPicture = GamePicture(kind.picture, kind.columns);
    EXPECT_TRUE(flatPicture && threeDPicture) << "the game folder holds the picture";
    if (!flatPicture || !threeDPicture) return {};
    auto frames =
        std::make_pair(Paint(*flat_, *flatPicture, kind, place), Paint(*threeD_, *threeDPicture, kind, place));
    threeD_->display->Renderer3D().DropImageTextures(*threeDPicture);
    return frames;
  }

  template <typename Layout>
  std::vector<uint32_t> Paint(BoardScreen& screen, MemoryImage& picture, const SparkKind& kind, Layout place) {
    DDImage& frame = *screen.display->FrameImage();
    frame.LockPixels();
    Graphics graphics(&frame);
    graphics.SetPaintColor({0, 0, 0, 255});
    graphics.PaintBox(0, 0, kBoardWidth, kBoardHeight);
    graphics.PaintImage(*board_, 0, 0);
    for (int age = kOldest; age >= 0; --age) {
      Particle spark(screen.host, 0.0f, 0.0f, 0.0f, &picture);
      spark.celPeriod = kind.celPeriod;
      spark.color = kind.colours[static_cast<size_t>(age) % kind.colours.size()];
      spark.alpha = spark.color.alpha;
      for (int advance = 0; advance < age; ++advance) spark.Advance(1.0f);
      const Placement placement = place(age);
      spark.x = placement.x;
      spark.y = placement.y;
      spark.Draw(graphics);
    }
    frame.UnlockPixels();
    std::vector<uint32_t> pixels;
    EXPECT_TRUE(screen.display->ReadFrame(pixels));
    return pixels;
  }

  // A spark fades by 3 an advance: the oldest is one advance from gone.
  static constexpr int kOldest = 84;
  std::unique_ptr<MemoryImage> board_;
  const Testing::ScopedEnvironment softwareRenderer_{"SDL_RENDER_DRIVER", "software"};
  std::unique_ptr<BoardScreen> flat_;
  std::unique_ptr<BoardScreen> threeD_;
};

// The removal trail's forked glints in the carriers' colours or white, the swap's white
// sparkles stepping a cell every advance, the collection burst's coloured stars.
const SparkKind kKinds[] = {{"lightning.png", 4, {kWhite, kRed, kWhite, kGreen, kBlue, kWhite, kMagenta, kCyan}, 6},
                            {"sparkle.png", 6, {kWhite}, 1},
                            {"star_sparkle.png", 4, {kRed, kGreen, kBlue, kMagenta, kCyan}, 6}};

// Places lie a third of a pixel past whole pixels, where the 3-D path's sub-pixel placement
// and the 2-D path's truncation meet.
constexpr float kPastWhole = 0.3f;

int Channel(uint32_t pixel, int shift) { return static_cast<int>(pixel >> shift & 0xFF); }

bool NearWhite(uint32_t pixel) {
  return Channel(pixel, 16) >= 249 && Channel(pixel, 8) >= 249 && Channel(pixel, 0) >= 249;
}

// Side by side, each spark alone on its part of the board: every pixel is one draw's sum.
TEST_F(SparksOnBothPathsTest, EachTintedFadingSparkAddsTheSameLightOnBothPaths) {
  for (const SparkKind& kind : kKinds) {
    SCOPED_TRACE(kind.picture);
    const auto [flat, threeD] = PaintBoth(kind, [](int age) {
      return Placement{kPastWhole + 32.0f * static_cast<float>(age % 15),
                       kPastWhole + 32.0f * static_cast<float>(age / 15)};
    });
    ASSERT_EQ(flat.size(), threeD.size());
    int worst = 0;
    size_t worstAt = 0;
    for (size_t i = 0; i < flat.size(); ++i) {
      for (int shift = 0; shift < 24; shift += 8) {
        const int difference = std::abs(Channel(flat[i], shift) - Channel(threeD[i], shift));
        if (difference > worst) worst = difference, worstAt = i;
      }
    }
    EXPECT_LE(worst, 2) << "at (" << worstAt % kBoardWidth << ", " << worstAt / kBoardWidth << "): 2-D " << std::hex
                        << flat[worstAt] << ", 3-D " << threeD[worstAt];
  }
}

// A trail as a carrier leaves it, the sparks three pixels apart and overlapping: where many add
// up, the tiles' faces saturate to white alike on both paths (each draw's rounding step may
// add up to a few steps on a pixel, never to a brighter trail).
TEST_F(SparksOnBothPathsTest, ATrailSaturatesTheSameTilesOnBothPaths) {
  for (const SparkKind& kind : kKinds) {
    SCOPED_TRACE(kind.picture);
    const auto [flat, threeD] = PaintBoth(kind, [](int age) {
      return Placement{10.0f + kPastWhole + 3.0f * static_cast<float>(age),
                       100.0f + kPastWhole + 9.0f * static_cast<float>(age % 7)};
    });
    ASSERT_EQ(flat.size(), threeD.size());
    int flatWhite = 0;
    int threeDWhite = 0;
    long flatLight = 0;
    long threeDLight = 0;
    for (size_t i = 0; i < flat.size(); ++i) {
      flatWhite += NearWhite(flat[i]);
      threeDWhite += NearWhite(threeD[i]);
      for (int shift = 0; shift < 24; shift += 8) {
        flatLight += Channel(flat[i], shift);
        threeDLight += Channel(threeD[i], shift);
      }
    }
    EXPECT_GT(flatWhite, 100) << "the trail saturates the tiles";
    EXPECT_NEAR(threeDWhite, flatWhite, flatWhite / 50) << "near-white pixels";
    EXPECT_NEAR(threeDLight, flatLight, flatLight / 500) << "the light of the whole board";
  }
}

}  // namespace
}  // namespace Lumo
