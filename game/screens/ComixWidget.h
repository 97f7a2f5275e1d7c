#pragma once

#include <array>
#include <memory>

#include "engine/graphics/IntPoint.h"
#include "fx/AlphaStaticImage.h"
#include "fx/ValueStepper.h"
#include "game/screens/BaseDialogWidget.h"
#include "game/screens/HistoryListener.h"

namespace Lumo {

class DDImage;
class UIDescription_t;
struct ScreenServices;
class Widget;

// The comic before the adventure map when the campaign starts: two pictures fade in one
// after the other on black, then the comic page fades in at 54 % of its size at the point
// "Screen" and zooms to fill the window, and the window darkens and hands over to the map.
// "Skip" (id 1 of "UI/comix.txt") jumps to the darkening. Built once; every showing reloads
// the pictures and starts again, every hiding frees them.
class ComixWidget : public BaseDialogWidget, public HistoryListener {
 public:
  static constexpr int kSkipButtonId = 1;
  static constexpr const char* kUiFile = "UI/comix.txt";
  static constexpr const char* kPageFile = "images/comix/image";
  static constexpr float kStartZoom = 0.54f;
  static constexpr int kPictureCount = 5;
  // The page's own size, the part of it drawn and its size at a zoom of 1.
  static constexpr int kPageWidth = 1024;
  static constexpr int kPageHeight = 768;

  // The services outlive the screen.
  explicit ComixWidget(const ScreenServices& services);
  ~ComixWidget() override;

  void Tick() override;
  // Its pages and zoom follow one another by its timers.
  int PlainUpdates() const override { return 0; }
  void Paint(Graphics& graphics) override;
  void OnScreenShown() override;
  void OnScreenHidden() override;
  void OnButtonClicked(int buttonId) override;

  // Nothing tells a story to the comic; should anything do so, it ends the comic as "Skip".
  void OnItemStarted(int itemIndex) override;
  void OnItemFinished(int itemIndex) override;
  void OnPagesFinished() override;

  int Step() const { return step_; }
  int StepCounter() const { return counter_; }
  float FinalFade() const { return finalFade_; }
  const AlphaStaticImage& Picture(int index) const { return pictures_[index]; }
  const DDImage* Page() const { return page_.get(); }
  const ValueStepper& PageFade() const { return pageFade_; }
  const ValueStepper& Zoom() const { return zoom_; }
  const ValueStepper& PageX() const { return pageX_; }
  const ValueStepper& PageY() const { return pageY_; }
  Widget* SkipButton() const { return skip_; }
  UIDescription_t* Description() const { return description_.get(); }

 private:
  // One update of the step's hold: true when the hold of `updates` is over, and then the
  // counter starts again from 0.
  bool Hold(bool reached, int updates);
  void StartPageFade();
  void StartZoom();
  void Darken();
  void SkipToEnd();
  void FreePictures();

  const ScreenServices& services_;
  std::array<AlphaStaticImage, kPictureCount> pictures_;
  std::unique_ptr<DDImage> page_;
  float finalFade_ = 0.0f;
  int step_ = 1;
  int counter_ = 0;
  std::unique_ptr<UIDescription_t> description_;
  Widget* skip_ = nullptr;
  // Where the page starts, from the point "Screen".
  IntPoint screenStart_;
  ValueStepper pageFade_{0.0f, 0.0f, 0.0f, true};
  ValueStepper zoom_{0.0f, 0.0f, 0.0f, true};
  ValueStepper pageX_{0.0f, 0.0f, 0.0f, true};
  ValueStepper pageY_{0.0f, 0.0f, 0.0f, true};
};

}  // namespace Lumo
