#pragma once

#include <string>
#include <string_view>

namespace Lumo {

// Names for the "SSSS:OOOOOOOO" addresses (section, offset, hexadecimal) of a crash report,
// from a linker map file: its symbol lines (" 0001:00000100       _Foo ...") and the line
// records of its "Line numbers" blocks. Each address that a symbol of the same section
// covers becomes the symbol's name, "+0x" and the distance when it is not the symbol's own
// address, and the source file and line when a line record of that section covers it; any
// other address stays as it is.
std::string EnrichWithMapText(std::string_view report, std::string_view mapText);

// The same with the first "*.map" file of the current folder; the report as it is without one.
std::string EnrichWithMapFile(std::string_view report);

}  // namespace Lumo
