#include "fx/SpriteDesc.h"

#include <cstdint>
#include <cstdio>
#include <limits>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "fx/Truncate.h"
#include "lib/IniFile.h"
#include "lib/StrUtils.h"

namespace Lumo {
namespace {

bool FitsInt(int64_t value) {
  return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// The grid cells after the top-left one, row by row, each the size of the first frame. A
// cell whose place lies beyond the int range ends its row (and every row after it that far).
void AddGridFrames(std::vector<IntRect>& frames, int columns, int rows) {
  if (columns <= 0 || rows <= 0) return;
  const IntRect first = frames.front();
  long long made = 1;
  for (int row = 0; row < rows; ++row) {
    const int64_t top = first.y + int64_t{row} * first.height;
    if (!FitsInt(top)) return;
    for (int column = 0; column < columns; ++column) {
      if (row == 0 && column == 0) continue;
      const int64_t left = first.x + int64_t{column} * first.width;
      if (!FitsInt(left)) break;
      if (++made > SpriteDesc::kMaxGridCells) return;
      frames.emplace_back(static_cast<int>(left), static_cast<int>(top), first.width, first.height);
    }
  }
}

}  // namespace

bool SpriteDesc::LoadFromFile(const std::string& path) {
  IniFile_t file;
  file.Load(path, false);
  if (file.SectionCount() == 0) return false;
  ReadSection(file.Section("Main"));
  return true;
}

void SpriteDesc::ReadSection(const IniSection& section) {
  section.GetString("ImageFile", "", ImageFile);
  section.GetString("AlphaFile", "", AlphaFile);
  section.GetString("Attributes", "", Attributes);
  const int columns = section.GetInt("ColCount", 0);
  const int rows = section.GetInt("RowCount", 0);
  std::string rects;
  section.GetString("Rects", "", rects);

  // A piece that does not scan whole keeps the previous piece's values in the fields it
  // lacks; the first starts from zeros.
  std::vector<std::string> pieces;
  SplitTrimmed(rects.c_str(), ';', pieces);
  IntRect rect;
  for (const std::string& piece : pieces) {
    std::sscanf(piece.c_str(), "%d,%d,%d,%d", &rect.x, &rect.y, &rect.width, &rect.height);
    frames.push_back(rect);
  }

  // A grid without a first rectangle has no cell size: it adds nothing.
  if (!frames.empty()) AddGridFrames(frames, columns, rows);

  // An index outside the frames leaves nothing to draw.
  const int active = section.GetInt("ActiveRect", 0);
  activeRect = active >= 0 && static_cast<std::size_t>(active) < frames.size() ? frames[active] : IntRect();
}

void SpriteDesc::Draw(Graphics& graphics, float x, float y, bool centred, bool subPixel) const {
  if (!image) return;
  if (centred) {
    x -= static_cast<float>(activeRect.width / 2);
    y -= static_cast<float>(activeRect.height / 2);
  }
  if (subPixel) {
    graphics.PaintImagePartSubpixel(*image, x, y, activeRect);
  } else {
    graphics.PaintImagePart(*image, TruncateToInt(x), TruncateToInt(y), activeRect);
  }
}

void SpriteDesc::DrawTransformed(Graphics& graphics, const ImageTransform& transform, bool subPixel) const {
  if (!image) return;
  if (subPixel) {
    graphics.PaintImagePartTransformedSubpixel(*image, transform, activeRect, 0.0f, 0.0f);
  } else {
    graphics.PaintImagePartTransformed(*image, transform, activeRect, 0.0f, 0.0f);
  }
}

void SpriteDesc::CopyFrom(const SpriteDesc& other) {
  image = other.image;
  frames = other.frames;
  activeRect = other.activeRect;
  name = other.name;
}

}  // namespace Lumo
