#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/ChangedBlocks.h"
#include "platform/Clock.h"
#include "platform/FramePacer.h"
#include "platform/FramePlacement.h"
#include "platform/RendererProbe.h"
#include "platform/ScreenPresenter.h"
#include "platform/WindowSystemSize.h"
#include "platform/sdl/SdlRenderDevice.h"

namespace Platform {
namespace {

// Whoever set SDL's render driver chose the renderer: SDL opens that one.
bool RendererChosenOutside() {
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return driver && *driver;
}

// What the probe's answer holds for: SDL's video driver, the display server it reached and the
// name of the first display; "" before SDL's video has started.
std::string VideoPlace() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return "";
  std::string place = driver;
  const char* server = std::getenv(std::strcmp(driver, "wayland") == 0 ? "WAYLAND_DISPLAY" : "DISPLAY");
  place += std::string(" ") + (server ? server : "");
  const char* display = SDL_GetDisplayName(0);
  place += std::string(" ") + (display ? display : "");
  return place;
}

Uint32 TextureFormatOf(FrameFormat format) {
  switch (format) {
    case FrameFormat::kRgb565:
      return SDL_PIXELFORMAT_RGB565;
    case FrameFormat::kRgb555:
      return SDL_PIXELFORMAT_RGB555;
    default:
      return SDL_PIXELFORMAT_RGB888;
  }
}

struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

class SdlPresenter : public ScreenPresenter {
 public:
  explicit SdlPresenter(RendererAnswers* answers) : answers_(answers) {}
  ~SdlPresenter() override {
    LookAtProbe();
    Close();
  }

