#pragma once

#include "engine/widgets/Slider.h"
#include "game/screens/ControlImage.h"

namespace Lumo {

// The UI files' slider: a Slider whose track and thumb its style names. It keeps the
// pictures decoded from files for them.
class KTRSlider : public Slider {
 public:
  KTRSlider(Image* track, Image* thumb, int sliderId, SliderListener* sliderListener)
      : Slider(track, thumb, sliderId, sliderListener) {}

  ControlImage trackPicture;
  ControlImage thumbPicture;
};

}  // namespace Lumo
