/*
 * Walks the table's used files, finds their tweak uses with a small line-by-line lexer and stores
 * the values parsed from the arguments in the sites. Reparse drives the pass and compares
 * modification times; ReparseFile reads one file and moves a cursor through its sites in counter
 * order as it meets uses; the ParseTweak functions are tried in turn on the argument text. The
 * lexer's state outlives a line, so block comments, continued strings and continued line comments
 * keep their meaning across line breaks.
 */
#include "engine/base/TweakableReparser.h"

#include <memory>
#include <utility>

#include "engine/base/FileFacts.h"
#include "engine/base/FormatText.h"
#include "engine/base/NumberText.h"
#include "engine/base/Tweakable.h"
#include "engine/base/TweakableFileTable.h"
#include "platform/Desktop.h"
#include "platform/Folders.h"
#include "platform/PlainFile.h"

namespace Lumo {

namespace {

constexpr int kLongestLine = 8192;
constexpr const char* kErrorCaption = "MODVAL ERROR";

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// "M(" or "M1(" to "M9(" with no letter before the "M", and something before it on the line.
bool IsTweakUse(const std::string& line, std::size_t open) {
  // In "LUMO_M(12)" the "(" is at index 6, the "M" at 5 and the "_" at 4, so it counts; in
  // "FORM(12)" a letter precedes the "M", so it does not.
  if (open >= 2 && line[open - 1] == 'M' && !IsLetter(line[open - 2])) return true;
  return open >= 3 && line[open - 1] >= '1' && line[open - 1] <= '9' && line[open - 2] == 'M' &&
         !IsLetter(line[open - 3]);
}

// Where a source file named as the compiler named it is found: the compiler ran in the build
// folder, so a relative name is taken from there.
std::string SourceLocation(const std::string& file) {
  if (!file.empty() && file[0] == '/') return file;
  return std::string(LUMO_BUILD_FOLDER) + "/" + file;
}

// The argument up to the ")" that must close it; false when there is none.
bool ClosedArgument(const std::string& argument, std::string& inside) {
  const std::size_t close = argument.find(')');
  if (close == std::string::npos) return false;
  inside = argument.substr(0, close);
  return true;
}

}  // namespace

TweakableReparser::TweakableReparser(TweakableFileTable& table, std::string programPath)
    : table_(table), programPath_(std::move(programPath)) {}

bool TweakableReparser::Fail(const std::string& text) {
  Platform::ShowMessageBox(text, kErrorCaption, Platform::kMbIconError);
  return false;
}

bool TweakableReparser::Reparse() {
  // The program's time is read at the first call, not in the constructor; later calls compare with
  // the newest time seen so far.
  if (!started_) {
    started_ = true;
    referenceTime_ = GetFileModifiedTime(programPath_);
  }
  bool changed = false;
  std::string parsed;
  for (auto& [path, entry] : table_.Files()) {
    if (!entry.used) continue;
    const std::int32_t modified = GetFileModifiedTime(SourceLocation(path));
    // With the reference at 100 and files at 120 and 110, the reference ends at 120 and the call
    // reports a change; a second call with the same times ends in the warning.
    if (modified > referenceTime_) {
      referenceTime_ = modified;
      changed = true;
    }
    if (!parsed.empty()) parsed += "\r\n  ";
    parsed += path;
    if (!ReparseFile(path, entry.sites)) return false;
  }
  if (changed) return true;
  Platform::ShowMessageBox(
      "WARNING: No file changes detected.  Files parsed: \r\n  " + (parsed.empty() ? std::string("none") : parsed),
      "MODVAL WARNING!", Platform::kMbIconWarning);
  return false;
}

bool TweakableReparser::ReparseFile(const std::string& path, std::map<int, TweakSite*>& sites) {
  const std::unique_ptr<Platform::PlainFile> file = Platform::PlainFile::Open(SourceLocation(path), "rt");
  if (!file) {
    Platform::ShowMessageBox("ERROR: Unable to open " + path + " for reparsing.", "MODVAL ERROR!",
                             Platform::kMbIconError);
    return false;
  }
  const auto error = [&](const char* format, int line) { return Fail(FormatText(format, path.c_str(), line)); };

  enum class State { kCode, kString, kBlockComment, kLineComment };
  State state = State::kCode;
  auto cursor = sites.begin();
  int lineNumber = 0;
  char buffer[kLongestLine];
  while (file->ReadLine(buffer, kLongestLine)) {
    ++lineNumber;
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    const bool endsWithBackslash = !line.empty() && line.back() == '\\';
    if (state == State::kLineComment) {
      if (!endsWithBackslash) state = State::kCode;
      continue;
    }
    bool stringContinues = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const char c = line[i];
      const char next = i + 1 < line.size() ? line[i + 1] : '\0';
      if (state == State::kString) {
        if (c == '\\') {
          // Only a backslash that ends the line carries the string over to the next one. The extra
          // step skips the escaped character, so an escaped quote does not close the string.
          stringContinues = i + 1 == line.size();
          ++i;
        } else if (c == '"') {
          state = State::kCode;
        }
      } else if (state == State::kBlockComment) {
        if (c == '*' && next == '/') {
          state = State::kCode;
          ++i;
        }
      } else if (c == '"') {
        state = State::kString;
      } else if (c == '/' && next == '*') {
        state = State::kBlockComment;
        ++i;
      } else if (c == '/' && next == '/') {
        if (endsWithBackslash) state = State::kLineComment;
        break;
      } else if (c == '(' && IsTweakUse(line, i)) {
        while (cursor != sites.end() && cursor->second->line < lineNumber) ++cursor;
        if (cursor == sites.end() || cursor->second->line != lineNumber) continue;
        TweakSite& site = *cursor->second;
        ++cursor;
        // The index stays at the "(", so the loop scans the argument too and a string literal in
        // it passes through the string state.
        const std::string argument = line.substr(i + 1);
        // Parsed into a fresh value, so an argument that does not parse leaves the site's earlier
        // value in place. The first grammar that accepts wins and the other fields keep their
        // defaults: "12)" sets only the integer.
        TweakableValue value;
        if (!ParseTweakString(argument, value.textValue) && !ParseTweakInt(argument, value.intValue) &&
            !ParseTweakDouble(argument, value.doubleValue)) {
          return error("ERROR in %s on line %d.  Parsing Error.", lineNumber);
        }
        if (!site.registered) RegisterTweakable(site);
        value.hasValue = true;
        site.value = std::move(value);
      }
    }
    if (state == State::kString && !stringContinues)
      return error("ERROR in %s on line %d: Error parsing quotes", lineNumber);
  }
  switch (state) {
    case State::kString:
      return error("ERROR in %s on line %d: Error parsing quotes", lineNumber);
    case State::kBlockComment:
      return error("ERROR in %s on line %d: Error parsing c comment", lineNumber);
    case State::kLineComment:
      return error("ERROR in %s on line %d: Error parsing c++ comment", lineNumber);
    case State::kCode:
      break;
  }
  return true;
}