  bool Open(Window& window, int frameWidth, int frameHeight, FrameFormat format, bool vsync) override {
    Close();
    window_ = static_cast<SDL_Window*>(window.NativeHandle());
    const Uint32 flags = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    windowPixels_ = DrawThroughFramebuffer();
    if (windowPixels_) {
      // SDL would otherwise keep the window's own pixels on a GL texture, loading the driver
      // all the same.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
      windowPixels_ = renderer_ != nullptr;
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, flags | SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (!renderer_) return Fail();
    device_ = MakeSdlRenderDevice(renderer_);
    pixelFormat_ = TextureFormatOf(format);
    texture_ = SDL_CreateTexture(renderer_, pixelFormat_, SDL_TEXTUREACCESS_STREAMING, frameWidth, frameHeight);
    textureStale_ = false;
    if (!texture_) return Fail();
    width_ = frameWidth;
    height_ = frameHeight;
    bytesPerPixel_ = format == FrameFormat::kXrgb8888 ? 4 : 2;
    changes_.Reset(frameWidth, frameHeight, bytesPerPixel_);
    // Only a renderer that waits for the refresh makes the frames that send nothing wait too.
    SDL_RendererInfo info{};
    const bool waits = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    pacer_.Start(waits, RefreshRate());
    shownOnce_ = false;
    exposed_ = false;
    sizeInDoubt_ = false;
    CorrectSdlWindowSize(window_);
    sizeCheckedAt_ = MonotonicNanoseconds();
    windowId_ = SDL_GetWindowID(window_);
    SDL_AddEventWatch(&SdlPresenter::WatchWindow, this);
    return true;
  }

  void Close() override {
    if (renderer_) SDL_DelEventWatch(&SdlPresenter::WatchWindow, this);
    frameSurface_.reset();
    device_.reset();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    texture_ = nullptr;
    renderer_ = nullptr;
  }

  bool Present(const uint8_t* pixels, int pitch, const FrameChanges& changed) override {
    if (!texture_) return false;
    TendProbe();
    std::vector<WindowRect>& blocks = FindBlocksToSend(pixels, pitch, changed);
    CheckSizeWhenInDoubt();
    const FramePlacement placement = PlaceInOutput();
    const bool whole = !shownOnce_ || exposed_.exchange(false) || !(placement == shown_);
    const bool unscaled = placement.rect.width == width_ && placement.rect.height == height_;
    if (windowPixels_ && unscaled && ShowInWindowPixels(pixels, pitch, blocks, placement, whole)) {
      shown_ = placement;
      shownOnce_ = true;
      runShownAFrame_ = true;
      textureStale_ = true;
      return true;
    }
    // The texture missed what went straight into the window's pixels: it takes the whole frame.
    if (textureStale_) blocks.assign(1, {0, 0, width_, height_});
    for (const WindowRect& block : blocks) {
      const SDL_Rect rect{block.x, block.y, block.width, block.height};
      const uint8_t* first = pixels + static_cast<ptrdiff_t>(block.y) * pitch + block.x * bytesPerPixel_;
      if (SDL_UpdateTexture(texture_, &rect, first, pitch) != 0) {
        // What the texture holds is no longer known: the next present sends everything.
        changes_.Reset(width_, height_, bytesPerPixel_);
        return Fail();
      }
    }
    textureStale_ = false;
    if (blocks.empty() && !whole) {
      // The window would show the same pixels again: the driver gets nothing, and the frame
      // still takes the time a shown one takes.
      const uint64_t wait = pacer_.Skip(MonotonicNanoseconds());
      if (wait > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(wait));
      return true;
    }
    SDL_SetTextureScaleMode(texture_,
                            placement.filter == ScaleFilter::kLinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    const SDL_Rect target{placement.rect.x, placement.rect.y, placement.rect.width, placement.rect.height};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (SDL_RenderClear(renderer_) != 0 || SDL_RenderCopy(renderer_, texture_, nullptr, &target) != 0) return Fail();
    SDL_RenderPresent(renderer_);
    pacer_.Shown(MonotonicNanoseconds());
    shown_ = placement;
    shownOnce_ = true;
    runShownAFrame_ = true;
    return true;
  }

  void BeforeDeviceFrame() override {
    if (!renderer_) return;
    // The device's scene drew into a target of the frame's size, which SDL would give as the
    // output's size: the window's drawable is the output now.
    SDL_SetRenderTarget(renderer_, nullptr);
    CheckSizeWhenInDoubt();
    TendProbe();
    runShownAFrame_ = true;
  }

  // In window coordinates, which differ from the drawable's pixels on high-density displays.
  WindowRect Viewport() const override {
    int outputWidth = 0, outputHeight = 0, windowWidth = 0, windowHeight = 0;
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0) {
      return {0, 0, width_, height_};
    }
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    const WindowRect view = PlaceInOutput().rect;
    if (outputWidth <= 0 || outputHeight <= 0 || (outputWidth == windowWidth && outputHeight == windowHeight)) {
      return view;
    }
    const auto scale = [](int value, int to, int from) { return static_cast<int>(int64_t{value} * to / from); };
    return {scale(view.x, windowWidth, outputWidth), scale(view.y, windowHeight, outputHeight),
            scale(view.width, windowWidth, outputWidth), scale(view.height, windowHeight, outputHeight)};
  }

  int RefreshRate() const override {
    SDL_DisplayMode mode{};
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetCurrentDisplayMode(std::max(display, 0), &mode) != 0) return 0;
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
  // A GL driver that rasterises on the processor is no accelerator: the window's own pixels,
  // which SDL's software renderer draws into, show the frame for less, and the driver's
  // library and threads stay out of the program. What accelerates is learnt at the first open
  // and holds for the run; when nothing tells, or the render driver was chosen outside, SDL
  // chooses as it always did.
  bool DrawThroughFramebuffer() {
    if (RendererChosenOutside()) return false;
    if (!learnt_) LearnWhatAccelerates();
    return accelerated_ && (accelerated_->empty() || IsSoftwareRasteriser(*accelerated_));
  }

  // Waits for nothing. Where the X server offers no way to draw on graphics hardware, GL there
  // could only rasterise in software: that is the answer, and it replaces whatever was kept for
  // this place (a server that had it before). Elsewhere the answer kept for the video driver
  // and display serves this run, or none does; the probe is asked behind the first frame.
  void LearnWhatAccelerates() {
    learnt_ = true;
    place_ = VideoPlace();
    if (NoDirectRendering(window_)) {
      accelerated_ = "";
      Keep("");
      return;
    }
    if (!answers_ || place_.empty()) return;
    accelerated_ = answers_->Recall(place_);
    askProbe_ = true;
  }

  // Keeping an answer rewrites the settings: one already kept is not kept again.
  void Keep(const std::string& answer) {
    if (answers_ && !place_.empty() && answers_->Recall(place_) != answer) answers_->Keep(place_, answer);
  }

  // Once the run has shown a frame the probe is started, so that its copy takes nothing from
  // the start; from then on it is looked at twice a second, each look a system call, until it
  // has answered or ended.
  void TendProbe() {
    if (askProbe_ && runShownAFrame_) {
      askProbe_ = false;
      probe_ = std::make_unique<RendererProbe>();
      probe_->Start();
      probeLookedAt_ = MonotonicNanoseconds();
    } else if (probe_ && MonotonicNanoseconds() - probeLookedAt_ >= kProbeLookEvery) {
      LookAtProbe();
    }
  }

  // What the probe answered is kept for the next start; this one goes on as it chose.
  void LookAtProbe() {
    probeLookedAt_ = MonotonicNanoseconds();
    if (!probe_) return;
    if (const std::optional<std::string> answer = probe_->Answer(std::chrono::milliseconds(0))) Keep(*answer);
    if (probe_->Finished()) probe_.reset();
  }

  // The parts of the frame to send: the blocks of the parts to compare that differ from what
  // was shown, and the exact parts as they are.
  std::vector<WindowRect>& FindBlocksToSend(const uint8_t* pixels, int pitch, const FrameChanges& changed) {
    blocks_.clear();
    for (const WindowRect& part : changed.toCompare) {
      const std::vector<WindowRect>& found = changes_.Compare(pixels, pitch, ClampToFrame(part, width_, height_));
      blocks_.insert(blocks_.end(), found.begin(), found.end());
    }
    for (const WindowRect& part : changed.exact) {
      const WindowRect inside = ClampToFrame(part, width_, height_);
      if (inside.width <= 0) continue;
      // A later compare must not take these blocks as shown from the copy it holds of them.
      changes_.Forget(inside);
      blocks_.push_back(inside);
    }
    return blocks_;
  }

  // An unscaled frame on the window's own pixels: only the blocks that changed are copied and
  // sent to the window system, the whole frame with black bars when it is shown anew. False
  // when the window's pixels cannot be had; the software renderer then shows the frame.
  bool ShowInWindowPixels(const uint8_t* pixels, int pitch, const std::vector<WindowRect>& blocks,
                          const FramePlacement& placement, bool whole) {
    if (!whole && blocks.empty()) return true;
    SDL_Surface* shown = SDL_GetWindowSurface(window_);
    if (!shown) return false;
    const int left = placement.rect.x;
    const int top = placement.rect.y;
    if (whole) {
      return SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 0, 0, 0)) == 0 &&
             PutBlock(pixels, pitch, {0, 0, width_, height_}, shown, left, top) &&
             SDL_UpdateWindowSurface(window_) == 0;
    }
    bool done = true;
    sent_.clear();
    for (const WindowRect& block : blocks) {
      sent_.push_back({block.x + left, block.y + top, block.width, block.height});
      done = done && PutBlock(pixels, pitch, block, shown, block.x + left, block.y + top);
    }
    return done && SDL_UpdateWindowSurfaceRects(window_, sent_.data(), static_cast<int>(sent_.size())) == 0;
  }

