// The application as the host of image fonts: errors in a font description found on the
// loading thread wait for the main thread, which shows them at its next update.
#include <thread>

#include "AppTestFixture.h"
#include "engine/resources/FontData.h"
#include "engine/resources/ImageFont.h"

namespace {

using AppFontsTest = AppTest;

TEST_F(AppFontsTest, DescriptionErrorsFromTheLoadingThreadAreShownByTheMainThread) {
  TestApp app;
  app.mainThreadId = std::this_thread::get_id();
  home_.Write("fonts/Broken", "CreateLayer Main;\r\nLayerSetAscent Main x;");
  std::thread loader([&app] {
    const Lumo::ImageFont font(&app, "fonts/Broken");
    EXPECT_FALSE(font.Data().Initialised());
  });
  loader.join();
  EXPECT_TRUE(boxes_.empty()) << "the loading thread opens no message box";

  app.TryAdvanceFrame();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text,
            "Font Descriptor Error in fonts/Broken\r\nInvalid Paramater Type on Line 2:\r\n\r\nLayerSetAscent Main x");
  EXPECT_EQ(boxes_[0].caption, "FATAL ERROR");
  app.TryAdvanceFrame();
  EXPECT_EQ(boxes_.size(), 1u) << "shown once";

  const Lumo::ImageFont font(&app, "fonts/Broken");
  EXPECT_EQ(boxes_.size(), 2u) << "on the main thread the error is shown at once";
}

}  // namespace
