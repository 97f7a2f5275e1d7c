// The description-script parser: statements cut from files, the tokenizer, the
// conversions of parameters and the error texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/resources/DescParserW.h"
#include "engine/resources/FontData.h"
#include "tests/engine/resources/Utf16Bytes.h"
#include "tests/support/FontTestHost.h"

namespace Lumo {
namespace {

// Writes down each statement as its element text and the line it began on.
class RecordingParser : public DescParserW {
 public:
  // The line is noted while the statement runs, because StatementLine is back at 0 once the file
  // has been read. A command named "fail" is recorded first and then refused, which lets a script
  // choose where it stops.
  bool RunCommand(const ListDataElement& statement) override {
    statements.push_back(ElementToText(statement));
    lines.push_back(StatementLine());
    return ElementToText(*statement.items.front()) != L"fail";
  }
  // Passing the text on to the base class keeps ErrorText working, which the tokenizer test
  // compares as well.
  bool ReportError(const std::wstring& text) override {
    errors.push_back(text);
    return DescParserW::ReportError(text);
  }

  std::vector<std::wstring> statements;
  std::vector<int> lines;
  std::vector<std::wstring> errors;
};

using Testing::Utf16Bytes;

TEST(DescParserTest, StatementsAreCutAtSemicolonsWithCommentsAndLeadingBlanksDropped) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::wstring> statements;
    std::vector<int> lines;
  } const cases[] = {
      {"empty file", "", {}, {}},
      {"blank and comment lines only", "\r\n   \r\n# note; not a statement\r\n\t\r\n", {}, {}},
      {"two statements on one line", "a 1; b 2", {L"(a, 1)", L"(b, 2)"}, {1, 1}},
      {"a semicolon in quotes stays", "a ';' \"x;y\" b;", {L"(a, ';', \"x;y\", b)"}, {1}},
      {"lines without a semicolon join", "a 1\r\nb 2\r\n", {L"(a, 1, b, 2)"}, {1}},
      {"a comment line inside a statement", "a (1,\r\n# two\r\n   2);", {L"(a, (1, 2))"}, {1}},
      {"a hash after a word is a word", "x # y", {L"(x, #, y)"}, {1}},
      {"the line counts blank and comment lines",
       "\r\n\r\n# c\r\n  cmd 1;\r\n\r\ncmd2 2",
       {L"(cmd, 1)", L"(cmd2, 2)"},
       {4, 6}},
      {"a backslash in quotes keeps the quote open", "a 'x\\';' b;", {L"(a, 'x';', b)"}, {1}},
      {"a backslash outside quotes is plain", "a x\\;b", {L"(a, x)", L"(b)"}, {1, 1}},
      {"bytes above 127 are Latin-1", "a '\xC9t\xE9';", {L"(a, '\u00C9t\u00E9')"}, {1}},
      {"little-endian UTF-16", Utf16Bytes(u"a '\u0416';\r\nb 1", false), {L"(a, '\u0416')", L"(b, 1)"}, {1, 2}},
      {"big-endian UTF-16", Utf16Bytes(u"a '\u0416'; b", true), {L"(a, '\u0416')", L"(b)"}, {1, 1}},
      {"a UTF-16 unit FFFF ends a statement", Utf16Bytes(u"a 1\uFFFFb 2", false), {L"(a, 1)", L"(b, 2)"}, {1, 1}},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    folder.Write("script.txt", c.file);
    // The recorded lists grow with each statement, so every case needs a parser of its own.
    RecordingParser parser;
    EXPECT_TRUE(parser.ReadScriptFile(folder / "script.txt")) << c.name;
    EXPECT_EQ(parser.statements, c.statements) << c.name;
    EXPECT_EQ(parser.lines, c.lines) << c.name;
    EXPECT_TRUE(parser.errors.empty()) << c.name;
    EXPECT_EQ(parser.StatementLine(), 0) << c.name;
    EXPECT_TRUE(parser.StatementText().empty()) << c.name;
  }
}

