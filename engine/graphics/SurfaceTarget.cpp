/*
 * Holds an image's surface locked for the object's lifetime and copies out the address, pitch and
 * channel data the drawing loops read, provided the surface's layout equals the display's.
 */
#include "engine/graphics/SurfaceTarget.h"

#include "engine/graphics/DDImage.h"
#include "engine/graphics/NativeDisplay.h"

namespace Lumo {

SurfaceTarget::SurfaceTarget(DDImage& image) : image_(image) {
  locked_ = image_.LockPixels();
  if (!locked_) return;
  const SurfaceDescription& description = image_.Description();
  const NativeDisplay& display = image_.Display();
  const PixelFormat& format = display.Format();
  usable_ = format.Layout() == image_.Surface()->Layout();
  if (!usable_) return;
  pixels_ = description.pixels;
  pitch_ = description.pitch;
  bitsPerPixel_ = description.bitsPerPixel;
  rgbOrder_ = format.RgbOrder();
  channels_[0] = {format.redMask, format.redBits, format.redShift, display.ClampTable(0)};
  channels_[1] = {format.greenMask, format.greenBits, format.greenShift, display.ClampTable(1)};
  channels_[2] = {format.blueMask, format.blueBits, format.blueShift, display.ClampTable(2)};
}

SurfaceTarget::~SurfaceTarget() {
  // Tests locked_ rather than usable_: a layout mismatch leaves the target unusable while the lock
  // is still held.
  if (locked_) image_.UnlockPixels();
}

}  // namespace Lumo
