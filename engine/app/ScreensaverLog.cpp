/*
 * Writes messages to a text file, opening and closing it for every line.
 */
#include "engine/app/ScreensaverLog.h"

#include "engine/base/FormatText.h"
#include "platform/Clock.h"
#include "platform/PlainFile.h"

namespace Lumo {

void ScreensaverLog::Append(const std::string& text, std::uint32_t tick) {
  const auto log = Platform::PlainFile::Open("ScrError.txt", firstLine_ ? "w" : "a");
  if (!log) return;
  // Cleared only after a successful open, so a failed first attempt still leaves the next one to
  // replace the file.
  firstLine_ = false;
  const std::tm local = Platform::LocalTimeNow();
  const std::string line =
      FormatText("%s %02d:%02d:%02d %u\n", text.c_str(), local.tm_hour, local.tm_min, local.tm_sec, tick);
  log->Write(line.data(), 1, line.size());
}

}  // namespace Lumo
