/*
 * Checks each link of a layer table in one of two ways: a link that names a folder of the tree
 * must be allowed by MayUse, any other is compared with a few library names.
 */
#include "LinkScan.h"

#include <algorithm>
#include <array>
#include <cctype>

// Matches part of the name in any case: PkgConfig::VORBISFILE holds vorbis and counts, PNG::PNG
// does not.
bool IsPlatformOnlyLibrary(std::string_view library) {
  std::string lower(library);
  // tolower needs a value that fits unsigned char.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  static constexpr std::array<std::string_view, 4> kNames = {"sdl2", "freetype", "fontconfig", "vorbis"};
  return std::any_of(kNames.begin(), kNames.end(),
                     [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

std::vector<std::string> FindLinkFaults(const LayerTable& table) {
  std::vector<std::string> faults;
  for (const TargetLink& link : table.Links()) {
    const std::string what = link.folder + ": " + link.target + " links " + link.linked;
    if (!link.linkedFolder.empty()) {
      if (!table.MayUse(link.folder, link.linkedFolder)) {
        faults.push_back(what + " of " + link.linkedFolder + ", which " + link.folder + " does not build on");
      }
    } else if (IsPlatformOnlyLibrary(link.linked) && link.folder != "platform" && link.folder != "tools") {
      faults.push_back(what + ", which only platform may link");
    }
  }
  return faults;
}
