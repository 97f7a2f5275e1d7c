/*
 * Turns a file or a string into XML tokens, one for each PullElement call. NextChar is the single
 * supply of characters: it takes pushed-back ones first, then decodes the file by the encoding
 * OpenDocument found. PullElement runs a state machine over them, with AddOrdinary and
 * ClosesItself sorting a start tag's characters into name and attributes. Pushing text back lets
 * one token end where the next begins and gives a self-closing tag its end tag. The path of open
 * elements lives in the parser between calls, so tokens must be pulled in order from one source.
 */
#include "engine/base/XMLParser.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "engine/base/TextConversion.h"
#include "lib/files/ArchiveFiles.h"

namespace Lumo {
namespace {

constexpr char16_t kReplacementCharacter = 0xFFFD;
constexpr char16_t kByteOrderMark = 0xFEFF;
// What the byte order mark looks like when its two bytes are read in the wrong order.
constexpr char16_t kSwappedByteOrderMark = 0xFFFE;

constexpr std::pair<std::wstring_view, wchar_t> kEntities[] = {
    {L"lt", L'<'}, {L"amp", L'&'}, {L"gt", L'>'}, {L"quot", L'"'}, {L"apos", L'\''}, {L"nbsp", L' '}, {L"cr", L'\n'},
};

// The per-token state of PullElement beside the token itself.
struct TagState {
  // White space was seen but not yet acted on: the next ordinary character turns it into one space
  // in a text, or into a boundary between the parts of a start tag.
  bool pendingSpace = false;
  bool inQuotes = false;
  // Tells an empty quoted value from one that has not begun, so that b="" is complete.
  bool valueWasQuoted = false;
  bool inAttributes = false;
  bool inAttributeValue = false;
  std::wstring attributeName;
  std::wstring attributeValue;
  std::wstring committedName;  // the attribute committed by the closing ">", if any
};

bool EndsWith(const std::wstring& text, std::wstring_view tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

void CommitAttribute(XMLToken& token, TagState& tag) {
  token.AddAttribute(XMLDecodeEntities(tag.attributeName), XMLDecodeEntities(tag.attributeValue));
  tag.attributeName.clear();
  tag.attributeValue.clear();
  tag.committedName.clear();
}

// A character with no special meaning where it stands.
void AddOrdinary(XMLToken& token, TagState& tag, wchar_t c) {
  // The first ordinary character outside a tag makes the token a text.
  if (token.type == XMLTokenType::None) token.type = XMLTokenType::Text;
  if (token.type != XMLTokenType::StartTag) {
    if (tag.pendingSpace) {
      token.value += L' ';
      tag.pendingSpace = false;
    }
    token.value += c;
    return;
  }
  // White space ends an attribute only once its value is there, or when a new name follows a name
  // without "=". In <a b = "1" c="2"> the blanks around the first "=" commit nothing; the blank
  // before "c" commits b as "1".
  if (tag.pendingSpace) {
    if (!tag.inAttributes) {
      tag.inAttributes = true;
      tag.inAttributeValue = false;
    } else if ((tag.inAttributeValue && (!tag.attributeValue.empty() || tag.valueWasQuoted)) ||
               (!tag.inAttributeValue && c != L'=')) {
      CommitAttribute(token, tag);
      tag.inAttributeValue = false;
    }
    tag.pendingSpace = false;
  }
  if (!tag.inAttributes) {
    token.value += c;
  } else if (c == L'=') {
    tag.inAttributeValue = true;
    tag.valueWasQuoted = false;
  } else if (tag.inAttributeValue) {
    tag.attributeValue += c;
  } else {
    tag.attributeName += c;
  }
}

// Whether a start tag that has just seen its ">" closes itself; takes the final
// attribute and the "/" off.
bool ClosesItself(XMLToken& token, TagState& tag) {
  // The slash lands in a different place for each spelling: <a /> leaves it as an attribute name,
  // <a b="1"/> at the end of the last value ("1/"), and <a/> at the end of the element name
  // ("a/").
  if (tag.attributeName == L"/") return true;
  if (!tag.attributeName.empty()) {
    const std::wstring name = XMLDecodeEntities(tag.attributeName);
    token.AddAttribute(name, XMLDecodeEntities(tag.attributeValue));
    tag.committedName = name;
    tag.attributeName.clear();
    tag.attributeValue.clear();
  }
  if (!tag.committedName.empty()) {
    std::wstring& value = token.attributes[tag.committedName];
    if (!EndsWith(value, L"/")) return false;
    value = XMLDecodeEntities(value.substr(0, value.size() - 1));
    return true;
  }
  if (!EndsWith(token.value, L"/")) return false;
  token.value.pop_back();
  return true;
}

std::u16string ToUnits(const std::wstring& text) {
  std::u16string units;
  units.reserve(text.size());
  // Keeps the one-unit-per-character rule for strings too: a value beyond 16 bits becomes the
  // replacement character.
  for (wchar_t c : text) units += (c >= 0 && c <= 0xFFFF) ? static_cast<char16_t>(c) : kReplacementCharacter;
  return units;
}

}  // namespace

void XMLParser::FileCloser::operator()(PakFileHandle* handle) const { PakFileClose(handle); }

XMLParser::XMLParser() = default;

XMLParser::~XMLParser() = default;

bool XMLParser::OpenDocument(const std::string& path) {
  // The old input goes first, so after a failed open there is nothing left to read from it.
  file_.reset();
  pushedBack_.clear();
  // Binary mode: a text-mode read would drop 0x0D bytes that are halves of UTF-16
  // characters (U+010D, U+4E0D ...). Carriage returns reach the reader as white space.
  PakFileHandle* handle = PakFileOpen(path.c_str(), "rb");
  if (!handle) {
    lineNumber_ = 0;
    Fail(L"Unable to open file " + WidenString(path));
    return false;
  }
  file_.reset(handle);
  PakFileSeek(handle, 0, SEEK_END);
  const long size = PakFileTell(handle);
  PakFileSeek(handle, 0, SEEK_SET);

  encoding_ = Encoding::Bytes;
  if (size >= 2) {
    const int first = PakFileGetChar(handle);
    const int second = PakFileGetChar(handle);
    if ((first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF)) encoding_ = Encoding::Utf16;
    // Put back last byte first, so they are read again in file order. The mark itself stays in the
    // input, and the decoder drops it.
    PakFileUngetChar(second, handle);
    PakFileUngetChar(first, handle);
  }
  if (encoding_ != Encoding::Utf16 && size >= 3) {
    const int first = PakFileGetChar(handle);
    const int second = PakFileGetChar(handle);
    const int third = PakFileGetChar(handle);
    if (first == 0xEF && second == 0xBB && third == 0xBF) encoding_ = Encoding::Utf8;
    PakFileUngetChar(third, handle);
    PakFileUngetChar(second, handle);
    PakFileUngetChar(first, handle);
  }
  fileName_ = path;
  ResetState();
  return true;
}

void XMLParser::SetStringSource(const std::wstring& text) {
  // Resets only the reading state; the input is replaced by the lines after it.
  ResetState();
  file_.reset();
  const std::u16string units = ToUnits(text);
  // Stored in reverse because NextChar takes from the end. The whole string becomes pushed-back
  // text, so no file or encoding is involved.
  pushedBack_.assign(units.rbegin(), units.rend());
}

void XMLParser::ResetState() {
  // The input, its encoding and the pushed-back characters are not touched here, which is why
  // OpenDocument can call this after it has chosen the encoding.
  section_.clear();
  lineNumber_ = 1;
  failed_ = false;
  errorText_.clear();
  startOfInput_ = true;
  byteSwap_ = false;
}

bool XMLParser::Fail(const std::wstring& text) {
  failed_ = true;
  errorText_ = text;
  return false;
}

void XMLParser::PushBack(std::u16string_view text) {
  // Pushed from last to first: "</a>" goes in as ">", "a", "/", "<" and comes out in reading
  // order.
  for (auto it = text.rbegin(); it != text.rend(); ++it) pushedBack_.push_back(*it);
}

XMLParser::Supply XMLParser::NextChar(char16_t& character) {
  if (!pushedBack_.empty()) {
    character = pushedBack_.back();
    pushedBack_.pop_back();
  } else if (file_) {
    Supply supply;
    switch (encoding_) {
      case Encoding::Bytes:
        supply = ReadByteChar(character);
        break;
      case Encoding::Utf8:
        supply = ReadUtf8Char(character);
        break;
      default:
        supply = ReadUtf16Char(character);
        break;
    }
    if (supply != Supply::Character) return supply;
  } else {
    return Supply::End;
  }
  // Counted here for files and strings alike, so the line number is that of the last character
  // taken, not of the token's start.
  if (character == u'\n') ++lineNumber_;
  return Supply::Character;
}

XMLParser::Supply XMLParser::ReadByteChar(char16_t& character) {
  unsigned char byte;
  if (PakFileRead(&byte, 1, 1, file_.get()) != 1) return Supply::End;
  // Each byte becomes the character of the same number, 0 to 255.
  character = byte;
  return Supply::Character;
}

XMLParser::Supply XMLParser::ReadUtf8Char(char16_t& character) {
  for (;;) {
    unsigned char bytes[5];
    if (PakFileRead(bytes, 1, 1, file_.get()) != 1) return Supply::End;
    const int length = Utf8SequenceLength(bytes[0]);
    if (length == 0) return Supply::Error;
    for (int i = 1; i < length; ++i) {
      // A continuation byte must have the form 10xxxxxx; a sequence cut short by the end of the
      // file is an error, not a normal end.
      if (PakFileRead(&bytes[i], 1, 1, file_.get()) != 1 || (bytes[i] & 0xC0) != 0x80) return Supply::Error;
    }
    const unsigned char* cursor = bytes;
    if (DecodeUtf8Char(&cursor, static_cast<std::size_t>(length), &character) == 0) return Supply::Error;
    // The mark is skipped once, at the start; the same character later in the file is passed on.
    if (startOfInput_ && character == kByteOrderMark) {
      startOfInput_ = false;
      continue;
    }
    return Supply::Character;
  }
}

bool XMLParser::ReadUtf16Unit(char16_t& unit) {
  unsigned char bytes[2];
  if (PakFileRead(bytes, 2, 1, file_.get()) != 1) return false;
  // Low byte first unless swapped. A file starting FE FF first gives 0xFFFE, which makes
  // ReadUtf16Char turn swapping on for the units after it.
  unit = byteSwap_ ? static_cast<char16_t>(bytes[0] << 8 | bytes[1]) : static_cast<char16_t>(bytes[1] << 8 | bytes[0]);
  return true;
}

XMLParser::Supply XMLParser::ReadUtf16Char(char16_t& character) {
  char16_t unit;
  if (!ReadUtf16Unit(unit)) return Supply::End;
  if (startOfInput_) {
    startOfInput_ = false;
    if (unit == kByteOrderMark || unit == kSwappedByteOrderMark) {
      byteSwap_ = unit == kSwappedByteOrderMark;
      if (!ReadUtf16Unit(unit)) return Supply::End;
    }
  }
  if (unit < 0xD800 || unit > 0xDFFF) {
    character = unit;
    return Supply::Character;
  }
  char16_t low;
  // A surrogate pair uses up two units but yields one character.
  if (unit <= 0xDBFF && ReadUtf16Unit(low) && low >= 0xDC00 && low <= 0xDFFF) {
    character = kReplacementCharacter;  // a character above U+FFFF has no 16-bit form
    return Supply::Character;
  }
  return Supply::End;
}

bool XMLParser::PullElement(XMLToken& token) {
  for (;;) {
    token = XMLToken();
    // The path before this token takes effect: for <a><b> the token of b has "a", while texts
    // inside b and its end tag have "a/b".
    token.section = section_;
    TagState tag;
    bool finished = false;
    while (!finished) {
      char16_t unit;
      const Supply supply = NextChar(unit);
      if (supply != Supply::Character) {
        if (supply == Supply::Error) Fail(L"Illegal Character");
        // Input that ends between tokens is the normal end and sets no error; inside a token it is
        // a failure.
        if (token.type != XMLTokenType::None) Fail(L"Unexpected End of File");
        return false;
      }
      const wchar_t c = unit;

      if (token.type == XMLTokenType::Comment) {
        token.instruction += c;
        if (c == L'>' && EndsWith(token.instruction, L"-->")) {
          token.instruction.resize(token.instruction.size() - 3);
          finished = true;
        }
        continue;
      }
      if (token.type == XMLTokenType::Instruction) {
        // The target name goes to the value up to the first white space; from there on the rest,
        // blanks included, goes to the instruction. <?a?> has no blank, so the closing "?>" is cut
        // from the value instead.
        std::wstring& part = (token.instruction.empty() && !IsWhiteSpace(c)) ? token.value : token.instruction;
        part += c;
        if (c == L'>' && EndsWith(part, L"?>")) {
          part.resize(part.size() - 2);
          finished = true;
        }
        continue;
      }

      const bool inTag = token.type == XMLTokenType::StartTag || token.type == XMLTokenType::EndTag;
      // Between quotes "<", ">" and white space lose their special meaning. The quote marks
      // themselves are dropped in a tag but kept in a text.
      if (c == L'"') {
        tag.inQuotes = !tag.inQuotes;
        if (!tag.inQuotes) tag.valueWasQuoted = true;
        if (!inTag) AddOrdinary(token, tag, c);
      } else if (tag.inQuotes) {
        AddOrdinary(token, tag, c);
      } else if (c == L'<') {
        if (token.type == XMLTokenType::Text) {
          // The "<" belongs to the next token, so it is put back and the next call starts with it.
          PushBack(u"<");
          finished = true;
        } else if (token.type == XMLTokenType::None) {
          token.type = XMLTokenType::StartTag;
        } else {
          return Fail(L"Unexpected '<'");
        }
      } else if (c == L'>') {
        if (token.type == XMLTokenType::StartTag) {
          tag.valueWasQuoted = false;
          if (ClosesItself(token, tag)) {
            // The caller gets an ordinary end tag next, so <a/> and <a></a> give the same two
            // tokens. ClosesItself has already taken the slash off the name, so the end tag
            // matches the path.
            PushBack(u"</" + ToUnits(token.value) + u">");
            tag.attributeName.clear();
          }
          if (!section_.empty()) section_ += L'/';
          section_ += token.value;
        } else if (token.type == XMLTokenType::EndTag) {
          // The last part of the path is the innermost open element. With "a/b" the slash is at 1,
          // the name compared is "b" and the path becomes "a"; with "a" alone the path becomes
          // empty.
          const std::size_t slash = section_.rfind(L'/');
          if (slash == std::wstring::npos && section_.empty()) return Fail(L"Unexpected End");
          const std::size_t start = slash == std::wstring::npos ? 0 : slash + 1;
          const std::wstring open = section_.substr(start);
          if (open != token.value) {
            return Fail(L"End '" + token.value + L"' Doesn't Match Start '" + open + L"'");
          }
          section_.erase(slash == std::wstring::npos ? 0 : slash);
        } else {
          return Fail(L"Unexpected '>'");
        }
        finished = true;
      } else if (c == L'/' && token.type == XMLTokenType::StartTag && token.value.empty()) {
        token.type = XMLTokenType::EndTag;
      } else if (c == L'?' && token.type == XMLTokenType::StartTag && token.value.empty()) {
        token.type = XMLTokenType::Instruction;
      } else if (IsWhiteSpace(static_cast<char32_t>(c))) {
        // White space before a token's first character is dropped, and a trailing run is never
        // written because no ordinary character follows it: "  a   b  " becomes "a b".
        if (!token.value.empty()) tag.pendingSpace = true;
        if (token.type == XMLTokenType::StartTag && token.value == L"!--") token.type = XMLTokenType::Comment;
      } else if (c <= 0x20) {
        return Fail(L"Illegal Character");
      } else {
        AddOrdinary(token, tag, c);
      }
    }
    // Decoded only after the token is complete, so "&lt;" in a text cannot open a tag.
    token.value = XMLDecodeEntities(token.value);
    // A comment is discarded and the outer loop reads on with a fresh token.
    if (token.type != XMLTokenType::Comment) return true;
  }
}

std::wstring XMLDecodeEntities(const std::wstring& text) {
  std::wstring decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] != L'&') {
      decoded += text[i++];
      continue;
    }
    const std::size_t end = text.find(L';', i + 1);
    // Without a ";" further on, the "&" is kept as plain text.
    if (end == std::wstring::npos) {
      decoded += text[i++];
      continue;
    }
    const std::wstring_view name = std::wstring_view(text).substr(i + 1, end - i - 1);
    wchar_t replacement = L'&';
    for (const auto& [entity, character] : kEntities) {
      if (name == entity) replacement = character;
    }
    decoded += replacement;
    // Goes on behind the ";" and does not look at the replacement again: one pass turns "&amp;lt;"
    // into "&lt;", not into "<".
    i = end + 1;
  }
  return decoded;
}

}  // namespace Lumo
