/*
 * Pulls tokens from an XML reader and stores the typed values of a Properties element in tables
 * that the caller owns. The method for each kind of element consumes tokens up to and including
 * its own end tag, so the enclosing loop can take the next end tag it meets as its own. The first
 * error is recorded once, and a false result then travels up through the callers to end the parse.
 * That error state is not cleared between buffers, so a parser that has failed keeps returning
 * false.
 */
#include "engine/base/PropertiesParser.h"

#include "engine/base/Buffer.h"
#include "engine/base/FormatText.h"
#include "engine/base/NumberText.h"
#include "engine/base/TextConversion.h"

namespace Lumo {
namespace {

// Gives the empty string for a missing id, and also for one holding a character above 0xFF, which
// NarrowString refuses.
std::string IdOf(const XMLToken& token) {
  const auto found = token.attributes.find(L"id");
  return found == token.attributes.end() ? std::string() : NarrowString(found->second);
}

// The label brings the opening quote and this adds the closing one: "Invalid Section '" and "Foo"
// make "Invalid Section 'Foo'".
std::wstring Quoted(const wchar_t* label, const std::wstring& text) { return label + text + L"'"; }

}  // namespace

PropertiesParser::PropertiesParser(PropertyTables& tables) : tables_(tables) {}

PropertiesParser::~PropertiesParser() = default;

bool PropertiesParser::ParseBuffer(const Buffer& buffer) {
  reader_ = std::make_unique<XMLParser>();
  reader_->SetStringSource(buffer.DecodeUtf8ToWide());
  return ParseDocument();
}

// Always returns false, so callers can fail and return in one statement. Only the first error is
// kept, since later ones are often just its consequences.
bool PropertiesParser::Fail(const std::wstring& text) {
  if (failed_) return false;
  failed_ = true;
  errorText_ = text;
  if (reader_ && reader_->LineNumber() > 0) errorText_ += FormatTextW(L" on Line %d", reader_->LineNumber());
  return false;
}

bool PropertiesParser::ParseDocument() {
  XMLToken token;
  while (reader_->PullElement(token)) {
    if (token.type == XMLTokenType::StartTag) {
      if (token.value != L"Properties") {
        Fail(Quoted(L"Invalid Section '", token.value));
        break;
      }
      // False means that an error is already recorded or that the tokens ran out inside the body;
      // the check after the loop covers the second case.
      if (!ReadPropertiesBody()) break;
    } else if (token.type == XMLTokenType::Text) {
      Fail(Quoted(L"Element Not Expected '", token.value));
      break;
    }
  }
  // Has to come before the reset: both the message and the line number are taken from the reader.
  // It changes nothing if an error was recorded earlier.
  if (reader_->HasFailed()) Fail(reader_->ErrorMessage());
  reader_.reset();
  return !failed_;
}

bool PropertiesParser::ReadPropertiesBody() {
  XMLToken token;
  while (reader_->PullElement(token)) {
    if (token.type == XMLTokenType::StartTag) {
      const std::string id = IdOf(token);
      if (token.value == L"String") {
        std::wstring text;
        if (!ReadElementText(text)) return false;
        tables_.strings[id] = text;
      } else if (token.value == L"StringArray") {
        std::vector<std::string> list;
        if (!ReadStringArray(list)) return false;
        // emplace leaves an existing list alone, so the first array of an id wins; an assignment
        // would let the last one win, as it does for the other kinds.
        tables_.stringArrays.emplace(id, std::move(list));
      } else if (token.value == L"Boolean") {
        if (!ReadBoolean(id)) return false;
      } else if (token.value == L"Integer") {
        // T is deduced from both the parse function and the table, so their value types have to be
        // identical.
        if (!ReadNumber(id, ParseIntegerW, tables_.integers, L"Invalid Integer Value: '")) return false;
      } else if (token.value == L"Double") {
        if (!ReadNumber(id, ParseDoubleW, tables_.doubles, L"Invalid Double Value: '")) return false;
      } else {
        return Fail(Quoted(L"Invalid Section '", token.value));
      }
    } else if (token.type == XMLTokenType::Text) {
      return Fail(Quoted(L"Element Not Expected '", token.value));
    } else if (token.type == XMLTokenType::EndTag) {
      return true;
    }
  }
  // The tokens ended before the closing tag. No error is recorded here, because ParseDocument asks
  // the reader for its own.
  return false;
}

bool PropertiesParser::ReadElementText(std::wstring& text) {
  // An element without any text therefore yields an empty string and not the caller's old content.
  text.clear();
  XMLToken token;
  while (reader_->PullElement(token)) {
    if (token.type == XMLTokenType::StartTag) return Fail(Quoted(L"Unexpected Section: '", token.value));
    if (token.type == XMLTokenType::Text) text = token.value;  // the last text wins
    if (token.type == XMLTokenType::EndTag) return true;
  }
  return false;
}

bool PropertiesParser::ReadStringArray(std::vector<std::string>& list) {
  list.clear();
  XMLToken token;
  while (reader_->PullElement(token)) {
    if (token.type == XMLTokenType::StartTag) {
      if (token.value != L"String") return Fail(Quoted(L"Invalid Section '", token.value));
      std::wstring text;
      if (!ReadElementText(text)) return false;
      // A text with a character above 0xFF becomes an empty entry, so the later strings keep their
      // positions.
      list.push_back(NarrowString(text));
    } else if (token.type == XMLTokenType::Text) {
      return Fail(Quoted(L"Element Not Expected '", token.value));
    } else if (token.type == XMLTokenType::EndTag) {
      return true;
    }
  }
  return false;
}

bool PropertiesParser::ReadBoolean(const std::string& id) {
  std::wstring text;
  if (!ReadElementText(text)) return false;
  // Lets the words match in any letter case. The error below quotes this converted text, so
  // "maybe" is reported as 'MAYBE'.
  text = UpperCaseCopyW(text);
  if (text == L"1" || text == L"YES" || text == L"ON" || text == L"TRUE") {
    tables_.booleans[id] = true;
  } else if (text == L"0" || text == L"NO" || text == L"OFF" || text == L"FALSE") {
    tables_.booleans[id] = false;
  } else {
    return Fail(Quoted(L"Invalid Boolean Value: '", text));
  }
  return true;
}

template <typename T>
bool PropertiesParser::ReadNumber(const std::string& id, bool (*parse)(std::wstring_view, T&),
                                  std::map<std::string, T>& table, const wchar_t* errorLabel) {
  std::wstring text;
  if (!ReadElementText(text)) return false;
  T value;
  // An empty element fails here, as both parse functions reject empty text. They also set `value`
  // before anything else, so it needs no initial value.
  if (!parse(text, value)) return Fail(Quoted(errorLabel, text));
  table[id] = value;
  return true;
}

}  // namespace Lumo
