#pragma once

#include <memory>
#include <string>

#include "engine/graphics/Matrix3x3.h"
#include "engine/widgets/Dialog.h"
#include "game/app/DialogId.h"

namespace Lumo {

class UIDescription_t;
struct ScreenServices;

// The localisation key of a tip's text by its number; empty for a number without a tip.
std::string TipTextKey(int tipNumber);

// A speech bubble that explains a rule or a tool: the bubble picture "IMAGE_TIP" as its
// frame, the tip text word-wrapped inside, the "Ok" button of "ui/tip.txt" and a tail picture
// ("IMAGE_TIP_ARROW") pointing at what the tip is about. Dialog id 1024, not modal.
class TipWidget : public Dialog {
 public:
  static constexpr int kTipDialogId = DialogId::kTip;
  static constexpr int kFixedWidth = 351;
  static constexpr int kFixedHeight = 243;

  // A free-sized bubble without insets (the story pages'). The services outlive the bubble.
  TipWidget(const std::wstring& text, int bubbleWidth, int bubbleHeight, const ScreenServices& services);
  // The play screen's bubble: 351 x 243 whatever size it is given, "Ok" centred at its
  // bottom.
  TipWidget(const std::wstring& text, const ScreenServices& services);
  ~TipWidget() override;

  // Places the bubble beside the point on the screen, its tail toward it, and plays
  // "tipwindow" when asked to.
  void PlaceNear(int pointX, int pointY);

  void Tick() override;
  void Paint(Graphics& graphics) override;
  void SetBounds(int newX, int newY, int newWidth, int newHeight) override;
  void MoveTo(int newX, int newY) override;
  void OnButtonClicked(int buttonId) override;

  Widget* OkButton() const { return okButton_; }
  const Matrix3x3& TailMatrix() const { return tailMatrix_; }
  int TailX() const { return tailX_; }
  int TailY() const { return tailY_; }
  bool FixedSize() const { return fixedSize_; }

  bool tailShown = true;
  // Set by the opener; -1 names no tip, so closing marks none as shown.
  int tipNumber = -1;
  int tailOffset = 80;
  bool soundOnPlacing = true;
  // Updates since the bubble was made.
  int age = 0;

 private:
  void ReadDescription();

  const ScreenServices& services_;
  std::unique_ptr<UIDescription_t> description_;
  Widget* okButton_ = nullptr;
  int tailX_ = 0;
  int tailY_ = 0;
  Matrix3x3 tailMatrix_;
  bool fixedSize_ = false;
};

}  // namespace Lumo
