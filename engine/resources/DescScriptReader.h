#pragma once

#include <string>

namespace Lumo {

struct PakFileHandle;

// Cuts a description script into statements. The file is UTF-16 when it starts with a
// byte-order mark (either order), otherwise 8-bit text with every byte one character.
// A statement runs to the next semicolon outside quotes (when semicolons end statements)
// or to the end of the file; lines lose their leading blanks and tabs, lines whose first
// other character is "#" are comments, carriage returns are dropped, and inside quotes a
// backslash keeps the next character from ending the statement or closing the quote.
class DescScriptReader {
 public:
  DescScriptReader(PakFileHandle& file, bool semicolonEndsStatement);

  // Appends the next statement's text to `text` (which the caller has emptied) and sets
  // `line` to the 1-based line of its first character when it has one.
  void ReadStatement(std::wstring& text, int& line);
  bool AtEnd() const { return atEnd_; }

 private:
  enum class Encoding { Bytes, Utf16LittleEndian, Utf16BigEndian };

  // The next character; false at the end of the file or of a statement (UTF-16 0xFFFF).
  bool NextCharacter(wchar_t& character);

  PakFileHandle& file_;
  bool semicolonEndsStatement_;
  Encoding encoding_ = Encoding::Bytes;
  bool atEnd_ = false;
  int lineFeeds_ = 0;
};

}  // namespace Lumo