TEST(DescParserTest, WithoutTheSemicolonOptionAStatementRunsToTheEndOfTheFile) {
  TempFolder folder;
  folder.Write("script.txt", "a 1; b 2");
  RecordingParser parser;
  // The default is checked before it is cleared. Without the option the semicolon is an ordinary
  // character and stays part of the word "1;".
  EXPECT_EQ(parser.Options(), DescParserW::kSemicolonEndsStatement);
  parser.SetOptions(0);
  EXPECT_TRUE(parser.ReadScriptFile(folder / "script.txt"));
  EXPECT_EQ(parser.statements, std::vector<std::wstring>{L"(a, 1;, b, 2)"});
}

TEST(DescParserTest, TheFirstFailingStatementStopsTheFile) {
  TempFolder folder;
  folder.Write("script.txt", "a 1;\r\nfail 2;\r\nb 3;");
  RecordingParser parser;
  EXPECT_FALSE(parser.ReadScriptFile(folder / "script.txt"));
  // The failing statement is in the list because it was recorded before it returned false; "b 3"
  // was not reached.
  EXPECT_EQ(parser.statements, (std::vector<std::wstring>{L"(a, 1)", L"(fail, 2)"}));
  EXPECT_FALSE(parser.ReadScriptFile(folder / "missing.txt")) << "a missing file";
  EXPECT_TRUE(parser.errors.empty()) << "a missing file reports nothing";
}

TEST(DescParserTest, TheTokenizerSplitsWordsQuotesAndLists) {
  struct Case {
    const char* name;
    const wchar_t* statement;
    const wchar_t* elements;  // null: the statement fails with the error
    const wchar_t* error;
  } const cases[] = {
      {"words", L"cmd a b\tc", L"(cmd, a, b, c)", nullptr},
      {"a comma separates", L"cmd a,b", L"(cmd, a, b)", nullptr},
      {"a comma in quotes does not", L"cmd 'a,b'", L"(cmd, 'a,b')", nullptr},
      {"nested lists", L"cmd (a (b c)) d", L"(cmd, (a, (b, c)), d)", nullptr},
      {"a list then a letter", L"cmd (x)y", L"(cmd, (x), y)", nullptr},
      {"a quoted part joins its neighbours", L"cmd 'a b'c", L"(cmd, 'a b'c)", nullptr},
      {"a quote of the other kind inside", L"cmd \"it's\"", L"(cmd, \"it's\")", nullptr},
      {"a backslash before a separator", L"cmd a\\ b", L"(cmd, a b)", nullptr},
      {"a backslash before a parenthesis", L"cmd a\\(b\\)", L"(cmd, a(b))", nullptr},
      {"a backslash before a quote", L"cmd \\'x", L"(cmd, 'x)", nullptr},
      {"a word followed by a list", L"cmd a(b)", nullptr, L"Unexpected List Start"},
      {"a list end outside a list", L"cmd a)", nullptr, L"Unexpected List End"},
      {"an open single quote", L"cmd 'x", nullptr, L"Unterminated Single Quotes"},
      {"an open double quote", L"cmd \"x", nullptr, L"Unterminated Double Quotes"},
      {"an open list", L"cmd (a (b)", nullptr, L"Unterminated List"},
      {"a list in place of the command", L"(a) b", nullptr, L"Missing Command"},
  };
  for (const Case& c : cases) {
    RecordingParser parser;
    const bool ran = parser.RunStatement(c.statement);
    if (c.elements) {
      EXPECT_TRUE(ran) << c.name;
      EXPECT_EQ(parser.statements, std::vector<std::wstring>{c.elements}) << c.name;
      EXPECT_TRUE(parser.errors.empty()) << c.name;
    } else {
      EXPECT_FALSE(ran) << c.name;
      // Tokenizing fails before RunCommand is called, so a broken statement is not run in part.
      EXPECT_TRUE(parser.statements.empty()) << c.name;
      EXPECT_EQ(parser.errors, std::vector<std::wstring>{c.error}) << c.name;
      EXPECT_EQ(parser.ErrorText(), c.error) << c.name;
    }
  }
  RecordingParser parser;
  // Blanks alone count as success without a call to RunCommand, which reads the first element and
  // would find none.
  EXPECT_TRUE(parser.RunStatement(L" \t"));
  EXPECT_TRUE(parser.statements.empty()) << "an empty statement runs nothing";
}

