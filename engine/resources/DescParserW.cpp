/*
 * Splits each statement of a script into a tree of words and lists, passes it to RunCommand, and
 * turns parameters into strings, numbers and lists for the commands. ReadScriptFile feeds
 * RunStatement one statement at a time, and the subclass's commands call back into the Get...Param
 * methods. Those look names up in defines_, so a name has to be defined before the statement that
 * uses it. Failure travels up as a false return.
 */
#include "engine/resources/DescParserW.h"

#include <algorithm>
#include <memory>

#include "engine/base/NumberText.h"
#include "engine/base/TextConversion.h"
#include "engine/resources/DescScriptReader.h"
#include "lib/files/PakFileRef.h"

namespace Lumo {

namespace {

// Separators in a row make no empty element: `a, b` and `a b` both give two words.
bool IsSeparator(wchar_t character) {
  return character == L' ' || character == L'\t' || character == L'\n' || character == L',';
}

bool IsQuote(wchar_t character) { return character == L'\'' || character == L'"'; }

// The cast is unchecked, so a caller must have looked at isList first.
const SingleDataElementW& AsWord(const DataElement& element) { return static_cast<const SingleDataElementW&>(element); }

const ListDataElement& AsList(const DataElement& element) { return static_cast<const ListDataElement&>(element); }

// The levels of lists in an element: 0 for a word.
int NestingOf(const DataElement& element) {
  if (!element.isList) return 0;
  int deepest = 0;
  for (const auto& item : AsList(element).items) deepest = std::max(deepest, NestingOf(*item));
  return deepest + 1;
}

}  // namespace

DescParserW::DescParserW() = default;

DescParserW::~DescParserW() = default;

bool DescParserW::ReadScriptFile(const std::string& path) {
  statementLine_ = 0;
  errorText_.clear();
  const PakFileRef file = OpenPakFile(path, "rb");
  if (!file) return false;

  DescScriptReader reader(*file, (options_ & kSemicolonEndsStatement) != 0);
  bool failed = false;
  while (!reader.AtEnd()) {
    // ReadStatement appends to the text and takes the line number from the first character added,
    // so the text has to be empty on each pass. Both members stay filled while the statement runs,
    // because an error report may quote them.
    reader.ReadStatement(statementText_, statementLine_);
    if (!statementText_.empty() && !RunStatement(statementText_)) {
      failed = true;
      break;
    }
    statementText_.clear();
  }
  statementText_.clear();
  statementLine_ = 0;
  return !failed;
}

bool DescParserW::RunStatement(const std::wstring& statement) {
  ListDataElement elements;
  size_t position = 0;
  if (!SplitTokens(statement, elements, false, position)) return false;
  if (elements.items.empty()) return true;
  if (elements.items.front()->isList) return ReportError(L"Missing Command");
  return RunCommand(elements);
}

bool DescParserW::SplitTokens(const std::wstring& text, ListDataElement& list, bool nested, size_t& position) {
  return SplitTokensAt(text, list, nested ? 1 : 0, position);
}

// Works through the text one character at a time; a "(" recurses, and the shared position lets the
// caller go on just behind the matching ")". For `a (b c) d` the outer list gets the word a, a
// list of two words, and the word d.
bool DescParserW::SplitTokensAt(const std::wstring& text, ListDataElement& list, int depth, size_t& position) {
  const bool nested = depth > 0;
  bool inSingleQuotes = false;
  bool inDoubleQuotes = false;
  bool escapeNext = false;
  // The word being built, or null when the next character starts a new one. The list owns it on
  // the heap, so the pointer survives growth of the vector.
  SingleDataElementW* word = nullptr;
  const auto append = [&](wchar_t character) {
    if (!word) {
      auto fresh = std::make_unique<SingleDataElementW>();
      word = fresh.get();
      list.items.push_back(std::move(fresh));
    }
    word->text += character;
  };

  while (position < text.size()) {
    const wchar_t character = text[position++];
    if (escapeNext) {
      escapeNext = false;
      append(character);
      continue;
    }
    // Quote characters stay in the word, because later steps tell a quoted word from a name by its
    // first character.
    if (character == L'\'' && !inDoubleQuotes) {
      inSingleQuotes = !inSingleQuotes;
      append(character);
      continue;
    }
    if (character == L'"' && !inSingleQuotes) {
      inDoubleQuotes = !inDoubleQuotes;
      append(character);
      continue;
    }
    if (character == L'\\') {
      escapeNext = true;
      continue;
    }
    if (inSingleQuotes || inDoubleQuotes) {
      append(character);
      continue;
    }
    if (character == L')') {
      if (nested) return true;
      return ReportError(L"Unexpected List End");
    }
    if (character == L'(') {
      // A list has to be set apart from a word before it: `a (b)` is accepted, `a(b)` is not.
      if (word) return ReportError(L"Unexpected List Start");
      // Each level is one call deeper; a damaged file of thousands of "(" must not exhaust
      // the stack here nor in the recursive copies and deletions of the elements.
      if (depth >= kMaxListNesting) return ReportError(L"List Nested Too Deeply");
      auto inner = std::make_unique<ListDataElement>();
      ListDataElement& filled = *inner;
      list.items.push_back(std::move(inner));
      if (!SplitTokensAt(text, filled, depth + 1, position)) return false;
      word = nullptr;
      continue;
    }
    if (IsSeparator(character)) {
      word = nullptr;
      continue;
    }
    append(character);
  }

  if (inSingleQuotes) return ReportError(L"Unterminated Single Quotes");
  if (inDoubleQuotes) return ReportError(L"Unterminated Double Quotes");
  // Only the innermost open list reports; the outer calls just pass its false on.
  if (nested) return ReportError(L"Unterminated List");
  return true;
}

bool DescParserW::ReportError(const std::wstring& text) {
  errorText_ = text;
  return false;
}

// The result points into defines_ and is valid until the name is defined again or undefined.
const DataElement* DescParserW::FindDefine(const std::wstring& name) const {
  const auto found = defines_.find(UpperCaseCopyW(name));
  return found == defines_.end() ? nullptr : found->second.get();
}

void DescParserW::Define(const std::wstring& name, std::unique_ptr<DataElement> value) {
  defines_[UpperCaseCopyW(name)] = std::move(value);
}

void DescParserW::Undefine(const std::wstring& name) { defines_.erase(UpperCaseCopyW(name)); }

bool DescParserW::StartsLiteral(const std::wstring& word) {
  if (word.empty()) return false;
  const wchar_t first = word.front();
  return (first >= L'0' && first <= L'9') || first == L'-' || first == L'+' || IsQuote(first);
}

// For `'a''b'` the opening quote goes, the second of the middle pair stays and the closing one
// goes, which leaves `a'b`.
std::wstring DescParserW::Unquote(const std::wstring& word) {
  if (word.empty() || !IsQuote(word.front())) return word;
  const wchar_t quote = word.front();
  std::wstring result;
  result.reserve(word.size());
  bool previousWasQuote = false;
  for (const wchar_t character : word) {
    const bool isQuote = character == quote;
    // The first quote of every run goes; the rest of the run stays.
    if (!isQuote || previousWasQuote) result += character;
    previousWasQuote = isQuote;
  }
  return result;
}

std::wstring DescParserW::ElementToText(const DataElement& element) {
  if (!element.isList) return AsWord(element).text;
  std::wstring text = L"(";
  const auto& items = AsList(element).items;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += L", ";
    text += ElementToText(*items[i]);
  }
  return text + L")";
}

