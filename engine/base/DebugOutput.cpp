/*
 * Writes text to standard error by its length, flushing after each piece; wide messages are
 * formatted first, then narrowed and sent the same way.
 */
#include "engine/base/DebugOutput.h"

#include <cstdarg>
#include <cstdio>

#include "engine/base/FormatText.h"
#include "engine/base/TextConversion.h"

namespace Lumo {

void SendToDebugger(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

void DebugPrintW(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const std::wstring text = FormatTextVW(format, args);
  va_end(args);
  SendToDebugger(NarrowString(text));
}

}  // namespace Lumo
