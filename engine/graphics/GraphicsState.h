#pragma once

#include "engine/graphics/IntRect.h"
#include "engine/graphics/RgbaColor.h"

namespace Lumo {

class Font;
class Image;

// The drawing state of a Graphics context, saved and restored whole. Fonts and callers read
// and set the fields directly.
struct GraphicsState {
  Image* destination = nullptr;  // never absent once a context is made
  float originX = 0.0f;          // added to every coordinate
  float originY = 0.0f;
  float scaleX = 1.0f;  // used by the integer image draws
  float scaleY = 1.0f;
  float scaleCentreX = 0.0f;  // the fixed point of that scaling
  float scaleCentreY = 0.0f;
  IntRect clip;      // in destination coordinates
  RgbaColor colour;  // fills, lines and text, and the tint of image draws
  Font* font = nullptr;
  int blendMode = 0;
  bool tintImages = false;    // false: images are drawn with opaque white
  bool quickStretch = false;  // the fast flag of the scaled blits
  bool colourTags = true;     // text honours its caret colour tags
  bool bilinear = false;      // passed to the matrix blits
  bool on3DSurface = false;   // the destination is the display's Direct3D draw surface
};

}  // namespace Lumo
