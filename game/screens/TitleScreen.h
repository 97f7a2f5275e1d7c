#pragma once

#include <functional>
#include <memory>

#include "engine/graphics/IntPoint.h"
#include "game/screens/BaseDialogWidget.h"

namespace Lumo {

class ButtonWidget;
class UIDescription_t;
struct ScreenServices;

// The screen that stands while the loading thread works: the title picture and controls of
// "ui/title.txt", a progress picture filling upward from the point "Slider", and the
// "Continue" button reading "Loading". Once loading has finished it lets the title pictures
// go and switches at once to the main menu.
class TitleScreen : public BaseDialogWidget {
 public:
  // The progress, 0 to 1, read at every paint. The services outlive the screen.
  TitleScreen(std::function<double()> loadingProgress, const ScreenServices& services);
  ~TitleScreen() override;

  // Loading has ended well: on to the main menu.
  void FinishLoading();
  bool LoadingFinished() const { return loadingFinished_; }

  void Tick() override;
  void Paint(Graphics& graphics) override;
  void OnClickDown(int px, int py, int clickCode) override;
  // Any button leaves for the main menu, once loading has finished; before that the screens
  // it would show are still being built.
  void OnButtonClicked(int buttonId) override;
  void OnButtonHover(int buttonId) override;

  // Null when the file has no "Continue" button or no "Slider" point.
  ButtonWidget* ContinueButton() const { return continueButton_; }
  const IntPoint* SliderPoint() const { return slider_; }

 private:
  const ScreenServices& services_;
  std::function<double()> loadingProgress_;
  std::unique_ptr<UIDescription_t> description_;
  ButtonWidget* continueButton_ = nullptr;
  const IntPoint* slider_ = nullptr;
  bool loadingFinished_ = false;
};

}  // namespace Lumo
