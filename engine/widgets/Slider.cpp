/*
 * Turns presses and drags along a track into a value from 0 to 1, and paints the track and thumb
 * from it. A press on the thumb starts a drag, while a press on the track sets the value directly
 * without starting one. The listener hears the changes made by a drag and every release, so a jump
 * on the track is reported when the button comes up.
 */
#include "engine/widgets/Slider.h"

#include <algorithm>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/widgets/SliderListener.h"
#include "engine/widgets/WidgetHost.h"

namespace Lumo {

Slider::Slider(Image* track, Image* thumb, int sliderId, SliderListener* sliderListener)
    : listener(sliderListener), id(sliderId), trackImage(track), thumbImage(thumb) {}

int Slider::Length() const { return horizontal ? width : height; }

int Slider::ThumbLength() const {
  if (!thumbImage) return 0;
  return horizontal ? thumbImage->PixelWidth() : thumbImage->PixelHeight();
}

// The thumb's start travels over the length less the thumb: with length 200, thumb 20 and value
// 0.5 it is at 90.
int Slider::ThumbPosition() const { return static_cast<int>((Length() - ThumbLength()) * value); }

bool Slider::OnThumb(int px, int py) const {
  const int along = horizontal ? px : py;
  const int position = ThumbPosition();
  return along >= position && along < position + ThumbLength();
}

void Slider::ChooseCursor(int cursor) const {
  if (WidgetHost* const host = Host()) host->ChooseCursor(cursor);
}

void Slider::SetFraction(double fraction) {
  value = std::clamp(fraction, 0.0, 1.0);
  InvalidateFully();
}

// A click on the thumb grabs it; a click on the track jumps there (a slider without
// length stays where it is).
void Slider::OnClickDown(int px, int py, int) {
  if (OnThumb(px, py)) {
    // The stored offset is the point where the thumb was caught, which keeps that point under the
    // pointer during the drag.
    ChooseCursor(2);
    (horizontal ? dragOffsetX : dragOffsetY) = (horizontal ? px : py) - ThumbPosition();
    dragging = true;
  } else if (Length() > 0) {
    // Dividing by the whole length, not the travel, brings the thumb under the pointer: a click at
    // 50 of 200 gives 0.25, and a thumb of 20 then covers 45 to 64.
    SetFraction(static_cast<double>(horizontal ? px : py) / Length());
  }
}

void Slider::OnPointerMove(int px, int py) { ChooseCursor(OnThumb(px, py) ? 2 : 0); }

// Dragging needs a track longer than the thumb; otherwise the thumb cannot move.
void Slider::OnPointerDrag(int px, int py) {
  const int travel = Length() - ThumbLength();
  if (!dragging || travel <= 0) return;
  const int along = horizontal ? px - dragOffsetX : py - dragOffsetY;
  const double moved = std::clamp(static_cast<double>(along) / travel, 0.0, 1.0);
  // Pulling on beyond an end clamps to the same value, so it causes no further reports or
  // repaints.
  if (moved == value) return;
  value = moved;
  listener->OnSliderMoved(id, value);
  InvalidateFully();
}

void Slider::OnPointerUp(int, int) {
  dragging = false;
  ChooseCursor(0);
  listener->OnSliderMoved(id, value);
}

void Slider::OnPointerLeave() {
  if (!dragging) ChooseCursor(0);
}

void Slider::PaintTrack(Graphics& graphics) const {
  Image& track = *trackImage;
  if (horizontal) {
    const int cellWidth = track.PixelWidth() / 3;
    const int cellHeight = track.PixelHeight();
    // A track image under three pixels wide has empty cells, and the tile count below would divide
    // by zero.
    if (cellWidth <= 0) return;
    const int top = (height - cellHeight) / 2;
    graphics.PaintImagePart(track, 0, top, IntRect(0, 0, cellWidth, cellHeight));
    // The copy takes the narrowed clip, so the end cell can still be drawn through the original
    // graphics.
    Graphics middle(graphics);
    middle.NarrowClip(cellWidth, top, width - 2 * cellWidth, cellHeight);
    // Rounds up so that the tiles fill the gap: with width 100 and cells of 30 there are two, at
    // 30 and 60, and the clip cuts the second at 70, where the end cell starts.
    const int tiles = (width - cellWidth - 1) / cellWidth;
    for (int i = 1; i <= tiles; ++i)
      middle.PaintImagePart(track, i * cellWidth, top, IntRect(cellWidth, 0, cellWidth, cellHeight));
    graphics.PaintImagePart(track, width - cellWidth, top, IntRect(2 * cellWidth, 0, cellWidth, cellHeight));
  } else {
    const int cellWidth = track.PixelWidth();
    const int cellHeight = track.PixelHeight() / 3;
    if (cellHeight <= 0) return;
    graphics.PaintImagePart(track, 0, 0, IntRect(0, 0, cellWidth, cellHeight));
    Graphics middle(graphics);
    middle.NarrowClip(0, cellHeight, cellWidth, height - 2 * cellHeight);
    const int tiles = (height - cellHeight - 1) / cellHeight;
    for (int i = 1; i <= tiles; ++i)
      middle.PaintImagePart(track, 0, i * cellHeight, IntRect(0, cellHeight, cellWidth, cellHeight));
    graphics.PaintImagePart(track, 0, height - cellHeight, IntRect(0, 2 * cellHeight, cellWidth, cellHeight));
  }
}

void Slider::Paint(Graphics& graphics) {
  if (trackImage) PaintTrack(graphics);
  if (!thumbImage) return;
  if (horizontal) {
    graphics.PaintImage(*thumbImage, ThumbPosition(), (height - thumbImage->PixelHeight()) / 2);
  } else {
    graphics.PaintImage(*thumbImage, (width - thumbImage->PixelWidth()) / 2, ThumbPosition());
  }
}

}  // namespace Lumo
