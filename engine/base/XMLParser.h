#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/XMLToken.h"

namespace Lumo {

struct PakFileHandle;

// The engine's pull reader for its own XML dialect: start tags with attributes, end
// tags, texts and processing instructions, with the path of open elements. No DTDs, no
// CDATA, no numeric character references, seven named entities. Files are read through
// the archive-aware file functions as bytes, UTF-8 (with a mark) or UTF-16 (either byte
// order, with a mark). Characters are 16-bit values; one above U+FFFF becomes U+FFFD.
//
// Use: OpenDocument or SetStringSource, then PullElement until it returns false, then
// HasFailed and ErrorMessage (callers add " on Line " and LineNumber themselves).
class XMLParser {
 public:
  XMLParser();
  virtual ~XMLParser();
  XMLParser(const XMLParser&) = delete;
  XMLParser& operator=(const XMLParser&) = delete;

  // False, with "Unable to open file <path>" and line 0, when the file cannot be opened.
  bool OpenDocument(const std::string& path);
  void SetStringSource(const std::wstring& text);
  void ResetState();

  // Fills the next token; false at the end of the input or after an error.
  bool PullElement(XMLToken& token);

  std::wstring ErrorMessage() const { return errorText_; }
  std::string SourceFileName() const { return fileName_; }
  int LineNumber() const { return lineNumber_; }
  bool HasFailed() const { return failed_; }

 private:
  enum class Encoding { Bytes, Utf8, Utf16 };
  enum class Supply { Character, End, Error };
  struct FileCloser {
    void operator()(PakFileHandle* handle) const;
  };

  Supply NextChar(char16_t& character);
  Supply ReadByteChar(char16_t& character);
  Supply ReadUtf8Char(char16_t& character);
  Supply ReadUtf16Char(char16_t& character);
  bool ReadUtf16Unit(char16_t& unit);
  void PushBack(std::u16string_view text);
  bool Fail(const std::wstring& text);

  std::string fileName_;
  std::wstring errorText_;
  int lineNumber_ = 0;
  std::unique_ptr<PakFileHandle, FileCloser> file_;
  bool failed_ = false;
  std::vector<char16_t> pushedBack_;  // the next character is taken from the end
  std::wstring section_;
  Encoding encoding_ = Encoding::Utf8;
  bool startOfInput_ = false;
  bool byteSwap_ = false;
};

// The text with &lt; &amp; &gt; &quot; &apos; &nbsp; (a plain space) and &cr; (a line
// feed) replaced; any other name between "&" and the next ";" becomes "&".
std::wstring XMLDecodeEntities(const std::wstring& text);

}  // namespace Lumo
