#pragma once

#include <string>
#include <string_view>

class IniFile_t;
class IniSection;

// Read-only lookups in an ini document. The document's own Section() adds a missing
// section, which would change the places of the others; these never change the document.

// The section of that name (ASCII case ignored), or an empty section when it is missing.
const IniSection& FindIniSection(IniFile_t& file, std::string_view name);
int IniSectionKeyCount(const IniSection& section);
// The key's value, or the empty text when the key is missing.
std::string IniText(const IniSection& section, std::string_view key);
