/*
 * Carries out a render device's drawing, texture and read-back calls through one SDL_Renderer. A
 * triangle draw first settles the blend mode, and for a texture the sampling too, then tries to
 * treat the triangles as an upright rectangle filled or copied in whole pixels, and hands whatever
 * does not fit that shape to SDL's geometry call. Each texture keeps a record of the state last
 * given to SDL, so code that changes that state directly must also invalidate the record. Failures
 * come back as false, null or an empty result, with SDL's message available through LastError.
 */
#include "platform/sdl/SdlRenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/sdl/UprightQuad.h"

namespace Platform {
namespace {

// Any format not listed is treated as ARGB8888, both when a texture is created and when support is
// asked about.
Uint32 SdlFormatOf(TexelFormat format) {
  switch (format) {
    case TexelFormat::kArgb4444:
      return SDL_PIXELFORMAT_ARGB4444;
    case TexelFormat::kRgb565:
      return SDL_PIXELFORMAT_RGB565;
    default:
      return SDL_PIXELFORMAT_ARGB8888;
  }
}

SDL_BlendMode SdlBlendOf(DeviceBlend blend) {
  switch (blend) {
    case DeviceBlend::kAdditive:
      return SDL_BLENDMODE_ADD;
    case DeviceBlend::kReplace:
      return SDL_BLENDMODE_NONE;
    default:
      return SDL_BLENDMODE_BLEND;
  }
}

// The casts keep only the low byte of each shift: 0x80FF4020 gives r 0xFF, g 0x40, b 0x20 and a
// 0x80.
SDL_Color SdlColourOf(uint32_t argb) {
  return {static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
          static_cast<Uint8>(argb >> 24)};
}

// One SDL texture; it remembers its sampling and blend so that SDL is told only of changes.
class SdlTexture : public DeviceTexture {
 public:
  // Takes ownership of the SDL texture, hence the deleted copies. It must be destroyed before the
  // renderer, because SDL_DestroyRenderer frees the textures still belonging to it.
  SdlTexture(SDL_Texture* texture, int width, int height) : texture_(texture), width_(width), height_(height) {}
  ~SdlTexture() override { SDL_DestroyTexture(texture_); }
  SdlTexture(const SdlTexture&) = delete;
  SdlTexture& operator=(const SdlTexture&) = delete;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  // The null rectangle means the whole texture, so texels must hold Height() rows, each pitch
  // bytes apart.
  bool Update(const void* texels, int pitch) override {
    return SDL_UpdateTexture(texture_, nullptr, texels, pitch) == 0;
  }

  SDL_Texture* Handle() const { return texture_; }
  // Its blend or sampling were set behind the record: the next draw sets them again.
  void Forget() { prepared_ = false; }

  // The colour SDL's copies multiply the texels by.
  bool Modulate(uint32_t argb) {
    // A new SDL texture is modulated by opaque white, which is also the record's starting value,
    // so an untinted first draw needs no call.
    if (argb == modulation_) return true;
    const SDL_Color c = SdlColourOf(argb);
    if (SDL_SetTextureColorMod(texture_, c.r, c.g, c.b) != 0 || SDL_SetTextureAlphaMod(texture_, c.a) != 0) {
      return false;
    }
    modulation_ = argb;
    return true;
  }

  bool Prepare(DeviceBlend blend, bool linear) {
    // While prepared_ is false the recorded values mean nothing, so both settings go to SDL even
    // if they appear unchanged.
    if (!prepared_ || blend != blend_) {
      if (SDL_SetTextureBlendMode(texture_, SdlBlendOf(blend)) != 0) return false;
      blend_ = blend;
    }
    if (!prepared_ || linear != linear_) {
      if (SDL_SetTextureScaleMode(texture_, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest) != 0) return false;
      linear_ = linear;
    }
    // Reached only when both settings hold; an earlier failure leaves an unprepared texture
    // unprepared, and the next draw tries again.
    prepared_ = true;
    return true;
  }

 private:
  SDL_Texture* texture_;
  int width_;
  int height_;
  bool prepared_ = false;
  DeviceBlend blend_ = DeviceBlend::kNormal;
  bool linear_ = false;
  uint32_t modulation_ = 0xFFFFFFFFu;
};

// SDL's software renderer has no texture size limit and says 0.
int LimitOf(int reported) { return reported > 0 ? reported : 1 << 16; }

class SdlRenderDevice : public RenderDevice {
 public:
  explicit SdlRenderDevice(SDL_Renderer* renderer) : renderer_(renderer) {
    // With the info cleared, both size limits become 65536 and no format counts as supported.
    if (SDL_GetRendererInfo(renderer_, &info_) != 0) info_ = {};
    name_ = DescribeSdlRenderer(renderer_);
    software_ = (info_.flags & SDL_RENDERER_SOFTWARE) != 0;
  }

