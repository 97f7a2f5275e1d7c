// The particle harness as a libFuzzer target: every input is played as a scene and as a
// simple description, in a scratch folder with the fixture pictures, on a headless display.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "FxTestApp.h"
#include "ParticleFuzzHarness.h"

namespace fs = std::filesystem;

namespace {

// Lives as long as the fuzzing process.
std::unique_ptr<Lumo::Testing::FxTestApp> gApp;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const fs::path folder = fs::temp_directory_path() / ("lumo_particle_fuzz_" + std::to_string(getpid()));
  fs::create_directories(folder);
  fs::current_path(folder);
  gApp = std::make_unique<Lumo::Testing::FxTestApp>();
  Lumo::Testing::WriteParticlePictures();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Lumo::Testing::PlayParticleDescription(gApp->Effects(), std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
