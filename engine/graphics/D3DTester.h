#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/D3DTestImage.h"
#include "platform/RenderDevice.h"

namespace Lumo {

class DemoSync;
class Test3DSettings;

// Finds out whether the render device can run the 3-D path correctly: it names the device,
// looks it up in the card lists, draws a few blended pictures into a small target, reads them
// back and compares them with the colours they must have. The outcome is a failure reason
// (3-D must not be used) and a warning (3-D works but is not recommended), both plain texts,
// kept in the settings under "Test3D" so that the test does not run again while the device
// and the thresholds stay the same.
//
// The card lists are "vhwb.dat" (devices denied 3-D) and "vhw.dat" (devices allowed it), read
// from the card-list folder (the current folder by default): each line that is not blank names
// the devices whose name holds it, compared without regard to case.
class D3DTester {
 public:
  // A failed device step; its message is the failure reason.
  struct TestException : std::exception {
    explicit TestException(std::string text) : message(std::move(text)) {}
    const char* what() const noexcept override { return message.c_str(); }
    std::string message;
  };

  static constexpr int kTargetSize = 100;
  static constexpr int kTileSize = 64;
  static constexpr uint32_t kResultsVersion = 2;

  D3DTester();
  virtual ~D3DTester();
  D3DTester(const D3DTester&) = delete;
  D3DTester& operator=(const D3DTester&) = delete;

  // Null: nothing is read or written, and the test always runs.
  void SetSettings(Test3DSettings* settings) { settings_ = settings; }
  void SetVideoMemory(int minimumMegabytes, int recommendedMegabytes);
  void SetCardListFolder(std::string folder) { cardListFolder_ = std::move(folder); }
  // The demo the outcome passes through (not owned; null: none). While a demo plays no test
  // runs: the outcome is the recorded one.
  void SetDemoSync(DemoSync* demo) { demo_ = demo; }

  // The whole test with a device (or none), and the results kept.
  void Run(Platform::RenderDevice* device);
  // Whether the tests may run; false with the failure reason set, or when stored results stand.
  bool Setup(Platform::RenderDevice* device);
  // Whether all tests passed, stopping at the first that fails.
  bool RunTests();
  // Whether valid stored results without a failure were found.
  bool ReadStoredResults();
  void WriteResults();
  void ReleaseObjects();
  bool IsCardSupported(const std::string& description);
  // Whether the list names the device; nothing when the list cannot be opened.
  std::optional<bool> ListContains(const std::string& fileName, const std::string& description);

  const std::string& FailureReason() const { return failureReason_; }
  const std::string& Warning() const { return warning_; }
  // The results were not taken from the settings: the test ran now, or nothing valid was kept.
  bool NewResults() const { return newResults_; }
  const std::string& Description() const { return description_; }

 private:
  struct BlendTest;

  bool RunBlendTest(const BlendTest& test);
  bool TestClipping();
  void BeginTest();
  void EndTest();
  void DrawTestImage(const D3DTestImage& image, int x, int y, uint32_t colour, Platform::DeviceBlend blend);
  void DrawTestQuad(const D3DTestImage& image, int x, int y, int tileX, int tileY, int width, int height,
                    uint32_t colour, Platform::DeviceBlend blend);
  void UploadTile(const D3DTestImage& image, int tileX, int tileY, int width, int height);
  // Reads the target into the test image.
  void CopyTarget();
  void ThrowIfFailed(bool succeeded, const std::string& step);

  Test3DSettings* settings_ = nullptr;
  DemoSync* demo_ = nullptr;
  std::string cardListFolder_;
  Platform::RenderDevice* device_ = nullptr;
  std::unique_ptr<Platform::DeviceTexture> target_;
  std::unique_ptr<Platform::DeviceTexture> texture1_;
  std::unique_ptr<Platform::DeviceTexture> texture2_;
  std::array<uint8_t, 16> identifier_{};
  std::string description_;
  D3DTestImage testImage_;
  std::string failureReason_;
  std::string warning_;
  int minimumVideoMemory_ = 6;
  int recommendedVideoMemory_ = 14;
  bool resultsToWrite_ = false;
  bool newResults_ = false;
  bool uses32BitTextures_ = false;
};

}  // namespace Lumo
