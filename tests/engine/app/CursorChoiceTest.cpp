/*
 * Checks DecideCursor, which turns a description of the pointer's situation into the cursor to
 * show. One test walks through the cursor numbers, the other checks which condition wins when
 * several apply. Situations start from Inside and change a few fields, so the expected result
 * depends on those fields.
 */
#include <gtest/gtest.h>

#include "engine/app/CursorChoice.h"

namespace {

using namespace Lumo;
using Platform::SystemCursor;

// The plain case: a display exists and the pointer is in the window, with no picture, override or
// crash set.
CursorSituation Inside(int number) {
  CursorSituation situation;
  situation.hasDisplay = true;
  situation.pointerInside = true;
  situation.number = number;
  return situation;
}

TEST(CursorChoiceTest, NumbersPickTheirShapes) {
  const CursorChoice arrow{CursorLook::kSystem, SystemCursor::kArrow};
  // Indexed by cursor number, 0 to 12. Numbers 11 and 12 both hide the cursor, but 12 does so only
  // while its slot has no picture, as the next test shows.
  const CursorChoice expected[] = {
      arrow,
      {CursorLook::kBuiltInHand},
      {CursorLook::kBuiltInGrab},
      {CursorLook::kSystem, SystemCursor::kTextBeam},
      {CursorLook::kSystem, SystemCursor::kNo},
      {CursorLook::kSystem, SystemCursor::kSizeAll},
      {CursorLook::kSystem, SystemCursor::kSizeNeSw},
      {CursorLook::kSystem, SystemCursor::kSizeNs},
      {CursorLook::kSystem, SystemCursor::kSizeNwSe},
      {CursorLook::kSystem, SystemCursor::kSizeWe},
      {CursorLook::kSystem, SystemCursor::kWait},
      {CursorLook::kHidden},
      {CursorLook::kHidden},
  };
  for (int number = 0; number < 13; ++number) EXPECT_EQ(DecideCursor(Inside(number)), expected[number]) << number;
  // Numbers just past either end of the range fall back to the arrow.
  EXPECT_EQ(DecideCursor(Inside(13)), arrow);
  EXPECT_EQ(DecideCursor(Inside(-1)), arrow);
}

TEST(CursorChoiceTest, PicturesOverridesAndTheArrowOutside) {
  struct Case {
    const char* name;
    CursorSituation situation;
    CursorChoice expected;
  };
  // Number 3 has the text beam as its own shape, so a picture or an override that wins is told
  // apart from it.
  CursorSituation withPicture = Inside(3);
  withPicture.slotHasImage = true;
  CursorSituation picturesOn = withPicture;
  picturesOn.imageCursorsOn = true;
  CursorSituation twelve = Inside(12);
  twelve.slotHasImage = true;
  // Copied from the situation that shows a picture, as are the crashed and no-display ones below,
  // so these prove that their condition comes before the picture.
  CursorSituation outside = picturesOn;
  outside.pointerInside = false;
  CursorSituation crashed = picturesOn;
  crashed.crashed = true;
  CursorSituation overridden = Inside(3);
  overridden.overrideSet = true;
  CursorSituation noDisplay = picturesOn;
  noDisplay.hasDisplay = false;
  const Case cases[] = {
      {"picture while image cursors are off", withPicture, {CursorLook::kSystem, SystemCursor::kTextBeam}},
      {"picture while image cursors are on", picturesOn, {CursorLook::kImage}},
      {"slot 12 shows its picture regardless", twelve, {CursorLook::kImage}},
      {"outside the window", outside, {CursorLook::kSystem, SystemCursor::kArrow}},
      {"after a crash", crashed, {CursorLook::kSystem, SystemCursor::kArrow}},
      {"override pointer", overridden, {CursorLook::kOverride}},
      {"no display yet", noDisplay, {CursorLook::kUnchanged}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecideCursor(c.situation), c.expected) << c.name;
}

}  // namespace
