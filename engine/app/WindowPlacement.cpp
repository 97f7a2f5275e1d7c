#include "engine/app/WindowPlacement.h"

#include <algorithm>

namespace Lumo {

namespace {

constexpr int kMargin = 4;

}  // namespace

IntPoint PlaceMainWindow(const Platform::WindowRect& workArea, int outerWidth, int outerHeight, int preferredX,
                         int preferredY) {
  if (preferredX == -1) {
    return {workArea.x + (workArea.width - outerWidth) / 2,
            workArea.y + static_cast<int>(0.382 * (workArea.height - outerHeight))};
  }
  const int right = workArea.x + workArea.width;
  const int bottom = workArea.y + workArea.height;
  int x = preferredX;
  int y = preferredY;
  if (x + outerWidth >= right - kMargin) x = right - outerWidth - kMargin;
  if (y + outerHeight >= bottom - kMargin) y = bottom - outerHeight - kMargin;
  // Last, so that a window too large for the area keeps its title bar and left edge visible.
  x = std::max(x, workArea.x + kMargin);
  y = std::max(y, workArea.y + kMargin);
  return {x, y};
}

}  // namespace Lumo
