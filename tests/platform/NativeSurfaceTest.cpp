/*
 * Checks the pixel surface's creation, locking and rectangle copies through the values left in its
 * pixels. Most tests start from surfaces whose pixels are numbered by position, so a misplaced row
 * or column shows up as a wrong number. Pixels are reached only between Lock and Unlock, and a
 * copy needs both surfaces unlocked, so the helpers release their lock before they return. Copy
 * rectangles are given as left, top, right, bottom, with the last two exclusive.
 */
#include <gtest/gtest.h>

#include "platform/NativeSurface.h"

namespace Platform {
namespace {

constexpr SurfaceLayout kRgb565{16, 0xF800, 0x07E0, 0x001F};
constexpr SurfaceLayout kXrgb8888{32, 0xFF0000, 0x00FF00, 0x0000FF};

// The pitch counts bytes, so the row offset is added before the cast; a 16-bit row of 3 pixels
// takes 8 bytes, not 6.
uint16_t* Row16(NativeSurface& surface, uint8_t* pixels, int y) {
  return reinterpret_cast<uint16_t*>(pixels + static_cast<ptrdiff_t>(y) * surface.Pitch());
}

// A 16-bit surface whose pixel (x, y) holds 100·y + x.
std::shared_ptr<NativeSurface> Numbered(int width, int height) {
  auto surface = NativeSurface::Create(width, height, kRgb565);
  uint8_t* pixels = surface->Lock();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) Row16(*surface, pixels, y)[x] = static_cast<uint16_t>(100 * y + x);
  }
  surface->Unlock();
  return surface;
}

// The surface must be unlocked on entry, since a second Lock gives null; the row is copied out so
// that it outlives the lock.
std::vector<uint16_t> RowOf(NativeSurface& surface, int y) {
  uint8_t* pixels = surface.Lock();
  const uint16_t* row = Row16(surface, pixels, y);
  std::vector<uint16_t> values(row, row + surface.Width());
  surface.Unlock();
  return values;
}

// Each case breaks one rule: 0xF800 and 0x0FE0 share bit 0x0800, 0xF200 has a hole between its set
// bits, and 65536 x 65536 x 4 bytes is 2^34.
TEST(NativeSurfaceTest, RefusesLayoutsAndSizesItCannotHold) {
  struct Case {
    const char* name;
    int width;
    int height;
    SurfaceLayout layout;
  } cases[] = {
      {"24 bits", 4, 4, {24, 0xFF0000, 0xFF00, 0xFF}},
      {"overlapping masks", 4, 4, {16, 0xF800, 0x0FE0, 0x001F}},
      {"gapped mask", 4, 4, {16, 0xF000 | 0x0200, 0x07C0 & 0x01C0, 0x001F}},
      {"channel above 24 bits", 4, 4, {32, 0xFF000000, 0xFF00, 0xFF}},
      {"32 bits with a 5-bit channel", 4, 4, {32, 0xF80000, 0xFF00, 0xFF}},
      {"empty", 0, 4, kRgb565},
      {"too many bytes", 65536, 65536, kXrgb8888},
  };
  for (const Case& c : cases) EXPECT_EQ(NativeSurface::Create(c.width, c.height, c.layout), nullptr) << c.name;

  auto odd = NativeSurface::Create(3, 2, kRgb565);
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->Pitch(), 8);  // rows start on 4-byte boundaries
  EXPECT_EQ(NativeSurface::Create(3, 2, kXrgb8888)->Pitch(), 12);
}

TEST(NativeSurfaceTest, ALockedSurfaceRefusesASecondLockAndEveryCopy) {
  auto surface = Numbered(4, 2);
  auto other = Numbered(4, 2);
  ASSERT_NE(surface->Lock(), nullptr);
  EXPECT_EQ(surface->Lock(), nullptr);
  // The lock blocks the surface both as the source and as the target.
  EXPECT_FALSE(other->Blt({0, 0, 4, 2}, *surface, {0, 0, 4, 2}, false));
  EXPECT_FALSE(surface->Blt({0, 0, 4, 2}, *other, {0, 0, 4, 2}, false));
  surface->Unlock();
  EXPECT_TRUE(other->Blt({0, 0, 4, 2}, *surface, {0, 0, 4, 2}, false));
}

