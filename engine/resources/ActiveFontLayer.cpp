/*
 * Gives an image font its glyph picture and rectangles, either borrowed from the layer or rebuilt
 * at another size. Rebuilding takes two passes: the first lays the scaled glyphs side by side and
 * finds the total width and height, the second stretches each glyph into the blank image made from
 * them. The layer is kept by pointer in both cases, so it must outlive this object.
 */
#include "engine/resources/ActiveFontLayer.h"

#include <algorithm>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/resources/FontArithmetic.h"

namespace Lumo {

namespace {

// The scaled copy of a layer's picture joins the registry of the picture it is made from.
ImageRegistry* RegistryOf(const Image* image) {
  const auto* memoryImage = dynamic_cast<const MemoryImage*>(image);
  return memoryImage ? memoryImage->Registry() : nullptr;
}

}  // namespace

ActiveFontLayer::ActiveFontLayer(const FontLayer& layer) : base_(&layer), image_(layer.image) {
  for (int page = 0; page < FontLayer::kPageCount; ++page) {
    const FontLayer::GlyphPage* glyphs = layer.Page(page);
    if (!glyphs) continue;
    rects_[page] = std::make_unique<RectPage>();
    for (int index = 0; index < FontLayer::kPageSize; ++index) (*rects_[page])[index] = (*glyphs)[index].imageRect;
  }
}

ActiveFontLayer::ActiveFontLayer(const FontLayer& layer, double factor)
    : base_(&layer), ownedImage_(std::make_unique<MemoryImage>(RegistryOf(layer.image))) {
  image_ = ownedImage_.get();
  // The running sum is 64 bits wide, so adding up glyph widths cannot overflow before it is
  // clamped.
  long long x = 0;
  int height = 0;
  for (int page = 0; page < FontLayer::kPageCount; ++page) {
    const FontLayer::GlyphPage* glyphs = layer.Page(page);
    if (!glyphs) continue;
    rects_[page] = std::make_unique<RectPage>();
    // Sizes are truncated and never negative: a 7 by 9 glyph at factor 1.5 gets 10 by 13.
    for (int index = 0; index < FontLayer::kPageSize; ++index) {
      const IntRect& source = (*glyphs)[index].imageRect;
      const int width = std::max(0, TruncateToInt(source.width * factor));
      const int rows = std::max(0, TruncateToInt(source.height * factor));
      (*rects_[page])[index] = IntRect(ClampToInt(x), 0, width, rows);
      x += width;
      height = std::max(height, rows);
    }
  }
  // A size no image can have leaves the glyph image empty: its glyphs then draw nothing.
  if (!ownedImage_->MakeBlank(ClampToInt(x), height) || !layer.image) return;

  Graphics graphics(ownedImage_.get());
  graphics.SetPaintColor(kOpaqueWhite);
  graphics.SetBlendMode(kBlendNormal);
  graphics.SetQuickStretch(false);
  for (int page = 0; page < FontLayer::kPageCount; ++page) {
    const FontLayer::GlyphPage* glyphs = layer.Page(page);
    if (!glyphs) continue;
    for (int index = 0; index < FontLayer::kPageSize; ++index) {
      const IntRect& target = (*rects_[page])[index];
      if (target.width > 0 && target.height > 0) {
        graphics.PaintImagePartScaled(*layer.image, target, (*glyphs)[index].imageRect);
      }
    }
  }
  ownedImage_->ReduceToPalette();
}

ActiveFontLayer::ActiveFontLayer(const ActiveFontLayer& other) : base_(other.base_), image_(other.image_) {
  if (other.ownedImage_) {
    ownedImage_ = std::make_unique<MemoryImage>(*other.ownedImage_);
    // Without this the copy would still point at the other object's image and dangle once that is
    // destroyed.
    image_ = ownedImage_.get();
  }
  for (int page = 0; page < FontLayer::kPageCount; ++page) {
    if (other.rects_[page]) rects_[page] = std::make_unique<RectPage>(*other.rects_[page]);
  }
}

// The owned image stays at its heap address, so the moved image_ remains valid. This and the
// destructor are defined here because the header only forward-declares MemoryImage, which
// unique_ptr must see complete to delete.
ActiveFontLayer::ActiveFontLayer(ActiveFontLayer&& other) noexcept = default;

ActiveFontLayer::~ActiveFontLayer() = default;

const IntRect* ActiveFontLayer::GlyphRect(wchar_t character) const {
  if (!IsSixteenBitCharacter(character)) return nullptr;
  // The high byte picks the page and the low byte the glyph: 0x20AC is entry 0xAC of page 0x20.
  const unsigned code = static_cast<unsigned>(character);
  const auto& page = rects_[code >> 8];
  return page ? &(*page)[code & 0xFF] : nullptr;
}

}  // namespace Lumo