bool DescParserW::DereferenceList(const ListDataElement& source, ListDataElement& destination) {
  return DereferenceListAt(source, destination, 1);
}

// Clears the destination before reading the source, so the two must be different lists. The
// outermost list has depth 1, so a defined list may bring at most 63 levels of its own there: 1 +
// 63 is 64, which still passes.
bool DescParserW::DereferenceListAt(const ListDataElement& source, ListDataElement& destination, int depth) {
  destination.items.clear();
  for (const auto& item : source.items) {
    if (item->isList) {
      auto inner = std::make_unique<ListDataElement>();
      if (!DereferenceListAt(AsList(*item), *inner, depth + 1)) return false;
      destination.items.push_back(std::move(inner));
      continue;
    }
    const std::wstring& word = AsWord(*item).text;
    if (word.empty()) continue;
    if (IsQuote(word.front())) {
      // The quotes are gone from here on, so a list that went through this once must not go
      // through it again: its text would be looked up as a name.
      destination.items.push_back(std::make_unique<SingleDataElementW>(Unquote(word)));
    } else if (StartsLiteral(word)) {
      destination.items.push_back(item->Clone());
    } else if (const DataElement* defined = FindDefine(word)) {
      // A list defined in terms of itself, again and again, would nest one level deeper
      // with each definition.
      if (depth + NestingOf(*defined) > kMaxListNesting) return ReportError(L"List Nested Too Deeply");
      destination.items.push_back(defined->Clone());
    } else {
      return ReportError(L"Unable to Dereference \"" + word + L"\"");
    }
  }
  return true;
}

