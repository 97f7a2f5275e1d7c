#pragma once

#include <memory>
#include <string>

#include "engine/graphics/Font.h"
#include "engine/widgets/Widget.h"

namespace Lumo {

class ButtonListener;

// The push button: a label with an optional font, face images per state (whole images or
// parts of the normal image), a hover fade, and a listener told about presses, clicks,
// holding, hovering and pointer moves. Without a normal and a down image it draws a
// bevelled grey box.
class ButtonWidget : public Widget {
 public:
  // Palette entries.
  enum : int {
    kLabelColour = 0,
    kHoverLabelColour = 1,
    kDarkEdgeColour = 2,
    kLightEdgeColour = 3,
    kShadowColour = 4,
    kFaceColour = 5,
  };

  // The listener must not be null.
  ButtonWidget(int id, ButtonListener* listener);

  // Draws the state's face: the part of the normal image when the rectangle has a width,
  // else the image whole.
  virtual void PaintFace(Graphics& graphics, Image* image, const IntRect& source, int px, int py);
  // Keeps a copy of the font.
  virtual void UseFont(const Font& newFont);
  // Pressed and hovered and not disabled.
  virtual bool IsShownPressed() const;

  void Tick() override;
  // Still unless held down under the pointer (which reports every update) or fading between
  // its faces.
  int QuietUpdates() const override;
  void Paint(Graphics& graphics) override;
  void OnPointerEnter() override;
  void OnPointerLeave() override;
  void OnPointerMove(int px, int py) override;
  void OnButtonDown(int px, int py, int button, int clicks) override;
  void OnButtonUp(int px, int py, int button, int clicks) override;

  // Whether a face exists for a state: its image is set or its rectangle has a width.
  bool HasFace(const Image* image, const IntRect& source) const;

  int id;
  std::wstring label;
  // 0 centred, 1 right-aligned, other values left-aligned.
  int labelJustification = 0;
  std::unique_ptr<Font> font;
  Image* normalImage = nullptr;
  Image* overImage = nullptr;
  Image* downImage = nullptr;
  Image* disabledImage = nullptr;
  IntRect normalRect;
  IntRect overRect;
  IntRect downRect;
  IntRect disabledRect;
  // Swaps the pressed and the released look.
  bool inverted = false;
  bool noDraw = false;
  // The drawn look leaves out its background and bevel.
  bool noFrame = false;
  ButtonListener* listener;
  // 0 shows the normal face, 1 the over face.
  double hoverFade = 0.0;
  double fadeOutStep = 0.0;
  double fadeInStep = 0.0;
  int faceAlpha = 255;

 protected:
  // The label font, made on first paint when missing and the label is not empty.
  void EnsureLabelFont(const char* faceName, int pointSize, int characterSet);

 private:
  void InvalidateOnHoverChange();
  void PaintDrawnLook(Graphics& graphics, bool shownPressed, int labelX, int labelY);
  void PaintImageLook(Graphics& graphics, bool shownPressed, int labelX, int labelY);
  void PaintLabel(Graphics& graphics, int colourIndex, int labelAlpha, int px, int py);
};

}  // namespace Lumo
