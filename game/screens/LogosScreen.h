#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fx/AlphaStaticImage.h"
#include "game/screens/BaseDialogWidget.h"

namespace Lumo {

class UIDescription_t;
struct ScreenServices;

struct SplashEntry {
  std::string imagePath;
  int displayTime = 200;  // updates standing
};

// The first screen: the splash pictures one after another, each fading in from black,
// standing and fading out, then the start-up loading takes over. A click skips the rest.
class LogosScreen : public BaseDialogWidget {
 public:
  enum State : int { kFadingIn = 0, kStanding = 1, kFadingOut = 2, kPausing = 3, kNotStarted = 4 };

  // Called once the pictures have run (or were skipped); the screen is not touched after it.
  // The services outlive the screen.
  LogosScreen(std::function<void()> onFinished, const ScreenServices& services);
  ~LogosScreen() override;

  // "fsdata\splash2.jpg", "fsdata\splash1.jpg", then "branding/splash<n>.jpg" or ".png" for
  // n = 1, 2, ... up to the first number with neither file; each that exists.
  static std::vector<SplashEntry> BuildSplashList(const std::function<bool(const std::string&)>& exists);

  void Tick() override;
  // Its splashes follow one another by its timers.
  int PlainUpdates() const override { return 0; }
  void Paint(Graphics& graphics) override;
  void OnClickDown(int px, int py, int clickCode) override;
  // A button with id 777 opens the sponsor's page.
  void OnButtonClicked(int buttonId) override;

  State state() const { return state_; }
  int CurrentIndex() const { return currentIndex_; }
  const std::vector<SplashEntry>& Splashes() const { return splashes_; }
  const AlphaStaticImage& Fader() const { return fader_; }

 private:
  void ShowNextSplash();

  const ScreenServices& services_;
  std::function<void()> onFinished_;
  State state_ = kNotStarted;
  int counter_ = 0;
  int currentIndex_ = -1;
  std::vector<SplashEntry> splashes_;
  AlphaStaticImage fader_;
  std::unique_ptr<UIDescription_t> description_;
};

}  // namespace Lumo
