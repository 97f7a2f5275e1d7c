#pragma once

#include <cstdint>
#include <memory>

namespace Platform {

// The desktop's own pointer shapes.
enum class SystemCursor { kArrow, kTextBeam, kNo, kSizeAll, kSizeNeSw, kSizeNs, kSizeNwSe, kSizeWe, kWait, kHand };

// A pointer shape made from a picture (0xAARRGGBB pixels, row by row) with its hot spot.
class CustomCursor {
 public:
  // Null when the desktop cannot make it (no video, bad size).
  static std::unique_ptr<CustomCursor> Create(const uint32_t* pixels, int width, int height, int hotX, int hotY);
  ~CustomCursor();
  CustomCursor(const CustomCursor&) = delete;
  CustomCursor& operator=(const CustomCursor&) = delete;

  void* NativeHandle() const { return cursor_; }

 private:
  explicit CustomCursor(void* cursor) : cursor_(cursor) {}
  void* cursor_;
};

// Shows a system shape, a custom one, or no pointer at all. Main thread only.
void ShowSystemCursor(SystemCursor cursor);
void ShowCustomCursor(const CustomCursor& cursor);
void HidePointer();

}  // namespace Platform
