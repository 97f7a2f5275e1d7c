#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Fraction.h"
#include "engine/graphics/D3DInterface.h"
#include "engine/graphics/D3DTester.h"
#include "engine/graphics/DDImage.h"
#include "engine/graphics/DisplayHost.h"
#include "engine/graphics/IntPoint.h"
#include "engine/graphics/IntRect.h"
#include "engine/graphics/NativeDisplay.h"
#include "platform/NativeSurface.h"
#include "platform/ScreenPresenter.h"
#include "platform/Window.h"

namespace Lumo {

class Image;

// The engine's display: it opens on the main window, owns the frame image every widget draws
// into, presents that frame through the screen presenter and keeps the software cursor.
//
// The frame is drawn into the draw surface, a picture in memory of the frame's size. The
// primary is the picture of what the window shows, also in memory and of the frame's size:
// presenting copies the frame onto it and hands the changed part to the presenter, which
// scales it into the window (identity when windowed, fitted with bars in full screen). The
// software cursor lives on the primary, with the background under it saved in the old-area
// surface.
//
// In 3-D the frame image hands its drawing to the renderer, which draws with the presenter's
// render device into a target of the frame's size; presenting shows that target fitted into
// the window with the cursor drawn over it (the cursor never enters the frame), and the
// primary is left alone.
//
// Cursor positions are in window client coordinates, as the pointer reports them; the display
// maps them through the viewport into the frame.
//
// Threads: everything runs on the thread that made the display, except PlaceCursor from
// another thread, which only stores the position for the next present (the caller wakes the
// main loop). The display lock (Lock()) is recursive and guards opening, surfaces, presents
// and the cursor.
class DDInterface : public NativeDisplay {
 public:
  // OpenDisplay's results; ResultCodeName gives their names.
  enum OpenResult : int {
    kResultOk = 0,
    kResultFail = 1,
    kResultCreateFail = 2,
    kResultSurfaceFail = 3,
    kResultExclusiveFail = 4,
    kResultDisplayChangeFail = 5,
    kResultInvalidColourDepth = 6,
    kResult3DInitFail = 7,
  };
  static constexpr int kCursorAreaSize = 64;

  // The presenter shows the frames: the desktop's (Platform::MakeSdlPresenter) or a headless one.
  DDInterface(DisplayHost& host, std::unique_ptr<Platform::ScreenPresenter> presenter);
  ~DDInterface() override;

  // Opens (again) on the window: windowed in the window's frame, or full screen in the
  // frame scaled to fit. Returns an OpenResult; on failure LastError tells the step.
  int OpenDisplay(Platform::Window& window, bool windowed);
  static std::string ResultCodeName(int code);
  // Closes everything the open made: surfaces, images of the display, the presenter's view.
  // The presenter draws with a renderer that belongs to the window: release the display
  // before the window it opened on is destroyed (a window change, the end of the run).
  void ReleaseAll();

  // Null while closed.
  DDImage* FrameImage() const { return frameImage_.get(); }
  // A new frame image over the draw surface. There is no video-memory frame here: the flag
  // asks for one, and the frame stays in memory.
  void RebuildFrameImage(bool inVideoMemory);
  // Drops what the 3-D renderer keeps of the image.
  void DropImageTextures(Image& image);
  // Fills the image's width x height pixels from its textures; false when they cannot.
  bool ReadBackTextures(MemoryImage& image, uint32_t* pixels);
  // Runs the hardware tester once per display, when the application asks about 3-D or made a
  // choice: the results decide the 3-D flag. Whether it ran now.
  bool RunHardwareTest(Platform::Window& window);
  // Null until the first hardware test.
  const D3DTester* Tester() const { return tester_.get(); }
  D3DInterface& Renderer3D() const { return *renderer_; }
  // What the frame holds, as 0xAARRGGBB pixels row by row (alpha meaningless); false while
  // closed or when it cannot be read.
  bool ReadFrame(std::vector<uint32_t>& pixels);

  // A result below 0 is a failure: LastError becomes step + ": " + the result's name, and the
  // answer is true.
  bool CheckResult(int32_t result, const std::string& step);

  // Puts the frame (or, windowed, only that part of it) on the screen with the cursor over
  // it. False, with the step in LastError, when the frame did not reach the screen.
  bool PresentFrame(const IntRect* sourceRect = nullptr);
  // Puts on the screen only the parts of the frame that changed since the last present, with
  // the cursor over it: nothing else of the frame is looked at or sent. With none, the screen
  // keeps what it shows and only a cursor that moved is shown again. A frame the presenter
  // has placed anew in the window is shown whole; in 3-D the renderer shows its whole frame.
  bool PresentChanges(const std::vector<IntRect>& changed);
  // What the presents so far handed the presenter: rectangles, and pixels in them.
  int64_t PresentedRects() const { return presentedRects_; }
  int64_t PresentedPixels() const { return presentedPixels_; }