// Each "(" is one level of recursion in the tokenizer and in every copy of the statement: up
// to 64 levels are read, one more is an error of its own.
TEST(DescParserTest, ListsNestAtMost64Deep) {
  // 64 and 65 sit on either side of the limit. The statement's own element list is not counted as
  // a level. At 10000 the parser has to stop at the limit instead of recursing through the whole
  // input.
  struct Case {
    int depth;
    bool runs;
  } const cases[] = {{1, true}, {64, true}, {65, false}, {10000, false}};
  for (const Case& c : cases) {
    const std::wstring lists =
        std::wstring(static_cast<size_t>(c.depth), L'(') + L"x" + std::wstring(static_cast<size_t>(c.depth), L')');
    RecordingParser parser;
    EXPECT_EQ(parser.RunStatement(L"cmd " + lists), c.runs) << c.depth;
    if (c.runs) {
      EXPECT_EQ(parser.statements, std::vector<std::wstring>{L"(cmd, " + lists + L")"}) << c.depth;
    } else {
      EXPECT_EQ(parser.errors, std::vector<std::wstring>{L"List Nested Too Deeply"}) << c.depth;
    }
  }
}

TEST(DescParserTest, LiteralsAndUnquoting) {
  // The first character decides: a digit, a sign or a quote is enough, even where the rest is no
  // number, as in "9x" or "-a".
  for (const wchar_t* literal : {L"0", L"9x", L"-a", L"+1", L"'q'", L"\"q\""}) {
    EXPECT_TRUE(DescParserW::StartsLiteral(literal)) << literal;
  }
  for (const wchar_t* name : {L"", L"a1", L"_x", L".5", L"#"}) EXPECT_FALSE(DescParserW::StartsLiteral(name)) << name;

  // The opening character decides which quote is removed, and a word that starts with something
  // else is left alone, as x'y' shows. A run of that quote loses one: a single quote disappears,
  // two give one and three give two. That is why '' becomes ' and the three quotes after hi leave
  // two.
  struct Case {
    const wchar_t* word;
    const wchar_t* text;
  } const cases[] = {
      {L"plain", L"plain"}, {L"'abc'", L"abc"}, {L"'it''s'", L"it's"}, {L"\"a\"b", L"ab"},
      {L"'a\"b'", L"a\"b"}, {L"''", L"'"},      {L"x'y'", L"x'y'"},    {L"\"say \"\"hi\"\"\"", L"say \"hi\"\""},
  };
  for (const Case& c : cases) EXPECT_EQ(DescParserW::Unquote(c.word), c.text) << c.word;
}

// The first element of a statement's tokens.
std::unique_ptr<DataElement> Element(const std::wstring& text) {
  RecordingParser splitter;
  ListDataElement list;
  size_t position = 0;
  EXPECT_TRUE(splitter.SplitTokens(text, list, false, position)) << text;
  // Ownership of the first token moves to the caller, and further tokens are dropped with the
  // list. The text must therefore hold at least one token.
  return std::move(list.items.front());
}

class ConversionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Pair uses Two, and Words and Alias use Pair, so a lookup has to resolve names inside values.
    // The tests also ask for these names in other letter cases.
    folder_.Write("defines", R"(Define Two 2;
Define Pair (1, Two);
Define Name 'quoted text';
Define Words ('a b', 'c', -3, Pair);
Define Alias Pair;
)");
    ASSERT_TRUE(data_.LoadFromFile(&host_, folder_ / "defines"));
    ASSERT_TRUE(data_.Initialised());
    // Later checks count errors from index 0, so loading must not leave one behind.
    ASSERT_TRUE(host_.errors.empty());
  }

  std::wstring Dereferenced(const std::wstring& text) {
    ListDataElement list;
    // The cast is unchecked, so the text must be a list in parentheses. The temporary element
    // lives until the call returns.
    if (!data_.DereferenceList(static_cast<const ListDataElement&>(*Element(text)), list)) return L"failed";
    return DescParserW::ElementToText(list);
  }

  std::wstring ErrorOf(size_t index) const {
    const std::wstring& message = host_.errors.at(index);
    // A message has a first line ahead of the error text, which is cut off here together with the
    // line break.
    return message.substr(message.find(L"\r\n") + 2);
  }

  // Members are destroyed in reverse order, so the host and the folder outlive the data that was
  // loaded with them.
  TempFolder folder_;
  Testing::FontTestHost host_;
  FontData data_;
};

