#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Window.h"

namespace Platform {

// The texel layouts a device texture can hold.
enum class TexelFormat { kArgb8888, kArgb4444, kRgb565 };

// How a draw meets what the target holds: kNormal is source over (source alpha, one minus
// source alpha), kAdditive adds the source weighted by its alpha (source alpha, one), kReplace
// writes the source as it is (what source over gives for an opaque source, done faster).
enum class DeviceBlend { kNormal, kAdditive, kReplace };

// A vertex of a device draw. Positions are in target pixels with pixel (0, 0) covering
// 0 <= x, y < 1; texture positions are fractions of the texture's size; the packed ARGB
// colour modulates the texture (or is the whole colour without one).
struct DeviceVertex {
  float x = 0.0f;
  float y = 0.0f;
  uint32_t colour = 0;
  float u = 0.0f;
  float v = 0.0f;
};

// A texture of a render device; a render target is one too, and can be drawn from.
class DeviceTexture {
 public:
  virtual ~DeviceTexture() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Replaces all texels with rows `pitch` bytes apart in the texture's layout.
  virtual bool Update(const void* texels, int pitch) = 0;
};

// Pixels read from a target, in its own layout.
struct PixelReadout {
  std::vector<uint8_t> bytes;
  int pitch = 0;
  int bitsPerPixel = 0;
  uint32_t redMask = 0;
  uint32_t greenMask = 0;
  uint32_t blueMask = 0;
};

// A renderer of textured, coloured triangles into render targets and the window: what the
// engine's 3-D path draws with. Every call that can fail returns false with the reason in
// LastError. Main thread only; textures must go before their device.
class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  // What draws: the renderer's name, with the graphics driver's own name where it tells one.
  virtual std::string Name() const = 0;
  // The largest texture sides the device takes.
  virtual int MaxTextureWidth() const = 0;
  virtual int MaxTextureHeight() const = 0;
  // Whether textures of that layout are held as they are (others would be converted).
  virtual bool SupportsFormat(TexelFormat format) const = 0;

  // Textures start with point sampling and all texels unset. Null on failure.
  virtual std::unique_ptr<DeviceTexture> CreateTexture(int width, int height, TexelFormat format) = 0;
  // A render target of 32-bit pixels.
  virtual std::unique_ptr<DeviceTexture> CreateTarget(int width, int height) = 0;
  // Where the next draws land: a target of this device, or the window for null.
  virtual bool SetTarget(DeviceTexture* target) = 0;
  // Fills the whole target with the colour, blending nothing.
  virtual bool Clear(uint32_t argb) = 0;
  // Triangles given as index triples into the vertices; the texture may be null. Linear
  // filtering samples between texels, otherwise the nearest texel is taken.
  virtual bool DrawTriangles(DeviceTexture* texture, const DeviceVertex* vertices, int vertexCount, const int* indices,
                             int indexCount, DeviceBlend blend, bool linear) = 0;
  // A line of the colour whose both end pixels are drawn; points are pixel coordinates.
  virtual bool DrawLine(float x1, float y1, float x2, float y2, uint32_t argb, DeviceBlend blend) = 0;
  // Copies the texture, scaled, onto that rectangle of the target, replacing what was there.
  virtual bool CopyTexture(DeviceTexture& texture, const WindowRect& destination) = 0;
  // Reads that part of the current target.
  virtual bool ReadPixels(const WindowRect& rect, PixelReadout& out) = 0;
  // The window's drawing area in pixels.
  virtual WindowRect Output() const = 0;
  // Shows what was drawn into the window.
  virtual void Present() = 0;
  virtual std::string LastError() const = 0;
};

}  // namespace Platform
