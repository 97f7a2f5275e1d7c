/*
 * Draws frames through SDL's 2D renderer. Open makes a renderer for the window, a device over it
 * and one streaming texture of the frame's size. Present copies the changed part into that
 * texture, then draws the whole texture scaled into the rectangle Viewport works out. Fail keeps
 * SDL's message for LastError. Close undoes Open, and runs before each new Open and at
 * destruction.
 */
#include <SDL.h>

#include <algorithm>

#include "platform/ScreenPresenter.h"
#include "platform/SdlRenderDevice.h"

namespace Platform {
namespace {

Uint32 TextureFormatOf(FrameFormat format) {
  switch (format) {
    case FrameFormat::kRgb565:
      return SDL_PIXELFORMAT_RGB565;
    case FrameFormat::kRgb555:
      return SDL_PIXELFORMAT_RGB555;
    // SDL's RGB888 is a 32-bit pixel with an unused top byte, so it fits the four bytes of
    // kXrgb8888.
    default:
      return SDL_PIXELFORMAT_RGB888;
  }
}

class SdlPresenter : public ScreenPresenter {
 public:
  ~SdlPresenter() override { Close(); }

  bool Open(Window& window, int frameWidth, int frameHeight, FrameFormat format, bool vsync) override {
    Close();
    window_ = static_cast<SDL_Window*>(window.NativeHandle());
    const Uint32 flags = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_ = SDL_CreateRenderer(window_, -1, flags | SDL_RENDERER_ACCELERATED);
    // Without an accelerated renderer, whatever else SDL can offer is taken, a software one
    // included.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (!renderer_) return Fail();
    device_ = MakeSdlRenderDevice(renderer_);
    texture_ =
        SDL_CreateTexture(renderer_, TextureFormatOf(format), SDL_TEXTUREACCESS_STREAMING, frameWidth, frameHeight);
    if (!texture_) return Fail();
    width_ = frameWidth;
    height_ = frameHeight;
    bytesPerPixel_ = format == FrameFormat::kXrgb8888 ? 4 : 2;
    return true;
  }

  void Close() override {
    // The order matters: the device goes while the renderer it was made from still exists, and the
    // texture goes before the renderer, because SDL_DestroyRenderer frees its textures and
    // destroying one afterwards would use a dead pointer.
    device_.reset();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    texture_ = nullptr;
    renderer_ = nullptr;
  }

  bool Present(const uint8_t* pixels, int pitch, const WindowRect& changed) override {
    if (!texture_) return false;
    const WindowRect upload = ClampToFrame(changed, width_, height_);
    // An empty part skips the upload but not the drawing: the texture still holds what earlier
    // calls put there.
    if (upload.width > 0) {
      const SDL_Rect rect{upload.x, upload.y, upload.width, upload.height};
      // With 2-byte pixels and a pitch of 640, a part at x 10, y 3 starts 3 * 640 + 10 * 2 = 1940
      // bytes in.
      const uint8_t* first = pixels + static_cast<ptrdiff_t>(upload.y) * pitch + upload.x * bytesPerPixel_;
      if (SDL_UpdateTexture(texture_, &rect, first, pitch) != 0) return Fail();
    }
    const WindowRect view = Viewport();
    const SDL_Rect target{view.x, view.y, view.width, view.height};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (SDL_RenderClear(renderer_) != 0 || SDL_RenderCopy(renderer_, texture_, nullptr, &target) != 0) return Fail();
    SDL_RenderPresent(renderer_);
    return true;
  }

  WindowRect Viewport() const override {
    int outputWidth = width_, outputHeight = height_;
    if (window_) SDL_GetWindowSize(window_, &outputWidth, &outputHeight);
    return FitFrame(width_, height_, outputWidth, outputHeight);
  }

  int RefreshRate() const override {
    SDL_DisplayMode mode{};
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetCurrentDisplayMode(std::max(display, 0), &mode) != 0) return 0;
    // A reported 59 is given as 60; other rates pass unchanged.
    return mode.refresh_rate == 59 ? 60 : mode.refresh_rate;
  }

  std::string RendererName() const override {
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "";
    return info.name;
  }

  std::string LastError() const override { return error_; }
  RenderDevice* Device() override { return device_.get(); }

 private:
  bool Fail() {
    error_ = SDL_GetError();
    return false;
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::unique_ptr<RenderDevice> device_;
  int width_ = 0;
  int height_ = 0;
  int bytesPerPixel_ = 4;
  std::string error_;
};

}  // namespace

std::unique_ptr<ScreenPresenter> MakeSdlPresenter() { return std::make_unique<SdlPresenter>(); }

}  // namespace Platform
