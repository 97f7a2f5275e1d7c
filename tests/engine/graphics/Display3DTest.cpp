/*
 * Checks the display's 3-D path with a fake renderer that counts presents and can be told by name
 * which calls to fail. The fixture hands it to the presenter before a test opens the display, and
 * painting on the frame image then reaches it as draws. The table test builds a new display for
 * each row, to see when the hardware test runs and what it leaves in the 3-D flag.
 */
#include <gtest/gtest.h>

#include "FakeRenderDevice.h"
#include "engine/graphics/Graphics.h"
#include "tests/support/DisplayFixture.h"

namespace Lumo {
namespace {

class Display3DTest : public Testing::DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    device.output = {0, 0, host.width, host.height};
    presenter->device = &device;
  }

  Testing::FakeRenderDevice device;
};

TEST_F(Display3DTest, TheFrameIsDrawnByTheRendererAndShownWithEachPresent) {
  display->Set3D(true);
  ASSERT_EQ(Open(true), DDInterface::kResultOk) << display->LastError();
  Graphics graphics(display->FrameImage());
  graphics.SetPaintColor({10, 200, 30, 255});
  graphics.PaintBox(4, 5, 6, 7);
  EXPECT_FALSE(device.draws.empty());
  ASSERT_TRUE(display->PresentFrame());
  EXPECT_EQ(device.presents, 1);
  EXPECT_EQ(presenter->PresentCount(), 0) << "the 2-D upload is not used";

  std::vector<uint32_t> frame;
  ASSERT_TRUE(display->ReadFrame(frame));
  // The box covers x 4 to 9 and y 5 to 11, so (4, 5) is its first pixel and (10, 12) lies just
  // past its far corner.
  EXPECT_EQ(frame[5 * host.width + 4] & 0xFFFFFF, 0x0AC81Eu);
  EXPECT_EQ(frame[12 * host.width + 10] & 0xFFFFFF, 0u);
}

TEST_F(Display3DTest, AFailedRendererCallEndsThe3DPathAtTheNextPresent) {
  display->Set3D(true);
  ASSERT_EQ(Open(true), DDInterface::kResultOk);
  device.failing = {"Draw"};
  // The failed draw is looked for at the present, not here: that is where the display returns
  // false and leaves 3-D.
  Graphics(display->FrameImage()).PaintBox(0, 0, 5, 5);
  EXPECT_FALSE(display->PresentFrame());
  EXPECT_FALSE(display->Is3D());
}

TEST_F(Display3DTest, ATargetTheDeviceRefusesFailsThe3DOpen) {
  display->Set3D(true);
  device.failing = {"CreateTarget"};
  EXPECT_EQ(Open(true), DDInterface::kResult3DInitFail);
  EXPECT_EQ(display->LastError(), "3D init error: Query DrawSurface: refused by the test");
}

TEST(Display3DDecisionTest, TheHardwareTestDecidesThe3DFlag) {
  struct Case {
    const char* name;
    bool askAbout3D;
    bool choiceMade;
    bool threeDBefore;
    const char* card;
    bool failDraws;
    bool ran;
    bool threeDAfter;
  };
  // With no question asked and no choice made the test does not run and the flag stays. Once it
  // runs, an unlisted card or a failed draw leaves 3-D off, even where it had been chosen.
  const Case cases[] = {
      {"nobody asks", false, false, true, "NVIDIA", false, false, true},
      {"asked, a good card", true, false, false, "NVIDIA", false, true, true},
      {"asked, an unlisted card", true, false, false, "Nameless", false, true, false},
      {"chosen on, a new warning", false, true, true, "Nameless", false, true, false},
      {"chosen on, a failure", false, true, true, "NVIDIA", true, true, false},
      {"chosen on, a good card", false, true, true, "NVIDIA", false, true, true},
  };
  for (const Case& c : cases) {
    Testing::FakeDisplayHost host;
    host.askAbout3D = c.askAbout3D;
    host.threeDChoiceMade = c.choiceMade;
    auto presenter = std::make_unique<Testing::FaultyPresenter>();
    Testing::FakeRenderDevice device;
    device.name = c.card;
    if (c.failDraws) device.failing = {"Draw"};
    presenter->device = &device;
    DDInterface display(host, std::move(presenter));
    display.Set3D(c.threeDBefore);
    auto window = Platform::Window::Create("display", {0, 0, host.width, host.height}, false);
    ASSERT_TRUE(window);
    EXPECT_EQ(display.RunHardwareTest(*window), c.ran) << c.name;
    EXPECT_EQ(display.Is3D(), c.threeDAfter) << c.name;
    EXPECT_FALSE(display.RunHardwareTest(*window)) << c.name << ": once per display";
  }
}

}  // namespace
}  // namespace Lumo
