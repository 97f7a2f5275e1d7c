/*
 * Shows the splash pictures one after another on black, then calls the finish callback. Tick runs
 * each picture through fading in, standing, fading out and pausing, and ShowNextSplash loads the
 * next or ends the show. With an empty list the first tick ends it at once. A click drops the
 * remaining pictures by moving the index to the list's end.
 */
#include "game/screens/LogosScreen.h"

#include "engine/base/FormatText.h"
#include "engine/base/TextConversion.h"
#include "engine/graphics/Graphics.h"
#include "game/app/DialogId.h"
#include "game/app/LocaleStrings.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/UIDescription.h"
#include "game/screens/UiHost.h"

namespace Lumo {
namespace {

constexpr int kSponsorButtonId = 777;
constexpr int kPauseUpdates = 50;
// 255 / 2.55 makes each fade last about 100 updates.
constexpr float kLogoFadeStep = 2.55f;
// Positive while the target is below: the picture is gone at the next update.
constexpr float kVanishStep = 5.1f;

}  // namespace

LogosScreen::LogosScreen(std::function<void()> onFinished, const ScreenServices& services)
    : BaseDialogWidget(DialogId::kScreen, false),
      services_(services),
      onFinished_(std::move(onFinished)),
      fader_(services.effects) {
  flagAdjust.add |= kFlagTick | kFlagInvalidate;
  splashes_ = BuildSplashList([this](const std::string& path) { return services_.ui.CheckFileExists(path); });
  description_ = std::make_unique<UIDescription_t>("UI/logos.txt", this, services_);
}

LogosScreen::~LogosScreen() { fader_.FreeImage(); }

std::vector<SplashEntry> LogosScreen::BuildSplashList(const std::function<bool(const std::string&)>& exists) {
  std::vector<SplashEntry> list;
  for (const char* partnerSplash : {"fsdata\\splash2.jpg", "fsdata\\splash1.jpg"}) {
    if (exists(partnerSplash)) list.push_back({partnerSplash});
  }
  // Numbering starts at 1 and stops at the first gap: with splash1 and splash3 present, only
  // splash1 is listed. A jpg wins over a png of the same number.
  for (int n = 1;; ++n) {
    const std::string jpeg = FormatText("branding/splash%d.jpg", n);
    const std::string png = FormatText("branding/splash%d.png", n);
    if (exists(jpeg)) {
      list.push_back({jpeg});
    } else if (exists(png)) {
      list.push_back({png});
    } else {
      break;
    }
  }
  return list;
}

void LogosScreen::ShowNextSplash() {
  ++currentIndex_;
  // A click puts the index on the list's end, so the step after it lies past the end.
  if (currentIndex_ >= static_cast<int>(splashes_.size())) {
    fader_.FreeImage();
    if (onFinished_) onFinished_();
    return;
  }
  fader_.LoadImage(splashes_[currentIndex_].imagePath);
  fader_.centred = true;
  fader_.x = static_cast<float>(width / 2);
  fader_.y = static_cast<float>(height / 2);
  fader_.alpha = 0.0f;
  fader_.target = 255.0f;
  fader_.step = kLogoFadeStep;
  state_ = kFadingIn;
}

void LogosScreen::Tick() {
  BaseDialogWidget::Tick();
  if (state_ == kNotStarted) {
    ShowNextSplash();
    // The loading has taken over and may have let this screen go.
    if (currentIndex_ >= static_cast<int>(splashes_.size())) return;
  }
  if (fader_.Update()) {
    if (state_ == kFadingIn) {
      state_ = kStanding;
      counter_ = 0;
    } else if (state_ == kFadingOut) {
      state_ = kPausing;
      counter_ = 0;
    }
  }
  if (state_ == kStanding) {
    // The counter is raised before the test, so a display time must be at least 1 to be met.
    if (++counter_ == splashes_[currentIndex_].displayTime) {
      fader_.alpha = 255.0f;
      fader_.target = 0.0f;
      fader_.step = -kLogoFadeStep;
      state_ = kFadingOut;
    }
  } else if (state_ == kPausing) {
    // The last picture needs no pause before the end. After a click the index equals the list's
    // size, so this is false and the full 50 updates pass.
    const bool last = currentIndex_ == static_cast<int>(splashes_.size()) - 1;
    if (++counter_ >= kPauseUpdates || last) ShowNextSplash();
  }
}

void LogosScreen::Paint(Graphics& graphics) {
  graphics.SetPaintColor(RgbaColor(0, 0, 0, 255));
  // The black box comes first, so the picture fades from and to black.
  graphics.PaintBox(0, 0, width, height);
  fader_.Draw(graphics, 255.0f);
}

void LogosScreen::OnClickDown(int /*px*/, int /*py*/, int /*clickCode*/) {
  // During a fade-out a click changes nothing, and the next picture still follows.
  if (state_ == kFadingOut) return;
  fader_.alpha = 255.0f;
  fader_.target = 0.0f;
  fader_.step = kVanishStep;
  state_ = kFadingOut;
  // The index is no longer valid for splashes_; that holds because only the standing state and
  // ShowNextSplash's checked path read an entry. With 3 pictures it becomes 3, and the next step
  // makes it 4, which ends the show.
  currentIndex_ = static_cast<int>(splashes_.size());
}

void LogosScreen::OnButtonClicked(int buttonId) {
  if (buttonId != kSponsorButtonId) return;
  services_.flow.OpenWebPage(NarrowString(services_.strings.Lookup("SponsorLink")), false);
}

}  // namespace Lumo