  // The software cursor; called with the lock held. Targets are the draw surface or the
  // primary. DrawCursor saves the background at the drawn position and draws the cursor;
  // RestoreCursorArea puts the saved background back; MoveCursor moves a drawn cursor on
  // the target without ever showing both positions.
  void DrawCursor(Platform::NativeSurface& target);
  void RestoreCursorArea(Platform::NativeSurface& target);
  void MoveCursor(Platform::NativeSurface& target, int x, int y);
  // Stores the pointer position. On the display's own thread it also moves the cursor on the
  // primary and shows the two cursor boxes; a position stored from another thread shows at
  // the next present, or at once with PlaceCursor(CursorX(), CursorY()) on the main thread.
  void PlaceCursor(int x, int y);
  // False when it is the cursor image already. Not owned; null for none. Shows from the next
  // present or placement.
  bool ChangeCursorImage(Image* image);

  bool IsOpen() const { return open_; }
  bool IsWindowed() const { return windowed_; }
  int DrawWidth() const { return drawWidth_; }
  int DrawHeight() const { return drawHeight_; }
  const Fraction& DrawAspect() const { return drawAspect_; }
  // Where the frame shows, in window client coordinates, as the last present placed it.
  const IntRect& Viewport() const { return viewport_; }
  int RefreshRate() const { return refreshRate_; }
  int MillisecondsPerFrame() const { return millisecondsPerFrame_; }
  const std::string& LastError() const { return lastError_; }
  // What the window shows (the frame with the cursor); null while closed.
  Platform::NativeSurface* Primary();

  // The latest position handed in, and where the cursor was last drawn; safe from any thread.
  int CursorX() const { return cursorX_; }
  int CursorY() const { return cursorY_; }
  int DrawnCursorX() const { return drawnCursorX_; }
  int DrawnCursorY() const { return drawnCursorY_; }
  bool CursorDrawn() const { return cursorDrawn_; }
  Image* CursorImage() const { return cursorImage_; }

 private:
  int FailOpen(int code, int32_t result, const std::string& step);
  // The 3-D present: the renderer shows its frame with the cursor over it.
  bool PresentFrame3D();
  bool ShowFrame3D();
  // How the parts of the frame to present were found.
  enum class PartsFound { kByComparing, kNotByComparing };
  // Shows those parts of the frame, inside it, with the cursor, as the mode presents.
  bool PresentParts(std::vector<IntRect> parts, PartsFound found);
  // Takes the presenter's placement of the frame for the pointer mapping; whether it moved.
  bool FollowViewport();
  // Where the cursor is drawn on the primary, in the frame; empty when it is not drawn.
  IntRect CursorBoxShown() const;
  // Copies those parts of the frame onto the primary and shows the rows that changed: 0 or
  // the failure's result.
  int32_t CopyFrameToPrimary(const std::vector<IntRect>& parts);
  // Hands those parts of the surface (the primary, or the frame when no cursor is painted) to
  // the presenter: the ones found by comparing and the ones it is to compare.
  bool ShowSurface(Platform::NativeSurface& shown, const std::vector<IntRect>& exact,
                   const std::vector<IntRect>& toCompare);
  // Copies the frame whole onto a primary the flip left behind, before anything reads it.
  void CatchUpPrimary();
  // A pointer position in window client coordinates, in the frame's coordinates.
  IntPoint FramePosition(int x, int y) const;
  IntRect FrameBounds() const { return {0, 0, drawWidth_, drawHeight_}; }
  bool CursorReady() const;
  // Whether the primary holds a cursor or is to be given one: only then does it differ from
  // the frame.
  bool PrimaryHasCursor() const { return CursorReady() || cursorDrawn_; }
  void PaintCursor(DDImage& into, int x, int y);

  DisplayHost& host_;
  std::unique_ptr<Platform::ScreenPresenter> presenter_;
  std::unique_ptr<D3DInterface> renderer_;
  std::unique_ptr<D3DTester> tester_;
  const std::thread::id ownerThread_;

  bool open_ = false;
  bool windowed_ = true;
  int drawWidth_ = 0;
  int drawHeight_ = 0;
  Fraction drawAspect_;
  IntRect viewport_;
  int requestedColourDepth_ = 0;
  int refreshRate_ = 60;
  int millisecondsPerFrame_ = 16;

  std::shared_ptr<Platform::NativeSurface> primary_;
  // The flip showed the frame itself, no cursor being painted, and left the primary as it was:
  // it differs from the frame only by a cursor, so copying the frame to it first would only
  // copy the same pixels twice a present.
  bool primaryBehind_ = false;
  std::unique_ptr<DDImage> frameImage_;

  std::atomic<int> cursorX_{0};
  std::atomic<int> cursorY_{0};
  std::atomic<int> drawnCursorX_{0};
  std::atomic<int> drawnCursorY_{0};
  Image* cursorImage_ = nullptr;
  bool cursorDrawn_ = false;
  std::unique_ptr<DDImage> oldAreaImage_;
  std::unique_ptr<DDImage> newAreaImage_;

  std::string lastError_;
  int64_t presentedRects_ = 0;
  int64_t presentedPixels_ = 0;
};

}  // namespace Lumo
