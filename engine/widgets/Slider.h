#pragma once

#include "engine/widgets/Widget.h"

namespace Lumo {

class SliderListener;

// A value from 0 to 1 set by dragging a thumb along a track, or by a click on the track.
// Every press ends with one report of the value, on the release.
class Slider : public Widget {
 public:
  // The listener must be set while the slider is used.
  Slider(Image* trackImage, Image* thumbImage, int id, SliderListener* listener);

  // Clamped to 0..1; not reported.
  virtual void SetFraction(double fraction);

  void Paint(Graphics& graphics) override;
  void OnPointerLeave() override;
  void OnPointerMove(int px, int py) override;
  void OnClickDown(int px, int py, int clickCode) override;
  void OnPointerUp(int px, int py) override;
  void OnPointerDrag(int px, int py) override;

  SliderListener* listener;
  double value = 0.0;
  int id;
  // Three equal cells: the start, the middle (tiled) and the end of the track.
  Image* trackImage;
  Image* thumbImage;
  bool dragging = false;
  int dragOffsetX = 0;
  int dragOffsetY = 0;
  bool horizontal = true;

 private:
  // Along the slider's axis.
  int Length() const;
  int ThumbLength() const;
  int ThumbPosition() const;
  bool OnThumb(int px, int py) const;
  void ChooseCursor(int cursor) const;
  void PaintTrack(Graphics& graphics) const;
};

}  // namespace Lumo
