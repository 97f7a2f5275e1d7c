/*
 * Checks where the main window is put for a given work area, window size and preferred position,
 * one table row per rule.
 */
#include <gtest/gtest.h>

#include "engine/app/WindowPlacement.h"

namespace {

using Lumo::IntPoint;
using Lumo::PlaceMainWindow;

TEST(WindowPlacementTest, PlacesTheWindowInsideTheWorkArea) {
  // The last number is a height: the area ends at 30 + 994 = 1024. Centring gives (1280 - 640) / 2
  // = 320, and (994 - 480) * 0.382 is cut to 196.
  const Platform::WindowRect work{0, 30, 1280, 994};  // a panel above
  struct Case {
    const char* name;
    int preferredX, preferredY, width, height;
    IntPoint expected;
  } const cases[] = {
      {"first start: centred across, 0.382 down", -1, -1, 640, 480, {320, 30 + 196}},
      {"stored position kept", 100, 200, 640, 480, {100, 200}},
      {"left and top margins", -50, 0, 640, 480, {4, 34}},
      {"right and bottom margins", 1000, 900, 640, 480, {1280 - 640 - 4, 1024 - 480 - 4}},
      {"just touching the right margin moves", 1280 - 4 - 640, 100, 640, 480, {1280 - 640 - 4, 100}},
      {"too large: left and top win", 500, 500, 1400, 1100, {4, 34}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlaceMainWindow(work, c.width, c.height, c.preferredX, c.preferredY), c.expected) << c.name;
  }
}

}  // namespace
