#pragma once

#include <string_view>

namespace Lumo {

// The debugger output of the original platform: here, standard error.
void SendToDebugger(std::string_view text);

// Formats like FormatTextW, narrows the text (NarrowString) and sends it to the debugger
// output.
void DebugPrintW(const wchar_t* format, ...);

}  // namespace Lumo
