#include <gtest/gtest.h>

#include "FakeRenderDevice.h"
#include "FileTest3DSettings.h"
#include "TempFolder.h"
#include "engine/graphics/D3DTester.h"
#include "engine/graphics/Test3DRendererAnswers.h"

namespace Lumo {
namespace {

// The probe's answer lives in the "Test3D" key beside the tester's results, for the video
// driver and display it was asked on, and a run of the tester leaves it as it was.
TEST(Test3DRendererAnswersTest, TheAnswerHoldsForItsPlaceBesideTheTestersResults) {
  TempFolder folder;
  Testing::FileTest3DSettings settings(folder / "settings");
  Test3DRendererAnswers answers(settings);
  EXPECT_EQ(answers.Recall("x11 :0 eDP-1"), std::nullopt) << "nothing kept yet";

  answers.Keep("x11 :0 eDP-1", "opengl llvmpipe (LLVM 15.0.7, 256 bits)");
  answers.Keep("x11 :1 screen", "");
  EXPECT_EQ(answers.Recall("x11 :1 screen"), "") << "no accelerated renderer is an answer too";
  EXPECT_EQ(answers.Recall("x11 :0 eDP-1"), std::nullopt) << "the answer of the display used last";
  EXPECT_EQ(settings.Text("Accelerator"), "");
  EXPECT_EQ(settings.Text("AcceleratorPlace"), "x11 :1 screen");

  answers.Keep("wayland wayland-0 DP-2", "opengl AMD Radeon RX 6600 (radeonsi, navi23)");
  Testing::FakeRenderDevice device;
  D3DTester tester;
  tester.SetSettings(&settings);
  tester.SetCardListFolder(folder.Path().string());
  tester.Run(&device);
  ASSERT_TRUE(settings.Has("FailureReason")) << "the tester kept its results";
  EXPECT_EQ(answers.Recall("wayland wayland-0 DP-2"), "opengl AMD Radeon RX 6600 (radeonsi, navi23)");
}

}  // namespace
}  // namespace Lumo
