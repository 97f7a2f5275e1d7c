/*
 * Drives the pull parser from strings and from files and compares its tokens as short lines of
 * text. A test sets a source, pulls tokens until PullElement returns false and only then asks
 * HasFailed, because the end of the document and an error both stop the loop. Describe turns a
 * token into a line, and ReadAll collects these lines. The string tests pin down the dialect,
 * which differs from standard XML in several places; the file tests add encodings, damaged input
 * and random bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/base/XMLParser.h"

namespace fs = std::filesystem;

namespace {

using namespace Lumo;

// One line per token: "<name a=1>@section", "</name>@section", "'text'@section",
// "?target|rest@section".
std::wstring Describe(const XMLToken& token) {
  std::wstring line;
  switch (token.type) {
    case XMLTokenType::StartTag:
      line = L"<" + token.value;
      // Attributes appear in the order in which the token's container yields them; a name without
      // a value shows as "b=".
      for (const auto& [name, value] : token.attributes) line += L" " + name + L"=" + value;
      line += L">";
      break;
    case XMLTokenType::EndTag:
      line = L"</" + token.value + L">";
      break;
    case XMLTokenType::Text:
      line = L"'" + token.value + L"'";
      break;
    case XMLTokenType::Instruction:
      line = L"?" + token.value + L"|" + token.instruction;
      break;
    default:
      // No expected list contains this mark, so a token of another type makes the comparison fail.
      line = L"!";
      break;
  }
  // The section is the path of open elements joined by slashes. A start tag shows the path before
  // it is entered, an end tag the path that still includes it: T inside P and S starts at "P/S"
  // and ends at "P/S/T".
  return line + L"@" + token.section;
}

std::vector<std::wstring> ReadAll(XMLParser& parser) {
  std::vector<std::wstring> lines;
  // One token is reused for the whole document, so a value or attribute that PullElement failed to
  // clear would show up in a later line.
  XMLToken token;
  while (parser.PullElement(token)) lines.push_back(Describe(token));
  return lines;
}

std::vector<std::wstring> TokensOf(const std::wstring& document) {
  XMLParser parser;
  parser.SetStringSource(document);
  std::vector<std::wstring> lines = ReadAll(parser);
  // Does not end the test, so the caller still compares the tokens read up to the failure.
  EXPECT_FALSE(parser.HasFailed()) << parser.ErrorMessage();
  return lines;
}

using Lines = std::vector<std::wstring>;

TEST(XMLParserTest, ReadsTheDialectsTokens) {
  // A self-closing element yields a start and an end token, so callers need no special case for
  // it. A slash right before the closing bracket has this effect even inside quotes, which turns
  // the value "p/q/" into "p/q". An entity runs from the ampersand to the next semicolon, and an
  // unknown one becomes a plain ampersand: "a & b; c" loses " b;" and reads "a & c". Without a
  // following semicolon the ampersand stays as text.
  struct Case {
    const char* name;
    std::wstring document;
    Lines tokens;
  } cases[] = {
      {"attribute, entity, end", L"<a b=\"1\">x &amp; y</a>", {L"<a b=1>@", L"'x & y'@a", L"</a>@a"}},
      {"self-closing after the name", L"<a/><b/>", {L"<a>@", L"</a>@a", L"<b>@", L"</b>@b"}},
      {"self-closing after a space", L"<r><a /></r>", {L"<r>@", L"<a>@r", L"</a>@r/a", L"</r>@r"}},
      {"slash ending the last value", L"<a b=\"p/q/\">", {L"<a b=p/q>@", L"</a>@a"}},
      {"apostrophes are kept", L"<a b='x'></a>", {L"<a b='x'>@", L"</a>@a"}},
      {"equals in quotes dropped", L"<a b=\"x=y\"></a>", {L"<a b=xy>@", L"</a>@a"}},
      {"name without value", L"<a b c = \"1\"></a>", {L"<a b= c=1>@", L"</a>@a"}},
      {"white space collapses",
       L"<a>  x \n\t y  </a><b> \n </b>",
       {L"<a>@", L"'x y'@a", L"</a>@a", L"<b>@", L"</b>@b"}},
      {"quotes in text", L"<a>say \"hi <b>\" there</a>", {L"<a>@", L"'say \"hi <b>\" there'@a", L"</a>@a"}},
      {"declaration", L"<?xml version=\"1.0\"?><a/>", {L"?xml| version=\"1.0\"@", L"<a>@", L"</a>@a"}},
      {"comment dropped", L"<!-- a <note> --><a>x<!-- y -->z</a>", {L"<a>@", L"'x'@a", L"'z'@a", L"</a>@a"}},
      {"comment without a space", L"<!--note-->", {L"<!--note-->@"}},
      {"entities",
       L"<a>&copy;|a & b; c|&lt;&gt;&quot;&apos;&nbsp;&cr;|a & b</a>",
       {L"<a>@", L"'&|a & c|<>\"' \n|a & b'@a", L"</a>@a"}},
      // Characters whose low byte is white space (U+0420, U+010A) or a control (U+0100).
      {"cyrillic, czech, cjk",
       L"<a n=\"\u0420\u0435\">\u0420 \u0423\u0440\u0430 \u010D\u010A\u0100 \u4E0D\u8981</a>",
       {L"<a n=\u0420\u0435>@", L"'\u0420 \u0423\u0440\u0430 \u010D\u010A\u0100 \u4E0D\u8981'@a", L"</a>@a"}},
      {"nested sections",
       L"<P><S id=\"a\"><T>v</T></S></P>",
       {L"<P>@", L"<S id=a>@P", L"<T>@P/S", L"'v'@P/S/T", L"</T>@P/S/T", L"</S>@P/S", L"</P>@P"}},
      {"empty", L"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(TokensOf(c.document), c.tokens) << c.name;
}

TEST(XMLParserTest, StopsAtTheFirstErrorWithItsLine) {
  struct Case {
    std::wstring document;
    std::wstring error;
    int line;
  } cases[] = {
      {L"<a", L"Unexpected End of File", 1}, {L"<a>\n<b c=\"unclosed>\n</b></a>", L"Unexpected End of File", 3},
      {L"</a>", L"Unexpected End", 1},       {L"<a>\n\n</b>", L"End 'b' Doesn't Match Start 'a'", 3},
      {L"<a <b>", L"Unexpected '<'", 1},     {L"<a>x > y</a>", L"Unexpected '>'", 1},
      {L"\n>", L"Unexpected '>'", 2},        {L"<a>\x01</a>", L"Illegal Character", 1},
  };
  for (const auto& c : cases) {
    XMLParser parser;
    parser.SetStringSource(c.document);
    // The tokens are dropped; pulling them is what brings the parser to its error.
    ReadAll(parser);
    EXPECT_TRUE(parser.HasFailed()) << c.document;
    EXPECT_EQ(parser.ErrorMessage(), c.error) << c.document;
    EXPECT_EQ(parser.LineNumber(), c.line) << c.document;
  }
}

TEST(XMLParserTest, DecodesEntitiesUpToTheNextSemicolon) {
  // Decoding makes one pass: the doubly escaped ampersand loses one level and is not decoded
  // again. The unknown "&x;" shrinks to "&".
  EXPECT_EQ(XMLDecodeEntities(L"&lt;b&gt; &amp;amp; &x;"), L"<b> &amp; &");
  EXPECT_EQ(XMLDecodeEntities(L"a & b"), L"a & b");
}

class XMLFileTest : public ::testing::Test {
 protected:
  // Binary mode keeps the bytes as given, so line ends and encoding marks reach the parser
  // unchanged. The stream is a temporary that closes at the end of its statement, before the path
  // is returned. Each call replaces the same file.
  std::string Write(const std::string& bytes) {
    const fs::path path = folder_ / "doc.xml";
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  // Parses the bytes as a file; the lines, with "error: <text>" added after a failure.
  Lines Parse(const std::string& bytes) {
    XMLParser parser;
    EXPECT_TRUE(parser.OpenDocument(Write(bytes)));
    Lines lines = ReadAll(parser);
    // Placed last, so a comparison also shows which tokens came through before the failure.
    if (parser.HasFailed()) lines.push_back(L"error: " + parser.ErrorMessage());
    return lines;
  }
  // Writes each 16-bit unit as two bytes in the chosen order. The leading U+FEFF thus becomes FF
  // FE or FE FF, the mark by which the parser tells the two apart.
  static std::string Utf16(const std::u16string& text, bool bigEndian) {
    std::string bytes;
    for (char16_t unit : text) {
      const char low = static_cast<char>(unit & 0xFF);
      const char high = static_cast<char>(unit >> 8);
      bytes += bigEndian ? high : low;
      bytes += bigEndian ? low : high;
    }
    return bytes;
  }

  TempFolder temp_;
  // Reads temp_ while the fixture is being built, so the two members must keep this order.
  const fs::path folder_ = temp_.Path();
};

TEST_F(XMLFileTest, ReadsEachEncoding) {
  // Without a mark a byte is a character.
  EXPECT_EQ(Parse("<a>caf\xE9</a>"), (Lines{L"<a>@", L"'caf\u00E9'@a", L"</a>@a"}));
  // UTF-8 with its mark, which yields no character.
  EXPECT_EQ(Parse("\xEF\xBB\xBF<a>\xD0\xA0 \xE4\xB8\x8D</a>"), (Lines{L"<a>@", L"'\u0420 \u4E0D'@a", L"</a>@a"}));
  // UTF-16 with CR LF line ends: U+010D and U+4E0D hold a 0x0D byte that must survive.
  const std::u16string text = u"\uFEFF<a>\r\n\u010D \u4E0D\r\n</a>";
  // The line breaks next to the text vanish with the other outer white space, so both byte orders
  // must give the same lines.
  const Lines expected{L"<a>@", L"'\u010D \u4E0D'@a", L"</a>@a"};
  EXPECT_EQ(Parse(Utf16(text, false)), expected);
  EXPECT_EQ(Parse(Utf16(text, true)), expected);
  // A character above U+FFFF has no 16-bit form, from UTF-8 or from a surrogate pair.
  EXPECT_EQ(Parse("\xEF\xBB\xBF<a>\xF0\x9F\x98\x80</a>"), (Lines{L"<a>@", L"'\uFFFD'@a", L"</a>@a"}));
  // The pair takes two units but must give one replacement, not two.
  EXPECT_EQ(Parse(Utf16(u"\uFEFF<a>\U0001F600</a>", false)), (Lines{L"<a>@", L"'\uFFFD'@a", L"</a>@a"}));
}

TEST_F(XMLFileTest, EndsBadFilesWithTheirErrorText) {
  const std::string utf16 = Utf16(u"\uFEFF<a>x</a>", false);
  EXPECT_EQ(Parse(utf16 + "!"), (Lines{L"<a>@", L"'x'@a", L"</a>@a"}));  // an odd last byte is no unit
  // Swaps the final bracket's two bytes for one stray byte, so the end tag never closes.
  EXPECT_EQ(Parse(utf16.substr(0, utf16.size() - 2) + "!"),
            (Lines{L"<a>@", L"'x'@a", L"error: Unexpected End of File"}));
  // The same kind of bad byte is an illegal character between elements, but inside an unfinished
  // tag, as in the next check, it counts as the end of the file.
  EXPECT_EQ(Parse("\xEF\xBB\xBF<a></a>\xFF"), (Lines{L"<a>@", L"</a>@a", L"error: Illegal Character"}));
  EXPECT_EQ(Parse("\xEF\xBB\xBF<a b\xC3(>"), (Lines{L"error: Unexpected End of File"}));
  EXPECT_EQ(Parse("<a>\n<b"), (Lines{L"<a>@", L"error: Unexpected End of File"}));
}

TEST_F(XMLFileTest, ReportsAFileItCannotOpen) {
  XMLParser parser;
  const std::string path = (folder_ / "missing.xml").string();
  EXPECT_FALSE(parser.OpenDocument(path));
  EXPECT_TRUE(parser.HasFailed());
  // The path is widened byte by byte, as the message is wide text.
  EXPECT_EQ(parser.ErrorMessage(), L"Unable to open file " + std::wstring(path.begin(), path.end()));
  // No line has been read yet, so the number is still 0 and not 1.
  EXPECT_EQ(parser.LineNumber(), 0);
}

TEST_F(XMLFileTest, RandomBytesEndInAKnownErrorOrTheEnd) {
  const std::set<std::wstring> known{L"Unexpected End of File", L"Illegal Character", L"Unexpected '<'",
                                     L"Unexpected '>'", L"Unexpected End"};
  const std::string prefixes[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
  // The fixed seed makes each run use the same bytes, so a failing round can be repeated.
  std::mt19937 random(20240611);
  for (int round = 0; round < 40; ++round) {
    // Cycles through no mark, UTF-8 and the two UTF-16 byte orders, ten rounds each.
    std::string bytes = prefixes[round % 4];
    const int length = 1 + static_cast<int>(random() % 4096);
    for (int i = 0; i < length; ++i) bytes += static_cast<char>(random() & 0xFF);

    XMLParser parser;
    ASSERT_TRUE(parser.OpenDocument(Write(bytes)));
    XMLToken token;
    // Allows at most one token per random byte, so a parser that stops advancing fails the test
    // instead of looping forever.
    int tokens = 0;
    while (parser.PullElement(token)) ASSERT_LT(++tokens, length + 1) << round;
    if (parser.HasFailed()) {
      const std::wstring error = parser.ErrorMessage();
      // This message contains the two tag names, which are random here, so it is recognized by its
      // beginning and not looked up in the set.
      const bool mismatch = error.rfind(L"End '", 0) == 0;
      EXPECT_TRUE(known.count(error) || mismatch) << round;
    }
  }
}

}  // namespace
