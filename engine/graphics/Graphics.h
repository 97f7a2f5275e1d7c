#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/GraphicsState.h"
#include "engine/graphics/ImageTransform.h"
#include "engine/graphics/Matrix3x3.h"

namespace Lumo {

// The drawing context every widget, screen, font and effect draws through. It turns each
// request into one drawing operation of the destination image after adding its float origin
// (integer operations truncate toward zero), applying its clip and choosing the colour: fills,
// lines and text take the colour, image draws take it only while tinting is on and opaque
// white otherwise. Every call passes the current blend mode.
class Graphics : public GraphicsState {
 public:
  // On no image the destination is the program-wide empty image and the clip is empty.
  explicit Graphics(Image* destination = nullptr);
  // The whole state of the other context, with an empty stack of saved states.
  Graphics(const Graphics& other);
  Graphics& operator=(const Graphics&) = delete;
  virtual ~Graphics() = default;
  std::unique_ptr<Graphics> Duplicate() const;

  // State.
  void UseFont(Font* newFont) { font = newFont; }
  Font* FontInUse() const { return font; }
  void SetPaintColor(const RgbaColor& newColour) { colour = newColour; }
  const RgbaColor& PaintColor() const { return colour; }
  void SetBlendMode(int mode) { blendMode = mode; }
  int BlendMode() const { return blendMode; }
  void SetTintImages(bool tint) { tintImages = tint; }
  bool TintImages() const { return tintImages; }
  void SetQuickStretch(bool quick) { quickStretch = quick; }
  void SetBilinear(bool on) { bilinear = on; }
  void SetColourTags(bool on) { colourTags = on; }
  void ShiftOrigin(int dx, int dy);
  void SaveState();
  // Back to the last saved state; nothing on an empty stack.
  void RestoreState();

  // Clip, given relative to the origin.
  void ResetClip();
  void SetClip(int x, int y, int w, int h);
  void SetClipBox(const IntRect& box);
  void NarrowClip(int x, int y, int w, int h);

  // Rectangles; all but EraseBox draw nothing with a colour of alpha 0.
  void EraseBox(const IntRect& box);
  void PaintBox(int x, int y, int w, int h);
  void PaintBoxRect(const IntRect& box);
  // Covers (w+1) x (h+1) pixels.
  void PaintBoxOutline(int x, int y, int w, int h);
  void PaintBoxOutlineRect(const IntRect& box);

  // Lines.
  void PaintLine(int x1, int y1, int x2, int y2);
  void PaintSmoothLine(int x1, int y1, int x2, int y2);
  // Clips a segment to the clip rectangle, returning its points top first; false when
  // nothing remains.
  bool ClipSegment(double& x1, double& y1, double& x2, double& y2) const;

  // Images at integer positions. A source rectangle must lie inside the image (with a
  // positive size): otherwise nothing is drawn.
  void PaintImage(Image& image, int x, int y);
  void PaintImagePart(Image& image, int x, int y, const IntRect& source);
  void PaintImagePartFlipped(Image& image, int x, int y, const IntRect& source, bool mirror);
  void PaintImageScaled(Image& image, int x, int y, int w, int h);
  void PaintImagePartScaled(Image& image, const IntRect& destination, const IntRect& source);
  void PaintImagePartScaledFlipped(Image& image, const IntRect& destination, const IntRect& source, bool mirror);
  void PaintImageTurned(Image& image, int x, int y, double angle, int centreX, int centreY,
                        const IntRect* source = nullptr);

  // Images at float positions.
  void PaintImageSubpixel(Image& image, float x, float y);
  void PaintImagePartSubpixel(Image& image, float x, float y, const IntRect& source);
  void PaintImageTurnedSubpixel(Image& image, float x, float y, double angle, float centreX, float centreY,
                                const IntRect* source = nullptr);
  void PaintImageMatrix(Image& image, const Matrix3x3& matrix, float x, float y);
  void PaintImagePartMatrix(Image& image, const Matrix3x3& matrix, const IntRect& source, float x, float y);

  // Images placed by a transform, the centre of the source landing at (x, y).
  void PaintImageTransformed(Image& image, const ImageTransform& transform, float x, float y);
  void PaintImagePartTransformed(Image& image, const ImageTransform& transform, const IntRect& source, float x,
                                 float y);
  void PaintImageTransformedSubpixel(Image& image, const ImageTransform& transform, float x, float y);
  void PaintImagePartTransformedSubpixel(Image& image, const ImageTransform& transform, const IntRect& source, float x,
                                         float y);
  void PaintImagePartTransformedEx(Image& image, const ImageTransform& transform, const IntRect& source, float x,
                                   float y, bool subpixel);

  // Nine-patch boxes: the corners as they are, the edges and the centre tiled.
  void PaintNinePatchPart(const IntRect& source, const IntRect& destination, Image& image);
  void PaintNinePatch(const IntRect& destination, Image& image);

  // Text; all but PaintText need a font and do nothing without one (result 0).
  void PaintText(const std::wstring& text, int x, int y);
  // Justification 0 centres in the width, 1 aligns right, others align left. A negative
  // count runs to the end; a reset colour of -1 is the current colour. Returns the width.
  int PaintTaggedText(const std::wstring& text, int x, int y, int width, int justification, bool draw, int first,
                      int count, int resetColour);
  // Word-wraps the text into the rectangle; returns the height. A line spacing of -1 is the
  // font's; a negative limit is the whole text. The in/out line width continues a line that
  // was already that wide and receives the width of the last line drawn.
  int PaintWrappedText(const IntRect& rect, const std::wstring& text, int lineSpacing, int justification, int* maxWidth,
                       int characterLimit, int* lineWidth);
  int PaintWrappedTextAtBaseline(const std::wstring& text, int x, int y, int width, int lineSpacing, int justification,
                                 int* maxWidth);
  int MeasureWrappedTextHeight(int width, const std::wstring& text, int lineSpacing, int* maxWidth);

 private:
  RgbaColor ImageColour() const;
  int OffsetX(int x) const;
  int OffsetY(int y) const;
  bool SourceFits(const Image& image, const IntRect& source) const;
  void PaintLineWith(int x1, int y1, int x2, int y2, bool smooth);

  std::vector<GraphicsState> savedStates_;
};

}  // namespace Lumo
