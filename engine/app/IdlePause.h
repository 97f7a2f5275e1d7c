#pragma once

#include <cstdint>
#include <functional>

namespace Lumo {

// What the desktop says about its screensaver.
struct ScreensaverSettings {
  int timeoutSeconds = 60;
  bool active = false;
};

// A windowed program pauses (no updates, paints or presents) when the user has been idle for
// almost the desktop's screensaver time-out, so the screensaver can start and the processor
// rests; the next input resumes it. The settings are read again every 10 seconds.
class IdlePause {
 public:
  using SettingsSource = std::function<ScreensaverSettings()>;

  // Without a source the desktop's screensaver counts as inactive and the pause never starts.
  void SetSettingsSource(SettingsSource source) { source_ = std::move(source); }

  // Called at most once a second. Returns true when the pause just ended (the screen wants
  // repainting).
  bool Check(uint32_t now, uint32_t lastInputTick);
  bool Paused() const { return paused_; }
  uint32_t IdleTimeoutMs() const { return idleTimeoutMs_; }

 private:
  SettingsSource source_;
  bool paused_ = false;
  bool screensaverActive_ = true;
  uint32_t idleTimeoutMs_ = 60000;
  uint32_t lastSettingsRead_ = 0;
  bool settingsEverRead_ = false;
};

}  // namespace Lumo
