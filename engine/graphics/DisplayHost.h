#pragma once

namespace Lumo {

class DemoSync;
class ImageRegistry;
class Test3DSettings;

// What the display needs of the application that owns it. The application implements it;
// the display never sees the application itself.
class DisplayHost {
 public:
  virtual ~DisplayHost() = default;

  // The frame's size: the application's width and height.
  virtual int FrameWidth() const = 0;
  virtual int FrameHeight() const = 0;
  // The colour depth full screen asks for, in bits per pixel.
  virtual int FullScreenColourDepth() const = 0;
  // The monitor's refresh rate is unknown or outside 60..100 Hz: updates must not be paced by it.
  virtual void MarkVSyncBroken() = 0;

  // A windowed present waits for the vertical blank when the WaitForVSync setting is on and
  // soft vsync is off.
  virtual bool WaitForVSync() const = 0;
  virtual bool SoftVSync() const = 0;
  // A system message box is up over the full-screen display.
  virtual bool NativePopupShown() const = 0;
  // Full-screen frames are flipped (with the cursor) rather than copied (without it).
  virtual bool PageFlip() const = 0;

  // Read by the hardware test: whether the user is to be asked about 3-D, and whether a
  // choice was made already; the hook runs when a test produced new results.
  virtual bool AskAbout3D() const = 0;
  virtual bool ThreeDChoiceMade() const = 0;
  virtual void OnHardwareTestRun() = 0;
  // Where the hardware tester and the renderer keep their results; without settings (a bare
  // display) nothing is kept and the test runs every time.
  virtual Test3DSettings* HardwareTestSettings() { return nullptr; }
  // The video memory, in megabytes, that the tester's stored results were made for.
  virtual int MinimumVideoMemory() const { return 6; }
  virtual int RecommendedVideoMemory() const { return 14; }
  // The demo the hardware tester's outcome passes through; none: the outcome stays as it is.
  virtual DemoSync* DemoChannel() { return nullptr; }
  // The registry the display's own images (the frame, the cursor's save areas) join, like
  // every other image of the program; none: they stand alone.
  virtual ImageRegistry* DisplayImagesRegistry() { return nullptr; }
};

}  // namespace Lumo
