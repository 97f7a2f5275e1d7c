// "users.dat" as the game writes it, and what is not: too many players, names the user-name
// dialog could never have produced, counts and lengths beyond the data.
#include <gtest/gtest.h>

#include <string>

#include "StoredBytes.h"
#include "engine/base/Buffer.h"
#include "game/app/PlayerList.h"
#include "game/app/PlayerNameRule.h"

namespace {

using namespace std::string_literals;

// Puts a 2-byte length, low byte first, before the text: 300 letters get 2C 01.
std::string Text(const std::string& text) {
  return static_cast<char>(text.size() & 0xFF) + std::string(1, static_cast<char>(text.size() >> 8)) + text;
}

// A list of the names, the first current.
std::string List(const std::vector<std::string>& names, std::uint32_t count) {
  // The count is given apart from the names so that a test can store one that does not match them.
  std::string bytes = Int(count) + Int(0);
  for (const std::string& name : names) bytes += Text(name);
  return bytes;
}

std::string List(const std::vector<std::string>& names) {
  return List(names, static_cast<std::uint32_t>(names.size()));
}

// Gives the parser exactly these bytes, with no file involved; an empty result means the list was
// refused.
std::optional<PlayerList> Read(const std::string& bytes) {
  Lumo::Buffer buffer;
  buffer.AssignBytes(bytes.data(), bytes.size());
  return ReadPlayerList(buffer);
}

// A list is taken whole or not at all: one bad name, a count that does not fit or a byte left over
// refuses everything. The limits are six players and names of one to ten ASCII letters and digits.
TEST(PlayerListTest, OnlyListsTheGameCouldHaveWrittenAreRead) {
  const std::vector<std::string> six = {"Ann", "Bob", "Cy", "Dee", "Eve", "Fay"};
  std::vector<std::string> seven = six;
  seven.push_back("Gus");
  struct Case {
    const char* what;
    std::string bytes;
    bool read;
  };
  // The cut-off list keeps 8 bytes of count and current index, 5 for "Ann" with its length, and 3
  // of "Bob": the length and one letter.
  const Case cases[] = {
      {"no players, none current", Int(0) + Int(0xFFFFFFFF), true},
      {"six players", List(six), true},
      {"seven players", List(seven), false},
      {"a count of seven over six names", List(six, 7), false},
      {"a negative count", List({}, 0xFFFFFFFF), false},
      {"a count of a million over two names", List({"Ann", "Bob"}, 1000000), false},
      {"one letter", List({"A"}), true},
      {"ten letters and digits", List({"Abcdefgh90"}), true},
      {"eleven letters", List({"Abcdefghijk"}), false},
      {"a name far too long for a file name", List({std::string(300, 'a')}), false},
      {"an empty name", List({"Ann", ""}), false},
      {"a space", List({"Ann Lee"}), false},
      {"a leading space", List({" Ann"}), false},
      {"a path", List({"../x"}), false},
      {"an underscore", List({"Ann_1"}), false},
      {"a Latin-1 letter", List({"Zo\xEB"}), false},
      {"a control byte", List({"A\x01"}), false},
      {"a name cut off", List({"Ann", "Bob"}).substr(0, 8 + 5 + 3), false},
      {"a length byte only", List({"Ann"}) + "\x03", false},
      {"a byte after the last name", List({"Ann"}) + "\x00"s, false},
      {"no current index", Int(0), false},
      {"nothing", "", false},
  };
  // The label names the failing case, since all of them share this one line.
  for (const Case& c : cases) EXPECT_EQ(Read(c.bytes).has_value(), c.read) << c.what;

  const std::optional<PlayerList> list = Read(List(six));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->names.size(), 6u);
  EXPECT_EQ(list->names[5], L"Fay");
  EXPECT_EQ(list->current, 0);
  // The current index is kept as stored; one outside the list is for the reader to refuse.
  const std::optional<PlayerList> pastTheEnd = Read(Int(1) + Int(5) + Text("Ann"));
  // One player with current index 5 still parses, so callers must check the index against the
  // number of names before using it.
  ASSERT_TRUE(pastTheEnd);
  EXPECT_EQ(pastTheEnd->current, 5);
}

// Ties the rule to ASCII, so that a character test that depends on the locale and accepts accented
// letters would fail here.
TEST(PlayerListTest, TheNameRuleIsTheDialogs) {
  // Runs past Latin-1 into the accented letters up to U+017F, and tries each character once.
  for (wchar_t c = 0; c < 0x180; ++c) {
    const bool plain = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
    EXPECT_EQ(IsPlayerNameCharacter(c), plain) << static_cast<int>(c);
  }
  EXPECT_FALSE(IsPlayerNameCharacter(L'\u0416'));
  // Ten characters is the longest name allowed; eleven, or none, is refused.
  EXPECT_TRUE(IsPossiblePlayerName(L"0123456789"));
  EXPECT_FALSE(IsPossiblePlayerName(L"01234567890"));
  EXPECT_FALSE(IsPossiblePlayerName(L""));
}

}  // namespace
