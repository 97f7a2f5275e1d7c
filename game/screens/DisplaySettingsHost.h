#pragma once

namespace Lumo {

// What the options dialog asks of the application's display settings: the hardware tester's
// verdicts, the window mode (windowed mode is unavailable while the application forces
// full screen) and the custom cursors. This base answers as no application would: no
// hardware drawing, a window, no custom cursors, and nothing changes.
class DisplaySettingsHost {
 public:
  virtual ~DisplaySettingsHost() = default;

  virtual bool HardwareRenderingSupported() const { return false; }
  virtual bool HardwareRenderingRecommended() const { return false; }
  virtual bool Windowed() const { return true; }
  virtual bool WindowedModeUnavailable() const { return false; }
  virtual bool CustomCursorsEnabled() const { return false; }
  virtual void SetCustomCursorsEnabled(bool /*enabled*/) {}
  virtual void ChangeScreenMode(bool /*windowed*/, bool /*hardware*/) {}
};

}  // namespace Lumo