  // Puts the block of the frame onto the window's pixels at (x, y). In the same layout its rows
  // are copied as they are: SDL's own blit between surfaces of one layout streams its stores
  // past the processor's cache, which for blocks as small as a frame's usual changes costs more
  // than a plain copy (ten times as much in bench_frame).
  bool PutBlock(const uint8_t* pixels, int pitch, const WindowRect& block, SDL_Surface* shown, int x, int y) {
    SDL_Rect to{x, y, block.width, block.height};
    if (shown->format->format != pixelFormat_) {
      SDL_Surface* frame = FrameSurface(pixels, pitch);
      SDL_Rect from{block.x, block.y, block.width, block.height};
      return frame && SDL_BlitSurface(frame, &from, shown, &to) == 0;
    }
    const SDL_Rect bounds{0, 0, shown->w, shown->h};
    SDL_Rect inside;
    if (!SDL_IntersectRect(&to, &bounds, &inside)) return true;
    if (SDL_MUSTLOCK(shown) && SDL_LockSurface(shown) != 0) return false;
    const size_t bytes = static_cast<size_t>(inside.w) * bytesPerPixel_;
    const uint8_t* from = pixels + static_cast<ptrdiff_t>(block.y + inside.y - y) * pitch +
                          static_cast<ptrdiff_t>(block.x + inside.x - x) * bytesPerPixel_;
    auto* into = static_cast<uint8_t*>(shown->pixels) + static_cast<ptrdiff_t>(inside.y) * shown->pitch +
                 static_cast<ptrdiff_t>(inside.x) * bytesPerPixel_;
    for (int row = 0; row < inside.h; ++row) std::memcpy(into + row * shown->pitch, from + row * pitch, bytes);
    if (SDL_MUSTLOCK(shown)) SDL_UnlockSurface(shown);
    return true;
  }

