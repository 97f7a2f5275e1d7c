#pragma once

#include <cstdint>
#include <string>

namespace Lumo {

// In screensaver mode there is nobody to read a message box: each message becomes a line
// of "ScrError.txt" in the current folder, with the local time and the tick. The first
// line of a run replaces the file; later ones are appended.
class ScreensaverLog {
 public:
  // Nothing happens when the file cannot be opened.
  void Append(const std::string& text, std::uint32_t tick);

 private:
  bool firstLine_ = true;
};

}  // namespace Lumo
