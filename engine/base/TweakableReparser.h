#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Lumo {

class TweakSite;
class TweakableFileTable;

// Re-reads the source files of the used tweak sites and gives each site the value its
// macro's argument now holds. A use is an "M(" or "M1(" to "M9(" whose "M" does not follow a
// letter, outside comments and string literals; it takes the file's next site on its line.
// Problems are reported in message boxes ("MODVAL ERROR!", "MODVAL ERROR",
// "MODVAL WARNING!").
class TweakableReparser {
 public:
  // The program file's modification time is the first reference: a source file changed
  // later than it (or than the last change seen) counts as changed.
  TweakableReparser(TweakableFileTable& table, std::string programPath);

  // True when a re-read file changed since the last check; false after a message box. The
  // values are re-read either way, up to the first error.
  bool Reparse();

  // The argument grammars, reading from the character after the "(".
  static bool ParseTweakString(const std::string& argument, std::string& value);
  static bool ParseTweakInt(const std::string& argument, int& value);
  static bool ParseTweakDouble(const std::string& argument, double& value);

 private:
  // Re-reads one file; false after an error box.
  bool ReparseFile(const std::string& path, std::map<int, TweakSite*>& sites);
  static bool Fail(const std::string& text);

  TweakableFileTable& table_;
  std::string programPath_;
  bool started_ = false;
  std::int32_t referenceTime_ = 0;
};

// Alt+R: re-reads the program's own tweak sites.
bool ReparseTweakables();

}  // namespace Lumo
