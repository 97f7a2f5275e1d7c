#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/XMLToken.h"

// Small readers of manifest attribute values.
namespace Lumo::ResourceText {

// The attribute's value, or null when the element has none of that name.
const std::wstring* Attribute(const XMLToken& element, const wchar_t* name);
bool HasAttribute(const XMLToken& element, const wchar_t* name);
// Each character up to U+00FF as that byte, any other as '?': for paths, ids and messages.
std::string Narrow(std::wstring_view text);
// The leading decimal number as the C library's atoi reads it (0 for none), clamped to int.
int DecimalOf(std::wstring_view text);
// A comma-separated list of decimal numbers.
std::vector<int> DecimalList(std::wstring_view text);

}  // namespace Lumo::ResourceText
