/*
 * Builds and takes down the world each game data test runs in: a temporary current folder, a data
 * folder inside it, and an application whose image decoder is faked. The objects are made in order
 * of dependence, application, context, then the stores over the context, and are released in
 * reverse.
 */
#include "GameDataTestSupport.h"

#include <algorithm>

#include "engine/base/DataFolder.h"
#include "platform/headless/HeadlessPresenter.h"

namespace fs = std::filesystem;

GameDataTestApp::GameDataTestApp() {
  EnsureDisplay();
  imageFileDecoder = [this](const std::string& path, DecodedImage& decoded) {
    // Recorded before the name is checked, so files that fail to decode are counted too.
    decodedFiles.push_back(path);
    if (path.find("broken") != std::string::npos) return false;
    decoded.width = 1;
    decoded.height = 1;
    // The path's length is the pixel's low bits: a path of 5 characters gives 0xFF000005.
    decoded.pixels = {0xFF000000u | static_cast<std::uint32_t>(path.size())};
    return true;
  };
}

std::unique_ptr<Platform::ScreenPresenter> GameDataTestApp::MakeScreenPresenter() {
  return std::make_unique<Platform::HeadlessPresenter>();
}

void GameDataTest::SetUp() {
  startFolder_ = fs::current_path();
  fs::current_path(root_.Path());
  fs::create_directories(root_.Path() / "data");
  Lumo::SetDataFolder(DataPath(""));
  app_ = std::make_unique<GameDataTestApp>();
  context_ = std::make_unique<Lumo::LumoAppContext>(*app_);
  strings_ = std::make_unique<LocaleStrings>(*context_);
  profiles_ = std::make_unique<UserProfiles>(*context_);
  highScores_ = std::make_unique<HighScoreTable>(*context_, *strings_);
}

void GameDataTest::TearDown() {
  highScores_.reset();
  profiles_.reset();
  strings_.reset();
  context_.reset();
  app_.reset();
  Lumo::SetDataFolder("");
  // Leaves the temporary folder before root_ is destroyed.
  fs::current_path(startFolder_);
}

void GameDataTest::WriteText(const std::string& name, const std::string& text) const {
  std::string crlf;
  for (const char c : text) {
    // Text passed in must use a bare "\n"; a "\r\n" would come out with two carriage returns.
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  root_.Write(name, crlf);
}

std::vector<std::string> GameDataTest::AllFiles() const {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root_.Path())) {
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root_.Path()).string());
  }
  std::sort(files.begin(), files.end());
  return files;
}
