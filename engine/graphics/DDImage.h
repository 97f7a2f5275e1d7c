#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/graphics/MemoryImage.h"
#include "platform/NativeSurface.h"

namespace Lumo {

class FrameRenderer;
class NativeDisplay;

// What a lock of a surface image gives its routines: the first pixel, the row pitch in
// bytes, the bits per pixel and the channel masks.
struct SurfaceDescription {
  uint8_t* pixels = nullptr;
  int pitch = 0;
  int bitsPerPixel = 0;
  uint32_t redMask = 0;
  uint32_t greenMask = 0;
  uint32_t blueMask = 0;
};

// The image the application makes for everything it shows: a memory image whose picture can
// also live in a surface in the display's pixel format. The picture can be in the ARGB pixels
// (and their caches), in the surface, or in both:
// - the surface is built from the pixels the first time a surface operation needs it; images
//   with partial alpha never get one, and fully transparent pixels become the colour key;
// - drawing onto the surface changes only the surface and then drops the software forms;
// - when software needs the pixels again, AccessPixels reads them back from the surface
//   (opaque, the key's pixels transparent);
// - when the pixels change in software, the surface is released and later rebuilt.
// A surface adopted from the display (the frame) is never released by the image's caches:
// changes made in software are written back into it.
//
// Each drawing operation picks its road: the display's renderer when this image wraps the
// display's 3-D draw surface, the surface routines for an opaque image on a 2-D display, or
// the memory-image routines on the pixels.
class DDImage : public MemoryImage {
 public:
  DDImage(NativeDisplay& display, ImageRegistry* registry);
  DDImage(const DDImage&) = delete;
  DDImage& operator=(const DDImage&) = delete;
  ~DDImage() override;

  NativeDisplay& Display() const { return display_; }

  // Drawing, choosing the road per call.
  bool TryFillPolygon3D(const IntPoint* points, int count, const IntRect& clip, const RgbaColor& colour, int mode,
                        int dx, int dy) override;
  void FillArea(const IntRect& area, const RgbaColor& colour, int mode) override;
  // On an adopted surface the area turns black on the surface itself.
  void ZeroArea(const IntRect& area) override;
  void StrokeSegment(double x1, double y1, double x2, double y2, const RgbaColor& colour, int mode) override;
  void StrokeSmoothSegment(double x1, double y1, double x2, double y2, const RgbaColor& colour, int mode) override;
  // The spans are not changed, whichever road is taken.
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

  // The caches, aware of the surface.
  void DiscardPixels() override;
  void DropAllCaches() override;
  void ApplyDeferredModes() override;
  void MarkPixelsChanged() override;
  void RescanAlpha() override;
  void DropNativeCache() override;
  // Keeps the alpha flags as they were.
  bool MakeBlank(int width, int height) override;
  // Null when the surface holds the picture and cannot be locked.
  uint32_t* AccessPixels() override;
  bool ReduceToPalette() override;
  // A picture on a surface keeps its forms: the surface is read back from them.
  size_t ReleaseIdleMemory(int undrawnLooksBeforeDrop) override;

  // The operations surface images add, in their fixed order.
  virtual void EnsureSurface();
  virtual void SurfaceFillOver(const IntRect& area, const RgbaColor& colour);
  virtual void SurfaceFillAdd(const IntRect& area, const RgbaColor& colour);
  virtual void SurfaceBlitOver(Image& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour);
  virtual void SurfaceBlitAdd(Image& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour);
  virtual void SurfaceLineOver(double x1, double y1, double x2, double y2, const RgbaColor& colour);
  virtual void SurfaceLineAdd(double x1, double y1, double x2, double y2, const RgbaColor& colour);
  virtual void SurfaceSmoothLineOver(double x1, double y1, double x2, double y2, const RgbaColor& colour);
  // There is no additive anti-aliased line on a surface: it draws nothing.
  virtual void SurfaceSmoothLineAdd(double x1, double y1, double x2, double y2, const RgbaColor& colour);
  // Mirrored left-right: the source's first column lands at x + width − 1.
  virtual void SurfaceFlippedBlitOver(Image& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour);
  virtual void SurfaceFlippedBlitAdd(Image& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour);
  // Nested: only the outermost lock reaches the surface. False for the 3-D draw surface, when
  // no surface can be had, or when the surface's size is not the image's.
  virtual bool LockPixels();
  virtual bool UnlockPixels();
  // Takes a display surface as this image's picture and size.
  virtual void AdoptSurface(std::shared_ptr<Platform::NativeSurface> surface);

  // Whether a surface exists afterwards.
  bool BuildSurface();
  // Builds the surface when there is none; null when it cannot be built.
  Platform::NativeSurface* GetSurface();
  // Reads the picture back first when no other form would hold it.
  void DropSurface();
  // After drawing onto the surface: the surface becomes the only copy. Nothing happens
  // without a surface, when the pixels are the only copy.
  void DropSoftwareCopies();

  bool HasSurface() const { return surface_ != nullptr; }
  Platform::NativeSurface* Surface() const { return surface_.get(); }
  bool ExternalSurface() const { return externalSurface_; }
  bool SurfaceWanted() const { return surfaceWanted_; }
  void SetSurfaceWanted(bool wanted) { surfaceWanted_ = wanted; }
  int LockCount() const { return lockCount_; }
  // Filled by the outermost lock.
  const SurfaceDescription& Description() const { return description_; }
  // The display's cursor save areas keep the surface road for blits in 3-D too.
  bool IsCursorArea() const { return cursorArea_; }
  void SetCursorArea(bool isCursorArea) { cursorArea_ = isCursorArea; }

  // This image wraps the display's draw surface while the display renders in 3-D.
  bool IsDrawSurface3D() const;
  bool DrawsThroughRenderer() const override;

 private:
  FrameRenderer* Renderer3D() const;
  // Whether the picture must stay in software: partial alpha, transparency, or a 3-D
  // display (whose renderer cannot see other surfaces).
  bool NeedsSoftware();
  void ReleaseSurface();
  // The plain or anti-aliased line on its road.
  void Stroke(double x1, double y1, double x2, double y2, const RgbaColor& colour, int mode, bool smooth);
  // Writes the ARGB pixels into the adopted surface, so that it shows software changes.
  void StoreSoftwarePixels();
  // Runs the hardware copy with this surface unlocked; false when a re-lock failed.
  bool CopyBetweenSurfaces(Platform::NativeSurface& source, const Platform::SurfaceRect& destination,
                           const Platform::SurfaceRect& sourceRect, bool useSourceKey);
  void BlitByRuns(MemoryImage& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour, bool mirrored);
  void BlitAdding(Image& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour, bool mirrored);
  // Hands the locked surface to the rasterizer as a strip target.
  void DrawStrips(const std::function<void(const StripTarget&)>& draw);
  // The nearest-neighbour stretch of the source's native copy onto the surface; false when the
  // surface could not be locked.
  bool StretchOnSurface(MemoryImage& source, const IntRect& clipped, const RealRect& area, const RgbaColor& colour,
                        int mode, bool mirrored);

  NativeDisplay& display_;
  std::shared_ptr<Platform::NativeSurface> surface_;
  bool externalSurface_ = false;
  bool surfaceWanted_ = false;
  bool cursorArea_ = false;
  int lockCount_ = 0;
  SurfaceDescription description_;
};

}  // namespace Lumo
