#pragma once

#include "platform/Window.h"

namespace Platform {

// How the frame's pixels are spread over the screen's: a whole-number scale (1:1 included)
// keeps every pixel sharp by repeating it; any other scale blends neighbours, since repeating
// some pixels more often than others makes strokes of one width come out uneven.
enum class ScaleFilter { kNearest, kLinear };

struct FramePlacement {
  WindowRect rect;
  ScaleFilter filter = ScaleFilter::kNearest;
};

bool operator==(const FramePlacement& a, const FramePlacement& b);

// The largest rectangle of the frame's aspect that fits the drawable, centred in it (the rest
// stays black), and the filter its scale needs. Without a drawable the frame stays as it is.
FramePlacement PlaceFrame(int frameWidth, int frameHeight, int drawableWidth, int drawableHeight);

}  // namespace Platform