TEST(NativeSurfaceTest, CopiesRefuseRectanglesOutsideTheSurfacesAndOtherLayouts) {
  auto target = Numbered(4, 4);
  auto source = Numbered(4, 4);
  auto wide = NativeSurface::Create(4, 4, kXrgb8888);
  // Right edge 5 passes the width of 4, although both rectangles are 3 x 2 and need no stretching.
  EXPECT_FALSE(target->Blt({2, 2, 5, 4}, *source, {0, 0, 3, 2}, false));
  EXPECT_FALSE(target->Blt({0, 0, 2, 2}, *source, {-1, 0, 1, 2}, false));
  EXPECT_FALSE(target->Blt({0, 0, 0, 2}, *source, {0, 0, 0, 2}, false));
  EXPECT_FALSE(wide->Blt({0, 0, 2, 2}, *source, {0, 0, 2, 2}, false));
  // Row 2 still holds its own numbers, so the refused copies wrote nothing there.
  EXPECT_EQ(RowOf(*target, 2), (std::vector<uint16_t>{200, 201, 202, 203}));
}

TEST(NativeSurfaceTest, StretchesToTheNearestSourcePixelAndSkipsTheKeyOnColourBitsOnly) {
  auto source = Numbered(2, 2);
  auto target = NativeSurface::Create(4, 2, kRgb565);
  // Each source column covers two target columns: x = 0, 1, 2, 3 read source 0, 0, 1, 1.
  ASSERT_TRUE(target->Blt({0, 0, 4, 2}, *source, {0, 0, 2, 2}, false));
  EXPECT_EQ(RowOf(*target, 0), (std::vector<uint16_t>{0, 0, 1, 1}));
  EXPECT_EQ(RowOf(*target, 1), (std::vector<uint16_t>{100, 100, 101, 101}));

  // A 32-bit key whose unused top byte differs still matches its colour.
  auto keyed = NativeSurface::Create(3, 1, kXrgb8888);
  auto* in = reinterpret_cast<uint32_t*>(keyed->Lock());
  in[0] = 0x00123456;
  in[1] = 0xFF00FF00;
  in[2] = 0x00123457;
  keyed->Unlock();
  keyed->SetColourKey(0xAB00FF00);
  auto out = NativeSurface::Create(3, 1, kXrgb8888);
  ASSERT_TRUE(out->Blt({0, 0, 3, 1}, *keyed, {0, 0, 3, 1}, true));
  const auto* written = reinterpret_cast<const uint32_t*>(out->Lock());
  EXPECT_EQ(written[0], 0x00123456u);
  // Key and pixel agree in the low 24 bits, 0x00FF00, so this pixel is skipped and keeps the new
  // surface's zero.
  EXPECT_EQ(written[1], 0u);
  EXPECT_EQ(written[2], 0x00123457u);
  out->Unlock();
}

TEST(NativeSurfaceTest, ACopyWithinOneSurfaceReadsTheRowsAsTheyWere) {
  auto surface = Numbered(3, 3);
  // Rows 0 and 1 move down by one; a plain top-down copy would overwrite row 1 before reading it
  // and leave 0, 1, 2 in row 2 as well.
  ASSERT_TRUE(surface->Blt({0, 1, 3, 3}, *surface, {0, 0, 3, 2}, false));
  EXPECT_EQ(RowOf(*surface, 1), (std::vector<uint16_t>{0, 1, 2}));
  EXPECT_EQ(RowOf(*surface, 2), (std::vector<uint16_t>{100, 101, 102}));
}

}  // namespace
}  // namespace Platform
