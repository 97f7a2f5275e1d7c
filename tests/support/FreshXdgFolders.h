#pragma once

#include <cstdlib>
#include <filesystem>

// Points the game's settings, data and run-time folders at fresh ones below `home`, so the
// game starts as a new player's would.
inline void UseFreshXdgFolders(const std::filesystem::path& home) {
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
    const std::filesystem::path folder = home / name;
    std::filesystem::create_directories(folder);
    ::setenv(name, folder.c_str(), 1);
  }
}
