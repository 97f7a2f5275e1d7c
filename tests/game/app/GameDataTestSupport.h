#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/app/LumoAppBase.h"
#include "game/app/HighScoreTable.h"
#include "game/app/LocaleStrings.h"
#include "game/app/UserProfiles.h"
#include "game/main/LumoAppContext.h"

// The application the game data reaches through its hosts: headless display, and an
// image decoder that makes a 1 x 1 picture of any file name not containing "broken",
// counting the files it was asked for.
class GameDataTestApp : public Lumo::LumoAppBase {
 public:
  GameDataTestApp();
  std::unique_ptr<Platform::ScreenPresenter> MakeScreenPresenter() override;
  // The engine's own texts, which the game's tables override.
  using LumoAppBase::SetStringProperty;

  std::vector<std::string> decodedFiles;
};

// Each test runs in a temporary game folder of its own (the current folder) with the data
// folder "data/" inside it, and texts, players and high scores of its own over the
// application's hosts.
class GameDataTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a text fixture below the game folder, each "\n" written as CR LF.
  void WriteText(const std::string& name, const std::string& text) const;
  void WriteBytes(const std::string& name, const std::string& bytes) const { root_.Write(name, bytes); }
  std::string ReadBytes(const std::string& name) const { return root_.Read(name); }
  std::string DataPath(const std::string& name) const { return root_ / ("data/" + name); }
  // Every file below the game folder, as paths relative to it.
  std::vector<std::string> AllFiles() const;

  TempFolder root_;
  std::unique_ptr<GameDataTestApp> app_;
  std::unique_ptr<Lumo::LumoAppContext> context_;
  std::unique_ptr<LocaleStrings> strings_;
  std::unique_ptr<UserProfiles> profiles_;
  std::unique_ptr<HighScoreTable> highScores_;

 private:
  std::filesystem::path startFolder_;
};
