#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/FramePlacement.h"
#include "platform/RenderDevice.h"
#include "platform/Window.h"

namespace Platform {

// The pixel layouts a frame can be shown in.
enum class FrameFormat { kXrgb8888, kRgb565, kRgb555 };

// Where a frame may differ from the one shown before it, by how that was found.
struct FrameChanges {
  // Found by comparing the frame with the one before it: they hold next to nothing that did not
  // change, and are sent as they are.
  std::vector<WindowRect> exact;
  // Only known to hold the rest of the changes: the presenter compares them with what it showed
  // and sends the blocks that differ, so that a part that did not change sends nothing.
  std::vector<WindowRect> toCompare;
};

// Shows frames in the window: the frame's pixels go into one streaming texture and the texture
// is drawn into the window. Only what differs from the frame shown before is uploaded, and a
// frame equal to it sends nothing to the driver (it still takes a refresh's time with vertical
// sync). The frame is fitted, aspect kept, with black bars, to the drawable the window really
// has at each present, whatever the desktop made of the window. Main thread only.
class ScreenPresenter {
 public:
  virtual ~ScreenPresenter() = default;

  // Prepares to show frames of that size and format in the window. False, with the reason
  // in LastError, when the window cannot show them.
  virtual bool Open(Window& window, int frameWidth, int frameHeight, FrameFormat format, bool vsync) = 0;
  virtual void Close() = 0;
  // Shows the frame (rows `pitch` bytes apart from `pixels`, the frame's pixel (0, 0)), of
  // which only the parts `changed` may differ from the frame shown before. False when showing
  // failed.
  virtual bool Present(const uint8_t* pixels, int pitch, const FrameChanges& changed) = 0;

  // Where the frame appears, in window coordinates: where the last present put it.
  virtual WindowRect Viewport() const = 0;
  // The screen's refresh rate in Hz, 0 when unknown.
  virtual int RefreshRate() const = 0;
  // What draws: the renderer's name.
  virtual std::string RendererName() const = 0;
  virtual std::string LastError() const = 0;
  // The device that draws into the window with the presenter's renderer, for the 3-D path;
  // null while closed or when there is none.
  virtual RenderDevice* Device() { return nullptr; }
  // The 3-D path shows its frames with the device, not through Present: before each it lets the
  // presenter do what a present does besides showing. The window may have been given another
  // size since the last frame (a full-screen window covers the display only once it is shown):
  // the presenter learns the size it really has, and Viewport then says where this frame goes.
  virtual void BeforeDeviceFrame() {}
};

// Where the answers of the probe that names the GL driver SDL would accelerate with are kept
// from run to run (RendererProbe), for the video driver and display they were asked on. A start
// takes the answer kept for its own and asks the probe again behind its first frame: a graphics
// card or a GL driver may have changed since, and the next start has what the desktop offers
// now. Main thread only.
class RendererAnswers {
 public:
  virtual ~RendererAnswers() = default;
  // The answer kept for that video driver and display; none when none is, or one for another.
  virtual std::optional<std::string> Recall(const std::string& place) = 0;
  virtual void Keep(const std::string& place, const std::string& answer) = 0;
};

// The presenter over the desktop's renderer. Its first frame waits for no probe: with no answer
// kept, SDL chooses the renderer as it always did. Without a place to keep the probe's answers
// (a null one) no probe is asked, since no start could take its answer.
std::unique_ptr<ScreenPresenter> MakeSdlPresenter(RendererAnswers* answers = nullptr);

// The 0x00RRGGBB colour of one pixel of a frame in that format.
uint32_t FramePixelToRgb(const uint8_t* pixel, FrameFormat format);
// The part of the frame that lies inside it, or an empty rectangle.
WindowRect ClampToFrame(const WindowRect& rect, int width, int height);

}  // namespace Platform
