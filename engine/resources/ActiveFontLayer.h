#pragma once

#include <array>
#include <memory>

#include "engine/graphics/IntRect.h"
#include "engine/resources/FontLayer.h"

namespace Lumo {

class Image;
class MemoryImage;

// A font layer as one image font uses it: the image its glyphs are drawn from and where
// each glyph lies in it. At the layer's own size that is the layer's image and
// rectangles; at any other size a glyph image of its own, every glyph stretched into one
// row.
class ActiveFontLayer {
 public:
  explicit ActiveFontLayer(const FontLayer& layer);
  ActiveFontLayer(const FontLayer& layer, double factor);
  // A glyph image of its own is duplicated; the layer's image stays shared.
  ActiveFontLayer(const ActiveFontLayer& other);
  ActiveFontLayer(ActiveFontLayer&& other) noexcept;
  ActiveFontLayer& operator=(const ActiveFontLayer&) = delete;
  ~ActiveFontLayer();

  const FontLayer& Base() const { return *base_; }
  Image* GlyphImage() const { return image_; }
  bool OwnsImage() const { return ownedImage_ != nullptr; }
  // The glyph's rectangle in the glyph image; null when the layer has no page for it.
  const IntRect* GlyphRect(wchar_t character) const;

 private:
  using RectPage = std::array<IntRect, FontLayer::kPageSize>;

  const FontLayer* base_;
  Image* image_ = nullptr;
  std::unique_ptr<MemoryImage> ownedImage_;
  std::array<std::unique_ptr<RectPage>, FontLayer::kPageCount> rects_;
};

}  // namespace Lumo
