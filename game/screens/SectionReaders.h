#pragma once

#include <string>
#include <string_view>

#include "engine/graphics/IntRect.h"

class IniSection;

namespace Lumo {

class ProblemSink;

// The value readers of the UI files and the style table. With a sink, a value that is there
// but cannot be taken as written is noted; a missing key is never a problem.

// The value, or empty.
std::string SectionString(const IniSection& section, std::string_view key);

// ParseInteger of the value (decimal with an optional minus, or 0x and hexadecimal digits);
// the default for a missing key or anything else.
int SectionInt(const IniSection& section, std::string_view key, int defaultValue, const ProblemSink* sink = nullptr);

// Up to four decimal numbers "x,y,width,height", read in order; a field not read stays 0.
// Positions are kept within -32767..32767 and sizes within 0..32767, so that the sums made
// of them later cannot overflow.
IntRect SectionRect(const IniSection& section, std::string_view key, const ProblemSink* sink = nullptr);

// The bound a position or size read from the data is kept within.
inline constexpr int kDataCoordinateLimit = 32767;

// The value clamped to -limit..limit, noted when it had to be.
int ClampCoordinate(int value, std::string_view key, const ProblemSink* sink);

}  // namespace Lumo
