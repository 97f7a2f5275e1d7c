/*
 * Plays the comic as a small state machine: Tick moves step_ from 1 to 6, and Paint picks its
 * layers by the same number. Steps 1 and 2 fade in two pictures, step 3 the page, step 4 sets up
 * the zoom that step 5 runs, and step 6 darkens the window. Hold counts the pauses in the shared
 * counter_. OnScreenShown has to run first, since it loads the images and resets the state;
 * SkipToEnd enters step 6 directly.
 */
#include "game/screens/ComixWidget.h"

#include <string>

#include "engine/graphics/DDImage.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/IntRect.h"
#include "engine/widgets/Widget.h"
#include "fx/EffectHost.h"
#include "fx/Truncate.h"
#include "game/app/DialogId.h"
#include "game/app/Transition.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/UIDescription.h"

namespace Lumo {
namespace {

// Indexed like pictures_, so entries 3 and 4 are the two that Tick updates and Paint draws.
constexpr const char* kPictureFiles[ComixWidget::kPictureCount] = {
    "images/comix/back1", "images/loc/comix1", "images/loc/comix2", "images/comix/back2", "images/loc/comix3",
};
// The sequence shows only these two of the five pictures.
constexpr int kFirstPicture = 3;
constexpr int kSecondPicture = 4;

constexpr float kOpaque = 255.0f;
// About 100 updates from nothing to opaque.
constexpr float kFadeStep = 2.55f;
constexpr int kFirstPictureHold = 100;
constexpr int kSecondPictureHold = 200;
constexpr int kPageFadeHold = 100;
constexpr float kZoomUpdates = 150.0f;
constexpr int kZoomHold = 100;
// Past 255 after 128 updates.
constexpr float kDarkeningStep = 2.0f;

// A missing point counts as (0, 0).
IntPoint PointOrOrigin(const UIDescription_t& description, const std::string& name) {
  const IntPoint* point = description.FindPoint(name);
  return point ? *point : IntPoint{};
}

}  // namespace

ComixWidget::ComixWidget(const ScreenServices& services)
    : BaseDialogWidget(DialogId::kScreen, false),
      services_(services),
      pictures_{AlphaStaticImage(services.effects), AlphaStaticImage(services.effects),
                AlphaStaticImage(services.effects), AlphaStaticImage(services.effects),
                AlphaStaticImage(services.effects)} {
  flagAdjust.add |= kFlagTick | kFlagInvalidate;
  description_ = std::make_unique<UIDescription_t>(kUiFile, this, services_);
  skip_ = description_->FindControl("Skip");
}

ComixWidget::~ComixWidget() { FreePictures(); }

void ComixWidget::OnScreenShown() {
  counter_ = 0;
  for (int index = 0; index < kPictureCount; ++index) pictures_[index].LoadImage(kPictureFiles[index]);
  page_ = services_.effects.LoadImageFile(kPageFile);
  for (int index = 0; index < kPictureCount; ++index) {
    AlphaStaticImage& picture = pictures_[index];
    // The points are numbered from 1: picture 3 stands at "Comix4", picture 4 at "Comix5".
    const IntPoint corner = PointOrOrigin(*description_, "Comix" + std::to_string(index + 1));
    picture.x = static_cast<float>(corner.x);
    picture.y = static_cast<float>(corner.y);
    picture.centred = false;
    picture.subPixel = false;
    picture.alpha = 0.0f;
    picture.target = kOpaque;
    picture.step = kFadeStep;
  }
  screenStart_ = PointOrOrigin(*description_, "Screen");
  // Start and target are equal and the step is 0, so the page rests at "Screen" until StartZoom.
  pageX_ = {static_cast<float>(screenStart_.x), static_cast<float>(screenStart_.x), 0.0f, true};
  pageY_ = {static_cast<float>(screenStart_.y), static_cast<float>(screenStart_.y), 0.0f, true};
  zoom_ = {kStartZoom, kStartZoom, 0.0f, true};
  // Not left at the last showing's opacity: a "Skip" before the page fades in keeps it unseen.
  pageFade_ = {0.0f, 0.0f, 0.0f, true};
  step_ = 1;
  finalFade_ = 0.0f;
  if (skip_) skip_->SetShown(true);
}

void ComixWidget::OnScreenHidden() { FreePictures(); }

void ComixWidget::FreePictures() {
  for (AlphaStaticImage& picture : pictures_) picture.FreeImage();
  page_.reset();
}

bool ComixWidget::Hold(bool reached, int updates) {
  // The short circuit keeps counter_ still until the movement has ended. With updates at 100, the
  // first 99 calls after that return false and the 100th returns true.
  if (!reached || ++counter_ < updates) return false;
  counter_ = 0;
  return true;
}

void ComixWidget::StartPageFade() { pageFade_ = {0.0f, kOpaque, kFadeStep, false}; }

void ComixWidget::StartZoom() {
  // Zoom and corner are each spread over 150 updates, so the corner reaches (0, 0) as the page
  // reaches full size. The zoom grows by 0.46 / 150, about 0.0031, per update; a start x of 150
  // would move by -1.
  zoom_ = {kStartZoom, 1.0f, (1.0f - kStartZoom) / kZoomUpdates, false};
  const float startX = static_cast<float>(screenStart_.x);
  const float startY = static_cast<float>(screenStart_.y);
  pageX_ = {startX, 0.0f, -startX / kZoomUpdates, false};
  pageY_ = {startY, 0.0f, -startY / kZoomUpdates, false};
}

void ComixWidget::Tick() {
  BaseDialogWidget::Tick();
  // One step runs per update; a new step_ takes effect at the next one.
  switch (step_) {
    case 1:
      if (Hold(pictures_[kFirstPicture].Update(), kFirstPictureHold)) {
        StartPageFade();
        step_ = 2;
      }
      break;
    case 2:
      if (Hold(pictures_[kSecondPicture].Update(), kSecondPictureHold)) {
        StartPageFade();
        step_ = 3;
      }
      break;
    case 3:
      if (Hold(pageFade_.Step(), kPageFadeHold)) step_ = 4;
      break;
    case 4:
      StartZoom();
      counter_ = 0;
      step_ = 5;
      break;
    case 5:
      pageX_.Step();
      pageY_.Step();
      // The zoom's answer alone ends the step, as pageX_ and pageY_ are set up for the same number
      // of updates.
      if (Hold(zoom_.Step(), kZoomHold)) step_ = 6;
      break;
    default:
      Darken();
      break;
  }
}

void ComixWidget::Darken() {
  // Black already: the map has been asked for once, and the switch hides this screen.
  if (finalFade_ >= kOpaque) return;
  finalFade_ += kDarkeningStep;
  // 127 updates give 254; the 128th gives 256, which is cut to 255 and asks for the switch.
  if (finalFade_ > kOpaque) {
    finalFade_ = kOpaque;
    services_.flow.SwitchScreen(Transition::kComicToMap);
  }
}

void ComixWidget::Paint(Graphics& graphics) {
  graphics.SetPaintColor(RgbaColor(0, 0, 0, 255));
  graphics.PaintBox(0, 0, width, height);
  pictures_[kFirstPicture].Draw(graphics, kOpaque);
  if (step_ == 1) return;
  pictures_[kSecondPicture].Draw(graphics, kOpaque);
  if (step_ == 2) return;
  // A page that could not be read is left out; the comic still runs to the map.
  if (page_) {
    const float zoom = zoom_.value;
    // Tinting lets the paint colour's alpha fade the page, while white leaves its colours as they
    // are. It is switched off again so that later images are not tinted.
    graphics.SetTintImages(true);
    graphics.SetPaintColor(RgbaColor(255, 255, 255, TruncateToInt(pageFade_.value)));
    // At the start zoom of 0.54 the page covers 552 x 414 pixels (552.96 and 414.72 truncated), at
    // 1 the full 1024 x 768.
    graphics.PaintImagePartScaled(*page_,
                                  IntRect(TruncateToInt(pageX_.value), TruncateToInt(pageY_.value),
                                          TruncateToInt(zoom * kPageWidth), TruncateToInt(zoom * kPageHeight)),
                                  IntRect(0, 0, kPageWidth, kPageHeight));
    graphics.SetTintImages(false);
  }
  if (step_ == 6) {
    graphics.SetPaintColor(RgbaColor(0, 0, 0, TruncateToInt(finalFade_)));
    graphics.PaintBox(0, 0, width, height);
  }
}

void ComixWidget::SkipToEnd() {
  if (skip_) skip_->SetShown(false);
  // The darkening starts from 0 over whatever is on screen; counter_ is left alone because step 6
  // has no hold.
  step_ = 6;
  finalFade_ = 0.0f;
}

void ComixWidget::OnButtonClicked(int buttonId) {
  if (buttonId == kSkipButtonId) SkipToEnd();
}

void ComixWidget::OnItemStarted(int /*itemIndex*/) { SkipToEnd(); }

void ComixWidget::OnItemFinished(int /*itemIndex*/) { SkipToEnd(); }

void ComixWidget::OnPagesFinished() { SkipToEnd(); }

}  // namespace Lumo
