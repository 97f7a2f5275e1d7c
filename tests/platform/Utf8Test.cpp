/*
 * Checks UTF-8 encoding and decoding by a round trip and by what malformed input turns into.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Utf8.h"

namespace {

TEST(Utf8Test, CodePointsRoundTripAndBadBytesBecomeReplacementCharacters) {
  std::string utf8;
  for (char32_t code : {U'a', U'\u00E9', U'\u0420', U'\U0001F004', char32_t{0xD800}, char32_t{0x110000}}) {
    Platform::AppendUtf8(utf8, code);
  }
  EXPECT_EQ(utf8, "a\xC3\xA9\xD0\xA0\xF0\x9F\x80\x84\xEF\xBF\xBD\xEF\xBF\xBD");

  std::vector<char32_t> decoded;
  const std::string text = utf8 + "\x80" + "\xE2\x82";  // a stray continuation, a cut-off sequence
  for (size_t position = 0; position < text.size();) decoded.push_back(Platform::NextUtf8(text, position));
  // Of the four 0xFFFD, two were encoded for 0xD800 and 0x110000; the stray byte and the cut-off
  // pair give one each.
  EXPECT_EQ(decoded,
            (std::vector<char32_t>{U'a', U'\u00E9', U'\u0420', U'\U0001F004', 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}));
}

}  // namespace
