#pragma once

#include <memory>

#include "engine/graphics/Font.h"

namespace Lumo {

// The font a UI file or a style asks for: a shared resource font, which stays the resource
// manager's, or an image font made for the asker, which this holds and frees. The font
// setters of the controls keep copies, so the holder may go once the font is set.
struct ResolvedFont {
  // Null when the font is a resource that is not loaded.
  const Font* Get() const { return made ? made.get() : shared; }

  Font* shared = nullptr;
  std::unique_ptr<Font> made;
};

}  // namespace Lumo
