/*
 * Runs D3DTester against a fake render device and checks the failure text, the warning and what is
 * left in the settings. Card lists and settings live in a temporary folder, so a run depends on
 * the files and the device that the test arranged. The table test gives each case its own folder,
 * device and tester. The fixture's tests can share one settings store over several runs, because
 * results kept by one run decide whether the next one draws at all. The last test checks the pixel
 * counting of D3DTestImage alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "FakeRenderDevice.h"
#include "FileTest3DSettings.h"
#include "TempFolder.h"
#include "engine/graphics/D3DTester.h"

namespace Lumo {
namespace {

using Platform::TexelFormat;
using Testing::FakeRenderDevice;

// What a run reports; an empty string means there was nothing to report.
struct Outcome {
  std::string failure;
  std::string warning;
};

class D3DTesterTest : public ::testing::Test {
 protected:
  // Builds a fresh tester on each call, so nothing but the settings, the folder and the device
  // carries over from one run to the next. It also sets newResults, which therefore describes the
  // latest run.
  Outcome Run(FakeRenderDevice* runDevice) {
    D3DTester tester;
    tester.SetSettings(&settings);
    tester.SetCardListFolder(folder.Path().string());
    tester.Run(runDevice);
    newResults = tester.NewResults();
    return {tester.FailureReason(), tester.Warning()};
  }

  TempFolder folder;
  // Must stay below folder: members are initialised in declaration order, and this path is built
  // from it.
  Testing::FileTest3DSettings settings{folder / "settings"};
  FakeRenderDevice device;
  bool newResults = false;
};

TEST_F(D3DTesterTest, TheDeviceAndItsPicturesDecideTheResults) {
  struct Case {
    const char* name;
    std::function<void(FakeRenderDevice&, TempFolder&)> arrange;
    Outcome expected;
  };
  const Case cases[] = {
      {"allowed by the list and drawing right",
       [](FakeRenderDevice&, TempFolder& f) { f.Write("vhw.dat", "test card\r\n"); },
       {"", ""}},
      {"a big vendor without lists", [](FakeRenderDevice& d, TempFolder&) { d.name = "NVIDIA GeForce"; }, {"", ""}},
      {"an unknown card without lists",
       [](FakeRenderDevice&, TempFolder&) {},
       {"", "Unsupported video card: Test Card 3000"}},
      {"denied whatever the allowed list says",
       [](FakeRenderDevice& d, TempFolder& f) {
         // The name matches an entry in both lists, although the entries are in lower case and one
         // has blanks around it. The entry in vhwb.dat wins.
         d.name = "VENDOR CARD 7000 SERIES";
         f.Write("vhw.dat", "vendor\r\n");
         f.Write("vhwb.dat", "  card 7000  \r\n");
       },
       {"", "Unsupported video card: VENDOR CARD 7000 SERIES"}},
      {"a blank line names no card",
       [](FakeRenderDevice& d, TempFolder& f) {
         d.name = "NVIDIA";
         // An empty entry would be contained in every name. An NVIDIA name passes when there are
         // no lists, so a vhw.dat without any card still takes the place of that vendor check.
         f.Write("vhw.dat", "\r\n   \r\n");
       },
       {"", "Unsupported video card: NVIDIA"}},
      {"additive drawing that replaces",
       [](FakeRenderDevice& d, TempFolder&) { d.additiveReplaces = true; },
       {"Additive blend not supported.", "Unsupported video card: Test Card 3000"}},
      {"a draw that fails",
       [](FakeRenderDevice& d, TempFolder&) { d.failing = {"Draw"}; },
       {"DXError - DrawPrimitive: refused by the test", "Unsupported video card: Test Card 3000"}},
      {"a target that cannot be made",
       [](FakeRenderDevice& d, TempFolder&) { d.failing = {"CreateTarget"}; },
       {"DXError - CreateSurface (Primary): refused by the test", "Unsupported video card: Test Card 3000"}},
      {"16-bit textures only",
       [](FakeRenderDevice& d, TempFolder&) {
         d.name = "radeon";
         // With one layout left, the missing one is a warning; the next case lacks both and gets a
         // failure as well.
         d.formats = {TexelFormat::kArgb4444};
       },
       {"", "A8R8G8B8 texture format not supported."}},
      {"no usable texture layout",
       [](FakeRenderDevice& d, TempFolder&) {
         d.name = "radeon";
         d.formats = {TexelFormat::kRgb565};
       },
       {"A4R4G4B4 and A8R8G8B8 texture formats not supported.", "A8R8G8B8 texture format not supported."}},
      {"a 16-bit target read through its masks",
       [](FakeRenderDevice& d, TempFolder&) {
         d.name = "radeon";
         d.readBits = 16;
       },
       {"", ""}},
      {"a 24-bit target",
       [](FakeRenderDevice& d, TempFolder&) {
         d.name = "radeon";
         d.readBits = 24;
       },
       {"Can't test 24-bit mode.", ""}},
  };
  for (const Case& c : cases) {
    TempFolder caseFolder;
    FakeRenderDevice caseDevice;
    // Runs before the settings are opened and the tester is built, so the lists are in place when
    // Run needs them.
    c.arrange(caseDevice, caseFolder);
    Testing::FileTest3DSettings caseSettings(caseFolder / "settings");
    D3DTester tester;
    tester.SetSettings(&caseSettings);
    tester.SetCardListFolder(caseFolder.Path().string());
    tester.Run(&caseDevice);
    EXPECT_EQ(tester.FailureReason(), c.expected.failure) << c.name;
    EXPECT_EQ(tester.Warning(), c.expected.warning) << c.name;
    EXPECT_TRUE(tester.NewResults()) << c.name;
    EXPECT_EQ(caseSettings.Text("FailureReason"), c.expected.failure) << c.name;
    EXPECT_EQ(caseSettings.Text("Warning"), c.expected.warning) << c.name;
    EXPECT_EQ(caseDevice.target, nullptr) << c.name << ": the window is the target again";
  }
}

TEST_F(D3DTesterTest, WithoutADeviceTheTestFailsAndTheResultsAreKept) {
  const Outcome outcome = Run(nullptr);
  EXPECT_EQ(outcome.failure, "No DirectDrawCreateEx");
  EXPECT_TRUE(newResults) << "nothing was kept before";
  EXPECT_EQ(settings.Text("FailureReason"), "No DirectDrawCreateEx");
}

TEST_F(D3DTesterTest, StoredResultsStandWhileTheCardAndThresholdsStayTheSame) {
  device.name = "NVIDIA";
  Run(&device);
  ASSERT_TRUE(newResults);
  EXPECT_TRUE(settings.Has("Version"));

  // Planted text that testing this card would not produce: if it survives, the results came from
  // the settings.
  settings.WriteText("Warning", "kept from before");
  device.draws.clear();
  const Outcome again = Run(&device);
  EXPECT_TRUE(device.draws.empty()) << "no test ran";
  EXPECT_FALSE(newResults);
  EXPECT_EQ(again.warning, "kept from before");
  EXPECT_EQ(settings.Text("Warning"), "kept from before") << "written back unchanged";

  FakeRenderDevice other;
  other.name = "NVIDIA other";
  Run(&other);
  EXPECT_TRUE(newResults) << "another card";
  EXPECT_FALSE(other.draws.empty());

  settings.WriteDword("MinVidMemory", 99);
  device.draws.clear();
  Run(&device);
  EXPECT_TRUE(newResults) << "another threshold";
  EXPECT_FALSE(device.draws.empty());
}

TEST_F(D3DTesterTest, StoredResultsWithAFailureMakeTheTestsRunAgain) {
  device.name = "NVIDIA";
  Run(&device);
  settings.WriteText("FailureReason", "broken once");
  device.draws.clear();
  const Outcome outcome = Run(&device);
  EXPECT_FALSE(device.draws.empty());
  // Having drawn again does not make the results new: the card and the thresholds are the ones
  // already stored.
  EXPECT_FALSE(newResults);
  EXPECT_EQ(outcome.failure, "");
  EXPECT_EQ(settings.Text("FailureReason"), "");
}

TEST_F(D3DTesterTest, WithoutSettingsNothingIsKept) {
  D3DTester tester;
  tester.SetCardListFolder(folder.Path().string());
  tester.Run(&device);
  EXPECT_EQ(tester.Warning(), "Unsupported video card: Test Card 3000");
  // The fixture's store exists but was not handed to the tester; a run that has it writes Version.
  EXPECT_FALSE(settings.Has("Version"));
}

TEST(D3DTestImageTest, MismatchesAndClipErrorsAreCountedWithTheTolerance) {
  D3DTestImage image;
  image.Resize(4, 2);
  // The pixels carry alpha 0xFF and the reference below carries none, yet nothing mismatches:
  // alpha is not compared.
  image.Fill(0xFF7F007Fu);
  // Starts at a value no count can have, so the 0 expected below must have been written by the
  // call.
  int count = -1;
  EXPECT_TRUE(image.CountMismatches(0x7F007Fu, count, 4, 2));
  EXPECT_EQ(count, 0);
  image.Pixels()[1] = 0xFF8F007Fu;  // 16 away in red: within the tolerance, but not uniform
  image.Pixels()[2] = 0xFF9F007Fu;  // 32 away: a mismatch
  EXPECT_FALSE(image.CountMismatches(0x7F007Fu, count, 4, 2));
  EXPECT_EQ(count, 1);

  image.FillColumns();
  EXPECT_EQ(image.CountClipErrors(4, 2, 0, 0), 0);
  // Neighbouring columns differ, so an offset of one misses in all 3 x 2 = 6 pixels.
  EXPECT_EQ(image.CountClipErrors(3, 2, 1, 0), 6) << "shifted by one column, every pixel is wrong";
  image.Resize(0, 5);
  EXPECT_EQ(image.Width(), 0);
}

}  // namespace
}  // namespace Lumo
