/*
 * Gives each test private folders and answers message boxes and link launches itself, then puts
 * the handlers and working folder back.
 */
#include "GameAppTestSupport.h"

#include <cstdlib>

#include "platform/Desktop.h"

namespace fs = std::filesystem;

namespace Lumo::Testing {

void GameAppTest::SetUp() {
  startFolder_ = fs::current_path();
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
    const fs::path folder = home_.Path() / name;
    fs::create_directories(folder);
    ::setenv(name, folder.c_str(), 1);
  }
  gameFolder_ = home_.Path() / "game";
  fs::create_directories(gameFolder_);
  // The handler captures this fixture, so TearDown must clear it before the fixture is destroyed.
  Platform::SetMessageBoxHandler([this](const std::string& text, const std::string&, unsigned) {
    boxes_.push_back(text);
    return static_cast<int>(Platform::kIdOk);
  });
  Platform::SetUrlLauncher([](const std::string&) { return true; });
}

void GameAppTest::TearDown() {
  // The application goes first, while the handlers are still in place.
  app_.reset();
  Platform::SetUrlLauncher(nullptr);
  Platform::SetMessageBoxHandler(nullptr);
  fs::current_path(startFolder_);
}

void GameAppTest::WriteText(const std::string& name, const std::string& text) const {
  std::string crlf;
  for (const char c : text) {
    // "a\nb" becomes "a\r\nb"; text already holding "\r\n" would get a second '\r'.
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  fs::create_directories((gameFolder_ / name).parent_path());
  home_.Write("game/" + name, crlf);
}

HeadlessGameApp& GameAppTest::MakeApp(const std::string& locale) {
  // A repeated call builds the new application before destroying the old one, whose earlier
  // reference then dangles.
  app_ = std::make_unique<HeadlessGameApp>(gameFolder_.string(), locale, nullptr, makeHosts_);
  return *app_;
}

}  // namespace Lumo::Testing
