#pragma once

#include "engine/graphics/PixelFormat.h"

namespace Lumo {

// The base of the display: the screen's pixel format, all zero until the display is opened.
// Images build their native copies in this format.
class NativeDisplay {
 public:
  virtual ~NativeDisplay() = default;

  const PixelFormat& Format() const { return format_; }
  void SetFormat(const PixelFormat& format) { format_ = format; }

 private:
  PixelFormat format_;
};

}  // namespace Lumo
