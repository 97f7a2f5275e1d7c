/*
 * Supplies the fake game that screens talk to and the fixture that runs it in a temporary folder.
 * Requests that would reach the real game become readable lines or values a test can compare, in
 * the order they were made. The user-name dialog is the exception: it is recorded and also really
 * opened. The fixture creates the application first and the fake game over it.
 */
#include "ScreensTestSupport.h"

#include "PngFile.h"
#include "engine/base/FormatText.h"
#include "game/screens/UserNameDialog.h"
#include "platform/Desktop.h"

namespace fs = std::filesystem;

namespace Lumo::Testing {

ScreensTestApp::ScreensTestApp() { GoWithoutDevices(); }

// This object fills all six host roles. The texts, players, scores and empty style table are
// declared before the services, so they are already constructed when handed over here.
FakeGameContext::FakeGameContext(LumoAppBase& app, const ControlStyleTable_t* styles)
    : LumoAppContext(app), services_{*this, *this,   *this,    *this,      *this,
                                     *this, strings, profiles, highScores, styles ? *styles : noStyles_} {}

void FakeGameContext::OpenUserNameDialog(DialogListener* listener, int purpose) {
  namePurposes.push_back(purpose);
  // Recorded before opening, so the dialog's own requests come after it in the list.
  requests.push_back("name dialog " + std::to_string(purpose));
  nameDialog_.Open(services_, listener, purpose);
}

UserNameDialog* FakeGameContext::OpenedUserNameDialog() const {
  // The slot takes a mutable context while this override is const; the cast is valid as long as
  // the context itself was not declared const.
  return nameDialog_.Opened(const_cast<FakeGameContext&>(*this));
}

ScreenServices WithStyles(const ScreenServices& services, const ControlStyleTable_t& styles) {
  // The fields are positional, so the order must match the declaration of the services.
  return ScreenServices{services.effects, services.ui,      services.flow,     services.mode,       services.sound,
                        services.display, services.strings, services.profiles, services.highScores, styles};
}

void FakeGameContext::FadeSongIn(int song, int offset, double speedPerUpdate, bool noLoop) {
  // %g drops trailing zeros: song 2 from 0 at 0.010, looping, reads "fade in song 2 from 0 by 0.01
  // looping".
  requests.push_back(
      FormatText("fade in song %d from %d by %g%s", song, offset, speedPerUpdate, noLoop ? " once" : " looping"));
}

void FakeGameContext::StopSound(int soundId, int fadeMilliseconds, bool deleteWhenFinished) {
  requests.push_back(
      FormatText("stop sound %d over %d ms%s", soundId, fadeMilliseconds, deleteWhenFinished ? ", deleted" : ""));
}

void ScreensTest::SetUp() {
  startFolder_ = fs::current_path();
  fs::current_path(folder_.Path());
  // Captures the fixture, so TearDown has to remove it before the fixture goes.
  Platform::SetMessageBoxHandler([this](const std::string& text, const std::string&, unsigned) {
    boxes_.push_back(text);
    return static_cast<int>(Platform::kIdOk);
  });
  app_ = std::make_unique<ScreensTestApp>();
  game_ = std::make_unique<FakeGameContext>(*app_);
}

void ScreensTest::TearDown() {
  // The fake game was built over the application, so it goes first.
  game_.reset();
  app_.reset();
  Platform::SetMessageBoxHandler(nullptr);
  fs::current_path(startFolder_);
}

void ScreensTest::WriteText(const std::string& name, const std::string& text) const {
  std::string crlf;
  for (const char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  folder_.Write(name, crlf);
}

void ScreensTest::WritePicture(const std::string& name, int width, int height, uint32_t colour) const {
  fs::create_directories((folder_.Path() / name).parent_path());
  // A failed assertion leaves only this helper; the calling test runs on, already marked as
  // failed.
  ASSERT_TRUE(WritePng(folder_ / name,
                       PngPicture{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, colour)}))
      << name;
}

}  // namespace Lumo::Testing
