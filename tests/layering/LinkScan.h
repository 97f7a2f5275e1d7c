#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "LayerTable.h"

// Libraries from outside that only platform/ may link (the tools, programs apart, aside).
bool IsPlatformOnlyLibrary(std::string_view library);

// Each link of the table's targets that goes to a folder its own does not build on, or to a
// library only platform may link, described for a person to read.
std::vector<std::string> FindLinkFaults(const LayerTable& table);
