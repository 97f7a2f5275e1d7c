#include "platform/CaseBlind.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Platform::CompareNoCase;

TEST(CaseBlindTest, OnlyAsciiLettersFoldAndShorterTextsSortFirst) {
  const struct {
    const char* left;
    const char* right;
    int order;
  } cases[] = {
      {"Main.PAK", "main.pak", 0},
      {"", "", 0},
      {"abc", "ABD", -1},
      {"Draw", "drawing", -1},  // a text before its own extensions
      {"Z", "a", 1},            // folded: 'z' after 'a'
      {"_", "a", -1},           // '_' (0x5F) stays below the folded letters, above the capitals
      {"\xC3\x89t\xC3\xA9", "\xC3\xA9t\xC3\xA9", -1},  // UTF-8 bytes are not folded
      {"\xFF", "a", 1},                                // bytes compare unsigned
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompareNoCase(c.left, c.right), c.order) << c.left << " ~ " << c.right;
    EXPECT_EQ(CompareNoCase(c.right, c.left), -c.order) << c.right << " ~ " << c.left;
  }
  EXPECT_TRUE(Platform::SameNoCase("Layouts\\Classic.LAY", "layouts\\classic.lay"));
  EXPECT_TRUE(Platform::StartsWithNoCase("HTTPS://example.org", "https://"));
  EXPECT_FALSE(Platform::StartsWithNoCase("http", "https://"));
  std::map<std::string, int, Platform::LessNoCase> keys{{"Volume", 1}};
  EXPECT_EQ(keys.count("VOLUME"), 1u);
  EXPECT_EQ(keys.find(std::string_view("volume"))->second, 1);
}

}  // namespace
