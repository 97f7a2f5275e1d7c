/*
 * Draws into memory what a graphics card would draw, so tests can check both the calls made and
 * the resulting pixels. Textures and targets are the same class, always holding 32-bit ARGB, so a
 * target can later be drawn as a texture. SetTarget chooses where Clear and DrawTriangles write
 * and where ReadPixels reads; with no target the first two change no pixels and ReadPixels fails.
 * Tests steer the device through its public fields, above all `failing`, which names the calls to
 * refuse.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/RenderDevice.h"

namespace Lumo::Testing {

// A render device in memory for tests: it draws triangles into 32-bit targets with a plain
// rasterizer of its own (pixel centres at .5, nearest texels, exact blend arithmetic), records
// every draw, and fails or misbehaves on order.
class FakeRenderDevice : public Platform::RenderDevice {
 public:
  class Texture : public Platform::DeviceTexture {
   public:
    // The texels start at zero, which is transparent black, until an update, clear or draw fills
    // them.
    Texture(int width, int height, Platform::TexelFormat layout)
        : format(layout), w(width), h(height), argb(static_cast<size_t>(width) * height) {}
    int Width() const override { return w; }
    int Height() const override { return h; }
    // Replaces the whole texture. The pitch is in bytes and may exceed the row's own length.
    // Formats other than kArgb8888 are read as two bytes per texel, copied into a zeroed word so
    // that on a little-endian machine they land in its low half.
    bool Update(const void* texels, int pitch) override {
      ++updates;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const auto* row = static_cast<const uint8_t*>(texels) + static_cast<size_t>(y) * pitch;
          uint32_t texel = 0;
          std::memcpy(&texel, row + x * (format == Platform::TexelFormat::kArgb8888 ? 4 : 2),
                      format == Platform::TexelFormat::kArgb8888 ? 4 : 2);
          argb[static_cast<size_t>(y) * w + x] = ToArgb(texel);
        }
      }
      return true;
    }
    // Widens each channel to eight bits so that its largest value becomes 255. A 4-bit channel is
    // multiplied by 0x11, so 0xF80A becomes 0xFF8800AA; a 5-bit 16 becomes 16 * 255 / 31 = 131.
    // The 565 format has no alpha and comes out opaque.
    uint32_t ToArgb(uint32_t texel) const {
      if (format == Platform::TexelFormat::kArgb4444) {
        return ((texel >> 12) & 0xF) * 0x11u << 24 | ((texel >> 8) & 0xF) * 0x11u << 16 |
               ((texel >> 4) & 0xF) * 0x11u << 8 | (texel & 0xF) * 0x11u;
      }
      if (format == Platform::TexelFormat::kRgb565) {
        return 0xFF000000u | ((texel >> 11) & 0x1F) * 255 / 31 << 16 | ((texel >> 5) & 0x3F) * 255 / 63 << 8 |
               (texel & 0x1F) * 255 / 31;
      }
      return texel;
    }
    Platform::TexelFormat format;
    int w;
    int h;
    std::vector<uint32_t> argb;
    int updates = 0;
  };

  // Vertices and indices are copies, so the caller may reuse its arrays. The texture is a borrowed
  // pointer, null for an untextured draw, and must still exist when a test looks into it.
  struct DrawCall {
    Texture* texture;
    std::vector<Platform::DeviceVertex> vertices;
    std::vector<int> indices;
    Platform::DeviceBlend blend;
    bool linear;
  };

  std::string Name() const override { return name; }
  int MaxTextureWidth() const override { return maxTextureWidth; }
  int MaxTextureHeight() const override { return maxTextureHeight; }
  bool SupportsFormat(Platform::TexelFormat format) const override { return formats.count(format) != 0; }

  // The size limits and the format set are only reported to callers, not enforced here.
  // `texturesMade` counts successful textures, not targets.
  std::unique_ptr<Platform::DeviceTexture> CreateTexture(int width, int height, Platform::TexelFormat format) override {
    if (Fails("CreateTexture")) return nullptr;
    ++texturesMade;
    return std::make_unique<Texture>(width, height, format);
  }
  std::unique_ptr<Platform::DeviceTexture> CreateTarget(int width, int height) override {
    if (Fails("CreateTarget")) return nullptr;
    return std::make_unique<Texture>(width, height, Platform::TexelFormat::kArgb8888);
  }
  // The target changes and the change is counted even when the call is told to fail. The device
  // does not own the target, which must outlive its use here and be one of this class's textures.
  bool SetTarget(Platform::DeviceTexture* newTarget) override {
    ++targetChanges;
    target = static_cast<Texture*>(newTarget);
    return !Fails("SetTarget");
  }
  bool Clear(uint32_t colour) override {
    if (Fails("Clear")) return false;
    if (target) std::fill(target->argb.begin(), target->argb.end(), colour);
    return true;
  }
  bool DrawTriangles(Platform::DeviceTexture* texture, const Platform::DeviceVertex* vertices, int vertexCount,
                     const int* indices, int indexCount, Platform::DeviceBlend blend, bool linear) override {
    // Recorded before the failure check, so refused draws appear in the list too.
    draws.push_back({static_cast<Texture*>(texture),
                     {vertices, vertices + vertexCount},
                     {indices, indices + indexCount},
                     blend,
                     linear});
    if (Fails("Draw")) return false;
    // Every three indices make a triangle, and a remainder is dropped: seven indices draw two
    // triangles.
    for (int i = 0; i + 2 < indexCount; i += 3) {
      Rasterize(static_cast<Texture*>(texture), vertices[indices[i]], vertices[indices[i + 1]],
                vertices[indices[i + 2]], blend);
    }
    return true;
  }
  // Lines are recorded by their end points alone and leave no pixels in the target.
  bool DrawLine(float x1, float y1, float x2, float y2, uint32_t, Platform::DeviceBlend) override {
    lines.push_back({x1, y1, x2, y2});
    return !Fails("DrawLine");
  }
  bool CopyTexture(Platform::DeviceTexture&, const Platform::WindowRect&) override { return !Fails("Copy"); }
  // The rectangle is not clipped, so it must lie within the target. Rows are packed without
  // padding.
  bool ReadPixels(const Platform::WindowRect& rect, Platform::PixelReadout& out) override {
    if (Fails("Read") || !target) return false;
    out.bitsPerPixel = readBits;
    const int bytes = readBits / 8;
    if (readBits == 16) {
      out.redMask = 0xF800, out.greenMask = 0x07E0, out.blueMask = 0x001F;
    } else {
      out.redMask = 0xFF0000, out.greenMask = 0xFF00, out.blueMask = 0xFF;
    }
    out.pitch = rect.width * bytes;
    out.bytes.assign(static_cast<size_t>(out.pitch) * rect.height, 0);
    for (int y = 0; y < rect.height; ++y) {
      for (int x = 0; x < rect.width; ++x) {
        const uint32_t p = target->argb[static_cast<size_t>(rect.y + y) * target->w + rect.x + x];
        // For 16 bits the top five, six and five bits of red, green and blue are kept: 0xFF8040
        // becomes 0xFC08.
        const uint32_t value =
            readBits == 16 ? ((p >> 19) & 0x1F) << 11 | ((p >> 10) & 0x3F) << 5 | ((p >> 3) & 0x1F) : p;
        std::memcpy(out.bytes.data() + static_cast<size_t>(y) * out.pitch + x * bytes, &value, bytes);
      }
    }
    return true;
  }
  Platform::WindowRect Output() const override { return output; }
  void Present() override { ++presents; }
  std::string LastError() const override { return "refused by the test"; }

  // The names are those the methods pass in, which can be shorter than the method's own: "Draw",
  // "Copy" and "Read", for instance. A name that no method passes has no effect.
  bool Fails(const std::string& call) const { return failing.count(call) != 0; }

  std::string name = "Test Card 3000";
  int maxTextureWidth = 2048;
  int maxTextureHeight = 2048;
  std::set<Platform::TexelFormat> formats = {Platform::TexelFormat::kArgb8888};
  std::set<std::string> failing;
  // Broken hardware: additive draws replace what is there.
  bool additiveReplaces = false;
  int readBits = 32;
  Platform::WindowRect output{0, 0, 16, 12};
  Texture* target = nullptr;
  std::vector<DrawCall> draws;
  std::vector<std::vector<float>> lines;
  int texturesMade = 0;
  int targetChanges = 0;
  int presents = 0;

 private:
  static uint32_t Channel(uint32_t colour, int shift) { return (colour >> shift) & 0xFF; }

  // Tests each pixel centre in the triangle's bounding box by its three corner weights, then
  // samples, tints and blends it into the target.
  void Rasterize(Texture* texture, const Platform::DeviceVertex& a, const Platform::DeviceVertex& b,
                 const Platform::DeviceVertex& c, Platform::DeviceBlend blend) {
    if (!target) return;
    // Twice the signed area. Dividing by it makes the weights positive inside for either winding,
    // and zero means a triangle without a surface, which would divide by zero.
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (area == 0.0f) return;
    // The box is cut to the target, its right and bottom ends exclusive: x from 0.5 to 3.2 visits
    // pixels 0 to 3.
    const int left = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int right = std::min(target->w, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int top = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int bottom = std::min(target->h, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        const float wa = ((b.x - px) * (c.y - py) - (c.x - px) * (b.y - py)) / area;
        const float wb = ((c.x - px) * (a.y - py) - (a.x - px) * (c.y - py)) / area;
        const float wc = 1.0f - wa - wb;
        // A weight of exactly zero counts as inside, so a centre lying on an edge is drawn by each
        // triangle that shares it.
        if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
        // The first corner's colour serves the whole triangle; the other two corners' colours are
        // not blended in.
        uint32_t source = a.colour;
        if (texture) {
          const float u = wa * a.u + wb * b.u + wc * c.u, v = wa * a.v + wb * b.v + wc * c.v;
          // Clamping keeps u = 1 in range: with a width of 4 it gives 4, cut to texel 3.
          const int tx =
              std::clamp(static_cast<int>(std::floor(u * static_cast<float>(texture->w))), 0, texture->w - 1);
          const int ty =
              std::clamp(static_cast<int>(std::floor(v * static_cast<float>(texture->h))), 0, texture->h - 1);
          const uint32_t texel = texture->argb[static_cast<size_t>(ty) * texture->w + tx];
          source = 0;
          for (int shift = 0; shift < 32; shift += 8) {
            // Adding 127 before dividing rounds to the nearest value: 200 tinted by 128 gives
            // 25727 / 255 = 100.
            source |= (Channel(texel, shift) * Channel(a.colour, shift) + 127) / 255 << shift;
          }
        }
        uint32_t& out = target->argb[static_cast<size_t>(y) * target->w + x];
        const uint32_t alpha = source >> 24;
        // The target keeps its own alpha; only the three colour channels are blended.
        uint32_t result = out & 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
          const uint32_t s = Channel(source, shift), d = Channel(out, shift);
          uint32_t value = 0;
          if (blend == Platform::DeviceBlend::kReplace) {
            value = s;
          } else if (blend == Platform::DeviceBlend::kAdditive && !additiveReplaces) {
            // Stops at full brightness: 100 at alpha 255 added to 200 gives 255, not a wrapped 44.
            value = std::min(255u, d + (s * alpha + 127) / 255);
          } else if (blend == Platform::DeviceBlend::kAdditive) {
            value = s;
          } else {
            // With alpha 128, 200 over 100 gives (25600 + 12700 + 127) / 255 = 150.
            value = (s * alpha + d * (255 - alpha) + 127) / 255;
          }
          result |= value << shift;
        }
        out = result;
      }
    }
  }
};

}  // namespace Lumo::Testing
