// A picture that scrolls across the frame as the main menu's clouds and sea do: copies of it
// side by side, the ones cut by the layer's edges drawn clipped, each copy drawn in the
// pieces its textures hold. Drawn on the 3-D path by SDL's software renderer, the frame must
// show it as the 2-D path does, with no seam between copies, pieces or a clipped copy and the
// next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ScopedEnvironment.h"
#include "engine/graphics/DDInterface.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "tests/support/DisplayFixture.h"

namespace Lumo {
namespace {

constexpr int kFrameWidth = 1024;
constexpr int kFrameHeight = 768;

// A layer as the menu's scroll files give it: the picture's size and the area it scrolls in.
struct Layer {
  const char* name;
  int pictureWidth;
  int pictureHeight;
  IntRect area;
};

// The far clouds (one texture piece) and the far sea, whose height the textures hold in two
// rows of pieces (256 and 42 rows).
constexpr Layer kClouds{"clouds", 1024, 200, {0, 20, 1024, 200}};
constexpr Layer kSea{"sea", 512, 298, {0, 470, 1024, 298}};

// Bands eight columns wide in two colours, darker toward the bottom, with the lower rows
// translucent as a cloud's edge is: every column equals a neighbour and every row is at most as
// bright as the one above, so a column or row darker than both neighbours can only be a seam.
std::unique_ptr<MemoryImage> BandedPicture(int width, int height) {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t alpha = y < height * 3 / 4 ? 0xFF : 0xB0;
      const uint32_t shade = static_cast<uint32_t>(196 - y * 100 / height);
      const uint32_t rgb = (x / 8) % 2 ? shade << 16 | 0x6040 : 0x40 << 16 | shade << 8 | 0xC0;
      pixels.push_back(alpha << 24 | rgb);
    }
  }
  auto picture = std::make_unique<MemoryImage>(nullptr);
  picture->LoadPixels(pixels.data(), width, height, true);
  return picture;
}

class MovingPicture3DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const Layer& layer : {kClouds, kSea})
      pictures_.push_back(BandedPicture(layer.pictureWidth, layer.pictureHeight));
    flat_ = std::make_unique<Testing::WindowedDisplay>(false, kFrameWidth, kFrameHeight);
    threeD_ = std::make_unique<Testing::WindowedDisplay>(true, kFrameWidth, kFrameHeight);
    ASSERT_TRUE(flat_->opened) << flat_->display->LastError();
    ASSERT_TRUE(threeD_->opened) << threeD_->display->LastError();
  }
  // The displays go before the pictures they hold textures of.
  void TearDown() override {
    threeD_.reset();
    flat_.reset();
  }

  // The frame of the layer scrolled by that offset over black, as the menu paints it: the copies
  // start a picture's width before the offset, the last one cut to the area and placed by its
  // own corner; shift moves every copy by a fraction of a pixel more. The menu's layers place
  // their copies between pixels only while drawing in 3-D; in 2-D at whole pixels.
  std::vector<uint32_t> Paint(Testing::WindowedDisplay& screen, const Layer& layer, MemoryImage& picture, float offset,
                              float shift) {
    DDImage& frame = *screen.display->FrameImage();
    const bool subPixel = screen.display->Is3D();
    frame.LockPixels();
    Graphics graphics(&frame);
    graphics.SetPaintColor({0, 0, 0, 255});
    graphics.PaintBox(0, 0, kFrameWidth, kFrameHeight);
    graphics.ShiftOrigin(layer.area.x, layer.area.y);
    graphics.NarrowClip(0, 0, layer.area.width, layer.area.height);
    const auto first = static_cast<int>(offset - static_cast<float>(layer.pictureWidth));
    for (int x = first; x < layer.area.width; x += layer.pictureWidth) {
      const IntRect part{0, 0, std::min(layer.pictureWidth, layer.area.width - x), layer.pictureHeight};
      const float left = static_cast<float>(x) + shift;
      if (subPixel) {
        graphics.PaintImagePartSubpixel(picture, left, 0.0f, part);
      } else {
        graphics.PaintImagePart(picture, static_cast<int>(left), 0, part);
      }
    }
    frame.UnlockPixels();
    std::vector<uint32_t> pixels;
    EXPECT_TRUE(screen.display->ReadFrame(pixels));
    return pixels;
  }

  std::vector<std::unique_ptr<MemoryImage>> pictures_;
  // SDL's software renderer draws the 3-D frame, as under a virtual X server.
  const Testing::ScopedEnvironment softwareRenderer_{"SDL_RENDER_DRIVER", "software"};
  std::unique_ptr<Testing::WindowedDisplay> flat_;
  std::unique_ptr<Testing::WindowedDisplay> threeD_;
};

