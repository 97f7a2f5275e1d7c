#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/Image.h"
#include "engine/graphics/RealRect.h"

namespace Lumo {

class ImageRegistry;
class NativeDisplay;
struct PixelFormat;
struct ImageTextureData;  // the 3-D renderer's record of an image's textures

// The software image: 32-bit ARGB pixels (0xAARRGGBB, not premultiplied) row by row, the row
// pitch equal to the width, followed by one guard word. Beside the pixels it keeps cheaper or
// faster forms of the same picture, each built on demand and dropped when the pixels change:
// a palette form, a premultiplied copy in the display's format, run-length masks that let
// the blitters copy or skip whole runs, and the alpha classification flags.
//
// At least one of the pixels, the palette form, the native copy, the packed pixels or the
// texture data holds the picture, except for a blank image; AccessPixels recreates the pixels
// from whichever exists. Code that writes pixels directly calls MarkPixelsChanged afterwards.
//
// An idle picture gives memory back (ReleaseIdleMemory): pixels nobody read for a while are
// packed (deflated, exact), and the display copy of a picture not drawn for a while is dropped,
// to be built again from the pixels at its next draw.
class MemoryImage : public Image {
 public:
  static constexpr uint32_t kGuardWord = 0x4BEEFADE;

  // Registers with the registry its owner hands in. Without one (null, or the default) the
  // image stands alone: no display, no textures, nobody to tell.
  explicit MemoryImage(ImageRegistry* registry);
  MemoryImage();
  MemoryImage(const MemoryImage& other);
  MemoryImage& operator=(const MemoryImage&) = delete;
  ~MemoryImage() override;

  // Whether an image of that size fits: no negative size, and a pixel count (with the guard
  // word) and a row pitch in bytes that the engine's int indexes can address.
  static bool SizeFits(int width, int height);

  // The numbered operations after Image's, in their fixed order; surface-backed images
  // override several.
  virtual const uint32_t* BuildNativePixels(const NativeDisplay& display);
  virtual const uint8_t* BuildAlphaRuns();
  virtual const uint8_t* BuildAdditiveRuns(const NativeDisplay& display);
  virtual void DiscardPixels();
  virtual void DropSoftwareCaches();
  virtual void DropTextures();
  virtual void DropAllCaches();
  virtual void ApplyDeferredModes();
  virtual void MarkPixelsChanged();
  virtual void RescanAlpha();
  virtual void DropNativeCache();
  virtual void ZeroPixels();
  // Copies width·height words in. False, with the image unchanged, when the size does not fit.
  virtual bool LoadPixels(const uint32_t* pixels, int width, int height, bool rescan);
  // A new size whose pixels are created zero on first access. False, with the image
  // unchanged, when the size does not fit.
  virtual bool MakeBlank(int width, int height);
  virtual uint32_t* AccessPixels();
  virtual void ForceAlphaMode(bool hasTransparency, bool hasAlpha);
  virtual void MarkVolatile(bool isVolatile);
  // Palette form when the picture has at most 256 colours; whether it is in palette form.
  virtual bool ReduceToPalette();
  // One look at an idle picture: the pixels, unless read since the last look, go into their
  // packed form; the display copy and the run masks, when the image was not drawn in that many
  // looks in a row and the pixels (packed or not) can stand in for them, are dropped. Volatile
  // images keep everything. Returns the bytes given back.
  virtual size_t ReleaseIdleMemory(int undrawnLooksBeforeDrop);