  std::string Name() const override { return name_; }
  int MaxTextureWidth() const override { return LimitOf(info_.max_texture_width); }
  int MaxTextureHeight() const override { return LimitOf(info_.max_texture_height); }
  bool SupportsFormat(TexelFormat format) const override {
    for (Uint32 i = 0; i < info_.num_texture_formats; ++i) {
      if (info_.texture_formats[i] == SdlFormatOf(format)) return true;
    }
    return false;
  }

  std::unique_ptr<DeviceTexture> CreateTexture(int width, int height, TexelFormat format) override {
    return Make(width, height, SdlFormatOf(format), SDL_TEXTUREACCESS_STATIC);
  }
  std::unique_ptr<DeviceTexture> CreateTarget(int width, int height) override {
    // SDL accepts only textures created with target access in SDL_SetRenderTarget.
    return Make(width, height, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET);
  }

  bool SetTarget(DeviceTexture* target) override {
    // Null switches back to the default target. The cast is unchecked, so the texture must be one
    // made by this kind of device.
    SDL_Texture* handle = target ? static_cast<SdlTexture*>(target)->Handle() : nullptr;
    return SDL_SetRenderTarget(renderer_, handle) == 0;
  }

  bool Clear(uint32_t argb) override {
    const SDL_Color c = SdlColourOf(argb);
    // The draw colour stays changed afterwards; fills and lines set their own before drawing.
    return SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a) == 0 && SDL_RenderClear(renderer_) == 0;
  }

  bool DrawTriangles(DeviceTexture* texture, const DeviceVertex* vertices, int vertexCount, const int* indices,
                     int indexCount, DeviceBlend blend, bool linear) override {
    auto* sdlTexture = static_cast<SdlTexture*>(texture);
    if (sdlTexture) {
      if (!sdlTexture->Prepare(blend, linear)) return false;
    } else if (SDL_SetRenderDrawBlendMode(renderer_, SdlBlendOf(blend)) != 0) {
      return false;
    }
    // Most draws are one upright rectangle: copied or filled as the pixels it covers, it meets
    // its neighbours without a seam on every renderer.
    if (const std::optional<UprightQuad> quad = FindUprightQuad(vertices, vertexCount, indices, indexCount)) {
      // A pixel belongs to the rectangle that holds its centre. Edges at 10.2 and 20.5 cover
      // pixels 10 to 19, and a neighbour starting at 20.5 begins with pixel 20, so none is drawn
      // twice or left out.
      const WindowRect pixels = CoveredPixels(*quad);
      // A rectangle lying between two pixel centres, such as 10.6 to 11.4, covers nothing, and
      // that counts as a successful draw.
      if (pixels.width == 0 || pixels.height == 0) return true;
      if (!sdlTexture) return FillPixels(pixels, quad->colour);
      // The software renderer cannot place a texture between pixels at all: there the
      // picture goes to the nearest whole texels.
      if (const std::optional<TexelRect> texels =
              TexelsOver(*quad, pixels, sdlTexture->Width(), sdlTexture->Height(), software_)) {
        // Without rounding, a run from texel 3.4 to 7.6 is refused and drawn as geometry below;
        // with rounding it becomes texels 3 to 7. Runs reaching outside the texture go to geometry
        // in both cases.
        return CopyTexels(*sdlTexture, *texels, pixels, quad->colour);
      }
    }
    // Geometry takes its colours from the vertices alone.
    if (sdlTexture && !sdlTexture->Modulate(0xFFFFFFFFu)) return false;
    // SDL reads the fields through strides, so our vertex layout is handed over as it is.
    const int stride = sizeof(DeviceVertex);
    const auto* first = reinterpret_cast<const char*>(vertices);
    std::vector<SDL_Color> colours(static_cast<size_t>(vertexCount));
    // SDL_Color stores separate r, g, b, a bytes, so the packed vertex colours cannot be read
    // through a stride like the positions and need this converted array.
    for (int i = 0; i < vertexCount; ++i) colours[i] = SdlColourOf(vertices[i].colour);
    return SDL_RenderGeometryRaw(renderer_, sdlTexture ? sdlTexture->Handle() : nullptr,
                                 reinterpret_cast<const float*>(first + offsetof(DeviceVertex, x)), stride,
                                 colours.data(), sizeof(SDL_Color),
                                 reinterpret_cast<const float*>(first + offsetof(DeviceVertex, u)), stride, vertexCount,
                                 indices, indexCount, sizeof(int)) == 0;
  }

  // Uses the renderer's current draw blend mode, which DrawTriangles must have set beforehand.
  bool FillPixels(const WindowRect& pixels, uint32_t colour) {
    const SDL_Color c = SdlColourOf(colour);
    const SDL_Rect rect{pixels.x, pixels.y, pixels.width, pixels.height};
    return SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a) == 0 && SDL_RenderFillRect(renderer_, &rect) == 0;
  }

