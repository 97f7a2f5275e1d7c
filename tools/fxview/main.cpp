// fxview: plays an animation (".anim") or a sprite (".spr") of the game's data on a
// checkerboard, for the people who make them.
//
//   fxview [--data FOLDER]... [--plain] [--shot UPDATES FILE.png] NAME
//   fxview [--data FOLDER]... [--layer NAME.anim] [--xml FILE ELEMENT] [--keys KEYS]
//          [--shot UPDATES FILE.png] --board LAYOUT
//
// NAME is read relative to the current folder (the game folder); pictures not found there
// are looked for below each --data folder (the build's "gamedata"). Keys: R restart, P or
// Space pause, S or Right one update while paused, T plain or transformed draw. With
// --shot the viewer runs that many updates, writes the frame it shows and ends.
//
// With --board the layout (a name below "Layouts") is dealt with a fixed seed and comes up
// through the tiles' appearance, over the scrolling layer and the XML animation when
// given. Keys: A appearance again, H hint marker, B blink, G ring, O announcement, C bonus
// change, N score texts; --keys starts those effects at once.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Desktop.h"
#include "tools/fxview/FxViewApp.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: fxview [--data FOLDER]... [--plain] [--shot UPDATES FILE.png] NAME.anim|NAME.spr\n"
               "       fxview [--data FOLDER]... [--layer NAME.anim] [--xml FILE ELEMENT] [--keys KEYS]\n"
               "              [--shot UPDATES FILE.png] --board LAYOUT\n");
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  Lumo::FxViewApp::Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--data" && i + 1 < argc) {
      options.dataFolders.push_back(argv[++i]);
    } else if (argument == "--board" && i + 1 < argc) {
      options.board = argv[++i];
    } else if (argument == "--layer" && i + 1 < argc) {
      options.layer = argv[++i];
    } else if (argument == "--xml" && i + 2 < argc) {
      options.xmlFile = argv[++i];
      options.xmlElement = argv[++i];
    } else if (argument == "--keys" && i + 1 < argc) {
      options.keys = argv[++i];
    } else if (argument == "--plain") {
      options.plain = true;
    } else if (argument == "--shot" && i + 2 < argc) {
      char* end = nullptr;
      const long updates = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || updates < 0 || updates > 1000000) return Usage();
      options.shotUpdates = static_cast<int>(updates);
      options.shotFile = argv[++i];
    } else if (argument.starts_with("--") || !options.name.empty()) {
      return Usage();
    } else {
      options.name = argument;
    }
  }
  if (options.name.empty() == options.board.empty()) return Usage();

  if (!options.shotFile.empty()) {
    // A screenshot run has nobody to answer a box: its messages go to the error stream.
    Platform::SetMessageBoxHandler([](const std::string& text, const std::string& caption, unsigned) {
      std::fprintf(stderr, "fxview: %s: %s\n", caption.c_str(), text.c_str());
      return static_cast<int>(Platform::kIdOk);
    });
  }
  Lumo::FxViewApp app(options);
  if (!app.LoadAnimation()) {
    const std::string& shown = options.board.empty() ? options.name : options.board;
    std::fprintf(stderr, "fxview: %s holds nothing to play\n", shown.c_str());
    return 1;
  }
  app.SetUpApplication();
  if (!options.shotFile.empty()) return app.TakeShot() ? 0 : 1;
  app.RunApplication();
  return 0;
}
