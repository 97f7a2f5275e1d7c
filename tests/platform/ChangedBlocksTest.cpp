#include <gtest/gtest.h>

#include <vector>

#include "platform/ChangedBlocks.h"

namespace {

using Platform::ChangedBlocks;
using Platform::WindowRect;

// A 200 x 40 frame of 32-bit pixels: blocks of 64 x 16 make columns 0-63, 64-127, 128-191 and
// 192-199, and bands 0-15, 16-31 and 32-39.
constexpr int kWidth = 200;
constexpr int kHeight = 40;
constexpr WindowRect kWhole{0, 0, kWidth, kHeight};

std::vector<std::vector<int>> Edges(const std::vector<WindowRect>& rects) {
  std::vector<std::vector<int>> edges;
  for (const WindowRect& r : rects) edges.push_back({r.x, r.y, r.width, r.height});
  return edges;
}

class ChangedBlocksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    blocks_.Reset(kWidth, kHeight, 4);
    frame_.assign(kWidth * kHeight, 0x00336699);
  }

  std::vector<std::vector<int>> Compare(const WindowRect& within = kWhole) {
    return Edges(blocks_.Compare(reinterpret_cast<const uint8_t*>(frame_.data()), kWidth * 4, within));
  }

  void Change(int x, int y) { frame_[y * kWidth + x] ^= 0x00010000; }

  ChangedBlocks blocks_;
  std::vector<uint32_t> frame_;
};

TEST_F(ChangedBlocksTest, TheFirstFrameIsAllChangedAndTheSameFrameAgainNothing) {
  EXPECT_EQ(Compare(), (std::vector<std::vector<int>>{{0, 0, 200, 40}}));
  EXPECT_TRUE(Compare().empty());
}

TEST_F(ChangedBlocksTest, ChangedPixelsGiveTheirBlocksJoinedWhereTheyTouch) {
  Compare();
  const struct {
    std::vector<std::pair<int, int>> pixels;
    std::vector<std::vector<int>> expected;
  } cases[] = {
      {{{70, 20}}, {{64, 16, 64, 16}}},                           // one block
      {{{10, 5}, {130, 5}}, {{0, 0, 64, 16}, {128, 0, 64, 16}}},  // apart on a band
      {{{10, 5}, {70, 5}}, {{0, 0, 128, 16}}},                    // neighbours on a band
      {{{10, 5}, {10, 20}}, {{0, 0, 64, 32}}},                    // the same run on two bands
      {{{195, 35}}, {{192, 32, 8, 8}}},                           // the partial corner block
      {{{10, 5}, {70, 20}}, {{0, 0, 64, 16}, {64, 16, 64, 16}}},  // diagonal: not joined
  };
  for (const auto& c : cases) {
    for (const auto& [x, y] : c.pixels) Change(x, y);
    EXPECT_EQ(Compare(), c.expected) << c.pixels.size() << " pixels from " << c.pixels[0].first;
    EXPECT_TRUE(Compare().empty()) << "taken as shown";
  }
}

TEST_F(ChangedBlocksTest, OnlyThePartAskedIsComparedAndTakenAsShown) {
  Compare();
  Change(10, 5);
  Change(150, 5);
  // Clipped to the part asked for; the change outside it stays to be found.
  EXPECT_EQ(Compare({100, 0, 100, 40}), (std::vector<std::vector<int>>{{128, 0, 64, 16}}));
  EXPECT_EQ(Compare({140, 2, 20, 5}), (std::vector<std::vector<int>>{}));
  EXPECT_EQ(Compare(), (std::vector<std::vector<int>>{{0, 0, 64, 16}}));
  EXPECT_TRUE(Compare({-50, -50, 1000, 1000}).empty()) << "a part beyond the frame is clipped to it";
}

TEST_F(ChangedBlocksTest, BlocksNeverShownWholeCountAsChanged) {
  EXPECT_EQ(Compare({10, 10, 5, 5}), (std::vector<std::vector<int>>{{10, 10, 5, 5}}));
  // Block (0, 0) was shown only in part: the rest of it, and every other block, is unknown.
  EXPECT_EQ(Compare(), (std::vector<std::vector<int>>{{0, 0, 200, 40}}));
  EXPECT_TRUE(Compare().empty());
  blocks_.Reset(kWidth, kHeight, 4);
  EXPECT_EQ(Compare(), (std::vector<std::vector<int>>{{0, 0, 200, 40}})) << "a reset forgets what was shown";
}

// A part shown without being compared: the blocks it touches are sent at the next compare
// though the frame there is what the copy holds, and only those.
TEST_F(ChangedBlocksTest, ForgottenBlocksCountAsChangedAtTheNextCompare) {
  const struct {
    WindowRect forgotten;
    std::vector<std::vector<int>> expected;
  } cases[] = {
      {{70, 20, 10, 10}, {{64, 16, 64, 16}}},   // inside one block
      {{60, 10, 10, 10}, {{0, 0, 128, 32}}},    // across a corner of four
      {{190, 35, 50, 50}, {{128, 32, 72, 8}}},  // beyond the frame: clipped to it
      {{0, 0, 0, 40}, {}},                      // empty
      {{0, 0, 200, 40}, {{0, 0, 200, 40}}},     // the whole frame
  };
  Compare();
  for (const auto& c : cases) {
    blocks_.Forget(c.forgotten);
    EXPECT_EQ(Compare(), c.expected) << c.forgotten.x << ", " << c.forgotten.y;
    EXPECT_TRUE(Compare().empty()) << "known again once compared";
  }
}

}  // namespace
