#pragma once

#include <cstdint>

namespace Platform {

// Window message numbers, with the values the window procedure and demo records use.
enum WindowMessageId : uint32_t {
  kWmMove = 0x0003,
  kWmSize = 0x0005,
  kWmPaint = 0x000F,
  kWmClose = 0x0010,
  kWmSysColorChange = 0x0015,
  kWmActivateApp = 0x001C,
  kWmDisplayChange = 0x007E,
  kWmKeyDown = 0x0100,
  kWmKeyUp = 0x0101,
  kWmChar = 0x0102,
  kWmSysKeyDown = 0x0104,
  kWmSysKeyUp = 0x0105,
  kWmSysChar = 0x0106,
  kWmTimer = 0x0113,
  kWmMouseMove = 0x0200,
  kWmLButtonDown = 0x0201,
  kWmLButtonUp = 0x0202,
  kWmLButtonDblClk = 0x0203,
  kWmRButtonDown = 0x0204,
  kWmRButtonUp = 0x0205,
  kWmRButtonDblClk = 0x0206,
  kWmMButtonDown = 0x0207,
  kWmMButtonUp = 0x0208,
  kWmMouseWheel = 0x020A,
};

// WM_SIZE kinds.
enum SizeKind : uint32_t { kSizeRestored = 0, kSizeMinimized = 1, kSizeMaximized = 2 };

// Button and modifier bits of mouse messages' wParam.
enum MouseKeyBits : uint32_t {
  kMkLButton = 0x1,
  kMkRButton = 0x2,
  kMkShift = 0x4,
  kMkControl = 0x8,
  kMkMButton = 0x10
};

// The wheel distance of one notch, in WM_MOUSEWHEEL's high word.
constexpr int kWheelDelta = 120;

// One message as the window procedure receives it: the message number with its two
// parameters, packed the way the engine unpacks them (mouse x and y as the signed low
// and high 16 bits of lParam, the wheel distance as the signed high word of wParam).
struct WindowMessage {
  uint32_t message = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
};

// Packs two signed 16-bit coordinates the way mouse, move and size messages carry them.
constexpr intptr_t PackPoint(int x, int y) {
  return static_cast<intptr_t>(static_cast<uint16_t>(x) | (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16));
}
constexpr int PointX(intptr_t lParam) { return static_cast<int16_t>(lParam & 0xFFFF); }
constexpr int PointY(intptr_t lParam) { return static_cast<int16_t>((lParam >> 16) & 0xFFFF); }

}  // namespace Platform
