#pragma once

#include <memory>
#include <string>

#include "engine/graphics/Font.h"
#include "engine/widgets/Widget.h"
#include "game/screens/ControlImage.h"

namespace Lumo {

class CheckboxListener;

// A two-state picture button with an optional label. A release checks it when the pointer
// is over it and unchecks it otherwise, and tells the listener either way; the owner keeps
// a group exclusive. Drawn from whole images, from parts of the main image, or, with no
// image at all, as a framed grey box with a yellow cross when checked.
class RadioButton : public Widget {
 public:
  // Palette entries.
  enum : int {
    kLabelColour = 0,
    kHoverLabelColour = 1,
  };

  // The listener may be null; the images are not owned.
  RadioButton(Image* main, Image* checkedFace, int buttonId, CheckboxListener* checkboxListener, Image* over = nullptr,
              Image* down = nullptr, Image* disabledFace = nullptr);

  virtual void SetChecked(bool isChecked, bool notify);
  virtual bool IsChecked() const;
  // Keeps a copy; null keeps the font it has.
  void SetFont(const Font* newFont);

  void Paint(Graphics& graphics) override;
  void OnButtonUp(int px, int py, int button, int clicks) override;

  CheckboxListener* listener;
  int id;
  std::wstring label;
  // 0 centred, 1 right-aligned, any other value left-aligned.
  int labelAlignment = 0;
  std::unique_ptr<Font> font;
  bool checked = false;
  Image* mainImage;
  Image* checkedImage;
  Image* overImage;
  Image* downImage;
  Image* disabledImage;
  // Parts of the main image.
  IntRect checkedRect;
  IntRect uncheckedRect;
  IntRect overRect;
  IntRect downRect;
  IntRect disabledRect;
  RgbaColor frameColour{255, 255, 255};
  RgbaColor faceColour{80, 80, 80};
  RgbaColor markColour{255, 255, 0};
  // The pictures a style decoded from files for the images above.
  ControlImage mainPicture;
  ControlImage overPicture;
  ControlImage downPicture;
  ControlImage disabledPicture;

 private:
  // Draws the whole image, or the part of the main image when the rectangle has a width;
  // false when there is neither.
  bool PaintFace(Graphics& graphics, Image* image, const IntRect& part);
  void PaintLabel(Graphics& graphics, bool shownPressed);
};

}  // namespace Lumo
