#pragma once

#include <string>
#include <vector>

#include "engine/graphics/RgbaColor.h"
#include "engine/widgets/WidgetContainer.h"

namespace Lumo {

class Image;
class WidgetHost;

// Margins that shrink a widget's hit rectangle.
struct WidgetInsets {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Pointer buttons as widgets get them: 0 left, 1 right, 2 middle, with a click count.
// The manager hands them over as one click code: 1 and 2 a left single and double click,
// -1 and -2 the same with the right button, 3 the middle button.
struct PointerButton {
  int button = 0;
  int clicks = 0;

  static PointerButton FromClickCode(int clickCode);
};

// The base of every control, screen and dialog: the state input needs, a palette of
// colours by index, insets, tab neighbours and the empty event hooks that controls
// override. Every position a hook gets is in the widget's own coordinates.
class Widget : public WidgetContainer {
 public:
  Widget() = default;

  virtual void OnZOrderChanged();
  // Invisible widgets are neither painted nor hit, nor are their children.
  virtual void SetShown(bool shown);

  // The palette; writing past the end grows it with opaque black.
  virtual void SetPaletteRGBA(const int (*colours)[4], int count);
  virtual void SetPaletteRGB(const int (*colours)[3], int count);
  virtual void SetPaletteEntry(int index, const RgbaColor& colour);
  virtual RgbaColor PaletteEntryOr(int index, const RgbaColor& fallback) const;
  // Opaque black past the end.
  virtual const RgbaColor& PaletteEntry(int index) const;

  // A disabled widget is never the target of pointer input.
  virtual void SetInactive(bool inactive);
  virtual void ShowHandCursor(bool show);
  virtual void SetBoundsRect(const IntRect& bounds);
  // Repaints the old and the new area; nothing when unchanged.
  virtual void SetBounds(int newX, int newY, int newWidth, int newHeight);
  virtual void MoveTo(int newX, int newY);
  // A press gives the widget the keyboard focus.
  virtual bool TakesFocus() const;

  // Overlays: queued while painting, painted after the tree (or before a widget of a
  // higher priority).
  virtual void PaintOverlayAt(Graphics& graphics, int overlayPriority);
  virtual void PaintOverlay(Graphics& graphics);
  void QueueOverlay(int overlayPriority);

  // Event hooks.
  virtual void OnFocusGained();
  virtual void OnFocusLost();
  virtual void OnChar(wchar_t character);
  // Tab moves the focus to the next tab neighbour, Shift+Tab to the previous one.
  virtual void OnKeyPressed(int keyCode);
  virtual void OnKeyReleased(int keyCode);
  virtual void OnPointerEnter();
  virtual void OnPointerLeave();
  virtual void OnPointerMove(int px, int py);
  // A single click of any button records its point.
  virtual void OnButtonDown(int px, int py, int button, int clicks);
  virtual void OnClickDown(int px, int py, int clickCode);
  virtual void OnButtonUp(int px, int py, int button, int clicks);
  virtual void OnClickUp(int px, int py, int clickCode);
  virtual void OnPointerUp(int px, int py);
  virtual void OnPointerDrag(int px, int py);
  virtual void OnWheel(int delta);
  virtual bool HitsPoint(int px, int py) const;

  // Text through the graphics' font and colour. The centred lines are centred across the
  // widget with their baseline at y and return the rectangle they cover.
  IntRect PaintCentredLineShadowed(Graphics& graphics, int baseline, const std::wstring& text, const RgbaColor& main,
                                   const RgbaColor& shadow, const IntPoint& shadowOffset);
  IntRect PaintCentredLine(Graphics& graphics, int baseline, const std::wstring& text);
  // Graphics::PaintTaggedText and PaintWrappedText with colour tags honoured.
  int PaintTextSpan(Graphics& graphics, const std::wstring& text, int px, int py, int spanWidth, int justification,
                    bool draw, int first, int count, int resetColour);
  int PaintWrapped(Graphics& graphics, const IntRect& rect, const std::wstring& text, int lineSpacing,
                   int justification);
  int WrappedHeight(Graphics& graphics, int wrapWidth, const std::wstring& text, int lineSpacing);
  // The number of decimal digits of a non-negative number.
  static int DigitCount(int number);
  // Draws a non-negative number from a strip of the ten digits in equal cells.
  void PaintNumberFromStrip(Graphics& graphics, int number, int px, int py, Image& strip, int spacing);

  // In the parent's coordinates, inside the bounds.
  bool ContainsPoint(int px, int py) const;
  // The bounds shrunk by the insets.
  IntRect InnerRect() const;

  // The application behind the manager, else the installed one; may be null.
  WidgetHost* Host() const;

  bool visible = true;
  // False: the widget itself is never hit, its children still are.
  bool pointerVisible = true;
  bool disabled = false;
  bool hasFocus = false;
  // A press went to the widget and is not yet released.
  bool pressed = false;
  bool hovered = false;
  // Cannot hide what lies behind it.
  bool hasAlpha = false;
  std::vector<RgbaColor> palette;
  WidgetInsets insets;
  bool handCursor = false;
  bool takesFocus = false;
  // The widget's own opacity, for controls that draw translucently.
  int alpha = 255;
  Widget* previousTab = nullptr;
  Widget* nextTab = nullptr;
  // Where the last single click went down.
  int singleClickX = 0;
  int singleClickY = 0;
};

}  // namespace Lumo
