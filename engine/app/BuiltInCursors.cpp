/*
 * Turns two drawings made of text into 32 x 32 pointer pictures. Each cursor function runs Draw
 * over its constant rows and returns a fresh picture by value, so no state is shared between
 * calls.
 */
#include "engine/app/BuiltInCursors.h"

#include <cstddef>

namespace Lumo {

namespace {

// 'X' outline, 'o' fill, anything else transparent; rows shorter than 32 end transparent.
BuiltInCursorPicture Draw(const char* const* rows, std::size_t rowCount, int hotX, int hotY) {
  // The pixels start at zero, which is fully transparent, so only outline and fill need writing.
  // The pointing hand has 23 strings; its rows 23 to 31 simply stay empty.
  BuiltInCursorPicture picture;
  picture.hotX = hotX;
  picture.hotY = hotY;
  for (std::size_t y = 0; y < rowCount && y < BuiltInCursorPicture::kSize; ++y) {
    // Every row must end in a null character, which stops it early; text past column 31 is cut
    // off. Row 4, column 10 lands at pixel 4 * 32 + 10 = 138.
    for (std::size_t x = 0; rows[y][x] != '\0' && x < BuiltInCursorPicture::kSize; ++x) {
      std::uint32_t& pixel = picture.pixels[y * BuiltInCursorPicture::kSize + x];
      if (rows[y][x] == 'X') pixel = 0xFF000000;
      if (rows[y][x] == 'o') pixel = 0xFFFFFFFF;
    }
  }
  return picture;
}

const char* const kPointingHand[] = {
    "",
    "",
    "",
    "",
    "          XX",
    "         XooX",
    "         XooX",
    "         XooX",
    "         XooXXX",
    "         XooXooXX",
    "         XooXooXooXX",
    "     XX  XooXooXooXoX",
    "    XooX XoooooooooooX",
    "    XoooXXoooooooooooX",
    "     XooXoooooooooooooX",
    "      XoXoooooooooooooX",
    "      XooooooooooooooX",
    "       XoooooooooooooX",
    "       XooooooooooooX",
    "        XoooooooooooX",
    "        XooooooooooX",
    "         XoooooooooX",
    "         XXXXXXXXXX",
};

const char* const kGrabbingHand[] = {
    "",
    "",
    "",
    "",
    "",
    "",
    "           XX XX XX",
    "          XooXooXooXX",
    "          XooXooXooXoX",
    "        XXXoooooooooooX",
    "       XoooooooooooooooX",
    "       XoooooooooooooooX",
    "        XooooooooooooooX",
    "         XoooooooooooooX",
    "         XooooooooooooX",
    "          XoooooooooooX",
    "          XooooooooooX",
    "           XoooooooooX",
    "           XXXXXXXXXX",
};

}  // namespace

BuiltInCursorPicture PointingHandCursor() {
  // The hot spot is the fingertip: row 4 is the first one drawn, and its outline covers columns 10
  // and 11.
  return Draw(kPointingHand, sizeof kPointingHand / sizeof kPointingHand[0], 11, 4);
}

BuiltInCursorPicture GrabbingHandCursor() {
  // Column 15 of row 10 is a fill pixel inside the fist.
  return Draw(kGrabbingHand, sizeof kGrabbingHand / sizeof kGrabbingHand[0], 15, 10);
}

}  // namespace Lumo
