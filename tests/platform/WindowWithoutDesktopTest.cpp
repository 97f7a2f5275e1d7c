#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/Window.h"

namespace {

// Sets an environment variable, or removes it, for the test's length.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedVariable() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Where no desktop answers, SDL would fall back on a driver that shows nothing, and the program
// would run unseen; a driver that shows nothing serves only when SDL_VIDEODRIVER asks for it.
TEST(WindowWithoutDesktopTest, NoWindowIsMadeWhereNoDisplayAnswersUnlessAHeadlessDriverIsAsked) {
  const ScopedVariable display("DISPLAY", ":4093");
  const ScopedVariable wayland("WAYLAND_DISPLAY", nullptr);
  {
    const ScopedVariable driver("SDL_VIDEODRIVER", nullptr);
    EXPECT_EQ(Platform::Window::Create("Test", {0, 0, 64, 48}, false), nullptr);
    EXPECT_NE(Platform::Window::LastError().find("no display"), std::string::npos) << Platform::Window::LastError();
  }
  for (const char* headless : {"offscreen", "dummy"}) {
    const ScopedVariable driver("SDL_VIDEODRIVER", headless);
    EXPECT_NE(Platform::Window::Create("Test", {0, 0, 64, 48}, false), nullptr) << headless;
  }
}

}  // namespace
