#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/DDImage.h"
#include "engine/graphics/MemoryImage.h"
#include "fx/EffectHost.h"

namespace Lumo::Testing {

// The game as the effects see it: a table of the names a test gives images to, and the
// cues played, in order. The frame facts, image files and sprite pictures are those of the
// host it stands over (a test application's), or of no application.
class FakeEffectHost : public EffectHost {
 public:
  FakeEffectHost() = default;
  explicit FakeEffectHost(const EffectHost& outer) : outer_(&outer) {}
  FakeEffectHost(const FakeEffectHost&) = delete;
  FakeEffectHost& operator=(const FakeEffectHost&) = delete;

  // The frame facts and image files come from that host from now on.
  void StandOver(const EffectHost& outer) { outer_ = &outer; }

  bool HardwareRenderingActive() const override { return Outer().HardwareRenderingActive(); }
  IntPoint FrameSize() const override { return Outer().FrameSize(); }
  std::unique_ptr<DDImage> LoadImageFile(const std::string& path) const override { return Outer().LoadImageFile(path); }
  ImagesManager* SpriteImages() const override { return Outer().SpriteImages(); }

  // Makes the name a table name; a null image is a table entry with nothing loaded.
  MemoryImage* AddTableImage(const std::string& name, std::unique_ptr<MemoryImage> image);
  // Forgets the table and the cues.
  void Clear();

  int ResourceIdFromName(const std::string& name) const override;
  MemoryImage* ImageFromId(int id) const override;
  int PlayCue(const std::string& cue, bool waveName) override;

  struct Cue {
    std::string name;
    bool waveName;
  };
  std::vector<Cue> cues;

 private:
  const EffectHost& Outer() const { return outer_ ? *outer_ : noApplication_; }

  const EffectHost* outer_ = nullptr;
  EffectHost noApplication_;
  struct Entry {
    std::string name;
    std::unique_ptr<MemoryImage> image;
  };
  std::vector<Entry> table_;
};

// A picture of the pixels (0xAARRGGBB, row by row) cut into rows x columns cells.
std::unique_ptr<MemoryImage> MakePicture(int width, int height, const std::vector<uint32_t>& pixels, int rows = 1,
                                         int columns = 1);
// A soft round spot per cell (white, its alpha falling to the edge), cells side by side.
std::unique_ptr<MemoryImage> MakeSpots(int cellWidth, int cellHeight, int columns);

}  // namespace Lumo::Testing
