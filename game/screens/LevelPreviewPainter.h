#pragma once

#include <string>

namespace Lumo {

class Graphics;

// Draws a level's tile layout for the simple-mode browser's previews. The screens know no
// board: the application hands the browser a painter that does.
class LevelPreviewPainter {
 public:
  virtual ~LevelPreviewPainter() = default;
  // Draws the tiles of the layout file (a name under "Layouts/") at full size, each showing
  // the current tileset's preview picture, and leaves no tile behind; false, with nothing
  // drawn, when the file cannot be read.
  virtual bool PaintLayout(const std::string& layoutFile, Graphics& graphics) = 0;
};

}  // namespace Lumo
