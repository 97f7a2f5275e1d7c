#pragma once

#include "engine/graphics/RgbaColor.h"

namespace Lumo {

class Graphics;

// Filled boxes the drawn looks are made of.
void FillBox(Graphics& graphics, const RgbaColor& colour, int x, int y, int width, int height);
// A raised grey box: the face with a white edge at the top left, a black edge at the
// bottom right and a grey shadow inside it. Scrollbar thumbs and arrow buttons look so.
void PaintRaisedBox(Graphics& graphics, int x, int y, int width, int height);

}  // namespace Lumo