bool TweakableReparser::ParseTweakString(const std::string& argument, std::string& value) {
  value.clear();
  if (argument.empty() || argument[0] != '"') return false;
  std::string text;
  for (std::size_t i = 1; i < argument.size(); ++i) {
    const char c = argument[i];
    if (c == '"') {
      // Whatever follows the closing quote (blanks, the parenthesis) is not looked at.
      value = std::move(text);
      return true;
    }
    if (c != '\\') {
      text += c;
      continue;
    }
    // Steps to the escaped character; a backslash at the end of the text has none, and an escape
    // not listed below is refused as well. The output stays empty in both cases.
    if (++i == argument.size()) return false;
    switch (argument[i]) {
      case '"':
        text += '"';
        break;
      case '\\':
        text += '\\';
        break;
      case 'n':
        text += '\n';
        break;
      case 't':
        text += '\t';
        break;
      default:
        return false;
    }
  }
  return false;
}

bool TweakableReparser::ParseTweakInt(const std::string& argument, int& value) {
  value = 0;
  std::string inside;
  return ClosedArgument(argument, inside) && ParseInteger(inside, value);
}

bool TweakableReparser::ParseTweakDouble(const std::string& argument, double& value) {
  value = 0.0;
  std::string inside;
  if (!ClosedArgument(argument, inside)) return false;
  // The number reader gets the text without its float suffix: "0.5f" becomes "0.5".
  if (!inside.empty() && inside.back() == 'f') inside.pop_back();
  return ParseDouble(inside, value);
}

bool ReparseTweakables() {
  // Made at the first call and kept, so the reference time carries over from one call to the next.
  static TweakableReparser reparser(TweakableFileTable::Global(), Platform::ExecutablePath());
  return reparser.Reparse();
}

}  // namespace Lumo
