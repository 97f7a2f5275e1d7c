#include <filesystem>

#include "engine/base/FileFacts.h"
#include "game/main/GameApp.h"
#include "game/main/GameStartUp.h"
#include "platform/Desktop.h"
#include "platform/Folders.h"
#include "platform/ScreenPresenter.h"

// The game's entry: the program's folder becomes the current one, the installation's settings
// are read, a copy without its texts or a partner's copy without its link file is refused,
// and at the end the partner's link is opened. The exit code is not 0 when some player data
// could not be saved.
int main(int argc, char* argv[]) {
  // The window's first frame waits for what the renderer probe learns: it starts before
  // anything else, and runs while the game reads its settings and data.
  Platform::StartRendererProbe();
  const std::string folder = Platform::ExecutableFolder();
  std::error_code ignored;
  std::filesystem::current_path(folder, ignored);
  const Lumo::InstallSettings settings = Lumo::ReadInstallSettings("settings.ini");
  const auto exists = [](const std::string& path) { return Lumo::PathExists(path); };
  if (const std::string missing = Lumo::MissingStartFile(exists); !missing.empty()) {
    Platform::ShowMessageBox(Lumo::MissingGameFileMessage(missing), Lumo::kProductName,
                             Platform::kMbOk | Platform::kMbIconError);
    return 1;
  }

  // The application saves the player data as it goes; the notice outlives it to give the
  // exit code.
  SaveFailureNotice saveFailures;
  {
    Lumo::GameApp app(folder, settings.locale, &saveFailures);
    if (!Lumo::PartnerFilesComplete(settings.partner, exists)) {
      Platform::ShowMessageBox(Lumo::kCorruptInstallMessage, app.productName, Platform::kMbOk | Platform::kMbIconError);
      return 0;
    }
    app.SetCommandLine(argc, argv);
    app.SetUpApplication();
    app.RunApplication();
    Lumo::ShellOpenIfExists(Lumo::GameApp::kPlayUrlFile);
  }
  return saveFailures.ExitCode();
}
