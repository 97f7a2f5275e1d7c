#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/MemoryImage.h"
#include "fx/EffectServices.h"

namespace Lumo::Testing {

// The game's services as the effects see them: a table of the names a test gives images
// to, and the cues played, in order. Installed for its lifetime.
class FakeEffectServices : public EffectServices {
 public:
  FakeEffectServices() { InstallEffectServices(this); }
  ~FakeEffectServices() override { InstallEffectServices(nullptr); }
  FakeEffectServices(const FakeEffectServices&) = delete;
  FakeEffectServices& operator=(const FakeEffectServices&) = delete;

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
