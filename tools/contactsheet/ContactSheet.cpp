/*
 * Paints every tileset into one tall picture. Draw loads the label font and the tileset list,
 * works out the sheet's height from the entry counts, paints titles, tiles and labels through a
 * Graphics onto a MemoryImage, and copies the finished pixels into the image it returns. The
 * measuring loop and the painting loop must move down by the same amounts, or the last rows would
 * miss the canvas.
 */
#include "tools/contactsheet/ContactSheet.h"

#include <algorithm>
#include <vector>

#include "engine/base/TextConversion.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/resources/FontData.h"
#include "engine/resources/FontHost.h"
#include "engine/resources/ImageFont.h"
#include "engine/resources/ImageLib.h"
#include "fx/EffectHost.h"
#include "game/app/Tileset.h"
#include "game/app/TilesetEntry.h"
#include "game/app/TilesetList.h"

namespace ContactSheet {

namespace {

// A cell is 84 by 112: the 58 wide tile leaves 13 pixels on either side, and below its 69 rows the
// two label lines start at 73 and 89.
constexpr int kColumns = 10;
constexpr int kCellWidth = 84;
constexpr int kCellHeight = 112;
constexpr int kMargin = 16;
constexpr int kTitleHeight = 32;
constexpr int kTileWidth = 58;
constexpr int kTileHeight = 69;
constexpr uint32_t kLacquer = 0xFF2A1E1A;
const Lumo::RgbaColor kIvory(244, 235, 217);
const Lumo::RgbaColor kGold(201, 162, 39);
const Lumo::RgbaColor kMuted(150, 135, 120);

// Gathers the font's errors as text instead of showing them, so that Draw can append them to its
// own message.
class ImageLibFontHost : public Lumo::FontHost {
 public:
  std::unique_ptr<Lumo::MemoryImage> LoadFontImage(const std::string& path) override {
    const auto picture = Lumo::ImageLib::ReadImageFile(path, true);
    if (!picture) return nullptr;
    auto image = std::make_unique<Lumo::MemoryImage>();
    image->SetPath(path);
    image->LoadPixels(picture->pixels.data(), picture->width, picture->height, true);
    return image;
  }
  void ReportFontError(const std::wstring& message) override { errors += Lumo::NarrowString(message) + "\n"; }

  std::string errors;
};

// Null when the file cannot be read, which Draw turns into an empty frame.
std::unique_ptr<Lumo::MemoryImage> TilePicture(const std::string& path) {
  const auto picture = Lumo::ImageLib::ReadImageFile(path, false);
  if (!picture) return nullptr;
  auto image = std::make_unique<Lumo::MemoryImage>();
  image->LoadPixels(picture->pixels.data(), picture->width, picture->height, true);
  return image;
}

// Rounds up so that a part-filled last row counts: 23 entries give (23 + 9) / 10 = 3 rows, none
// gives 0.
int RowsOf(const Tileset& tileset) { return (tileset.EntryCount() + kColumns - 1) / kColumns; }

// Takes y as the top of the text and adds the ascent to reach the baseline.
void DrawText(Lumo::Graphics& graphics, Lumo::ImageFont& font, int x, int y, const std::string& text,
              const Lumo::RgbaColor& colour) {
  font.RenderTextW(graphics, x, y + font.Ascent(), Lumo::WidenString(text), colour, graphics.clip);
}

}  // namespace

std::unique_ptr<Lumo::ImageLib::Image> Draw(std::string& error) {
  // Declared before the font, which is given its address, so that it is destroyed after it.
  ImageLibFontHost host;
  Lumo::ImageFont font(&host, "fonts/default");
  if (!font.Data().Initialised()) {
    error = "the label font fonts/default does not load: " + host.errors;
    return nullptr;
  }
  // Only the entries are read: the pictures are decoded here, each as the file it is.
  const Lumo::EffectHost noApplication;
  TilesetList tilesets(noApplication);
  tilesets.Load("tilesets/tilesets.set");

  int height = kMargin;
  for (int t = 0; t < tilesets.Count(); ++t) height += kTitleHeight + RowsOf(*tilesets.TilesetAt(t)) * kCellHeight;
  const int width = 2 * kMargin + kColumns * kCellWidth;
  // With no tilesets the sheet is still two margins, 32 pixels, high.
  height = std::max(height + kMargin, 2 * kMargin);
  const std::vector<uint32_t> background(static_cast<size_t>(width) * height, kLacquer);
  Lumo::MemoryImage canvas;
  canvas.LoadPixels(background.data(), width, height, true);
  Lumo::Graphics graphics(&canvas);

  int top = kMargin;
  for (int t = 0; t < tilesets.Count(); ++t) {
    const Tileset& tileset = *tilesets.TilesetAt(t);
    DrawText(graphics, font, kMargin, top + 6,
             "Tileset " + std::to_string(t) + ": " + std::to_string(tileset.EntryCount()) + " entries", kGold);
    top += kTitleHeight;
    for (int i = 0; i < tileset.EntryCount(); ++i) {
      const TilesetEntry& entry = *tileset.EntryAt(i);
      // Entry 23 falls in column 3 of row 2: x = 16 + 3 * 84 = 268 and y = top + 224, with its
      // tile starting at 281.
      const int x = kMargin + (i % kColumns) * kCellWidth;
      const int y = top + (i / kColumns) * kCellHeight;
      const int tileX = x + (kCellWidth - kTileWidth) / 2;
      if (const auto tile = TilePicture(entry.spriteFile)) {
        graphics.PaintImage(*tile, tileX, y);
      } else {
        graphics.SetPaintColor(kMuted);
        graphics.PaintBoxOutline(tileX, y, kTileWidth, kTileHeight);
      }
      DrawText(graphics, font, x + 4, y + kTileHeight + 4, "#" + std::to_string(i), kIvory);
      DrawText(graphics, font, x + 4, y + kTileHeight + 20,
               "g" + std::to_string(entry.group) + " t" + std::to_string(entry.type), kMuted);
    }
    top += RowsOf(tileset) * kCellHeight;
  }

  auto sheet = std::make_unique<Lumo::ImageLib::Image>(width, height);
  // The canvas and the sheet have the same width and height, so the pixels can be copied in one
  // run.
  const uint32_t* pixels = canvas.AccessPixels();
  std::copy(pixels, pixels + sheet->pixels.size(), sheet->pixels.begin());
  return sheet;
}

}  // namespace ContactSheet
