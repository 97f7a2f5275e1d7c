/*
 * Gives effects under test an image table and a cue log in place of the game's, and builds small
 * pictures to put in the table. An image's id is its index there, so ids follow the order of
 * adding and start again at 0 after Clear.
 */
#include "FakeEffectHost.h"

#include <algorithm>
#include <cmath>

namespace Lumo::Testing {

MemoryImage* FakeEffectHost::AddTableImage(const std::string& name, std::unique_ptr<MemoryImage> image) {
  table_.push_back({name, std::move(image)});
  // The table owns the image; the returned pointer must not be used after Clear.
  return table_.back().image.get();
}

void FakeEffectHost::Clear() {
  table_.clear();
  cues.clear();
}

int FakeEffectHost::ResourceIdFromName(const std::string& name) const {
  // With a name added twice, the first entry is the one found.
  for (std::size_t i = 0; i < table_.size(); ++i) {
    if (table_[i].name == name) return static_cast<int>(i);
  }
  return kNotInTable;
}

MemoryImage* FakeEffectHost::ImageFromId(int id) const {
  return id >= 0 && static_cast<std::size_t>(id) < table_.size() ? table_[id].image.get() : nullptr;
}

int FakeEffectHost::PlayCue(const std::string& cue, bool waveName) {
  cues.push_back({cue, waveName});
  // The first cue returns 1, the second 2.
  return static_cast<int>(cues.size());
}

std::unique_ptr<MemoryImage> MakePicture(int width, int height, const std::vector<uint32_t>& pixels, int rows,
                                         int columns) {
  auto image = std::make_unique<MemoryImage>();
  image->LoadPixels(pixels.data(), width, height, true);
  image->SetCells(rows, columns);
  return image;
}

std::unique_ptr<MemoryImage> MakeSpots(int cellWidth, int cellHeight, int columns) {
  const int width = cellWidth * columns;
  std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * cellHeight, 0);
  const double radius = std::min(cellWidth, cellHeight) / 2.0;
  for (int y = 0; y < cellHeight; ++y) {
    for (int x = 0; x < width; ++x) {
      // Measured from pixel centre to cell centre. In an 8 x 8 cell, pixel (3, 3) lies 0.71 away,
      // giving strength 0.82 and alpha 209; corner (0, 0) lies 4.95 away, beyond the radius of 4,
      // and clamps to 0.
      const double distance = std::hypot(x % cellWidth + 0.5 - cellWidth / 2.0, y + 0.5 - cellHeight / 2.0);
      const double strength = std::clamp(1.0 - distance / radius, 0.0, 1.0);
      pixels[static_cast<std::size_t>(y) * width + x] = static_cast<uint32_t>(strength * 255.0) << 24 | 0xFFFFFFu;
    }
  }
  return MakePicture(width, cellHeight, pixels, 1, columns);
}

}  // namespace Lumo::Testing
