#pragma once

#include <tinyxml.h>

#include <string>
#include <vector>

namespace Svgprep {

// The rule for text in drawings: every text names its font family, every family named is
// installed as such (fontconfig would not substitute another), and the face has a glyph for
// every character it is given, so that no character is drawn from a fallback face.
// Answers one line per broken rule, naming the family.
std::vector<std::string> CheckFonts(const TiXmlDocument& document);

}  // namespace Svgprep
