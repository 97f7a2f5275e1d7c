/*
 * Compares idle time with a limit from the desktop's settings to start and end a pause.
 */
#include "engine/app/IdlePause.h"

#include <algorithm>

namespace Lumo {

namespace {

constexpr uint32_t kSettingsReadPeriodMs = 10000;

}  // namespace

bool IdlePause::Check(uint32_t now, uint32_t lastInputTick) {
  if (!settingsEverRead_ || now - lastSettingsRead_ > kSettingsReadPeriodMs) {
    settingsEverRead_ = true;
    lastSettingsRead_ = now;
    const ScreensaverSettings settings = source_ ? source_() : ScreensaverSettings{};
    screensaverActive_ = settings.active;
    // Two seconds early, but at least one second: 60 gives 58000 ms, 2 gives 1000.
    idleTimeoutMs_ = static_cast<uint32_t>(std::max(settings.timeoutSeconds - 2, 1)) * 1000;
    if (!screensaverActive_) paused_ = false;
  }
  if (!screensaverActive_) return false;
  // Unsigned subtraction stays right when the tick counter wraps past zero.
  const uint32_t idle = now - lastInputTick;
  if (paused_) {
    if (idle >= idleTimeoutMs_) return false;
    paused_ = false;
    return true;
  }
  if (idle > idleTimeoutMs_) paused_ = true;
  return false;
}

}  // namespace Lumo
