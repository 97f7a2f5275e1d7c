// fxview: plays an animation (".anim") or a sprite (".spr") of the game's data on a
// checkerboard, or particles on a stage, for the people who make them.
//
//   fxview [--data FOLDER]... [--plain] [--shot UPDATES FILE.png] NAME
//   fxview [--data FOLDER]... [--effect swap|removal|burst] [--at X,Y]... [--shot ...] [NAME.ini]
//   fxview [--data FOLDER]... [--layer NAME.anim] [--xml FILE ELEMENT] [--keys KEYS]
//          [--shot UPDATES FILE.png] --board LAYOUT
//
// NAME is read relative to the current folder (the game folder); pictures not found there
// are looked for below each --data folder (the build's "gamedata"). Animation keys: R
// restart, P or Space pause, S or Right one update while paused, T plain or transformed
// draw. A particle description (a scene, or a simple description) plays where the stage is
// clicked; the effects fly between clicked points (keys 1-4 choose: the file, swaps,
// removals launched with Enter, bursts). Each --at is a click before the first update, and
// a removal is launched after them. With --shot the viewer runs that many updates, writes
// the frame it shows and ends.
//
// With --board the layout (a name below "Layouts") is dealt with a fixed seed and comes up
// through the tiles' appearance, over the scrolling layer and the XML animation when
// given. Keys: A appearance again, H hint marker, B blink, G ring, O announcement, C bonus
// change, N score texts; --keys starts those effects at once.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/Desktop.h"
#include "tools/fxview/FxViewApp.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: fxview [--data FOLDER]... [--plain] [--shot UPDATES FILE.png] NAME.anim|NAME.spr\n"
               "       fxview [--data FOLDER]... [--effect swap|removal|burst] [--at X,Y]... [--shot UPDATES FILE.png] "
               "[NAME.ini]\n"
               "       fxview [--data FOLDER]... [--layer NAME.anim] [--xml FILE ELEMENT] [--keys KEYS]\n"
               "              [--shot UPDATES FILE.png] --board LAYOUT\n");
  return 2;
}

// "X,Y" as a point on the stage; nothing for any other text.
std::optional<Lumo::IntPoint> ParsePoint(const std::string& text) {
  char* end = nullptr;
  const long x = std::strtol(text.c_str(), &end, 10);
  if (*end != ',') return std::nullopt;
  const long y = std::strtol(end + 1, &end, 10);
  if (*end != '\0' || x < -10000 || x > 10000 || y < -10000 || y > 10000) return std::nullopt;
  return Lumo::IntPoint{static_cast<int>(x), static_cast<int>(y)};
}

}  // namespace

int main(int argc, char* argv[]) {
  Lumo::FxViewApp::Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--data" && i + 1 < argc) {
      options.dataFolders.push_back(argv[++i]);
    } else if (argument == "--effect" && i + 1 < argc) {
      options.effect = argv[++i];
      if (options.effect != "swap" && options.effect != "removal" && options.effect != "burst") return Usage();
    } else if (argument == "--at" && i + 1 < argc) {
      const std::optional<Lumo::IntPoint> point = ParsePoint(argv[++i]);
      if (!point) return Usage();
      options.points.push_back(*point);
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
  const bool board = !options.board.empty();
  if (board ? !options.name.empty() || !options.effect.empty() : options.name.empty() && options.effect.empty()) {
    return Usage();
  }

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