  // Image's drawing operations in software.
  bool TryFillPolygon3D(const IntPoint* points, int count, const IntRect& clip, const RgbaColor& colour, int mode,
                        int dx, int dy) override;
  void FillArea(const IntRect& area, const RgbaColor& colour, int mode) override;
  void ZeroArea(const IntRect& area) override;
  void StrokeSegment(double x1, double y1, double x2, double y2, const RgbaColor& colour, int mode) override;
  void StrokeSmoothSegment(double x1, double y1, double x2, double y2, const RgbaColor& colour, int mode) override;
  void FillCoverageSpans(const RowSpan* spans, int count, const RgbaColor& colour, int mode, const uint8_t* coverage,
                         int originX, int originY, int pitch) override;
  void BlitImage(Image& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour, int mode) override;
  void BlitImageSubpixel(Image& source, float x, float y, const IntRect& sourceRect, const IntRect& clip,
                         const RgbaColor& colour, int mode) override;
  void BlitImageRotated(Image& source, float x, float y, const IntRect& sourceRect, const IntRect& clip,
                        const RgbaColor& colour, int mode, double angle, float centreX, float centreY) override;
  void BlitImageScaled(Image& source, const IntRect& destination, const IntRect& sourceRect, const IntRect& clip,
                       const RgbaColor& colour, int mode, bool fast) override;
  void BlitImageMatrix(Image& source, float x, float y, const Matrix3x3& matrix, const IntRect& clip,
                       const RgbaColor& colour, int mode, const IntRect& sourceRect, bool bilinear) override;
  void BlitTriangles(Image* texture, const TexturedVertex* vertices, int count, const IntRect& clip,
                     const RgbaColor& colour, int mode, float dx, float dy, bool bilinear) override;
  void BlitImageFlipped(Image& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour,
                        int mode) override;
  void BlitImageScaledFlipped(Image& source, const IntRect& destination, const IntRect& sourceRect, const IntRect& clip,
                              const RgbaColor& colour, int mode, bool fast) override;

  // The software routines, reusable by surface-backed images.
  // The part of the source rectangle that maps onto the destination clipped to the clip;
  // false when that area is empty. The mirrored form maps the area's left edge to the
  // clipped destination's right edge.
  static bool ClipScaledSource(const IntRect& sourceRect, const IntRect& clip, const IntRect& destination,
                               RealRect& area, IntRect& clipped);
  static bool ClipScaledSourceMirrored(const IntRect& sourceRect, const IntRect& clip, const IntRect& destination,
                                       RealRect& area, IntRect& clipped);
  void StretchFast(Image& source, const IntRect& clipped, const RealRect& area, const RgbaColor& colour, int mode,
                   bool mirrored = false);
  void StretchSmooth(Image& source, const IntRect& clipped, const RealRect& area);
  // The destination area a rotated draw can reach, within the clip; false when empty.
  static bool RotatedBounds(float x, float y, const IntRect& sourceRect, const IntRect& clip, double angle,
                            RealRect& bounds, float centreX, float centreY);

  // State.
  bool HasPixels() const { return bits_ != nullptr; }
  bool HasPackedPixels() const { return !packedBits_.empty(); }
  size_t PackedSize() const { return packedBits_.size(); }
  bool IsPalettized() const { return colourTable_ != nullptr; }
  const uint32_t* ColourTable() const { return colourTable_.get(); }
  const uint8_t* ColourIndices() const { return colourIndices_.get(); }
  bool HasNativeCopy() const { return nativeBits_ != nullptr; }
  bool HasAlphaRuns() const { return alphaRuns_ != nullptr; }
  bool HasAdditiveRuns() const { return additiveRuns_ != nullptr; }
  // The alpha flags of the pixels as they are: flags scanned before the pixels were last marked
  // changed are scanned again first, so that no routine goes by pixels written over since.
  // Forced flags are answered as forced.
  bool HasTransparency() {
    RefreshAlphaFlags();
    return hasTransparency_;
  }
  bool HasAlpha() {
    RefreshAlphaFlags();
    return hasAlpha_;
  }
  bool AlphaModeLocked() const { return alphaModeLocked_; }
  bool IsVolatile() const { return volatile_; }
  bool PurgeWanted() const { return purgeWanted_; }
  void SetPurgeWanted(bool wanted) { purgeWanted_ = wanted; }
  bool PaletteWanted() const { return paletteWanted_; }
  void SetPaletteWanted(bool wanted) { paletteWanted_ = wanted; }
  int ChangeCount() const { return changeCount_; }
  int ContentVersion() const override { return changeCount_; }
  // Flags scanned before the pixels last changed say nothing of them; forced ones are how the
  // surface blits treat the picture.
  bool IsOpaque() const override { return !hasAlpha_ && !hasTransparency_ && (alphaModeLocked_ || !rescanNeeded_); }
  IntRect VisiblePart(const IntRect& part) const override;
  uint32_t TextureFlags() const { return textureFlags_; }
  void SetTextureFlags(uint32_t flags) { textureFlags_ = flags; }
  ImageTextureData* TextureData() const { return textureData_; }
  void SetTextureData(ImageTextureData* data) { textureData_ = data; }
  ImageRegistry* Registry() const { return registry_; }
  size_t PixelCount() const;