TEST_F(ConversionTest, ListsAreDereferencedWithNamesReplacedByTheirValues) {
  // Quotes are removed and literals stay as written. A list around a name keeps its own level, so
  // (pair) becomes ((1, 2)).
  EXPECT_EQ(Dereferenced(L"('x y', \"z\", 5, -1, two, (pair))"), L"(x y, z, 5, -1, 2, ((1, 2)))");
  EXPECT_EQ(Dereferenced(L"(Words)"), L"((a b, c, -3, (1, 2)))");
  EXPECT_EQ(Dereferenced(L"(1, nothing)"), L"failed");
  ASSERT_EQ(host_.errors.size(), 1u);
  EXPECT_EQ(ErrorOf(0), L"Unable to Dereference \"nothing\"");
  EXPECT_EQ(DescParserW::ElementToText(*data_.FindDefine(L"ALIAS")), L"(1, 2)") << "a name defined as a list";
}

TEST_F(ConversionTest, StringListAndNumberParameters) {
  std::wstring text;
  EXPECT_TRUE(data_.GetStringParam(*Element(L"'a''b'"), text));
  EXPECT_EQ(text, L"a'b");
  EXPECT_TRUE(data_.GetStringParam(*Element(L"name"), text));
  EXPECT_EQ(text, L"quoted text") << "a name of a word gives the word unquoted";
  EXPECT_TRUE(data_.GetStringParam(*Element(L"unknown"), text));
  EXPECT_EQ(text, L"unknown") << "a word that names nothing is taken as it is";
  EXPECT_FALSE(data_.GetStringParam(*Element(L"pair"), text)) << "a name of a list";
  EXPECT_FALSE(data_.GetStringParam(*Element(L"(a)"), text)) << "a list";

  ListDataElement list;
  EXPECT_TRUE(data_.GetListParam(*Element(L"PAIR"), list));
  EXPECT_EQ(DescParserW::ElementToText(list), L"(1, 2)");
  EXPECT_FALSE(data_.GetListParam(*Element(L"two"), list)) << "a name of a word";
  EXPECT_FALSE(data_.GetListParam(*Element(L"none"), list)) << "a name of nothing";

  std::vector<std::wstring> texts;
  EXPECT_TRUE(data_.GetStringListParam(*Element(L"('x', two)"), texts));
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"x", L"2"}));
  EXPECT_FALSE(data_.GetStringListParam(*Element(L"words"), texts)) << "an item that is a list";
  // Neither the "x" and "2" of the call before nor the items of Words that precede the list may
  // remain after a failure.
  EXPECT_TRUE(texts.empty());
  EXPECT_FALSE(data_.GetStringListParam(*Element(L"two"), texts)) << "a name of a word";

  std::vector<int> ints;
  EXPECT_TRUE(data_.GetIntListParam(*Element(L"(1, -2, 0x1F, two)"), ints));
  EXPECT_EQ(ints, (std::vector<int>{1, -2, 31, 2}));
  // StartsLiteral accepts "+1" as a literal, but the conversion to a number takes a minus sign and
  // no plus.
  EXPECT_FALSE(data_.GetIntListParam(*Element(L"(1, +2)"), ints)) << "a plus sign";
  EXPECT_FALSE(data_.GetIntListParam(*Element(L"(1.5)"), ints));
  std::vector<double> doubles;
  EXPECT_TRUE(data_.GetDoubleListParam(*Element(L"(0.5, -1, 2.25)"), doubles));
  EXPECT_EQ(doubles, (std::vector<double>{0.5, -1.0, 2.25}));
  EXPECT_FALSE(data_.GetDoubleListParam(*Element(L"(1e3)"), doubles)) << "no exponent";

  // The failures so far, such as a list where a word was wanted or "none" in GetListParam, were
  // silent. An unknown name given to GetStringListParam is reported to the host, so this check has
  // to come before that call.
  EXPECT_TRUE(host_.errors.empty());
  EXPECT_FALSE(data_.GetStringListParam(*Element(L"missing"), texts));
  ASSERT_EQ(host_.errors.size(), 1u);
  EXPECT_EQ(ErrorOf(0), L"Unable to Dereference \"missing\"");
}

}  // namespace
}  // namespace Lumo
