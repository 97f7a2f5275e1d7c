#pragma once

#include <string>

namespace Platform {

// The running program's file and folder (from /proc/self/exe, any length); empty when
// they cannot be read.
std::string ExecutablePath();
std::string ExecutableFolder();
// The process's current folder, any length; "." when it cannot be read, so that callers
// always get a usable folder.
std::string CurrentDirectory();
// $XDG_DATA_HOME, else ~/.local/share; $XDG_CONFIG_HOME, else ~/.config;
// $XDG_RUNTIME_DIR, else the config folder. No trailing separator.
std::string DataHome();
std::string ConfigHome();
std::string RuntimeFolder();
// Turns a name from outside (a registry key, a product name) into one harmless path
// component: separators and other unsafe bytes become "_", leading dots go, never empty.
std::string SafePathComponent(const std::string& name);

}  // namespace Platform
