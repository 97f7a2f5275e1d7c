/*
 * Feeds XML documents from memory through a PropertiesParser and checks the tables it fills and
 * the first error it reports. Each document goes through the Parse helper, which copies the bytes
 * into a Buffer, runs the parser on it and returns the success flag with the message. The tables
 * belong to the test and are filled as parsing goes on, so they can be inspected after a failure
 * too.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Buffer.h"
#include "engine/base/PropertiesParser.h"

namespace {

using namespace Lumo;

// Holds a copy of the message, because the parser it came from is gone once the helper returns.
struct Outcome {
  bool parsed;
  std::wstring error;
};

// The parser is bound to the caller's tables and adds to what they hold, so a test that wants a
// clean result passes new ones.
Outcome Parse(const std::string& utf8, PropertyTables& tables) {
  Buffer buffer;
  buffer.AssignBytes(utf8.data(), utf8.size());
  PropertiesParser parser(tables);
  const bool parsed = parser.ParseBuffer(buffer);
  return {parsed, parser.ErrorMessage()};
}

TEST(PropertiesParserTest, FillsTheFiveTables) {
  // Opens with the UTF-8 mark, without which the Cyrillic bytes would be read as one character
  // each. It also repeats ids, leaves one out and has a second top-level Properties element, whose
  // values join the same tables.
  const std::string document =
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
      "<Properties>\r\n"
      "  <String id=\"A\">x</String>\r\n"
      "  <String id=\"Greeting\">\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xA0</String>\r\n"
      "  <String id=\"Comment\">one<!-- dropped --> two</String>\r\n"
      "  <String id=\"Empty\"></String>\r\n"
      "  <String>no id</String>\r\n"
      "  <String id=\"A\">replaced</String>\r\n"
      "  <StringArray id=\"List\"><String>a</String><String> b  c </String></StringArray>\r\n"
      "  <StringArray id=\"List\"><String>ignored</String></StringArray>\r\n"
      "  <Boolean id=\"Yes\">yes</Boolean><Boolean id=\"Off\">Off</Boolean><Boolean id=\"One\">1</Boolean>\r\n"
      "  <Integer id=\"Hex\">0x1F</Integer><Integer id=\"Negative\">-12</Integer>\r\n"
      "  <Double id=\"Half\">0.5</Double><Double id=\"Minus\">-2</Double>\r\n"
      "</Properties>\r\n"
      "<Properties><Integer id=\"Later\">7</Integer></Properties>\r\n";
  PropertyTables tables;
  const Outcome outcome = Parse(document, tables);
  ASSERT_TRUE(outcome.parsed) << outcome.error;

  // A later String with the same id replaces the earlier one, which is why "A" ends as "replaced".
  // The same happens inside one element: a comment splits its text in two pieces, and the second,
  // "two", replaces "one". An element without an id is stored under the empty key.
  EXPECT_EQ(tables.strings,
            (std::map<std::string, std::wstring>{{"A", L"replaced"},
                                                 {"Greeting", L"\u041F\u0440\u0438\u0432\u0435\u0442, \u0420"},
                                                 {"Comment", L"two"},
                                                 {"Empty", L""},
                                                 {"", L"no id"}}));
  // Arrays follow the opposite rule to strings: the first "List" stays and the second adds
  // nothing. Inner white space collapses, so " b  c " becomes "b c".
  EXPECT_EQ(tables.stringArrays, (std::map<std::string, std::vector<std::string>>{{"List", {"a", "b c"}}}));
  EXPECT_EQ(tables.booleans, (std::map<std::string, bool>{{"Yes", true}, {"Off", false}, {"One", true}}));
  // "Later" comes from the second Properties element.
  EXPECT_EQ(tables.integers, (std::map<std::string, std::int32_t>{{"Hex", 31}, {"Negative", -12}, {"Later", 7}}));
  EXPECT_EQ(tables.doubles, (std::map<std::string, double>{{"Half", 0.5}, {"Minus", -2.0}}));
}

TEST(PropertiesParserTest, AnEmptyDocumentStoresNothing) {
  PropertyTables tables;
  // A text without a single element counts as success, just like an empty Properties element.
  EXPECT_TRUE(Parse("", tables).parsed);
  EXPECT_TRUE(Parse("<Properties/>", tables).parsed);
  EXPECT_TRUE(tables.strings.empty());
}

TEST(PropertiesParserTest, StopsAtTheFirstErrorWithItsLine) {
  // Lines count from 1 and name the place where parsing stopped. The boolean message quotes the
  // value in upper case because it is folded before it is compared, while integers and doubles are
  // quoted as written. An invalid UTF-8 byte ends the input, so it shows up as an unexpected end
  // of file.
  struct Case {
    const char* name;
    std::string document;
    std::wstring error;
  } cases[] = {
      {"boolean", "<Properties>\n<Boolean id=\"b\">maybe</Boolean>\n</Properties>",
       L"Invalid Boolean Value: 'MAYBE' on Line 2"},
      {"integer", "<Properties>\n<Integer id=\"i\">1.5</Integer>\n</Properties>",
       L"Invalid Integer Value: '1.5' on Line 2"},
      {"double", "<Properties>\n\n<Double id=\"d\">1e5</Double>\n</Properties>",
       L"Invalid Double Value: '1e5' on Line 3"},
      {"element in a string", "<Properties><String id=\"a\">x<b/></String></Properties>",
       L"Unexpected Section: 'b' on Line 1"},
      {"top-level element", "<Other/>", L"Invalid Section 'Other' on Line 1"},
      {"top-level text", "hello<Properties/>", L"Element Not Expected 'hello' on Line 1"},
      {"unknown element", "<Properties>\n<Float id=\"f\">1</Float></Properties>", L"Invalid Section 'Float' on Line 2"},
      {"text in properties", "<Properties>stray</Properties>", L"Element Not Expected 'stray' on Line 1"},
      {"element in an array", "<Properties><StringArray><Integer/></StringArray></Properties>",
       L"Invalid Section 'Integer' on Line 1"},
      {"text in an array", "<Properties><StringArray>t<String/></StringArray></Properties>",
       L"Element Not Expected 't' on Line 1"},
      {"mismatched end", "<Properties>\n<String id=\"a\">x</Strin>\n</Properties>",
       L"End 'Strin' Doesn't Match Start 'String' on Line 2"},
      {"unterminated tag", "<Properties>\n<String id=\"a\"", L"Unexpected End of File on Line 2"},
      {"bad UTF-8 cuts the text", "<Properties><String id=\"a\">ab\xFF</String></Properties>",
       L"Unexpected End of File on Line 1"},
  };
  for (const auto& c : cases) {
    PropertyTables tables;
    const Outcome outcome = Parse(c.document, tables);
    EXPECT_FALSE(outcome.parsed) << c.name;
    EXPECT_EQ(outcome.error, c.error) << c.name;
  }
}

TEST(PropertiesParserTest, KeepsTheValuesStoredBeforeAnError) {
  PropertyTables tables;
  const Outcome outcome = Parse(
      "<Properties><Integer id=\"first\">1</Integer><Integer id=\"second\">two</Integer>"
      "<Integer id=\"third\">3</Integer></Properties>",
      tables);
  EXPECT_FALSE(outcome.parsed);
  // Nothing is rolled back: "first" stays, "second" fails and stores nothing, and "third" is never
  // reached.
  EXPECT_EQ(tables.integers, (std::map<std::string, std::int32_t>{{"first", 1}}));
}

}  // namespace
