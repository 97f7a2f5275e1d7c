#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ScreensTestSupport.h"

namespace Lumo::Testing {

// The built game folder as the game sees it once its "Init", "TitleScreen" and "Game" groups
// are loaded: the current folder, an application of the game's window size, the resource ids
// the manifest names bound, the localised strings and the style table read, with players and
// high scores of its own. Made once for the whole program, since the resource ids are the
// program's.
class GameFolder {
 public:
  static GameFolder& Get();
  // Leaves the folder and frees what was loaded; the resource ids must not be used after.
  static void Release();

  ScreensTestApp& App() { return *app_; }
  // "termins.txt" read.
  const LocaleStrings& Strings() const { return *strings_; }
  // "ui/interf.txt" read.
  const ControlStyleTable_t& Styles() const { return styles_; }
  // The application's hosts with the program's data and the styles read; the game's own
  // services (the screen switch, the game mode) answer as no application would.
  const ScreenServices& Services() const { return *services_; }
  // What failed while loading: the manifest's errors and the ids that stayed empty are not
  // here (the manifest names only part of them yet), only what the loading reported.
  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  GameFolder();
  ~GameFolder();

  std::filesystem::path startFolder_;
  std::unique_ptr<ScreensTestApp> app_;
  std::unique_ptr<LocaleStrings> strings_;
  std::unique_ptr<UserProfiles> profiles_;
  std::unique_ptr<HighScoreTable> highScores_;
  ControlStyleTable_t styles_;
  ScreenFlow noFlow_;
  GameModeHost noMode_;
  std::unique_ptr<ScreenServices> services_;
  std::vector<std::string> problems_;
};

// Sets the game folder up before the first test and releases it after the last.
class GameFolderEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { GameFolder::Get(); }
  void TearDown() override { GameFolder::Release(); }
};

}  // namespace Lumo::Testing
