/*
 * Exercises message boxes, the opening of web addresses and the clipboard without a person or a
 * browser. A handler or launcher put in by a test stays in force for later calls, so each test
 * that sets one takes it out again with null at its end.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "ScopedEnvironment.h"
#include "platform/Desktop.h"

namespace {

// Where no box can be shown, nobody chose: the answer is none of the buttons', not the
// default button's, so that a question nobody saw changes nothing.
TEST(DesktopTest, WithoutADisplayTheBoxAnswersNoneOfItsButtons) {
  // Without these two variables neither an X nor a Wayland display is named, so the box has
  // nowhere to appear.
  const Lumo::Testing::ScopedEnvironment noX("DISPLAY", nullptr);
  const Lumo::Testing::ScopedEnvironment noWayland("WAYLAND_DISPLAY", nullptr);
  const unsigned boxes[] = {Platform::kMbOk, Platform::kMbYesNo | Platform::kMbIconQuestion,
                            Platform::kMbYesNo | Platform::kMbDefaultButton2, Platform::kMbRetryCancel,
                            Platform::kMbYesNoCancel | Platform::kMbDefaultButton3};
  for (const unsigned flags : boxes) {
    EXPECT_EQ(Platform::ShowMessageBox("text", "caption", flags), 0) << flags;
  }
  // The handler answers in place of a box, even with no display, and its answer comes back as the
  // result.
  Platform::SetMessageBoxHandler([](const std::string& text, const std::string&, unsigned) {
    return text == "retry?" ? Platform::kIdRetry : Platform::kIdCancel;
  });
  EXPECT_EQ(Platform::ShowMessageBox("retry?", "", Platform::kMbRetryCancel), Platform::kIdRetry);
  Platform::SetMessageBoxHandler(nullptr);
}

TEST(DesktopTest, OnlyWebAddressesAreOpenedAndNeverThroughAShell) {
  std::vector<std::string> opened;
  Platform::SetUrlLauncher([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // The launcher would accept anything, so each refusal has to come before it is called; the empty
  // list afterwards proves that.
  for (const char* refused :
       {"file:///etc/passwd", "; rm -rf ~", "javascript:alert(1)", "http://a b", "", "-http://x", "http://x\n; id"}) {
    EXPECT_FALSE(Platform::OpenUrl(refused)) << refused;
  }
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(Platform::OpenUrl("https://example.org/buy?x=1;y=2"));
  EXPECT_TRUE(Platform::OpenUrl("HTTP://example.org"));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/buy?x=1;y=2", "HTTP://example.org"}));
  Platform::SetUrlLauncher(nullptr);
}

TEST(DesktopTest, ClipboardTextIsLatin1) {
  EXPECT_FALSE(Platform::PutClipboardText("no video yet"));
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  // The byte E9 is one Latin-1 letter but not valid UTF-8 alone, and SDL's clipboard holds UTF-8,
  // so text is converted both ways.
  if (Platform::PutClipboardText("caf\xE9")) {
    EXPECT_EQ(Platform::TakeClipboardText(), "caf\xE9");
    SDL_SetClipboardText("\xE2\x82\xAC 5");  // the euro sign has no Latin-1 form
    EXPECT_EQ(Platform::TakeClipboardText(), "? 5");
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
