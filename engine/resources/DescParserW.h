#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/DataElement.h"

namespace Lumo {

// Reads description scripts: statements of a command word and parameters (words, numbers,
// quoted strings, parenthesised lists that may nest). Each statement is split into a list
// of elements and handed to the subclass's RunCommand; the parser knows no command itself.
// Scripts may define names ("Define" and other commands of the subclass) that later
// statements use in place of values; names compare without regard to ASCII case.
//
// Errors are reported through ReportError with the texts "Unexpected List End",
// "Unexpected List Start", "Unterminated Single Quotes", "Unterminated Double Quotes",
// "Unterminated List", "List Nested Too Deeply", "Missing Command" and
// "Unable to Dereference \"<name>\"".
class DescParserW {
 public:
  // Options bit: a semicolon outside quotes ends a statement.
  static constexpr int kSemicolonEndsStatement = 1;
  // Lists may nest this deep in a statement or a defined value; a deeper "(" or a defined
  // list that would reach deeper is an error.
  static constexpr int kMaxListNesting = 64;

  DescParserW();
  DescParserW(const DescParserW&) = delete;
  DescParserW& operator=(const DescParserW&) = delete;
  virtual ~DescParserW();

  // Reads and runs the whole file (through the archive-aware file functions). False when
  // it cannot be opened (nothing is reported) or a statement failed; the first failing
  // statement stops the file.
  bool ReadScriptFile(const std::string& path);
  // Splits one statement and runs it. An empty statement runs nothing and succeeds.
  bool RunStatement(const std::wstring& statement);
  // The tokenizer: appends the elements of `text` from `position` to `list`. A nested call
  // fills a list opened by "(" and returns at its ")"; the position is shared with it.
  bool SplitTokens(const std::wstring& text, ListDataElement& list, bool nested, size_t& position);

  // Stores the text as the error text; always false, so callers can return it.
  virtual bool ReportError(const std::wstring& text);
  // The element defined under the name, or null.
  virtual const DataElement* FindDefine(const std::wstring& name) const;
  // Runs one statement: item 0 is the command word. False stops the script.
  virtual bool RunCommand(const ListDataElement& statement) = 0;

  // Whether a word is a literal: it starts with a digit, "-", "+" or a quote.
  static bool StartsLiteral(const std::wstring& word);
  // A word starting with a quote loses the first quote character of every run of that
  // quote character; other words come back unchanged.
  static std::wstring Unquote(const std::wstring& word);
  // A word's text, or "(" + the items' texts joined by ", " + ")".
  static std::wstring ElementToText(const DataElement& element);

  // Conversions of one parameter for RunCommand. Quoted words are unquoted, literals kept,
  // and other words inside lists replaced by their defined values.
  bool DereferenceList(const ListDataElement& source, ListDataElement& destination);
  // A list, or a word that names a defined list.
  bool GetListParam(const DataElement& element, ListDataElement& destination);
  // A word, unquoted; a word that names a defined word gives that word unquoted.
  bool GetStringParam(const DataElement& element, std::wstring& text);
  bool GetStringListParam(const DataElement& element, std::vector<std::wstring>& texts);
  bool GetIntListParam(const DataElement& element, std::vector<int>& values);
  bool GetDoubleListParam(const DataElement& element, std::vector<double>& values);

  int Options() const { return options_; }
  void SetOptions(int options) { options_ = options; }
  const std::wstring& ErrorText() const { return errorText_; }
  // The statement being read or run and the line it begins on; 0 and empty outside
  // ReadScriptFile.
  int StatementLine() const { return statementLine_; }
  const std::wstring& StatementText() const { return statementText_; }

 protected:
  // Replaces whatever the (upper-cased) name held.
  void Define(const std::wstring& name, std::unique_ptr<DataElement> value);
  void Undefine(const std::wstring& name);

 private:
  // SplitTokens inside `depth` open lists (0 for a whole statement).
  bool SplitTokensAt(const std::wstring& text, ListDataElement& list, int depth, size_t& position);
  // DereferenceList of a list `depth` levels deep.
  bool DereferenceListAt(const ListDataElement& source, ListDataElement& destination, int depth);

  int options_ = kSemicolonEndsStatement;
  std::wstring errorText_;
  int statementLine_ = 0;
  std::wstring statementText_;
  std::map<std::wstring, std::unique_ptr<DataElement>> defines_;
};

}  // namespace Lumo
