/*
 * Decodes the file one character at a time and gathers statements, dropping comments, line indents
 * and carriage returns. The constructor settles the encoding from the first two bytes, and
 * ReadStatement then draws on NextCharacter until a statement or the file ends. File position,
 * line count and end flag carry over between calls, so statements come in file order until AtEnd.
 */
#include "engine/resources/DescScriptReader.h"

#include <cstdio>

#include "lib/files/ArchiveFiles.h"

namespace Lumo {

namespace {

// A unit of this value ends a statement in a UTF-16 script, as the end of the file does.
constexpr wchar_t kUtf16StatementEnd = 0xFFFF;

}  // namespace

DescScriptReader::DescScriptReader(PakFileHandle& file, bool semicolonEndsStatement)
    : file_(file), semicolonEndsStatement_(semicolonEndsStatement) {
  unsigned char mark[2] = {0, 0};
  const size_t read = PakFileRead(mark, 1, 2, &file_);
  if (read == 2 && mark[0] == 0xFF && mark[1] == 0xFE) {
    encoding_ = Encoding::Utf16LittleEndian;
  } else if (read == 2 && mark[0] == 0xFE && mark[1] == 0xFF) {
    encoding_ = Encoding::Utf16BigEndian;
  } else {
    // Without a mark the bytes just read are already text and have to be read again.
    PakFileSeek(&file_, 0, SEEK_SET);
  }
}

bool DescScriptReader::NextCharacter(wchar_t& character) {
  if (encoding_ == Encoding::Bytes) {
    const int byte = PakFileGetChar(&file_);
    if (byte < 0) {
      atEnd_ = true;
      return false;
    }
    character = static_cast<wchar_t>(byte);
    return true;
  }
  unsigned char unit[2];
  if (PakFileRead(unit, 1, 2, &file_) != 2) {
    atEnd_ = true;
    return false;
  }
  const unsigned low = encoding_ == Encoding::Utf16LittleEndian ? unit[0] : unit[1];
  const unsigned high = encoding_ == Encoding::Utf16LittleEndian ? unit[1] : unit[0];
  character = static_cast<wchar_t>(high << 8 | low);
  // Ends the statement without setting atEnd_, so the next call reads on behind this unit.
  return character != kUtf16StatementEnd;
}

void DescScriptReader::ReadStatement(std::wstring& text, int& line) {
  // True at first, so a `#` after a semicolon on the same line also starts a comment.
  bool atLineStart = true;
  bool inComment = false;
  bool inSingleQuotes = false;
  bool inDoubleQuotes = false;
  bool escapePending = false;
  const auto append = [&](wchar_t character) {
    if (text.empty()) line = lineFeeds_ + 1;
    text += character;
  };

  wchar_t character = 0;
  while (NextCharacter(character)) {
    if (character == L'\r') continue;
    // Counted before anything is skipped, so comment and blank lines still move the line number.
    if (character == L'\n') ++lineFeeds_;
    if (atLineStart) {
      if (character == L' ' || character == L'\t' || character == L'\n') continue;
      atLineStart = false;
      if (character == L'#') {
        inComment = true;
        continue;
      }
    }
    if (character == L'\n') {
      atLineStart = true;
      if (inComment) {
        inComment = false;
        continue;
      }
    } else if (inComment) {
      continue;
    }
    if (escapePending) {
      escapePending = false;
      // The backslash is kept for the tokenizer, which removes it.
      append(L'\\');
      append(character);
      continue;
    }
    const bool quoted = inSingleQuotes || inDoubleQuotes;
    // Outside quotes a backslash is an ordinary character here, so a semicolon after it can still
    // end the statement.
    if (character == L'\\' && quoted) {
      escapePending = true;
      continue;
    }
    if (character == L'\'' && !inDoubleQuotes) inSingleQuotes = !inSingleQuotes;
    if (character == L'"' && !inSingleQuotes) inDoubleQuotes = !inDoubleQuotes;
    if (character == L';' && !quoted && semicolonEndsStatement_) return;
    append(character);
  }
}

}  // namespace Lumo
