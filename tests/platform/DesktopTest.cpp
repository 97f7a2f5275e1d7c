#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/Desktop.h"

namespace {

TEST(DesktopTest, DefaultAnswersFollowTheDefaultButton) {
  const struct {
    unsigned flags;
    int answer;
  } cases[] = {
      {Platform::kMbOk, Platform::kIdOk},
      {Platform::kMbYesNo, Platform::kIdYes},
      {Platform::kMbYesNo | Platform::kMbDefaultButton2, Platform::kIdNo},
      {Platform::kMbRetryCancel | Platform::kMbIconError, Platform::kIdRetry},
      {Platform::kMbYesNoCancel | Platform::kMbDefaultButton3, Platform::kIdCancel},
      {Platform::kMbOkCancel | Platform::kMbDefaultButton3, Platform::kIdOk},  // no third button
  };
  for (const auto& c : cases) EXPECT_EQ(Platform::DefaultAnswer(c.flags), c.answer) << c.flags;
}

TEST(DesktopTest, WithoutADisplayTheBoxAnswersItsDefault) {
  EXPECT_EQ(Platform::ShowMessageBox("text", "caption", Platform::kMbYesNo | Platform::kMbDefaultButton2),
            Platform::kIdNo);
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
  if (Platform::PutClipboardText("caf\xE9")) {
    EXPECT_EQ(Platform::TakeClipboardText(), "caf\xE9");
    SDL_SetClipboardText("\xE2\x82\xAC 5");  // the euro sign has no Latin-1 form
    EXPECT_EQ(Platform::TakeClipboardText(), "? 5");
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
