/*
 * Serves images and sounds to the resource code under test and counts or lists what was asked.
 * Shared images are loaded on first request and kept in `shared_` for the host's life; handles
 * point into those entries, so the host must outlive them. Sounds are mere table entries, and
 * nothing is played.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/TextConversion.h"
#include "engine/graphics/DDImage.h"
#include "engine/graphics/NativeDisplay.h"
#include "engine/graphics/PixelFormat.h"
#include "engine/resources/ImageLib.h"
#include "engine/resources/ResourceHost.h"

namespace Lumo::Testing {

// The application's side of the resource manager: shared display images kept by path and
// variant, image files read through the image library, and a table of sound slots.
class FakeResourceHost : public ResourceHost {
 public:
  FakeResourceHost() { display.SetFormat(PixelFormat::Argb8888()); }

  ImageHandle AcquireSharedImage(const std::string& path, const std::string& variant, bool* isNew) override {
    // Upper-casing makes the key ignore case, so "ball.png" and "BALL.PNG" share one image, while
    // another variant of the same path is loaded separately.
    auto& slot = shared_[UpperCaseCopy(path) + "|" + UpperCaseCopy(variant)];
    if (!slot) slot = std::make_unique<Shared>();
    // A failed load leaves the image null, so the next request tries again, counts again and
    // reports it as new again.
    const bool load = slot->image == nullptr;
    if (load) {
      slot->image = LoadDisplayImage(path);
      slot->counted.image = slot->image.get();
      ++imageLoads;
    }
    if (isNew) *isNew = load;
    return ImageHandle(&slot->counted);
  }

  std::unique_ptr<MemoryImage> LoadImageFile(const std::string& path) override { return LoadDisplayImage(path); }
  bool HardwareRenderingActive() const override { return hardware; }

  // Gives the lowest unused number, so freed ones are reused, or -1 once all `soundSlots` are
  // taken.
  int FirstFreeSoundId() override {
    for (int id = 0; id < soundSlots; ++id) {
      if (sounds.count(id) == 0) return id;
    }
    return -1;
  }
  bool OpenSoundAt(int id, const std::string& path) override {
    // A path containing "missing" plays the part of a file that cannot be opened; no other path is
    // checked on disk.
    if (path.find("missing") != std::string::npos) return false;
    sounds[id] = path;
    return true;
  }
  void SetSoundBaseVolume(int id, double volume) override { volumes[id] = volume; }
  void SetSoundBasePan(int id, int pan) override { pans[id] = pan; }
  void FreeSound(int id) override {
    sounds.erase(id);
    // Listed even if the slot was empty, so repeated frees show up.
    freed.push_back(id);
  }

  NativeDisplay display;
  bool hardware = false;
  int imageLoads = 0;
  int soundSlots = 256;
  std::map<int, std::string> sounds;
  std::map<int, double> volumes;
  std::map<int, int> pans;
  std::vector<int> freed;

 private:
  struct Shared {
    CountedImage counted;
    std::unique_ptr<DDImage> image;
  };

  // Returns null both when the file cannot be decoded and when the image does not take the pixels.
  std::unique_ptr<DDImage> LoadDisplayImage(const std::string& path) {
    const auto decoded = ImageLib::ReadImageFile(path, true);
    if (!decoded) return nullptr;
    auto image = std::make_unique<DDImage>(display, nullptr);
    image->SetPath(path);
    if (!image->LoadPixels(decoded->pixels.data(), decoded->width, decoded->height, false)) return nullptr;
    return image;
  }

  std::map<std::string, std::unique_ptr<Shared>> shared_;
};

}  // namespace Lumo::Testing
