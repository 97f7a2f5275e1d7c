// uiview: shows one UI description file of the game's data as the game would, for the
// people who lay the screens and dialogs out.
//
//   uiview [--shot FILE.png [--click ID]] UIFILE
//
// Run in the game folder. A file with a "Main" section is a fly-in dialog: it flies in,
// and once a button has sent it out again the viewer prints "answer <dialog> <button>" and
// ends. Any other file is shown as a screen. Space runs the screen-change curtain; F6 in a
// dialog writes its controls' positions back while the developer keys (Ctrl+Alt+D) are
// on. The problems met in the data go to the error stream.
//
// With --shot the viewer writes the window's picture once the dialog rests and, with
// --click, then clicks that button and runs until the answer, without waiting for time.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Desktop.h"
#include "tools/uiview/UiViewApp.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: uiview [--shot FILE.png [--click ID]] UIFILE\n");
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  Lumo::UiViewApp::Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--shot" && i + 1 < argc) {
      options.shotFile = argv[++i];
    } else if (argument == "--click" && i + 1 < argc) {
      char* end = nullptr;
      const long id = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || id < -1000000 || id > 1000000) return Usage();
      options.clickId = static_cast<int>(id);
      options.click = true;
    } else if (argument.starts_with("--") || !options.name.empty()) {
      return Usage();
    } else {
      options.name = argument;
    }
  }
  if (options.name.empty() || (options.click && options.shotFile.empty())) return Usage();

  const bool scripted = !options.shotFile.empty();
  if (scripted) {
    // A scripted run has nobody to answer a box: its messages go to the error stream.
    Platform::SetMessageBoxHandler([](const std::string& text, const std::string& caption, unsigned) {
      std::fprintf(stderr, "uiview: %s: %s\n", caption.c_str(), text.c_str());
      return static_cast<int>(Platform::kIdOk);
    });
  }
  Lumo::UiViewApp app(options);
  app.SetUpApplication();
  if (scripted) return app.RunScript() ? 0 : 1;
  app.RunApplication();
  return 0;
}