  // Blend and sampling must already be set by Prepare; only the tint is applied here.
  bool CopyTexels(SdlTexture& texture, const TexelRect& texels, const WindowRect& pixels, uint32_t colour) {
    const SDL_Rect source{texels.x, texels.y, texels.width, texels.height};
    const SDL_Rect destination{pixels.x, pixels.y, pixels.width, pixels.height};
    // The source rectangle always has a positive size, so a quad whose u runs from 1 to 0 is
    // expressed as a flip instead.
    const int flip = (texels.flipX ? SDL_FLIP_HORIZONTAL : 0) | (texels.flipY ? SDL_FLIP_VERTICAL : 0);
    return texture.Modulate(colour) && SDL_RenderCopyEx(renderer_, texture.Handle(), &source, &destination, 0.0,
                                                        nullptr, static_cast<SDL_RendererFlip>(flip)) == 0;
  }

  bool DrawLine(float x1, float y1, float x2, float y2, uint32_t argb, DeviceBlend blend) override {
    const SDL_Color c = SdlColourOf(argb);
    return SDL_SetRenderDrawBlendMode(renderer_, SdlBlendOf(blend)) == 0 &&
           SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a) == 0 &&
           SDL_RenderDrawLineF(renderer_, x1, y1, x2, y2) == 0;
  }

  bool CopyTexture(DeviceTexture& texture, const WindowRect& destination) override {
    auto& sdlTexture = static_cast<SdlTexture&>(texture);
    // Done before the SDL call, so the next Prepare restores the blend mode whether or not the
    // copy succeeds.
    sdlTexture.Forget();
    const SDL_Rect rect{destination.x, destination.y, destination.width, destination.height};
    return SDL_SetTextureBlendMode(sdlTexture.Handle(), SDL_BLENDMODE_NONE) == 0 &&
           SDL_RenderCopy(renderer_, sdlTexture.Handle(), nullptr, &rect) == 0;
  }

  bool ReadPixels(const WindowRect& rect, PixelReadout& out) override {
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    // A current target is read in its own format; otherwise SDL converts the pixels to ARGB8888.
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_))
      SDL_QueryTexture(target, &format, nullptr, nullptr, nullptr);
    int bits = 0;
    Uint32 alphaMask = 0;
    if (!SDL_PixelFormatEnumToMasks(format, &bits, &out.redMask, &out.greenMask, &out.blueMask, &alphaMask)) {
      return false;
    }
    // Counts storage, not used bits: a 15-bit format kept in two bytes is reported as 16.
    out.bitsPerPixel = SDL_BYTESPERPIXEL(format) * 8;
    out.pitch = rect.width * SDL_BYTESPERPIXEL(format);
    // The cast comes before the multiplication so that a large size does not overflow int.
    out.bytes.assign(static_cast<size_t>(out.pitch) * rect.height, 0);
    const SDL_Rect area{rect.x, rect.y, rect.width, rect.height};
    return SDL_RenderReadPixels(renderer_, &area, format, out.bytes.data(), out.pitch) == 0;
  }

  WindowRect Output() const override {
    WindowRect output;
    if (SDL_GetRendererOutputSize(renderer_, &output.width, &output.height) != 0) return {};
    return output;
  }

  void Present() override { SDL_RenderPresent(renderer_); }
  // SDL keeps just the latest message, so read it before another failing SDL call replaces it.
  std::string LastError() const override { return SDL_GetError(); }

 private:
  std::unique_ptr<DeviceTexture> Make(int width, int height, Uint32 format, int access) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, format, access, width, height);
    if (!texture) return nullptr;
    // Overrides the scale quality hint SDL applies at creation; CopyTexture relies on this until a
    // draw selects linear sampling.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return std::make_unique<SdlTexture>(texture, width, height);
  }

  SDL_Renderer* renderer_;
  SDL_RendererInfo info_{};
  std::string name_;
  bool software_ = false;
};

}  // namespace

// The OpenGL driver's own name of the renderer ("llvmpipe (...)", "NVIDIA GeForce ..."), read
// while the renderer's context is current; empty for other renderers.
std::string DescribeSdlRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return "";
  const std::string name = info.name;
  // The prefix also matches "opengles" and "opengles2". Other renderers, or a GL one without a
  // current context, get SDL's name alone.
  if (name.compare(0, 6, "opengl") != 0 || !SDL_GL_GetCurrentContext()) return name;
  using GetString = const unsigned char* (*)(unsigned int);
  // Looked up at run time, so the program need not link against a GL library; a failed lookup or
  // an empty driver string falls back to SDL's name.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* driver = getString ? getString(kGlRenderer) : nullptr;
  return driver && *driver ? name + " " + reinterpret_cast<const char*>(driver) : name;
}

std::unique_ptr<RenderDevice> MakeSdlRenderDevice(SDL_Renderer* renderer) {
  return std::make_unique<SdlRenderDevice>(renderer);
}

}  // namespace Platform
