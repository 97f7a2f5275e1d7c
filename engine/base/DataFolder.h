#pragma once

#include <string>
#include <string_view>

namespace Lumo {

// The folder the game writes its players' files to. Empty until start-up sets it; once
// set to a non-empty path it ends with a separator ("\" is appended when it has none).
void SetDataFolder(std::string_view path);
std::string GetDataFolder();

// Where applications keep their data, by the XDG rule: $XDG_DATA_HOME when it is an
// absolute path, else ~/.local/share. Empty when neither can be found.
std::string CommonDataFolder();

}  // namespace Lumo
