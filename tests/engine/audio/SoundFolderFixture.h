#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ManualClock.h"
#include "SoundTestSupport.h"
#include "TempFolder.h"
#include "engine/base/DataFolder.h"
#include "engine/audio/mixer/SoundMixer.h"

// Sounds named relative to a fresh current folder, with the data folder (and so the sound
// cache) inside it, played into a mixer that the test renders.
class SoundFolderFixture : public ::testing::Test {
 protected:
  SoundFolderFixture() : previousFolder_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder_.Path());
    Lumo::SetDataFolder((folder_.Path() / "data").string());
  }
  ~SoundFolderFixture() override {
    Lumo::SetDataFolder("");
    std::filesystem::current_path(previousFolder_);
  }

  // The left channel of the next frames of the mix.
  std::vector<float> RenderLeft(uint32_t frames) {
    const std::vector<float> stereo = Render(*mixer_, frames);
    std::vector<float> left(frames);
    for (uint32_t i = 0; i < frames; ++i) left[i] = stereo[2 * i];
    return left;
  }

  static std::string CachePathOf(const std::string& name) { return "data/cached/" + name + ".wav"; }

  TempFolder folder_;
  std::filesystem::path previousFolder_;
  std::shared_ptr<Lumo::SoundMixer> mixer_ = Lumo::SoundMixer::Create(44100);
  ManualClock clock_;
};
