#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/DDImage.h"
#include "engine/graphics/MemoryImage.h"
#include "fx/EffectContext.h"

namespace Lumo::Testing {

// The game's context as the effects see it: a table of the names a test gives images to,
// and the cues played, in order. The frame facts and image files are those of the context
// it was installed over (a test application's). Installed for its lifetime, then the one
// before it again.
class FakeEffectContext : public EffectContext {
 public:
  FakeEffectContext() : outer_(EffectContext::Installed()) { EffectContext::Install(this); }
  ~FakeEffectContext() override { EffectContext::Install(outer_); }
  FakeEffectContext(const FakeEffectContext&) = delete;
  FakeEffectContext& operator=(const FakeEffectContext&) = delete;

  bool HardwareRenderingActive() const override { return Outer().HardwareRenderingActive(); }
  IntPoint FrameSize() const override { return Outer().FrameSize(); }
  std::unique_ptr<DDImage> LoadImageFile(const std::string& path) const override { return Outer().LoadImageFile(path); }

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
  const EffectContext& Outer() const { return outer_ ? *outer_ : noApplication_; }

  EffectContext* outer_;
  EffectContext noApplication_;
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
