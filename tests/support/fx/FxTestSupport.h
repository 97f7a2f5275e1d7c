#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FakeEffectHost.h"
#include "FxTestApp.h"
#include "TempFolder.h"
#include "engine/app/AppResourceHost.h"
#include "fx/ImagesManager.h"

namespace Lumo::Testing {

// Each test runs in a temporary game folder of its own (the current folder) with an
// application and the program's images manager over it; the effects are served by a fake
// game over the application (`effects_`), whose table and cues are emptied after each test,
// as is the sprite cache.
class FxTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A text file with CR LF line ends written for "\n".
  void WriteText(const std::string& name, const std::string& text) const;
  // A PNG file of 0xAARRGGBB pixels, row by row.
  void WritePicture(const std::string& name, int width, int height, const std::vector<uint32_t>& pixels) const;
  // A picture of four quarters: red, green, blue and white, each opaque.
  void WriteQuarters(const std::string& name, int width, int height) const;
  // Installs this images manager instead (a test's recording subclass).
  void UseImagesManager(std::unique_ptr<ImagesManager> manager);

  TempFolder folder_;
  std::unique_ptr<FxTestApp> app_;
  FakeEffectHost effects_;
  std::unique_ptr<AppResourceHost> host_;
  std::unique_ptr<ImagesManager> images_;

 private:
  std::filesystem::path startFolder_;
};

}  // namespace Lumo::Testing