bool DescParserW::GetListParam(const DataElement& element, ListDataElement& destination) {
  if (element.isList) return DereferenceList(AsList(element), destination);
  const DataElement* defined = FindDefine(AsWord(element).text);
  if (!defined || !defined->isList) return false;
  // Copied without another pass, which would look up its unquoted words as names.
  destination = AsList(*defined);
  return true;
}

bool DescParserW::GetStringParam(const DataElement& element, std::wstring& text) {
  text.clear();
  if (element.isList) return false;
  const std::wstring& word = AsWord(element).text;
  const DataElement* defined = FindDefine(word);
  if (!defined) {
    text = Unquote(word);
    return true;
  }
  if (defined->isList) return false;
  // A defined word keeps the quotes it was written with, so they come off here.
  text = Unquote(AsWord(*defined).text);
  return true;
}

// A plain word has to name a defined list; it is not taken as a list of one. A list inside the
// list fails and empties the result.
bool DescParserW::GetStringListParam(const DataElement& element, std::vector<std::wstring>& texts) {
  texts.clear();
  ListDataElement dereferenced;
  const ListDataElement* list = nullptr;
  if (element.isList) {
    if (!DereferenceList(AsList(element), dereferenced)) return false;
    list = &dereferenced;
  } else {
    const std::wstring& word = AsWord(element).text;
    const DataElement* defined = FindDefine(word);
    if (!defined) return ReportError(L"Unable to Dereference \"" + word + L"\"");
    if (!defined->isList) return false;
    list = &AsList(*defined);
  }
  for (const auto& item : list->items) {
    if (item->isList) {
      texts.clear();
      return false;
    }
    texts.push_back(AsWord(*item).text);
  }
  return true;
}

// After a failure `values` may hold the numbers ahead of the bad one, so it counts only when the
// result is true.
bool DescParserW::GetIntListParam(const DataElement& element, std::vector<int>& values) {
  values.clear();
  std::vector<std::wstring> texts;
  if (!GetStringListParam(element, texts)) return false;
  for (const std::wstring& text : texts) {
    int value = 0;
    if (!ParseIntegerW(text, value)) return false;
    values.push_back(value);
  }
  return true;
}

bool DescParserW::GetDoubleListParam(const DataElement& element, std::vector<double>& values) {
  values.clear();
  std::vector<std::wstring> texts;
  if (!GetStringListParam(element, texts)) return false;
  for (const std::wstring& text : texts) {
    double value = 0.0;
    if (!ParseDoubleW(text, value)) return false;
    values.push_back(value);
  }
  return true;
}

}  // namespace Lumo
