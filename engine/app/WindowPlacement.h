#pragma once

#include "engine/graphics/IntPoint.h"
#include "platform/Window.h"

namespace Lumo {

// Where a framed main window of that outer size opens on the desktop. Without a stored
// position it is centred across and placed at 0.382 of the free height; a stored position
// is pulled inside the work area with a 4-pixel margin, the left and top edges winning when
// the window is larger than the area.
IntPoint PlaceMainWindow(const Platform::WindowRect& workArea, int outerWidth, int outerHeight, int preferredX,
                         int preferredY);

}  // namespace Lumo