int Brightness(uint32_t pixel) { return static_cast<int>((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF)); }

// The layer's columns, each the sum of its pixels' brightness over the area's rows.
std::vector<long> ColumnBrightness(const std::vector<uint32_t>& frame, const IntRect& area) {
  std::vector<long> columns(static_cast<size_t>(area.width), 0);
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      columns[static_cast<size_t>(x)] += Brightness(frame[static_cast<size_t>(y) * kFrameWidth + area.x + x]);
    }
  }
  return columns;
}

// The columns darker than both their neighbours, as text.
std::string Seams(const std::vector<long>& columns) {
  std::string seams;
  for (size_t x = 1; x + 1 < columns.size(); ++x) {
    if (columns[x] < columns[x - 1] && columns[x] < columns[x + 1]) seams += " " + std::to_string(x);
  }
  return seams;
}

// The rows darker than both their neighbours, within the area's columns, as text.
std::string DarkRows(const std::vector<uint32_t>& frame, const IntRect& area) {
  std::vector<long> rows;
  for (int y = area.y; y < area.y + area.height; ++y) {
    long sum = 0;
    for (int x = area.x; x < area.x + area.width; ++x)
      sum += Brightness(frame[static_cast<size_t>(y) * kFrameWidth + x]);
    rows.push_back(sum);
  }
  return Seams(rows);
}

// Offsets the menu's layers pass through, each with a fraction of a pixel, against the 2-D
// frame; then the copies shifted a fraction more, to stand between pixels as a sub-pixel
// picture may.
TEST_F(MovingPicture3DTest, AScrollingPictureShowsNoSeamAtAnyOffset) {
  const float offsets[] = {300.45f, -137.46f, 0.06f, 511.95f, -200.2f};
  const float shifts[] = {0.0f, 0.37f, 0.5f, 0.81f};
  for (size_t layerIndex = 0; layerIndex < 2; ++layerIndex) {
    const Layer& layer = layerIndex == 0 ? kClouds : kSea;
    MemoryImage& picture = *pictures_[layerIndex];
    for (const float offset : offsets) {
      SCOPED_TRACE(std::string(layer.name) + " at " + std::to_string(offset));
      const std::vector<uint32_t> flat = Paint(*flat_, layer, picture, offset, 0.0f);
      ASSERT_EQ(Seams(ColumnBrightness(flat, layer.area)), "") << "the 2-D frame has none";
      for (const float shift : shifts) {
        SCOPED_TRACE("shifted by " + std::to_string(shift));
        const std::vector<uint32_t> threeD = Paint(*threeD_, layer, picture, offset, shift);
        ASSERT_EQ(threeD.size(), flat.size());
        EXPECT_EQ(Seams(ColumnBrightness(threeD, layer.area)), "") << "columns darker than both neighbours";
        EXPECT_EQ(DarkRows(threeD, layer.area), "") << "rows darker than both neighbours";
        if (shift != 0.0f) continue;
        // At whole pixels the two paths place every pixel alike; only their blending may round
        // differently.
        int worst = 0;
        size_t worstAt = 0;
        for (size_t i = 0; i < flat.size(); ++i) {
          for (int channel = 0; channel < 24; channel += 8) {
            const int difference =
                std::abs(static_cast<int>(flat[i] >> channel & 0xFF) - static_cast<int>(threeD[i] >> channel & 0xFF));
            if (difference > worst) worst = difference, worstAt = i;
          }
        }
        EXPECT_LE(worst, 2) << "at (" << worstAt % kFrameWidth << ", " << worstAt / kFrameWidth << ")";
      }
    }
  }
}

}  // namespace
}  // namespace Lumo
