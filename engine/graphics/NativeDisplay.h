#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "engine/graphics/PixelFormat.h"
#include "platform/NativeSurface.h"

namespace Lumo {

class DDImage;
class FrameRenderer;

// The base of the display: the screen's pixel format (all zero until the display is opened),
// the clamp tables of the additive surface routines, surface creation in that format, and the
// set of surface images made on the display. The display's lock is recursive: opening the
// display creates surfaces and images, which take it again. It guards surface creation and
// the image set; the application takes it for its own image tables.
//
// While the display renders in 3-D, its draw surface is the renderer's target: the frame
// image that wraps it hands its drawing to the renderer.
class NativeDisplay {
 public:
  NativeDisplay();
  virtual ~NativeDisplay();
  NativeDisplay(const NativeDisplay&) = delete;
  NativeDisplay& operator=(const NativeDisplay&) = delete;

  const PixelFormat& Format() const { return format_; }
  // Takes the screen's format and rebuilds the clamp tables.
  void SetFormat(const PixelFormat& format);
  // Channel 0 red, 1 green, 2 blue: for a channel of b bits, entry i (0 .. 2·(2^b − 1)) is
  // min(i, 2^b − 1), so the sum of two channel values saturates by a lookup.
  const uint32_t* ClampTable(int channel) const { return clampTables_[channel].data(); }

  // A surface of the display's format; null while the format is neither 16 nor 32 bits
  // (or not usable) and for a size the surface refuses.
  std::shared_ptr<Platform::NativeSurface> CreateSurface(int width, int height);

  std::recursive_mutex& Lock() const { return lock_; }
  void AddImage(DDImage& image);
  void RemoveImage(DDImage& image);
  // A copy of the image set, taken under the lock.
  std::vector<DDImage*> Images() const;

  bool Is3D() const { return is3D_; }
  void Set3D(bool on) { is3D_ = on; }
  // Not owned; null while there is none.
  FrameRenderer* Renderer() const { return renderer_; }
  void SetRenderer(FrameRenderer* renderer) { renderer_ = renderer; }
  const std::shared_ptr<Platform::NativeSurface>& DrawSurface() const { return drawSurface_; }
  void SetDrawSurface(std::shared_ptr<Platform::NativeSurface> surface) { drawSurface_ = std::move(surface); }

 private:
  PixelFormat format_;
  std::vector<uint32_t> clampTables_[3];
  mutable std::recursive_mutex lock_;
  std::set<DDImage*> images_;
  bool is3D_ = false;
  FrameRenderer* renderer_ = nullptr;
  std::shared_ptr<Platform::NativeSurface> drawSurface_;
};

}  // namespace Lumo
