// The application as the host of image fonts: errors in a font description found on the
// loading thread wait for the main thread, which shows them at its next update.
#include <thread>

#include "AppTestFixture.h"
#include "engine/resources/FontData.h"
#include "engine/resources/ImageFont.h"
#include "engine/resources/ResourceManager.h"

namespace {

using AppFontsTest = AppTest;

TEST_F(AppFontsTest, DescriptionErrorsFromTheLoadingThreadAreShownByTheMainThread) {
  TestApp app;
  // The application compares the calling thread with this id to decide whether an error may be
  // shown at once or has to wait.
  app.mainThreadId = std::this_thread::get_id();
  home_.Write("fonts/Broken", "CreateLayer Main;\r\nLayerSetAscent Main x;");
  std::thread loader([&app] {
    const Lumo::ImageFont font(&app, "fonts/Broken");
    EXPECT_FALSE(font.Data().Initialised());
  });
  // Joined before boxes_ is read, so the two threads never touch it at the same time and the error
  // is already stored.
  loader.join();
  EXPECT_TRUE(boxes_.empty()) << "the loading thread opens no message box";

  app.TryAdvanceFrame();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text,
            "Font Descriptor Error in fonts/Broken\r\nInvalid Paramater Type on Line 2:\r\n\r\nLayerSetAscent Main x");
  EXPECT_EQ(boxes_[0].caption, "FATAL ERROR");
  app.TryAdvanceFrame();
  EXPECT_EQ(boxes_.size(), 1u) << "shown once";

  // The count rises from 1 to 2 with no frame advanced in between.
  const Lumo::ImageFont font(&app, "fonts/Broken");
  EXPECT_EQ(boxes_.size(), 2u) << "on the main thread the error is shown at once";
}

TEST_F(AppFontsTest, TheResourceManagerMakesImageFontsWithTheirTags) {
  TestApp app;
  app.mainThreadId = std::this_thread::get_id();
  home_.Write("fonts/Plain", "CreateLayer Main;");
  home_.Write("fonts/Broken", "CreateLayer Main;\r\nLayerSetAscent Main x;");
  // The broken font sits in a group of its own, so its failure cannot affect the loading of the
  // first group.
  home_.Write("properties/resources.xml",
              "<ResourceManifest><Resources id=\"Fonts\">\n"
              "<Font id=\"PLAIN\" path=\"fonts/Plain\" tags=\"Big, Glow\"/>\n"
              "</Resources><Resources id=\"Broken\">\n"
              "<Font id=\"BROKEN\" path=\"fonts/Broken\"/>\n"
              "</Resources></ResourceManifest>\n");
  Lumo::ResourceManager& manager = *app.resourceManager;
  ASSERT_TRUE(manager.ReadManifestFile("properties/resources.xml")) << manager.ErrorMessage();

  ASSERT_TRUE(manager.LoadGroup("Fonts")) << manager.ErrorMessage();
  auto* font = dynamic_cast<Lumo::ImageFont*>(manager.FindFont("PLAIN"));
  ASSERT_NE(font, nullptr);
  // The tag list is split at the comma, the space after it is dropped, and case is ignored: "Big,
  // Glow" matches both BIG and glow.
  EXPECT_TRUE(font->ContainsTag("BIG"));
  EXPECT_TRUE(font->ContainsTag("glow"));

  EXPECT_FALSE(manager.LoadGroup("Broken"));
  EXPECT_EQ(manager.ErrorMessage(), "Failed to load font: fonts/Broken");
  // A font that failed to load is not kept under its id, so looking it up gives null.
  EXPECT_EQ(manager.FindFont("BROKEN"), nullptr);
}

}  // namespace