  // The frame as a surface SDL can blit from, for a window whose pixels are of another layout.
  // It is kept while the frame stays where it is: SDL works out how to blit a surface onto
  // another at its first blit there, and a wrapper made anew at every present had it worked out
  // anew each time. SDL works it out again by itself when the window's surface is replaced.
  SDL_Surface* FrameSurface(const uint8_t* pixels, int pitch) {
    if (!frameSurface_ || frameSurface_->pixels != pixels || frameSurface_->pitch != pitch) {
      frameSurface_.reset(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels), width_, height_,
                                                             bytesPerPixel_ * 8, pitch, pixelFormat_));
    }
    return frameSurface_.get();
  }

  // Where the frame goes in the pixels the renderer draws into: the drawable the window has.
  FramePlacement PlaceInOutput() const {
    int outputWidth = 0, outputHeight = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0) outputWidth = outputHeight = 0;
    return PlaceFrame(width_, height_, outputWidth, outputHeight);
  }

  bool Fail() {
    error_ = SDL_GetError();
    return false;
  }

  // Runs on the thread that pumps the window's events: the main thread.
  static int WatchWindow(void* self, SDL_Event* event) {
    auto* presenter = static_cast<SdlPresenter*>(self);
    if (event->type == SDL_WINDOWEVENT && event->window.windowID == presenter->windowId_) {
      presenter->sizeInDoubt_ = true;
      if (event->window.event == SDL_WINDOWEVENT_EXPOSED) presenter->exposed_ = true;
    }
    return 0;
  }

  // Asking the window system is a round trip to the server, too dear for every present: it is
  // done when the window has had news since the last look, and otherwise twice a second.
  void CheckSizeWhenInDoubt() {
    constexpr uint64_t kLookEvery = 500'000'000;
    const uint64_t now = MonotonicNanoseconds();
    if (!sizeInDoubt_.exchange(false) && now - sizeCheckedAt_ < kLookEvery) return;
    CorrectSdlWindowSize(window_);
    sizeCheckedAt_ = now;
  }

  RendererAnswers* const answers_;
  // The probe is to be started behind the run's first frame.
  bool askProbe_ = false;
  // Running while no answer has come: its copy is ended with the presenter.
  std::unique_ptr<RendererProbe> probe_;
  static constexpr uint64_t kProbeLookEvery = 500'000'000;
  uint64_t probeLookedAt_ = 0;
  // A frame of this run has been shown, whichever way.
  bool runShownAFrame_ = false;
  // The video driver and display this run shows on, which its answers are kept for.
  std::string place_;
  // What SDL's accelerated renderer is here, as the desktop tells or as kept; none when unknown.
  std::optional<std::string> accelerated_;
  bool learnt_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  Uint32 pixelFormat_ = SDL_PIXELFORMAT_RGB888;
  // The renderer is SDL's software one, drawing into the window's own pixels; an unscaled
  // frame goes there directly, block by block.
  bool windowPixels_ = false;
  // The texture missed frames shown straight in the window's pixels.
  bool textureStale_ = false;
  std::unique_ptr<RenderDevice> device_;
  int width_ = 0;
  int height_ = 0;
  int bytesPerPixel_ = 4;
  uint32_t windowId_ = 0;
  ChangedBlocks changes_;
  // Kept from present to present for their storage.
  std::vector<WindowRect> blocks_;
  std::vector<SDL_Rect> sent_;
  // The frame of the presents, wrapped for SDL's blits; of the open frame's size and format.
  std::unique_ptr<SDL_Surface, SurfaceFree> frameSurface_;
  FramePacer pacer_;
  FramePlacement shown_;
  bool shownOnce_ = false;
  // Set when the window system lost what the window showed: the frame is shown again whole.
  std::atomic<bool> exposed_ = false;
  std::atomic<bool> sizeInDoubt_ = false;
  uint64_t sizeCheckedAt_ = 0;
  std::string error_;
};

}  // namespace

std::unique_ptr<ScreenPresenter> MakeSdlPresenter(RendererAnswers* answers) {
  return std::make_unique<SdlPresenter>(answers);
}

}  // namespace Platform
