// Opening and closing the display: the pixel format, the presenter, the surfaces, the refresh
// rate and the images the display owns.
#include "engine/graphics/DDInterface.h"

#include <cstring>
#include <iterator>
#include <mutex>

#include "engine/base/DebugOutput.h"
#include "engine/base/DirectXErrorName.h"
#include "engine/graphics/DisplayResults.h"

namespace Lumo {

namespace {

// ResultCodeName indexes this table by the code itself, so the entries must keep the order of
// OpenResult's values.
constexpr const char* kResultNames[] = {
    "RESULT_OK",
    "RESULT_FAIL",
    "RESULT_DD_CREATE_FAIL",
    "RESULT_SURFACE_FAIL",
    "RESULT_EXCLUSIVE_FAIL",
    "RESULT_DISPCHANGE_FAIL",
    "RESULT_INVALID_COLORDEPTH",
};

// What the renderer reports when the presenter has no device to draw with.
constexpr const char* kNoHardwareRenderer = "hardware rendering is unavailable";

// Everything but 16 bits counts as 32, which holds because OpenDisplay sets no other depth.
Platform::FrameFormat FrameFormatOf(const PixelFormat& format) {
  return format.bitsPerPixel == 16 ? Platform::FrameFormat::kRgb565 : Platform::FrameFormat::kXrgb8888;
}

// One of the two software cursor's save areas: a surface of the cursor box in the display's
// format, wrapped in an opaque image so that the cursor can be painted into it.
std::unique_ptr<DDImage> MakeCursorArea(DDInterface& display, ImageRegistry* registry) {
  std::shared_ptr<Platform::NativeSurface> surface =
      display.CreateSurface(DDInterface::kCursorAreaSize, DDInterface::kCursorAreaSize);
  // A null area reaches OpenDisplay, which reports it as a surface failure.
  if (!surface) return nullptr;
  auto image = std::make_unique<DDImage>(display, registry);
  image->AdoptSurface(std::move(surface));
  image->ForceAlphaMode(false, false);
  image->SetCursorArea(true);
  return image;
}

}  // namespace

// The renderer is handed the display's own lock, so both are guarded by the same one. The
// constructing thread is recorded as the display's owner.
DDInterface::DDInterface(DisplayHost& host, std::unique_ptr<Platform::ScreenPresenter> presenter)
    : host_(host),
      presenter_(std::move(presenter)),
      renderer_(std::make_unique<D3DInterface>(Lock())),
      ownerThread_(std::this_thread::get_id()) {
  renderer_->SetSettings(host_.HardwareTestSettings());
  SetRenderer(renderer_.get());
}

// Releasing here, before the members are destroyed, lets the images and the renderer go while the
// display and its presenter still exist.
DDInterface::~DDInterface() { ReleaseAll(); }

int DDInterface::OpenDisplay(Platform::Window& window, bool windowed) {
  const std::lock_guard guard(Lock());
  // Opening again starts from a closed display. ReleaseAll takes the same lock once more, which
  // works because it is recursive, and it clears open_, which stays false on every failure path
  // below.
  ReleaseAll();

  drawWidth_ = host_.FrameWidth();
  drawHeight_ = host_.FrameHeight();
  drawAspect_.SetReduced(drawWidth_, drawHeight_);
  // Stands in until the presenter has opened and reports where it really places the frame.
  viewport_ = {0, 0, drawWidth_, drawHeight_};
  requestedColourDepth_ = host_.FullScreenColourDepth();
  windowed_ = windowed;
  cursorDrawn_ = false;
  const auto printDrawSize = [this](const wchar_t* label) {
    DebugPrintW(L"%ls%4d x %4d [%2d:%2d]\n", label, drawWidth_, drawHeight_, drawAspect_.numerator,
                drawAspect_.denominator);
  };
  printDrawSize(L"Application requests ");

  // Windowed, the presenter converts the frame to whatever the desktop uses, so the frame is
  // always 32 bits. Full screen takes the depth the application asks for.
  PixelFormat format = PixelFormat::Argb8888();
  if (windowed) {
    printDrawSize(L"Window is            ");
  } else {
    printDrawSize(L"Display is           ");
    if (!window.IsFullScreen()) {
      return FailOpen(kResultExclusiveFail, DisplayResults::kNoExclusiveMode, "SetCooperativeLevel FullScreen");
    }
    // Full screen takes 16 or 32 bits only; a request for 24, say, ends with
    // kResultDisplayChangeFail.
    if (requestedColourDepth_ == 16) {
      format = PixelFormat::Rgb565();
    } else if (requestedColourDepth_ != 32) {
      return FailOpen(kResultDisplayChangeFail, DisplayResults::kInvalidMode, "SetDisplayMode FullScreen");
    }
  }
  // Must come before the presenter opens and before the surfaces are made, since they take the
  // display's format.
  SetFormat(format);

  // Full screen always waits for the vertical sync; a window does so only when the host wants the
  // wait and does not use its soft variant.
  const bool vsync = !windowed || (host_.WaitForVSync() && !host_.SoftVSync());
  if (!presenter_->Open(window, drawWidth_, drawHeight_, FrameFormatOf(format), vsync)) {
    DebugPrintW(L"Presenter: %hs\n", presenter_->LastError().c_str());
    return FailOpen(kResultCreateFail, DisplayResults::kNoDisplaySupport, "DirectDrawCreate");
  }
  // The test needs the presenter's device, so it follows Open, and it may change the 3-D flag, so
  // it precedes the Is3D check below. The tester exists whenever RunHardwareTest returns true.
  if (RunHardwareTest(window) && tester_->NewResults()) host_.OnHardwareTestRun();
  const Platform::WindowRect view = presenter_->Viewport();
  viewport_ = {view.x, view.y, view.width, view.height};

  primary_ = CreateSurface(drawWidth_, drawHeight_);
  if (!primary_) {
    return FailOpen(kResultSurfaceFail, DisplayResults::kOutOfMemory,
                    windowed ? "CreateSurface Windowed Primary" : "CreateSurface FullScreen Primary");
  }
  SetDrawSurface(CreateSurface(drawWidth_, drawHeight_));
  if (!DrawSurface()) {
    return FailOpen(kResultSurfaceFail, DisplayResults::kOutOfMemory,
                    windowed ? "CreateSurface Windowed DrawSurface" : "CreateSurface FullScreen DrawSurface");
  }
  printDrawSize(L"Draw buffer is       ");

  // A 59 Hz mode is a 59.94 Hz one: it paces like 60.
  int rate = presenter_->RefreshRate();
  if (rate == 59) rate = 60;
  // Rates outside 60 to 100 are reported to the host and clamped: 144 becomes 100, and an unknown
  // rate of 0 becomes 60.
  if (rate < 60 || rate > 100) {
    host_.MarkVSyncBroken();
    rate = rate < 60 ? 60 : 100;
  }
  refreshRate_ = rate;
  // Whole milliseconds, rounded down: 60 Hz gives 16, 75 Hz gives 13, 100 Hz gives 10.
  millisecondsPerFrame_ = 1000 / rate;

  oldAreaImage_ = MakeCursorArea(*this, host_.DisplayImagesRegistry());
  if (!oldAreaImage_) return FailOpen(kResultSurfaceFail, DisplayResults::kOutOfMemory, "CreateSurface OldCursorArea");
  newAreaImage_ = MakeCursorArea(*this, host_.DisplayImagesRegistry());
  if (!newAreaImage_) return FailOpen(kResultSurfaceFail, DisplayResults::kOutOfMemory, "CreateSurface NewCursorArea");

  // Needs the draw surface set above; without one it would leave the frame image null.
  RebuildFrameImage(false);

  if (Is3D()) {
    Platform::RenderDevice* device = presenter_->Device();
    if (!device || !renderer_->InitFromDevice(*device, drawWidth_, drawHeight_)) {
      // Written directly rather than through FailOpen, because the renderer gives a text and not a
      // result code.
      lastError_ = std::string("3D init error: ") + (device ? renderer_->ErrorText() : kNoHardwareRenderer);
      return kResult3DInitFail;
    }
  }
  // Set last, so that ReadFrame refuses until every surface and, in 3-D, the renderer is ready.
  open_ = true;
  return kResultOk;
}

std::string DDInterface::ResultCodeName(int code) {
  if (code < 0 || code >= static_cast<int>(std::size(kResultNames))) return "RESULT_UNKNOWN";
  return kResultNames[code];
}

// The renderer lets go first because it draws with the presenter's device, and the presenter
// closes last. The images go before the surfaces they wrap. The tester is kept, so opening again
// does not repeat the hardware test. Calling this on a closed display is allowed: OpenDisplay does
// so the first time.
void DDInterface::ReleaseAll() {
  const std::lock_guard guard(Lock());
  open_ = false;
  cursorDrawn_ = false;
  renderer_->ReleaseAll();
  oldAreaImage_.reset();
  newAreaImage_.reset();
  frameImage_.reset();
  SetDrawSurface(nullptr);
  primary_.reset();
  presenter_->Close();
}

void DDInterface::RebuildFrameImage(bool /*inVideoMemory*/) {
  const std::lock_guard guard(Lock());
  // A pointer taken from FrameImage earlier is dead from here on, so callers must fetch it again.
  frameImage_.reset();
  if (!DrawSurface()) return;
  frameImage_ = std::make_unique<DDImage>(*this, host_.DisplayImagesRegistry());
  // The image wraps the draw surface itself, so what is drawn into it is what ReadFrame reads in
  // 2-D.
  frameImage_->AdoptSurface(DrawSurface());
  frameImage_->ForceAlphaMode(false, false);
}

void DDInterface::DropImageTextures(Image& image) {
  // Images that are not memory images are passed over.
  if (auto* memoryImage = dynamic_cast<MemoryImage*>(&image)) renderer_->DropImageTextures(*memoryImage);
}

bool DDInterface::ReadBackTextures(MemoryImage& image, uint32_t* pixels) {
  return renderer_->ReadBackTextures(image, pixels);
}

bool DDInterface::RunHardwareTest(Platform::Window& /*window*/) {
  // An existing tester means the test has already run for this display.
  if (tester_ || (!host_.AskAbout3D() && !host_.ThreeDChoiceMade())) return false;
  tester_ = std::make_unique<D3DTester>();
  tester_->SetSettings(host_.HardwareTestSettings());
  tester_->SetDemoSync(host_.DemoChannel());
  tester_->SetVideoMemory(host_.MinimumVideoMemory(), host_.RecommendedVideoMemory());
  tester_->Run(presenter_->Device());
  const bool failed = !tester_->FailureReason().empty();
  const bool warned = !tester_->Warning().empty();
  // When the application asks, the results decide both ways: only a run without failure or warning
  // turns 3-D on. Otherwise the flag can only be turned off, by a failure or by a warning that is
  // new; a warning already known leaves the earlier choice standing.
  if (host_.AskAbout3D()) Set3D(!failed && !warned);
  if (failed || (tester_->NewResults() && warned)) Set3D(false);
  return true;
}

bool DDInterface::ReadFrame(std::vector<uint32_t>& pixels) {
  const std::lock_guard guard(Lock());
  if (!open_) return false;
  // In 3-D the frame lives in the renderer's target, so the draw surface is not read.
  if (Is3D()) return renderer_->ReadFrame(pixels);
  const PixelFormat format = PixelFormat::FromLayout(DrawSurface()->Layout());
  const uint8_t* bits = DrawSurface()->Lock();
  if (!bits) return false;
  pixels.resize(static_cast<size_t>(drawWidth_) * drawHeight_);
  for (int y = 0; y < drawHeight_; ++y) {
    // Rows are stepped by the pitch, which may be larger than the row's pixels.
    const uint8_t* row = bits + static_cast<ptrdiff_t>(y) * DrawSurface()->Pitch();
    for (int x = 0; x < drawWidth_; ++x) {
      // Zeroed first, because a 16-bit pixel fills only two of the four bytes. At that depth x = 3
      // reads from byte 6.
      uint32_t pixel = 0;
      std::memcpy(&pixel, row + x * format.bitsPerPixel / 8, format.bitsPerPixel / 8);
      pixels[static_cast<size_t>(y) * drawWidth_ + x] = format.FromSurface(pixel);
    }
  }
  DrawSurface()->Unlock();
  return true;
}

bool DDInterface::CheckResult(int32_t result, const std::string& step) {
  // Zero and positive results count as success and leave the last error as it was.
  if (result >= 0) return false;
  lastError_ = step + ": " + DirectXErrorName(static_cast<uint32_t>(result));
  return true;
}

// Returns the code whatever the result, but the error text changes only for a negative one.
// Nothing is released here: what the open had made so far stays until the next ReleaseAll.
int DDInterface::FailOpen(int code, int32_t result, const std::string& step) {
  CheckResult(result, step);
  return code;
}

}  // namespace Lumo
