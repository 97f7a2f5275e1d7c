/*
 * Turns requests for a pointer shape into SDL cursors and puts them on screen. Desktop shapes are
 * made on first request and shared through a static table, while a picture becomes a cursor owned
 * by its CustomCursor object. Both show functions set the shape and then switch the pointer on,
 * which undoes an earlier HidePointer.
 */
#include "platform/Cursor.h"

#include <SDL.h>

#include <array>

namespace Platform {
namespace {

SDL_SystemCursor SdlCursorOf(SystemCursor cursor) {
  switch (cursor) {
    case SystemCursor::kTextBeam:
      return SDL_SYSTEM_CURSOR_IBEAM;
    case SystemCursor::kNo:
      return SDL_SYSTEM_CURSOR_NO;
    case SystemCursor::kSizeAll:
      return SDL_SYSTEM_CURSOR_SIZEALL;
    case SystemCursor::kSizeNeSw:
      return SDL_SYSTEM_CURSOR_SIZENESW;
    case SystemCursor::kSizeNs:
      return SDL_SYSTEM_CURSOR_SIZENS;
    case SystemCursor::kSizeNwSe:
      return SDL_SYSTEM_CURSOR_SIZENWSE;
    case SystemCursor::kSizeWe:
      return SDL_SYSTEM_CURSOR_SIZEWE;
    case SystemCursor::kWait:
      return SDL_SYSTEM_CURSOR_WAIT;
    case SystemCursor::kHand:
      return SDL_SYSTEM_CURSOR_HAND;
    default:
      return SDL_SYSTEM_CURSOR_ARROW;
  }
}

// System cursors are made once and kept for the run, as the desktop keeps its own.
SDL_Cursor* SystemCursorHandle(SystemCursor cursor) {
  static std::array<SDL_Cursor*, SDL_NUM_SYSTEM_CURSORS> made{};
  const SDL_SystemCursor id = SdlCursorOf(cursor);
  // A failed creation leaves the slot null, so the next request for that shape tries again.
  if (!made[id]) made[id] = SDL_CreateSystemCursor(id);
  return made[id];
}

}  // namespace

std::unique_ptr<CustomCursor> CustomCursor::Create(const uint32_t* pixels, int width, int height, int hotX, int hotY) {
  if (!pixels || width <= 0 || height <= 0) return nullptr;
  // The surface borrows the caller's pixels, so they must last until it is freed below. The pitch
  // is in bytes: 32 pixels across give 128.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height, 32, width * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotX, hotY);
  SDL_FreeSurface(surface);
  return cursor ? std::unique_ptr<CustomCursor>(new CustomCursor(cursor)) : nullptr;
}

CustomCursor::~CustomCursor() {
  // A shape still in use gives way to the default first, so that SDL's current cursor is not left
  // pointing at freed memory.
  if (SDL_GetCursor() == static_cast<SDL_Cursor*>(cursor_)) SDL_SetCursor(SDL_GetDefaultCursor());
  SDL_FreeCursor(static_cast<SDL_Cursor*>(cursor_));
}

void ShowSystemCursor(SystemCursor cursor) {
  // Without a handle the previous shape stays, but the pointer is still made visible.
  if (SDL_Cursor* handle = SystemCursorHandle(cursor)) SDL_SetCursor(handle);
  SDL_ShowCursor(SDL_ENABLE);
}

void ShowCustomCursor(const CustomCursor& cursor) {
  SDL_SetCursor(static_cast<SDL_Cursor*>(cursor.NativeHandle()));
  SDL_ShowCursor(SDL_ENABLE);
}

void HidePointer() { SDL_ShowCursor(SDL_DISABLE); }

}  // namespace Platform
