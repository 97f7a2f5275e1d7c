/*
 * Paints short developer texts into small kept images and copies those onto a frame. The Prepare
 * methods make a panel on demand and redraw its text when it is due, while DrawOnto only places
 * what was last prepared, so a Prepare call has to come first. Frame rate and pointer position
 * share one panel, and whichever was drawn last is the one shown.
 */
#include "engine/app/DeveloperOverlay.h"

#include <algorithm>

#include "engine/base/FormatText.h"
#include "engine/graphics/DDImage.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/RgbaColor.h"
#include "engine/resources/SysFont.h"

namespace Lumo {

namespace {

// The original's face for small system texts; the system font table gives its sans face.
constexpr const char* kOverlayFace = "Tahoma";

}  // namespace

DeveloperOverlay::DeveloperOverlay(Clock& clock, ImageRegistry& images) : images_(images), timer_(clock) {}

DeveloperOverlay::~DeveloperOverlay() = default;

// Font and image are checked separately because two fonts serve the shared panel: the second
// caller still gets its own font but keeps the image sized by the first. Both fonts have the same
// face and size, so the height fits either.
void DeveloperOverlay::EnsurePanel(NativeDisplay& display, std::unique_ptr<SysFont>& font, Panel& panel) {
  if (!font) font = std::make_unique<SysFont>(kOverlayFace, kFontPoints, false, false, false);
  if (panel.image) return;
  panel.image = std::make_unique<DDImage>(display, &images_);
  panel.image->MakeBlank(kImageWidth, font->Height() + 4);
  panel.image->ForceAlphaMode(false, false);
  panel.image->MarkVolatile(true);
  panel.image->SetPurgeWanted(false);
  panel.image->SetSurfaceWanted(true);
  // On the 2-D path the picture then lives on its surface.
  panel.image->DiscardPixels();
}

void DeveloperOverlay::Redraw(Panel& panel, SysFont& font, const std::wstring& text) {
  panel.text = text;
  Graphics graphics(panel.image.get());
  graphics.UseFont(&font);
  graphics.SetPaintColor(RgbaColor(0, 0, 0, 255));
  // The image is kept between texts, so the black box has to wipe the old one first.
  graphics.PaintBox(0, 0, panel.image->PixelWidth(), panel.image->PixelHeight());
  graphics.SetPaintColor(RgbaColor(255, 255, 255, 255));
  graphics.PaintText(text, 2, font.Ascent());
}

void DeveloperOverlay::PrepareFrameRate(NativeDisplay& display) {
  // The first frame after a restart counts as measured, so a new panel gets its text at once.
  const bool measured = meter_.CountFrame();
  EnsurePanel(display, frameRateFont_, overlay_);
  if (measured) Redraw(overlay_, *frameRateFont_, FormatTextW(L"FPS: %d", meter_.FramesPerSecond()));
}

void DeveloperOverlay::PreparePointer(NativeDisplay& display, int x, int y) {
  EnsurePanel(display, pointerFont_, overlay_);
  Redraw(overlay_, *pointerFont_, FormatTextW(L"%d,%d", x, y));
}

void DeveloperOverlay::PrepareDemoTime(NativeDisplay& display, std::uint32_t now, double updateMultiplier,
                                       std::int64_t msLeft) {
  EnsurePanel(display, demoTimeFont_, demoTime_);
  // The unsigned difference stays right when the tick wraps. At a multiplier of 2 the text is
  // renewed after 500 ms of ticks, at 0.5 after 2000.
  if (static_cast<double>(now - lastDemoTimeTick_) < 1000.0 / updateMultiplier) return;
  lastDemoTimeTick_ = now;
  Redraw(demoTime_, *demoTimeFont_, FormatDemoTime(msLeft));
}

IntRect DeveloperOverlay::DrawOnto(Image& frame, int areaWidth, int areaHeight, bool withDemoTime) {
  if (!overlay_.image) return {};
  Graphics graphics(&frame);
  const int x = areaWidth - overlay_.image->PixelWidth() - kEdgeGap;
  const int y = areaHeight - overlay_.image->PixelHeight() - kEdgeGap;
  graphics.PaintImage(*overlay_.image, x, y);
  IntRect drawn(x, y, overlay_.image->PixelWidth(), overlay_.image->PixelHeight());
  if (withDemoTime && demoTime_.image) {
    const int top = y - demoTime_.image->PixelHeight() - kDemoTimeGap;
    graphics.PaintImage(*demoTime_.image, x, top);
    // The result covers both images and the gap. With an 800 x 600 area and images of 50 x 17, the
    // overlay lies at 740, 573 and the demo time at 740, 551, giving 740, 551, 50, 39.
    const int right = std::max(x + drawn.width, x + demoTime_.image->PixelWidth());
    drawn = {x, top, right - x, y + drawn.height - top};
  }
  return drawn;
}

std::wstring DeveloperOverlay::FormatDemoTime(std::int64_t milliseconds) {
  // Fractions of a second are dropped and hours do not wrap: 3725999 gives 01:02:05.
  return FormatTextW(L"%02d:%02d:%02d", static_cast<int>(milliseconds / 3600000),
                     static_cast<int>(milliseconds / 60000 % 60), static_cast<int>(milliseconds / 1000 % 60));
}

}  // namespace Lumo
