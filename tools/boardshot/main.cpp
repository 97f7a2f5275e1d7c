// boardshot: draws a dealt layout as the play screen shows it, into a PNG of 1024 x 768
// (see BoardShot.h).
//
//   boardshot [--data FOLDER]... [--seed N] [--shade] LAYOUT FILE.png
//
// Run in the game folder; --data names the folders (the build's "gamedata") where pictures
// not found there are looked for. The seed is 1 by default.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/resources/ImageLib.h"
#include "tools/boardshot/BoardShot.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: boardshot [--data FOLDER]... [--seed N] [--shade] LAYOUT FILE.png\n");
  return 2;
}

bool ParseOptions(int argc, char* argv[], BoardShot::Options& options, std::string& output) {
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--data" && i + 1 < argc) {
      options.dataFolders.push_back(argv[++i]);
    } else if (argument == "--seed" && i + 1 < argc) {
      char* end = nullptr;
      const unsigned long seed = std::strtoul(argv[++i], &end, 10);
      if (*end != '\0') return false;
      options.seed = static_cast<unsigned int>(seed);
    } else if (argument == "--shade") {
      options.shade = true;
    } else if (argument.starts_with("--")) {
      return false;
    } else {
      names.push_back(argument);
    }
  }
  if (names.size() != 2) return false;
  options.layout = names[0];
  output = names[1];
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  BoardShot::Options options;
  std::string output;
  if (!ParseOptions(argc, argv, options, output)) return Usage();
  std::string error;
  const auto picture = BoardShot::Draw(options, error);
  if (!picture) {
    std::fprintf(stderr, "boardshot: %s\n", error.c_str());
    return 1;
  }
  if (!Lumo::ImageLib::SaveAsPng(output, *picture)) {
    std::fprintf(stderr, "boardshot: could not write %s\n", output.c_str());
    return 1;
  }
  return 0;
}
