/*
 * Keeps the clamp tables in step with the screen format and creates surfaces in whichever format
 * SetFormat stored last. Images are tracked by plain pointers that are not owned, so each must be
 * removed before it dies. Surface creation and the image set take the lock; SetFormat does not.
 */
#include "engine/graphics/NativeDisplay.h"

#include <algorithm>

namespace Lumo {

namespace {

// Five bits give a maximum of 31 and 63 entries, so entry 40 is 31; zero bits give a single entry
// of 0.
std::vector<uint32_t> ClampTableFor(int bits) {
  const uint32_t maximum = (1u << bits) - 1;
  std::vector<uint32_t> table(2 * maximum + 1);
  for (uint32_t i = 0; i < table.size(); ++i) table[i] = std::min(i, maximum);
  return table;
}

}  // namespace

NativeDisplay::NativeDisplay() { SetFormat(PixelFormat()); }

NativeDisplay::~NativeDisplay() = default;

void NativeDisplay::SetFormat(const PixelFormat& format) {
  format_ = format;
  const int bits[3] = {format.redBits, format.greenBits, format.blueBits};
  for (int channel = 0; channel < 3; ++channel) {
    // Replacing a table invalidates pointers taken earlier from ClampTable.
    clampTables_[channel] = ClampTableFor(std::clamp(bits[channel], 0, 8));
  }
}

std::shared_ptr<Platform::NativeSurface> NativeDisplay::CreateSurface(int width, int height) {
  const std::lock_guard guard(lock_);
  return Platform::NativeSurface::Create(width, height, format_.Layout());
}

void NativeDisplay::AddImage(DDImage& image) {
  const std::lock_guard guard(lock_);
  images_.insert(&image);
}

void NativeDisplay::RemoveImage(DDImage& image) {
  const std::lock_guard guard(lock_);
  images_.erase(&image);
}

std::vector<DDImage*> NativeDisplay::Images() const {
  const std::lock_guard guard(lock_);
  // The lock covers the copying only, not the later use of the images.
  return {images_.begin(), images_.end()};
}

}  // namespace Lumo
