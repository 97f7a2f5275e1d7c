#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/graphics/FrameRenderer.h"
#include "engine/graphics/ImageTextureData.h"
#include "engine/graphics/PolygonClipper.h"
#include "engine/graphics/TexturePieces.h"
#include "platform/RenderDevice.h"

namespace Lumo {

class MemoryImage;
class Test3DSettings;

// The display's 3-D renderer: while the display renders in 3-D, everything drawn onto its
// frame comes here and is drawn by the render device into a target texture of the frame's
// size. Images are drawn as textured quads and triangles from textures made of their pixels
// (cut into pieces the device takes); lines, rectangles and polygons untextured.
//
// Positions are worked out with pixel centres on whole numbers and the half-pixel steps that
// rule needs; the device's pixels have their centres at .5, so every vertex moves by half a
// pixel on its way to the device.
//
// A scene runs from the first draw after a present to the next present. A failing device
// call records "step: reason" as the error text (the display then leaves 3-D at its next
// present) and in the settings as "RuntimeError", at most once a frame.
//
// Threads: drawing runs on the display's thread. Images may drop their textures from any
// thread; the textured-image set is changed under the display lock, and textures dropped on
// another thread are freed on the display's thread at the next scene. Every image drawn here
// must tell the renderer when it goes (the application's image registry does).
class D3DInterface : public FrameRenderer {
 public:
  explicit D3DInterface(std::recursive_mutex& displayLock);
  ~D3DInterface() override;
  D3DInterface(const D3DInterface&) = delete;
  D3DInterface& operator=(const D3DInterface&) = delete;

  // Null keeps no runtime errors.
  void SetSettings(Test3DSettings* settings) { settings_ = settings; }
  // Starts drawing with the device (which must outlive the renderer's use of it, up to
  // ReleaseAll) into a new target of that size. False with the error text set.
  bool InitFromDevice(Platform::RenderDevice& device, int width, int height);
  // Ends a scene, frees every image's textures and the target, forgets the device.
  void ReleaseAll();
  bool IsInitialised() const { return device_ != nullptr; }

  // Whether drawing may proceed: the first call after a present sets the target.
  bool BeginScene();
  // Leaves the scene; the error text is emptied.
  void EndScene();
  bool InScene() const { return inScene_; }
  // Shows the frame in the window, fitted into the viewport, with the cursor image (or none)
  // drawn over it at that frame position, and presents the window.
  bool ShowFrame(const IntRect& viewport, Image* cursor, int cursorLeft, int cursorTop);
  // The frame as ARGB pixels, row by row; false when it cannot be read.
  bool ReadFrame(std::vector<uint32_t>& pixels);

  const std::string& ErrorText() const { return errorText_; }
  // A scene could not start: the target could not be set. The application asks at exit
  // whether to keep 3-D after such a frame, unless a failed present set about the display anew.
  bool SceneFailed() const { return sceneFailed_; }
  void ClearSceneFailed() { sceneFailed_ = false; }
  const TextureLimits& Limits() const { return limits_; }

  // Whether the image has usable textures afterwards; makes or refreshes them.
  bool EnsureTextures(MemoryImage& image);
  void DropImageTextures(MemoryImage& image);
  // Fills width x height pixels of the image from its textures; false when it has none or
  // they hold an older picture.
  bool ReadBackTextures(MemoryImage& image, uint32_t* pixels);

  void Blt(Image& image, float x, float y, const IntRect& sourceRect, const RgbaColor& colour, int mode,
           bool bilinear) override;
  void BltF(Image& image, float x, float y, const IntRect& sourceRect, const IntRect& clip, const RgbaColor& colour,
            int mode) override;
  void BltTransformed(Image& image, const IntRect* clip, const RgbaColor& colour, int mode, const IntRect& sourceRect,
                      const Matrix3x3& matrix, bool bilinear, float x, float y, bool centred) override;
  void BltMirror(Image& image, float x, float y, const IntRect& sourceRect, const RgbaColor& colour, int mode,
                 bool bilinear) override;
  void StretchBlt(Image& image, const IntRect& destination, const IntRect& sourceRect, const IntRect& clip,
                  const RgbaColor& colour, int mode, bool fast, bool mirror) override;
  void BltRotated(Image& image, float x, float y, const IntRect& clip, const RgbaColor& colour, int mode, double angle,
                  float centreX, float centreY, const IntRect& sourceRect) override;
  void DrawTrianglesTex(const TexturedVertex* vertices, int count, const RgbaColor& colour, int mode, Image* image,
                        float dx, float dy, bool bilinear) override;
  void DrawLine(double x1, double y1, double x2, double y2, const RgbaColor& colour, bool additive) override;
  void FillRect(const IntRect& rect, const RgbaColor& colour, bool additive) override;
  void FillPoly(const IntPoint* points, int count, const IntRect* clip, const RgbaColor& colour, bool additive, int dx,
                int dy) override;

 private:
  // A failed step: records "step: reason"; true when it failed.
  bool CheckResult(bool succeeded, const std::string& step);
  void SetBlendMode(int mode);
  void SetImageBlendMode(int mode, const ImageTextureData& data, const RgbaColor& colour);
  void SetLinearFilter(bool on);
  // The image's textures inside a scene, or null when it cannot be drawn.
  ImageTextureData* TexturesForDraw(Image& image);
  void CreateTextures(MemoryImage& image, ImageTextureData& data);
  void FreeDroppedTextures();
  // Walks the source rectangle in chunks that each lie in one piece.
  template <typename DrawChunk>
  void ForEachChunk(ImageTextureData& data, const IntRect& sourceRect, DrawChunk draw);
  void DrawTransformed(ImageTextureData& data, const IntRect* clip, uint32_t colour, const IntRect& sourceRect,
                       const Matrix3x3& matrix, float x, float y, bool centred);
  void DrawTexturedTriangles(ImageTextureData& data, const TexturedVertex* vertices, int count, uint32_t colour,
                             float dx, float dy);
  void DrawStrip(Platform::DeviceTexture* texture, const ScreenVertex (&strip)[4], const char* step);
  void DrawFan(Platform::DeviceTexture* texture, const VertexList& fan, const char* step);
  void DrawList(Platform::DeviceTexture* texture, const VertexList& list, const char* step);
  void Draw(Platform::DeviceTexture* texture, const VertexList& vertices, const std::vector<int>& indices,
            const char* step);

  std::recursive_mutex& displayLock_;
  const std::thread::id ownerThread_;
  Test3DSettings* settings_ = nullptr;
  Platform::RenderDevice* device_ = nullptr;
  std::unique_ptr<Platform::DeviceTexture> target_;
  int width_ = 640;
  int height_ = 480;
  bool inScene_ = false;
  bool sceneFailed_ = false;
  std::string errorText_;
  bool errorStoredThisFrame_ = false;
  bool linearFilter_ = false;
  Platform::DeviceBlend blend_ = Platform::DeviceBlend::kNormal;
  TextureLimits limits_;
  int textureFormats_ = 0;
  std::map<MemoryImage*, std::unique_ptr<ImageTextureData>> texturedImages_;
  std::vector<std::unique_ptr<ImageTextureData>> droppedTextures_;
};

}  // namespace Lumo