  // A destination of any layout for the rasterizer: this image's pixels, or a surface's.
  // Its size bounds the clip, so that no strip is drawn outside the pixels.
  struct StripTarget {
    void* pixels;
    int pitch;
    int format;
    int width;
    int height;
  };

 protected:
  // For a picture that changed outside the pixels (on a surface).
  void CountChange() { ++changeCount_; }
  // The 32-bit format code the rasterizer gets for this image's pixels.
  int RasterFormat() const;
  static void DrawMatrixStrip(Image& source, float x, float y, const Matrix3x3& matrix, const IntRect& clip,
                              const RgbaColor& colour, int mode, const IntRect& sourceRect, bool bilinear,
                              const StripTarget& target);
  static void DrawTriangleList(Image* texture, const TexturedVertex* vertices, int count, const IntRect& clip,
                               const RgbaColor& colour, int mode, float dx, float dy, bool bilinear,
                               const StripTarget& target);
  // Null while the image has no pixels to draw into.
  StripTarget OwnStripTarget();

  // The forms of the picture, for images that keep it elsewhere as well.
  uint32_t* AllocatePixels();
  void FreePixels() { bits_.reset(); }
  void FreePalette();
  void FreeNativeCopy();
  void FreeRunMasks();

 private:
  void BlitUnscaled(Image& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour, int mode,
                    bool mirrored);
  void BlitOver(MemoryImage& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour, bool mirrored);
  void BlitAdd(MemoryImage& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour, bool mirrored);
  void DrawLineOver(double x1, double y1, double x2, double y2, const RgbaColor& colour);
  void DrawLineAdd(double x1, double y1, double x2, double y2, const RgbaColor& colour);
  void DrawSmoothLineOver(double x1, double y1, double x2, double y2, const RgbaColor& colour);

  void RefreshAlphaFlags() {
    if (rescanNeeded_ && !alphaModeLocked_) RescanAlpha();
  }
  // Whether the quick blend over opaque pixels may draw onto the image. Flags that said it was
  // opaque are scanned again when the pixels changed since: pixels written clear would come out
  // opaque. Flags that said it was not are kept: the general blend holds over any pixels, and a
  // mostly clear canvas drawn on again and again (the level previews) is not scanned before
  // each draw.
  bool OpaqueToDrawOn() {
    if (!hasTransparency_ && !hasAlpha_) RefreshAlphaFlags();
    return !hasTransparency_ && !hasAlpha_;
  }

  // The pixels from the packed form; false (pixels left as allocated) when it cannot be read.
  bool UnpackPixels(uint32_t* pixels);

  std::unique_ptr<uint32_t[]> bits_;
  // The pixels deflated while idle; never held together with bits_.
  std::vector<uint8_t> packedBits_;
  bool pixelsRead_ = false;
  int undrawnLooks_ = 0;
  int changeCount_ = 0;
  ImageTextureData* textureData_ = nullptr;  // owned by the 3-D renderer
  uint32_t textureFlags_ = 0;
  std::unique_ptr<uint32_t[]> colourTable_;  // 256 entries
  std::unique_ptr<uint8_t[]> colourIndices_;
  bool alphaModeLocked_ = false;
  bool hasTransparency_ = false;
  bool hasAlpha_ = false;
  // Which rows hold a pixel that is not fully clear, as last scanned from the pixels; empty
  // when that is not known.
  std::vector<bool> visibleRows_;
  bool volatile_ = false;
  bool purgeWanted_ = false;
  bool paletteWanted_ = false;
  // Premultiplied in the display's format: one word per pixel, or 256 for a palette. The
  // format is kept with it so that the pixels come back the way they went in.
  std::unique_ptr<uint32_t[]> nativeBits_;
  std::unique_ptr<PixelFormat> nativeFormat_;
  std::unique_ptr<uint8_t[]> alphaRuns_;
  std::unique_ptr<uint8_t[]> additiveRuns_;
  bool rescanNeeded_ = false;
  ImageRegistry* registry_;
};

}  // namespace Lumo
